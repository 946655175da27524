/*
 * Compares each drawn frame's state with the frame before and saves a PNG for each phase change
 * found. frameDrawn asks newMoments what began, reads the back buffer once and writes it under a
 * numbered name; writeContactSheet later reads those files back from disk. files_ and captions_
 * grow together, so one index serves both. prepare belongs before the first picture, since nothing
 * else here creates the folder.
 */
#include "app/demo/Screenshots.h"

#include <GL/glew.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

// The frame being drawn, from the back buffer, rows from the top; the
// viewport is the whole window, of the record's size.
RgbImage readFrame(const GameState& g) {
    RgbImage image(g.windowWidth, g.windowHeight);
    if (image.width <= 0 || image.height <= 0) return RgbImage();
    std::vector<std::uint8_t> rows(image.pixels.size());
    // Asks for rows without padding, as the buffer has none. With GL's default alignment of 4, a
    // row 801 pixels wide would take 2404 bytes instead of 2403, shearing the picture and
    // overrunning the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y)  // GL rows run bottom-up
        std::copy_n(&rows[(image.height - 1 - y) * stride], stride, image.at(0, y));
    return image;
}

std::string fileNameFor(int index, Moment moment) {
    std::string name = momentName(moment);
    for (char& c : name)
        if (c == ' ') c = '-';
    char prefix[16];
    // Picture 1 of the home screen becomes "01-home-screen.png"; the leading zero keeps the files
    // in order when sorted by name.
    std::snprintf(prefix, sizeof prefix, "%02d-", index);
    return prefix + name + ".png";
}

}  // namespace

const char* momentName(Moment moment) {
    switch (moment) {
        case Moment::Home: return "home screen";
        case Moment::JumpStart: return "jump start";
        case Moment::FirstCollision: return "first collision";
        case Moment::FlatSpin: return "flat spin";
        case Moment::Recovery: return "recovery";
        case Moment::LandingBand: return "landing band";
        case Moment::Won: return "win";
        case Moment::GameOver: return "game over";
    }
    return "moment";
}

std::vector<Moment> newMoments(const GameState& g, MomentWatch& w) {
    std::vector<Moment> moments;
    // A run that opens on the home screen counts as entering it. JumpStart needs a previous frame
    // on the home screen, so a run that opens in mid-jump yields neither of the two.
    if (g.homeScreen && (w.first || !w.homeScreen)) moments.push_back(Moment::Home);
    if (!g.homeScreen && !w.first && w.homeScreen) moments.push_back(Moment::JumpStart);
    // Fires when the count leaves zero, so a jump from 0 to 3 gives one moment, and a count set
    // back to zero lets it fire again.
    if (g.collisionCount > 0 && w.collisions == 0) moments.push_back(Moment::FirstCollision);
    if (g.inFlatSpin && !w.inFlatSpin) moments.push_back(Moment::FlatSpin);
    // A spin that stops because the game is over is not a recovery.
    if (!g.inFlatSpin && w.inFlatSpin && !g.gameOver) moments.push_back(Moment::Recovery);
    if (g.inLandingBand && !w.inLandingBand) moments.push_back(Moment::LandingBand);
    if (g.won && !w.won && !g.gameOver) moments.push_back(Moment::Won);
    if (g.gameOver && !w.gameOver) moments.push_back(Moment::GameOver);
    // The watch is updated only after all the comparisons, which need the previous frame's values.
    w.first = false;
    w.homeScreen = g.homeScreen;
    w.inFlatSpin = g.inFlatSpin;
    w.inLandingBand = g.inLandingBand;
    w.won = g.won;
    w.gameOver = g.gameOver;
    w.collisions = g.collisionCount;
    return moments;
}

bool Screenshots::prepare(std::string& message) {
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error || !std::filesystem::is_directory(directory_)) {
        message = directory_ + ": cannot hold pictures (" + (error ? error.message() : "not a folder") + ")";
        return false;
    }
    // Permissions alone do not tell (a read-only file system, a system
    // folder, the super-user): a file is made there and removed again.
    std::string probe = (std::filesystem::path(directory_) / ".quorvel-write-check-XXXXXX").string();
    // mkstemp picks an unused name, so no existing file is touched, and writes it into probe,
    // which unlink needs below.
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        message = directory_ + ": cannot hold pictures (" + std::strerror(errno) + ")";
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

void Screenshots::frameDrawn(const GameState& g) {
    // Runs on every frame, even when no picture follows, because it also brings the watch up to
    // date. The slow read back from GL is left to frames where something begins.
    const std::vector<Moment> moments = newMoments(g, watch_);
    if (moments.empty()) return;
    const RgbImage frame = readFrame(g);
    for (Moment moment : moments) {
        // Only written pictures count towards the limit and the numbering: if picture 3 fails, the
        // next one tries number 3 again.
        if (static_cast<int>(files_.size()) >= kMostPictures) return;
        const std::string path = (std::filesystem::path(directory_) / fileNameFor(static_cast<int>(files_.size()) + 1, moment)).string();
        if (!writePng(frame, path)) {
            std::fprintf(stderr, "quorvel: %s: the picture could not be written\n", path.c_str());
            ++failed_;
            continue;
        }
        char caption[64];
        std::snprintf(caption, sizeof caption, "%s  %.0f ft", momentName(moment), g.altitudeFeet);
        files_.push_back(path);
        captions_.push_back(caption);
    }
}

bool Screenshots::writeContactSheet(std::string& path) const {
    path.clear();
    std::vector<CaptionedPicture> pictures;
    for (size_t i = 0; i < files_.size(); ++i) {
        CaptionedPicture picture;
        // An unreadable picture is left out and the sheet is made from the rest; captions go by
        // the file's index, so they still match.
        if (!readPng(files_[i], picture.image)) continue;
        picture.caption = captions_[i];
        pictures.push_back(std::move(picture));
    }
    if (pictures.empty()) return true;
    path = (std::filesystem::path(directory_) / "contact-sheet.png").string();
    return writePng(composeContactSheet(pictures), path);
}

}  // namespace quorvel::app
