#pragma once
// The effect player: one per game. PlaySound takes a one-shot player from the pool of
// its template and plays the effect's clip, unless sound is switched off, in which case
// it plays nothing and takes no player. While it is the game's one, every button a
// player presses plays the click. SoundOnShow plays an effect each time its object is
// shown (the result popups).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/presentation/sound_data.h"
#include "game/presentation/sound_pooled_object.h"
#include "game/presentation/sound_type.h"

class SoundController : public engine::Behaviour {
public:
    std::shared_ptr<SoundData> soundData;  // the same set as the music player's
    engine::Ref<SoundPooledObject> soundPooledObject;  // the template of the pooled players

    // The first one created; a later one removes its own object at creation.
    static inline engine::Ref<SoundController> Instance;

    void PlaySound(SoundType soundType);
    // For controls that are wired with a number.
    void PlaySound(int soundType);

    void Awake() override;
    void OnDestroy() override;
};

// Plays one effect through SoundController::Instance whenever its object is shown.
class SoundOnShow : public engine::Behaviour {
public:
    SoundType soundType = SoundType::Click;
    void OnEnable() override;
};

// Plays an effect through the game's effect player, if there is one.
void PlayGameSound(SoundType soundType);
