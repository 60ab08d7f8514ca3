#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/PopupBase.h"

namespace engine {
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

class CardData;
class DeckInfoItem;

// The card choice of a kingdom card request: every owned card up to Unique
// that can still take copies, highest rarity first.
class DonationSelectPopup : public PopupBase {
public:
    enum class Parts : int { kTierLabel = 1, kRequestLabel = 2, kCardGrid = 3 };
    using DonationAction = std::function<void(const std::shared_ptr<CardData>&)>;

    void SetDonationAction(DonationAction action) { _donationAction = std::move(action); }
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void RefreshPopup();
    void DonationButtonClickAction(const std::shared_ptr<CardData>& card);

    const std::vector<std::shared_ptr<CardData>>& cards() const { return _cards; }
    const engine::UILabel* requestLabel() const { return _requestLabel; }

protected:
    void OnInitialize() override;

private:
    engine::UILabel* _tierLabel = nullptr;
    engine::UILabel* _requestLabel = nullptr;
    engine::UIGrid* _cardGrid = nullptr;
    std::vector<std::shared_ptr<CardData>> _cards;
    std::vector<DeckInfoItem*> _items;
    DonationAction _donationAction;
};

}  // namespace krov
