#pragma once
// Debug and error log channels with pluggable sinks; safe to call from any thread.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogChannel { Debug, Error };

class Log {
public:
    using Sink = std::function<void(LogChannel, const std::string&)>;

    static void Debug(std::string_view line);                  // writes to the debug channel
    static void Error(std::string_view line);                  // writes to the error channel
    static void Write(LogChannel channel, std::string_view line);
    static int AddSink(Sink sink);                             // returns a handle for RemoveSink
    static void RemoveSink(int handle);
    static void SetConsoleEnabled(bool debug, bool error);     // console sink (stdout/stderr)
};

// Collects every line written while it lives; tests assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Debug() const;                    // debug lines so far
    std::vector<std::string> Errors() const;                   // error lines so far
    bool HasDebug(std::string_view part) const;                // a debug line contains `part`
    bool HasError(std::string_view part) const;                // an error line contains `part`
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<std::string> debug;
    std::vector<std::string> errors;
    int handle;
};

}  // namespace engine
