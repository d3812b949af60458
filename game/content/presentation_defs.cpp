/*
 * Fills a PresentationDefs from JSON, with one reader for each section and a shared FieldErrors
 * that collects the problems. A reader gives up at once when its section is not an object;
 * otherwise it goes on past a bad field, so a single load can report many mistakes. The loader
 * drops the readers' own results and takes its verdict from the error list at the end. A failed
 * load can therefore leave the output partly filled.
 */
#include "game/content/presentation_defs.h"

#include "game/content/json_fields.h"

namespace {

// [min, max] with 0 <= min <= max.
bool ReadRange(const Field& f, float& lo, float& hi) {
    engine::Vector2 v(0.0f);
    if (!f.Read(v)) return false;
    if (!f.Check(v.x >= 0 && v.x <= v.y, "expected [min, max] with 0 <= min <= max")) return false;
    // Written only after both checks pass, so a refused range leaves the earlier values alone. [4,
    // 2] is refused because 4 > 2, while [3, 3] passes and gives a fixed value.
    lo = v.x;
    hi = v.y;
    return true;
}

bool ReadPose(const Field& f, CameraPoseDef& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"position", "rotation"});
    // The read stands before "&& ok" on purpose: the other way round, an earlier failure would
    // skip it and its own problem would go unreported. The readers below keep the same order.
    ok = f["position"].Read(out.position) && ok;
    ok = f["rotation"].Read(out.rotation) && ok;
    return ok;
}

bool ReadCamera(const Field& f, CameraDefs& out) {
    if (!f.IsObject()) return false;
    // This list and the reads below must change together: a new field has to be named here too, or
    // a file that uses it is rejected.
    bool ok = f.OnlyKeys({"fieldOfView", "nearClip", "farClip", "background", "followMode", "followSpeed",
                          "followOffset", "menuPose", "runPose", "ease", "duration"});
    // The limits are checked only after a successful read, so a value left over from the defaults
    // is not judged. Both ends are excluded: 0 and 180 fail.
    if (f["fieldOfView"].Read(out.fieldOfView)) {
        ok = f["fieldOfView"].Check(out.fieldOfView > 0 && out.fieldOfView < 180, "must lie between 0 and 180") && ok;
    } else {
        ok = false;
    }
    ok = ReadPositive(f["nearClip"], out.nearClip) && ok;
    if (f["farClip"].Read(out.farClip)) {
        // Needs nearClip to be read first, as it compares with what out.nearClip holds by now.
        // With a near plane of 0.3, a far plane of 0.3 fails and 0.5 passes.
        ok = f["farClip"].Check(out.farClip > out.nearClip, "must be beyond nearClip") && ok;
    } else {
        ok = false;
    }
    ok = f["background"].ReadRgba(out.background) && ok;
    std::string mode;
    if (f["followMode"].Read(mode)) {
        const bool known = mode == "Absolute" || mode == "Lerp";
        ok = f["followMode"].Check(known, "\"" + mode + "\" is not one of Absolute, Lerp") && ok;
        // An unknown name leaves the mode as it was. The match is exact, so "lerp" in lower case
        // is refused.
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
        // The lookup gives an empty optional for an unknown name. The curve is copied only when
        // there is one, since dereferencing an empty optional is undefined.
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
    ok = f["color"].ReadRgba(out.color) && ok;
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
        // ReadRange accepts a minimum of 0, so the stricter rule for lifetimes comes on top: [0,
        // 2] passes the range test and fails here.
        ok = f["lifetime"].Check(out.lifetimeMin > 0, "particles must live above 0 s") && ok;
    } else {
        ok = false;
    }
    ok = ReadRange(f["speed"], out.speedMin, out.speedMax) && ok;
    ok = ReadRange(f["size"], out.sizeMin, out.sizeMax) && ok;
    ok = ReadNonNegative(f["radius"], out.radius) && ok;
    // Takes either sign. The scene setup negates it into a gravity modifier, so a negative value
    // makes the motes sink.
    ok = f["rise"].Read(out.rise) && ok;
    ok = f["color"].ReadRgba(out.color) && ok;
    return ok;
}

bool ReadDayNight(const Field& f, DayNightDefs& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"period", "switchNightDuration", "switchDayDuration", "dayOuterColor", "nightOuterColor",
                          "dayColor", "nightColor", "glowColor", "dayGlowScale", "nightGlowScale", "nightMotes"});
    ok = ReadNonNegative(f["period"], out.period) && ok;
    ok = ReadNonNegative(f["switchNightDuration"], out.switchNightDuration) && ok;
    ok = ReadNonNegative(f["switchDayDuration"], out.switchDayDuration) && ok;
    ok = f["dayOuterColor"].ReadRgba(out.dayOuterColor) && ok;
    ok = f["nightOuterColor"].ReadRgba(out.nightOuterColor) && ok;
    ok = f["dayColor"].ReadRgba(out.dayColor) && ok;
    ok = f["nightColor"].ReadRgba(out.nightColor) && ok;
    ok = f["glowColor"].ReadRgba(out.glowColor) && ok;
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
            // Check is given false just to record the message. The running result is not combined
            // here because this branch fails whatever came before.
            ok = f["pattern"].Check(false, "\"" + pattern + "\" is not one of none, checker, grid");
        }
    } else {
        ok = false;
    }
    if (f["patternShade"].Read(out.patternShade)) {
        // Both ends are allowed: at 1 the second colour equals the ground colour and the pattern
        // disappears, at 0 it is black.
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
    if (f["size"].Read(out.size)) {
        ok = f["size"].Check(out.size.x > 0 && out.size.y > 0, "both extents must be above 0") && ok;
    } else {
        ok = false;
    }
    ok = f["screenOffset"].Read(out.screenOffset) && ok;
    ok = f["fill"].ReadRgba(out.fill) && ok;
    ok = f["back"].ReadRgba(out.back) && ok;
    return ok;
}

}  // namespace

bool LoadPresentationDefs(const std::string& assetsDir, PresentationDefs& out) {
    // Resets first, so a struct used for an earlier load keeps nothing from it, and the early
    // returns below leave plain defaults.
    out = PresentationDefs{};
    FieldErrors errors(kPresentationFile);
    Json doc;
    if (!ReadJsonFile(assetsDir, errors, doc)) return false;
    const Field root = RootField(doc, errors);
    // Stops here when the top level is an array or a bare value, because the sections are looked
    // up by key.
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
