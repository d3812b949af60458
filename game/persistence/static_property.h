#pragma once
// A class-wide property for the static facades over the preference store, so
// the game reads and writes them as fields:
//
//     int chapter = PlayerProfile::_CurrentChapter;   // a read goes to the store
//     PlayerProfile::_CurrentChapter = chapter + 1;   // a write goes straight to it
//     PlayerProfile::CurrentSaveLevelData.Get().level // Get() where a member is wanted
//
// The property holds nothing; every access calls the getter or the setter.
namespace Talvane {

template <class T, T (*Getter)(), void (*Setter)(const T&)>
struct StaticProperty {
    T Get() const { return Getter(); }
    void Set(const T& value) const { Setter(value); }
    operator T() const { return Getter(); }
    const StaticProperty& operator=(const T& value) const {
        Setter(value);
        return *this;
    }
};

}  // namespace Talvane
