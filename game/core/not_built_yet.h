#pragma once
// One log line, once per feature, for calls into features that later work fills in.
#include <string>

void LogNotBuiltYet(const std::string& feature);
