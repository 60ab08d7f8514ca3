#pragma once

#include <map>
#include <memory>
#include <string>

#include "battleui/InGameUIBattleStartBase.h"
#include "widgets/ClearQuestInfoItem.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;
class CountryFlagDisplayer;
class KingdomMarkItem;
class TrophyUIComponent;
class UserData;
class WinningStreakUIComponent;

// One side's identity panel of the start view: nickname, flag, winning
// streak, emoticon set and arena tier, shown by the kind of battle.
class InGameUIBattleUserInfo {
public:
    enum class Parts : int {
        kUserLevel = 1,
        kUserName = 2,
        kKingdomIcon = 3,
        kKingdomName = 4,
        kTrophyUI = 5,
        kFlagIcon = 6,
        kGoldRushAiIcon = 7,
        kWinningStreakUI = 8,
        kArenaTierIcon = 21,
        kEmojiIcon = 22,
    };
    static constexpr int FLAG_ICON_SIZE = 40;

    // Once per panel.
    void Initialize(engine::GameObject* parentObj);
    void SetUserInfo(const UserData& userData, BattleModeType battleMode);
    void BattleModeByUIActivate(BattleModeType battleMode);

    const engine::UILabel* userNick() const { return _userNick; }
    const engine::UISprite* emojiIcon() const { return _emojiIcon; }
    const engine::UITexture* arenaTier() const { return _arenaTier; }
    const KingdomMarkItem* kingdomMark() const { return _kingdomMark; }

private:
    bool _isInitialize = false;
    std::map<int, engine::GameObject*> _parts;
    engine::UILabel* _userLevel = nullptr;
    engine::UILabel* _userNick = nullptr;
    engine::UILabel* _kingdomLabel = nullptr;
    KingdomMarkItem* _kingdomMark = nullptr;
    TrophyUIComponent* _trophyUI = nullptr;
    CountryFlagDisplayer* _flagIcon = nullptr;
    engine::UISprite* _goldRushAiIcon = nullptr;
    WinningStreakUIComponent* _winningStreakUI = nullptr;
    engine::UITexture* _arenaTier = nullptr;
    engine::UISprite* _emojiIcon = nullptr;
};

// The start view of the battles with a player card on each side: the two
// panels facing each other with the VS mark and the banner of the fight
// kind, or, in a first-time story battle, the stage's clear quests.
class InGameUINormalBattleStart : public InGameUIBattleStartBase {
public:
    enum class Parts : int {
        Mine = 3,
        Enemy = 4,
        kVS = 10,
        kNormalFight = 20,
        kGoldRushFight = 21,
        kArenaFight = 22,
        kStoryClearQuestParent = 31,
    };
    enum class StoryClearQuestParts : int {
        kFirstClearQuestItem = 1,
        kSecondClearQuestItem = 2,
        kThirdClearQuestItem = 3
    };

    void OpenView() override;
    void SetData(const UserData* allies, const UserData* enemies);

    const InGameUIBattleUserInfo& alliesInfo() const { return _alliesInfo; }
    const InGameUIBattleUserInfo& enemiesInfo() const { return _enemiesInfo; }
    const std::map<StoryClearQuestParts, ClearQuestInfoItem>& storyClearQuestInfoItemList() const {
        return _storyClearQuestInfoItemList;
    }

protected:
    void InitUI() override;
    void SetDirection() override;

private:
    engine::GameObject* Part(Parts part) const;
    void ShowFightBanner(BattleModeType battleMode);
    // True when the battle shows its clear quests in place of the two panels.
    bool ShowStoryQuests();

    InGameUIBattleUserInfo _alliesInfo;
    InGameUIBattleUserInfo _enemiesInfo;
    engine::GameObject* _alliesInfoObj = nullptr;
    engine::GameObject* _enemiesInfoObj = nullptr;
    engine::GameObject* _vsObj = nullptr;
    engine::GameObject* _storyClearQuestInfoParent = nullptr;
    std::map<StoryClearQuestParts, ClearQuestInfoItem> _storyClearQuestInfoItemList;
    bool _vsObjActive = false;
};

// The start view of world raids: its end raises the raid start banner.
class InGameUIWorldRaidBattleStart : public InGameUIBattleStartBase {
public:
    static constexpr const char* WORLD_RAID_START = "InGameUI/WorldRaidStart";

    void OpenView() override;
    void SetData();
    void EndBattleDirection() override;
};

// The warning shown after the start directing of a ladder battle against
// the computer that carries the trophy flag.
class ZantimerWarning : public engine::Component {
public:
    void Initialize();
    // Nothing while a warning shows or without a warning object.
    void ActiveWarning(const std::string& message);
    void WarningObjectDeactive();
    void SetAllWarningObjectDeactive();

    bool isDisplaying() const { return _isDisplaying; }
    const engine::UILabel* warningMessage() const { return _warningMessage; }

private:
    engine::GameObject* _warningObject = nullptr;
    engine::UILabel* _warningMessage = nullptr;
    bool _isDisplaying = false;
    bool _isInitialize = false;
};

}  // namespace krov
