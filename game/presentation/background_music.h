#pragma once
// The music player: while music is switched on it keeps one randomly chosen track
// playing (the same one may come twice in a row). Switching music off lets the track
// end, unless OnBGMChange is raised on the event bus, which applies the switch at once.
#include <any>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/presentation/sound_data.h"

class BackgroundMusic : public engine::Behaviour {
public:
    std::shared_ptr<SoundData> soundData;
    engine::Ref<engine::AudioSource> audioSource;
    int clipIndex = -1;  // the track last chosen

    // Handler of OnBGMChange.
    void ChangeBgClip(const std::any& obj);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Playing() const;
    void PlayRandomTrack();
};
