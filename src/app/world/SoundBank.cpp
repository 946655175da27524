/*
 * Creates the sound system, loads the sounds and passes play, pause and update calls on to it. The
 * player's levels live outside the bank, so a new bank takes up the last ones set. The functions
 * that take a bank pointer accept null.
 */
#include "app/world/SoundBank.h"

namespace quorvel::app {

namespace {
SoundLevels playerLevels;  // full without settings

void applyLevels(SoundBank& bank) {
    if (!bank.system) return;
    bank.system->setVolume(bank.deepSpaceStream, playerLevels.music);
    bank.system->setVolume(bank.speechSound, playerLevels.effects);
    bank.system->setVolume(bank.screamSound, playerLevels.effects);
}
}  // namespace

void setSoundLevels(SoundBank* bank, SoundLevels levels) {
    playerLevels = levels;
    if (bank) applyLevels(*bank);
}

SoundBank* createSoundBank() {
    auto* bank = new SoundBank();
    bank->system = new platform::AudioSystem();
    bank->lastResult = bank->system->init(1);
    loadSounds(*bank);
    // Needs the sounds loaded, and comes before the introduction starts so that it plays at the
    // player's level from the beginning.
    applyLevels(*bank);
    playSound(bank, bank->speechSound);
    return bank;
}

void loadSounds(SoundBank& bank) {
    bank.lastResult = bank.system->createStream("Sound/DeepSpace.mp3", &bank.deepSpaceStream);
    // The pointer decides, not the result: while it is null there is no stream to set a mode on.
    if (bank.deepSpaceStream) bank.deepSpaceStream->setMode(platform::LoopMode::Normal);
    bank.lastResult = bank.system->createSound("Sound/Speech.mp3", &bank.speechSound);
    if (bank.speechSound) bank.speechSound->setMode(platform::LoopMode::Off);
    bank.lastResult = bank.system->createSound("Sound/Scream.wav", &bank.screamSound);
    if (bank.screamSound) bank.screamSound->setMode(platform::LoopMode::Off);
}

void playSound(SoundBank* bank, platform::Sound* sound) {
    if (!bank || !bank->system) return;
    bank->lastResult = bank->system->playSound(sound, &bank->channel);
}

void pauseSounds(SoundBank* bank, bool paused) {
    // Asking for the state already held ends here and leaves lastResult alone.
    if (!bank || !bank->system || bank->system->paused() == paused) return;
    bank->lastResult = paused ? bank->system->pause() : bank->system->resume();
}

void updateSound(SoundBank* bank) {
    if (!bank || !bank->system) return;
    bank->lastResult = bank->system->update();
}

}  // namespace quorvel::app
