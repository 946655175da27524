// The sound back end: a system with a fixed number of playback channels,
// sounds that are either decoded whole (samples; a long one is read as it
// plays, which sounds the same) or streamed from disk, a
// loop mode per sound, play-and-replace on a channel, a pause that holds
// everything where it is, and a per-frame update.
// Built on SDL2_mixer; only this folder includes SDL.
//
// Every operation returns a result code (AudioResult) that the caller may
// keep; none of them fails loudly.
#pragma once

#include <string>

namespace quorvel::platform {

enum AudioResult : int {
    kAudioOk = 0,
    kAudioNotInitialised = 1,
    kAudioDeviceUnavailable = 2,
    kAudioFileNotFound = 3,  // missing or undecodable file
    kAudioInvalidHandle = 4,
};

enum class LoopMode { Off, Normal };

class AudioSystem;

// One loaded sound. Owned by the AudioSystem that created it.
class Sound {
public:
    void setMode(LoopMode mode) { loop_ = mode; }
    LoopMode mode() const { return loop_; }
    bool streamed() const { return streamed_; }
    const std::string& path() const { return path_; }

private:
    friend class AudioSystem;
    Sound(std::string path, bool streamed) : path_(std::move(path)), streamed_(streamed) {}
    ~Sound();

    std::string path_;
    bool streamed_;
    LoopMode loop_ = LoopMode::Off;
    int volume_ = 128;       // the mixer's scale, 0..128
    void* chunk_ = nullptr;  // Mix_Chunk: a sample decoded whole
    void* music_ = nullptr;  // Mix_Music: a stream, or a long sample, read as it plays
};

// A playback channel; identifies what plays on it.
struct Channel {
    int index = 0;
};

class AudioSystem {
public:
    AudioSystem() = default;
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the audio device. With one channel, starting any sound ends the
    // one that was playing, streams included.
    int init(int maxChannels);
    int createStream(const char* path, Sound** sound);
    int createSound(const char* path, Sound** sound);
    // Starts the sound from its beginning on the first channel, replacing what
    // was playing there; writes the channel used.
    int playSound(Sound* sound, Channel** channel);
    int update();
    // The level (0..1) the sound plays at from now on, heard at once when it
    // is playing. Sounds start at full level.
    int setVolume(Sound* sound, float level);

    // Holds whatever plays where it is, stream and sample alike; a sound
    // started while held waits too. resume goes on from there.
    int pause();
    int resume();
    bool paused() const { return paused_; }

    // What the channel is playing now, or null (for tests and diagnostics).
    const Sound* playing() const;
    // How far the playing stream is into its file, in seconds; -1 when no
    // stream plays or its decoder cannot tell (for tests and diagnostics).
    double streamPosition() const;

private:
    int createSoundOfKind(const char* path, bool streamed, Sound** sound);

    bool initialised_ = false;
    bool paused_ = false;
    Channel channel_;
    Sound* current_ = nullptr;
    Sound* sounds_[16] = {};  // owned
    int soundCount_ = 0;
};

// SDL keeps some state for each thread that calls it (its last error text,
// its thread-local slots) and frees it by itself only for the threads it
// started. A thread of the game's own that used the audio calls this after
// its last audio call, before it ends.
void releaseThreadAudioState();

}  // namespace quorvel::platform
