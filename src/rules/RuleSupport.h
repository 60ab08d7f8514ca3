#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/TextFormat.h"

#include <memory>

namespace krov {

enum class LadderTier : int;
enum class WealthType : int;
class CardData;
class QuestData;
class ShopItemPackData;
class SubStoryData;

// The game rules the features share live in rules/, one header per domain,
// in namespace KROVUtil. Rules keep no state, call no server, log a failure
// as "[KROVUtil] Method, detail" and answer a neutral value; the only thing
// they show the user is a refusal toast with the failure sound. Main thread
// only. They read the data tables, the derived indexes and the client's
// state records; the table-text test HasStringValue, which the tables
// themselves use, is the framework's (framework/TableText.h).
//
// Below is what the rule bodies share.
namespace rules {

// "[KROVUtil] <method>, <detail>" through the error log.
void LogRuleError(std::string_view method, std::string_view detail);
// The same with the value the line is about passed as additional data.
void LogRuleError(std::string_view method, std::string_view detail, std::string_view additionalData);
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
uint64_t HeldWealth(WealthType wealthType);
// The user's purchase record of a pack (the event shop's own when asked), or none.
std::shared_ptr<const ShopItemPackData> ShopPurchase(int shopItemPackTableNo, bool isEventItem);
// The most of a wealth a user may hold; none when the limit index cannot be had.
std::optional<uint64_t> WealthLimit(WealthType wealthType);

// The top kingdom level (row 1 of the kingdom table); none without it.
std::optional<int> KingdomMaxLevel();
// The user's records of a story stage and of a quest, or none.
std::shared_ptr<const SubStoryData> SubStory(int subStoryTableNo);
std::shared_ptr<const QuestData> Quest(int questTableNo);
// Every card the user owns, in the order of the owned-card store.
std::vector<std::shared_ptr<CardData>> OwnedCards();

// Where the reads above come from; a test may put its own in place (an
// empty member keeps the client's own source).
struct StateSource {
    std::function<uint64_t()> signedInUserNo;
    std::function<std::optional<SignedInUserFacts>()> signedInUser;
    std::function<uint64_t(WealthType)> heldWealth;
    std::function<std::shared_ptr<const ShopItemPackData>(int, bool)> shopPurchase;
    std::function<std::optional<uint64_t>(WealthType)> wealthLimit;
    std::function<std::optional<int>()> kingdomMaxLevel;
    std::function<std::shared_ptr<const SubStoryData>(int)> subStory;
    std::function<std::shared_ptr<const QuestData>(int)> quest;
    std::function<std::vector<std::shared_ptr<CardData>>()> ownedCards;
};
void SetStateSource(StateSource source);

// Feedback and the music choice of the sound controllers.
void ShowToast(const std::string& message, float time, float delay);
void PlayEffectSound(const std::string& soundPath, const std::string& soundName, float delay);
std::string LobbyMusicName();

}  // namespace rules
}  // namespace krov
