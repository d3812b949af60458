#pragma once
// One popup at a time during a run: a level-up, a chest or the revive offer that falls
// due while another is open waits its turn and opens when the ones before it have closed.
// An opener may decline when its turn comes (a chest after the hero died): the next
// one is tried instead.
#include <cstddef>
#include <deque>
#include <functional>

class PopupQueue {
public:
    // Returns true when it opened its popup.
    using Opener = std::function<bool()>;

    // Opens now when nothing is open, else in turn.
    void Open(Opener opener);
    // The open popup has closed: opens the next waiting one that accepts its turn.
    // Returns true when one was opened.
    bool Closed();
    // A popup is open.
    bool busy() const { return open_; }
    std::size_t waiting() const { return waiting_.size(); }
    // The run is ending: the waiting ones are dropped, the open one stays open.
    void DropWaiting() { waiting_.clear(); }
    // A run is cleared: nothing is open and nothing waits.
    void Clear();

private:
    bool OpenNext();
    bool open_ = false;
    bool opening_ = false;  // an opener is running; a close it causes must not recurse
    std::deque<Opener> waiting_;
};
