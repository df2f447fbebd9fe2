#pragma once
// One process per profile: an advisory lock (flock) on the file "brumalo.lock" in the profile
// folder, held while the object lives and released by the system when the process ends, however
// it ends. The file says who holds it (process id and command line), so that a second process can
// name the holder; it is left in place afterwards, since removing it would race with the next one.
#include <filesystem>
#include <string>

namespace engine {

class ProfileLock {
public:
    static constexpr const char* FileName = "brumalo.lock";

    // Takes the lock of `folder`, which must exist. Throws PrefsError (Kind::InUse) naming the
    // profile and the holder when another process holds it, and (Kind::NotWritable) when the lock
    // file cannot be made.
    explicit ProfileLock(const std::filesystem::path& folder);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // "pid 1234 (brumalo sim --minutes 3)": who holds the lock of `folder` as its file says; empty
    // when nobody wrote it.
    static std::string Holder(const std::filesystem::path& folder);
    // Whether another process holds the lock of `folder` now, found without taking it.
    static bool Held(const std::filesystem::path& folder);
    // "[Prefs] the profile DIR is in use by another Brumalo (pid ...); close it first, ...".
    static std::string InUseMessage(const std::filesystem::path& folder);

private:
    int fd = -1;
};

}  // namespace engine
