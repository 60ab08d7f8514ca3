#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "modes/menu/SeasonBattleButtonBase.h"
#include "state/records/modes/BattleRuleDataManager.h"

namespace engine {
class UIGrid;
class UILabel;
class UIScrollView;
}  // namespace engine

namespace krov {

class BattleMenuPageCenterAddonArenaPassPreview;
class DeckInfoItem;
class DeckSettingInformationWaveNoButton;
class DeckSlotButton;
class TrophyUIComponent;
class LeagueInfoPage;
class LeagueArenaPassData;
class LeagueScheduleData;
class PackUIComponent;
class ShopBuyItemData;

// The start button of wave battles: the league season's phase with its
// countdown, the season score and the refusals of each state.
class BattleButtonWave : public SeasonBattleButtonBase {
public:
    enum class WaveState : int { kClose = 0, kLimit = 1, kOpen = 2, kReady = 3, kProcessResult = 4, kReward = 5 };
    enum class Parts : int { kTotalTrophyInfoParent = 11 };
    enum class TotalTrophyInfoParts : int { kCurrnetTrophyLabel = 1 };

    bool Initialize(BattleModeStageIndex index, BattleModeType mode) override;
    void SetUI() override;
    bool IsDisableBackgroundActive() const override { return _currentWaveState != WaveState::kOpen; }
    bool IsLock() const override { return IsBattleModeLimitByStoryClear() && _currentWaveState != WaveState::kOpen; }
    bool IsWaveAble() const { return _currentWaveState == WaveState::kOpen; }

    // Keeps the season, remembers its start and restarts the countdown.
    void SetWaveScheduleData(std::shared_ptr<LeagueScheduleData> schedule, std::shared_ptr<LeagueArenaPassData> pass);

    WaveState currentWaveStage() const { return _currentWaveState; }
    int previousSeasonRewardItemBoxTableNo() const { return _previousSeasonRewardItemBoxTableNo; }

protected:
    void PlayBattleAction() override;

private:
    engine::Ref<engine::GameObject> _arenaTotalTrophyInfoParent;
    engine::Ref<engine::UILabel> _arenaTotalTrophyLabel;
    std::shared_ptr<LeagueScheduleData> _currentWaveScheduleData;
    std::shared_ptr<LeagueArenaPassData> _currentWaveArenaPassData;
    WaveState _currentWaveState = WaveState::kClose;
    int _previousSeasonRewardItemBoxTableNo = 0;
};

// The wave mode on the battle menu page: the season's state, the reward of
// the last season, the wave deck slots, and the start into matchmaking once
// the selected slot's waves can be played.
class BattleMenuPageModeDetailComponentWave : public BattleMenuPageModeDetailComponentBase {
public:
    enum class WaveParts : int { kNoSeasonObject = 10, kRewardInfoParent = 11, kResultProcessingObject = 12,
                                 kRewardReceivableObject = 13, kWaveDeckPartsParent = 21, kLeagueInfoButton = 30,
                                 kRankingButton = 31, kAutoBattleButton = 32, kLeagueInfoPage = 40 };
    enum class RewardInfoParts : int { kInfoButton = 1, kNewMark = 2 };
    enum class RewardReceivableParts : int { kRewardPackUIComponent = 1 };
    enum class DeckParts : int { kDeckSelectTabs = 1, kDeckCardList = 2, kDeckShortCutButton = 3,
                                 kDeckWaveNoButtonListParent = 4, kDeckTrophyComponent = 10 };

    void SetUI() override;
    void Active() override;
    // The first of the wave guides not seen yet, while the season is open.
    void ShowSoftTutorial();
    void BattleButtonClickAction() override {}
    void OpenArenaPassPage() override { WaveBattleRewardInfoButtonClick(); }

    void StartBattle();
    void SetDeckPart();
    // The selected slot's cards of one wave.
    void SetDeckCardList(int slotIdx, int waveNo);
    void DeckWaveNoButtonClick(int waveNo);
    // Opens the wave deck setting on the selected slot; the panel redraws when it closes.
    void WaveDeckSettingButtonClick();
    void DeckSelectButtonClick(int deckIndex);
    void ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& item, bool isSpecialPackage);
    void WaveBattleRewardButtonClick();
    // The season's arena pass page over the panel.
    void WaveBattleRewardInfoButtonClick();
    void LeagueInfoButtonClick();
    void OnRankingButtonClick();
    void AutoBattleButtonClick() {}

    LeagueInfoPage* leagueInfoPage() const { return _leagueInfoPage.get(); }

protected:
    void SetBattleModeType() override;
    void InitializeModeParts() override;
    void BattleButtonProcessPlayBattle() override;

private:
    BattleButtonWave* waveButton() const;
    void ScheduleTimerEndAction(KROVBattleScheduleTimer::RunningState state);
    void SetWavePageData(bool withRefresh);
    // The rules arrived: read again, without asking once more, and redraw.
    void BattleRuleUpdated();
    void SetWavePageUI();
    void ArenaPassPageClosed();
    // The arena pass preview add-on of the page, when it has one.
    BattleMenuPageCenterAddonArenaPassPreview* arenaPassPreview() const;
    void ShowArenaPassPreview();

    engine::Ref<engine::GameObject> _noSeasonObject;
    engine::Ref<engine::GameObject> _arenaPassInfoButtonParent;
    engine::Ref<engine::GameObject> _arenaPassInfoNewMarkObject;
    engine::Ref<engine::GameObject> _resultProcessingObject;
    engine::Ref<engine::GameObject> _rewardReceivableObject;
    engine::Ref<PackUIComponent> _rewardReceivablePackUIComponent;
    engine::Ref<LeagueInfoPage> _leagueInfoPage;
    engine::Ref<engine::GameObject> _deckPartsParent;
    std::map<int, DeckSlotButton*> _deckSelectTabDictionary;
    engine::Ref<engine::UIScrollView> _deckCardParentScrollView;
    engine::Ref<engine::UIGrid> _deckCardParentGrid;
    std::vector<engine::Ref<DeckInfoItem>> _waveDeckCardInfoItemList;
    engine::Ref<TrophyUIComponent> _deckTrophyComponent;
    std::map<int, DeckSettingInformationWaveNoButton*> _waveNoButtonDictionary;
    int _limitDeckSlotCount = 0;
    std::shared_ptr<LeagueScheduleData> _currentWaveScheduleData;
    std::shared_ptr<LeagueArenaPassData> _currentWaveArenaPassData;
    std::shared_ptr<BattleRuleDataManager::BattleRuleData> _currentBattleRuleData;
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _battleRuleTableData;
    bool _restoreArenaPassInfo = false;
};

}  // namespace krov
