#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace krov {

enum class CardRarity : int;

class CardData;
class TableCardData;

// Cards, levels and costs. Stateless; a failure is logged and answered
// neutrally (rules/RuleSupport.h).
namespace KROVUtil {

int GetNextLevelCardExp(const CardData* cardData);
int GetNextLevelCardUpgradeCost(const CardData* cardData);
int GetCardGaugeMaxValue(const CardData* cardData);
int GetRemainingCardCountToMaximum(const CardData* cardData);
bool CheckAbleToGetCard(const CardData* cardData);
int GetNextLevelKingdomCardExp(const CardData* cardData);
int GetNextLevelKingdomCardUpgradeCost(const CardData* cardData);
int GetKingdomCardGaugeMaxValue(const CardData* cardData);
int GetCardUILevel(const CardData* cardData);
int GetCardUILevel(CardRarity rarity, int level);
int GetUILevelToCardLevel(CardRarity rarity, int level);
// False, with the reason in popupText, when the refund would pass the wealth limit.
bool IsAbleToReceiveSpecialRefound(int originCardTableNo, std::string& popupText);
bool IsUserMaxLevelExpOverLimit(int currentUserLevel, int currentExp);
bool IsKingdomMaxLevelExpOverLimit(int currentKingdomLevel, int currentExp);
// Fills the list (when given) with the owned cards up to maxRarity that can
// still use copies; true when there is at least one.
bool GetRequestDonationAbleCardList(CardRarity maxRarity, std::vector<std::shared_ptr<CardData>>* cardDataList);
// 3 to 6 of the given cards, drawn at random, in the order given.
std::vector<std::shared_ptr<CardData>> GetRandomCardDataList(const std::vector<std::shared_ptr<CardData>>& cardDataList);

}  // namespace KROVUtil

namespace rules {

// What the card rules read of an owned card.
struct CardView {
    const TableCardData* cardTableData = nullptr;
    int level = 0;  // stored level, from 1
    int maxLevel = 0;
    int quantity = 0;  // copies held
};
// The card's view; none for no card.
std::optional<CardView> ViewOf(const CardData* cardData);

// The card rules above that take a card, over its view; none stands for a
// missing card.
int NextLevelCardExp(const std::optional<CardView>& card);
int NextLevelCardUpgradeCost(const std::optional<CardView>& card);
int CardGaugeMaxValue(const std::optional<CardView>& card);
int RemainingCardCountToMaximum(const std::optional<CardView>& card);
bool AbleToGetCard(const std::optional<CardView>& card);
int CardUILevel(const std::optional<CardView>& card);
int NextLevelKingdomCardExp(const std::optional<CardView>& card);
int NextLevelKingdomCardUpgradeCost(const std::optional<CardView>& card);
int KingdomCardGaugeMaxValue(const std::optional<CardView>& card);

}  // namespace rules
}  // namespace krov
