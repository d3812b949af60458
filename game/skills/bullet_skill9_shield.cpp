/*
 * Keeps the hero invincible while a shield is up, with one static reference naming the shield that
 * owns that state. Enabling the shield takes ownership and starts the timer; the timer or
 * ForceStop leads to Stop, which gives the protection up and starts the fade. OnDisable gives it
 * up as well, for a shield switched off before its time, and after a normal Stop that call finds
 * nothing left to do.
 */
#include "game/skills/bullet_skill9_shield.h"

#include "engine/core/object_api.h"
#include "game/core/coroutine_extensions.h"
#include "game/player/hero_stats.h"

namespace {

// The shield that set the hero's invincibility and has not cleared it yet.
engine::Ref<BulletSkill9Shield>& Holder() {
    static engine::Ref<BulletSkill9Shield> holder;
    return holder;
}

}  // namespace

HeroStats* BulletSkill9Shield::Run() const {
    // The bullet's own controller comes first; the scene search covers one that is unset or of
    // another type. The result can still be null, so callers test it.
    if (auto* run = dynamic_cast<HeroStats*>(playerController.get())) return run;
    return engine::FindObjectOfType<HeroStats>();
}

bool BulletSkill9Shield::holdsInvincibility() const { return Holder().get() == this; }

void BulletSkill9Shield::Raise() {
    Holder() = this;
    if (HeroStats* run = Run()) run->SetInvincible(true);
}

void BulletSkill9Shield::Lower() {
    if (!holdsInvincibility()) return;
    Holder() = nullptr;
    if (HeroStats* run = Run()) run->SetInvincible(false);
}

BulletSkill9Shield* BulletSkill9Shield::InitBullet(engine::Transform* hostModel) {
    host = hostModel;
    if (hostModel && physUnit) physUnit->SetPos3D(hostModel->position());
    return this;
}

void BulletSkill9Shield::OnEnable() {
    // Without this a reused shield would still count as fading and ForceStop would ignore it.
    stopping = false;
    if (bulletEff) bulletEff->Play();
    Raise();
    timer_ = StartCoroutine(TimerTask());
}

void BulletSkill9Shield::OnDisable() { Lower(); }

void BulletSkill9Shield::Update() {
    if (host && physUnit) physUnit->SetPos3D(host->position());
}

engine::Routine BulletSkill9Shield::TimerTask() {
    if (bulletEff) bulletEff->Play();
    co_await CoroutineExtensions::waitForFixedUpdate;
    float elapsed = 0.0f;
    while (elapsed < bulletDuration) {
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
        elapsed += 0.1f;
    }
    Stop();
}

void BulletSkill9Shield::ForceStop() {
    if (stopping || !isActiveAndEnabled()) return;
    // Left running, the timer would later reach Stop again and start a second fade.
    if (timer_) StopCoroutine(timer_);
    Stop();
}

void BulletSkill9Shield::Stop() {
    stopping = true;
    timer_ = {};
    if (bulletEff) bulletEff->Stop();
    Lower();
    StartCoroutine(FadeTask());
}

engine::Routine BulletSkill9Shield::FadeTask() {
    co_await CoroutineExtensions::GetWaitForSeconds(kFade);
    ReturnToPool();
}
