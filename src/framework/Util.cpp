#include "framework/Util.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/ui/Localization.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/NumberText.h"
#include "framework/Utf8.h"

namespace krov {

namespace {

// The running engine's device format; without an engine, the invariant one.
const engine::NumberFormat& DeviceNumberFormat() {
    static const engine::NumberFormat kInvariant;
    return engine::Engine::HasCurrent() ? engine::Engine::Current().numberFormat() : kInvariant;
}

std::string GroupDigits(uint64_t magnitude, bool negative) {
    const std::string& separator = DeviceNumberFormat().groupSeparator;
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + (digits.size() / 3) * separator.size() + 1);
    if (negative) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out.push_back(digits[i]);
    }
    return out;
}

// A number in the device's format, as the invariant reader takes it: group
// separators dropped, the decimal separator a point.
std::string ToInvariantNumber(std::string_view text) {
    const engine::NumberFormat& format = DeviceNumberFormat();
    std::string out(text);
    auto replaceAll = [&out](const std::string& from, std::string_view to) {
        if (from.empty()) return;
        for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
            out.replace(at, from.size(), to);
    };
    replaceAll(format.groupSeparator, "");
    replaceAll(format.decimalSeparator, ".");
    return out;
}

int ParseInt32(std::string_view text) {
    int value = 0;
    if (!TryParseInt32(text, value)) throw NumberFormatError("not an integer: '" + std::string(text) + "'");
    return value;
}

std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

int WeightOf(char32_t codePoint) { return utf8::Utf16Units(codePoint) * (codePoint < 0x80 ? 1 : 2); }

bool IsPlainExtension(std::string_view extension) {
    return !extension.empty() && std::all_of(extension.begin(), extension.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

DateTime DateTime::UtcNow() { return FromUnixMilliseconds(engine::Engine::Current().wallClock().UtcNowMs()); }

DateTime DateTime::Now() { return FromUnixMilliseconds(engine::Engine::Current().wallClock().LocalNowMs()); }

std::string Util::GetPriceStringFromValue(int32_t value) { return GetPriceStringFromValue(static_cast<int64_t>(value)); }

std::string Util::GetPriceStringFromValue(int64_t value) {
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return GroupDigits(magnitude, value < 0);
}

std::string Util::GetPriceStringFromValue(uint64_t value) { return GroupDigits(value, false); }

std::string Util::ConvertToSIText(std::string_view numberText) {
    static constexpr const char* kSuffixes[] = {"", "k", "M", "G", "T", "P"};
    const int length = static_cast<int>(numberText.size());
    const int group = length - 1 < 18 ? (length - 1) / 3 : 5;
    if (group < 1) return std::string(numberText);
    const size_t whole = static_cast<size_t>(length - 3 * group);
    return std::string(numberText.substr(0, whole)) + "." + numberText[whole] + kSuffixes[group];
}

int Util::RandomRange(int minInclusive, int maxExclusive) {
    return engine::Engine::Current().random().Range(minInclusive, maxExclusive);
}

std::string Util::StringFormat(const std::vector<std::string>& appendString) {
    std::string out;
    for (const auto& part : appendString) out += part;
    return out;
}

std::string Util::StringFormatForLocalizing(const std::vector<std::string>& appendString) {
    std::string out;
    for (const auto& key : appendString) out += engine::Localization::Get(key);
    return out;
}

bool Util::IsStringCheckToByte(std::string_view str, int maxByte, int minByte) {
    int weight = 0;
    for (char32_t c : utf8::Decode(str)) weight += WeightOf(c);
    return minByte <= weight && weight <= maxByte;
}

std::string Util::CutStringInByte(std::string_view str, int cutByte) {
    std::string out;
    int weight = 0;
    // Whole characters only: half of a character outside the basic plane is
    // no character, and no UTF-8 text can hold it.
    for (char32_t c : utf8::Decode(str)) {
        if (weight + WeightOf(c) > cutByte) break;
        weight += WeightOf(c);
        utf8::Append(out, c);
    }
    return out;
}

bool Util::IsRegexMatch(std::string_view str) {
    if (str.empty()) return false;
    static const std::wregex pattern(L"^[a-zA-Z0-9\uAC00-\uD7A3\u4E00-\u9FA5]*$");
    const std::u32string codePoints = utf8::Decode(str);
    const std::wstring wide(codePoints.begin(), codePoints.end());
    return std::regex_match(wide, pattern);
}

int Util::Sort(int x, int y, bool isOrderBy) {
    const int ascending = x < y ? -1 : (x > y ? 1 : 0);
    return isOrderBy ? -ascending : ascending;
}

int Util::CompareVersion(std::string_view currentVersion, std::string_view checkVersion) {
    const auto current = SplitAtDots(currentVersion);
    const auto check = SplitAtDots(checkVersion);
    for (size_t i = 0; i < std::min(current.size(), check.size()); ++i) {
        const int currentPart = ParseInt32(current[i]);
        const int checkPart = ParseInt32(check[i]);
        if (currentPart < checkPart) return -1;
        if (currentPart > checkPart) {
            Debug::Log("[QVUtil] CompareVersion, currentClientVersionNumber is bigger than server latestClientVersionNumber.");
            return 1;
        }
    }
    return 0;
}

int Util::VersionToNumber(std::string_view version) {
    std::vector<int> digits;
    for (const auto part : SplitAtDots(version)) digits.push_back(ParseInt32(part));
    // A version with more parts than an int holds digits is refused like a
    // part of 10 or more, never wrapped into another number.
    int64_t number = 0;
    for (const int digit : digits) {
        number = number * 10 + digit;
        if (digit >= 10 || number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min()) {
            Debug::LogErrorOnLocal("[QVUtil] VersionToNumber, tempVersionNumber is bigger than or equal to 10.");
            return -1;
        }
    }
    return static_cast<int>(number);
}

DateTime Util::ConvertUnixTimeToDateTime(std::string_view unixTime) {
    double value = 0;
    if (!TryParseDouble(ToInvariantNumber(unixTime), value))
        throw NumberFormatError("not a number: '" + std::string(unixTime) + "'");
    if (!(value >= static_cast<double>(DateTime::kMinUnixMilliseconds) &&
          value <= static_cast<double>(DateTime::kMaxUnixMilliseconds)))
        throw NumberFormatError("value out of range: '" + std::string(unixTime) + "'");
    return ConvertUnixTimeToDateTime(value);
}

DateTime Util::ConvertUnixTimeToDateTime(double unixTime) {
    if (std::isnan(unixTime)) return DateTime::FromUnixMilliseconds(0);
    const double held = std::clamp(unixTime, static_cast<double>(DateTime::kMinUnixMilliseconds),
                                   static_cast<double>(DateTime::kMaxUnixMilliseconds));
    return DateTime::FromUnixMilliseconds(std::llround(held));
}

double Util::ConvertDateTimeToUnixTime(DateTime dateTime) {
    return static_cast<double>((dateTime.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond);
}

int64_t Util::GetDateTimeNowSecond() {
    constexpr int64_t kNineHoursMs = 9 * 3600 * 1000LL;
    return (engine::Engine::Current().wallClock().LocalNowMs() - kNineHoursMs) / 1000;
}

engine::Vec3 Util::GetInputPosition() {
    const auto& touches = engine::Engine::Current().input().touches();
    if (touches.empty()) return {};
    return {touches.front().position.x, touches.front().position.y, 0};
}

bool Util::GetInputDown() {
    const auto& touches = engine::Engine::Current().input().touches();
    if (touches.empty()) return false;
    const auto phase = touches.front().phase;
    return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Stationary ||
           phase == engine::TouchPhase::Moved;
}

bool Util::GetInputUp() {
    const auto& touches = engine::Engine::Current().input().touches();
    return !touches.empty() && touches.front().phase == engine::TouchPhase::Ended;
}

namespace {
bool RayCastFromMainCamera(float rayLength, int layerMask, engine::RaycastHit& hit) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vec2 pointer = engine::Engine::Current().input().pointerPosition();
    return engine::Physics::Raycast(camera->ScreenPointToRay({pointer.x, pointer.y, 0}), rayLength, layerMask, hit);
}
}  // namespace

engine::GameObject* Util::RayCastTagObject(const std::string& tagName, float rayLength) {
    engine::RaycastHit hit;
    if (!RayCastFromMainCamera(rayLength, engine::Physics::kDefaultRaycastLayers, hit)) return nullptr;
    return hit.gameObject->CompareTag(tagName) ? hit.gameObject : nullptr;
}

bool Util::RayCastLayerObject(const std::string& LayerName, float rayLength, engine::GameObject*& pickedObject) {
    // The mask has the layer's own bit; the layer's number is no mask.
    const int mask = engine::Layers::Mask(engine::Engine::Current().layers().NameToLayer(LayerName));
    engine::RaycastHit hit;
    if (mask == 0 || !RayCastFromMainCamera(rayLength, mask, hit)) return false;
    pickedObject = hit.gameObject;
    return true;
}

void Util::UpdateResolutionToCamera(engine::Camera* cam, float nPerWidth, float nPerHeight) {
    if (!cam || cam->hasTargetTexture) return;
    const auto& screen = engine::Engine::Current().screen();
    const float widthRatio = screen.width() / nPerWidth;
    const float heightRatio = screen.height() / nPerHeight;
    if (widthRatio < heightRatio) cam->orthographicSize *= heightRatio / widthRatio;
}

void Util::SetActiveColor(engine::GameObject* obj, bool isActive) {
    if (!obj) return;
    const engine::Color tint = isActive ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
    if (auto* own = obj->GetComponent<engine::UIWidget>()) own->color = tint;
    for (auto* widget : obj->GetComponentsInChildren<engine::UIWidget>()) widget->color = tint;
}

void Util::ChangeLayer(engine::GameObject* obj, const std::string& layerName) {
    if (!obj) return;
    const int layer = engine::Engine::Current().layers().NameToLayer(layerName);
    if (layer < 0) {
        Debug::LogError("[Util] ChangeLayer, unknown layer " + layerName);
        return;
    }
    obj->SetLayerRecursively(layer);
}

void Util::DeleteFilesByExtension(const std::string& dirPath, std::string_view extension) {
    // The extension becomes part of a file pattern: wildcards, separators or
    // dots would reach other files.
    if (!IsPlainExtension(extension)) {
        Debug::LogError("[Util] DeleteFilesByExtension, not a plain extension: '" + std::string(extension) + "'");
        return;
    }
    namespace fs = std::filesystem;
    const std::string suffix = "." + std::string(extension);
    std::vector<fs::path> matches;
    for (const auto& entry : fs::recursive_directory_iterator(dirPath)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(suffix))
            matches.push_back(entry.path());
    }
    for (const auto& path : matches) fs::remove(path);
}

std::string Util::GetMacAdress() { return GetMacAdress("/sys/class/net"); }

std::string Util::GetMacAdress(const std::string& interfacesFolder) {
    namespace fs = std::filesystem;
    constexpr const char* kEthernetType = "1";
    std::vector<fs::path> interfaces;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(interfacesFolder, ec)) interfaces.push_back(entry.path());
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& folder : interfaces) {
        std::string type, address;
        if (!engine::ReadFile((folder / "type").string(), type) || TrimBlanks(type) != kEthernetType) continue;
        // Wireless interfaces report the Ethernet type too.
        if (fs::exists(folder / "wireless", ec) || fs::exists(folder / "phy80211", ec)) continue;
        if (!engine::ReadFile((folder / "address").string(), address)) continue;
        std::string text(TrimBlanks(address));
        if (text.empty()) continue;
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        return text;
    }
    return {};
}

}  // namespace krov
