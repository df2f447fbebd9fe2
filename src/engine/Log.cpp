/*
 * Sends each line to the console, when its channel is switched on, and then to the registered
 * sinks. All of it shares one state behind a mutex, which Write holds just long enough to copy
 * what it needs. LogCapture is one such sink: it registers itself on construction, sorts lines
 * into two lists under its own mutex and unregisters when destroyed.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct Sinks {
    std::mutex mutex;
    // Ordered by handle, and handles count up, so sinks run in the order they were added.
    std::map<int, Log::Sink> sinks;
    int next = 1;
    bool consoleDebug = false;
    bool consoleError = true;
};

Sinks& State() {
    // Built on first use, so logging works even from the constructors of other static objects.
    static Sinks state;
    return state;
}

}  // namespace

void Log::Debug(std::string_view line) { Write(LogChannel::Debug, line); }
void Log::Error(std::string_view line) { Write(LogChannel::Error, line); }

void Log::Write(LogChannel channel, std::string_view line) {
    auto& state = State();
    std::vector<Sink> sinks;
    bool toConsole;
    {
        std::lock_guard lock(state.mutex);
        for (auto& [_, sink] : state.sinks) sinks.push_back(sink);
        toConsole = channel == LogChannel::Debug ? state.consoleDebug : state.consoleError;
    }
    // A string_view need not end in a zero byte, which %s relies on; the sinks take a std::string
    // too.
    std::string text(line);
    if (toConsole) {
        FILE* out = channel == LogChannel::Debug ? stdout : stderr;
        std::fprintf(out, "%s\n", text.c_str());
        std::fflush(out);
    }
    // Sinks run outside the lock so that a sink may log or remove itself.
    for (auto& sink : sinks) sink(channel, text);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int handle = state.next++;
    state.sinks.emplace(handle, std::move(sink));
    return handle;
}

void Log::RemoveSink(int handle) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(handle);
}

void Log::SetConsoleEnabled(bool debug, bool error) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleDebug = debug;
    state.consoleError = error;
}

LogCapture::LogCapture() {
    handle = Log::AddSink([this](LogChannel channel, const std::string& line) {
        std::lock_guard lock(mutex);
        (channel == LogChannel::Debug ? debug : errors).push_back(line);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(handle); }

std::vector<std::string> LogCapture::Debug() const {
    std::lock_guard lock(mutex);
    return debug;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(mutex);
    return errors;
}

// The caller holds the capture's mutex. An empty part matches as soon as there is one line.
static bool AnyContains(const std::vector<std::string>& lines, std::string_view part) {
    for (auto& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

bool LogCapture::HasDebug(std::string_view part) const {
    std::lock_guard lock(mutex);
    return AnyContains(debug, part);
}

bool LogCapture::HasError(std::string_view part) const {
    std::lock_guard lock(mutex);
    return AnyContains(errors, part);
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    debug.clear();
    errors.clear();
}

}  // namespace engine
