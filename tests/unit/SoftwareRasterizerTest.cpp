// The pauses that only a software rasterizer needs hang on the renderer's
// name: Mesa's processor rasterizers are recognised, GPU drivers (which may
// name LLVM as their shader compiler) are not.
#include <gtest/gtest.h>

#include "render/SoftwareRasterizer.h"

namespace quorvel::render {
namespace {

TEST(SoftwareRasterizer, RecognisesTheProcessorRasterizersByName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Gallium 0.4 on SWR", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1660/PCIe/SSE2", false},
        {"virgl (NVIDIA GeForce RTX 3060)", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesSoftwareRasterizer(c.renderer), c.software) << (c.renderer ? c.renderer : "(null)");
}

}  // namespace
}  // namespace quorvel::render
