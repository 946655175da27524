// The game's three sounds on one channel: the spoken introduction on the
// home screen, the looping deep-space music from the jump on, and the scream
// of a collision, after which the music starts again from its beginning.
// Every result is kept in lastResult and never inspected: the game plays on
// whatever the sound system managed to do.
#pragma once

#include "platform/Audio.h"

namespace quorvel::app {

struct SoundBank {
    platform::AudioSystem* system = nullptr;  // owned; teardown deletes it, and the sounds with it
    int lastResult = 0;
    platform::Channel* channel = nullptr;
    platform::Sound* deepSpaceStream = nullptr;  // "Sound/DeepSpace.mp3", streamed, looping
    platform::Sound* speechSound = nullptr;      // "Sound/Speech.mp3", once
    platform::Sound* screamSound = nullptr;      // "Sound/Scream.wav", once
};

// The player's levels (0..1): the music, and the effects (the introduction
// and the scream). Kept for the banks of later rounds; applied at once to
// the bank given.
struct SoundLevels {
    float music = 1.0f;
    float effects = 1.0f;
};
void setSoundLevels(SoundBank* bank, SoundLevels levels);

// Creates the system with one channel, loads the sounds and starts the
// introduction.
SoundBank* createSoundBank();
void loadSounds(SoundBank& bank);
// Starts a sound on the bank's channel, replacing what plays. A null bank
// (no sound system) plays nothing.
void playSound(SoundBank* bank, platform::Sound* sound);
void updateSound(SoundBank* bank);
// Holds the bank's sounds where they are while the game is paused, and lets
// them go on when it is not; a sound started meanwhile waits as well. Only a
// change reaches the sound system.
void pauseSounds(SoundBank* bank, bool paused);

}  // namespace quorvel::app
