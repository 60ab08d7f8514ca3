#pragma once

#include <optional>
#include <string_view>

namespace krov {

class CardData;
class TableCardData;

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

// The card rules, over a card's view; none stands for a missing card.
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
