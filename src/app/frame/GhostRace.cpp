#include "app/frame/GhostRace.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/draw/GaugeLayout.h"
#include "app/draw/GhostHud.h"
#include "app/draw/HudLayout.h"
#include "app/draw/ScreenImages.h"
#include "app/draw/StatusLayout.h"
#include "app/frame/RecordKeeper.h"
#include "app/frame/ScreenRules.h"
#include "physics/ActorRules.h"
#include "scene/Camera.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

constexpr double kMarkerGap = 6;  // pixels between the marker and an edge or a box, HUD scale 1
constexpr double kSlack = 0.01;   // pixels: on an edge despite rounding

struct Pixel {
    double x, y;
};

bool inside(const TextBox& box, double clearance, Pixel p) {
    return p.x > box.x0 - clearance && p.x < box.x1 + clearance && p.y > box.y0 - clearance &&
           p.y < box.y1 + clearance;
}

// Where the marker goes when its place on the edge lies in a box: the
// nearest place clear of every box along the window edge it sits on (to
// either side of a box); failing that, the nearest clear place straight in
// from that edge, past a box that spans the whole edge. It stays where it is
// if there is none.
Pixel clearOf(const std::vector<TextBox>& keepOut, Pixel at, double clearance, int width, int height) {
    const auto clear = [&](Pixel p) {
        if (p.x < clearance - kSlack || p.x > width - clearance + kSlack || p.y < clearance - kSlack ||
            p.y > height - clearance + kSlack)
            return false;
        for (const TextBox& box : keepOut)
            if (inside(box, clearance, p)) return false;
        return true;
    };
    if (clear(at)) return at;
    const bool bottom = at.y <= clearance + kSlack, top = at.y >= height - clearance - kSlack;
    const bool left = at.x <= clearance + kSlack, right = at.x >= width - clearance - kSlack;
    std::vector<Pixel> along, inward;
    for (const TextBox& box : keepOut) {
        if (bottom || top) along.push_back({box.x0 - clearance, at.y}), along.push_back({box.x1 + clearance, at.y});
        if (left || right) along.push_back({at.x, box.y0 - clearance}), along.push_back({at.x, box.y1 + clearance});
        if (bottom) inward.push_back({at.x, box.y1 + clearance});
        if (top) inward.push_back({at.x, box.y0 - clearance});
        if (left) inward.push_back({box.x1 + clearance, at.y});
        if (right) inward.push_back({box.x0 - clearance, at.y});
    }
    for (const std::vector<Pixel>* ways : {&along, &inward}) {
        const Pixel* best = nullptr;
        double shortest = std::numeric_limits<double>::infinity();
        for (const Pixel& way : *ways) {
            const double distance = std::hypot(way.x - at.x, way.y - at.y);
            if (distance < shortest && clear(way)) shortest = distance, best = &way;
        }
        if (best) return *best;
    }
    return at;
}

TextBox boxOf(const ScreenRect& r) { return {r.left, r.bottom, r.right, r.top}; }

// The boxes the marker keeps out of: the HUD's lines at the left edge (the
// gap line among them) from the edge on, the gauge with its read-out down to
// the lower right corner, the landing prompt while it shows, and the status
// lines' panels where they stand this pass.
std::vector<TextBox> hudBoxes(const GameState& g, const FramePicture& picture) {
    const float scale = g.hudScale;
    std::vector<TextBox> boxes;
    const auto leftLine = [&](const std::string& text, HudRow row) {
        TextBox box = lineBox(text, kHudLineX * scale, hudRowY(row) * scale, scale);
        box.x0 = 0;
        boxes.push_back(box);
    };
    for (const HudLine& line : picture.hudLines) leftLine(line.text, line.row);
    if (!picture.ghostGap.empty()) leftLine(picture.ghostGap, HudRow::GhostGap);
    const ScreenRect gauge = gaugeScreenRect(g.windowWidth, g.windowHeight);
    const std::string readout = altitudeReadoutText(g.altitudeFeet);
    const TextOrigin at = altitudeReadoutOrigin(gauge, textWidth(readout, scale), scale);
    TextBox corner = unite(boxOf(gauge), lineBox(readout, at.x, at.y, scale));
    corner.x1 = g.windowWidth;
    corner.y0 = 0;
    boxes.push_back(corner);
    if (phaseImages(g).landingPrompt)
        boxes.push_back(boxOf(screenImageRect(ScreenImage::LandingPrompt, g.windowWidth, g.windowHeight)));
    const PlayStatusPlaces status =
        placePlayStatus(picture.status, {g.windowWidth, g.windowHeight, scale},
                        [](const std::string& text, float hudScale) { return textWidth(text, hudScale); });
    for (const std::optional<PlacedBlock>* block : {&status.hits, &status.flatSpin, &status.pausePanel})
        if (*block) boxes.push_back(boxOf((*block)->panel));
    return boxes;
}

}  // namespace

std::optional<GhostMarker> ghostMarkerFor(const WindowView& view, const Vec3& worldPoint, double clearance,
                                          const std::vector<TextBox>& keepOut) {
    const Vec4 clip = view.projection * (view.view * Vec4(worldPoint.x, worldPoint.y, worldPoint.z, 1));
    const double halfWidth = view.width * 0.5, halfHeight = view.height * 0.5;
    // From the window's centre towards the point, in pixels.
    double dx = 0, dy = 0;
    const bool inFront = clip.w > 0;
    if (inFront) {
        const double x = clip.x / clip.w, y = clip.y / clip.w;
        if (std::abs(x) <= 1 && std::abs(y) <= 1) return std::nullopt;
        dx = x * halfWidth, dy = y * halfHeight;
    } else {
        // Behind the camera the division would mirror the point: its side
        // of the view's axis is the sign of the clip coordinates themselves.
        dx = clip.x * halfWidth, dy = clip.y * halfHeight;
        if (std::hypot(dx, dy) < 1e-9) dx = 0, dy = -1;  // right behind: down, towards the astronauts
    }

    // Where the line from the centre leaves the window shrunk by the clearance.
    const double roomX = std::max(0.0, halfWidth - clearance), roomY = std::max(0.0, halfHeight - clearance);
    double reach = std::numeric_limits<double>::infinity();
    if (dx != 0) reach = std::min(reach, roomX / std::abs(dx));
    if (dy != 0) reach = std::min(reach, roomY / std::abs(dy));
    Pixel at{halfWidth + reach * dx, halfHeight + reach * dy};
    at = clearOf(keepOut, at, clearance, view.width, view.height);

    double px = dx, py = dy;
    if (inFront) px = halfWidth + dx - at.x, py = halfHeight + dy - at.y;
    const double length = std::hypot(px, py);
    GhostMarker marker;
    marker.x = at.x, marker.y = at.y;
    if (length > 0) marker.dx = px / length, marker.dy = py / length;
    return marker;
}

std::string ghostGapLine(double leadSeconds) {
    const long tenths = std::lround(std::abs(leadSeconds) * 10);
    if (tenths == 0) return "Ghost level with you";
    const char* const way = leadSeconds > 0 ? "ahead" : "behind";
    char line[64];
    if (tenths < 1000)
        std::snprintf(line, sizeof line, "Ghost %ld.%ld s %s", tenths / 10, tenths % 10, way);
    else
        std::snprintf(line, sizeof line, "Ghost %ld s %s", std::lround(std::abs(leadSeconds)), way);
    return line;
}

void raceGhost(const GameState& g, const RecordKeeper& keeper, FramePicture& picture) {
    picture.ghost = keeper.ghostPoint(g);
    if (!picture.ghost) return;
    if (const std::optional<double> lead = keeper.ghostLeadSeconds(g)) picture.ghostGap = ghostGapLine(*lead);
}

void placeGhostMarker(const GameState& g, FramePicture& picture) {
    if (!picture.ghost || !g.camera || g.windowWidth <= 0 || g.windowHeight <= 0) return;
    const TrackPoint& p = *picture.ghost;
    const Vec4 origin = physics::astronautModelMatrix(Vec3(p.lateralOffset, p.verticalOffset, -p.diveDepth),
                                                      p.turnDegrees) *
                        Vec4(0, 0, 0, 1);
    const WindowView view{g.camera->viewMatrix, g.camera->projectionMatrix, g.windowWidth, g.windowHeight};
    const double clearance = ghostMarkerRadius(g.hudScale) + kMarkerGap * g.hudScale;
    picture.ghostMarker = ghostMarkerFor(view, Vec3(origin.x, origin.y, origin.z), clearance, hudBoxes(g, picture));
}

}  // namespace quorvel::app
