#include "engine/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "engine/OneLine.h"
#include "engine/PrefsError.h"

namespace engine {
namespace {

// This process's command line, its arguments joined by spaces, cut short for a message.
std::string CommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    for (char& c : text)
        if (c == '\0') c = ' ';
    if (auto slash = text.rfind('/', text.find(' ')); slash != std::string::npos) text.erase(0, slash + 1);
    if (text.size() > 120) text = text.substr(0, 117) + "...";
    return OneLine(text);
}

}  // namespace

ProfileLock::ProfileLock(const std::filesystem::path& folder) {
    const auto file = folder / FileName;
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Another user's lock file still locks; it only cannot say who holds it.
    if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw PrefsError(fmt::format("[Prefs] cannot make the lock file {}: {}", file.string(), std::strerror(errno)),
                         PrefsError::Kind::NotWritable);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        fd = -1;
        if (error != EWOULDBLOCK)
            throw PrefsError(fmt::format("[Prefs] cannot lock {}: {}", file.string(), std::strerror(error)));
        throw PrefsError(InUseMessage(folder), PrefsError::Kind::InUse);
    }
    // Who holds it, for the next one to read; a failure here leaves the lock working all the same.
    const auto text = fmt::format("pid {} ({})\n", ::getpid(), CommandLine());
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] auto written = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

ProfileLock::~ProfileLock() {
    if (fd >= 0) ::close(fd);   // closing the last descriptor releases the lock
}

std::string ProfileLock::InUseMessage(const std::filesystem::path& folder) {
    auto holder = Holder(folder);
    return fmt::format("[Prefs] the profile {} is in use by another Brumalo ({}); close it first, or choose another "
                       "--profile folder",
                       folder.string(), holder.empty() ? "a process that has not said who it is" : holder);
}

bool ProfileLock::Held(const std::filesystem::path& folder) {
    const int probe = ::open((folder / FileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (probe < 0) return false;
    // A shared lock is refused only while someone holds the exclusive one; it is let go at once.
    const bool held = ::flock(probe, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(probe);
    return held;
}

std::string ProfileLock::Holder(const std::filesystem::path& folder) {
    std::ifstream in(folder / FileName);
    std::string line;
    std::getline(in, line);
    return OneLine(line);
}

}  // namespace engine
