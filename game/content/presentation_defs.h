#pragma once
// The authored look of the gameplay scene (assets/presentation.json).
#include <string>

struct PresentationDefs {};

inline constexpr const char* kPresentationFile = "presentation.json";

// False, with one error line per problem, when the file is missing or malformed.
bool LoadPresentationDefs(const std::string& assetsDir, PresentationDefs& out);
