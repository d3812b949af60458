#include "game/content/presentation_defs.h"

#include "game/content/json_fields.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" (opaque) or "#RRGGBBAA": overlays and glows need their alpha.
bool ReadRgba(const Field& f, engine::Color& out) {
    std::string text;
    if (!f.Read(text)) return false;
    bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    for (std::size_t i = 1; ok && i < text.size(); ++i) ok = HexDigit(text[i]) >= 0;
    if (!f.Check(ok, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"")) return false;
    auto channel = [&](std::size_t i) {
        return static_cast<float>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.0f;
    };
    out = engine::Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
}

bool ReadNonNegative(const Field& f, float& out) { return f.Read(out) && f.Check(out >= 0, "must not be negative"); }
bool ReadPositive(const Field& f, float& out) { return f.Read(out) && f.Check(out > 0, "must be above 0"); }

bool ReadVector2(const Field& f, engine::Vector2& out) {
    if (!f.present()) return f.Check(false, "missing");
    if (!f.Check(f.json().is_array() && f.json().size() == 2, "expected [x, y]")) return false;
    engine::Vector2 v(0.0f);
    bool ok = f.At(0).Read(v.x);
    ok = f.At(1).Read(v.y) && ok;
    if (ok) out = v;
    return ok;
}

// [min, max] with 0 <= min <= max.
bool ReadRange(const Field& f, float& lo, float& hi) {
    engine::Vector2 v(0.0f);
    if (!ReadVector2(f, v)) return false;
    if (!f.Check(v.x >= 0 && v.x <= v.y, "expected [min, max] with 0 <= min <= max")) return false;
    lo = v.x;
    hi = v.y;
    return true;
}

bool ReadPose(const Field& f, CameraPoseDef& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"position", "rotation"});
    ok = f["position"].Read(out.position) && ok;
    ok = f["rotation"].Read(out.rotation) && ok;
    return ok;
}

bool ReadCamera(const Field& f, CameraDefs& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"fieldOfView", "nearClip", "farClip", "background", "followMode", "followSpeed",
                          "followOffset", "menuPose", "runPose", "ease", "duration"});
    if (f["fieldOfView"].Read(out.fieldOfView)) {
        ok = f["fieldOfView"].Check(out.fieldOfView > 0 && out.fieldOfView < 180, "must lie between 0 and 180") && ok;
    } else {
        ok = false;
    }
    ok = ReadPositive(f["nearClip"], out.nearClip) && ok;
    if (f["farClip"].Read(out.farClip)) {
        ok = f["farClip"].Check(out.farClip > out.nearClip, "must be beyond nearClip") && ok;
    } else {
        ok = false;
    }
    ok = ReadRgba(f["background"], out.background) && ok;
    std::string mode;
    if (f["followMode"].Read(mode)) {
        const bool known = mode == "Absolute" || mode == "Lerp";
        ok = f["followMode"].Check(known, "\"" + mode + "\" is not one of Absolute, Lerp") && ok;
        if (known) out.followMode = mode == "Lerp" ? FollowMode::Lerp : FollowMode::Absolute;
    } else {
        ok = false;
    }
    ok = ReadNonNegative(f["followSpeed"], out.followSpeed) && ok;
    ok = f["followOffset"].Read(out.followOffset) && ok;
    ok = ReadPose(f["menuPose"], out.menuPose) && ok;
    ok = ReadPose(f["runPose"], out.runPose) && ok;
    std::string ease;
    if (f["ease"].Read(ease)) {
        std::optional<engine::Ease> e = engine::EaseFromName(ease);
        ok = f["ease"].Check(e.has_value(), "\"" + ease + "\" is not an easing curve") && ok;
        if (e) out.ease = *e;
    } else {
        ok = false;
    }
    ok = ReadNonNegative(f["duration"], out.duration) && ok;
    return ok;
}

bool ReadLight(const Field& f, LightDefs& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"color", "rotation", "dayIntensity", "nightIntensity"});
    ok = ReadRgba(f["color"], out.color) && ok;
    ok = f["rotation"].Read(out.rotation) && ok;
    ok = ReadNonNegative(f["dayIntensity"], out.dayIntensity) && ok;
    ok = ReadNonNegative(f["nightIntensity"], out.nightIntensity) && ok;
    return ok;
}

bool ReadMotes(const Field& f, NightMotesDefs& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"rate", "maxParticles", "lifetime", "speed", "size", "radius", "rise", "color"});
    ok = ReadNonNegative(f["rate"], out.rate) && ok;
    if (f["maxParticles"].Read(out.maxParticles)) {
        ok = f["maxParticles"].Check(out.maxParticles >= 1 && out.maxParticles <= 2000, "must lie in 1..2000") && ok;
    } else {
        ok = false;
    }
    if (ReadRange(f["lifetime"], out.lifetimeMin, out.lifetimeMax)) {
        ok = f["lifetime"].Check(out.lifetimeMin > 0, "particles must live above 0 s") && ok;
    } else {
        ok = false;
    }
    ok = ReadRange(f["speed"], out.speedMin, out.speedMax) && ok;
    ok = ReadRange(f["size"], out.sizeMin, out.sizeMax) && ok;
    ok = ReadNonNegative(f["radius"], out.radius) && ok;
    ok = f["rise"].Read(out.rise) && ok;
    ok = ReadRgba(f["color"], out.color) && ok;
    return ok;
}

bool ReadDayNight(const Field& f, DayNightDefs& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"period", "switchNightDuration", "switchDayDuration", "dayOuterColor", "nightOuterColor",
                          "dayColor", "nightColor", "glowColor", "dayGlowScale", "nightGlowScale", "nightMotes"});
    ok = ReadNonNegative(f["period"], out.period) && ok;
    ok = ReadNonNegative(f["switchNightDuration"], out.switchNightDuration) && ok;
    ok = ReadNonNegative(f["switchDayDuration"], out.switchDayDuration) && ok;
    ok = ReadRgba(f["dayOuterColor"], out.dayOuterColor) && ok;
    ok = ReadRgba(f["nightOuterColor"], out.nightOuterColor) && ok;
    ok = ReadRgba(f["dayColor"], out.dayColor) && ok;
    ok = ReadRgba(f["nightColor"], out.nightColor) && ok;
    ok = ReadRgba(f["glowColor"], out.glowColor) && ok;
    ok = ReadNonNegative(f["dayGlowScale"], out.dayGlowScale) && ok;
    ok = ReadNonNegative(f["nightGlowScale"], out.nightGlowScale) && ok;
    ok = ReadMotes(f["nightMotes"], out.motes) && ok;
    return ok;
}

bool ReadGround(const Field& f, GroundDefs& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"pattern", "patternShade", "patternScale"});
    std::string pattern;
    if (f["pattern"].Read(pattern)) {
        if (pattern == "none") {
            out.pattern = engine::MeshPattern::None;
        } else if (pattern == "checker") {
            out.pattern = engine::MeshPattern::Checker;
        } else if (pattern == "grid") {
            out.pattern = engine::MeshPattern::Grid;
        } else {
            ok = f["pattern"].Check(false, "\"" + pattern + "\" is not one of none, checker, grid");
        }
    } else {
        ok = false;
    }
    if (f["patternShade"].Read(out.patternShade)) {
        ok = f["patternShade"].Check(out.patternShade >= 0 && out.patternShade <= 1, "must lie in 0..1") && ok;
    } else {
        ok = false;
    }
    ok = ReadPositive(f["patternScale"], out.patternScale) && ok;
    return ok;
}

bool ReadHpBar(const Field& f, HpBarDefs& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"size", "screenOffset", "fill", "back"});
    if (ReadVector2(f["size"], out.size)) {
        ok = f["size"].Check(out.size.x > 0 && out.size.y > 0, "both extents must be above 0") && ok;
    } else {
        ok = false;
    }
    ok = ReadVector2(f["screenOffset"], out.screenOffset) && ok;
    ok = ReadRgba(f["fill"], out.fill) && ok;
    ok = ReadRgba(f["back"], out.back) && ok;
    return ok;
}

}  // namespace

bool LoadPresentationDefs(const std::string& assetsDir, PresentationDefs& out) {
    out = PresentationDefs{};
    FieldErrors errors(kPresentationFile);
    Json doc;
    if (!ReadJsonFile(assetsDir, errors, doc)) return false;
    const Field root = RootField(doc, errors);
    if (!root.Check(doc.is_object(), "expected an object")) return false;
    root.OnlyKeys({"camera", "light", "dayNight", "ground", "heroHpBar", "enemyHpBar"});
    ReadCamera(root["camera"], out.camera);
    ReadLight(root["light"], out.light);
    ReadDayNight(root["dayNight"], out.dayNight);
    ReadGround(root["ground"], out.ground);
    ReadHpBar(root["heroHpBar"], out.heroHpBar);
    ReadHpBar(root["enemyHpBar"], out.enemyHpBar);
    return errors.ok();
}
