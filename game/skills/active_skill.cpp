#include "game/skills/active_skill.h"

#include <algorithm>

#include "engine/core/object_api.h"
#include "game/core/coroutine_extensions.h"
#include "game/player/base_bullet.h"
#include "game/player/hero_stats.h"
#include "game/skills/skill_views.h"

namespace {

// A table entry at the level; tables shorter than the skill's levels are refused at
// load, so the guard only keeps hand-made skills in tests from reading past the end.
template <class T>
T At(const std::vector<T>& table, int level) {
    if (table.empty()) return T{};
    return table[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

HeroStats* ActiveSkill::Stats() const {
    if (!stats_) stats_ = engine::FindObjectOfType<HeroStats>();
    return stats_.get();
}

bool ActiveSkill::HostAlive() const { return host && host->IsAlive(); }

float ActiveSkill::TrueDamage() const {
    const HeroStats* s = Stats();
    return At(dmg, level) * (s ? s->GetDamageMulti() : 1.0f);
}

float ActiveSkill::TrueDps() const {
    const HeroStats* s = Stats();
    return At(dps, level) * (s ? s->GetDamageMulti() : 1.0f);
}

float ActiveSkill::TrueAoeRange() const {
    const HeroStats* s = Stats();
    return At(aoe, level) * (s ? s->GetAoeRadiusMulti() : 1.0f);
}

float ActiveSkill::TrueCooldown() const {
    const HeroStats* s = Stats();
    return At(cooldown, level) * (s ? s->GetCooldownRate() : 1.0f);
}

int ActiveSkill::TrueProjectileCount() const {
    const HeroStats* s = Stats();
    return At(projectileCount, level) + (s ? s->GetProjectileCount() : 0);
}

float ActiveSkill::TrueBulletSpeed() const { return At(speed, level); }
float ActiveSkill::TrueBulletDuration() const { return At(duration, level); }
int ActiveSkill::TruePierceCount() const { return At(pierceCount, level); }

engine::Routine ActiveSkill::CoolDownSkill() {
    const float total = TrueCooldown();
    float elapsed = 0.0f;
    // At least one step, so a cooldown of 0 cannot fire every frame (or while frozen).
    do {
        // The HUD overlay is full right after a volley and shrinks as the next one nears.
        if (SkillSlotView* slot = displaySkillSlot.get()) slot->SetCooldown(total > 0.0f ? elapsed / total : 0.0f);
        elapsed += 0.1f;
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    } while (elapsed < total);
}

void ActiveSkill::Activate() {
    if (HasFiringLoop()) StartCoroutine(ActivateSkill());
}

engine::Routine ActiveSkill::ActivateSkill() {
    co_await CoroutineExtensions::GetWaitForSeconds(InitialDelay());
    while (true) {
        // A dead hero may be revived: wait instead of ending, so the skill fires again.
        if (!HostAlive()) {
            co_await engine::WaitUntil{[this] { return HostAlive(); }};
            continue;
        }
        StartCoroutine(GenerateBullet());
        co_await StartCoroutine(CoolDownSkill());
    }
}

engine::Routine ActiveSkill::GenerateBullet() { co_return; }

void ActiveSkill::RegisterBullet(BaseBullet* copy) {
    if (!copy || copy->id != 0) return;
    copy->id = 1;
    engine::Ref<BaseBullet> ref = copy;
    onDeActivate.push_back([ref] {
        if (BaseBullet* b = ref.get()) b->ReturnToPool();
    });
}

void ActiveSkill::DeActivate() {
    // A callback may register more (it should not), so run the list as it stood.
    const auto callbacks = std::move(onDeActivate);
    onDeActivate.clear();
    for (const auto& cb : callbacks) cb();
    StopAllCoroutines();
}
