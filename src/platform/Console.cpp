#include "platform/Console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/QuitSignals.h"

namespace quorvel::platform {

namespace {
constexpr std::size_t kLineCapacity = 256;  // characters kept of one answer, with the terminator
}

int leadingInteger(const char* text) {
    // strtol reads the same prefix atoi does but defines what happens on
    // overflow, which atoi leaves undefined.
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string readAnswerLine(std::FILE* in, bool& endOfInput) {
    // Character by character, so that nothing in the line can hide its end:
    // fgets would stop at the capacity and lose sight of the newline, and a
    // NUL byte would make the line look shorter than what was consumed.
    std::string text;
    bool textEnded = false;  // a NUL byte ends the text; the line still runs to its newline
    bool readAny = false;
    int c;
    while ((c = std::fgetc(in)) != EOF) {
        readAny = true;
        if (c == '\n') break;
        if (c == '\0') textEnded = true;
        if (!textEnded && text.size() < kLineCapacity - 1) text.push_back(static_cast<char>(c));
    }
    endOfInput = !readAny;
    // Windows line endings: the carriage return before the newline is not text.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

bool answersCanBeRead(int descriptor) {
    if (::isatty(descriptor)) return true;
    struct stat info{};
    if (::fstat(descriptor, &info) != 0) return false;
    return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || S_ISREG(info.st_mode);
}

ConsoleAnswer askNumber(const char* prompt, std::FILE* in, std::FILE* out) {
    std::fputs(prompt, out);
    std::fflush(out);

    ConsoleAnswer answer;
    const std::string line = readAnswerLine(in, answer.endOfInput);
    if (!answer.endOfInput) answer.value = leadingInteger(line.c_str());
    return answer;
}

void waitForEnterIfInteractive() {
    if (!isatty(STDIN_FILENO)) return;
    std::fputs("Press Enter to continue...", stdout);
    std::fflush(stdout);
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
}

void exitWithStartupFailure(const std::string& message, std::FILE* stream) {
    releaseQuitSignals();  // Ctrl+C during the wait below ends the game at once
    std::fputs(message.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
    waitForEnterIfInteractive();
    std::fflush(nullptr);
    std::_Exit(-1);
}

}  // namespace quorvel::platform
