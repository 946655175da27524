// The window's size at start, one dimension at a time, and what the first
// run keeps of it.
//
// A dimension is asked on the console only when nothing else gives it (a
// replay's recorded size, the command line, the settings file) and someone
// can answer: a game started from the desktop menu has no one at its
// standard input and takes the screen's own size without a word. The
// questions' answers are then kept in the settings file, so the first run
// is the only one that asks: what is kept is the size the window really
// got, not what was typed (an answer too large for the screen was replaced
// by the screen's size, and the next start must open that same window). A
// question that met the end of input got no answer, and nothing of it is
// kept; the next start asks it again. A size from the command line is for
// its run only and never kept.
#pragma once

#include <optional>

#include "app/data/Settings.h"
#include "app/start/ScreenBounds.h"
#include "platform/Console.h"

namespace quorvel::app {

enum class SizeSource {
    Given,   // a replay's recorded size, the command line or the settings file
    Asked,   // the console question
    Screen,  // no one can answer: the screen's current mode, silently
};

SizeSource sizeSource(const std::optional<int>& given, bool answersCanBeRead);

// One dimension as the start found it.
struct StartDimension {
    SizeSource source = SizeSource::Given;
    platform::ConsoleAnswer answer;  // Given: the value; Asked: what the console gave; Screen: nothing
};

// The value the window opens at (pixels): a given value or an answer
// through the bounds' rule (resolveScreenDimension, with its notice); the
// screen's own value, held to the bound, without one.
int settleDimension(const char* name, const StartDimension& dimension, int monitorValue, const DimensionBound& bound);

// The window's size as start-up settled it and as the window then really
// was (0: the window system did not say).
struct OpenedSize {
    int settledWidth = 0, settledHeight = 0;
    int gotWidth = 0, gotHeight = 0;
};

// The saved settings with the first run's size in them: each dimension that
// was asked and got an answer line takes the size the window got. Nothing
// when no question got an answer, so that nothing is written.
std::optional<Settings> withFirstRunSize(const Settings& saved, const StartDimension& width,
                                         const StartDimension& height, const OpenedSize& opened);

}  // namespace quorvel::app
