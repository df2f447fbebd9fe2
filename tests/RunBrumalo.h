#pragma once
// Runs the built program as a developer runs it from a shell, for the tests at the binary's edge:
// `input` is fed on standard input, standard error joins the output unless `Streams::Apart` keeps
// it in `err` (for tests of what the program says on it), and `code` is the exit status (-1 when
// the program did not exit by itself). `asPlayer` runs it as an ordinary user when the tests run
// as root, who may write any file, so that permissions mean what they mean to a player.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;  // with Streams::Apart only
};

enum class Streams { Joined, Apart };

inline ProgramRun RunBrumalo(const std::string& arguments, const std::string& input = "", Streams streams = Streams::Joined,
                             bool asPlayer = false) {
    const auto errFile = std::filesystem::temp_directory_path() / ("brumalo-stderr-" + std::to_string(::getpid()));
    const std::string user = asPlayer && ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string err = streams == Streams::Apart ? " 2>'" + errFile.string() + "'" : " 2>&1";
    const std::string command = "printf '%s' '" + input + "' | " + user + "'" BRUMALO_BINARY "' " + arguments + err;
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (streams == Streams::Apart) {
        std::ifstream in(errFile);
        run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::filesystem::remove(errFile);
    }
    return run;
}
