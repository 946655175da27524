#include "app/world/EarthPreparation.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <FreeImage.h>
#include <GL/glew.h>

#include "platform/Platform.h"
#include "render/ImageFile.h"
#include "render/ImageLimits.h"
#include "render/ModelCatalog.h"
#include "render/ResourceCache.h"
#include "render/SoftwareRasterizer.h"
#include "render/StagedTexture.h"
#include "render/Texture.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

// Niceness of the worker: the frame loop comes first.
constexpr int kWorkerNiceness = 10;
// The worker's upload bands and, on a software rasterizer, the pause after
// each (see uploadOnWorker).
constexpr std::size_t kWorkerBandBytes = 512u << 10;
constexpr std::chrono::milliseconds kWorkerBandPause{2};

struct Level {
    Level(const render::ModelImportSettings* model, const char* imagePath) : model(model), imagePath(imagePath) {}

    const render::ModelImportSettings* model;
    const char* imagePath;

    // The image's texture, allocated during setup (GL thread); the worker
    // fills it once it is started, the GL thread when there is no worker
    // context or the worker is done with the level.
    std::unique_ptr<render::StagedTexture> allocated;
    // Set by the GL thread before the worker starts: what the cache lacks.
    bool wantModel = false;
    bool wantImage = false;
    // Filled by the worker; guarded by the mutex below until `read`.
    bool read = false;
    render::ModelFile file;
    render::MipChain chain;
    std::unique_ptr<render::Texture> uploaded;  // the image on the GPU already, through the upload context

    std::unique_ptr<render::StagedTexture> staged;  // GL thread only
};

// The levels and the worker that prepares them. The worker is stopped and
// joined when the preparation goes, at the latest as the process ends.
struct Preparation {
    Level levels[2] = {{&render::models::kEarthMedium, "Models/EarthUV_work_MEDIUM.jpg"},
                       {&render::models::kEarthHigh, "Models/EarthUV_work_HIGH.jpg"}};
    std::mutex mutex;
    std::condition_variable levelRead;
    std::atomic<bool> stopping{false};  // the worker leaves at its next band or level
    bool pauseBetweenBands = false;     // the frame needs gaps in the driver's lock
    platform::UploadContext* uploadContext = nullptr;  // the backend's; null: the GL thread uploads in bands
    std::thread worker;  // owned
    // Setup's allocation of the levels' textures on the upload context,
    // while the GL thread builds the rest of the world; waited for before
    // setup ends (and by the future's own end).
    std::future<void> allocation;

    Preparation() = default;
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;
    ~Preparation() {
        if (allocation.valid()) allocation.wait();
        stopWorker();
    }

    void stopWorker() {
        if (!worker.joinable()) return;
        stopping = true;
        worker.join();
        stopping = false;
    }
};

// Made on first use, after the window system's backend, so it goes (and
// joins its worker) before the backend and its upload context do.
Preparation& preparation() {
    static Preparation p;
    return p;
}

// A program that ends with exit() during the fall destroys its statics in
// the reverse order of their making, and the preparation is made early in
// setup: the statics the model importer makes for itself when setup reads
// the other models would go first, while the worker may still be reading
// with them. So the first start of the worker also asks exit() to stop it
// before anything made until then is destroyed.
void stopWorkerAtExit() { preparation().stopWorker(); }

void stopWorkerBeforeStaticsGo() {
    static const bool registered = std::atexit(stopWorkerAtExit) == 0;
    (void)registered;
}

Level& levelFor(scene::EarthDetail detail) { return preparation().levels[detail == scene::kHighDetail ? 1 : 0]; }

// Width and height from the image file's header; false when it cannot be read.
bool imageSize(const char* path, unsigned& width, unsigned& height) {
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path, 0);
    if (format == FIF_UNKNOWN) return false;
    FIBITMAP* header = FreeImage_Load(format, path, FIF_LOAD_NOPIXELS);  // owned here
    if (!header) return false;
    width = FreeImage_GetWidth(header);
    height = FreeImage_GetHeight(header);
    FreeImage_Unload(header);
    return width > 0 && height > 0 && render::imageSizeProblem(width, height).empty();
}

// The texture the level's image goes into: the one allocated during setup
// when it fits the chain, otherwise a new one.
std::unique_ptr<render::StagedTexture> stagedFor(Level& level, render::MipChain& chain) {
    std::unique_ptr<render::StagedTexture> staged = std::move(level.allocated);
    if (staged && staged->fill(chain)) return staged;
    return std::make_unique<render::StagedTexture>(std::move(chain));
}

// Waits until the GPU has done this context's work, so the GL thread binds
// a whole texture.
void waitForUploads() {
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!done) {
        glFinish();
        return;
    }
    constexpr GLuint64 kWaitNanoseconds = 100'000'000;
    GLenum state = glClientWaitSync(done, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    while (state == GL_TIMEOUT_EXPIRED) state = glClientWaitSync(done, 0, kWaitNanoseconds);
    glDeleteSync(done);
}

// Puts a decoded image on the GPU from the worker; null when there is no
// upload context, the image is too large for GL (the GL thread then
// reports it as start-up does) or the worker is told to stop.
//
// A software rasterizer holds one lock for all contexts of the share group
// through every texture call, and the GL thread takes it at its draws. So
// there the image goes up in small bands with a pause after each, and the
// frame waits at most for one band. The texture was allocated during setup,
// so no band pays for that.
std::unique_ptr<render::Texture> uploadOnWorker(Level& level, render::MipChain& chain) {
    Preparation& p = preparation();
    platform::UploadContext* context = p.uploadContext;
    if (!context || chain.levels.empty()) return nullptr;
    context->makeCurrent();
    std::unique_ptr<render::Texture> texture;
    render::noteMaxTextureSizeFromGl();
    if (render::imageSizeProblem(chain.levels[0].width, chain.levels[0].height).empty()) {
        std::unique_ptr<render::StagedTexture> staged = stagedFor(level, chain);
        bool stopped = false;
        while (!staged->uploadSome(kWorkerBandBytes) && !(stopped = p.stopping))
            if (p.pauseBetweenBands) std::this_thread::sleep_for(kWorkerBandPause);
        if (!stopped) {
            texture = staged->finish();
            waitForUploads();
        }
        staged.reset();  // deletes an unfinished texture while this context is current
    }
    context->release();
    return texture;
}

void readLevels() {
    Preparation& p = preparation();
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness);
    for (Level& level : p.levels) {
        render::ModelFile file;
        render::MipChain chain;
        std::unique_ptr<render::Texture> uploaded;
        if (!p.stopping && level.wantModel) file = render::readModelFile(*level.model);
        if (!p.stopping && level.wantImage) {
            // An undecodable image leaves the chain empty; the GL thread then
            // reads the file again and ends the game with its message.
            chain = render::decodeMipChain(level.imagePath);
            if (!p.stopping) uploaded = uploadOnWorker(level, chain);
        }
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            level.file = std::move(file);
            level.chain = std::move(chain);
            level.uploaded = std::move(uploaded);
            level.read = true;
        }
        p.levelRead.notify_all();
    }
}

bool holdsModel(const Level& level, const GameState& g) {
    return render::resources().holdsModel(*level.model, g.textureProgram);
}
bool holdsImage(const Level& level) { return render::resources().holdsTexture(level.imagePath); }

// Takes what the worker read for the level into GL; true when the level is
// in the cache. Without wholeLevel one piece of work at most: the model, or
// one band of the image.
bool advanceLevel(Level& level, GameState& g, bool wholeLevel) {
    render::ResourceCache& cache = render::resources();
    if (holdsModel(level, g) && holdsImage(level)) return true;
    {
        std::unique_lock<std::mutex> lock(preparation().mutex);
        if (wholeLevel && preparation().worker.joinable())
            preparation().levelRead.wait(lock, [&] { return level.read; });
        if (!level.read && !wholeLevel) return false;
    }  // the worker never touches a level once it is read

    if (!holdsModel(level, g)) {
        // A file the worker did not read (the cache was emptied since) is read here.
        if (level.file.scene() || !level.file.problem.empty())
            cache.model(*level.model, g.textureProgram, level.file);  // ends the game for a bad file
        else
            cache.model(*level.model, g.textureProgram);
        level.file = render::ModelFile();
        if (!wholeLevel) return false;
    }
    if (!holdsImage(level) && level.uploaded) cache.adoptTexture(level.imagePath, std::move(level.uploaded));
    if (!holdsImage(level)) {
        if (!level.staged) {
            if (level.chain.levels.empty()) {
                // Not decoded ahead (or undecodable: then this ends the game with its message).
                cache.adoptTexture(level.imagePath, std::make_unique<render::Texture>(level.imagePath));
                return true;
            }
            level.staged = stagedFor(level, level.chain);
        }
        if (wholeLevel || level.staged->uploadSome(kEarthUploadBytesPerFrame)) {
            cache.adoptTexture(level.imagePath, level.staged->finish());
            level.staged.reset();
        }
    }
    return holdsModel(level, g) && holdsImage(level);
}

}  // namespace

namespace {

// The levels whose textures setup allocates: image not held, not allocated
// yet, and a header that can be read. Their sizes go with them.
struct ToAllocate {
    Level* level;
    unsigned width = 0, height = 0;
};

std::vector<ToAllocate> levelsToAllocate() {
    std::vector<ToAllocate> wanted;
    for (Level& level : preparation().levels) {
        ToAllocate a{&level};
        if (!holdsImage(level) && !level.allocated && imageSize(level.imagePath, a.width, a.height))
            wanted.push_back(a);
    }
    return wanted;
}

}  // namespace

void beginEarthAllocation(const GameState& g) {
    if (earthLevelsPrepared(g)) return;
    Preparation& p = preparation();
    if (p.allocation.valid()) return;
    p.pauseBetweenBands = render::drawsOnProcessor();
    platform::UploadContext* context = platform::uploadContext();  // made now; the worker's start asks again
    if (!context) return;  // the GL thread allocates at the end of setup
    std::vector<ToAllocate> wanted = levelsToAllocate();
    if (wanted.empty()) return;
    // A software rasterizer clears the 54 MB as it allocates them: on its
    // own thread that overlaps the rest of setup instead of adding to it.
    p.allocation = std::async(std::launch::async, [context, wanted] {
        context->makeCurrent();
        for (const ToAllocate& a : wanted) a.level->allocated = std::make_unique<render::StagedTexture>(a.width, a.height);
        waitForUploads();  // the textures exist before the GL thread first binds them
        context->release();
    });
}

void finishEarthAllocation(const GameState& g) {
    Preparation& p = preparation();
    if (p.allocation.valid()) p.allocation.get();
    if (earthLevelsPrepared(g)) return;
    // No upload context (or no early start): allocated here, while nothing is drawn yet.
    for (const ToAllocate& a : levelsToAllocate())
        a.level->allocated = std::make_unique<render::StagedTexture>(a.width, a.height);
}

void startEarthPreparation(const GameState& g) {
    Preparation& p = preparation();
    if (p.worker.joinable()) return;
    bool needed = false, images = false;
    for (Level& level : p.levels) {
        level.wantModel = !holdsModel(level, g);
        level.wantImage = !holdsImage(level);
        level.read = false;
        needed = needed || level.wantModel || level.wantImage;
        images = images || level.wantImage;
    }
    if (!needed) return;
    p.pauseBetweenBands = render::drawsOnProcessor();
    p.uploadContext = images ? platform::uploadContext() : nullptr;  // made by setup already, as a rule
    stopWorkerBeforeStaticsGo();
    p.worker = std::thread(readLevels);
}

void advanceEarthPreparation(GameState& g) {
    if (!g.textureProgram) return;  // no world yet: nothing to build the meshes for
    for (Level& level : preparation().levels)
        if (!advanceLevel(level, g, false)) return;  // medium first, one piece of work per frame
}

void completeEarthLevel(GameState& g, scene::EarthDetail detail) {
    Level& level = levelFor(detail);
    if (holdsModel(level, g) && holdsImage(level)) return;
    startEarthPreparation(g);
    advanceLevel(level, g, true);
}

bool earthPreparationRunning() { return preparation().worker.joinable(); }

bool earthLevelsPrepared(const GameState& g) {
    for (const Level& level : preparation().levels)
        if (!holdsModel(level, g) || !holdsImage(level)) return false;
    return true;
}

void stopEarthPreparation() {
    Preparation& p = preparation();
    p.stopWorker();
    for (Level& level : p.levels) {
        level.file = render::ModelFile();
        level.chain = render::MipChain();
        level.uploaded.reset();
        level.staged.reset();
        level.allocated.reset();
        level.read = level.wantModel = level.wantImage = false;
    }
}

}  // namespace quorvel::app
