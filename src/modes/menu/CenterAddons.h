#pragma once

#include <map>
#include <memory>
#include <vector>

#include "modes/menu/BattleMenuPageCenterAddonBase.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;
enum class LadderTier : int;
class BoosterPackDetailInfoTooltip;
class CrystalPackButton;
class LeagueScheduleData;
class ProductDirectingComponent;
class ProductItemInfo;
class TableArenaPassData;
class UserArenaLevelInfoGauge;
class WinningStreakUIComponent;

// The player's standing in the shown mode: tier, score and streak, or the
// arena level gauge for the win-card modes.
class BattleMenuPageCenterAddonUserInfo : public BattleMenuPageCenterAddonBase {
public:
    enum class Parts : int { DefaultModeParent = 1, ArenaModeParent = 2, WinningStreakUI = 10 };
    enum class DefaultModeParts : int { TierImage = 1, TierName = 2, TrophyIconParent = 10, TrophyScore = 11 };
    enum class ArenaModeParts : int { ArenaLevelInfoParent = 1, ArenaLevelGuidButton = 10 };

    using IconDictionary = std::map<BattleModeType, engine::GameObject*>;

    bool Initialize() override;
    void SetData(BattleModeType battleModeType);
    void ArenaLevelGuideButtonClick();
    // Adds the numbered children of `dest` under their numbers as modes,
    // keeping a mode already held; nothing without `dest` or `target`.
    static void InitializeIconDictionary(engine::GameObject* dest, IconDictionary* target);
    // Shows the icon of the mode and hides the others.
    static void SetIconActiveMatchingBattleModeType(BattleModeType battleModeType, const IconDictionary* target);

private:
    void SetDefault(LadderTier tier, int score, int winningStreak);

    engine::Ref<engine::GameObject> _defaultModeParent;
    engine::Ref<engine::UILabel> _trophyScoreLabel;
    engine::Ref<engine::UITexture> _userTierTexture;
    engine::Ref<engine::UILabel> _userTierName;
    engine::Ref<engine::GameObject> _arenaModeParent;
    engine::Ref<UserArenaLevelInfoGauge> _arenaLevelInfoGauge;
    engine::Ref<engine::UIButton> _arenaLevelGuideButton;
    engine::Ref<WinningStreakUIComponent> _winningStreakUIComponent;
    BattleModeType _currentBattleModeType{};
};

// A promotional picture chosen by the init table.
class BattleMenuPageCenterAddonUpdateImage : public BattleMenuPageCenterAddonBase {
public:
    enum class Parts : int { kTitle = 1, kImage = 2 };

    bool Initialize() override;
    void Active() override;

private:
    engine::Ref<engine::UILabel> _title;
    engine::Ref<engine::UITexture> _imageTexture;
};

// The rewards of the league season's arena pass.
class BattleMenuPageCenterAddonArenaPassPreview : public BattleMenuPageCenterAddonBase {
public:
    enum class Parts : int { SeasonNumber = 0, Title = 1, ItemGrid = 10 };

    bool Initialize() override;
    void SetData(const std::shared_ptr<LeagueScheduleData>& schedule, int arenaPassTableDataNo);
    void SetUI();
    // A card reward opens the card's information; other rewards do nothing.
    void OnRewardClickAction(ProductItemInfo* item);
    const std::vector<engine::Ref<ProductItemInfo>>& productItemInfoList() const { return _productItemInfoList; }

private:
    ProductItemInfo* GetFreeItem();

    engine::Ref<engine::UILabel> _seasonNumber;
    engine::Ref<engine::UILabel> _title;
    engine::Ref<engine::UIGrid> _productItemGrid;
    std::vector<engine::Ref<ProductItemInfo>> _productItemInfoList;
    uint64_t _seasonNo = 0;
    const TableArenaPassData* _arenaPassTableData = nullptr;
};

// The daily battle reward count and the crystal pack.
class BattleMenuPageCenterAddonBattleReward : public BattleMenuPageCenterAddonBase {
public:
    enum class Parts : int { DailyRewardInfo = 1, CrystalPackInfo = 2 };
    enum class DailyRewardParts : int { RewardCountLabel = 1, DisableObject = 2 };
    enum class CrystalPackParts : int { CrystalPakButton = 1, InfoButton = 2, ToolTipParent = 3 };
    static constexpr const char* TOOLTIP_PREFAB_PATH = "UIPrefab/BoosterPackDetailInfoTooltip";

    bool Initialize() override;
    void Active() override;
    void OpenToolTipUI();
    void CloseToolTipUI();

private:
    engine::Ref<engine::GameObject> _dailyRewardParent;
    engine::Ref<engine::UILabel> _dailyRewardCountLabel;
    engine::Ref<engine::GameObject> _dailyRewardDisableObj;
    engine::Ref<engine::GameObject> _crystalPackParent;
    engine::Ref<CrystalPackButton> _crystalPackButton;
    engine::Ref<engine::UIButton> _infoButton;
    engine::Ref<engine::GameObject> _packToolTipParent;
    engine::Ref<BoosterPackDetailInfoTooltip> _packToolTip;
    engine::Ref<ProductDirectingComponent> _productDirectingComponent;
};

}  // namespace krov
