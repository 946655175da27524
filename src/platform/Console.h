// The console side of the game: the two start-up questions, whether anyone
// can answer them, and the one way out of a start-up failure.
#pragma once

#include <cstdio>
#include <string>

namespace quorvel::platform {

// What one console answer yielded.
struct ConsoleAnswer {
    int value = 0;           // the leading decimal number, as atoi reads it; 0 when there is none
    bool endOfInput = false; // standard input ended before a line was read
};

// Writes the prompt (no newline), reads one line and converts it like atoi:
// leading white space, an optional sign, then digits up to the first other
// character. Values beyond the int range are clamped to it.
ConsoleAnswer askNumber(const char* prompt, std::FILE* in = stdin, std::FILE* out = stdout);

// Whether the questions can be answered on this descriptor (standard input
// by default): a terminal, a pipe, a socket or a file, which a person or a
// script gives on purpose. A game started from the desktop menu gets
// /dev/null, another device or nothing (which guardStandardStreams turns
// into /dev/null), and is asked nothing.
bool answersCanBeRead(int descriptor = 0);

// One answer line, read to its newline (or the end of input) whatever its
// length, so an answer never takes the next line. The text is its first 255
// characters, ended early by a NUL byte, without a carriage return before
// the newline. endOfInput: the input had ended before the line began.
std::string readAnswerLine(std::FILE* in, bool& endOfInput);

// The same conversion on a string, for the rules above.
int leadingInteger(const char* text);

// Every start-up failure ends here: writes the message and a newline to the
// chosen stream, waits for Enter when a person is at the console (standard
// input is a terminal), and ends the process with status -1. No shell command
// is ever run.
[[noreturn]] void exitWithStartupFailure(const std::string& message, std::FILE* stream = stdout);

// "Press Enter to continue..." and a read of one line, only on a terminal.
void waitForEnterIfInteractive();

}  // namespace quorvel::platform
