/*
 * Drives a popup queue with openers that note their name and report whether they took their turn.
 * An opener runs at once when nothing is open and otherwise waits. Closed ends the open popup,
 * tries the waiting ones in order until one accepts, and tells whether one did.
 */
#include "game/core/popup_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder {
    std::vector<std::string> opened;
    // The opener keeps a pointer to this Recorder, which must therefore outlive it; the name is
    // copied.
    PopupQueue::Opener Opens(const std::string& name, bool accept = true) {
        return [this, name, accept] {
            if (accept) opened.push_back(name);
            return accept;
        };
    }
};

}  // namespace

TEST(PopupQueue, OpensPopupsThatFallDueTogetherOneAfterAnotherInOrder) {
    PopupQueue q;
    Recorder r;
    q.Open(r.Opens("level-up"));
    q.Open(r.Opens("chest"));
    q.Open(r.Opens("revive"));
    EXPECT_EQ(r.opened, std::vector<std::string>{"level-up"});
    EXPECT_TRUE(q.busy());
    // The open popup is not counted: three were queued, one is open, two wait.
    EXPECT_EQ(q.waiting(), 2u);

    EXPECT_TRUE(q.Closed());
    EXPECT_EQ(r.opened, (std::vector<std::string>{"level-up", "chest"}));
    EXPECT_TRUE(q.Closed());
    EXPECT_FALSE(q.Closed());
    EXPECT_EQ(r.opened, (std::vector<std::string>{"level-up", "chest", "revive"}));
    EXPECT_FALSE(q.busy());
}

TEST(PopupQueue, SkipsAnOpenerThatDeclinesItsTurnAndOneThatClosesAtOnce) {
    PopupQueue q;
    Recorder r;
    q.Open(r.Opens("level-up"));
    q.Open(r.Opens("chest after death", false));
    // An opener that closes its popup straight away (an empty draw paid out at once).
    q.Open([&] {
        r.opened.push_back("instant");
        // Calls back into the queue before this opener has returned true.
        q.Closed();
        return true;
    });
    q.Open(r.Opens("revive"));
    EXPECT_TRUE(q.Closed());
    EXPECT_EQ(r.opened, (std::vector<std::string>{"level-up", "instant", "revive"}));
    EXPECT_TRUE(q.busy());
}

TEST(PopupQueue, DroppingTheWaitingKeepsTheOpenOneAndClearForgetsBoth) {
    PopupQueue q;
    Recorder r;
    q.Open(r.Opens("a"));
    q.Open(r.Opens("b"));
    q.DropWaiting();
    EXPECT_TRUE(q.busy());
    // Nothing follows because b was dropped, so c opens at once.
    EXPECT_FALSE(q.Closed());
    q.Open(r.Opens("c"));
    q.Open(r.Opens("d"));
    q.Clear();
    EXPECT_FALSE(q.busy());
    EXPECT_EQ(q.waiting(), 0u);
    q.Open(r.Opens("e"));
    EXPECT_EQ(r.opened, (std::vector<std::string>{"a", "c", "e"}));
}
