/*
 * Decides where a window dimension comes from, settles its value, and works out what the settings
 * keep once the window is open. Width and height are handled separately, so one may be asked while
 * the other is given.
 */
#include "app/start/StartSize.h"

namespace quorvel::app {

namespace {
bool answered(const StartDimension& d) { return d.source == SizeSource::Asked && !d.answer.endOfInput; }

int keptValue(int settled, int got) { return got > 0 ? got : settled; }
}  // namespace

SizeSource sizeSource(const std::optional<int>& given, bool answersCanBeRead) {
    if (given) return SizeSource::Given;
    return answersCanBeRead ? SizeSource::Asked : SizeSource::Screen;
}

int settleDimension(const char* name, const StartDimension& d, int monitorValue, const DimensionBound& bound) {
    // A 1920-pixel monitor with a bound of 1280 gives 1280, without a notice.
    if (d.source == SizeSource::Screen) return monitorValue <= bound.maximum ? monitorValue : bound.maximum;
    return resolveScreenDimension(name, d.answer.value, d.answer.endOfInput, monitorValue, bound);
}

std::optional<Settings> withFirstRunSize(const Settings& saved, const StartDimension& width,
                                         const StartDimension& height, const OpenedSize& opened) {
    // Given or screen sizes alone cause no write.
    if (!answered(width) && !answered(height)) return std::nullopt;
    Settings kept = saved;
    if (answered(width)) kept.width = keptValue(opened.settledWidth, opened.gotWidth);
    if (answered(height)) kept.height = keptValue(opened.settledHeight, opened.gotHeight);
    return kept;
}

}  // namespace quorvel::app
