/*
 * Gives the rest of the program its per-user folder, a lasting device id, and plain settings for
 * network, frame rate and screen. All of it lives in the current engine's platform state, so an
 * engine must exist before any call. Folder and device id are worked out on first use, then kept
 * under one mutex; the id's file lies in that folder, so the folder is settled first.
 */
#include "engine/Platform.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

PlatformState& S() { return Engine::Instance().platform(); }

std::filesystem::path DefaultProfile() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brumalo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brumalo";
    return std::filesystem::current_path() / ".brumalo";
}

std::string NewDeviceId() {
    std::random_device rd;
    // Both ends are inclusive, so the draw is always a valid index into the 16 digits; 32 draws
    // make 128 bits.
    std::uniform_int_distribution<int> hex(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[hex(rd)];
    return id;
}

}  // namespace

const std::string& Platform::ApplicationIdentifier() { return S().applicationId; }
void Platform::SetApplicationIdentifier(std::string id) { S().applicationId = std::move(id); }

std::filesystem::path Platform::ProfileFolder() {
    std::lock_guard lock(S().mutex);
    if (S().profile.empty()) S().profile = DefaultProfile();
    return S().profile;
}

void Platform::SetProfileFolder(std::filesystem::path folder) {
    std::lock_guard lock(S().mutex);
    S().profile = std::move(folder);
    // Forgets the id of the old folder, so the next request reads or creates one in the new
    // folder.
    S().deviceId.clear();
}

std::string Platform::DeviceIdentifier() {
    // Called before locking, because ProfileFolder takes the same mutex.
    auto folder = ProfileFolder();
    std::lock_guard lock(S().mutex);
    if (!S().deviceId.empty()) return S().deviceId;
    auto file = folder / "device_id";
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && !id.empty()) {
        S().deviceId = id;
        return id;
    }
    id = NewDeviceId();
    // A failure here is not handled on its own: the write below then fails and is logged, and the
    // id still serves for this run.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(file, std::ios::trunc);
    if (!(out << id << '\n')) Log::Error(fmt::format("[Platform] cannot keep the device id in {}", file.string()));
    S().deviceId = id;
    return id;
}

void Platform::SetDeviceIdentifier(std::string id) {
    std::lock_guard lock(S().mutex);
    // Held in memory only, never written to the file; an empty id makes the next request go back
    // to the file.
    S().deviceId = std::move(id);
}

bool Platform::InternetReachable() { return S().online.load(); }
void Platform::SetInternetReachable(bool reachable) { S().online.store(reachable); }

int Platform::TargetFrameRate() { return S().targetFrameRate; }
void Platform::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Platform::KeepAwake() { return S().keepAwake; }
void Platform::SetKeepAwake(bool awake) { S().keepAwake = awake; }

SafeRect Platform::SafeArea() { return S().safeArea; }
void Platform::SetSafeArea(SafeRect rect) { S().safeArea = rect; }
int Platform::ScreenWidth() { return S().width; }
int Platform::ScreenHeight() { return S().height; }
void Platform::SetScreenSize(int width, int height) {
    S().width = width;
    S().height = height;
}
float Platform::ScreenDpi() { return S().dpi; }
void Platform::SetScreenDpi(float dpi) { S().dpi = dpi; }

}  // namespace engine
