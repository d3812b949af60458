/*
 * Turns the authored sound definitions into players at boot, and builds the settings card in the
 * gameplay scene. The boot half renders the clips a single time and gives the same data to the
 * music player and the effect player, which share one object. The gameplay half works on
 * GameplayParts that must already be filled: it adds the popup to the HUD canvas, a show sound to
 * the win and lose popups and a focus freeze for the player. A part left null skips its own block
 * without stopping the others.
 */
#include "game/content/audio_settings_setup.h"

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object_api.h"
#include "game/content/object_builder.h"
#include "game/content/runtime_content.h"
#include "game/content/ui_builder.h"
#include "game/flow/focus_freeze.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_result.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/presentation/background_music.h"
#include "game/presentation/fps_setting_toggle.h"
#include "game/presentation/setting_popup.h"
#include "game/presentation/sound_controller.h"
#include "game/presentation/sound_data.h"
#include "game/presentation/sound_pooled_object.h"
#include "game/presentation/swap_image_toggle.h"

using engine::Color;
using engine::GameObject;
using ui_build::Hex;

namespace {

// Clips are pushed in the order of defs.effects, so a clip's index stays equal to its SoundType
// value; skipping or sorting entries here would make effects play the wrong sound.
std::shared_ptr<SoundData> RenderSoundData(const AudioDefs& defs) {
    auto data = std::make_shared<SoundData>();
    data->name = "SoundData";
    for (std::size_t i = 0; i < defs.effects.size(); ++i) {
        // The name table has kSoundTypeCount entries, so a longer effect list falls back on a
        // plain name instead of reading past its end.
        const char* name = i < kSoundTypeCount ? kSoundTypeNames[i] : "Effect";
        data->clips.push_back(engine::RenderSfx(defs.effects[i], name));
    }
    // Track names count from one: index 0 becomes "Music 1".
    for (std::size_t i = 0; i < defs.music.size(); ++i)
        data->backgroudmusic.push_back(engine::RenderMusic(defs.music[i], "Music " + std::to_string(i + 1)));
    return data;
}

// The effect volume is set on the template's own source, which keeps it independent of the music
// volume set on the "Audio" object.
SoundPooledObject* MakeSoundPlayerTemplate(float volume) {
    GameObject* go = engine::CreateTemplate("SoundPooledObject");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->volume = volume;
    auto* player = go->AddComponent<SoundPooledObject>();
    player->audioSource = source;
    return player;
}

// ---- the settings popup ----

const ToggleLook kOnLook{"", Hex("#2a9d8f"), "开"};
const ToggleLook kOffLook{"", Hex("#6c757d"), "关"};

// A labelled row of the card; returns the control's button.
engine::Button* Row(GameObject* card, const char* name, const char* label, float y, const char* value) {
    // The label and the control hang from the card's top centre, so y is negative and grows
    // downwards. The label spans -360 to 20 and the control 60 to 320, which leaves 40 units
    // between them and fits the card's half width of 410.
    ui_build::AddText(ui_build::Element(std::string(name) + "Label", card, {0.5f, 1.0f}, {-170, y}, {380, 120}),
                      label, 60, Color::White());
    return ui_build::LabelButton(name, card, {0.5f, 1.0f}, {190, y}, {260, 120}, value, kOnLook.color);
}

// The row is built in the "on" look, and both looks are handed to the toggle so it can swap colour
// and caption later.
SwapImageToggle* MakeToggle(GameObject* card, const char* name, const char* label, float y) {
    engine::Button* button = Row(card, name, label, y, kOnLook.label.c_str());
    auto* toggle = button->gameObject()->AddComponent<SwapImageToggle>();
    toggle->onImage = kOnLook;
    toggle->offImage = kOffLook;
    toggle->button = button;
    toggle->image = button->GetComponent<engine::Image>();
    toggle->label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    return toggle;
}

// The SettingPopup component sits on the root, which stays active; the panel below it is the part
// that is hidden.
SettingPopup* MakeSettingPopup(GameObject* canvas) {
    GameObject* root = ui_build::Stretched("SettingPopup", canvas);
    auto* popup = root->AddComponent<SettingPopup>();
    GameObject* panel = ui_build::Stretched("Panel", root);
    ui_build::AddImage(panel, Color{0.02f, 0.02f, 0.06f, 0.78f});  // swallows touches under it
    GameObject* card = ui_build::Element("Card", panel, {0.5f, 0.5f}, {0, 0}, {820, 1100});
    ui_build::AddImage(card, Hex("#1d3557"));
    ui_build::AddText(ui_build::Element("Title", card, {0.5f, 1.0f}, {0, -110}, {760, 140}), "设置", 90,
                      Hex("#ffd166"));
    // Rows step down by 160 units (-290, -450, -610, -770) and controls are 120 tall, so a gap of
    // 40 remains between them.
    popup->vibrationToggle = MakeToggle(card, "VibrationToggle", "振动", -290);
    popup->soundToggle = MakeToggle(card, "SoundToggle", "音效", -450);
    popup->musicToggle = MakeToggle(card, "MusicToggle", "音乐", -610);
    // The frame rate is a choice of values and not an on/off switch, so it takes the plain row
    // with its own component and a neutral colour. "30 FPS" is just the text it is built with.
    engine::Button* fpsButton = Row(card, "FpsToggle", "帧率", -770, "30 FPS");
    fpsButton->GetComponent<engine::Image>()->color = Hex("#457b9d");
    auto* fps = fpsButton->gameObject()->AddComponent<FPSSettingToggle>();
    fps->button = fpsButton;
    fps->contentText = fpsButton->gameObject()->GetComponentInChildren<engine::Text>(true);
    engine::Button* close =
        ui_build::LabelButton("SettingClose", card, {0.5f, 0.0f}, {0, 120}, {440, 140}, "关闭", Hex("#3a86ff"));
    close->onClick.AddListener(popup, &SettingPopup::HidePopup);
    popup->btnClose = close;
    popup->toggleGroup = panel->transform();
    // Folded flat until first opened, so the first opening unfolds it too.
    panel->transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    // Switched off separately from the panel, so activating the panel does not bring the close
    // control back; it has to be activated through btnClose.
    close->gameObject()->SetActive(false);
    panel->SetActive(false);
    return popup;
}

}  // namespace

void SetUpBootAudio(engine::Scene&, const RuntimeContent& content) {
    FPSSettingToggle::UpdateDeviceFPS();

    // Long-lived: the first scene is never unloaded, so music runs on across scene changes.
    std::shared_ptr<SoundData> sounds = RenderSoundData(content.audio);
    GameObject* audio = engine::CreateGameObject("Audio");
    auto* musicSource = audio->AddComponent<engine::AudioSource>();
    musicSource->playOnAwake = false;
    musicSource->volume = content.audio.musicVolume;
    auto* music = audio->AddComponent<BackgroundMusic>();
    // Shared with the effect player below, so the clips are held once and last as long as either
    // player keeps them.
    music->soundData = sounds;
    music->audioSource = musicSource;
    auto* effects = audio->AddComponent<SoundController>();
    effects->soundData = sounds;
    effects->soundPooledObject = MakeSoundPlayerTemplate(content.audio.effectVolume);
    audio->AddComponent<FocusSoundPause>();
}

void SetUpAudioAndSettings(GameplayParts& parts) {
    if (parts.hudCanvas) {
        SettingPopup* popup = MakeSettingPopup(parts.hudCanvas);
        if (parts.menu) {
            engine::Button* open =
                ui_build::LabelButton("Settings", parts.menu, {0.0f, 1.0f}, {140, -140}, {200, 200}, "设置",
                                      Hex("#495057"));
            // The popup is built even when there is no menu; in that case nothing here opens it.
            open->onClick.AddListener(popup, &SettingPopup::ShowPopup);
        }
    }
    if (parts.ui) {
        // The sound goes on the inner popup object, the one being shown, so that object has to be
        // assigned before this function runs.
        if (parts.ui->poupWin && parts.ui->poupWin->popup)
            parts.ui->poupWin->popup->AddComponent<SoundOnShow>()->soundType = SoundType::Win;
        if (parts.ui->poupLose && parts.ui->poupLose->popup)
            parts.ui->poupLose->popup->AddComponent<SoundOnShow>()->soundType = SoundType::Lose;
    }
    if (parts.player) {
        auto* freeze = engine::CreateGameObject("FocusFreeze")->AddComponent<FocusFreeze>();
        freeze->playerController = parts.player;
        freeze->inRunScreen = parts.inRun;
    }
}
