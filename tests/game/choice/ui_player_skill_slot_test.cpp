// The skill HUD's slots in a real run: what an empty, an active and a passive slot show, and
// the cooldown overlay that each volley's cooldown drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/choice/ui_player_skill_slot.h"
#include "tests/game/skills/skill_test_support.h"

namespace {

// A frame of 0.125 s ends every 0.1 s wait in one frame: one frame per cooldown step.
constexpr double kStepFrame = 0.125;

class SkillHudSlots : public SkillRun {
protected:
    // The cast gives null for a slot of another kind, and at() throws for an index past the end
    // instead of reading foreign memory.
    UIPlayerSkillSlot* ActiveSlot(int i) {
        return dynamic_cast<UIPlayerSkillSlot*>(skills()->activeSkillSlots.at(static_cast<std::size_t>(i)).get());
    }
    UIPlayerSkillSlot* PassiveSlot(int i) {
        return dynamic_cast<UIPlayerSkillSlot*>(skills()->passiveSkillSlots.at(static_cast<std::size_t>(i)).get());
    }
    // Looks only at the image's own active flag, and a missing image counts as not shown.
    static bool Shown(const engine::Ref<engine::Image>& image) {
        return image && image->gameObject()->activeSelf();
    }
};

TEST_F(SkillHudSlots, TheHeroHasFourActiveAndFourPassiveSlotsAndTheyStartLocked) {
    ASSERT_EQ(skills()->activeSkillSlots.size(), 4u);
    ASSERT_EQ(skills()->passiveSkillSlots.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        for (UIPlayerSkillSlot* slot : {ActiveSlot(i), PassiveSlot(i)}) {
            ASSERT_NE(slot, nullptr) << "slot " << i << " must be a HUD slot";
            EXPECT_TRUE(Shown(slot->icLock));
            EXPECT_FALSE(Shown(slot->iconSkill));
            EXPECT_EQ(slot->bgImage->color, slot->noneColor);
        }
    }
}

TEST_F(SkillHudSlots, ASlotShowsTheSkillOfItsKindAndAResetLocksItAgain) {
    CountingSkill* active = Active(1, 10, 1.0f);
    active->iconSkill = "skill_fire_ball";
    CountingPassive* passive = Passive(2);
    passive->iconSkill = "skill_haste";
    // AddSkillData is overloaded on the skill's pointer type, so each case wraps its call in a
    // lambda and one loop can drive both kinds.
    struct Case {
        const char* kind;
        UIPlayerSkillSlot* slot;
        std::function<void(UIPlayerSkillSlot*)> add;
        engine::Color background;
        std::string sprite;
    };
    const Case cases[] = {
        {"active", ActiveSlot(0), [&](UIPlayerSkillSlot* s) { s->AddSkillData(active); },
         ActiveSlot(0)->activeSkillColor, "skill_fire_ball"},
        {"passive", PassiveSlot(0), [&](UIPlayerSkillSlot* s) { s->AddSkillData(passive); },
         PassiveSlot(0)->passiveSkillColor, "skill_haste"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.add(c.slot);
        EXPECT_EQ(c.slot->bgImage->color, c.background);
        EXPECT_FALSE(Shown(c.slot->icLock));
        // Must stop here on failure, since the next line reads through iconSkill.
        ASSERT_TRUE(Shown(c.slot->iconSkill));
        EXPECT_EQ(c.slot->iconSkill->sprite, c.sprite);
        c.slot->ResetData();
        EXPECT_EQ(c.slot->bgImage->color, c.slot->noneColor);
        EXPECT_TRUE(Shown(c.slot->icLock));
        EXPECT_FALSE(Shown(c.slot->iconSkill));
    }
}

TEST_F(SkillHudSlots, AddingASkillKeepsTheOverlaysFillAndAResetEmptiesIt) {
    CountingSkill* active = Active(1, 10, 1.0f);
    UIPlayerSkillSlot* slot = ActiveSlot(1);
    ASSERT_TRUE(slot->cooldown);
    EXPECT_FLOAT_EQ(slot->cooldown->fillAmount(), 0.0f) << "an empty slot shows no cooldown";
    // SetCooldown takes the part already elapsed and the overlay shows the rest: 0.25 gives 1 -
    // 0.25 = 0.75. It is set before AddSkillData so that a fill cleared by adding would show up.
    slot->SetCooldown(0.25f);
    slot->AddSkillData(active);
    EXPECT_FLOAT_EQ(slot->cooldown->fillAmount(), 0.75f);
    slot->ResetData();
    EXPECT_FLOAT_EQ(slot->cooldown->fillAmount(), 0.0f);
}

TEST_F(SkillHudSlots, AOneSecondCooldownFillsTheOverlayFromFullDownByTenthsThenFullAgain) {
    CountingSkill* tmpl = Active(1, 10, 1.0f);
    tmpl->firing = false;  // the test starts each cooldown itself
    skills()->AddSkill(1);
    auto* skill = Owned<CountingSkill>(1);
    ASSERT_NE(skill, nullptr);
    UIPlayerSkillSlot* slot = ActiveSlot(0);
    ASSERT_EQ(skill->displaySkillSlot.get(), slot) << "the first active skill shows in the first active slot";
    ASSERT_TRUE(slot->cooldown);

    std::vector<float> fills;
    // The second round proves that a new cooldown starts at full again from the 0.1 the first one
    // left.
    for (int cooldown = 0; cooldown < 2; ++cooldown) {
        skill->StartCoroutine(skill->CoolDownSkill());
        // Read before any frame runs, so CoolDownSkill has to set the full overlay before its
        // first wait.
        fills.push_back(slot->cooldown->fillAmount());
        // The limit of 30 frames ends the loop should the coroutine never finish; ten are enough.
        for (int frame = 0; frame < 30 && skill->RunningRoutineCount() > 0; ++frame) {
            Frames(1, kStepFrame);
            // The frame that ends the coroutine adds no value. One cooldown thus gives 1.0 at the
            // start and nine steps down to 0.1, ten values in all.
            if (skill->RunningRoutineCount() > 0) fills.push_back(slot->cooldown->fillAmount());
        }
        EXPECT_FLOAT_EQ(slot->cooldown->fillAmount(), fills.back()) << "the last value stays until the next";
    }
    const std::vector<float> once = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
    ASSERT_EQ(fills.size(), 2 * once.size());
    // i % 10 lines the second cooldown up with the first: fills[10] is compared with 1.0 and
    // fills[19] with 0.1.
    for (std::size_t i = 0; i < fills.size(); ++i)
        EXPECT_NEAR(fills[i], once[i % once.size()], 1e-4f) << "step " << i;
}

TEST_F(SkillHudSlots, OnlyActiveSkillsMoveAnOverlayAndPassiveSlotsHaveNone) {
    Active(1, 10, 0.5f);
    Passive(2);
    skills()->AddSkill(1);
    skills()->AddSkill(2);
    PassiveSlot(0)->AddSkillData(Owned<PassiveSkill>(2));
    std::vector<float> activeFills;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        const float f = ActiveSlot(0)->cooldown->fillAmount();
        // Keeps a value only when it differs from the one before, so frames within one step count
        // once.
        if (activeFills.empty() || activeFills.back() != f) activeFills.push_back(f);
    }
    EXPECT_GE(activeFills.size(), 5u) << "the active skill's volleys drive its overlay";
    for (int i = 0; i < 4; ++i) {
        UIPlayerSkillSlot* slot = PassiveSlot(i);
        EXPECT_FALSE(slot->cooldown) << "passive slot " << i;
        // The null cooldown alone would not rule out an overlay image that the slot does not link
        // to, so all images below the slot are checked, hidden ones included.
        for (engine::Image* image : slot->gameObject()->GetComponentsInChildren<engine::Image>(true))
            EXPECT_EQ(image->type, engine::Image::Type::Simple) << image->gameObject()->name << " of passive slot " << i;
    }
}

}  // namespace
