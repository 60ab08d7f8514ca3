/*
 * Runs gold rush in the battle menu: a play button limited by tickets and story progress, a panel
 * that gathers ranking, rule and opponent, and the ranking list itself. The panel's SetUI is the
 * main path: it draws a ranking it holds or requests one, then refreshes the button, the play text
 * and the map. Ranking and rule answers may come later, so their callbacks hold engine references
 * and test them before use. Ticket counts are read from StorageUser at the moment they are needed.
 */
#include "modes/goldrush/GoldRushMode.h"

#include <charconv>
#include <cstdint>

#include "engine/Layout.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "modes/goldrush/GoldRushRankingPopup.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/menu/RankingRows.h"
#include "modes/preview/BattleMenuPageCenterAddonMapInformation.h"
#include "net/http/RankingRequests.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/DisplayTexts.h"
#include "state/StorageUser.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/GoldRushBattleTicketData.h"
#include "state/records/social/PlayerRankingData.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/DisplayWidgets.h"

namespace krov {

namespace {

constexpr int kGoldRushPlayUIString = 1299;
constexpr int kNoTicketUIString = 1115;
constexpr int kGoldRushSoftTutorialNo = 62;
constexpr int kRankingRowGap = 72;

const GoldRushBattleTicketData& Tickets() { return StorageUser::instance().goldRushBattleTicketData(); }

}  // namespace

// Reads the score as milliseconds left on the clock and returns the time used. A battle time of
// 180 seconds and a score of 60500 give 180 - 60.5, shown as 119.50.
std::string GoldRushTimeRecordText(float battleTimeSeconds, int score) {
    const double seconds = static_cast<double>(battleTimeSeconds) - score / static_cast<double>(QVConst::MillisecondPerSecond);
    char buffer[64];
    // to_chars uses a point in any locale and adds no terminating zero, so the string is built
    // from both ends. The largest float has 39 whole digits, which leaves room in 64 characters
    // for sign, point and decimals.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 2).ptr;
    std::string text(buffer, end);
    // The format has no digit before the point: a zero whole part is dropped.
    const size_t zero = text[0] == '-' ? 1 : 0;
    // Turns 0.75 into .75 and -0.50 into -.50. The compare starts at the first digit, so 10.25
    // stays whole.
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    return text;
}

bool BattleButtonGoldRush::Initialize(BattleModeStageIndex index, BattleModeType mode) {
    // A false from the base stops here, before a timer component is added and its actions are set.
    if (!BattleButtonBase::Initialize(std::move(index), mode)) return false;
    _battleButtonBaseRewardComponent = PartOf<BattleButtonBaseRewardComponent>(parts(), static_cast<int>(Parts::kRewardParent));
    if ((_timerObject = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kTimer))))
        _timerLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_timerObject.get()),
                                              static_cast<int>(TimerParts::kTimerLabel));
    _timer = gameObject().AddComponent<KROVTimer>();
    // The timer calls back later, when the button may be gone, so the actions hold a reference
    // they can test instead of a bare this.
    engine::Ref<BattleButtonGoldRush> self(this);
    _timer->SetTimerAction([self](TimeSpan timeLeft) {
        if (self && self->_timerLabel) self->_timerLabel->SetText(KROVUtil::GetDisplayTimeString(timeLeft));
    });
    // Redrawing at the end of the wait counts the tickets again, and so either hides the timer or
    // starts it for the next charge time.
    _timer->SetTimeEndAction(std::function<void()>([self] {
        if (self) self->SetUI();
    }));
    return true;
}

// Only the story lock brings up the disabled background; a lack of tickets shows the timer
// instead.
bool BattleButtonGoldRush::IsDisableBackgroundActive() const { return IsBattleModeLimitByStoryClear(); }

bool BattleButtonGoldRush::IsGoldRushAble() const { return Tickets().GetTicketAvailableCount() > 0; }

void BattleButtonGoldRush::SetUI() {
    BattleButtonBase::SetUI();
    // Comes after the base SetUI, so the reward part ends up hidden whatever the base did with it.
    if (_battleButtonBaseRewardComponent) _battleButtonBaseRewardComponent->gameObject().SetActive(false);
    const bool isWaiting = !IsGoldRushAble();
    if (_timerObject) _timerObject->SetActive(isWaiting);
    // One ticket in hand is enough to show no wait: with 1 of 3 left, the timer object stays
    // hidden although two are missing.
    if (!isWaiting || !_timer) return;
    // Without any ticket there is nothing to wait for.
    const std::optional<DateTime> chargeTime = Tickets().GetTicketMinCoolTime();
    if (!chargeTime) {
        if (_timerLabel) _timerLabel->SetText("");
        return;
    }
    _timer->StartTimer(*chargeTime);
}

void BattleButtonGoldRush::PlayBattleAction() {
    // The story lock is tested before the tickets, so a player who fails both gets the story
    // message. Either refusal returns before the base action runs.
    if (IsBattleModeLimitByStoryClear()) {
        RefuseWithFailureSound(StoryLockMessage());
        return;
    }
    if (!IsGoldRushAble()) {
        RefuseWithFailureSound(TableUIString::GetUIString(kNoTicketUIString));
        return;
    }
    BattleButtonBase::PlayBattleAction();
}

void BattleMenuPageModeDetailComponentGoldRush::SetBattleModeType() { _battleButtonBattleModeType = BattleModeType::GoldRush; }

// Null when the panel has no button or one of another type, so callers must test the result.
BattleButtonGoldRush* BattleMenuPageModeDetailComponentGoldRush::goldRushButton() const {
    return dynamic_cast<BattleButtonGoldRush*>(battleButtonBase());
}

void BattleMenuPageModeDetailComponentGoldRush::InitializeModeParts() {
    if ((_currentAiInfoParent = PartOf<engine::GameObject>(parts(), static_cast<int>(GoldRushParts::kCurrentAiInfoParent)))) {
        const auto aiParts = TREE::GetChildList<engine::GameObject>(_currentAiInfoParent.get());
        _currentAiPortrait = PartOf<engine::UISprite>(aiParts, static_cast<int>(CurrentAiInfoParts::Portrait));
        _currentAiName = PartOf<engine::UILabel>(aiParts, static_cast<int>(CurrentAiInfoParts::Name));
        // The opponent shown leads to the whole ranking against it.
        if (auto* button = _currentAiInfoParent->GetComponent<engine::UIButton>())
            button->onClick.Add([] {
                if (auto* popup = dynamic_cast<GoldRushRankingPopup*>(PopupBase::FindPopup(UIPopupNo::kGoldRushBattleRangkingPopup)))
                    popup->RequestAnotherAIRankList(StorageUser::instance().currentGoldRushAiTableNo());
            });
    }
    if ((_disableBackgroundObject = PartOf<engine::GameObject>(parts(), static_cast<int>(GoldRushParts::kDisableBackgroundObject))))
        _disableBackgroundObject->SetActive(false);
}

void BattleMenuPageModeDetailComponentGoldRush::Active() {
    BattleMenuPageModeDetailComponentBase::Active();
    ModeSoftTutorial::Show(kGoldRushSoftTutorialNo);
}

void BattleMenuPageModeDetailComponentGoldRush::SetUI() {
    auto* ranking = dynamic_cast<BattleMenuPageCenterAddonGoldRushRanking*>(
        GetBattleMenuPageCenterAddonBase(CenterAddonParts::kGoldRushRanking));
    // The ranking add-on is required: without it the button, play text and map are not refreshed
    // either.
    if (!ranking) {
        Debug::LogError("[BattleMenuPageModeDetailComponentGoldRush] SetUI, battleMenuPageCenterAddonGoldRushRanking is null");
        return;
    }
    // A list already held is drawn again without a new request.
    if (_playerRankingDataList) {
        ranking->Active();
        ranking->SetRankingData(_playerRankingDataList);
    } else {
        // A failed request never answers: the next drawing asks again.
        engine::Ref<BattleMenuPageModeDetailComponentGoldRush> self(this);
        engine::Ref<BattleMenuPageCenterAddonGoldRushRanking> addon(ranking);
        // The request does not hold up the rest of SetUI, which draws the button and map at once.
        // Panel and add-on are tested separately, so the panel keeps the list even if the add-on
        // has gone.
        RankingRequests::instance().RequestPlayerRanking(
            BattleModeType::GoldRush, "", 0,
            [self, addon](const auto& rankings, const auto&, const auto&, const auto*) {
                if (!self) return;
                // Copies the answer into a list that panel and add-on share. An empty answer still
                // gives a non-null pointer, so it counts as received and is not requested again.
                self->_playerRankingDataList = std::make_shared<std::vector<std::shared_ptr<PlayerRankingData>>>(rankings);
                if (addon) {
                    addon->Active();
                    addon->SetRankingData(self->_playerRankingDataList);
                }
                self->SetCurrentAiInfo(StorageUser::instance().currentGoldRushAiTableNo());
            });
    }
    BattleButtonGoldRush* button = goldRushButton();
    if (button) button->SetUI();
    if (_disableBackgroundObject) _disableBackgroundObject->SetActive(button && button->IsDisableBackgroundActive());
    // A locked button leaves the play text as it is. Otherwise the counts follow the label: 2
    // tickets of at most 5 add (2 / 5).
    if (button && !button->IsLock())
        SetBattleMenuPagePlayButtonUI(TableUIString::GetUIString(kGoldRushPlayUIString) + " (" +
                                          std::to_string(Tickets().GetTicketAvailableCount()) + " / " +
                                          std::to_string(Tickets().GetTicketMaxCount()) + ")",
                                      true);
    // Passes true so that the map is redrawn if the rules arrive later; until then the next call
    // draws it with what is at hand.
    ReadBattleRule(true);
    SetMapInformationUI();
}

void BattleMenuPageModeDetailComponentGoldRush::ReadBattleRule(bool withRefresh) {
    // Both are cleared first, so a miss cannot leave an earlier rule or its table row in use.
    _currentBattleRuleData.reset();
    _battleRuleTableData.reset();
    // Stays empty when withRefresh is false. SetMapInformationData relies on this: it is the
    // refresh itself, and with true a repeated miss could register it over and over.
    BattleRuleDataManager::Action refresh;
    if (withRefresh) {
        engine::Ref<BattleMenuPageModeDetailComponentGoldRush> self(this);
        refresh = [self] {
            if (self) self->SetMapInformationData();
        };
    }
    // The second look, after the rules arrived, still asks once more on a miss.
    _currentBattleRuleData = BattleRuleDataManager::instance().GetBattleRuleData(BattleModeType::GoldRush, refresh, true);
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    // The rule's number is the key to its table row, so the row is looked up second and stays
    // empty if the rule or the index is missing.
    if (_currentBattleRuleData && index)
        _battleRuleTableData = index->GetBattleRuleData(BattleModeType::GoldRush, _currentBattleRuleData->battleRuleTableNo());
}

void BattleMenuPageModeDetailComponentGoldRush::SetMapInformationData() {
    ReadBattleRule(false);
    SetMapInformationUI();
}

void BattleMenuPageModeDetailComponentGoldRush::SetMapInformationUI() {
    auto* map = dynamic_cast<BattleMenuPageCenterAddonMapInformation*>(
        GetBattleMenuPageCenterAddonBase(CenterAddonParts::kMapInformation));
    if (!map) return;
    map->Active();
    // A missing rule does not hide the map: it is still activated, with table number 0.
    map->SetMapData(BattleModeType::GoldRush, _currentBattleRuleData ? _currentBattleRuleData->battleRuleTableNo() : 0,
                    std::nullopt, nullptr, false);
}

void BattleMenuPageModeDetailComponentGoldRush::SetCurrentAiInfo(int tableNo) {
    const TableTutorialAIData* ai = TableTutorialAI::GetData(tableNo);
    // An unknown number keeps the portrait and name shown before, and it is logged only while the
    // reporter is on.
    if (!ai) {
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogError("[BattleMenuPageModeDetailComponentGoldRush] SetCurrentAiInfo, Ai Table Data is null.");
        return;
    }
    if (_currentAiPortrait) _currentAiPortrait->spriteName = ai->aIFancyicon();
    if (_currentAiName) _currentAiName->SetText(ai->aiNameText());
}

void BattleMenuPageModeDetailComponentGoldRush::BattleButtonProcessPlayBattle() {
    // Counts the tickets itself rather than rely on the button's earlier check; at 0 no matching
    // request is sent.
    if (Tickets().GetTicketAvailableCount() < 1) {
        RefuseWithFailureSound(TableUIString::GetUIString(kNoTicketUIString));
        return;
    }
    if (MatchmakingManager* matchmaking = MatchmakingManager::instance())
        matchmaking->RequestMatching(BattleModeType::GoldRush);
}

// A rank without its own image takes the one under defaultNo, and if that is missing too the name
// is empty. If the map held 0, 1 and 2 and the default were 0, rank 7 would get the image of 0.
std::string GoldRushRankingSimpleInfo::BackgroundImageName(int rank, int defaultNo) {
    auto it = TOP_RANK_BY_BACKGROUND_IMAGE_NAME.find(rank);
    if (it == TOP_RANK_BY_BACKGROUND_IMAGE_NAME.end()) it = TOP_RANK_BY_BACKGROUND_IMAGE_NAME.find(defaultNo);
    return it == TOP_RANK_BY_BACKGROUND_IMAGE_NAME.end() ? std::string() : it->second;
}

void GoldRushRankingSimpleInfo::ReadFields(const engine::Fields& fields) {
    PlayerRankingSimpleInfo::ReadFields(fields);
    // Spelled like a constant but assigned here. Its current value is the fallback, so a layout
    // without the field keeps it.
    BACKGROUND_IMAGE_DEFAULT_NO = fields.GetInt("BACKGROUND_IMAGE_DEFAULT_NO", BACKGROUND_IMAGE_DEFAULT_NO);
}

void GoldRushRankingSimpleInfo::OnInitialize() {
    PlayerRankingSimpleInfo::OnInitialize();
    if (engine::GameObject* background = OptionalPartOf(composition(), static_cast<int>(GoldRushParts::kBackground)))
        _backgroundImage = background->GetComponent<engine::UISprite>();
}

void GoldRushRankingSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    // The base goes first so that the row read next belongs to this data, and so that the time
    // written below replaces whatever the base put in the score label.
    PlayerRankingSimpleInfo::OnSetSimpleInfo(data);
    const auto& row = playerRankingSimpleInfoData();
    if (!row) return;
    if (_backgroundImage) _backgroundImage->spriteName = BackgroundImageName(row->rank(), BACKGROUND_IMAGE_DEFAULT_NO);
    if (engine::UILabel* time = trophyUIComponent() ? trophyUIComponent()->scoreLabel() : nullptr) {
        const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
            TableCustomDataManager::kBattleModeStageData);
        const float battleTime = index ? index->GetBattleModeInGameBattleTime(BattleModeType::GoldRush, 0) : 0;
        time->SetText(GoldRushTimeRecordText(battleTime, row->score()));
    }
}

bool BattleMenuPageCenterAddonGoldRushRanking::Initialize() {
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    _listViewerComponent = gameObject().AddComponent<ListViewerComponent>();
    _listViewerComponent->Initialize();
    engine::Ref<BattleMenuPageCenterAddonGoldRushRanking> self(this);
    // The callback carries no row; the click handler finds it through
    // PlayerRankingSimpleInfo::current().
    _listViewerComponent->SetSimpleInfoFunc([self] {
        if (self) self->PlayerRankingSimpleInfoItemClick();
    });
    _listViewerComponent->SetSimpleInfoGap(kRankingRowGap, ListViewerLineUpType::Vertical, 1);
    return true;
}

void BattleMenuPageCenterAddonGoldRushRanking::Active() {
    BattleMenuPageCenterAddonBase::Active();
    // Opened here and closed in OnDisable. The panel calls Active before SetRankingData on both of
    // its paths, so the viewer is open when the rows arrive.
    if (_listViewerComponent) _listViewerComponent->Open();
}

void BattleMenuPageCenterAddonGoldRushRanking::OnDisable() {
    if (_listViewerComponent) _listViewerComponent->Close();
}

void BattleMenuPageCenterAddonGoldRushRanking::SetRankingData(
    std::shared_ptr<std::vector<std::shared_ptr<PlayerRankingData>>> list) {
    _playerRankingDataList = std::move(list);
    SetUI();
}

void BattleMenuPageCenterAddonGoldRushRanking::SetUI() {
    // A null list hides the add-on, while an empty one keeps it shown and gives the viewer no
    // rows.
    if (!_playerRankingDataList) {
        gameObject().SetActive(false);
        return;
    }
    // The viewer is handed the address of these rows, so they are kept in a member that outlasts
    // this call, not in a local vector.
    _rows = ToRankingRows(*_playerRankingDataList);
    if (!_listViewerComponent) return;
    _listViewerComponent->SetDataListWithRefresh(ListViewerResponsePacketType::GoldRushRankingSimpleInfo, &_rows, true);
    // Follows the data change, so a new ranking is shown from its start rather than from the old
    // scroll position.
    _listViewerComponent->SetScrollToStartPosition();
}

void BattleMenuPageCenterAddonGoldRushRanking::PlayerRankingSimpleInfoItemClick() {
    const PlayerRankingSimpleInfo* row = PlayerRankingSimpleInfo::current();
    // A row with user number 0 opens no profile.
    if (row && row->userNo() != 0) RequestPlayerProfile(row->userNo());
}

}  // namespace krov
