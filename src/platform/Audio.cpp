#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace quorvel::platform {

Sound::~Sound() {
    if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
    if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
}

AudioSystem::~AudioSystem() {
    if (initialised_) Mix_HaltChannel(-1), Mix_HaltMusic();
    for (int i = 0; i < soundCount_; ++i) delete sounds_[i];
    if (initialised_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int AudioSystem::init(int maxChannels) {
    if (initialised_) return kAudioOk;
    // SDL would turn Ctrl+C and SIGTERM into quit events that the game never
    // reads; the game keeps the default signals so it can always be stopped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return kAudioDeviceUnavailable;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return kAudioDeviceUnavailable;
    }
    Mix_AllocateChannels(maxChannels < 1 ? 1 : maxChannels);
    initialised_ = true;
    return kAudioOk;
}

int AudioSystem::createSoundOfKind(const char* path, bool streamed, Sound** sound) {
    if (sound) *sound = nullptr;
    if (!initialised_) return kAudioNotInitialised;
    if (!sound || soundCount_ == static_cast<int>(sizeof sounds_ / sizeof sounds_[0]))
        return kAudioInvalidHandle;
    auto* made = new Sound(path, streamed);
    if (streamed)
        made->music_ = Mix_LoadMUS(path);
    else
        made->chunk_ = Mix_LoadWAV(path);
    if (!made->music_ && !made->chunk_) {
        delete made;
        return kAudioFileNotFound;
    }
    sounds_[soundCount_++] = made;
    *sound = made;
    return kAudioOk;
}

int AudioSystem::createStream(const char* path, Sound** sound) { return createSoundOfKind(path, true, sound); }

int AudioSystem::createSound(const char* path, Sound** sound) { return createSoundOfKind(path, false, sound); }

int AudioSystem::playSound(Sound* sound, Channel** channel) {
    if (channel) *channel = &channel_;
    if (!initialised_) return kAudioNotInitialised;
    if (!sound) return kAudioInvalidHandle;
    // One channel: whatever plays now stops, stream or sample.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    const bool loop = sound->mode() == LoopMode::Normal;
    int started;
    if (sound->streamed())
        started = Mix_PlayMusic(static_cast<Mix_Music*>(sound->music_), loop ? -1 : 1);
    else
        started = Mix_PlayChannel(0, static_cast<Mix_Chunk*>(sound->chunk_), loop ? -1 : 0) < 0 ? -1 : 0;
    current_ = started == 0 ? sound : nullptr;
    return started == 0 ? kAudioOk : kAudioDeviceUnavailable;
}

int AudioSystem::update() {
    if (!initialised_) return kAudioNotInitialised;
    // SDL_mixer mixes on its own thread; here we only notice a finished sound.
    if (current_ && !Mix_PlayingMusic() && !Mix_Playing(0)) current_ = nullptr;
    return kAudioOk;
}

const Sound* AudioSystem::playing() const { return current_; }

}  // namespace quorvel::platform
