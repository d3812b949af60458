/*
 * Plays one-shot effects through pooled players and gives every button its click sound. The first
 * controller to awake becomes Instance, and PlayGameSound reaches it from anywhere, doing nothing
 * when there is none.
 */
#include "game/presentation/sound_controller.h"

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/persistence/setting_data.h"

void SoundController::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    // Every control a player presses clicks, on every screen, through the one switch.
    engine::Button::SetClickFeedback([] { PlayGameSound(SoundType::Click); });
}

void SoundController::OnDestroy() {
    // A duplicate is destroyed too, and must not switch off the click feedback that the registered
    // controller set.
    if (Instance.get() == this) engine::Button::SetClickFeedback({});
}

void SoundController::PlaySound(SoundType soundType) {
    // Tested before the pool is asked, so a muted game takes no player.
    if (!SettingData::SoundEnable) return;
    if (!soundPooledObject || !soundData) return;
    engine::AudioClipPtr clip = soundData->ClipOf(soundType);
    if (!clip) {
        engine::Debug::LogWarning("SoundController: no clip for sound " + std::to_string(static_cast<int>(soundType)));
        return;
    }
    if (SoundPooledObject* player = soundPooledObject->GetPooledInstance<SoundPooledObject>())
        player->PlaySigleClip(clip);
}

void SoundController::PlaySound(int soundType) { PlaySound(static_cast<SoundType>(soundType)); }

void SoundOnShow::OnEnable() { PlayGameSound(soundType); }

void PlayGameSound(SoundType soundType) {
    if (SoundController* sc = SoundController::Instance.get()) sc->PlaySound(soundType);
}
