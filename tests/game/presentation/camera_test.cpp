// The camera rig's follower and the camera's moves between the menu and run poses.
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "game/presentation/camera_move_anim.h"
#include "game/presentation/camera_system.h"

namespace {

using engine::Vector3;

// Steps the camera components through a test world in fixed frames and compares the positions they
// leave behind. One fixture lets a follower chase a target's transform; the other hangs a camera
// under a rig, so its moves are checked as local poses with the rig's place added on top. Objects
// are created and wired before the frames that act on them. Both fixtures share the global time
// scale, which tests may freeze and the destructors put back to 1.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraFollow : public ::testing::Test {
protected:
    CameraFollow() {
        target = engine::CreateGameObject("target")->transform();
        follow = engine::CreateGameObject("rig")->AddComponent<CameraSystem>();
        follow->target = target;
        follow->offset = Vector3(1, 2, 3);
    }
    ~CameraFollow() override { engine::Time::timeScale = 1; }
    // As a member, the world is built before the constructor's body runs, so it is already there
    // when the body creates objects. The raw pointers below only borrow from it.
    engine::World world;
    engine::Transform* target;
    CameraSystem* follow;
};

TEST_F(CameraFollow, AbsoluteKeepsTheExactOffsetEveryFrame) {
    follow->mode = FollowMode::Absolute;
    for (int i = 0; i < 5; ++i) {
        target->SetPosition(Vector3(10.0f * i, 0.5f, -7.0f * i));
        world.Frame(0.02);
        EXPECT_EQ(follow->transform()->position(), target->position() + follow->offset);
    }
}

TEST_F(CameraFollow, LerpCoversFrameTimesSpeedOfTheWayAndNoMore) {
    struct Case {
        double frame;
        float covered;
    };
    // The covered share is frame time times speed, capped at 1: 0.02 * 5 = 0.1, 0.1 * 5 = 0.5, and
    // 0.5 * 5 = 2.5 becomes 1.0, so a long frame lands on the goal instead of overshooting it.
    for (const Case c : {Case{0.02, 0.1f}, Case{0.1, 0.5f}, Case{0.5, 1.0f}}) {
        SCOPED_TRACE(c.frame);
        follow->mode = FollowMode::Lerp;
        follow->speed = 5;
        // Starting from the origin makes the expected place simply goal * covered: the goal is
        // (21, 2, -7), so the first case ends at (2.1, 0.2, -0.7).
        follow->transform()->SetPosition(Vector3(0.0f));
        target->SetPosition(Vector3(20, 0, -10));
        world.Frame(c.frame);
        const Vector3 goal = target->position() + follow->offset;
        ExpectNear(follow->transform()->position(), goal * c.covered);
    }
}

TEST_F(CameraFollow, LerpStandsStillWhileTheGameIsFrozenAndAnUnknownModeNeverMoves) {
    follow->mode = FollowMode::Lerp;
    target->SetPosition(Vector3(20, 0, 0));
    engine::Time::timeScale = 0;
    world.Frame(0.1);
    EXPECT_EQ(follow->transform()->position(), Vector3(0.0f));
    // Time runs again before the second check, so standing still there can't be put down to the
    // freeze.
    engine::Time::timeScale = 1;

    follow->mode = static_cast<FollowMode>(7);
    world.Frame(0.1);
    EXPECT_EQ(follow->transform()->position(), Vector3(0.0f));
}

class CameraMoves : public ::testing::Test {
protected:
    CameraMoves() {
        rig = engine::CreateGameObject("rig")->transform();
        engine::GameObject* cam = engine::CreateGameObject("cam");
        // Passing false keeps the local pose as it is instead of preserving the world pose; the
        // poses set next are relative to the rig.
        cam->transform()->SetParent(rig, false);
        cam->transform()->SetLocalPosition(menuPos);
        cam->transform()->SetLocalRotation(menuRot);
        cam->SetActive(false);  // so the component wakes once its camera is set
        anim = cam->AddComponent<CameraMoveAnim>();
        anim->animcamera = cam->transform();
        cam->SetActive(true);
        anim->duration = 0.5f;
        anim->location = runPos;
        anim->rotation = runRot;
    }
    ~CameraMoves() override { engine::Time::timeScale = 1; }
    void Frames(int n) {
        // At 0.02 s a frame, the 0.5 s move takes 25 frames.
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    engine::Transform* cam() { return anim->animcamera.get(); }

    engine::World world;
    const Vector3 menuPos{0, 16, -10};
    const engine::Quaternion menuRot = engine::math::Euler({55, 0, 0});
    const Vector3 runPos{0, 26, -16};
    const engine::Quaternion runRot = engine::math::Euler({58, 0, 0});
    engine::Transform* rig;
    CameraMoveAnim* anim;
};

TEST_F(CameraMoves, TheMenuPoseIsWhereTheCameraStoodAtCreation) {
    EXPECT_EQ(anim->firstLocation, menuPos);
    EXPECT_EQ(anim->firstRotation, menuRot);
}

TEST_F(CameraMoves, AMoveStartedWhileFrozenPlaysInRealTime) {
    engine::Time::timeScale = 0;
    anim->CamZoomOutAnim();
    Frames(10);  // halfway
    EXPECT_GT(cam()->localPosition().y, menuPos.y + 0.5f);
    EXPECT_LT(cam()->localPosition().y, runPos.y - 0.5f);
    // With the ten before, this makes 26 frames or 0.52 s, just past the duration.
    Frames(16);
    ExpectNear(cam()->localPosition(), runPos);
    // For unit quaternions a dot product near 1 means the same rotation.
    EXPECT_NEAR(glm::dot(cam()->localRotation(), runRot), 1.0f, 1e-5f);
}

TEST_F(CameraMoves, PosesRideOnTheRigWhereverItStands) {
    rig->SetPosition(Vector3(300, 0, -120));
    anim->CamZoomOutAnim();
    Frames(30);
    ExpectNear(cam()->position(), Vector3(300, 0, -120) + runPos);
    // No frame runs after this, so the camera can only have followed through its parent.
    rig->SetPosition(Vector3(-50, 0, 40));
    ExpectNear(cam()->position(), Vector3(-50, 0, 40) + runPos);
}

TEST_F(CameraMoves, TheWinningSequenceSnapsToTheRunPoseWaitsThenReturnsToTheMenu) {
    engine::Time::timeScale = 0;
    engine::Coroutine run = anim->PlayWinningAnim(0.33f);
    // Checked before any frame: the snap happens while the routine is being started, ahead of its
    // first wait.
    ExpectNear(cam()->localPosition(), runPos);
    Frames(15);  // 0.30 s: still waiting
    ExpectNear(cam()->localPosition(), runPos);
    EXPECT_TRUE(run.IsRunning());
    // Eighteen frames make 0.36 s, past the 0.33 s wait.
    Frames(3);  // the wait is over: the move has been started, so the routine is done
    EXPECT_FALSE(run.IsRunning());
    Frames(10);
    EXPECT_GT(cam()->localPosition().y, menuPos.y + 0.5f) << "still on the way back";
    Frames(17);  // duration after the wait, with a frame to spare
    ExpectNear(cam()->localPosition(), menuPos);
    EXPECT_NEAR(glm::dot(cam()->localRotation(), menuRot), 1.0f, 1e-5f);
}

}  // namespace
