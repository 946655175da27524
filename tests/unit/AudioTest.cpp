// The sound back end behind the game's one channel: a started sound replaces
// whatever plays, streams included, and a file that cannot play leaves a
// result code and one line that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/world/SoundBank.h"
#include "platform/Audio.h"
#include "support/Fixtures.h"

namespace quorvel {
namespace {

// A mono 16-bit WAV of the given length, a quiet square wave.
std::string wavBytes(int sampleCount) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    for (int i = 0; i < sampleCount; ++i) data += u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(22050) + u32(44100) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(audio.init(1), platform::kAudioOk);
        music = scratch.write("music.wav", wavBytes(22050 * 4)).string();
        cry = scratch.write("cry.wav", wavBytes(22050 * 2)).string();
    }

    testing::ScratchDirectory scratch;
    platform::AudioSystem audio;
    std::string music, cry;
};

TEST_F(AudioTest, StartingASoundReplacesWhatPlaysOnTheChannel) {
    platform::Sound *stream = nullptr, *sample = nullptr;
    ASSERT_EQ(audio.createStream(music.c_str(), &stream), platform::kAudioOk);
    ASSERT_EQ(audio.createSound(cry.c_str(), &sample), platform::kAudioOk);
    stream->setMode(platform::LoopMode::Normal);

    platform::Channel* channel = nullptr;
    EXPECT_EQ(audio.playSound(stream, &channel), platform::kAudioOk);
    EXPECT_NE(channel, nullptr);
    EXPECT_EQ(audio.playing(), stream);
    EXPECT_EQ(audio.playSound(sample, &channel), platform::kAudioOk);
    EXPECT_EQ(audio.playing(), sample) << "the scream cuts the music off";
    EXPECT_EQ(audio.playSound(stream, &channel), platform::kAudioOk);
    EXPECT_EQ(audio.playing(), stream);
    EXPECT_EQ(audio.update(), platform::kAudioOk);
}

// A sample as long as the spoken introduction is read as it plays; it is
// still a sample to its caller, and replaces and is replaced like any sound.
TEST_F(AudioTest, ALongSampleReadAsItPlaysTakesTheChannelLikeAnyOther) {
    const std::string speech = scratch.write("speech.wav", wavBytes(22050 * 8)).string();  // 352 KB
    platform::Sound *longSample = nullptr, *stream = nullptr, *sample = nullptr;
    ASSERT_EQ(audio.createSound(speech.c_str(), &longSample), platform::kAudioOk);
    ASSERT_EQ(audio.createStream(music.c_str(), &stream), platform::kAudioOk);
    ASSERT_EQ(audio.createSound(cry.c_str(), &sample), platform::kAudioOk);
    EXPECT_FALSE(longSample->streamed());

    for (platform::Sound* next : {longSample, sample, longSample, stream, longSample}) {
        EXPECT_EQ(audio.playSound(next, nullptr), platform::kAudioOk) << next->path();
        EXPECT_EQ(audio.update(), platform::kAudioOk);
        EXPECT_EQ(audio.playing(), next) << next->path();
    }
}

TEST_F(AudioTest, AMissingOrUndecodableFileLeavesNoSoundAndAResultCode) {
    const std::string garbage = scratch.write("garbage.wav", "not a sound at all").string();
    const std::string cut = scratch.write("cut.wav", testing::readFile("Sound/Scream.wav").substr(0, 30)).string();
    // Long enough to be read as it plays rather than decoded whole.
    const std::string longGarbage = scratch.write("long.mp3", std::string(300000, '\x17')).string();
    const struct {
        std::string path;
        bool streamed;
        const char* reason;
    } cases[] = {
        {"Sound/none.wav", false, "the file does not exist"},
        {garbage, false, "the sound cannot be decoded"},
        {garbage, true, "the sound cannot be decoded"},
        {cut, false, "the sound cannot be decoded"},
        {longGarbage, false, "the sound cannot be decoded"},
        {"/dev/zero", false, "the path is not a regular file"},
        {"/dev/zero", true, "the path is not a regular file"},
    };
    for (const auto& c : cases) {
        platform::Sound* sound = reinterpret_cast<platform::Sound*>(1);
        ::testing::internal::CaptureStderr();
        const int result = c.streamed ? audio.createStream(c.path.c_str(), &sound)
                                      : audio.createSound(c.path.c_str(), &sound);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, platform::kAudioFileNotFound) << c.path;
        EXPECT_EQ(sound, nullptr);
        // One line of ours that names the file and says why (the MP3
        // decoder may add one of its own about the junk it skipped).
        const std::string ours = "No sound from " + c.path + ": " + c.reason;
        const size_t at = said.find(ours);
        EXPECT_TRUE(at == 0 || (at != std::string::npos && said[at - 1] == '\n')) << said;
        EXPECT_EQ(said.find("No sound from", at + 1), std::string::npos) << said;
    }
    platform::Channel* channel = nullptr;
    EXPECT_EQ(audio.playSound(nullptr, &channel), platform::kAudioInvalidHandle);
}

// A pause holds what plays where it is: the music goes on from the same
// place afterwards, and a scream longer held than it lasts is still there to
// finish. A sound started during the pause waits with it.
TEST_F(AudioTest, APauseHoldsTheMusicAndTheScreamWhereTheyAreAndResumeGoesOnFromThere) {
    platform::Sound *stream = nullptr, *sample = nullptr;
    ASSERT_EQ(audio.createStream(music.c_str(), &stream), platform::kAudioOk);
    const std::string shortCry = scratch.write("short.wav", wavBytes(22050 / 5)).string();  // 0.2 s
    ASSERT_EQ(audio.createSound(shortCry.c_str(), &sample), platform::kAudioOk);
    stream->setMode(platform::LoopMode::Normal);
    auto wait = [](double seconds) { ::usleep(static_cast<useconds_t>(seconds * 1e6)); };

    ASSERT_EQ(audio.playSound(stream, nullptr), platform::kAudioOk);
    wait(0.3);
    ASSERT_EQ(audio.pause(), platform::kAudioOk);
    EXPECT_TRUE(audio.paused());
    const double heldAt = audio.streamPosition();
    ASSERT_GT(heldAt, 0.1) << "the music has played a while";
    wait(0.5);
    EXPECT_NEAR(audio.streamPosition(), heldAt, 0.05) << "held";
    ASSERT_EQ(audio.resume(), platform::kAudioOk);
    wait(0.5);
    EXPECT_GT(audio.streamPosition(), heldAt + 0.05) << "going on from where it was held";
    EXPECT_LT(audio.streamPosition(), heldAt + 1.0);

    ASSERT_EQ(audio.playSound(sample, nullptr), platform::kAudioOk);
    audio.pause();
    wait(0.5);
    audio.update();
    EXPECT_EQ(audio.playing(), sample) << "held longer than it lasts, the scream is not over";
    audio.resume();
    wait(0.6);
    audio.update();
    EXPECT_EQ(audio.playing(), nullptr) << "it finished after the pause";

    audio.pause();
    ASSERT_EQ(audio.playSound(stream, nullptr), platform::kAudioOk);
    wait(0.3);
    EXPECT_LT(audio.streamPosition(), 0.05) << "started during the pause, it waits";
    audio.resume();
    wait(0.5);
    EXPECT_GT(audio.streamPosition(), 0.05);
}

TEST_F(AudioTest, TheBankFollowsTheGamesPause) {
    app::SoundBank bank;
    bank.system = &audio;  // borrowed for the test
    app::pauseSounds(&bank, true);
    EXPECT_TRUE(audio.paused());
    app::pauseSounds(&bank, false);
    EXPECT_FALSE(audio.paused());
    app::pauseSounds(nullptr, true);  // no sound system: nothing happens
    bank.system = nullptr;
}

TEST(AudioWithoutSystem, CallsBeforeInitOnlyReportIt) {
    platform::AudioSystem audio;
    platform::Sound* sound = nullptr;
    EXPECT_EQ(audio.createSound("Sound/Scream.wav", &sound), platform::kAudioNotInitialised);
    EXPECT_EQ(audio.update(), platform::kAudioNotInitialised);
    app::playSound(nullptr, nullptr);  // no bank: nothing happens
}

TEST(SoundBank, LoadsTheGameSoundsAndStartsTheIntroduction) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::WorkingDirectoryScope inGameDirectory(testing::sourceDirectory());

    app::SoundBank* bank = app::createSoundBank();
    ASSERT_NE(bank->system, nullptr);
    EXPECT_EQ(bank->lastResult, platform::kAudioOk);
    ASSERT_NE(bank->deepSpaceStream, nullptr);
    EXPECT_TRUE(bank->deepSpaceStream->streamed());
    EXPECT_EQ(bank->deepSpaceStream->mode(), platform::LoopMode::Normal);
    EXPECT_EQ(bank->screamSound->mode(), platform::LoopMode::Off);
    EXPECT_EQ(bank->system->playing(), bank->speechSound);
    app::playSound(bank, bank->screamSound);
    EXPECT_EQ(bank->system->playing(), bank->screamSound);
    delete bank->system;
    delete bank;
}

}  // namespace
}  // namespace quorvel
