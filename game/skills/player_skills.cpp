/*
 * Turns skill ids into owned skills: the draws return pool templates or owned copies, and AddSkill
 * needs just the id that both carry. An owned skill gains a level; a new one is copied from its
 * template under SkillObj, tied to the next free slot and recorded in the list of its kind and in
 * allPlayerSkillLevel. After either, the whole set is re-activated. Choices open through the run's
 * popup queue when there is one. ResetSkill empties the lists, the slots and SkillObj together, so
 * they stay in step.
 */
#include "game/skills/player_skills.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/log/log.h"
#include "game/core/hero_run.h"
#include "game/player/player_physics.h"
#include "game/skills/character_skill_controller.h"
#include "game/skills/skill_pool.h"

namespace {

// Each candidate gets a uniform key; the lowest num keys win. Stable, so equal keys
// keep the candidates' order and a seed always draws the same.
std::vector<BaseSkill*> TakeRandom(const std::vector<BaseSkill*>& candidates, int num) {
    // A num of zero or less gives an empty list, and one above the candidate count gives them all
    // in shuffled order. One random value is spent per candidate, whatever num is.
    std::vector<std::pair<float, BaseSkill*>> keyed;
    keyed.reserve(candidates.size());
    for (BaseSkill* s : candidates) keyed.emplace_back(engine::Random::value(), s);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BaseSkill*> out;
    for (const auto& k : keyed) {
        if (static_cast<int>(out.size()) >= num) break;
        out.push_back(k.second);
    }
    return out;
}

template <class T>
void AppendLive(const std::vector<engine::Ref<T>>& from, std::vector<BaseSkill*>& to) {
    for (const auto& s : from)
        if (s) to.push_back(s.get());
}

// The object that holds the copies; made on first need when the scene gave none.
engine::Transform* Holder(PlayerSkills& skills) {
    if (!skills.SkillObj) {
        engine::GameObject* obj = engine::CreateGameObject("SkillObj");
        obj->AddComponent<CharacterSkillController>();
        obj->transform()->SetParent(skills.transform());
        skills.SkillObj = obj->transform();
    }
    return skills.SkillObj.get();
}

}  // namespace

int PlayerSkills::remainActiveSkill() const {
    return static_cast<int>(activeSkillSlots.size()) - static_cast<int>(playerActiveSkill.size());
}

int PlayerSkills::remainPassiveSkill() const {
    return static_cast<int>(passiveSkillSlots.size()) - static_cast<int>(playerPassiveSkill.size());
}

// No stored fact says whether a run was ever played (the services keep the first-session
// flag), so every run opens with the random draw.
void PlayerSkills::StartSkill() {
    // The authored list needs all three conditions; with no pool or an empty list the first
    // session falls back to the random draw.
    const bool fixed = firstSession && gameData && !gameData->firstSessionSkill.empty();
    OpenLevelChoice("PlayerSkills.StartSkill",
                    fixed ? &PlayerSkills::getFirstSessionSkill : &PlayerSkills::getStartGameActiveSkill);
}

void PlayerSkills::OnLevelUpChooseSkill() {
    OpenLevelChoice("PlayerSkills.OnLevelUpChooseSkill", &PlayerSkills::getNextSkillList);
}

// The options are drawn when the popup's turn comes, so a choice queued behind another
// offers what the hero can take by then.
void PlayerSkills::OpenLevelChoice(const char* caller, Draw draw) {
    if (!popupChooseSkill) {
        engine::Debug::LogError(std::string(caller) + ": no choice popup; the first option is taken");
        const std::vector<BaseSkill*> options = (this->*draw)(NUMBER_SKILL_PER_LEVEL);
        if (!options.empty()) AddSkill(options.front()->id);
        return;
    }
    engine::Ref<PlayerSkills> self(this);
    // The queue may call this later, so self and the popup are tested again here; false reports
    // that no popup was opened.
    auto open = [self, draw] {
        if (!self || !self->popupChooseSkill) return false;
        self->popupChooseSkill->OpenPopup(((*self).*draw)(NUMBER_SKILL_PER_LEVEL));
        return true;
    };
    if (playerController)
        playerController->popupQueue().Open(open);
    else
        open();
}

void PlayerSkills::OpenChestSkill() {
    engine::Ref<PlayerSkills> self(this);
    // Declines its turn once the hero has died or the run is ending: a chest then gives nothing.
    auto heroCanTake = [self] {
        HeroRun* run = self ? self->playerController.get() : nullptr;
        return !run || (run->isPlayerAlive() && run->isRunOn());
    };
    if (!popupChestSkill) {
        engine::Debug::LogError("PlayerSkills.OpenChestSkill: no chest popup; the chest grants all it drew");
        if (!heroCanTake()) return;
        // The draw ends before the first grant, so it counts its own repeats against the levels as
        // they stood. An id listed twice raises its skill twice.
        std::vector<int> ids;
        for (BaseSkill* s : getNextSkillChestCaculate(NUMBER_SKILL_PER_LEVEL)) ids.push_back(s->id);
        for (int id : ids) AddSkill(id);
        return;
    }
    auto open = [self, heroCanTake] {
        if (!self || !self->popupChestSkill || !heroCanTake()) {
            engine::Debug::Log("PlayerSkills.OpenChestSkill: the hero is dead or the run is over; the chest is not opened");
            return false;
        }
        self->popupChestSkill->OpenPopup(self->getNextSkillChestCaculate(NUMBER_SKILL_PER_LEVEL));
        return true;
    };
    if (playerController)
        playerController->popupQueue().Open(open);
    else
        open();
}

void PlayerSkills::AddSkill(int idSkill) {
    if (BaseSkill* owned = FindPlayerSkill(idSkill)) {
        owned->level += 1;
        engine::Debug::Log("Add a exits Skill " + std::to_string(owned->level));
        // The top level is MaxLevel() - 1, and a grant beyond it falls back there. A
        // SkillPassiveBoostAttribute with maxLevel 5 has MaxLevel() 6: from level 5 it goes to 6
        // above and back to 5 here.
        if (owned->level >= owned->MaxLevel() - 1) owned->level = owned->MaxLevel() - 1;
        ReActiveAllSkill();
        return;
    }
    BaseSkill* tmpl = FindAllSkill(idSkill);
    if (!tmpl) return;
    engine::Debug::Log("Add a new Skill " + std::to_string(tmpl->level));

    // IsActiveSkill() picks the slot count, the list and the unchecked downcasts below, so it must
    // agree with the object's real class.
    const bool active = tmpl->IsActiveSkill();
    // More skills than slots would have no HUD slot and break the draws' counts.
    if ((active ? remainActiveSkill() : remainPassiveSkill()) <= 0) {
        engine::Debug::LogError("PlayerSkills.AddSkill: no free " + std::string(active ? "active" : "passive") +
                                " slot for skill " + std::to_string(idSkill) + "; not added");
        return;
    }
    // Level, host and slot are set on the copy, which leaves the pool's template as it was for
    // later runs.
    auto* copy = engine::Instantiate<BaseSkill>(*tmpl, Holder(*this));
    if (!copy) {
        engine::Debug::LogError("PlayerSkills.AddSkill: the template of skill " + std::to_string(idSkill) +
                                " could not be copied; not added");
        return;
    }
    copy->gameObject()->SetActive(true);  // a template kept hidden still gives a live skill
    copy->host = host.get();
    if (active) {
        auto* skill = static_cast<ActiveSkill*>(copy);
        skill->level = 0;
        // The list's size before the push is the index of the next free slot: with two actives
        // owned, the third takes slot 2. The free-slot check above keeps the index in range.
        skill->displaySkillSlot = activeSkillSlots[playerActiveSkill.size()];
        playerActiveSkill.push_back(skill);
        if (skill->displaySkillSlot) skill->displaySkillSlot->AddSkillData(skill);
    } else {
        auto* skill = static_cast<PassiveSkill*>(copy);
        skill->level = 1;
        if (SkillSlotView* slot = passiveSkillSlots[playerPassiveSkill.size()].get()) slot->AddSkillData(skill);
        playerPassiveSkill.push_back(skill);
    }
    allPlayerSkillLevel[copy->id] = copy;
    copy->Activate();
    ReActiveAllSkill();
}

void PlayerSkills::ReActiveAllSkill() {
    // Rebuilt from the two lists, passives first, so that a boost is written to the run's stats
    // before the active skills are re-activated and read them.
    allSkill.clear();
    for (const auto& s : playerPassiveSkill)
        if (s) allSkill.push_back(s.get());
    for (const auto& s : playerActiveSkill)
        if (s) allSkill.push_back(s.get());
    for (const auto& s : allSkill)
        if (s) s->ReActivate();
}

void PlayerSkills::ResetSkill() {
    // Skills are deactivated while their copies still exist; only then are the lists emptied and
    // the objects destroyed.
    for (const auto& s : playerActiveSkill)
        if (s) s->DeActivate();
    for (const auto& s : playerPassiveSkill)
        if (s) s->DeActivate();
    playerActiveSkill.clear();
    playerPassiveSkill.clear();
    allPlayerSkillLevel.clear();
    allSkill.clear();
    if (SkillObj) {
        // A copy of the child list, so destroying a child cannot disturb the loop. SkillObj itself
        // stays and holds the next run's copies.
        const std::vector<engine::Transform*> children = SkillObj->children();
        for (engine::Transform* child : children) engine::Destroy(child->gameObject());
    }
    for (const auto& slot : activeSkillSlots)
        if (slot) slot->ResetData();
    for (const auto& slot : passiveSkillSlots)
        if (slot) slot->ResetData();
    if (popupChooseSkill) popupChooseSkill->ResetUI();
}

std::vector<BaseSkill*> PlayerSkills::getStartGameActiveSkill(int num) {
    std::vector<BaseSkill*> candidates;
    if (gameData) AppendLive(gameData->activeSkills, candidates);
    return TakeRandom(candidates, num);
}

// As listed, unshuffled; the list holds at most three.
std::vector<BaseSkill*> PlayerSkills::getFirstSessionSkill(int num) {
    std::vector<BaseSkill*> options;
    if (gameData) AppendLive(gameData->firstSessionSkill, options);
    if (options.size() > static_cast<std::size_t>(num)) options.resize(num);
    return options;
}

std::vector<BaseSkill*> PlayerSkills::getNextSkillList(int num) {
    std::vector<BaseSkill*> candidates;
    // While a slot is free the whole pool of that kind is eligible, owned skills included; once
    // the slots are full only owned skills can come up, as upgrades. The kinds are decided
    // separately: with actives full and a passive slot open, owned actives mix with the pool's
    // passives.
    if (gameData && remainActiveSkill() > 0)
        AppendLive(gameData->activeSkills, candidates);
    else
        AppendLive(playerActiveSkill, candidates);
    if (gameData && remainPassiveSkill() > 0)
        AppendLive(gameData->passiveSkills, candidates);
    else
        AppendLive(playerPassiveSkill, candidates);
    std::vector<BaseSkill*> kept;
    for (BaseSkill* s : candidates)
        if (CanAddThisSkill(s->id)) kept.push_back(s);
    return TakeRandom(kept, num);
}

std::vector<BaseSkill*> PlayerSkills::getNextSkillChestCaculate(int num) {
    std::vector<BaseSkill*> candidates;
    for (const auto& [id, s] : allPlayerSkillLevel)
        if (s && s->level < s->MaxLevel() - 1) candidates.push_back(s.get());
    std::map<int, int> drawn;
    std::vector<BaseSkill*> out;
    while (static_cast<int>(out.size()) < num && !candidates.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        BaseSkill* s = candidates[static_cast<std::size_t>(pick)];
        out.push_back(s);
        // A picked skill stays in, so it can come up again. At level 3 with MaxLevel() 6, the
        // first pick tests 3 + 2 < 6 and keeps it, the second tests 3 + 3 < 6 and removes it: two
        // picks, enough to reach level 5.
        const int count = ++drawn[s->id];
        // Kept only while it has a level left to give after this chest's grants so far.
        if (!CanAddThisUpgradedSkill(s->id, count + 1)) candidates.erase(candidates.begin() + pick);
    }
    return out;
}

// A skill not owned passes even when no slot is free; getNextSkillList and AddSkill check the
// slots.
bool PlayerSkills::CanAddThisSkill(int id) const {
    const BaseSkill* owned = FindPlayerSkill(id);
    return !owned || owned->level < owned->MaxLevel() - 1;
}

// True when levelAmount more levels still end at or below MaxLevel() - 1; with levelAmount 1 it
// gives the same answer as CanAddThisSkill.
bool PlayerSkills::CanAddThisUpgradedSkill(int id, int levelAmount) const {
    const BaseSkill* owned = FindPlayerSkill(id);
    return !owned || owned->level + levelAmount < owned->MaxLevel();
}

bool PlayerSkills::CheckPlayerHasSkill(int idSkill) const { return FindPlayerSkill(idSkill) != nullptr; }

BaseSkill* PlayerSkills::FindPlayerSkill(int idSkill) const {
    auto it = allPlayerSkillLevel.find(idSkill);
    return it == allPlayerSkillLevel.end() ? nullptr : it->second.get();
}

// Searches the two pool lists but not firstSessionSkill, so a new skill offered from that list
// must also be in activeSkills to be added.
BaseSkill* PlayerSkills::FindAllSkill(int idSkill) const {
    if (gameData) {
        for (const auto& s : gameData->activeSkills)
            if (s && s->id == idSkill) return s.get();
        for (const auto& s : gameData->passiveSkills)
            if (s && s->id == idSkill) return s.get();
    }
    engine::Debug::LogError("CannotFindSkill");
    return nullptr;
}
