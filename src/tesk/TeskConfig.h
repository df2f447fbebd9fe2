#pragma once
// Global configuration flags of the framework.

struct TeskConfig {
    static inline bool isAndroid = true;
    static inline bool IsIOS = false;
    static inline bool CheatEnable = false;
    static inline bool LogEnable = false;  // debug lines print only while set
    static bool IsEditor() { return false; }
    static bool IsAndroid() { return isAndroid; }
};
