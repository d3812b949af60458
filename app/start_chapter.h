#pragma once
// --chapter N: the saved progress is set to chapter N before the first scene wakes, so the
// skill pool unlocks the earlier chapters' skills just as winning them would have.
#include <string>

struct RuntimeContent;

// Empty when done; otherwise one line saying why N is refused (nothing is written then).
std::string StartAtChapter(int chapter, const RuntimeContent& content);
