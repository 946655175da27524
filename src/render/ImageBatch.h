// ImageBatch: decoding a list of image files on every core while the GL
// thread does other work.
//
// Decoding is most of what start-up used to wait for (JPEG and PNG
// decompression of a few dozen megabytes of pixels), and it needs no GL
// context, so the files are decoded by worker threads, one per core, each
// taking the next file of the list, while the GL thread goes on building the
// world. Each worker also builds the image's mip-map chain. The GL thread
// then takes each image when it needs it (waiting only if that one is not
// done yet) and uploads it; the CPU copy is freed by the upload. Each file
// is decoded by the one function that decodes image files (ImageFile.h),
// with its checks, exactly as a lone Texture would.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/MipChain.h"

namespace quorvel::render {

struct DecodedImage {
    MipChain chain;        // 32-bit BGRA levels; empty when undecodable
    std::string problem;   // why not, when empty
};

class ImageBatch {
public:
    // Starts decoding every path (duplicates once) on `threads` workers; 0
    // means one per core.
    explicit ImageBatch(std::vector<std::string> paths, unsigned threads = 0);
    // Waits for the workers; the images nobody took go with the batch.
    ~ImageBatch();

    ImageBatch(const ImageBatch&) = delete;
    ImageBatch& operator=(const ImageBatch&) = delete;

    // True when path is one of the batch's files and not yet taken.
    bool holds(const std::string& path);
    // Waits until path is decoded and hands it over. A path the batch does
    // not hold (or has handed over) gives an empty chain with a problem.
    DecodedImage take(const std::string& path);

private:
    void work();

    std::vector<std::string> paths_;
    std::vector<DecodedImage> images_;   // guarded by mutex_
    std::vector<char> decoded_, taken_;  // per path; guarded by mutex_
    size_t next_ = 0;                    // the next path to decode; guarded by mutex_
    std::mutex mutex_;
    std::condition_variable decodedOne_;
    std::vector<std::thread> workers_;   // owned; joined by the destructor
};

}  // namespace quorvel::render
