// One of the helper programs that save a player's files in a loop
// (quorvel_records_saver, quorvel_settings_save_loop), run for the kill
// tests: its standard output comes back line by line ("saved ..." after
// each save that returned), and it is killed with SIGKILL when the test
// says, at whatever point of a save it is then.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quorvel::testing {

class SaverProcess {
public:
    SaverProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~SaverProcess();  // kills and reaps it if the test did not
    SaverProcess(const SaverProcess&) = delete;
    SaverProcess& operator=(const SaverProcess&) = delete;

    // Waits up to the time for one more whole line; false at the end of
    // the output or on timeout.
    bool waitForLine(std::string& line, double timeoutSeconds);
    // Kills it (SIGKILL) and reaps it; then collects what it printed up to
    // its death. True when the kill ended it (not an exit of its own).
    bool kill();
    // The whole lines it printed so far (after kill: all of them).
    const std::vector<std::string>& lines();

private:
    void readAvailable(bool waitForEnd);

    pid_t pid_ = -1;
    int output_ = -1;  // owned: the read end of its standard output
    std::string partial_;
    std::vector<std::string> lines_;
    std::size_t handedOut_ = 0;  // lines given by waitForLine
};

}  // namespace quorvel::testing
