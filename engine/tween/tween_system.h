#pragma once
// The world's tween system: owns every live tween in a dense slot store and advances
// them once per frame, after the behaviours' Update, in creation order. Made on first
// use (Get). Tweens made or killed inside a tween's callback are safe: new ones first
// advance on the next frame; killed slots are recycled only at the end of the update.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_data.h"

namespace engine {

class Behaviour;

class TweenSystem final : public System {
public:
    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The current world's system, made if it is not there yet.
    static TweenSystem& Get();
    // The current world's system, or none (no world, or no tween made yet).
    static TweenSystem* Find();

    void OnUpdate() override;

    // A new live tween with default settings (and a sequence, empty).
    Tween Create(detail::ValueKind kind, detail::Channel channel);
    Sequence CreateSequence();
    // The tween's data while it is alive (killed tweens give none).
    detail::TweenData* Data(const Tween& tween);
    const detail::TweenData* Data(const Tween& tween) const;

    // Operations behind the handle (all ignore nested tweens except queries).
    void Kill(detail::TweenData& d, bool complete);
    void Complete(detail::TweenData& d);
    void Restart(detail::TweenData& d);
    void Rewind(detail::TweenData& d);
    void ApplyFrom(detail::TweenData& d, bool relative);
    bool Add(detail::TweenData& sequence, const Tween& child, double at);
    // Target destroyed (or what the channel writes to): the tween only waits to be removed.
    static bool TargetLost(const detail::TweenData& d);

    // Top-level tweens matching an id or a target, in creation order.
    std::vector<Tween> FindById(const std::string& id) const;
    std::vector<Tween> FindByTarget(const Object* target) const;
    std::vector<Tween> All() const;
    int ActiveCount() const;
    int PlayingCount() const;

    // Authored tween components (TweenAnimation) register so that a restart by id can
    // build the tweens of those that have not made theirs yet.
    void RegisterAnimation(Behaviour* animation);
    std::vector<Behaviour*> Animations();

private:
    detail::TweenData& Slot(std::uint32_t slot) { return slots_[slot]; }
    std::uint32_t Allocate();
    void Advance(detail::TweenData& d, double dt);
    void Startup(detail::TweenData& d);
    // Goes to `position` and applies values and callbacks; handles completion at the end.
    void Goto(detail::TweenData& d, double position);
    void ApplyValue(detail::TweenData& d, double position);
    void ApplySequence(detail::TweenData& d, double position);
    void RewindChildren(detail::TweenData& d);
    void MarkDead(detail::TweenData& d, bool callOnKill);
    void Collect();
    double FullLength(const detail::TweenData& d) const;
    void LoopAt(const detail::TweenData& d, double position, int& loop, double& local) const;

    // A deque keeps every tween where it is while callbacks make new ones.
    std::deque<detail::TweenData> slots_;
    std::vector<std::uint32_t> free_;
    struct Entry {
        std::uint32_t slot;
        std::uint32_t gen;
    };
    std::vector<Entry> order_;  // creation order of top-level tweens
    std::size_t deadCount_ = 0;
    std::vector<Ref<Behaviour>> animations_;
};

}  // namespace engine
