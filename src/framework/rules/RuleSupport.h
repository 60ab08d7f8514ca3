#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/TextFormat.h"

namespace krov {

enum class LadderTier : int;

namespace rules {

// "[KROVUtil] <method>, <detail>" through the error log.
void LogRuleError(std::string_view method, std::string_view detail);
// UI string N in the current language.
std::string UIString(int tableNo);
// The format text filled with the arguments; a format that cannot be
// filled is logged and shown unfilled.
std::string FormatText(std::string_view method, const std::string& format, const std::vector<FormatArgument>& arguments);
std::string FormatUIString(std::string_view method, int tableNo, const std::vector<FormatArgument>& arguments);
std::string ToLower(std::string text);

// What the rules read of the signed-in account. These reach the client's
// state records; each is one place to change when those records change.
uint64_t SignedInUserNo();
struct SignedInUserFacts {
    int level = 0;
    LadderTier tier{};
    int ladderPoint = 0;
};
std::optional<SignedInUserFacts> SignedInUser();

// Feedback and the music choice of the sound controllers.
void ShowToast(const std::string& message, float time, float delay);
void PlayEffectSound(const std::string& soundPath, const std::string& soundName, float delay);
std::string LobbyMusicName();

}  // namespace rules
}  // namespace krov
