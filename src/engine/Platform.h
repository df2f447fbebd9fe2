#pragma once
// Facts about the device the game runs on; settable so tests and the desktop build can pose.
// They are the current engine's: every engine starts from the defaults below.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

namespace engine {

struct SafeRect {
    float x = 0, y = 0, width = 0, height = 0;  // in screen pixels, origin bottom-left
};

// The engine's platform facts; read and written through Platform.
struct PlatformState {
    std::mutex mutex;                          // guards the profile folder and the device id
    std::string applicationId = "com.halvane.brumalo";
    std::filesystem::path profile;             // empty: the default, found on first use
    std::string deviceId;
    std::atomic<bool> online{true};
    int targetFrameRate = -1;
    bool keepAwake = false;
    SafeRect safeArea{0, 0, 540, 960};
    int width = 540;
    int height = 960;
    float dpi = 160;                           // dots per inch of the screen
};

class Platform {
public:
    static const std::string& ApplicationIdentifier();          // the package name
    static void SetApplicationIdentifier(std::string id);

    static std::filesystem::path ProfileFolder();               // --profile, else $XDG_DATA_HOME/brumalo, else ~/.local/share/brumalo
    static void SetProfileFolder(std::filesystem::path folder);

    // Generated once per profile and kept in "device_id" in the profile folder.
    static std::string DeviceIdentifier();
    static void SetDeviceIdentifier(std::string id);            // tests pose as a given device

    static bool InternetReachable();
    static void SetInternetReachable(bool reachable);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool KeepAwake();
    static void SetKeepAwake(bool awake);

    static SafeRect SafeArea();
    static void SetSafeArea(SafeRect rect);
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    static float ScreenDpi();
    static void SetScreenDpi(float dpi);
};

}  // namespace engine
