// The designers' sheets as tab-separated text; the first byte picks the sheet.
#include "fuzz/fuzz_support.h"
#include "game/persistence/data_sheets.h"
#include "game/persistence/sheet_tsv_loader.h"

namespace {

template <class Sheet>
void Load(std::string_view text) {
    LoadSheetFromTsv<Sheet>(text, "fuzz.tsv");
    // Looks up every key the sheet lists, then -1 whether or not the text supplied such a row.
    for (const auto& [key, row] : Sheet::GetDictionary()) (void)Sheet::Get(key);
    (void)Sheet::Get(-1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // Without a first byte there is no sheet to pick, and size - 1 would wrap round to a huge
    // length.
    if (size == 0) return 0;
    const std::string_view text = fuzz::TextOf(data + 1, size - 1);
    // A first byte of 7 leaves 1 and picks the wave sheet.
    switch (data[0] % 3) {
        case 0:
            Load<EnemyLevelStatSheet>(text);
            break;
        case 1:
            Load<EnemyWaveDataSheet>(text);
            break;
        default:
            Load<GameDataTestSheet>(text);
            break;
    }
    return 0;
}
