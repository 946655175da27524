// Every end-to-end test process keeps the game's records in a folder of its
// own: XDG_DATA_HOME points at a scratch folder made when the process
// starts and removed when it ends, so no test reads or writes the records
// of the person running the tests, and no test sees another's best jump.
// A test that wants a folder of its own passes XDG_DATA_HOME to the game.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ScratchPlayerData {
public:
    ScratchPlayerData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-data-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            folder_ = pattern;
            ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        }
    }
    ~ScratchPlayerData() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

const ScratchPlayerData scratchPlayerData;

}  // namespace
