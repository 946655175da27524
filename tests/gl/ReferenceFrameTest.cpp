// Whole frames against reference pictures: the game's own main-loop pass
// (render pass and overlay) draws fixed moments of play into an off-screen
// target, and each picture must match its reference image in
// tests/gl/reference/ at a PSNR of at least 50 dB over red, green and blue.
// Work on the renderer that is meant to keep the picture (cheaper shaders,
// fewer pixels touched, another drawing order) must pass unchanged; a
// deliberate change of the picture regenerates the affected images.
//
// Regenerating: run the test with QUORVEL_UPDATE_REFERENCES=1 in the
// environment, from the build folder for example
//   QUORVEL_UPDATE_REFERENCES=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" ctest -R ReferenceFrame
// and the PNGs in the checkout are rewritten from this build instead of
// being compared (the test then passes). Look at the new pictures before
// committing them. A failing comparison leaves the frame it drew as
// quorvel-frame-<name>.png in $TMPDIR (or /tmp) next to the numbers.
//
// Every frame is deterministic: the world is built fresh, the particles'
// random numbers start from a fixed seed, the scripted clock advances by a
// fixed 50 ms per frame, the mouse stays put and the astronaut's animation
// clock is restarted right before the pictured frame, so it is drawn in
// the pose of that one frame's play (50 ms; none in a halted phase).
#include <FreeImage.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderFixtures.h"
#include "WorldFixture.h"
#include "app/input/KeyMap.h"
#include "app/frame/MainLoop.h"
#include "scene/Astronaut.h"
#include "scene/EarthLevel.h"

namespace quorvel::testing {
namespace {

constexpr double kFrameSeconds = 0.05;
constexpr double kMinimumPsnrDb = 50;
constexpr unsigned kParticleSeed = 1;
// Legacy key codes of the display toggles.
constexpr int kKeyWireframe = 260, kKeyTransparency = 266;

// Decibels of peak signal over the mean squared error of the red, green and
// blue bytes; identical pictures give infinity.
double psnrDb(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    double squares = 0;
    size_t samples = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        for (size_t c = 0; c < 3; ++c, ++samples) {
            const double d = static_cast<double>(a[i + c]) - static_cast<double>(b[i + c]);
            squares += d * d;
        }
    if (squares == 0) return INFINITY;
    return 10 * std::log10(255.0 * 255.0 / (squares / static_cast<double>(samples)));
}

// RGBA bytes, bottom row first like glReadPixels; empty when the file is
// missing or not of the given size.
std::vector<unsigned char> readPng(const std::filesystem::path& path, int width, int height) {
    FIBITMAP* loaded = FreeImage_Load(FIF_PNG, path.c_str(), 0);
    if (!loaded) return {};
    FIBITMAP* bitmap = FreeImage_ConvertTo32Bits(loaded);
    FreeImage_Unload(loaded);
    std::vector<unsigned char> pixels;
    if (bitmap && static_cast<int>(FreeImage_GetWidth(bitmap)) == width &&
        static_cast<int>(FreeImage_GetHeight(bitmap)) == height) {
        pixels.resize(4u * static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            const BYTE* row = FreeImage_GetScanLine(bitmap, y);  // bottom-up too
            for (int x = 0; x < width; ++x) {
                unsigned char* p = &pixels[4u * static_cast<size_t>(y * width + x)];
                p[0] = row[4 * x + FI_RGBA_RED];
                p[1] = row[4 * x + FI_RGBA_GREEN];
                p[2] = row[4 * x + FI_RGBA_BLUE];
                p[3] = 255;
            }
        }
    }
    if (bitmap) FreeImage_Unload(bitmap);
    return pixels;
}

class ReferenceFrameTest;

// One pictured moment: how play gets there from a freshly built world.
struct Moment {
    const char* name;  // also the reference file's name
    void (*arrange)(ReferenceFrameTest&);
};
void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class ReferenceFrameTest : public GameWorldTest, public ::testing::WithParamInterface<Moment> {
public:
    void SetUp() override {
        std::srand(kParticleSeed);
        scene::Astronaut::lateralOffset = 0;
        scene::Astronaut::verticalOffset = 0;
        scene::Astronaut::diveDepth = 0;
        GameWorldTest::SetUp();
        startPlay(kFrameSeconds);  // the pointer at the window's centre
    }

    // Passes of the real main loop, 50 ms apart.
    void play(int frames) { player->passes(frames); }
    void startJump(int frames) {
        play(2);
        tap(app::kKeyEnter);
        play(frames);
    }
    void tap(int legacyKey) { player->tap(legacyKey); }
};

const Moment kMoments[] = {
    {"home", [](ReferenceFrameTest& t) { t.play(10); }},
    {"falling", [](ReferenceFrameTest& t) { t.startJump(40); }},
    // The Earth brought to progress 263 in one step: the high level takes
    // over, the flare hides, the gauge turns red and the landing prompt blinks.
    {"near_ground",
     [](ReferenceFrameTest& t) {
         t.startJump(20);
         app::gameState.earthLow->update(26.3, 0, 300);
         t.play(4);
     }},
    // Fall speed 150: the red of diffuse and ambient three times over.
    {"speed_tint",
     [](ReferenceFrameTest& t) {
         t.startJump(20);
         app::gameState.fallSpeed = 150;
         t.play(6);
     }},
    {"wireframe",
     [](ReferenceFrameTest& t) {
         t.startJump(20);
         t.tap(kKeyWireframe);
         t.play(4);
     }},
    {"transparency_off",
     [](ReferenceFrameTest& t) {
         t.startJump(20);
         t.tap(kKeyTransparency);
         t.play(4);
     }},
};

TEST_P(ReferenceFrameTest, TheWholeFrameMatchesItsReferencePicture) {
    const Moment& moment = GetParam();
    OffscreenTarget target(kWidth, kHeight);
    moment.arrange(*this);
    scene::Astronaut::animationClock = animation::AnimationClock();  // the pose of this frame's play alone
    scene::Astronaut::animationClockMs = 0;
    play(1);
    const std::vector<unsigned char> frame = target.read();

    const std::filesystem::path reference =
        sourceDirectory() / "tests" / "gl" / "reference" / (std::string(moment.name) + ".png");
    const char* update = std::getenv("QUORVEL_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        target.savePng(reference);
        std::printf("rewrote %s\n", reference.c_str());
        return;
    }
    const std::vector<unsigned char> expected = readPng(reference, kWidth, kHeight);
    ASSERT_FALSE(expected.empty()) << reference << " is missing or not " << kWidth << "x" << kHeight
                                   << " (QUORVEL_UPDATE_REFERENCES=1 writes it)";
    const double psnr = psnrDb(frame, expected);
    std::printf("%s: PSNR %.1f dB\n", moment.name, psnr);
    if (psnr < kMinimumPsnrDb) {
        const char* dir = std::getenv("TMPDIR");
        const auto drawn = std::filesystem::path(dir ? dir : "/tmp") / ("quorvel-frame-" + std::string(moment.name) + ".png");
        target.savePng(drawn);
        ADD_FAILURE() << moment.name << ": PSNR " << psnr << " dB against " << reference << "; the frame drawn is "
                      << drawn;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ReferenceFrameTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// The measure itself: identical pictures are infinitely close, one byte off
// in one channel of a 640 x 480 frame is far above the bar, and a tenth of
// the pixels off by 8 in every channel is below it.
TEST(PictureDistance, PsnrSeparatesNoiseFromAChangedPicture) {
    std::vector<unsigned char> a(4u * 640 * 480, 100), b = a;
    EXPECT_TRUE(std::isinf(psnrDb(a, b)));
    b[0] = 101;
    EXPECT_GT(psnrDb(a, b), 90);
    b = a;
    for (size_t i = 0; i < b.size() / 10; i += 4)
        for (size_t c = 0; c < 3; ++c) b[i * 10 + c] = 108;
    EXPECT_LT(psnrDb(a, b), kMinimumPsnrDb);
}

}  // namespace
}  // namespace quorvel::testing
