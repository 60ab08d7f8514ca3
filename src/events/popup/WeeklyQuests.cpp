/*
 * Draws a weekly quest page: a points gauge with threshold marks and reward icons, a row per
 * weekly quest, and a countdown to the next refresh. SetUI lays out the gauge first, then
 * RefreshWeeklyQuest fills the rows, notes which quests are ready to claim and starts a routine
 * that claims them one by one. Each claim reply redraws its row, whose callback sends icons flying
 * to the gauge and then makes the gauge count up. The claim routine and the countdown share the
 * index list and a refresh flag, so a countdown that ends in the middle of a claim puts off its
 * refresh until that claim is answered.
 */
#include "events/popup/WeeklyQuests.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventWidgetParts.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/RewardRequests.h"
#include "rules/DisplayTexts.h"
#include "shop/GrantViewParts.h"
#include "state/StorageUser.h"
#include "state/records/events/QuestData.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/GainWealthUIDirecting.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {
// Passes null through, so a part that is absent from the prefab becomes a null component pointer
// and the callers test that instead of each lookup.
template <class T>
T* WeeklyPartOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// Gives "30/120" for 30 points of 120. The gauge and the rows both use it, so their counters look
// alike.
std::string PointsOfTotal(int points, int total) { return std::to_string(points) + "/" + std::to_string(total); }
}  // namespace

// ---- A threshold mark ----

void WeeklyQuestPoint::OnInitialize() {
    _gaugeIcon = WeeklyPartOf<engine::UISprite>(NumberedChild(&gameObject(), Parts::GaugeIcon));
    _targetValue = WeeklyPartOf<engine::UILabel>(NumberedChild(&gameObject(), Parts::TargetValue));
}

// A mark whose reward has been received is tinted half grey. The white case is set explicitly
// because marks come from a pool and may still carry the grey of their last use.
void WeeklyQuestPoint::SetItem(int targetPoint, bool isSuccess) {
    grantview::SetText(_targetValue, std::to_string(targetPoint));
    const engine::Color color = isSuccess ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1};
    if (_gaugeIcon) _gaugeIcon->color = color;
    if (_targetValue) _targetValue->color = color;
}

// ---- The bar ----

EventPopupQuestTargetWeeklyGauge::EventPopupQuestTargetWeeklyGauge() = default;
EventPopupQuestTargetWeeklyGauge::~EventPopupQuestTargetWeeklyGauge() = default;

void EventPopupQuestTargetWeeklyGauge::Initialize() {
    if (_isInitialize) return;
    EventPopupQuestTargetBase::Initialize();
    // The parent has to be found before the pool is built below, because the factory captures this
    // pointer by value. Without a parent the factory returns null instead of creating a mark.
    _pointListParent = Part(static_cast<int>(Parts::PointListParent));
    _gaugeIconParent = Part(static_cast<int>(Parts::GaugeIconParent));
    _gaugeSprite = WeeklyPartOf<engine::UISprite>(Part(static_cast<int>(Parts::GaugeSprite)));
    _progressValueOfAll = WeeklyPartOf<engine::UILabel>(Part(static_cast<int>(Parts::ProgressValueOfAll)));
    engine::GameObject* parent = _pointListParent;
    _targetGaugePointList = std::make_unique<DivideManagementObjectPoolingList<WeeklyQuestPoint>>(
        [parent] { return parent ? ResourceLoader::CreatePrefab(POINT_PATH, parent, false) : nullptr; });
}

void EventPopupQuestTargetWeeklyGauge::SetData(const TableQuestDetailData* questDetailTableData,
                                               std::shared_ptr<QuestData> progressQuestData) {
    StoreAndDraw(questDetailTableData, std::move(progressQuestData));
    // Remembers the count the bar starts from. A later UpdateGauge(true) animates from this value
    // up to the record's count at that time, so the number must be copied here and not read from
    // the record later.
    _currentProgressValue = _progressQuestData ? _progressQuestData->count() : 0;
}

// Must run before SetRewardListUI, which reads both values. The thresholds are running totals in
// the same order as the reward icons, and the total is the scale of the whole bar.
void EventPopupQuestTargetWeeklyGauge::SetRewardCountData(std::vector<int> questCountList, int totalQuestCount) {
    _questCountList = std::move(questCountList);
    _totalQuestCount = totalQuestCount;
}

// Places one mark and one reward icon per threshold at the same x. The two lists are matched by
// index; rewardList may be longer, since it is a pool that keeps unused icons, and the surplus is
// not touched.
void EventPopupQuestTargetWeeklyGauge::SetRewardListUI(const std::vector<EventPopupDetailRewardObject*>& rewardList) {
    // Marks are handed back before the empty check, so an empty threshold list also clears the
    // marks of the quest shown before.
    if (_targetGaugePointList) _targetGaugePointList->ReturnAllObjectToInactive();
    if (_questCountList.empty()) return;
    for (size_t i = 0; i < _questCountList.size(); ++i) {
        const int threshold = _questCountList[i];
        EventPopupDetailRewardObject* icon = i < rewardList.size() ? rewardList[i] : nullptr;
        WeeklyQuestPoint* point = _targetGaugePointList ? _targetGaugePointList->GetAvaliableObject() : nullptr;
        if (!icon || !point) continue;
        point->SetItem(threshold, icon->isReceived());
        // The threshold's share of the total becomes its share of the bar: 50 of 200 lands a
        // quarter of GAUGE_MAX_WIDTH to the right of the start offset. With a total of 0 each icon
        // stays at the start offset, which avoids dividing by zero.
        const float x = REWARD_ADD_LOCAL_POSITION.x +
                        (_totalQuestCount != 0 ? static_cast<float>(threshold) / static_cast<float>(_totalQuestCount) : 0.f) *
                            GAUGE_MAX_WIDTH;
        icon->gameObject().SetLocalPosition({x, 0, 0});
        point->gameObject().SetLocalPosition({x, 0, 0});
    }
    // The width depends on the total as well as on the points, so the bar is drawn again, without
    // animation, once the new thresholds are in place.
    UpdateGauge(false);
}

// Scales points to sprite width and drops the fraction: 30 points of 120 give a quarter of
// GAUGE_MAX_WIDTH. The result is not capped here; SetGaugeSize does that when points exceed the
// total.
int EventPopupQuestTargetWeeklyGauge::GaugeWidthOf(int points) const {
    if (_totalQuestCount == 0) return 0;
    return static_cast<int>(static_cast<float>(points) / static_cast<float>(_totalQuestCount) * GAUGE_MAX_WIDTH);
}

void EventPopupQuestTargetWeeklyGauge::SetProgressText(int points) {
    grantview::SetText(_progressValueOfAll, PointsOfTotal(points, _totalQuestCount));
}

void EventPopupQuestTargetWeeklyGauge::UpdateGauge(bool isDirecting) {
    const int points = _progressQuestData ? _progressQuestData->count() : 0;
    // A count-up that is still running would go on writing its own width and text, so it is
    // stopped whether the new value is animated or set at once. The value it had reached stays in
    // _currentProgressValue, and a new count-up goes on from there.
    StopRoutine("GaugeIncreaseDirecting");
    if (isDirecting)
        StartRoutine(GaugeIncreaseDirecting(points), "GaugeIncreaseDirecting");
    else
        SetGaugeSize(GaugeWidthOf(points));
    SetProgressText(points);
}

void EventPopupQuestTargetWeeklyGauge::SetGaugeSize(int width) {
    if (!_gaugeSprite) return;
    // Points can pass the last threshold, which would otherwise push the bar beyond its frame.
    if (width > GAUGE_MAX_WIDTH) {
        _gaugeSprite->width = GAUGE_MAX_WIDTH;
        return;
    }
    // The sliced sprite cannot draw below its borders.
    _gaugeSprite->type = width < GAUGE_MIN_WIDTH ? engine::UISprite::Type::Simple : engine::UISprite::Type::Sliced;
    _gaugeSprite->width = width;
}

// Raises the shown value by one point every 0.05 seconds after a pause of half a second. From 30
// to 50 that is 20 steps, about 1.5 seconds in all. If the shown value is already at the target,
// it ends without touching the UI.
engine::Routine EventPopupQuestTargetWeeklyGauge::GaugeIncreaseDirecting(int targetCount) {
    if (_currentProgressValue >= targetCount) co_return;
    co_await engine::WaitSeconds(0.5);
    while (true) {
        if (_currentProgressValue >= targetCount) {
            // The reward state is refreshed only when the bar has reached the target, so the
            // reward does not change while the points are still counting up.
            RefreshRewardReceiveableState();
            SetUI();
            co_return;
        }
        co_await engine::WaitSeconds(0.05);
        _currentProgressValue = std::min(_currentProgressValue + 1, targetCount);
        SetGaugeSize(GaugeWidthOf(_currentProgressValue));
        SetProgressText(_currentProgressValue);
    }
}

void EventPopupQuestTargetWeeklyGauge::SetButtonPosition(engine::Vec3 position) {
    if (!_receiveButton) return;
    engine::GameObject& button = _receiveButton->gameObject();
    // The world position is set first and the offset is added afterwards in local units. The local
    // position must therefore be read back after this call, or the offset would be added to the
    // old place.
    button.SetPosition(position);
    const engine::Vec3 local = button.localPosition();
    button.SetLocalPosition({local.x + RECEIVE_BUTTON_ADD_LOCAL_POSITION.x, local.y + RECEIVE_BUTTON_ADD_LOCAL_POSITION.y,
                             local.z + RECEIVE_BUTTON_ADD_LOCAL_POSITION.z});
}

// Supplies the point the flying icons head for, in world space. Without the icon part it falls
// back to the origin.
engine::Vec3 EventPopupQuestTargetWeeklyGauge::GetGaugeIconWorldPosition() const {
    return _gaugeIconParent ? _gaugeIconParent->position() : engine::Vec3{};
}

// ---- A weekly quest row ----

void WeeklyGaugeEventQuestInfoObject::Initialize() {
    // Both the row pool and SetData call this, so the flag keeps the part lookup to a single run
    // per row.
    if (_isInitialized) return;
    _isInitialized = true;
    OnInitialize();
}

void WeeklyGaugeEventQuestInfoObject::OnInitialize() {
    // Parts are found by number, not by name. A number that is absent from the map gives null, and
    // the field stays empty.
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&parts](Parts no) {
        auto it = parts.find(static_cast<int>(no));
        return it == parts.end() ? nullptr : it->second;
    };
    _disableBackgroud = part(Parts::kDisableBackground);
    _titleLabel = WeeklyPartOf<engine::UILabel>(part(Parts::kTitle));
    _rewardPointLabel = WeeklyPartOf<engine::UILabel>(part(Parts::kRewardGaugePoint));
    _progressGauge = WeeklyPartOf<engine::UIProgressBar>(part(Parts::kProgressGauge));
    _progressValue = WeeklyPartOf<engine::UILabel>(part(Parts::kProgressValue));
    _clearMark = part(Parts::kClearMark);
}

void WeeklyGaugeEventQuestInfoObject::SetData(std::shared_ptr<QuestData> questData) {
    Initialize();
    // Cleared before the lookups, so if one of them fails SetUI draws nothing from a half-filled
    // row. It is set again only when the record and both table entries are present.
    _isDataInitialized = false;
    _questData = std::move(questData);
    _questTableData = _questData ? TableQuest::GetData(_questData->tableNo()) : nullptr;
    _questDetailTableData = _questData ? TableQuestDetail::GetData(_questData->detailTableNo()) : nullptr;
    // Picks the first thing that is absent. The order matters: without a record both table
    // pointers are null too, and the message should name the record.
    const char* missing = !_questData            ? "[WeeklyGaugeEventQuestInfoObject] SetData, questData is null."
                          : !_questTableData      ? "[WeeklyGaugeEventQuestInfoObject] SetData, _questTableData is null."
                          : !_questDetailTableData ? "[WeeklyGaugeEventQuestInfoObject] SetData, _questDetailTableData is null."
                                                  : nullptr;
    if (missing) {
        if (QVConfigHandler::instance().IsReporterOn()) Debug::LogError(missing);
        return;
    }
    _isDataInitialized = true;
    SetUI();
}

// An open quest shows its bar, counter and points; a complete one hides these and shows the clear
// mark and the disabled background instead.
void WeeklyGaugeEventQuestInfoObject::SetUI() {
    if (!_isDataInitialized) return;
    const int count = _questData->count();
    const int target = _questDetailTableData->questCount();
    const bool isComplete = _questData->isComplete();
    grantview::SetText(_progressValue, PointsOfTotal(count, target));
    // A target of 0 leaves the bar at its earlier value, since there is no ratio to show.
    if (_progressGauge && target != 0) _progressGauge->SetValue(static_cast<float>(count) / static_cast<float>(target));
    grantview::SetText(_rewardPointLabel, std::to_string(_questDetailTableData->questClearGauge()));
    grantview::SetText(_titleLabel, _questDetailTableData->questTitleText());
    grantview::Show(_progressGauge, !isComplete);
    grantview::Show(_progressValue, !isComplete);
    grantview::Show(_rewardPointLabel, !isComplete);
    grantview::Show(_clearMark, isComplete);
    grantview::Show(_disableBackgroud, isComplete);
}

// True for a quest that has met its target but is not yet marked complete: 5 of 5 qualifies, 4 of
// 5 does not. A complete quest is refused, so it does not enter the claim list again.
bool WeeklyGaugeEventQuestInfoObject::IsAbleToClear() const {
    return _questData && _questTableData && _questDetailTableData && !_questData->isComplete() &&
           _questData->count() >= _questDetailTableData->questCount();
}

// Runs when a claim is answered. It redraws the row, then reports where the points should start
// flying from, which is the points label or, without one, the row itself.
void WeeklyGaugeEventQuestInfoObject::StartDirectingWithRefreshUI() {
    SetUI();
    if (_directingAction && _questDetailTableData)
        _directingAction(_rewardPointLabel ? _rewardPointLabel->gameObject().position() : gameObject().position(),
                         _questDetailTableData->questClearGauge());
}

// ---- The page ----

void EventQuestPopupDetailWeekly::Initialize() {
    EventPopupDetailBase::Initialize();
    // The timer doubles as the marker that setup is done. A second timer and a second directing
    // pool would otherwise be added on each call.
    if (_gaugeQuestTimer) return;
    engine::GameObject* list = Part(static_cast<EventPopupDetailBase::Parts>(Parts::kWeeklyGaugeQuestList));
    _weeklyGaugeQuestGrid = list ? list->GetComponentInChildren<engine::UIGrid>(true) : nullptr;
    _timerUIParent = Part(static_cast<EventPopupDetailBase::Parts>(Parts::kWeeklyGaugeQuestTimerUI));
    _remainingTimeLabel = WeeklyPartOf<engine::UILabel>(NumberedChild(_timerUIParent, TimerUIParts::kRemainingTimeLabel));
    _directingParent = Part(static_cast<EventPopupDetailBase::Parts>(Parts::kDirectionObjectPoolParent));
    if (_directingParent) {
        _gainWealthUIDirectingPoolComponent = _directingParent->AddComponent<GainWealthUIDirectingPoolComponent>();
        _gainWealthUIDirectingPoolComponent->Initialize(DIRECTING_OBJECT_NAME, DEFAULT_CREATE_UI_DIRECTING_OBJECT,
                                                        DEFAULT_CREATE_UI_DELTA_VALUE_DIRECTING_OBJECT);
    }
    // The timer sits on the countdown's own object if there is one, else on the page, so the later
    // steps can count on having a host.
    engine::GameObject& timerHost = _timerUIParent ? *_timerUIParent : gameObject();
    _gaugeQuestTimer = timerHost.AddComponent<KROVTimer>();
    _gaugeQuestTimer->SetTimeType(KROVTimer::TimeType::kLobbyServer);
    // The callbacks are kept by the timer, so they hold a Ref and test it before each use instead
    // of capturing the raw page pointer.
    engine::Ref<EventQuestPopupDetailWeekly> self(this);
    _gaugeQuestTimer->SetTimerAction([self](TimeSpan remaining) {
        if (self) self->GaugeQuestTimerAction(remaining);
    });
    _gaugeQuestTimer->SetTimeEndAction([self] {
        if (self) self->GaugeQuestTimerEndAction();
    });
    _prefixString = TableUIString::GetUIString(kPrefixUIString);
}

void EventQuestPopupDetailWeekly::SetUI(const TableQuestDetailData& displayStep) {
    EventPopupDetailBase::SetUI(displayStep);
    // Yields null when the current target is of another type. The uses of this pointer further
    // down test it, and the page then works without a gauge.
    _weeklyGaugeQuestTarget = dynamic_cast<EventPopupQuestTargetWeeklyGauge*>(currentEventQuestTarget());
    grantview::Show(_directingParent, false);
    // An old claim sequence indexes into rows that are about to be refilled, so it must stop
    // before RefreshWeeklyQuest rebuilds them and perhaps starts a new one.
    StopClaimSequence();
    SetRewardGaugeUI();
    RefreshWeeklyQuest();
}

// Follows the chain of quest steps, giving each an icon and a threshold, then hands both to the
// gauge. All icons are switched off first, so the pool gives them out again from the front and
// icon order matches step order.
void EventQuestPopupDetailWeekly::SetRewardGaugeUI() {
    SetAllEventPopupDetailRewardObjectActive(false);
    const std::shared_ptr<QuestData>& record = currentProgressQuestData();
    if (!questTableData() || !record) return;
    std::vector<int> thresholds;
    int total = 0;
    int index = 0;
    // The chain ends at a link of -1 or at a step that is not in the table. The index bound ends
    // the walk as well if the links ever form a loop.
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(questTableData()->beginDetailNo());
         step && index <= TableQuestDetail::GetTableCount();
         step = step->questLinkTableNo() == -1 ? nullptr : TableQuestDetail::GetData(step->questLinkTableNo()), ++index) {
        if (step->itemCodeList().empty()) {
            Debug::LogError("[EventQuesPopupDetailWeekly] SetRewardListUI, tempQuestDetailTableData.itemCodeList.Count <= 0");
            break;
        }
        if (step->questRewardCountList().empty()) {
            Debug::LogError(
                "[EventQuesPopupDetailWeekly] SetRewardListUI, tempQuestDetailTableData.questRewardCountList.Count <= 0");
            break;
        }
        EventPopupDetailRewardObject* icon = GetEventPopupDetailRewardObject();
        thresholds.push_back(step->questCount());
        // Overwritten on each pass, so the last step sets the scale. Steps at 30, 60 and 100 give
        // a total of 100 and marks at 30, 60 and 100 percent of the bar.
        total = step->questCount();
        const bool isCurrent = step->no() == record->detailTableNo();
        if (isCurrent) {
            const auto& icons = eventPopupDetailRewardObjectList();
            SetCurrentEventQuestDetailOrder(
                static_cast<int>(std::find(icons.begin(), icons.end(), icon) - icons.begin()));
        }
        if (!icon) continue;
        const TableShopItemData* item = TableShopItem::GetData(step->itemCodeList()[0]);
        icon->SetData(item ? item->imageRoute() + item->imageName() : std::string(), step->itemCodeList()[0],
                      step->questRewardCountList()[0], isCurrent, IsStepReceived(*step), step->eventDescriptionImage(),
                      false);
        icon->ActivateItemName(false);
    }
    if (!_weeklyGaugeQuestTarget) return;
    _weeklyGaugeQuestTarget->SetRewardCountData(thresholds, total);
    _weeklyGaugeQuestTarget->SetRewardListUI(eventPopupDetailRewardObjectList());
    // This has to follow SetRewardListUI, which moves the icons the button is placed by. A
    // negative order counts as 0, and an order past the end leaves the button where it is.
    const auto& icons = eventPopupDetailRewardObjectList();
    const size_t order = static_cast<size_t>(std::max(currentEventQuestDetailOrder(), 0));
    if (order < icons.size()) _weeklyGaugeQuestTarget->SetButtonPosition(icons[order]->gameObject().position());
}

// Rebuilds the rows, starts claiming what is ready and restarts the countdown. Despite its name,
// _remainingTime holds the Unix time of the next refresh, not a duration; zero or less means there
// is nothing to count down to.
void EventQuestPopupDetailWeekly::RefreshWeeklyQuest(bool isAfterCountdownEnd) {
    _remainingTime = 0;
    _isRefreshWeeklyQuest = false;
    SetWeeklyQuestUI();
    CheckWeeklyGaugeQuestClear();
    // A refresh time the server has not moved on would end the countdown at
    // once and ask again after every reply: the countdown stops there.
    if (isAfterCountdownEnd && _remainingTime > 0 &&
        Util::IsTimeOver(Util::ConvertUnixTimeToDateTime(_remainingTime),
                         ServerTimeManager::instance().GetServerTime(ServerType::kLobby))) {
        Debug::LogWarning("[EventQuesPopupDetailWeekly] RefreshWeeklyQuest, the next refresh time has passed already.");
        _remainingTime = 0;
    }
    const bool counting = _remainingTime > 0;
    grantview::Show(_remainingTimeLabel, counting);
    if (counting && _gaugeQuestTimer)
        _gaugeQuestTimer->StartTimer(Util::ConvertUnixTimeToDateTime(_remainingTime), 0);
}

// Takes a row for each entry, null entries included. Rows are handed out in list order after all
// are switched off, so index i means the same quest in the weekly list, the row list and
// _questClearIndexList.
void EventQuestPopupDetailWeekly::SetWeeklyQuestUI() {
    SetAllWeeklyEventQuestInfoObjectActive(false);
    _questClearIndexList.clear();
    const auto weekly = StorageUser::instance().GetWeeklyGaugeQuestDataList();
    std::optional<double> earliestOpen, earliestDone;
    for (size_t i = 0; i < weekly.size(); ++i) {
        const std::shared_ptr<QuestData>& quest = weekly[i];
        if (WeeklyGaugeEventQuestInfoObject* row = GetWeeklyEventQuestInfoObject()) {
            row->SetData(quest);
            if (row->IsAbleToClear()) _questClearIndexList.push_back(static_cast<int>(i));
        }
        if (!quest) continue;
        // Tracks the earliest refresh time separately for open and complete quests. Open ones win:
        // with open quests at 2000 and 1500 and a complete one at 1000, the countdown goes to
        // 1500. The complete one counts only when no quest is open.
        auto& earliest = quest->isComplete() ? earliestDone : earliestOpen;
        if (!earliest || quest->nextRefreshTime() < *earliest) earliest = quest->nextRefreshTime();
    }
    _remainingTime = weekly.empty() ? -1 : earliestOpen.value_or(earliestDone.value_or(-1));
    if (_weeklyGaugeQuestGrid) _weeklyGaugeQuestGrid->Reposition();
}

void EventQuestPopupDetailWeekly::CheckWeeklyGaugeQuestClear() {
    if (_questClearIndexList.empty()) return;
    StopClaimSequence();
    _claimSequence = StartRoutine(WeeklyGaugeClearSequance());
}

void EventQuestPopupDetailWeekly::StopClaimSequence() {
    if (_claimSequence) _claimSequence->Stop();
    _claimSequence.reset();
}

// Routine handles are dropped when the page hides, which also ends a sequence that is still
// waiting for a reply.
void EventQuestPopupDetailWeekly::OnDisable() { StopClaimSequence(); }

// Claims one quest at a time and waits for each reply before sending the next request.
engine::Routine EventQuestPopupDetailWeekly::WeeklyGaugeClearSequance() {
    if (_weeklyGaugeQuestList.empty() || _questClearIndexList.empty()) co_return;
    // The list may be emptied while a claim is in flight (the countdown ended).
    for (size_t i = 0; i < _questClearIndexList.size(); ++i) {
        const size_t position = static_cast<size_t>(_questClearIndexList[i]);
        WeeklyGaugeEventQuestInfoObject* row = position < _weeklyGaugeQuestList.size() ? _weeklyGaugeQuestList[position] : nullptr;
        if (!row || !row->questData()) continue;
        // Shared between the routine and the reply handler because a reply may arrive after the
        // sequence has been stopped. A local flag in the routine would be gone by then.
        auto replied = std::make_shared<bool>(false);
        engine::Ref<WeeklyGaugeEventQuestInfoObject> rowRef(row);
        RewardRequests::instance().RequestQuestReward(
            row->questData()->tableNo(),
            [replied, rowRef](const std::vector<int>&, const GameInfoNetManager::ProductList&,
                              const GameInfoNetManager::ProductList&) {
                *replied = true;
                if (rowRef) rowRef->StartDirectingWithRefreshUI();
            });
        // A failed claim is not called back: the sequence waits until the page hides.
        const auto isReplied = [replied] { return *replied; };
        co_await engine::WaitUntil(isReplied);
    }
    // Makes the request that GaugeQuestTimerEndAction put off while a claim was running.
    if (_isRefreshWeeklyQuest) RefreshWeeklyGaugeQuestList();
    _claimSequence.reset();
}

// Asks the server for the quest records and redraws on reply. Passing true turns on the check that
// keeps a stale refresh time from causing request after request.
void EventQuestPopupDetailWeekly::RefreshWeeklyGaugeQuestList() {
    engine::Ref<EventQuestPopupDetailWeekly> self(this);
    RewardRequests::instance().RequestUserQuest([self] {
        if (self) self->RefreshWeeklyQuest(true);
    });
}

// An inactive row counts as free and is switched on before it is returned, so the next call skips
// it. Only when none is free is a new one created, and its callback is set once and kept through
// later reuse.
WeeklyGaugeEventQuestInfoObject* EventQuestPopupDetailWeekly::GetWeeklyEventQuestInfoObject() {
    for (auto* row : _weeklyGaugeQuestList)
        if (!row->gameObject().activeSelf()) {
            row->gameObject().SetActive(true);
            return row;
        }
    engine::GameObject* parent = _weeklyGaugeQuestGrid ? &_weeklyGaugeQuestGrid->gameObject() : nullptr;
    engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(ROW_PATH, parent, false) : nullptr;
    auto* row = created ? created->GetComponent<WeeklyGaugeEventQuestInfoObject>() : nullptr;
    if (!row) return nullptr;
    row->Initialize();
    engine::Ref<EventQuestPopupDetailWeekly> self(this);
    row->SetRewardDirectingAction([self](engine::Vec3 start, int points) {
        if (self) self->WeeklyQuestClearDirecting(start, points);
    });
    _weeklyGaugeQuestList.push_back(row);
    row->gameObject().SetActive(true);
    return row;
}

void EventQuestPopupDetailWeekly::SetAllWeeklyEventQuestInfoObjectActive(bool isActive) {
    for (auto* row : _weeklyGaugeQuestList) row->gameObject().SetActive(isActive);
}

// Works like the row pool, but the icons live in the base class list, so a new one must be added
// there to be found again.
EventPopupDetailRewardObject* EventQuestPopupDetailWeekly::GetEventPopupDetailRewardObject() {
    for (auto* icon : eventPopupDetailRewardObjectList())
        if (!icon->gameObject().activeSelf()) {
            icon->gameObject().SetActive(true);
            return icon;
        }
    engine::GameObject* parent = rewardListParent();
    engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(REWARD_PATH, parent, false) : nullptr;
    auto* icon = created ? created->GetComponent<EventPopupDetailRewardObject>() : nullptr;
    if (!icon) return nullptr;
    AddRewardObject(icon);
    icon->gameObject().SetActive(true);
    return icon;
}

void EventQuestPopupDetailWeekly::SetAllEventPopupDetailRewardObjectActive(bool isActive) {
    for (auto* icon : eventPopupDetailRewardObjectList()) icon->gameObject().SetActive(isActive);
}

void EventQuestPopupDetailWeekly::GaugeQuestTimerAction(const TimeSpan& timeSpan) {
    grantview::SetText(_remainingTimeLabel, _prefixString + KROVUtil::GetDisplayTimeString(timeSpan));
}

// With no claim running the refresh is requested at once. Otherwise the flag leaves it to the
// claim sequence, and emptying the list makes that sequence end after the claim in flight. Quests
// not yet claimed are looked at again when the refreshed rows are built.
void EventQuestPopupDetailWeekly::GaugeQuestTimerEndAction() {
    if (!isClaiming()) {
        RefreshWeeklyGaugeQuestList();
        return;
    }
    _isRefreshWeeklyQuest = true;
    _questClearIndexList.clear();
}

// Limits how many icons fly for large rewards: 30 points give 30 pieces, while 400 points give the
// square root of 100, so 10.
int EventQuestPopupDetailWeekly::GetDirectingPieceCount(int points) {
    return points > 50 ? static_cast<int>(std::sqrt(static_cast<double>(points) * 0.25)) : points;
}

void EventQuestPopupDetailWeekly::WeeklyQuestClearDirecting(engine::Vec3 startWorldPos, int acquiredGaugePoint) {
    // Stopping an earlier flight does not lose its points, because the gauge counts up to the
    // record's total and not by the amount passed here.
    StopRoutine("GetGaugePointDirecting");
    if (acquiredGaugePoint == 0) return;
    const engine::Vec3 end = _weeklyGaugeQuestTarget ? _weeklyGaugeQuestTarget->GetGaugeIconWorldPosition() : engine::Vec3{};
    StartRoutine(GetGaugePointDirecting(acquiredGaugePoint, DIRECTION_TIME, startWorldPos, end), "GetGaugePointDirecting");
}

engine::Routine EventQuestPopupDetailWeekly::GetGaugePointDirecting(int quantity, float durationTime,
                                                                    engine::Vec3 startWorldPosition,
                                                                    engine::Vec3 endWorldPosition) {
    grantview::Show(_directingParent, true);
    const int count = GetDirectingPieceCount(quantity);
    const int batch = count / 5;
    const float radius = static_cast<float>(std::min(count, 150));
    const float total = durationTime + 0.5f;
    GainWealthUIDirectingPoolComponent* pool = _gainWealthUIDirectingPoolComponent;
    if (pool) pool->SetUIDeltaDirectingData(static_cast<uint64_t>(quantity), startWorldPosition, radius * 0.5f, total, 0);
    // Spreads the pieces over the duration. With a duration of 1 second and 10 pieces the step is
    // 0.1, and the time passed for each piece runs from 1.5 down to 0.6.
    const float step = count > 0 ? durationTime / static_cast<float>(count) : 0.f;
    engine::Random& random = engine::Engine::Current().random();
    for (int i = 0; i < count; ++i) {
        // Picks a random direction in degrees, converts it to radians and scales it by a random
        // length, so the pieces scatter around the start. The radius follows the piece count and
        // stops growing at 150.
        const float angle = random.Range(0.f, 360.f) * 3.14159265f / 180.f;
        const float length = random.Range(-radius, radius);
        const engine::Vec3 offset{-std::sin(angle) * length, std::cos(angle) * length, 0};
        if (pool)
            pool->SetUIDirectingData(DIRECTING_ICON_NAME, startWorldPosition, endWorldPosition, offset,
                                     total - step * static_cast<float>(i), step);
        if (batch != 0 && count % batch == 0) co_await engine::NextFrame();
    }
    // Comes after all pieces have been handed to the pool. The gauge then waits its own half
    // second before it starts counting.
    if (_weeklyGaugeQuestTarget) _weeklyGaugeQuestTarget->UpdateGauge(true);
}

// The keys are plain strings, so renaming a class does not rename its key.
void RegisterWeeklyQuestComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<EventQuestPopupDetailWeekly>("EventQuestPopupDetailWeekly");
    registry.Register<EventPopupQuestTargetWeeklyGauge>("EventPopupQuestTargetWeeklyGauge");
    registry.Register<WeeklyGaugeEventQuestInfoObject>("WeeklyGaugeEventQuestInfoObject");
    registry.Register<WeeklyQuestPoint>("WeeklyQuestPoint");
}

}  // namespace krov
