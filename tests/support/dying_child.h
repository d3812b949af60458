#pragma once
// A game process that dies mid-play. The child ends with _exit where the test says, with its
// world and preference file still open: no destructor, close or exit handler runs, so the
// file holds only what the engine itself committed.
#include <functional>
#include <string>

namespace dying_child {

// Ends the child at once; the report ("" when all went as planned) reaches the parent.
using Die = std::function<void(const std::string& report)>;

// Runs play in a forked child, which must call die. Returns the child's report, or why
// there was none (it returned, crashed or hung).
std::string PlayThenDie(const std::function<void(const Die& die)>& play);

}  // namespace dying_child
