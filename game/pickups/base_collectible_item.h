#pragma once
// Pick-ups lying on the ground plane: experience gems and gold dropped by slain enemies,
// hearts and chests placed near the hero. Pooled objects on one base that owns the
// collection state and the short flight to the hero; each kind says what collecting it does.
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "game/core/object_pool.h"
#include "game/pickups/item_values.h"

class HeroStats;
class PlayerItemCollect;
class UIPointerArrowItem;

namespace engine {
class MeshRenderer;
class ParticleSystem;
class SphereCollider;
}

class BaseCollectibleItem : public PooledObject {
public:
    engine::Ref<engine::SphereCollider> itemCollider;  // optional; off while flying in
    engine::Ref<HeroStats> playerController;           // the run, found at creation
    float distanceCollect = 4;                         // squared ground distance, for kinds that check it
    bool isCollecting = false;

    // The look the visibility check hides when the item lies far from the view.
    engine::Ref<engine::GameObject> model;
    // Where the visibility check last saw the item, and whether its model is shown.
    engine::Vector3 cachePos{0.0f};
    bool _isShowing = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the flight to the hero once; later calls do nothing.
    void StartCollectTask();
    // Collect-all: stops the item's own checks, then StartCollectTask.
    void ForceCollectItem();
    // A run is cleared: back to the pool.
    void OnPlayerDeath();
    // The kind's effect, applied on arrival.
    virtual void OnCollectItem() {}

    // Gems and gold: one visibility step for the hero at heroPos (the collector ticks them all).
    void CheckCanShow(engine::Vector3 heroPos);
    // Whether the item is flying in and has not been applied yet.
    bool isFlying() const { return isCollecting && flight_.IsRunning(); }

    // Where the item sits in its collector's list; the collector keeps it.
    std::size_t collectSlot = SIZE_MAX;
    bool positionCached = false;

protected:
    // Kinds hook in here: shown (taken from the pool) and hidden (back in it).
    virtual void OnShown() {}
    virtual void OnHidden() {}
    // Gems and gold join the collector's list (and its visibility check).
    virtual bool listedForCollectAll() const { return false; }

    // Every 0.1 s, the squared ground distance to the hero against distanceCollect.
    engine::Routine CheckPlayerPos();
    engine::Coroutine checkRoutine_;
    engine::Ref<PlayerItemCollect> collector_;

private:
    engine::Routine PlayCollectAnim();
    bool ArrivedAtHero() const;
    void SetModelShown(bool shown);

    engine::Coroutine flight_;
    bool readyToHome_ = false;
    bool subscribed_ = false;
};

class ItemExp : public BaseCollectibleItem {
public:
    int amountExp = 1;
    engine::Ref<engine::MeshRenderer> meshExp;
    // The gem's colour for amount 1, amount 2 and any other amount.
    std::vector<engine::Color> matLevel;

    void SetAmountExp(int amount);
    void OnCollectItem() override;

protected:
    bool listedForCollectAll() const override { return true; }
};

class ItemGold : public BaseCollectibleItem, public GoldValues {
public:
    void OnCollectItem() override;

protected:
    bool listedForCollectAll() const override { return true; }
};

class ItemHeart : public BaseCollectibleItem, public HeartValues {
public:
    void OnCollectItem() override;

protected:
    void OnShown() override;
};

class ItemChest : public BaseCollectibleItem, public ChestValues {
public:
    engine::Ref<engine::Transform> parachute;
    engine::Ref<engine::ParticleSystem> smokeEff;
    // Points at the chest from the screen's edge while it is shown; none without a pointer canvas.
    engine::Ref<UIPointerArrowItem> _chestPointer;

    // Drops the chest from above onto landingPos; startPos is not used.
    void InitData(engine::Vector3 startPos, engine::Vector3 landingPos);
    void OnCollectItem() override;

    // On the ground and not taken yet: the hero can walk to it.
    bool isLying() const { return landed_ && !isInPool(); }
    // Seconds this drop has lain on the ground.
    float age() const { return age_; }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    engine::Routine ChestCheckPlayerPos();
    float age_ = 0;
    bool landed_ = false;
};

// Placed by nothing in the game today; kept for authored levels that want them.
class ItemMagnet : public BaseCollectibleItem {
protected:
    void OnShown() override;
};

class ItemBomb : public BaseCollectibleItem {
protected:
    void OnShown() override;
};

// Spins an item's model about the vertical axis.
class RotateItem : public engine::Behaviour {
public:
    float rotateAmount = 3;  // degrees per physics step
    void OnEnable() override;
    void FixedUpdate() override;
};
