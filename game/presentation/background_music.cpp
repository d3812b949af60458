/*
 * Update starts a random track whenever music is on and none is playing, which is also how the
 * next track follows a finished one. ChangeBgClip handles the bus event between OnEnable and
 * OnDisable.
 */
#include "game/presentation/background_music.h"

#include "engine/core/random.h"
#include "game/core/event_dispatcher.h"
#include "game/persistence/setting_data.h"

void BackgroundMusic::Awake() {
    if (soundData) soundData->InitSoundDict();
}

void BackgroundMusic::OnEnable() {
    if (EventDispatcher* bus = EventDispatcher::Instance())
        bus->RegisterListener(EventID::OnBGMChange, EventCallback(this, &BackgroundMusic::ChangeBgClip));
}

// The callback must name the same object and method as in OnEnable for the bus to find the
// listener.
void BackgroundMusic::OnDisable() {
    // No bus any more means nothing is left to remove from; do not make a new one.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::OnBGMChange,
                                                    EventCallback(this, &BackgroundMusic::ChangeBgClip));
}

void BackgroundMusic::Update() {
    if (!Playing() && SettingData::MusicEnable) PlayRandomTrack();
}

void BackgroundMusic::ChangeBgClip(const std::any&) {
    // The event's payload is ignored, so the setting must be changed before the event is raised.
    const bool on = SettingData::MusicEnable;
    if (on && !Playing()) {
        PlayRandomTrack();
    } else if (!on && Playing()) {
        audioSource->Stop();
    }
}

bool BackgroundMusic::Playing() const { return audioSource && audioSource->isPlaying(); }

void BackgroundMusic::PlayRandomTrack() {
    // With nothing to play this changes nothing, and Update tries again on the next frame.
    if (!audioSource || !soundData || soundData->backgroudmusic.empty()) return;
    clipIndex = engine::Random::Range(0, static_cast<int>(soundData->backgroudmusic.size()));
    audioSource->clip = soundData->backgroudmusic[static_cast<std::size_t>(clipIndex)];
    // A looping clip would never end, and Update would never choose another.
    audioSource->loop = false;
    audioSource->Play();
}
