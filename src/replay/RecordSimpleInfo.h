#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/DateTime.h"
#include "widgets/ListViewer.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class BattleResultIconComponent;
class DeckInfoItem;
class UserData;
class ReplayData;
class ReplayUserData;
class RecordData;
enum class BattleModeType : int;

// A record can be neither watched nor shared once expired, or when it was
// played with other data tables than the current ones.
bool IsWatchRefused(const RecordData& record);

// A row of the record room's list: one stored replay.
class RecordSimpleData : public DataStructBase {
public:
    explicit RecordSimpleData(std::shared_ptr<ReplayData> replayData) : _replayData(std::move(replayData)) {}
    const std::shared_ptr<ReplayData>& replayData() const { return _replayData; }

private:
    std::shared_ptr<ReplayData> _replayData;
};

// One record of the record room: both sides, the gained points and the
// watch and share buttons. Greyed buttons still answer, with the room's refusal.
class RecordSimpleInfo : public SimpleInfoBase {
public:
    enum class Parts : int {
        kAlliesTrans = 1, kEnemiesTrans = 2, kBattleResultIconParent = 3, kAcquiredPoint = 4, kTimeLabel = 5, kShareBtn = 6,
        kWatchBtn = 7, kBattleModeIcon = 8, kBattleModeLabel = 9, kAcquiredPointIcon = 10, kHotTimeBuffIcon = 11,
        kHotTimeAdditionalPointLabel = 12, kEnemyMenuOpenButton = 100, kEnemyMenuParent = 101
    };
    enum class RecordUserInfoParts : int {
        kScore = 1, kDestroyCount = 2, kUserLv = 3, kUserNick = 4, kKingdomName = 5, kKingdomIcon = 6, kPoint = 7,
        kCardsParent = 8, kPointIcon = 9, kKingdomLv = 10, kArenaTierIcon = 11, kWaveDeckParent = 21, kWaveScore = 22
    };
    enum class ChildParts : int { kIcon = 1 };
    enum class EnemyMenuParts : int { Background = 1, ButtonGrid = 2 };
    enum class EnemyMenuBtnParts : int { kProfileButton = 1, kKingdomButton = 2 };
    enum class WaveDeckInfoType : int { AlliesInfo = 0, EnemiesInfo = 1 };
    static constexpr const char* KingdomIconName = "kingdom_score_icon";
    static constexpr const char* TrophyIconName = "trophy_score_icon";
    static constexpr const char* LeagueTrophyIconName = "trophy_score_icon_max";
    static constexpr const char* HotTimeBuffLeagueTrophyIconName = "hottime_league_trophy_icon";
    static constexpr const char* HotTimeBuffTrophyIconName = "hottime_trophy";
    static constexpr const char* WAVE_SCORE_ALLIES_WIN_ICON = "replay_crystal_blue_winning";
    static constexpr const char* WAVE_SCORE_ALLIES_LOSE_ICON = "replay_crystal_blue_losing";
    static constexpr const char* WAVE_SCORE_ENEMIES_WIN_ICON = "replay_crystal_red_winning";
    static constexpr const char* WAVE_SCORE_ENEMIES_LOSE_ICON = "replay_crystal_red_losing";
    static constexpr int EnemyMenuOneBtnBgHeight = 80;
    static constexpr int EnemyMenuTwoBtnBgHeight = 135;
    using ClickAction = std::function<void(const std::shared_ptr<RecordSimpleData>&)>;

    void SetWatchButtonClickAction(ClickAction action) { _watchButtonClickAction = std::move(action); }
    void SetShareButtonClickAction(ClickAction action) { _shareButtonClickAction = std::move(action); }
    void WatchBtnClick();
    void ShareBtnClick();
    // Opens the side's cards of that wave.
    void WaveDeckInfoButtonClick(WaveDeckInfoType infoType, int waveNo);
    // A tapped deck card of either side opens its information.
    void CardSlotSelectEvent();
    // Closes every row's enemy menu, then opens this one's.
    void EnemyMenuActiveButtonClick();
    void EnemyMenuBackgroudnButtonClick() { DeactiveEnemyMenu(); }
    void DeactiveEnemyMenu();
    void EnemyProfileButtonClick();
    void EnemyKingdomButtonClick();
    const std::shared_ptr<UserData>& alliesUser() const { return _alliesUser; }
    const std::shared_ptr<UserData>& enemiesUser() const { return _enemiesUser; }
    const std::map<int, engine::Ref<DeckInfoItem>>& alliesUnitCards() const { return _alliesUnitCards; }

    // "+" and the value when above 0, else the value alone.
    static std::string AcquiredPointText(int acquired);
    // The mode's image and the UI string of its name; none for a mode without either.
    struct ModeLook {
        const char* sprite;
        int uiString;
    };
    static ModeLook ModeLookOf(BattleModeType mode);

    // The elapsed-time label is refreshed once a minute.
    static constexpr float kRecordTimerSeconds = 60;
    static constexpr const char* kRecordTimerRoutine = "RecordTimer";

    RecordSimpleInfo();
    ~RecordSimpleInfo() override;

protected:
    void OnInitialize() override;
    // The timer runs while the row is enabled: a row filled while hidden starts it when shown.
    void OnEnable() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    const std::shared_ptr<RecordSimpleData>& record() const { return _recordSimpleData; }
    struct Side;
    void SetSide(const Side& side, const std::shared_ptr<UserData>& user, const RecordData& data, bool isAllies);
    void BindWaveButtons(const Side& side, WaveDeckInfoType infoType, std::map<int, engine::Ref<engine::UIButton>>& buttons);
    void CreateCardItems(const Side& side, std::map<int, engine::Ref<DeckInfoItem>>& items);
    void SetCards(const Side& side, std::map<int, engine::Ref<DeckInfoItem>>& items, const ReplayUserData* user, bool isWave);
    uint64_t SideUserNo(WaveDeckInfoType infoType) const;
    void RestartRecordTimer();
    engine::Routine RecordTimer();
    void SetPoints(BattleModeType mode);

    std::shared_ptr<RecordSimpleData> _recordSimpleData;
    std::map<int, engine::Ref<DeckInfoItem>> _alliesUnitCards, _enemiesUnitCards;
    std::map<int, engine::Ref<engine::UIButton>> _alliesWaveDeckInfoList, _enemiesWaveDeckInfoList;
    std::unique_ptr<Side> _alliesSide, _enemiesSide;
    std::shared_ptr<UserData> _alliesUser, _enemiesUser;
    engine::Ref<BattleResultIconComponent> _battleResultIcon;
    engine::Ref<engine::UISprite> _acquiredPointIcon;
    engine::Ref<engine::UISprite> _hotTimeBuffIcon;
    engine::Ref<engine::UILabel> _hotTimeAdditionalPointLabel;
    engine::Ref<engine::GameObject> _enemyMenuParent;
    engine::Ref<engine::UISprite> _enemyMenuBackground;
    engine::Ref<engine::UIGrid> _enemyMenuButtonGrid;
    engine::Ref<engine::GameObject> _enemyKingdomButton;
    engine::Ref<engine::GameObject> _allies;
    engine::Ref<engine::GameObject> _enemies;
    engine::Ref<engine::UILabel> _acquiredPoint;
    engine::Ref<engine::UILabel> _timeLabel;
    engine::Ref<engine::UISprite> _battleModeIcon;
    engine::Ref<engine::UILabel> _battleModeLabel;
    DateTime _recordTime;  // UTC
    engine::Ref<engine::UIButton> _watchBtn;
    engine::Ref<engine::UIButton> _shareBtn;
    ClickAction _watchButtonClickAction;
    ClickAction _shareButtonClickAction;
};

}  // namespace krov
