/*
 * Brings a booted game to one of a fixed table of named screens, at a window size given to Boot.
 * Boot seeds the player data, starts the session and runs frames until the main menu stands
 * uncovered. An opener from the table then acts on the game's own objects, in many cases after
 * StartRun has pressed play and taken the first choice, runs frames so tweens and delays pass, and
 * checks the result before returning true. A false return leaves its reason in failure through
 * Fail. Preferences, random seed, time scale and physics settings belong to the whole process, so
 * the constructor and destructor reset them around each game.
 */
#include "tests/support/game_screens.h"

#include "tests/support/returning_player.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/view/screen.h"
#include "game/choice/panel_cast_skill.h"
#include "game/choice/popup_chest_skill.h"
#include "game/choice/popup_choose_skill.h"
#include "game/choice/skill_card_text.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_pause.h"
#include "game/flow/popup_quit.h"
#include "game/flow/popup_result.h"
#include "game/flow/popup_revive.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/meta/characters_collection.h"
#include "game/meta/characters_manager.h"
#include "game/meta/library_controller.h"
#include "game/meta/popup_daily_gift.h"
#include "game/persistence/game_level_data.h"
#include "game/persistence/resources_data_controller.h"
#include "game/pickups/base_collectible_item.h"
#include "game/pickups/ui_pointer_arrow_item.h"
#include "game/presentation/notify_manager.h"
#include "game/presentation/popup_reward.h"
#include "game/presentation/reward_ui_manager.h"
#include "game/services/simulated_video_overlay.h"
#include "game/skills/player_skills.h"
#include "game/skills/player_skills.h"
#include "game/skills/skill_pool.h"

namespace {

constexpr double kStep = 0.02;
// 3000 frames of 0.02 s are 60 s of frame time, the limit for a boot, a run start or a scene
// change before the opener gives up.
constexpr int kPatienceFrames = 3000;

// The result is made up here instead of earned, so the hero is still alive behind the popup.
// Fields not set below keep the defaults of GameLevelData.
bool OpenDefeatPopup(GameScreens& g) {
    if (!g.StartRun()) return false;
    UIGameplayController* ui = g.ui();
    if (!ui || !ui->poupLose) return g.Fail("the run screen has no defeat popup");
    GameLevelData result;
    result.chappter = 1;
    result.creatureKilled = 1234;
    result.goldGain = 56789;
    ui->poupLose->OpenPopup(result);
    g.Frames(30);  // its opening tweens run on unscaled time
    if (!ui->poupLose->isOpen()) return g.Fail("the defeat popup did not open");
    return true;
}

bool OpenPausePopup(GameScreens& g) {
    if (!g.StartRun()) return false;
    // One second of play, so the pause falls on a run already under way.
    g.Frames(50);
    g.ui()->BtnPause();
    g.Frames(30);
    if (!g.ui()->popupPause || !g.ui()->popupPause->isOpen()) return g.Fail("the pause popup did not open");
    return true;
}

// Goes through the pause popup because the quit popup hangs from it. The check uses
// activeInHierarchy, so a hidden parent also counts as not open.
bool OpenQuitPopup(GameScreens& g) {
    if (!OpenPausePopup(g)) return false;
    g.ui()->popupPause->BtnGiveUp();
    g.Frames(30);
    PopupQuit* quit = g.ui()->popupPause->popupQuit.get();
    if (!quit || !quit->popup || !quit->popup->activeInHierarchy()) return g.Fail("the quit popup did not open");
    return true;
}

// Shows the popup directly, without the hero having died. 60 frames are 1.2 s, and the popup must
// still be open after them.
bool OpenRevivePopup(GameScreens& g) {
    if (!g.StartRun()) return false;
    PopupRevive* revive = g.pc() ? g.pc()->popupRevive.get() : nullptr;
    if (!revive) return g.Fail("the run has no revive popup");
    revive->ShowPopup(nullptr);
    g.Frames(60);  // part of its countdown gone
    if (!revive->isOpen()) return g.Fail("the revive popup did not open");
    return true;
}

// Same route as the defeat popup, with a time set as well. The wait is 40 frames, or 0.8 s,
// because the badge appears later than the popup itself.
bool OpenVictoryPopup(GameScreens& g) {
    if (!g.StartRun()) return false;
    UIGameplayController* ui = g.ui();
    if (!ui || !ui->poupWin) return g.Fail("the run screen has no victory popup");
    GameLevelData result;
    result.chappter = 2;
    result.creatureKilled = 842;
    result.goldGain = 1250;
    result.timePass = 301;
    ui->poupWin->OpenPopup(result);
    g.Frames(40);  // past the unlocked skill's badge delay
    if (!ui->poupWin->isOpen()) return g.Fail("the victory popup did not open");
    return true;
}

// The run's choices, opened by hand on what the hero's skill set would offer.
PlayerSkills* RunSkills(GameScreens& g) { return g.pc() ? g.pc()->playerSkills.get() : nullptr; }

// Draws skills as the hero would be offered them and keeps the first `cards` of the draw. With 0
// the popup gets an empty list, which is how the gold card state is reached.
bool OpenLevelUpChoice(GameScreens& g, std::size_t cards) {
    if (!g.StartRun()) return false;
    PlayerSkills* skills = RunSkills(g);
    // dynamic_cast gives null for a null pointer as well as for another type, so one check covers
    // a popup that is absent and one of the wrong kind.
    auto* choose = skills ? dynamic_cast<PopupChooseSkill*>(skills->popupChooseSkill.get()) : nullptr;
    if (!choose) return g.Fail("the run has no level-up choice");
    std::vector<BaseSkill*> options = skills->getNextSkillList(PlayerSkills::NUMBER_SKILL_PER_LEVEL);
    // Must come before the resize, which would pad a short draw with null skills.
    if (options.size() < cards) return g.Fail("the draw offers too few skills");
    options.resize(cards);
    choose->OpenPopup(options);
    g.Frames(20);  // its opening tween runs on unscaled time
    if (!choose->choosing()) return g.Fail("the level-up choice did not open");
    return true;
}

// Builds on an open choice of three cards. The popup pointer needs no second check, because
// OpenLevelUpChoice has succeeded only if the same cast gave a popup.
bool OpenRewardedOffer(GameScreens& g) {
    if (!OpenLevelUpChoice(g, 3)) return false;
    auto* choose = dynamic_cast<PopupChooseSkill*>(RunSkills(g)->popupChooseSkill.get());
    BaseSkill* owned = RunSkills(g)->playerActiveSkill.empty() ? nullptr : RunSkills(g)->playerActiveSkill[0].get();
    if (!owned) return g.Fail("the hero owns no skill to offer");
    // No card is tapped on this path, so the panel of cards is hidden by hand before the offer
    // opens.
    choose->popupChooseSkill->SetActive(false);
    choose->OpenPopupRewardChoosedSkill(owned);
    g.Frames(110);  // past the skip control's delay
    if (!choose->offerOpen() || !choose->btnNoThanks->gameObject()->activeInHierarchy())
        return g.Fail("the rewarded offer did not open with its skip control");
    return true;
}

// For gold the reward list stays empty and no skills are drawn. Otherwise the chest's own draw
// must give at least three, or the screen would not be the one the table names.
bool OpenChest(GameScreens& g, bool gold) {
    if (!g.StartRun()) return false;
    PlayerSkills* skills = RunSkills(g);
    auto* chest = skills ? dynamic_cast<PopupChestSkill*>(skills->popupChestSkill.get()) : nullptr;
    if (!chest) return g.Fail("the run has no chest popup");
    std::vector<BaseSkill*> rewards;
    if (!gold) rewards = skills->getNextSkillChestCaculate(PlayerSkills::NUMBER_SKILL_PER_LEVEL);
    if (!gold && rewards.size() < 3) return g.Fail("the chest draw gave fewer than three upgrades");
    chest->OpenPopup(rewards);
    g.Frames(110);  // past the skip control's delay
    if (!chest->isOpen()) return g.Fail("the chest did not open");
    return true;
}

// The lines a card lists for raising an owned skill from this level.
std::size_t CardLines(const ActiveSkill& skill, int level) {
    // Counts line breaks plus one: "a\nb" gives 2. Empty text is handled apart, since the formula
    // would give it 1 line.
    const std::string text = ActiveCardText(skill, level, false).description;
    return text.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The pool's three wordiest upgrades: each skill owned at the level whose next one changes
// the most, one card each, so the chest shows its longest cards.
bool OpenChestOfLongestCards(GameScreens& g) {
    // Works in two passes: first it finds the wordiest level of each active skill in the pool,
    // then it gives the hero the top three at those levels. Reading the texts instead of naming
    // skills keeps the choice right when the skill data changes.
    if (!g.StartRun()) return false;
    PlayerSkills* skills = RunSkills(g);
    auto* chest = skills ? dynamic_cast<PopupChestSkill*>(skills->popupChestSkill.get()) : nullptr;
    if (!chest || !skills->gameData) return g.Fail("the run has no chest popup or skill pool");
    // One candidate per skill: the level to own it at and how many lines its card then lists. The
    // skill pointer is borrowed from the pool.
    struct Wordy {
        ActiveSkill* skill;
        int level;
        std::size_t lines;
    };
    std::vector<Wordy> wordy;
    for (const auto& s : skills->gameData->activeSkills) {
        if (!s) continue;
        Wordy best{s.get(), 0, 0};
        // Stops one short of the last level so that there is still a next one to describe: with a
        // MaxLevel of 5 it tries levels 0 to 3. The strict comparison keeps the lowest level on a
        // tie, and a skill with no text keeps level 0 with 0 lines.
        for (int level = 0; level + 1 < s->MaxLevel(); ++level)
            if (CardLines(*s, level) > best.lines) best = {s.get(), level, CardLines(*s, level)};
        wordy.push_back(best);
    }
    // Longest first. A stable sort leaves equal skills in pool order, so the same data gives the
    // same three cards.
    std::stable_sort(wordy.begin(), wordy.end(), [](const Wordy& a, const Wordy& b) { return a.lines > b.lines; });
    // Comes before the adding below, so that the three skills go into a set that has just been
    // reset.
    skills->ResetSkill();
    std::vector<BaseSkill*> rewards;
    // Each turn adds one reward or returns, so the loop ends at three, or early when the pool is
    // too small, which the check after it reports.
    for (std::size_t i = 0; i < wordy.size() && rewards.size() < 3; ++i) {
        skills->AddSkill(wordy[i].skill->id);
        BaseSkill* owned = skills->FindPlayerSkill(wordy[i].skill->id);
        if (!owned) return g.Fail("a skill of the pool could not be added");
        // The level is set on the skill found in the hero's set by id, not through the pointer
        // into the pool.
        owned->level = wordy[i].level;
        rewards.push_back(owned);
    }
    if (rewards.size() < 3) return g.Fail("the pool has fewer than three active skills");
    chest->OpenPopup(rewards);
    g.Frames(110);  // past the skip control's delay
    if (!chest->isOpen()) return g.Fail("the chest did not open");
    return true;
}

// Needs no run: both are shown over whatever screen is up. After 15 frames, or 0.3 s, the notice
// must still be showing.
bool ShowRewardAndNotice(GameScreens& g) {
    RewardUIManager::Show("收到的奖励", 250, 1);
    NotifyManager::Show("Rewarded not available");
    g.Frames(15);
    NotifyManager* notice = engine::FindObjectOfType<NotifyManager>();
    if (!notice || !notice->isShown()) return g.Fail("the notice did not show");
    return true;
}

bool OpenTicketShop(GameScreens& g) {
    g.ui()->BtnShowShopTicket();
    // Both conditions are needed: the scene can exist while the loading panel still covers it.
    if (!g.RunUntil([] { return engine::SceneManager::GetSceneByName(LoadingManager::SHOPTICKET_SCENE) &&
                                !LoadingManager::ScreenCovered(); },
                    kPatienceFrames))
        return g.Fail("the ticket shop never opened");
    return true;
}

bool PlaySimulatedVideo(GameScreens& g) {
    SimulatedVideoOverlay* video = engine::FindObjectOfType<SimulatedVideoOverlay>(true);
    if (!video) return g.Fail("the first scene has no video screen");
    // Plays 5 s and looks after 60 frames, or 1.2 s, so the screen is caught in the middle of the
    // video. The callback ignores how it ended.
    video->Play(5.0f, [](bool) {});
    g.Frames(60);
    if (!video->isPlaying()) return g.Fail("the video did not play");
    return true;
}

bool OpenDailyGift(GameScreens& g) {
    g.ui()->BtnShowPopupDailyGift();
    g.Frames(30);  // past the opening animation
    if (!g.ui()->popupDailyGift || !g.ui()->popupDailyGift->isOpen()) return g.Fail("the daily gift did not open");
    return true;
}

// After a plain claim: the countdown, the close button and day 1's reclaim button.
bool OpenDailyGiftAfterAClaim(GameScreens& g) {
    // Opens and claims on the popup itself, then hides the reward popup, which would otherwise
    // cover the screen. The last step opens the gift again through the menu's button, so what
    // shows is the state after the claim.
    PopupDailyGift* popup = g.ui()->popupDailyGift.get();
    if (!popup) return g.Fail("the menu has no daily gift");
    popup->OpenPopup(nullptr);
    popup->ClaimReward();
    if (PopupReward* reward = engine::FindObjectOfType<PopupReward>(true)) reward->HidePopup();
    g.ui()->CheckNotiDailyGift();
    return OpenDailyGift(g);
}

// Returns null on failure with the reason already recorded, so callers only need to return false.
UILibraryController* OpenLibrary(GameScreens& g) {
    g.ui()->BtnShowLibraryRoom();
    if (!g.RunUntil([] { return engine::SceneManager::GetSceneByName(LoadingManager::LIBRARY_SCENE) &&
                                !LoadingManager::ScreenCovered(); },
                    kPatienceFrames)) {
        g.Fail("the skill library never opened");
        return nullptr;
    }
    g.Frames(20);  // the tab tweens
    UILibraryController* library = engine::FindObjectOfType<UILibraryController>();
    if (!library) g.Fail("the library has no controller");
    return library;
}

// The passive tab scrolled to its end: locked skills and the empty slots.
bool OpenLibraryLockedEnd(GameScreens& g) {
    UILibraryController* library = OpenLibrary(g);
    if (!library) return false;
    // The tab is selected before MaxOffset is read, so that the offset belongs to the passive
    // list.
    library->SelectTabPassive();
    auto* scroll = engine::FindObjectOfType<engine::ScrollRect>();
    if (!scroll) return g.Fail("the library has no scroll view");
    scroll->SetScrollOffset(scroll->MaxOffset());
    g.Frames(20);
    return true;
}

// Presses the first slot of whichever tab the library opens on, then gives the detail 0.6 s to
// show.
bool OpenLibraryDetail(GameScreens& g) {
    UILibraryController* library = OpenLibrary(g);
    if (!library) return false;
    if (library->slotList.empty() || !library->slotList[0]) return g.Fail("the library has no slots");
    library->slotList[0]->btnSkillClick();
    g.Frames(30);
    if (!library->popupDetailSkill || !library->popupDetailSkill->isShown())
        return g.Fail("the skill detail did not open");
    return true;
}

bool OpenCollection(GameScreens& g) {
    // The control is found by the name of its object, so renaming "Heroes" in the menu breaks this
    // state. If several buttons carry the name, the last one found is used.
    engine::Button* heroes = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name == "Heroes") heroes = b;
    if (!heroes) return g.Fail("the menu has no hero control");
    // Fires the button's event directly, without the pointer press that StartRun uses, so this
    // does not prove that the control can be reached by touch.
    heroes->onClick.Invoke();
    if (!g.RunUntil([] { return engine::SceneManager::GetSceneByName(LoadingManager::COLLECTION_SCENE) &&
                                !LoadingManager::ScreenCovered(); },
                    kPatienceFrames))
        return g.Fail("the collection never opened");
    g.Frames(20);  // the model turns a little
    return true;
}

// The collection opens on the single hero view; hiding that view is what brings up the grid behind
// it.
bool OpenCollectionGrid(GameScreens& g) {
    if (!OpenCollection(g)) return false;
    CharactersManager* view = engine::FindObjectOfType<CharactersManager>();
    if (!view) return g.Fail("the collection has no hero view");
    view->HidePopup();
    g.Frames(5);
    CharactersCollection* grid = engine::FindObjectOfType<CharactersCollection>();
    if (!grid || !grid->popup || !grid->popup->activeInHierarchy()) return g.Fail("the hero grid did not show");
    return true;
}

// The skill HUD partly filled: two active skills (one mid-cooldown) and one passive.
bool ShowSkillHud(GameScreens& g) {
    // Fills the HUD slots straight from the pool, leaving the hero's own skill set alone. The
    // sizes are checked first because slots 0 and 1 and passive slot 0 are indexed without further
    // tests.
    if (!g.StartRun()) return false;
    PlayerSkills* skills = g.pc() ? g.pc()->playerSkills.get() : nullptr;
    SkillPool* pool = skills ? skills->gameData.get() : nullptr;
    if (!pool || pool->activeSkills.size() < 2 || pool->passiveSkills.empty())
        return g.Fail("the run has no skill pool with two active skills and a passive one");
    if (skills->activeSkillSlots.size() < 2 || skills->passiveSkillSlots.empty())
        return g.Fail("the run has no skill HUD");
    for (std::size_t i = 0; i < 2; ++i) skills->activeSkillSlots[i]->AddSkillData(pool->activeSkills[i].get());
    skills->activeSkillSlots[1]->SetCooldown(0.4f);
    skills->passiveSkillSlots[0]->AddSkillData(pool->passiveSkills[0].get());
    g.Frames(5);
    return true;
}

// The cast panel while a ticket would pay: its buttons show the ticket instead of the video.
bool ShowCastPanelWithTicket(GameScreens& g) {
    // The ticket is added before the run starts, so the cast panel already finds it when it first
    // appears.
    ResourcesDataController::AddResources(ResourcesType::VIDEO_TICKET, 1);
    if (!g.StartRun()) return false;
    PanelCastSkill* panel = engine::FindObjectOfType<PanelCastSkill>();
    if (!panel || !panel->btnHeal || !panel->btnHeal->activeInHierarchy()) return g.Fail("the cast panel is not shown");
    g.Frames(5);
    return true;
}

// Two chests off screen: one far to the right of the hero, one behind the camera.
bool ShowChestPointers(GameScreens& g) {
    // Places the chests relative to where the hero stands once the camera has settled, at the
    // hero's own height. Offsets much closer to the hero could fall inside the view, and the arrow
    // check below would then fail.
    if (!g.StartRun()) return false;
    g.Frames(50);  // the camera settles in the run pose
    ItemChest* chestTemplate = g.session().content().items.chest.get();
    if (!chestTemplate) return g.Fail("the run has no chest");
    const engine::Vector3 hero = g.pc()->pos3D();
    std::vector<ItemChest*> chests;
    for (const engine::Vector3 offset : {engine::Vector3(70, 0, 5), engine::Vector3(-25, 0, -90)})
        chests.push_back(chestTemplate->GetPooledInstance<ItemChest>(hero + offset));
    // The pointers get two frames to notice that their chests are off screen.
    g.Frames(2);
    for (ItemChest* chest : chests) {
        if (!chest || !chest->_chestPointer) return g.Fail("a chest got no pointer");
        if (!chest->_chestPointer->arrowShown()) return g.Fail("a chest off screen shows no arrow");
    }
    return true;
}

}  // namespace

// Built once and returned by reference, so entries stay valid for the life of the process. Openers
// that start a run click the menu's play control, so a state wants a freshly booted game, not one
// left by another state. Lambdas stand where an opener takes an argument or returns something
// other than bool.
const std::vector<ScreenState>& GameScreenStates() {
    static const std::vector<ScreenState> states = {
        {"Menu", [](GameScreens& g) { return g.Ok(); }},
        {"Run", [](GameScreens& g) { return g.StartRun(); }},
        {"RunSkillHud", ShowSkillHud},
        {"RunCastPanelWithTicket", ShowCastPanelWithTicket},
        {"RunChestPointers", ShowChestPointers},
        {"DefeatPopup", OpenDefeatPopup},
        {"PausePopup", OpenPausePopup},
        {"QuitPopup", OpenQuitPopup},
        {"LevelUpChoice", [](GameScreens& g) { return OpenLevelUpChoice(g, 3); }},
        {"LevelUpChoiceOfTwo", [](GameScreens& g) { return OpenLevelUpChoice(g, 2); }},
        {"LevelUpGoldCard", [](GameScreens& g) { return OpenLevelUpChoice(g, 0); }},
        {"RewardedSkillOffer", OpenRewardedOffer},
        {"ChestOfThree", [](GameScreens& g) { return OpenChest(g, false); }},
        {"ChestPayingGold", [](GameScreens& g) { return OpenChest(g, true); }},
        {"ChestOfTheLongestCards", OpenChestOfLongestCards},
        {"RevivePopup", OpenRevivePopup},
        {"VictoryPopup", OpenVictoryPopup},
        {"RewardPopupAndNotice", ShowRewardAndNotice},
        {"TicketShop", OpenTicketShop},
        {"SimulatedVideo", PlaySimulatedVideo},
        {"DailyGift", OpenDailyGift},
        {"DailyGiftCountdown", OpenDailyGiftAfterAClaim},
        {"LibraryRoom", [](GameScreens& g) { return OpenLibrary(g) != nullptr; }},
        {"LibraryRoomLockedEnd", OpenLibraryLockedEnd},
        {"LibrarySkillDetail", OpenLibraryDetail},
        {"Collection", OpenCollection},
        {"CollectionGrid", OpenCollectionGrid},
    };
    return states;
}

// One tall, one wide and one square window, so a layout that holds in only one orientation shows
// up.
const std::vector<ScreenShape>& GameScreenShapes() {
    static const std::vector<ScreenShape> shapes = {
        {"540x960", 540, 960},
        {"1000x560", 1000, 560},
        {"720x720", 720, 720},
    };
    return shapes;
}

// These are statics that outlive an earlier game in the same process: a leftover quit request or
// initialized flag would carry over into this one. The fixed seed makes the skill draws
// repeatable, and the memory store keeps the tests away from saved preferences.
GameScreens::GameScreens() {
    engine::PlayerPrefs::UseMemoryStore();
    engine::Random::InitState(1234);
    engine::Application::quitRequested = false;
    ResourcesDataController::isInitialized = false;
}

// A screen may be left while the game is paused or slowed, and the next game in the process would
// inherit that.
GameScreens::~GameScreens() {
    engine::Time::timeScale = 1;
    engine::Physics2D::ResetSettings();
}

// The size is set before the session starts, so the first layout already uses it. The player is
// seeded after the constructor has switched to the memory store and before the game reads its
// data.
bool GameScreens::Boot(int width, int height) {
    engine::Screen::SetSize(width, height);
    SeedReturningPlayer();
    if (!session_.Start()) return Fail("the authored data did not load");
    if (!RunUntil(
            [&] {
                UIGameplayController* u = ui();
                // Polled from the first frames on, when the controller or the menu may not exist
                // yet, hence the null checks before the menu is read.
                return u && u->uiMenu && u->uiMenu->activeInHierarchy() && !LoadingManager::ScreenCovered();
            },
            kPatienceFrames))
        return Fail("the main menu never showed");
    return true;
}

// Presses play, waits for a living hero, then clears the first choice so that callers get a run in
// motion. It needs the menu with its play control on screen.
bool GameScreens::StartRun() {
    UIGameplayController* u = ui();
    if (!u || !u->btnPlay) return Fail("no play control");
    if (!input_.Click(*u->btnPlay)) return Fail("the play control could not be pressed");
    if (!RunUntil([&] { return pc() && pc()->isPlayerAlive(); }, kPatienceFrames)) return Fail("the run never began");
    // The run's first choice: the first card, then the touch that resumes play.
    PlayerSkills* skills = pc()->playerSkills.get();
    auto* choose = skills ? dynamic_cast<PopupChooseSkill*>(skills->popupChooseSkill.get()) : nullptr;
    // Checked at once, with no further waiting: the choice has to be open by the time the hero
    // counts as alive.
    if (!choose || !choose->choosing()) return Fail("the run's first choice did not open");
    if (choose->skillSlots.empty() || !choose->skillSlots[0]->button || !input_.Click(*choose->skillSlots[0]->button))
        return Fail("the first card of the run's first choice could not be taken");
    // Gives the click one frame to take effect, after which a rewarded offer may have followed and
    // is declined.
    Frames(1);
    if (choose->offerOpen()) choose->ClosePopupRewardChoosedSkill();
    pc()->UnPauseGame();
    // With the run still frozen, callers' Frames calls would pass without any play, so this is
    // caught here.
    if (pc()->isFrozen()) return Fail("the run stayed frozen after its first choice");
    return true;
}

void GameScreens::Frames(int n) {
    for (int i = 0; i < n; ++i) session_.world().Frame(kStep);
}

// Keeps only the first reason, which is the one nearest the cause. It returns false so that
// callers can write "return Fail(...)" in one step.
bool GameScreens::Fail(const std::string& why) {
    if (failure.empty()) failure = why;
    return false;
}

// Looked up anew on each call, not cached, because scene changes replace these objects. The result
// may be null.
PlayerController* GameScreens::pc() { return engine::FindObjectOfType<PlayerController>(); }
UIGameplayController* GameScreens::ui() { return engine::FindObjectOfType<UIGameplayController>(true); }

// Uses the same step as Frames, so waiting and plain stepping advance the game alike. Returns
// false if done never held within maxFrames.
bool GameScreens::RunUntil(const std::function<bool()>& done, int maxFrames) {
    return session_.RunUntil(done, maxFrames, kStep);
}
