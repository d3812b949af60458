#pragma once
// Talvane::BaseData<T>: gives a data class T (default-constructible) one cached
// instance kept enciphered in the local data store.
//
//     struct HeroRecords : Talvane::BaseData<HeroRecords> { ... };
//     HeroRecords::Cache().level = 3;
//     HeroRecords::Cache().Save();
//
// Load never fails: a stored value from another device or one that does not
// read back gives a fresh T and one error line (nothing stored gives a fresh T
// quietly). The stored value itself is left as it was.
#include <memory>
#include <utility>

#include "engine/log/log.h"
#include "game/persistence/local_data.h"

namespace Talvane {

template <class T>
class BaseData {
public:
    // The cached instance becomes (a copy of) this one. References taken from
    // Cache() stay valid: the cached object is assigned to, never replaced.
    void Save() const {
        Keep(static_cast<const T&>(*this));
        LocalData::Save<T>(*cache_, true);
    }

    static T& Load() {
        LoadOutcome<T> outcome = LocalData::TryLoad<T>(true);
        if (outcome.status == LoadStatus::Foreign || outcome.status == LoadStatus::Corrupt) {
            engine::Debug::LogError(outcome.error + "; a fresh " + TypeName<T>() + " is used");
        }
        Keep(outcome.value ? std::move(*outcome.value) : T());
        return *cache_;
    }

    static T& Cache() {
        if (!cache_) return Load();
        return *cache_;
    }

    // Drops the cached instance (the next Cache() loads again).
    static void ClearCache() { cache_.reset(); }

private:
    template <class V>
    static void Keep(V&& value) {
        if (!cache_) {
            cache_ = std::make_unique<T>(std::forward<V>(value));
        } else if (cache_.get() != &value) {
            *cache_ = std::forward<V>(value);
        }
    }

    static inline std::unique_ptr<T> cache_;
};

}  // namespace Talvane
