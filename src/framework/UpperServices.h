#pragma once

#include <functional>
#include <string>
#include <vector>

namespace krov {

// One picture of the loading-screen rotation: its row number, where the
// picture is and the colour around it (0 to 255 per channel).
struct LoadingImageEntry {
    int no = 0;
    std::string imageRoute;
    std::string loadingImageName;
    int r = 0, g = 0, b = 0;
};

// What the framework's views, popups, sounds and loading scene ask of the
// areas above it (text tables, widgets, options, the battle link, the
// tutorial). Those areas sit higher in the link order, so each one fills its
// own entries when it starts; an entry left empty answers the neutral value
// noted beside it. Main thread only.
struct UpperServices {
    // The UI text of a number; empty: the empty text.
    std::function<std::string(int)> uiString;
    // A toast of `message` for `time` seconds after `delay` seconds; empty: nothing shown.
    std::function<void(const std::string& message, float time, float delay)> showToast;
    // The effect-sound volume of the options; empty: 0, no effect sound.
    std::function<float()> effectSoundSetting;
    // The battle link is still joined to the battle server; empty: false.
    std::function<bool()> isBattleLinkConnecting;
    // Shows the lobby's fixed top bar; empty: nothing.
    std::function<void()> showFixedTopBar;
    // The loading-screen pictures; empty: none.
    std::function<std::vector<LoadingImageEntry>()> loadingImages;
    // Seconds each loading-screen picture stays; empty: 0.
    std::function<int()> loadingImageRotationTime;
    // Ends the battle field: forgets the registered object views, resets the
    // in-battle pools and releases the battle manager; empty: nothing.
    std::function<void()> releaseBattleField;

    static UpperServices& Get();
    // Empties every entry (a fresh start of the client, or the next test).
    static void Reset();

    static std::string UIString(int no);
    static void ShowToast(const std::string& message, float time, float delay);
    static float EffectSoundSetting();
    static bool IsBattleLinkConnecting();
};

}  // namespace krov
