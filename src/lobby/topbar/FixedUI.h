#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Link.h"
#include "engine/Math.h"
#include "framework/MonoSingleton.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

enum class WealthType : int;

class BuffDisplayParent;
class KingdomData;
class GainWealthUIDirectingPoolComponent;
class KingdomLevelInfoGauge;
class UserArenaLevelInfoGauge;
class UserLevelInfoGauge;
class WealthInfoBar;

// Draws the kingdom emblem on the top bar's mark part: the no-kingdom
// placeholder first, then, when the kingdom of that number (0 for none) is
// pooled, its emblem. The emblem widget belongs to the kingdoms.
using TopBarKingdomMark = engine::RequiredFunctionLink<void(engine::GameObject& mark, uint64_t kingdomNo), "TopBarKingdomMark">;

// The lobby's always-visible top bar: the player's box with a level gauge,
// the kingdom area and the wealth bars. Views refresh it after every change
// of what the player owns, with or without icons flying into the bars.
class FixedUI : public MonoSingleton<FixedUI> {
public:
    static constexpr const char* DIRECTING_OBJECT_NAME = "FixedUIGainWealthUIDirectingObject";
    static constexpr int DEFAULT_CREATE_UI_DIRECTING_OBJECT = 50;
    static constexpr int DEFAULT_CREATE_UI_DELTA_VALUE_DIRECTING_OBJECT = 3;
    // The delay before a bar or gauge counts when icons fly to it.
    static constexpr float DIRECTION_TIME = 0.5f;

    enum class InfoType : int {
        kUserInfo = 0, kGold = 1, kCandy = 2, kKingdomPoint = 3, kKingdomBattleTicket = 4, kWinCardCoupon = 5,
        kWorldRaidPoint = 6, kZorpCoin = 7, kCostumeCoin = 8, kKingdomInfo = 9, kCount = 10
    };
    enum class FixedUIDisplayMode : int {
        kNormal = 1, kKingdom = 2, kNormalWinCard = 3, kNormalWorldRaid = 4, kNormalCostumeCoin = 5, kZorpGame = 6,
        kZorpInGame = 7
    };
    enum class FixedUIUserInfoType : int { kUserLevelInfo = 0, kUserArenaInfo = 1 };
    enum class UIAnchorDirectingParentParts : int { kDirectingParent = 100 };
    enum class Parts : int {
        kUserInfo = 1, kKingdomInfo = 2, kWealthInfoBarParent = 3, kDescriptionLabel = 10,
        kDirectionObjectPoolParent = 100, kBuffDisplayParent = 1000
    };
    enum class UserInfoParts : int {
        kBackground = 0, kName = 1, kUserLevelParent = 2, kArenaLevelParent = 3, kEmoticonNewMark = 10,
        kPlacementNewMark = 11, kUsingEmoticonIcon = 50
    };
    enum class UsingEmoticonIconParts : int { kIconSprite = 1 };
    enum class KingdomInfoParts : int { kBackground = 0, kName = 1, kLevelParent = 2, kKingdomMark = 3 };
    enum class WealthInfoBarParts : int {
        kGoldInfoParent = 1, kCandyInfoParnt = 2, kKingdomPointInfoParent = 3, kKingdomBattleTicketInfoParent = 4,
        kWinCardCouponInfoParent = 5, kWorldRaidPointInfoParent = 6, kZorpCoinInfoParent = 7, kCostumeCoinInfoParent = 8
    };
    enum class DescriptionParts : int { kLabel = 1 };

    void Initialize();
    void SetDisplayMode(FixedUIDisplayMode displayMode, FixedUIUserInfoType userInfoType);
    // Refreshes the listed areas (all, in order, when the list is empty).
    void UpdateUIData(const std::vector<InfoType>& refreshTypes = {});
    // The same with icons flying from a world position to each area that gained.
    void UpdateUIDataWithDirection(engine::Vec3 startWorldPosition, const std::vector<InfoType>& refreshTypes = {});
    // Shows a gain already in the stock: the bar drops back by it and counts up as the icons land.
    void StartForceDirection(InfoType infoType, WealthType wealthType, uint64_t quantity, float durationTime,
                             engine::Vec3 startWorldPosition, engine::Vec3 endWorldPosition);
    void StartDirection(WealthType wealthType, uint64_t quantity, float durationTime, engine::Vec3 startWorldPosition,
                        engine::Vec3 endWorldPosition);
    engine::Vec3 GetInfoBarWorldPosition(InfoType infoType) const;
    void UpdateUsingEmoticon();
    void RefreshUserNickName();
    void SetInfoBarPlusButtonActive(bool isActive);
    uint64_t GetKingdomWealth(WealthType wealthType) const;
    // The pooled record of the user's kingdom, none without a kingdom or when not pooled.
    std::shared_ptr<KingdomData> GetUserKingdomData() const;
    void OpenDescription(const engine::GameObject& targetTransform, const std::string& message);
    void CloseDescription();
    void OpenEmoticonSelectPage();
    void UserNickNameBackgroundButtonClick();
    // The operations a layout binds to its controls: "OpenEmoticonSelectPage".
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

    WealthInfoBar* GetWealthInfoBar(InfoType infoType) const;
    engine::GameObject* GetInfoBarParent(InfoType infoType) const;
    UserLevelInfoGauge* userLevelInfoGauge() const { return _userLevelInfoGauge; }
    UserArenaLevelInfoGauge* userArenaLevelInfoGauge() const { return _userArenaLevelInfoGauge; }
    KingdomLevelInfoGauge* kingdomLevelInfoGauge() const { return _kingdomLevelInfoGauge; }
    GainWealthUIDirectingPoolComponent* directingPool() const { return _directingPool; }
    const engine::UILabel* descriptionLabel() const { return _descriptionLabel; }
    const engine::UILabel* userNickNameLabel() const { return _userNickNameLabel; }
    const engine::UILabel* kingdomNameLabel() const { return _kingdomNameLabel; }
    BuffDisplayParent* buffDisplayParent() const { return _buffDisplayParent; }
    const engine::GameObject* emoticonNewMark() const { return _emoticonNewMark; }
    const engine::GameObject* placementNewMark() const { return _placementNewMark; }
    const engine::UISprite* usingEmoticonIconSprite() const { return _usingEmoticonIconSprite; }
    uint64_t kingdomBattleTicketMaxCount() const { return _kingdomBattleTicketMaxCount; }

private:
    engine::Routine WealthDirection(WealthType wealthType, uint64_t quantity, float durationTime,
                                    engine::Vec3 startWorldPosition, engine::Vec3 endWorldPosition);
    void FindWidgets(engine::GameObject& root);
    void BindTaps();
    void SetWealthBars();
    void SetInfoBarParentActive(InfoType infoType, bool isActive);
    void UpdateUISingleData(InfoType refreshType);
    void UpdateUISingleDataWithDirection(InfoType refreshType, engine::Vec3 startWorldPosition);
    void UpdateNewMarks();
    void UpdateKingdomInfo(const std::shared_ptr<KingdomData>& kingdom);
    // The buff display follows every refresh while it is shown.
    void RefreshShownBuffDisplay();
    void UserLevelButtonClick();
    void KingdomNameBackgroundButtonClick();
    void RepositionGrid();

    std::map<InfoType, engine::GameObject*> _infoBarParentDictionary;
    std::map<InfoType, WealthInfoBar*> _wealthInfoBars;
    uint64_t _kingdomBattleTicketMaxCount = 0;
    engine::GameObject* _userInfo = nullptr;
    engine::GameObject* _kingdomInfo = nullptr;
    engine::GameObject* _wealthInfoBarParent = nullptr;
    engine::UIButton* _userNickNameBackgroundButton = nullptr;
    engine::UILabel* _userNickNameLabel = nullptr;
    engine::GameObject* _userLevelParent = nullptr;
    engine::UIButton* _userLevelButton = nullptr;
    engine::GameObject* _arenaLevelParent = nullptr;
    engine::GameObject* _emoticonNewMark = nullptr;
    engine::GameObject* _placementNewMark = nullptr;
    engine::UIButton* _usingEmoticonIconButton = nullptr;
    engine::UISprite* _usingEmoticonIconSprite = nullptr;
    engine::UILabel* _kingdomNameLabel = nullptr;
    engine::UIButton* _kingdomLevelButton = nullptr;
    engine::GameObject* _kingdomMark = nullptr;
    BuffDisplayParent* _buffDisplayParent = nullptr;
    engine::GameObject* _description = nullptr;
    engine::UIButton* _descriptionButton = nullptr;
    engine::UILabel* _descriptionLabel = nullptr;
    UserLevelInfoGauge* _userLevelInfoGauge = nullptr;
    UserArenaLevelInfoGauge* _userArenaLevelInfoGauge = nullptr;
    KingdomLevelInfoGauge* _kingdomLevelInfoGauge = nullptr;
    GainWealthUIDirectingPoolComponent* _directingPool = nullptr;
    bool _isInitialize = false;
};

}  // namespace krov
