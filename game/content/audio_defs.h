#pragma once
// The authored sound of the game (assets/audio.json): effect clips and music tracks as
// synthesiser parameters.
#include <string>

struct AudioDefs {};

inline constexpr const char* kAudioFile = "audio.json";

// False, with one error line per problem, when the file is missing or malformed.
bool LoadAudioDefs(const std::string& assetsDir, AudioDefs& out);
