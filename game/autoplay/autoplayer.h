#pragma once
// The built-in player: it plays through the game's own inputs only (the stick, and
// taps on visible buttons), as a person would. It presses play, steers away from
// crowds and, with none close, to gems, gold and chests; resumes a frozen game with a
// touch on the joystick; picks a card of each choice (see skill_pick.h); takes a video
// for a choice's extra, a revive or the result's gold bonus when a ready video or a held
// ticket pays, else waits for the skip control or declines; gives a run up through the
// pause popup when it drags on, and reports each finished run as one JSON line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/input/input_driver.h"
#include "engine/math/math.h"
#include "game/autoplay/meta_shopper.h"
#include "game/autoplay/scene_watch.h"

struct AutoplayRunResult {
    int chapter = 0;
    bool win = false;
    int kills = 0;
    long long gold = 0;
    int level = 0;
    double gameSeconds = 0;
    long long balance = 0;  // the gold held once the run's gold is paid
    int upgrades = 0;       // stat upgrade levels held during the run
    int hero = 0;           // the hero that played it
    int firstSkill = 0;     // the id of the first active skill the run held; 0 when none

    std::string ToJson() const;
};

class EnemyManager;
class PanelCastSkill;
class PlayerController;
class PopupResult;
class UIGameplayController;

class Autoplayer : public engine::System {
public:
    int runs = 1;  // quits the application after this many
    // A run with no end in sight is given up after this many game seconds, as a player would.
    double patienceSeconds = 420;
    std::function<void(const AutoplayRunResult&)> onRunEnded;

    int runsFinished() const { return finished_; }

    void OnUpdate() override;

private:
    void Steer(PlayerController* pc);
    // True while a choice popup is on screen (it has been dealt with for this frame).
    bool Choose(PlayerController* pc);
    void NoteFirstSkill(PlayerController* pc);
    // Below this share of its hit points, with a ticket or video to pay, it taps the cast
    // panel's heal; true when it did.
    static constexpr float kHealBelow = 0.3f;
    bool HealWhenLow(PlayerController* pc);
    void CloseResult(PopupResult& open);
    // Closes a reward notice (the day's tickets) or the daily gift popup over the menu,
    // as a first launch or a new day opens them; true while one is on screen.
    bool CloseNotices(UIGameplayController& ui);
    // What the player looks at; looked for again after a scene change.
    void Look();
    SceneWatch scenes_;
    engine::Ref<PlayerController> pc_;
    engine::Ref<UIGameplayController> ui_;
    engine::Ref<EnemyManager> enemies_;
    engine::Ref<PanelCastSkill> castPanel_;
    bool Wait(double seconds);
    bool LoadingCover() const;  // true once the real-time delay since the last action has passed
    engine::InputDriver input_{7};
    MetaShopper shopper_;
    bool gamepad_ = false;
    bool popupSeen_ = false;
    bool menuTouchNoted_ = false;
    bool noticeTurn_ = false;
    bool bonusTried_ = false;
    bool givingUp_ = false;
    int choiceKind_ = 0;     // the choice popup last seen (ChoiceScreen::Kind), 0 for none
    bool watchTried_ = false;  // once per choice popup: a request that fails leaves the skip control
    int firstSkill_ = 0;
    int finished_ = 0;
    double lastAction_ = -1;
};
