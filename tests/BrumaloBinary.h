#pragma once
// Runs the built `brumalo` as a player or developer would from a shell, and keeps what it printed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

struct BrumaloRun {
    int code = -1;        // the exit status; -1 when the program did not exit (a crash)
    std::string out, err;
};

// `input` is fed on standard input. `asPlayer` runs it as an ordinary user when the tests run as
// root, who may write any file, so that permissions mean what they mean to a player.
inline BrumaloRun RunBrumalo(const std::string& arguments, const std::string& input = "", bool asPlayer = false) {
    auto errFile = std::filesystem::temp_directory_path() / ("brumalo-stderr-" + std::to_string(::getpid()));
    std::string user = asPlayer && ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    std::string command = "printf '%s' '" + input + "' | " + user + "'" BRUMALO_BINARY "' " + arguments + " 2>'" +
                          errFile.string() + "'";
    BrumaloRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(errFile);
    return run;
}
