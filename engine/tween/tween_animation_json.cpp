/*
 * Fills a TweenAnimation from a JSON object, field by field, and counts what was wrong.
 * LoadTweenAnimation passes the animation's own members to a Reader, whose methods overwrite them
 * when the JSON value is valid. A rejected value is logged with the member's present value as the
 * fallback, so reading order does not matter and one bad field does not stop the rest. A last pass
 * over the keys reports those that are not in the known list.
 */
#include "engine/tween/tween_animation_json.h"

#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "engine/tween/tween_animation.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Keeps references to the JSON and to `where`, so both must outlive it. The JSON must be an
// object, which the caller checks first. A missing field is no problem; a field present with the
// value null is, since it fails the type checks.
class Reader {
public:
    Reader(const Json& json, const std::string& where) : json_(json), where_(where) {}

    int problems() const { return problems_; }

    void Fail(const char* field, const std::string& why, const std::string& fallback) {
        ++problems_;
        Debug::LogError(StrFormat("Tween animation %s: field \"%s\" %s; using %s", where_.c_str(), field, why.c_str(),
                                  fallback.c_str()));
    }

    const Json* Field(const char* name) const {
        auto it = json_.find(name);
        return it == json_.end() ? nullptr : &*it;
    }

    void String(const char* name, std::string& out) {
        const Json* v = Field(name);
        if (!v) return;
        if (v->is_string()) {
            out = v->get<std::string>();
        } else {
            Fail(name, "should be a string", "\"" + out + "\"");
        }
    }

    // With minValue 0, a duration of -1 is refused and the message names the bound. The default
    // minimum lies far below -1, so that message leaves the bound out.
    void Number(const char* name, float& out, float minValue = -std::numeric_limits<float>::max()) {
        const Json* v = Field(name);
        if (!v) return;
        if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= minValue) {
            out = static_cast<float>(v->get<double>());
        } else {
            Fail(name, minValue > -1.0f ? "should be a number not below " + StrFormat("%g", minValue)
                                        : std::string("should be a number"),
                 StrFormat("%g", out));
        }
    }

    void Integer(const char* name, int& out) {
        const Json* v = Field(name);
        if (!v) return;
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed number
        // would become -1 and pass as "for ever". A number written with a fraction, such as 2.0,
        // is not an integer here and is refused.
        const bool ok = v->is_number_unsigned() ? v->get<unsigned long long>() <= 1000000
                                                : v->is_number_integer() && v->get<long long>() >= -1 &&
                                                      v->get<long long>() <= 1000000;
        if (ok) {
            out = static_cast<int>(v->get<long long>());
        } else {
            Fail(name, "should be an integer (-1 for ever)", StrFormat("%d", out));
        }
    }

    void Bool(const char* name, bool& out) {
        const Json* v = Field(name);
        if (!v) return;
        if (v->is_boolean()) {
            out = v->get<bool>();
        } else {
            Fail(name, "should be true or false", out ? "true" : "false");
        }
    }

    // An array of `count` numbers (colours may leave out alpha: minCount 3).
    bool Floats(const char* name, float* out, std::size_t minCount, std::size_t count) {
        const Json* v = Field(name);
        if (!v) return false;
        bool ok = v->is_array() && v->size() >= minCount && v->size() <= count;
        if (ok) {
            // `ok &&` comes first so that get<double>() is not called on an element that is not a
            // number, which would throw.
            for (const Json& e : *v) ok = ok && e.is_number() && std::isfinite(e.get<double>());
        }
        if (!ok) {
            std::string fallback = "[";
            for (std::size_t i = 0; i < count; ++i) fallback += StrFormat(i ? ", %g" : "%g", out[i]);
            Fail(name,
                 minCount == count ? StrFormat("should be an array of %zu numbers", count)
                                   : StrFormat("should be an array of %zu to %zu numbers", minCount, count),
                 fallback + "]");
            return false;
        }
        // Copied once all elements have passed, so a bad array changes nothing. A shorter one
        // leaves the tail as it was: [1, 0, 0] for a colour keeps the present alpha.
        for (std::size_t i = 0; i < v->size(); ++i) out[i] = static_cast<float>((*v)[i].get<double>());
        return true;
    }

    template <class Enum, class Parse, class NameOf>
    void Named(const char* name, Enum& out, Parse parse, NameOf nameOf) {
        const Json* v = Field(name);
        if (!v) return;
        if (!v->is_string()) {
            Fail(name, "should be a name", nameOf(out));
            return;
        }
        const std::string text = v->get<std::string>();
        if (!parse(text, out)) Fail(name, "names nothing known (\"" + text + "\")", nameOf(out));
    }

private:
    const Json& json_;
    const std::string& where_;
    int problems_ = 0;
};

// Must list every key that LoadTweenAnimation reads; one left out would be read and still be
// reported as unknown.
constexpr const char* kKnownKeys[] = {"id",       "animationType", "endValueV3", "endValueFloat", "endValueColor",
                                      "duration", "delay",         "easeType",   "loops",         "loopType",
                                      "isRelative", "isFrom",      "autoPlay",   "autoKill",      "isIndependentUpdate"};

}  // namespace

int LoadTweenAnimation(const Json& json, TweenAnimation& a, const std::string& where) {
    if (!json.is_object()) {
        // Nothing can be read from another JSON type, so the animation stays untouched and this
        // counts as one problem.
        Debug::LogError(StrFormat("Tween animation %s: should be a JSON object; using the defaults", where.c_str()));
        return 1;
    }
    Reader r(json, where);
    r.String("id", a.id);
    r.Named("animationType", a.animationType, TweenAnimationTypeFromName,
            [](TweenAnimationType t) { return std::string(TweenAnimationTypeName(t)); });
    // The present values go in first, so Floats can print them as the fallback.
    float v3[3] = {a.endValueV3.x, a.endValueV3.y, a.endValueV3.z};
    if (r.Floats("endValueV3", v3, 3, 3)) a.endValueV3 = Vector3(v3[0], v3[1], v3[2]);
    r.Number("endValueFloat", a.endValueFloat);
    float rgba[4] = {a.endValueColor.r, a.endValueColor.g, a.endValueColor.b, a.endValueColor.a};
    if (r.Floats("endValueColor", rgba, 3, 4)) a.endValueColor = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
    r.Number("duration", a.duration, 0.0f);
    r.Number("delay", a.delay, 0.0f);
    r.Named(
        "easeType", a.easeType,
        [](const std::string& name, Ease& out) {
            auto e = EaseFromName(name);
            if (e) out = *e;
            return e.has_value();
        },
        [](Ease e) { return std::string(EaseName(e)); });
    r.Integer("loops", a.loops);
    r.Named("loopType", a.loopType, LoopTypeFromName, [](LoopType t) { return std::string(LoopTypeName(t)); });
    r.Bool("isRelative", a.isRelative);
    r.Bool("isFrom", a.isFrom);
    r.Bool("autoPlay", a.autoPlay);
    r.Bool("autoKill", a.autoKill);
    r.Bool("isIndependentUpdate", a.isIndependentUpdate);

    // Unknown keys count as problems although they are logged as warnings: {"loops": "3", "speed":
    // 2} returns 2.
    int problems = r.problems();
    for (const auto& item : json.items()) {
        bool known = false;
        for (const char* k : kKnownKeys) known = known || item.key() == k;
        if (!known) {
            ++problems;
            Debug::LogWarning(
                StrFormat("Tween animation %s: unknown field \"%s\" is ignored", where.c_str(), item.key().c_str()));
        }
    }
    return problems;
}

}  // namespace engine
