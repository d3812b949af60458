#include "game/core/popup_queue.h"

#include <utility>

void PopupQueue::Open(Opener opener) {
    if (!opener) return;
    waiting_.push_back(std::move(opener));
    if (!open_ && !opening_) OpenNext();
}

bool PopupQueue::Closed() {
    open_ = false;
    if (opening_) return false;
    return OpenNext();
}

void PopupQueue::Clear() {
    open_ = false;
    waiting_.clear();
}

bool PopupQueue::OpenNext() {
    opening_ = true;
    while (!open_ && !waiting_.empty()) {
        Opener next = std::move(waiting_.front());
        waiting_.pop_front();
        // Marked open first: an opener that closes at once (an empty choice) calls Closed.
        open_ = true;
        if (!next()) open_ = false;
    }
    opening_ = false;
    return open_;
}
