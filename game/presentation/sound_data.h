#pragma once
// The game's sound set: effect clips by SoundType and the music tracks. Shared by the
// music player and the effect player; the music player builds the map at its creation.
#include <map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "game/presentation/sound_type.h"

class SoundData : public engine::ScriptableObject {
public:
    std::map<SoundType, engine::AudioClipPtr> soundDict;
    std::vector<engine::AudioClipPtr> clips;           // clips[i] is the clip of SoundType i
    std::vector<engine::AudioClipPtr> backgroudmusic;  // the music tracks

    // Rebuilds soundDict from clips.
    void InitSoundDict();
    // The clip mapped to the type, or null when the map has none.
    engine::AudioClipPtr ClipOf(SoundType type) const;
};
