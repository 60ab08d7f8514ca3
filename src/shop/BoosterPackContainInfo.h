#pragma once

#include <map>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class PackIpTypeListUIComponent;
enum class CardRarity : int;

// What one or more booster packs hold: the gold and candy ranges, the
// number of cards and the cards per rarity, summed over tier-pack rows,
// and the series whose cards they hold.
class BoosterPackContainInfo : public engine::Component {
public:
    enum Parts { kGoldInfoLabel = 1, kTotalCardQuantityLabel = 2, kCardContainInfoParent = 3, kCandyContainInfo = 10,
                 kIpTypeIconListUI = 20 };
    enum CardInfoParts { kCardRarityIcon = 1, kCardValueLabel = 2 };
    static constexpr const char* CARD_RARITY_NAME_PREFIX = "card_tier_";

    void Initialize();
    void SetData(int tierPackTableNo) { SetData(std::vector<int>{tierPackTableNo}); }
    // Every row must exist (the sums fail on a missing one).
    void SetData(const std::vector<int>& tierPackTableNoList);

    const std::vector<int>& tierPackTableLinkList() const { return _tierPackTableLinkList; }

private:
    struct RarityRow {
        engine::GameObject* object = nullptr;
        engine::UISprite* icon = nullptr;
        engine::UILabel* value = nullptr;
    };
    void SetUI();
    // The distinct series of the rows' pack types, hidden without rows.
    void SetIpTypeList();

    engine::UILabel* _boosterPackGoldInfo = nullptr;
    engine::UILabel* _boosterPackCandyInfo = nullptr;  // optional
    engine::UILabel* _boosterPackContainTotalCardQuantity = nullptr;
    std::vector<RarityRow> _rarityRows;
    PackIpTypeListUIComponent* _ipTypeListUIComponent = nullptr;  // optional
    std::vector<std::pair<CardRarity, int>> _boosterPackContainCardRarityInfo;
    int _boosterTotalMinimumGold = 0;
    int _boosterTotalMaximumGold = 0;
    int _boosterTotalCardQuantity = 0;
    int _boosterTotalMinimumCandy = 0;
    int _boosterTotalMaximumCandy = 0;
    std::vector<int> _tierPackTableLinkList;
    bool _isInitialize = false;
};

}  // namespace krov
