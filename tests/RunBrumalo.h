#pragma once
// Runs the built program as a developer runs it from a shell, for the tests at the binary's edge:
// `input` is fed on standard input, standard error joins the output, and `code` is the exit
// status (-1 when the program did not exit by itself).
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ProgramRun {
    int code = -1;
    std::string out;
};

inline ProgramRun RunBrumalo(const std::string& arguments, const std::string& input = "") {
    const std::string command = "printf '%s' '" + input + "' | '" BRUMALO_BINARY "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
