/*
 * Runs an external program as a child process and collects its exit status, its standard output
 * and error, and its peak resident memory. The output and error go to two files in a temporary
 * folder and are read back only after the child has been reaped, so the child can write without
 * limit and no pipe can fill up. A failed fork or wait leaves the returned outcome at its
 * defaults, so its status stays -1.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/test_support.h"

namespace kav::test {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& folder) {
    const TempDir streams;
    const std::string outPath = streams.File("out"), errPath = streams.File("err");
    // argv is built before fork, so the child only opens, duplicates, changes folder and calls
    // exec. execv takes non-const pointers but does not change the strings, and the list must end
    // with nullptr.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    ProgramOutcome outcome;
    const pid_t child = fork();
    if (child < 0) return outcome;
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit code 126 tells the parent that the redirection or the change of folder failed,
        // which keeps it apart from 127, a failed execv, and from the program's own codes.
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
            _exit(126);
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return outcome;
    // A child killed by signal 9 gives 128 + 9 = 137. A normal exit gives its own code.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = ReadText(outPath);
    outcome.err = ReadText(errPath);
    // wait4 fills usage for this child alone. On Linux ru_maxrss is in kilobytes.
    outcome.peakKilobytes = usage.ru_maxrss;
    return outcome;
}

}  // namespace kav::test
