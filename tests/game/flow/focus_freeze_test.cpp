// Losing the app's focus: a live run freezes as under a popup and waits for a touch on
// the joystick; the menu and popup freezes are left alone; sound holds while away.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/input/joystick.h"
#include "game/player/player_movement.h"
#include "game/presentation/background_music.h"
#include "tests/support/game_fixture.h"

namespace {

// Each test boots the game, sends a focus change through the world and then reads the outcome from
// shared global state: the time scale, the game clock and the audio listener's pause flag. Focus
// runs one frame after the notice and TouchJoystick one after the tap, so checks see a settled
// state. A freeze ends on a touch only if it was armed, and the tap text is the visible sign of
// that.
class FocusLoss : public GameFixture {
protected:
    // The listener's pause flag is static and outlives the fixture, so it is cleared here even
    // when a test stops before focus comes back.
    ~FocusLoss() override { engine::AudioListener::SetPause(false); }
    void Focus(bool hasFocus) {
        session.world().NotifyFocus(hasFocus);
        Frames(1);
    }
    bool TapTextShown() { return pc()->TapToContinue && pc()->TapToContinue->activeSelf(); }
    void TouchJoystick() {
        ASSERT_TRUE(input.TapObject(*pc()->playerMovement->joystick->gameObject()));
        Frames(1);
    }
};

TEST_F(FocusLoss, ARunFreezesAndOnlyATouchOnTheJoystickResumesIt) {
    Boot();
    StartRun();
    ASSERT_FALSE(pc()->IsPause) << "the run is live";
    Focus(false);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(TapTextShown());
    // Read once the freeze is in force, so the later comparison covers both the 20 frames away and
    // the 20 after the return.
    const double frozenAt = engine::Time::timeAsDouble;
    Frames(20);
    Focus(true);
    Frames(20);
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "coming back does not resume by itself";
    EXPECT_DOUBLE_EQ(engine::Time::timeAsDouble, frozenAt);
    TouchJoystick();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(TapTextShown());
}

TEST_F(FocusLoss, TheMenuIsLeftAlone) {
    Boot();
    Focus(false);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(pc()->IsPause);
    EXPECT_FALSE(TapTextShown());
}

TEST_F(FocusLoss, APopupFreezeIsNotArmedToResume) {
    Boot();
    StartRun();
    // This must come before the focus loss: the focus change then meets a game that is already
    // frozen and has to leave it unarmed.
    pc()->PauseGame();  // a popup is open
    Focus(false);
    Focus(true);
    EXPECT_FALSE(pc()->CanUnPause) << "the popup still holds the game";
    EXPECT_FALSE(TapTextShown());
    TouchJoystick();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}

TEST_F(FocusLoss, SoundHoldsWhileAwayAndGoesOnAfter) {
    Boot();
    BackgroundMusic* music = engine::FindObjectOfType<BackgroundMusic>();
    ASSERT_TRUE(music && music->audioSource->isPlaying());
    Focus(false);
    EXPECT_TRUE(engine::AudioListener::pause());
    const float at = music->audioSource->time();
    Frames(20);
    EXPECT_FLOAT_EQ(music->audioSource->time(), at) << "the track holds where it was";
    Focus(true);
    EXPECT_FALSE(engine::AudioListener::pause());
    Frames(20);
    EXPECT_GT(music->audioSource->time(), at);
}

}  // namespace
