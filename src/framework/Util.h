#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "framework/DateTime.h"

namespace engine {
class Camera;
class GameObject;
}

namespace krov {

// A text that should hold a number does not.
class NumberFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's general helpers: number texts, text weights, versions, time,
// touch input and a few scene and file functions.
class Util {
public:
    // The separators at which resource paths are split.
    static constexpr std::string_view PATH_SEPERATOR = "/\\";

    // Digits grouped by three with the device's group separator: 1234567 gives "1,234,567".
    static std::string GetPriceStringFromValue(int32_t value);
    static std::string GetPriceStringFromValue(int64_t value);
    static std::string GetPriceStringFromValue(uint64_t value);
    // A text of digits shortened with an SI suffix, cut not rounded: 12345 gives "12.3k".
    static std::string ConvertToSIText(std::string_view numberText);
    static std::string StringFormat(const std::vector<std::string>& appendString);
    // Each text taken as a key of the UI toolkit's localisation table, the entries joined.
    static std::string StringFormatForLocalizing(const std::vector<std::string>& appendString);

    // A text's weight counts each UTF-16 unit 1 when it is ASCII, else 2.
    static bool IsStringCheckToByte(std::string_view str, int maxByte, int minByte);
    // The longest beginning of the text whose weight does not exceed cutByte.
    static std::string CutStringInByte(std::string_view str, int cutByte);
    // Only ASCII letters and digits, Hangul syllables and CJK ideographs; false when empty.
    static bool IsRegexMatch(std::string_view str);

    static bool CheckNumberIsInRange(int checkNum, int start, int end) { return start <= checkNum && checkNum <= end; }
    // Three-way comparison, ascending unless isOrderBy asks for descending.
    static int Sort(int x, int y, bool isOrderBy);

    // As many random swaps as the list has elements.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int a = RandomRange(0, count);
            const int b = RandomRange(0, count);
            std::swap(list[a], list[b]);
        }
    }

    // -1 when the current version is older, 1 when newer, 0 when the common
    // positions agree. Throws NumberFormatError for a part that is no integer.
    static int CompareVersion(std::string_view currentVersion, std::string_view checkVersion);
    // One decimal digit per part ("1.2.3" gives 123); -1 when a part is 10 or
    // more or the number does not fit an int. Throws NumberFormatError for a
    // part that is no integer, wherever it stands.
    static int VersionToNumber(std::string_view version);

    // Time. The text is a number in the device's format. Throws
    // NumberFormatError for a text that is no number or a time outside the
    // calendar; a number outside it is held at the nearer end.
    static DateTime ConvertUnixTimeToDateTime(std::string_view unixTime);
    static DateTime ConvertUnixTimeToDateTime(double unixTime);
    static double ConvertDateTimeToUnixTime(DateTime dateTime);
    // Whole seconds from 1970-01-01 09:00:00 to the device's local time now.
    static int64_t GetDateTimeNowSecond();
    static bool IsTimeOver(DateTime time) { return IsTimeOver(time, DateTime::UtcNow()); }
    static bool IsTimeOver(DateTime time, DateTime currentTime) { return time <= currentTime; }

    // Touch input: the first touch.
    static engine::Vec3 GetInputPosition();
    static bool GetInputDown();
    static bool GetInputUp();

    // The object the main camera sees under the pointer within
    // rayLength when its tag is tagName; none otherwise.
    static engine::GameObject* RayCastTagObject(const std::string& tagName, float rayLength);
    // The same ray, hitting only the named layer.
    static bool RayCastLayerObject(const std::string& LayerName, float rayLength, engine::GameObject*& pickedObject);
    // Widens an orthographic camera rendering to a screen narrower than the
    // design aspect nPerWidth : nPerHeight.
    static void UpdateResolutionToCamera(engine::Camera* cam, float nPerWidth, float nPerHeight);

    // Tints the object's widget and every active widget below it white, or
    // grey when not active.
    static void SetActiveColor(engine::GameObject* obj, bool isActive);

    // Moves the object and every object below it, inactive ones too, to the named layer.
    static void ChangeLayer(engine::GameObject* obj, const std::string& layerName);
    // Deletes the files "*.<extension>" in the folder and below it. Only a
    // plain extension is accepted: another is logged as an error and deletes
    // nothing. Throws std::filesystem::filesystem_error for a folder that
    // does not exist.
    static void DeleteFilesByExtension(const std::string& dirPath, std::string_view extension);
    // The hardware address of the first Ethernet interface, as "AA:BB:...", or "".
    static std::string GetMacAdress();
    static std::string GetMacAdress(const std::string& interfacesFolder);

private:
    // The engine's uniform integer in [minInclusive, maxExclusive).
    static int RandomRange(int minInclusive, int maxExclusive);
};

}  // namespace krov
