// A settings file's bytes through the reader the game starts with, and back
// through the save. Whatever the bytes: no crash; every complaint names a
// line from 1 with one line of reason that prints (no control character);
// and what a save writes, within a size limit, reads back with no complaint
// the first reading did not make, the same value for every key, in lines
// the reader takes, and a second save writes it the same.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "app/data/SettingsText.h"

using namespace quorvel;

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

bool prints(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// Small enough that the fuzzer's inputs reach it; the file's real limit
// works the same way.
constexpr std::size_t kLimitBytes = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::SettingsRead read = app::parseSettings(text);
    std::set<std::string> said;
    int lastLine = 0;
    for (const app::SettingsProblem& problem : read.problems) {
        check(problem.line >= 1 && problem.line >= lastLine);
        check(!problem.reason.empty() && prints(problem.reason));
        lastLine = problem.line;
        said.insert(problem.reason);
    }

    std::size_t dropped = 0;
    const std::string saved = app::writeSettings(read.lines, read.settings, &dropped, kLimitBytes);
    check(saved.size() <= kLimitBytes);
    for (std::size_t start = 0, end; start < saved.size(); start = end + 1) {
        end = saved.find('\n', start);
        check(end != std::string::npos && end - start <= app::kLongestSettingsLine);
    }
    const app::SettingsRead again = app::parseSettings(saved);
    for (const app::SettingsProblem& problem : again.problems) check(said.count(problem.reason) == 1);
    for (const std::string& key : app::knownSettingKeys())
        check(app::settingValueText(again.settings, key) == app::settingValueText(read.settings, key));
    check(app::writeSettings(again.lines, again.settings, nullptr, kLimitBytes) == saved);
    return 0;
}
