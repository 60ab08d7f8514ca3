#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "modes/menu/BattleMenuPageCenterAddonBase.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "widgets/RankingWidgets.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class GoldRushBattleTicketData;
class KROVTimer;
class PlayerRankingData;

// The time a gold-rush row shows: the battle time less the score in
// milliseconds, in seconds with two decimals and no zero before the point.
std::string GoldRushTimeRecordText(float battleTimeSeconds, int score);

// The start button of gold rush: the story lock, the ticket check and the
// countdown to the next ticket while none is left.
class BattleButtonGoldRush : public BattleButtonBase {
public:
    enum class Parts : int { kRewardParent = 10, kTimer = 100 };
    enum class TimerParts : int { kTimerIcon = 1, kTimerLabel = 2 };

    bool Initialize(BattleModeStageIndex index, BattleModeType mode) override;
    void SetUI() override;
    bool IsDisableBackgroundActive() const override;
    bool IsLock() const override { return IsBattleModeLimitByStoryClear(); }
    bool IsGoldRushAble() const;

protected:
    void PlayBattleAction() override;

private:
    engine::Ref<BattleButtonBaseRewardComponent> _battleButtonBaseRewardComponent;
    engine::Ref<engine::GameObject> _timerObject;
    engine::Ref<engine::UILabel> _timerLabel;
    engine::Ref<KROVTimer> _timer;
};

// The gold-rush panel: the ticket count on the play button, the ranking
// add-on, the current computer opponent and the map of the current rule.
class BattleMenuPageModeDetailComponentGoldRush : public BattleMenuPageModeDetailComponentBase {
public:
    enum class GoldRushParts : int { kDisableBackgroundObject = 10, kCurrentAiInfoParent = 11 };
    enum class CurrentAiInfoParts : int { Portrait = 1, Name = 2 };

    // Draws without the base: the mode name keeps what it shows.
    void SetUI() override;
    void Active() override;
    void SetCurrentAiInfo(int tableNo);

protected:
    void SetBattleModeType() override;
    void InitializeModeParts() override;
    void BattleButtonProcessPlayBattle() override;

private:
    BattleButtonGoldRush* goldRushButton() const;
    void ReadBattleRule(bool withRefresh);
    void SetMapInformationData();
    void SetMapInformationUI();

    engine::Ref<engine::GameObject> _currentAiInfoParent;
    engine::Ref<engine::UISprite> _currentAiPortrait;
    engine::Ref<engine::UILabel> _currentAiName;
    engine::Ref<engine::GameObject> _disableBackgroundObject;
    std::shared_ptr<std::vector<std::shared_ptr<PlayerRankingData>>> _playerRankingDataList;
    std::shared_ptr<BattleRuleDataManager::BattleRuleData> _currentBattleRuleData;
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _battleRuleTableData;
};

// A player ranking row of the gold rush: the score becomes the time record,
// and the top three have their own background.
class GoldRushRankingSimpleInfo : public PlayerRankingSimpleInfo {
public:
    enum class GoldRushParts : int { kBackground = 0 };

    static inline const std::map<int, std::string> TOP_RANK_BY_BACKGROUND_IMAGE_NAME{
        {0, "ranking_bg_4"}, {1, "ranking_bg_1"}, {2, "ranking_bg_2"}, {3, "ranking_bg_3"}};
    // The row's layout may name another default background.
    int BACKGROUND_IMAGE_DEFAULT_NO = 0;

    // The background for a rank: the top three have their own, the others
    // the one of the default number.
    static std::string BackgroundImageName(int rank, int defaultNo = 0);
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    engine::Ref<engine::UISprite> _backgroundImage;
};

// The centre add-on that lists the gold-rush ranking; a row opens the
// player's profile.
class BattleMenuPageCenterAddonGoldRushRanking : public BattleMenuPageCenterAddonBase {
public:
    bool Initialize() override;
    void Active() override;
    void SetRankingData(std::shared_ptr<std::vector<std::shared_ptr<PlayerRankingData>>> list);
    void SetUI();
    void PlayerRankingSimpleInfoItemClick();

    ListViewerComponent* listViewerComponent() const { return _listViewerComponent.get(); }

protected:
    void OnDisable() override;

private:
    engine::Ref<ListViewerComponent> _listViewerComponent;
    std::shared_ptr<std::vector<std::shared_ptr<PlayerRankingData>>> _playerRankingDataList;
    NormalRankingSimpleInfoDataList _rows;
};

}  // namespace krov
