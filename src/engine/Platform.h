#pragma once
// Facts about the device the game runs on; settable so tests and the desktop build can pose.
#include <filesystem>
#include <string>

namespace engine {

struct SafeRect {
    float x = 0, y = 0, width = 0, height = 0;  // in screen pixels, origin bottom-left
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

    static void Reset();                                        // back to defaults (tests)
};

}  // namespace engine
