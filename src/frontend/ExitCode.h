#pragma once
// What `brumalo` and its commands answer the shell. `--help` lists them from ExitCodes below.
#include <string>

namespace frontend {

enum class ExitCode : int {
    Ok = 0,        // done
    Failed = 1,    // the command did not do its work: declined when asked, or the change could not be made
    Usage = 2,     // the command line is wrong: an unknown flag, a value that is not a number or out of range
    Data = 3,      // the authored content is missing or broken (--data folder, catalogue, scene, template)
    Profile = 4,   // the saved progress cannot be used: the store is damaged, not ours, not writable, or
                   // holds an entry the game cannot read
    Window = 5,    // the window, its renderer or its fonts could not be started
    Output = 6,    // a file the command was asked to write could not be written (--screenshot, --report, --plot)
    Unsaved = 7,   // progress could not be saved while playing (disk full, I/O error, the profile removed)
    InUse = 8,     // the profile is held by another running Brumalo
    NoGl = 9,      // no OpenGL ES 3 context could be made (no driver), for the window or --screenshot
    Diverged = 10,    // a replay went another way than its recording: a step's state hash differs
    Recording = 11,   // a recording cannot be replayed: damaged, truncated or not a recording
};

constexpr int Code(ExitCode code) { return static_cast<int>(code); }

struct ExitCodeMeaning {
    ExitCode code;
    const char* meaning;
};

inline constexpr ExitCodeMeaning ExitCodes[] = {
    {ExitCode::Ok, "done"},
    {ExitCode::Failed, "the command did not do its work (declined when asked, or the change failed)"},
    {ExitCode::Usage, "the command line is wrong"},
    {ExitCode::Data, "the authored content (--data) is missing or broken"},
    {ExitCode::Profile, "the saved progress cannot be used (damaged, not ours, not writable, an unreadable entry)"},
    {ExitCode::Window, "the window could not be started"},
    {ExitCode::Output, "a file asked for (--screenshot, --report, --plot) could not be written"},
    {ExitCode::Unsaved, "progress could not be saved while playing (the disk is full, an I/O error, the profile removed)"},
    {ExitCode::InUse, "the profile is in use by another running Brumalo"},
    {ExitCode::NoGl, "no OpenGL ES 3 context could be made (the window and --screenshot draw with it)"},
    {ExitCode::Diverged, "a replay went another way than its recording (a step's state hash differs)"},
    {ExitCode::Recording, "a recording cannot be replayed (damaged, truncated, not a recording)"},
};

// "Exit codes:\n  0  done\n  1  ..." for the end of --help.
inline std::string ExitCodesHelp() {
    std::string text = "Exit codes:";
    for (const auto& entry : ExitCodes) text += "\n  " + std::to_string(Code(entry.code)) + "  " + entry.meaning;
    return text;
}

}  // namespace frontend
