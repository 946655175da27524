// The player's display switches (function keys and P) and the two texture
// filter modes that every Texture::bind reads.
#pragma once

namespace quorvel::render {

// Values outside the enumerators can occur only through a cast; bind() and the
// option messages treat them as "leave things as they are".
enum class SamplingMode : int { NearestNeighbor = 0, Bilinear = 1 };
enum class MipMapMode : int { Off = 0, NearestNeighbor = 1, Linear = 2 };

struct DisplayOptions {
    bool showFrameStats = false;                   // F2
    bool wireframe = false;                        // F3
    SamplingMode samplingMode = SamplingMode::Bilinear;  // F4
    MipMapMode mipMapMode = MipMapMode::Linear;    // F5
    bool frustumCulling = false;                   // F8
    bool transparency = true;                      // F9
    bool paused = false;                           // P

    // Seconds since each toggle last changed; its message shows while below 1.
    // 3.0 keeps every message hidden in the first frame.
    double wireframeMessageTime = 3.0;
    double samplingMessageTime = 3.0;
    double mipMapMessageTime = 3.0;
    double transparencyMessageTime = 3.0;
    double frustumCullingMessageTime = 3.0;
    double pauseMessageTime = 3.0;
};

}  // namespace quorvel::render
