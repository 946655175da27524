#include "app/draw/StatusLayout.h"

#include <algorithm>

#include "app/draw/HudLayout.h"
#include "app/draw/ScreenImages.h"
#include "app/draw/TextOverlay.h"

namespace quorvel::app {

namespace {

// Of the em (18 px times the scale):
constexpr double kAscent = 0.8;    // a line's reach above its baseline
constexpr double kDescent = 0.25;  // and below it
constexpr double kLeading = 0.25;  // between one line's reach down and the next one's up (of the larger)
constexpr double kPadX = 0.8;      // the panel's margin beside the lines
constexpr double kPadY = 0.5;      // and above and below them
constexpr float kPadScaleMost = 2; // the margin grows with the scale up to this, so large text keeps its room
constexpr double kGap = 0.25;      // between a block and the thing it stands by
constexpr double kSlide = 0.5;     // how far a block moves on when something is in its way
constexpr int kMostSlides = 200;
// The widest read-out the altitude gives ("128100 ft ", "9437.23 ft "), with room.
constexpr const char* kWidestReadout = "888888.8 ft ";

double emOf(float hudScale) { return kHudTextPixels * hudScale; }
double padEmOf(float hudScale) { return emOf(std::min(hudScale, kPadScaleMost)); }

// Baseline to baseline from a line of one size to a line of another.
double lineStep(double aboveEm, double belowEm) {
    return kDescent * aboveEm + kLeading * std::max(aboveEm, belowEm) + kAscent * belowEm;
}

struct Line {
    std::string text;
    float hudScale;
    int source;
};

// Greedy word wrap: a line wider than the room breaks between words; a
// single word wider than the room stays whole.
std::vector<Line> wrapped(const std::vector<Line>& lines, double room, const TextMeasure& measure) {
    std::vector<Line> out;
    for (const Line& line : lines) {
        if (measure(line.text, line.hudScale) <= room) {
            out.push_back(line);
            continue;
        }
        std::string current;
        std::size_t start = 0;
        while (start <= line.text.size()) {
            std::size_t end = line.text.find(' ', start);
            if (end == std::string::npos) end = line.text.size();
            const std::string word = line.text.substr(start, end - start);
            const std::string longer = current.empty() ? word : current + " " + word;
            if (!current.empty() && measure(longer, line.hudScale) > room) {
                out.push_back({current, line.hudScale, line.source});
                current = word;
            } else {
                current = longer;
            }
            start = end + 1;
        }
        if (!current.empty()) out.push_back({current, line.hudScale, line.source});
    }
    return out;
}

enum class Align { Left, Centre, Right };

// Where a block may stand: x and how the block lines up on it; y, the
// block's top when it hangs below a thing or its bottom when it stands above
// one; the widest it may be; and the step it moves on by (up above 0).
struct Anchor {
    double x;
    Align align;
    double y;
    bool hangs;
    double widest;
    double slide;
};

PlacedBlock layOut(const std::vector<Line>& lines, const Anchor& a, float hudScale, const TextMeasure& measure) {
    const double em = padEmOf(hudScale);
    double widest = 0, height = 2 * kPadY * em;
    std::vector<int> widths;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        widths.push_back(measure(lines[i].text, lines[i].hudScale));
        widest = std::max(widest, static_cast<double>(widths.back()));
        const double lineEm = emOf(lines[i].hudScale);
        height += i == 0 ? kAscent * lineEm : lineStep(emOf(lines[i - 1].hudScale), lineEm);
        if (i + 1 == lines.size()) height += kDescent * lineEm;
    }
    const double width = widest + 2 * kPadX * em;
    PlacedBlock block;
    ScreenRect& panel = block.panel;
    panel.left = a.align == Align::Left ? a.x : a.align == Align::Right ? a.x - width : a.x - width / 2;
    panel.right = panel.left + width;
    panel.top = a.hangs ? a.y : a.y + height;
    panel.bottom = panel.top - height;
    double baseline = panel.top - kPadY * em;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double lineEm = emOf(lines[i].hudScale);
        baseline -= i == 0 ? kAscent * lineEm : lineStep(emOf(lines[i - 1].hudScale), lineEm);
        const double inner = panel.left + kPadX * em;
        const double x = a.align == Align::Left     ? inner
                         : a.align == Align::Right  ? inner + widest - widths[i]
                                                    : inner + (widest - widths[i]) / 2;
        block.lines.push_back({lines[i].text, x, baseline, lines[i].hudScale, lines[i].source});
    }
    return block;
}

PlacedBlock movedUp(PlacedBlock block, double dy) {
    block.panel.top += dy, block.panel.bottom += dy;
    for (PlacedLine& line : block.lines) line.y += dy;
    return block;
}

bool insideWindow(const ScreenRect& r, const StatusScreen& s) {
    return r.left >= 0 && r.bottom >= 0 && r.right <= s.width && r.top <= s.height;
}

bool clearOf(const ScreenRect& r, const std::vector<ScreenRect>& parts) {
    return std::none_of(parts.begin(), parts.end(), [&](const ScreenRect& p) { return overlaps(r, p); });
}

std::vector<Line> wrappedFor(const std::vector<Line>& lines, const Anchor& a, float hudScale,
                             const TextMeasure& measure) {
    return wrapped(lines, a.widest - 2 * kPadX * padEmOf(hudScale), measure);
}

std::optional<PlacedBlock> fit(const std::vector<Line>& lines, const std::vector<Anchor>& anchors,
                               const std::vector<ScreenRect>& parts, const StatusScreen& screen,
                               const TextMeasure& measure) {
    for (const Anchor& a : anchors) {
        const PlacedBlock first = layOut(wrappedFor(lines, a, screen.hudScale, measure), a, screen.hudScale, measure);
        for (int step = 0; step <= kMostSlides; ++step) {
            const PlacedBlock block = movedUp(first, step * a.slide);
            if (block.panel.top > screen.height || block.panel.bottom < 0) break;
            if (insideWindow(block.panel, screen) && clearOf(block.panel, parts)) return block;
        }
    }
    return std::nullopt;
}

// Clear of everything; else of all but the option lines; else so with only
// the lines that must show (the first `needed`); else the first place.
PlacedBlock place(const std::vector<Line>& lines, std::size_t needed, const std::vector<Anchor>& anchors,
                  const std::vector<ScreenRect>& fixedParts, const std::vector<ScreenRect>& optionParts,
                  const StatusScreen& screen, const TextMeasure& measure) {
    std::vector<ScreenRect> every = fixedParts;
    every.insert(every.end(), optionParts.begin(), optionParts.end());
    if (std::optional<PlacedBlock> block = fit(lines, anchors, every, screen, measure)) return *block;
    std::optional<PlacedBlock> block = fit(lines, anchors, fixedParts, screen, measure);
    if (!block && needed < lines.size()) {
        const std::vector<Line> fewer(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(needed));
        block = fit(fewer, anchors, every, screen, measure);
        if (block) return *block;
        block = fit(fewer, anchors, fixedParts, screen, measure);
    }
    if (!block)
        block = layOut(wrappedFor(lines, anchors.front(), screen.hudScale, measure), anchors.front(),
                       screen.hudScale, measure);
    block->clear = false;
    return *block;
}

std::vector<Line> plainLines(const std::vector<std::string>& texts, float hudScale) {
    std::vector<Line> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) lines.push_back({texts[i], hudScale, static_cast<int>(i)});
    return lines;
}

ScreenRect joined(ScreenRect a, const ScreenRect& b) {
    a.left = std::min(a.left, b.left), a.right = std::max(a.right, b.right);
    a.bottom = std::min(a.bottom, b.bottom), a.top = std::max(a.top, b.top);
    return a;
}

// The images a little below the middle: the end images, the warning, the title.
ScreenRect middleImages(const StatusScreen& s) {
    ScreenRect r = screenImageRect(ScreenImage::GameOver, s.width, s.height);
    for (ScreenImage image : {ScreenImage::Win, ScreenImage::FlatSpinWarning, ScreenImage::Home})
        r = joined(r, screenImageRect(image, s.width, s.height));
    return r;
}

double marginOf(const StatusScreen& s) { return kHudLineX * s.hudScale; }

// Under the rectangle, centred on it, moving down.
Anchor under(const ScreenRect& r, const StatusScreen& s) {
    const double em = emOf(s.hudScale);
    return {(r.left + r.right) / 2, Align::Centre, r.bottom - kGap * em, true, s.width - 2 * marginOf(s),
            -kSlide * em};
}
// Above the rectangle, centred on the window, moving up.
Anchor above(const ScreenRect& r, const StatusScreen& s) {
    const double em = emOf(s.hudScale);
    return {s.width / 2.0, Align::Centre, r.top + kGap * em, false, s.width - 2 * marginOf(s), kSlide * em};
}
// Right of the rectangle, level with its top and moving down, or level with
// its bottom and moving up.
Anchor rightOf(const ScreenRect& r, const StatusScreen& s, bool fromTop) {
    const double em = emOf(s.hudScale);
    const double x = r.right + kGap * em;
    return {x, Align::Left, fromTop ? r.top : r.bottom, fromTop, s.width - marginOf(s) - x,
            (fromTop ? -kSlide : kSlide) * em};
}

}  // namespace

const char* longestOptionLine(HudRow row) {
    switch (row) {
        case HudRow::Statistics: return "Frame Time: 33.3333 ms, FPS: 30.0001 , no of objects rendered: 1234";
        case HudRow::Wireframe: return "Wireframe: Off";
        case HudRow::Sampling: return "Texture-Sampling: Nearest Neighbor";
        case HudRow::MipMap: return "Mip Mapping: Nearest Neighbor";
        case HudRow::Transparency: return "Transparency: Off";
        case HudRow::FrustumCulling: return "View-Frustum-Culling: Off";
        case HudRow::Pause: return "Pause: Off";
        case HudRow::Mute: return "Mute: Off";
        case HudRow::GhostGap: return "Ghost 88.8 s behind";
        case HudRow::Ghost: return "Ghost: Off";
    }
    return "";
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::vector<ScreenRect> fixedHudParts(const StatusScreen& s, const TextMeasure& measure) {
    const double em = emOf(s.hudScale);
    const ScreenRect gauge = gaugeScreenRect(s.width, s.height);
    const TextOrigin readout = altitudeReadoutOrigin(gauge, measure(kWidestReadout, s.hudScale), s.hudScale);
    const ScreenRect readoutRect{readout.x, readout.y - kDescent * em, gauge.left, readout.y + kAscent * em};
    return {gauge, readoutRect, middleImages(s), screenImageRect(ScreenImage::LandingPrompt, s.width, s.height)};
}

float statisticsLineScale(const std::string& line, const StatusScreen& s, const TextMeasure& measure) {
    const std::vector<ScreenRect> fixed = fixedHudParts(s, measure);
    const ScreenRect& gauge = fixed[0];
    const ScreenRect& readout = fixed[1];
    const double y = hudRowY(HudRow::Statistics) * s.hudScale;
    float scale = s.hudScale;
    for (; scale > 1; scale -= 0.5f) {
        const double em = emOf(scale), x = kHudLineX * s.hudScale;
        const ScreenRect box{x, y - kDescent * em, x + measure(line, scale), y + kAscent * em};
        if (!overlaps(box, readout) && !overlaps(box, gauge)) break;
    }
    return std::max(scale, 1.0f);
}

std::vector<ScreenRect> optionLineParts(const StatusScreen& s, const TextMeasure& measure) {
    const double em = emOf(s.hudScale);
    std::vector<ScreenRect> parts;
    for (HudRow row : {HudRow::Statistics, HudRow::Wireframe, HudRow::Sampling, HudRow::MipMap, HudRow::Transparency,
                       HudRow::FrustumCulling, HudRow::Pause, HudRow::Mute, HudRow::Ghost}) {
        const double x = kHudLineX * s.hudScale, y = hudRowY(row) * s.hudScale;
        const std::string line = longestOptionLine(row);
        const float scale = row == HudRow::Statistics ? statisticsLineScale(line, s, measure) : s.hudScale;
        parts.push_back({x, y - kDescent * em, x + measure(line, scale), y + kAscent * em});
    }
    return parts;
}

ScreenRect ghostGapPart(const StatusScreen& s, const TextMeasure& measure) {
    const double em = emOf(s.hudScale);
    const double x = kHudLineX * s.hudScale, y = hudRowY(HudRow::GhostGap) * s.hudScale;
    return {x, y - kDescent * em, x + measure(longestOptionLine(HudRow::GhostGap), s.hudScale), y + kAscent * em};
}

PlayStatusPlaces placePlayStatus(const StatusLines& status, const StatusScreen& s, const TextMeasure& measure) {
    PlayStatusPlaces places;
    std::vector<ScreenRect> fixedParts = fixedHudParts(s, measure);
    std::vector<ScreenRect> optionParts = optionLineParts(s, measure);
    optionParts.push_back(ghostGapPart(s, measure));  // the race's line shows during the jump
    const ScreenRect gauge = fixedParts.front();
    const ScreenRect images = middleImages(s);
    const double em = emOf(s.hudScale);
    auto placeAndKeep = [&](const std::vector<Line>& lines, std::size_t needed, const std::vector<Anchor>& anchors) {
        PlacedBlock block = place(lines, needed, anchors, fixedParts, optionParts, s, measure);
        fixedParts.push_back(block.panel);
        return block;
    };

    if (!status.hits.empty()) {
        const Anchor aboveGauge{gauge.right, Align::Right, gauge.top + kGap * em, false, gauge.right - marginOf(s),
                                kSlide * em};
        places.hits = placeAndKeep(plainLines({status.hits}, s.hudScale), 1, {aboveGauge});
    }
    if (!status.pausePanel.empty()) {
        std::vector<Line> lines = plainLines(status.pausePanel, s.hudScale);
        lines.front().hudScale *= kPanelTitleSize;
        places.pausePanel = placeAndKeep(lines, lines.size(), {above(images, s), under(images, s)});
    }
    // The taps still needed must show; the time left may give way on a
    // small window at a large scale.
    if (!status.flatSpin.empty())
        places.flatSpin =
            placeAndKeep(plainLines(status.flatSpin, s.hudScale), 1,
                         {under(images, s), rightOf(images, s, false), rightOf(images, s, true), above(images, s)});
    return places;
}

std::optional<PlacedBlock> placeEndScreen(const std::vector<std::string>& lines, const StatusScreen& s,
                                          const TextMeasure& measure) {
    if (lines.empty()) return std::nullopt;
    const ScreenRect images = middleImages(s);
    std::vector<ScreenRect> fixedParts = fixedHudParts(s, measure);
    fixedParts.pop_back();  // the landing prompt is gone once the jump has ended
    return place(plainLines(lines, s.hudScale), lines.size(), {under(images, s), above(images, s)}, fixedParts,
                 optionLineParts(s, measure), s, measure);
}

}  // namespace quorvel::app
