/*
 * Decodes a fixed list of images on worker threads and hands each one out once. The constructor
 * fills the per-path tables and starts the workers; work claims an index, decodes that file and
 * publishes the result, and take sleeps until the wanted slot is published. The path list does not
 * change once the workers run, so they read it without the lock.
 */
#include "render/ImageBatch.h"

#include <algorithm>

#include "render/ImageFile.h"

namespace quorvel::render {

ImageBatch::ImageBatch(std::vector<std::string> paths, unsigned threads) {
    for (std::string& path : paths)
        if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) paths_.push_back(std::move(path));
    images_.resize(paths_.size());
    decoded_.assign(paths_.size(), 0);
    taken_.assign(paths_.size(), 0);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one. An
    // empty list still starts no thread, because of the next line.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(paths_.size()));
    for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { work(); });
}

ImageBatch::~ImageBatch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Workers finish the file in hand, then find nothing left to claim and return, so the
        // joins below end.
        next_ = paths_.size();  // files not started are not needed any more
    }
    for (std::thread& worker : workers_) worker.join();
}

void ImageBatch::work() {
    for (;;) {
        size_t index = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (next_ >= paths_.size()) return;
            index = next_++;
        }
        DecodedImage image;
        // Runs outside the lock so that files decode in parallel. A failed decode is published
        // too; otherwise take would wait for it forever.
        image.chain = decodeMipChain(paths_[index], &image.problem);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            images_[index] = std::move(image);
            decoded_[index] = 1;
        }
        // Waiters may want different images, so all are woken and each checks its own slot.
        decodedOne_.notify_all();
    }
}

bool ImageBatch::holds(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto at = std::find(paths_.begin(), paths_.end(), path);
    return at != paths_.end() && !taken_[static_cast<size_t>(at - paths_.begin())];
}

DecodedImage ImageBatch::take(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto at = std::find(paths_.begin(), paths_.end(), path);
    const size_t index = static_cast<size_t>(at - paths_.begin());
    if (at == paths_.end() || taken_[index]) return {MipChain(), "the image was not decoded ahead"};
    decodedOne_.wait(lock, [&] { return decoded_[index] != 0; });
    taken_[index] = 1;
    return std::move(images_[index]);
}

}  // namespace quorvel::render
