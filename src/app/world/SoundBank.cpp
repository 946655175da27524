#include "app/world/SoundBank.h"

namespace quorvel::app {

SoundBank* createSoundBank() {
    auto* bank = new SoundBank();
    bank->system = new platform::AudioSystem();
    bank->lastResult = bank->system->init(1);
    loadSounds(*bank);
    playSound(bank, bank->speechSound);
    return bank;
}

void loadSounds(SoundBank& bank) {
    bank.lastResult = bank.system->createStream("Sound/DeepSpace.mp3", &bank.deepSpaceStream);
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

void updateSound(SoundBank* bank) {
    if (!bank || !bank->system) return;
    bank->lastResult = bank->system->update();
}

}  // namespace quorvel::app
