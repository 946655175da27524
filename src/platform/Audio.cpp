#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace quorvel::platform {

namespace {

// A sample is decoded whole into memory, so its file is held to 16 MiB (the
// game's largest is under 0.4 MB); streams are read as they play.
constexpr std::uintmax_t kSampleBudgetBytes = 16u << 20;
// A sample file larger than this is played from the file as it goes, like a
// stream: it sounds the same, and the 30 s spoken introduction (0.35 MB of
// MP3) is then not 5 MB of memory and a tenth of a second of decoding at
// every setup. Short cues, the scream among them, stay decoded whole.
constexpr std::uintmax_t kDecodeWholeBytes = 256u << 10;

bool playedFromFile(const char* path, bool streamed) {
    std::error_code error;
    return streamed || std::filesystem::file_size(path, error) > kDecodeWholeBytes;
}

std::string soundFileProblem(const char* path, bool streamed) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return "the file does not exist";
    // A pipe or a device in a sound's place would never end.
    if (!std::filesystem::is_regular_file(path, error)) return "the path is not a regular file";
    if (!streamed && std::filesystem::file_size(path, error) > kSampleBudgetBytes)
        return "the file is larger than " + std::to_string(kSampleBudgetBytes) + " bytes";
    return "";
}

// Each sound is loaded once, so this is said once per file; the cues that
// name the sound then stay silent and the game goes on.
void reportUnplayable(const char* path, const std::string& reason) {
    std::fprintf(stderr, "No sound from %s: %s\n", path, reason.c_str());
}

}  // namespace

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
        // The last subsystem gone, SDL's own state goes too (its D-Bus
        // connections among it), so nothing of it outlives the game.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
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
    const std::string problem = soundFileProblem(path, streamed);
    if (!problem.empty()) {
        reportUnplayable(path, problem);
        return kAudioFileNotFound;
    }
    auto* made = new Sound(path, streamed);
    if (playedFromFile(path, streamed))
        made->music_ = Mix_LoadMUS(path);
    else
        made->chunk_ = Mix_LoadWAV(path);
    if (!made->music_ && !made->chunk_) {
        delete made;
        reportUnplayable(path, std::string("the sound cannot be decoded: ") + Mix_GetError());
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
    if (sound->music_)
        started = Mix_PlayMusic(static_cast<Mix_Music*>(sound->music_), loop ? -1 : 1);
    else
        started = Mix_PlayChannel(0, static_cast<Mix_Chunk*>(sound->chunk_), loop ? -1 : 0) < 0 ? -1 : 0;
    if (sound->music_) Mix_VolumeMusic(sound->volume_);  // the music channel has one level, set per sound
    current_ = started == 0 ? sound : nullptr;
    if (paused_) pause();  // starting a sound ends the mixer's pause; the game's goes on
    return started == 0 ? kAudioOk : kAudioDeviceUnavailable;
}

int AudioSystem::update() {
    if (!initialised_) return kAudioNotInitialised;
    // SDL_mixer mixes on its own thread; here we only notice a finished sound.
    if (current_ && !Mix_PlayingMusic() && !Mix_Playing(0)) current_ = nullptr;
    return kAudioOk;
}

int AudioSystem::pause() {
    paused_ = true;
    if (!initialised_) return kAudioNotInitialised;
    Mix_Pause(-1);
    Mix_PauseMusic();
    return kAudioOk;
}

int AudioSystem::resume() {
    paused_ = false;
    if (!initialised_) return kAudioNotInitialised;
    Mix_Resume(-1);
    Mix_ResumeMusic();
    return kAudioOk;
}

double AudioSystem::streamPosition() const {
    if (!initialised_ || !current_ || !current_->music_) return -1;
    return Mix_GetMusicPosition(static_cast<Mix_Music*>(current_->music_));
}

int AudioSystem::setVolume(Sound* sound, float level) {
    if (!sound) return kAudioInvalidHandle;
    const float clamped = level < 0 ? 0 : level > 1 ? 1 : level;
    sound->volume_ = static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5f);
    if (!initialised_) return kAudioNotInitialised;
    if (sound->chunk_) Mix_VolumeChunk(static_cast<Mix_Chunk*>(sound->chunk_), sound->volume_);
    if (sound->music_ && current_ == sound) Mix_VolumeMusic(sound->volume_);
    return kAudioOk;
}

const Sound* AudioSystem::playing() const { return current_; }

void releaseThreadAudioState() { SDL_TLSCleanup(); }

}  // namespace quorvel::platform
