// File content quoted in a message: at most 40 characters, and nothing a
// terminal would take as a command.
#include <gtest/gtest.h>

#include <string>

#include "platform/QuotedText.h"

namespace quorvel::platform {
namespace {

TEST(QuotedText, CutsAtFortyCharactersAndShowsWhatWouldNotPrint) {
    struct Case {
        const char* what;
        std::string text;
        std::string quoted;
    };
    // Well-formed letters pass unchanged, but control characters are escaped even as valid UTF-8,
    // and broken sequences byte by byte. Backslashes are doubled so that a literal \x in the text
    // cannot be taken for an escape. The NUL row gives its length, 4, because a plain literal
    // would end at the NUL. Literals such as "\x9B" "2J" are split because a hex escape would
    // otherwise swallow the 2.
    const Case cases[] = {
        {"plain", "six hundred", "\"six hundred\""},
        {"empty", "", "\"\""},
        {"forty exactly", std::string(40, 'a'), "\"" + std::string(40, 'a') + "\""},
        {"cut after forty", std::string(10u << 20, 'a'), "\"" + std::string(40, 'a') + "...\""},
        {"clear screen", "\x1B[2J", "\"\\x1B[2J\""},
        {"line ends and tab", "a\r\nb\tc", "\"a\\x0D\\x0Ab\\x09c\""},
        {"NUL and DEL", std::string("a\0b\x7F", 4), "\"a\\x00b\\x7F\""},
        {"backslash", "C:\\x", "\"C:\\\\x\""},
        {"UTF-8 text", "h\xC3\xA9h\xC3\xA9 \xF0\x9F\x98\x80", "\"h\xC3\xA9h\xC3\xA9 \xF0\x9F\x98\x80\""},
        {"C1 control as UTF-8", "\xC2\x9B" "2J", "\"\\xC2\\x9B2J\""},
        {"lone 8-bit CSI", "\x9B" "2J", "\"\\x9B2J\""},
        {"overlong slash", "\xC0\xAF", "\"\\xC0\\xAF\""},
        {"cut sequence at the end", "ab\xE2\x82", "\"ab\\xE2\\x82\""},
        {"surrogate", "\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
        // Forty characters, not forty bytes: a two-byte letter counts once.
        {"letters counted, not bytes", std::string(39, 'a') + "\xC3\xA9" "z", "\"" + std::string(39, 'a') + "\xC3\xA9...\""},
        {"escapes counted once each", std::string(50, '\x1B'), "\"" + [] {
             std::string escaped;
             // Forty of the fifty escape characters are kept, each written as four, so the limit
             // counts what is read and not the 160 characters put out.
             for (int i = 0; i < 40; ++i) escaped += "\\x1B";
             return escaped;
         }() + "...\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quotedText(c.text), c.quoted) << c.what;
}

}  // namespace
}  // namespace quorvel::platform
