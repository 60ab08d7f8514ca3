#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/ContentsUIBase.h"
#include "framework/DateTime.h"
#include "kingdom/battle/KingdomNonUnitStats.h"

namespace engine {
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

enum class UnitSummonType : int;
enum class WealthType : int;

class KingdomCardInfoItem;
class KingdomData;
class KROVTimer;
class TableKingdomData;
class TableKingdomInfoData;

// The kingdom battle page of the player's own kingdom: its battle deck,
// castle and guardian with their stats, and its levels and scores. The King
// also gets the deck setting, live only while the deck-setting phase runs,
// and the castle and guardian upgrades.
class KingdomBattleInfoView final : public ContentsUIBase {
public:
    enum class Parts : int {
        kKingdomDeckNameLabel = 1,
        kKingdomCardListGrid = 2,
        kCardViewButton = 3,
        kKingdomDeckSettingButton = 4,
        kDeckSettingRemainingTimeLabel = 5,
        kKingdomCastleStatsParent = 10,
        kKingdomGuardianStatsParent = 11,
        kKingdomStatsParent = 20,
        kBackButton = 99,
    };
    enum class DeckSettingButtonParts : int { kIconSprite = 1 };
    enum class NonUnitParts : int { kLvLabel = 1, kUpgradeButton = 2, kStatsParent = 3 };
    enum class KingdomStats : int {
        kKingdomLv = 1,
        kCastleLv = 2,
        kGuardianLv = 3,
        kRoundRanking = 4,
        kRoundScore = 5,
        kSeasonRanking = 6,
        kSeasonScore = 7,
    };
    // The castle's and guardian's stat kinds; the stat lines themselves go by line index from 0.
    enum class NonUnitStats : int { kHp = 1, kDamage = 2, kAttackSpeed = 3, kDamagePerSecond = 4 };
    static constexpr int KINGDOM_DECK_INDEX = 1;
    static constexpr int64_t DECK_SETTING_LIVE_DELAY_MS = 5000;

    // Fetches the player's kingdom again, then opens on it.
    void OpenViewWithSetData();
    void OpenView() override;
    void SetData();
    void SetUI();

    void CardViewButtonClick();
    void DeckSettingButtonClick();
    void KingdomCastleUpgradeButtonClick();
    void KingdomGuardianUpgradeButtonClick();
    void KingdomNonUnitUpgradeAction(UnitSummonType unitSummonType, WealthType wealthType, int cost);
    void SelectCardItem();
    void BackButtonClick();

    bool isKingdomDeckSettingTime() const { return _isKingdomDeckSettingTime; }
    const std::vector<engine::Ref<KingdomCardInfoItem>>& kingdomCardInfoItemList() const { return _kingdomCardInfoItemList; }

protected:
    void OnInitialize() override;

private:
    // The parts of the castle or the guardian block.
    struct NonUnitBlock {
        engine::GameObject* parent;
        engine::UILabel* level;
        engine::GameObject* upgradeButton;
        const kingdom_non_unit::StatLines& stats;
    };
    void SetDeckCardList();
    void SetDeckSettingTime(bool isKing);
    // The block's level, or none without the record.
    std::optional<int> SetNonUnitBlock(const NonUnitBlock& block, UnitSummonType type, bool isKing);
    void OpenNonUnitUpgrade(UnitSummonType unitSummonType);
    void RequestNonUnitUpgrade(UnitSummonType unitSummonType, WealthType wealthType);
    void SetKingdomStat(KingdomStats stat, const std::string& text);

    engine::Ref<engine::UILabel> _kingdomDeckNameLabel;  // the layout's own text
    engine::Ref<engine::UIGrid> _kingdomCardListGrid;
    std::vector<engine::Ref<KingdomCardInfoItem>> _kingdomCardInfoItemList;
    engine::Ref<engine::GameObject> _kingdomDeckSettingButton;
    engine::Ref<engine::UISprite> _kingdomDeckSettingButtonIconSprite;
    engine::Ref<engine::UILabel> _deckSettingRemainingTimeLabel;
    engine::Ref<engine::GameObject> _kingdomCastleStatsParent;
    engine::Ref<engine::UILabel> _kingdomCastleLvLabel;
    engine::Ref<engine::GameObject> _kingdomCastleUpgradeButton;
    kingdom_non_unit::StatLines _kingdomCastleStatsDictionary;
    engine::Ref<engine::GameObject> _kingdomGuardianStatsParent;
    engine::Ref<engine::UILabel> _kingdomGuardianLvLabel;
    engine::Ref<engine::GameObject> _kingdomGuaridanUpgradeButton;
    kingdom_non_unit::StatLines _kingdomGuardianStatsDictionary;
    std::map<int, engine::Ref<engine::UILabel>> _kingdomStatsDictionary;
    const TableKingdomData* _kingdomTableData = nullptr;
    const TableKingdomInfoData* _kingdomInfoTableData = nullptr;
    std::shared_ptr<KingdomData> _kingdomData;
    bool _isKingdomDeckSettingTime = false;
    std::optional<DateTime> _kingdomDeckSettingStartTime;
    std::optional<DateTime> _kingdomDeckSettingEndTime;
    KROVTimer* _kingdomDeckSettingStartTimer = nullptr;
    KROVTimer* _kingdomDeckSettingEndTimer = nullptr;
};

}  // namespace krov
