// What each kind of pick-up does when it is taken, and the chest's fall and life.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tweens.h"
#include "game/pickups/base_collectible_item.h"
#include "game/pickups/ui_pointer_arrow_item.h"
#include "game/player/hero_stats.h"
#include "game/presentation/sound_controller.h"

using engine::Vector3;

namespace {

constexpr float kChestDropHeight = 30.0f;
constexpr float kParachuteFoldSeconds = 0.3f;
constexpr float kChestCheckEvery = 0.1f;

// Collect-all lands hundreds of gems in one step; one chime a step is plenty.
void PlayOncePerStep(SoundType sound) {
    static std::uint64_t lastFrame[kSoundTypeCount] = {};
    // Tells a sound not yet played from one played at frame 0, since lastFrame starts at zero too.
    static bool played[kSoundTypeCount] = {};
    const auto i = static_cast<std::size_t>(sound);
    if (played[i] && lastFrame[i] == engine::Time::frameCount) return;
    played[i] = true;
    lastFrame[i] = engine::Time::frameCount;
    PlayGameSound(sound);
}

}  // namespace

void ItemExp::SetAmountExp(int amount) {
    amountExp = amount;
    // The amount is stored first, so a gem without a mesh or colours still gives its experience.
    // The empty check also keeps size() - 1 below from wrapping round.
    if (!meshExp || matLevel.empty()) return;
    const std::size_t level = amount == 1 ? 0 : amount == 2 ? 1 : 2;
    // With only two colours, an amount of 5 picks level 2 and is clamped to index 1.
    meshExp->color = matLevel[std::min(level, matLevel.size() - 1)];
}

void ItemExp::OnCollectItem() {
    if (!playerController) return;
    playerController->AddExp(static_cast<float>(amountExp));
    PlayOncePerStep(SoundType::CollectGem);
}

void ItemGold::OnCollectItem() {
    if (!playerController) return;
    playerController->AddCollectedGold(goldAmout);
    PlayOncePerStep(SoundType::CollectGold);
}

void ItemHeart::OnShown() { checkRoutine_ = StartCoroutine(CheckPlayerPos()); }

void ItemHeart::OnCollectItem() {
    if (!playerController || !playerController->isPlayerAlive()) return;
    // Healing goes in as negative damage: 200 max HP and a fraction of 0.3 give -60.
    playerController->TakeDamage(-playerController->GetMaxHP() * amountHP, true);
    PlayGameSound(SoundType::CollectHeart);
}

void ItemMagnet::OnShown() { checkRoutine_ = StartCoroutine(CheckPlayerPos()); }
void ItemBomb::OnShown() { checkRoutine_ = StartCoroutine(CheckPlayerPos()); }

void ItemChest::InitData(Vector3 /*startPos*/, Vector3 landingPos) {
    // Each drop has its own age, even on a pooled chest that lay out before.
    age_ = 0;
    landed_ = false;
    if (parachute) {
        // A fold still running would shrink the parachute again after its scale is restored.
        engine::Tweens::Kill(parachute.get());
        parachute->SetLocalScale(Vector3(1.0f));
    }
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    t->SetPosition(Vector3(landingPos.x, kChestDropHeight, landingPos.z));
    // The fall lasts dropTime, the same wait ChestCheckPlayerPos makes before its first check, so
    // the two must stay equal for age_ to count time on the ground.
    engine::Move(*t, landingPos, dropTime).OnComplete([this] {
        landed_ = true;
        if (parachute) engine::Scale(*parachute, 0.0f, kParachuteFoldSeconds);
        if (smokeEff) smokeEff->Play();
    });
    // Must come before the new check starts: a leftover routine would add to age_ as well and make
    // the chest expire early.
    StopAllCoroutines();
    checkRoutine_ = StartCoroutine(ChestCheckPlayerPos());
}

engine::Routine ItemChest::ChestCheckPlayerPos() {
    co_await engine::WaitForSeconds{dropTime};
    while (true) {
        co_await engine::WaitForSeconds{kChestCheckEvery};
        // Age is counted in checks, not read from a clock: the default lifeTime of 50 takes about
        // 500 steps of 0.1 s.
        age_ += kChestCheckEvery;
        if (playerController) {
            const Vector3 d = transform()->position() - playerController->pos3D();
            if (d.x * d.x + d.z * d.z < distanceCollect) {
                // Given back before the effect, so the chest is gone even when OnCollectItem opens
                // nothing. There is no flight on this path.
                ReturnToPool();
                OnCollectItem();
                co_return;
            }
        }
        if (age_ >= lifeTime - 1e-4f) {
            ReturnToPool();
            co_return;
        }
    }
}

void ItemChest::OnCollectItem() {
    // Walking over a chest during the win sequence, or after the fall, opens nothing.
    if (!playerController || !playerController->isPlayerAlive() || !playerController->isRunOn()) return;
    PlayGameSound(SoundType::CollectChest);
    playerController->OpenChestSkill();
}

void ItemChest::OnShown() {
    _chestPointer = UIPointerArrowItem::GetPooledInstance();
    if (_chestPointer) _chestPointer->target = transform();
}

void ItemChest::OnHidden() {
    // Only while it still points here: a pointer given back already may serve another chest.
    if (_chestPointer && _chestPointer->target == transform()) _chestPointer->ReturnToPool();
    _chestPointer = nullptr;
    landed_ = false;
    // The base OnDisable kills the tweens on the item's own transform, not those on the parachute.
    if (parachute) engine::Tweens::Kill(parachute.get());
}

void RotateItem::OnEnable() {
    engine::Transform* t = transform();
    Vector3 e = t->localEulerAngles();
    // With 3 degrees and a roll of 40 the model starts at 120, so items shown together need not
    // turn in step.
    e.y = rotateAmount * static_cast<float>(engine::Random::Range(1, 90));
    t->SetLocalEulerAngles(e);
}

void RotateItem::FixedUpdate() {
    engine::Transform* t = transform();
    Vector3 e = t->localEulerAngles();
    // At the default 3 degrees a full turn takes 120 physics steps.
    e.y += rotateAmount;
    t->SetLocalEulerAngles(e);
}
