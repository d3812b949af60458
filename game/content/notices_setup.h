#pragma once
// The notices' canvas of the first scene: the one-line notice and the reward popups, over
// every scene's screens and under the loading and block panels, so any scene can use them.

class NotifyManager;
class RewardUIManager;

// Above the gameplay (10) and screen (20) canvases, below the loading (1000) and block (1001) ones.
constexpr int kNoticesSortOrder = 900;

struct Notices {
    NotifyManager* notify = nullptr;
    RewardUIManager* rewards = nullptr;
};

// Builds the canvas with both services in the current scene.
Notices SetUpNotices();
