// Text from a file quoted in a message, briefly and safely.
//
// A player's file can hold anything: a field ten megabytes long, or bytes
// that a terminal reads as commands (ESC [ 2 J clears the screen). Every
// message that shows what a file holds goes through quotedText, which keeps
// the first 40 characters (then "..."), and shows each control character,
// DEL, C1 control and byte that is not UTF-8 as \xNN (a backslash as \\),
// so the message stays one short line that only prints.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::platform {

// Characters of the quoted text shown before "...".
constexpr std::size_t kQuotedCharacters = 40;

// "text" in double quotes, cut and escaped as above.
std::string quotedText(std::string_view text);

}  // namespace quorvel::platform
