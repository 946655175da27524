// Entry point of the GL tier: every test runs with a current compatibility
// context in a hidden window, opened once through the game's own platform
// layer. Death tests re-run this binary ("threadsafe" style), so a child gets
// a fresh context of its own instead of a forked copy of the parent's.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/world/World.h"
#include "platform/GlLoader.h"
#include "platform/Platform.h"
#include "render/GlState.h"
#include "render/TextureUnits.h"

namespace {

class GlContextEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        using namespace quorvel::platform;
        if (!init() || !openWindow(640, 480, WindowMode::Hidden) || !loadGlEntryPoints()) {
            std::fprintf(stderr, "could not create a GL context for the tests\n");
            std::_Exit(2);
        }
    }
    void TearDown() override {
        quorvel::app::releaseWorldResources();  // what the worlds of the tests left in the cache
        quorvel::platform::terminate();
    }
};

// Tests bind textures and set state of their own behind the game's records
// of the units and of the GL state: each test starts assuming nothing.
class ForgetGlRecords : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        quorvel::render::forgetTextureUnits();
        quorvel::render::glState().forget();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::AddGlobalTestEnvironment(new GlContextEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetGlRecords);
    return RUN_ALL_TESTS();
}
