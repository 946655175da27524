#include "platform/Console.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace quorvel::platform {

namespace {
constexpr int kLineCapacity = 256;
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

ConsoleAnswer askNumber(const char* prompt, std::FILE* in, std::FILE* out) {
    std::fputs(prompt, out);
    std::fflush(out);

    ConsoleAnswer answer;
    char line[kLineCapacity];
    if (!std::fgets(line, sizeof line, in)) {
        answer.endOfInput = true;
        return answer;
    }
    // Discard whatever did not fit, so it cannot become the next answer.
    if (!std::strchr(line, '\n')) {
        int c;
        while ((c = std::fgetc(in)) != EOF && c != '\n') {
        }
    }
    answer.value = leadingInteger(line);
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
    std::fputs(message.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
    waitForEnterIfInteractive();
    std::fflush(nullptr);
    std::_Exit(-1);
}

}  // namespace quorvel::platform
