/*
 * Maps clips to effect types by position, so clips[3] goes to Skill1Shoot; ClipOf reads just the
 * map, so changed clips count after the next InitSoundDict.
 */
#include "game/presentation/sound_data.h"

void SoundData::InitSoundDict() {
    soundDict.clear();
    for (std::size_t i = 0; i < clips.size(); ++i) soundDict[static_cast<SoundType>(i)] = clips[i];
}

engine::AudioClipPtr SoundData::ClipOf(SoundType type) const {
    auto it = soundDict.find(type);
    return it == soundDict.end() ? nullptr : it->second;
}
