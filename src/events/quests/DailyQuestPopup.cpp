/*
 * Shows the daily quests as a sorted list together with the gauge quest, and runs their claims, ad
 * refreshes, countdown and local push. SetSimpleInfoList reads storage, rebuilds the cells and
 * sets _remainingTime and _dailyQuestGaugeData; SetUI draws the board from those two, so it has to
 * run second. Cells send no requests themselves: their buttons call back into the popup, which
 * checks, asks for confirmation where needed, sends the request and redraws in the reply. Replies,
 * timers and dialogs answer later, so callbacks that touch the popup hold an engine::Ref and test
 * it first.
 */
#include "events/quests/DailyQuestPopup.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

#include "cards/info/UserCardInfoPopup.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventWidgetParts.h"
#include "framework/AdManager.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/LocalPushManager.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "framework/KROVTimer.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TimeSpan.h"
#include "framework/Util.h"
#include "framework/TextFormat.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/RewardRequests.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "rules/LocalAlarms.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/GrantViewParts.h"
#include "shop/ProductDirecting.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/QuestData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/GainWealthUIDirecting.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {
// Null passes through, so a lookup of a nested part needs no check of its own before the component
// is asked for.
template <class T>
T* DailyQuestComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// Does nothing for a missing object or one without a button, so a layout that lacks the part just
// has no click there. The action is added, not set, so this should run once per button.
void OnClick(engine::GameObject* object, std::function<void()> action) {
    if (auto* button = DailyQuestComponentOf<engine::UIButton>(object)) button->onClick.Add(std::move(action));
}

std::string Progress(int count, int target) { return std::to_string(count) + " / " + std::to_string(target); }

// Converts before dividing, so 3 of 4 gives 0.75 and not 0. The result isn't clamped: 6 of 4 gives
// 1.5.
float Ratio(int count, int target) { return static_cast<float>(count) / static_cast<float>(target); }

// A quest at 5 of 5 is receivable until isComplete is set; from then on it isn't, though its count
// still reaches the target.
bool IsReceivable(const QuestData& quest, const TableQuestDetailData& detail) {
    return !quest.isComplete() && quest.count() >= detail.questCount();
}

// Null when the detail is missing, lists no item, or its first code has no table row, so callers
// need one check for all three.
const TableShopItemData* FirstRewardItem(const TableQuestDetailData* detail) {
    return detail && !detail->itemCodeList().empty() ? TableShopItem::GetData(detail->itemCodeList()[0]) : nullptr;
}

// The server's refresh time, a double of Unix milliseconds, as a date: one
// past the calendar (or past what 64 bits of milliseconds hold) stands at its
// last day rather than overflow the conversion.
DateTime RefreshDate(double unixMilliseconds) { return Util::ConvertUnixTimeToDateTime(unixMilliseconds); }

// Ticks since the Unix epoch, divided down to milliseconds so that they compare directly with
// _remainingTime. The integer division drops a partial millisecond.
int64_t LobbyNowMs() {
    return (ServerTimeManager::instance().GetServerTime(ServerType::kLobby).ticks - DateTime::kUnixEpochTicks) /
           DateTime::kTicksPerMillisecond;
}

bool IsGoldOverLimit() {
    return KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, StorageUser::instance().gold(), 0);
}

// Returns without waiting for the answer. onOk is handed to the dialog, so callers pass closures
// that test their Refs when they run.
void AskThen(int messageUIString, std::function<void()> onOk) {
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                             TableUIString::GetUIString(DailyQuestPopup::kWarningTitleUIString),
                                             TableUIString::GetUIString(messageUIString), {}, std::move(onOk));
}

void PlaySuccessSound() { ResourceLoader::PlayEffectSound("Sound/Se/", "success_sound", false, 1, 0, 0, 1); }
}  // namespace

// ---- The cell ----

void DailyQuestSimpleInfo::OnInitialize() {
    _questLabel = GetPart<engine::UILabel>(Parts::kQuestLabel);
    _questRemainingTimeObject = GetPart<engine::GameObject>(Parts::kRemainingTimer);
    _questRemainingTimeLabel =
        _questRemainingTimeObject ? _questRemainingTimeObject->GetComponentInChildren<engine::UILabel>(true) : nullptr;
    // This timer starts hidden. The wait shown on a complete quest is a separate part, switched in
    // OnSetSimpleInfo.
    grantview::Show(_questRemainingTimeObject, false);
    engine::GameObject* gauge = GetPart<engine::GameObject>(Parts::kGaugeParent);
    _gaugeSlider = DailyQuestComponentOf<engine::UIProgressBar>(NumberedChild(gauge, GaugeParts::kSlider));
    _gaugeLabel = DailyQuestComponentOf<engine::UILabel>(NumberedChild(gauge, GaugeParts::kLabel));
    engine::GameObject* reward = GetPart<engine::GameObject>(Parts::kRewardParent);
    engine::GameObject* gaugeReward = NumberedChild(reward, RewardParts::kGauge);
    engine::GameObject* goldReward = NumberedChild(reward, RewardParts::kGold);
    _dailyQuestGaugeRewardLabel = DailyQuestComponentOf<engine::UILabel>(gaugeReward);
    // The label sits on the reward object itself, while the icon is looked up through its
    // children. The icon's position later serves as the start of the gauge flight.
    _dailyQuestGaugeRewardIcon = gaugeReward ? gaugeReward->GetComponentInChildren<engine::UISprite>(true) : nullptr;
    _goldRewardLabel = DailyQuestComponentOf<engine::UILabel>(goldReward);
    _goldRewardIcon = goldReward ? goldReward->GetComponentInChildren<engine::UISprite>(true) : nullptr;
    _receiveRewardButton = GetPart<engine::GameObject>(Parts::kReceiveRewardButton);
    _refreshButton = GetPart<engine::GameObject>(Parts::kRefreshButton);
    _nextQuestRemainingTimeObject = GetPart<engine::GameObject>(Parts::kNextQuestRemainingTimer);
    _nextQuestRemainingTimeLabel = DailyQuestComponentOf<engine::UILabel>(NumberedChild(_nextQuestRemainingTimeObject, 1));
    // The buttons are bound once here and forward to actions that the popup sets again on each
    // rebuild. That way a cell drawn many times doesn't collect click handlers.
    engine::Ref<DailyQuestSimpleInfo> self(this);
    OnClick(_receiveRewardButton, [self] {
        if (self) self->ReceiveRewardButtonClick();
    });
    OnClick(_refreshButton, [self] {
        if (self) self->RefreshButtonClick();
    });
}

void DailyQuestSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    // Stored before anything is drawn, because the popup's click handlers read the quest back from
    // the cell through questSimpleData(). Data of another type is stored as null, which those
    // handlers check for.
    _questSimpleData = std::dynamic_pointer_cast<DailyQuestSimpleData>(data);
    if (!_questSimpleData || !_questSimpleData->questData()) return;
    const QuestData& quest = *_questSimpleData->questData();
    if (!TableQuest::GetData(quest.tableNo())) {
        Debug::Log("[DailyQuestSimpleInfo] OnSetSimpleInfo, questData is null. tableNo= " +
                   std::to_string(quest.tableNo()));
        return;
    }
    const TableQuestDetailData* detail = TableQuestDetail::GetData(quest.detailTableNo());
    if (!detail) {
        Debug::Log("[DailyQuestSimpleInfo] OnSetSimpleInfo, questDetailData is null. tableNo= " +
                   std::to_string(quest.detailTableNo()));
        return;
    }
    grantview::SetText(_questLabel, detail->questTitleText());
    grantview::Show(_nextQuestRemainingTimeObject, quest.isComplete());
    if (_gaugeSlider) _gaugeSlider->SetValue(Ratio(quest.count(), detail->questCount()));
    grantview::SetText(_gaugeLabel, Progress(quest.count(), detail->questCount()));
    grantview::SetText(_dailyQuestGaugeRewardLabel, std::to_string(detail->questClearGauge()));
    std::string iconName;
    if (!detail->itemCodeList().empty()) {
        if (const TableShopItemData* item = TableShopItem::GetData(detail->itemCodeList()[0]))
            iconName = item->imageName();
        else
            Debug::Log("[DailyQuestSimpleInfo] OnSetSimpleInfo, tempShopItemTableData is null. tableNo= " +
                       std::to_string(detail->itemCodeList()[0]));
    }
    grantview::SetSprite(_goldRewardIcon, iconName);
    const auto& counts = detail->questRewardCountList();
    // Index 0 pairs with the first item code, which chose the icon above. An empty count list is
    // drawn as 0 instead of being read out of bounds.
    grantview::SetText(_goldRewardLabel, std::to_string(counts.empty() ? 0 : counts[0]));
    // The two buttons exclude each other: at 2 of 5 the refresh button shows, at 5 of 5 the
    // receive button, and once the quest is complete neither does, just the wait object switched
    // above.
    grantview::Show(_receiveRewardButton, IsReceivable(quest, *detail));
    grantview::Show(_refreshButton, !quest.isComplete() && !IsReceivable(quest, *detail));
    bool isAbleToShowAd = false;
    DateTime nextAbleTime;
    // Readiness is sampled when the cell is drawn and read back through isAdReady() when refresh
    // is clicked, so a change in the ad state counts after the next draw.
    _isAdReady = AdManager::IsAdsAbleUI(QVConst::ADS_DAILY_QUEST_REFRESH_TABLE_NO, isAbleToShowAd, nextAbleTime);
}

// Passes the cell itself, so that the popup's handler can tell which quest was clicked. Without an
// action the click does nothing.
void DailyQuestSimpleInfo::ReceiveRewardButtonClick() {
    if (_receiveRewardButtonClick) _receiveRewardButtonClick(this);
}

void DailyQuestSimpleInfo::RefreshButtonClick() {
    if (_refreshButtonClick) _refreshButtonClick(this);
}

// Null when the layout has no such icon; the claim reply then uses a default Vec3 as the start of
// the flight.
engine::GameObject* DailyQuestSimpleInfo::goldRewardIconTransform() const {
    return _goldRewardIcon ? &_goldRewardIcon->gameObject() : nullptr;
}

engine::GameObject* DailyQuestSimpleInfo::dailyQuestGaugeRewardIconTransform() const {
    return _dailyQuestGaugeRewardIcon ? &_dailyQuestGaugeRewardIcon->gameObject() : nullptr;
}

// The cast turns a current cell of another kind into null, so callers have to check the result.
DailyQuestSimpleInfo* DailyQuestSimpleInfo::current() { return dynamic_cast<DailyQuestSimpleInfo*>(SimpleInfoBase::current()); }

// ---- Sorting and timing ----

int DailyQuestPopup::GetQuestDataSortingKey(bool isClear, bool isReceiveAble, int tableNo) {
    // Complete quests get a negative key, open ones their table number, and receivable ones that
    // number plus 100'000'000. Table number 205 gives -205, 205 or 100'000'205. The three groups
    // stay apart as long as table numbers are positive and below 100'000'000.
    if (isClear) return -tableNo;
    return isReceiveAble ? tableNo + 100'000'000 : tableNo;
}

// Keys are built from the detail table number, not from the quest's own number. A quest whose
// detail row is missing counts as not receivable.
int DailyQuestPopup::SortQuestDataList(const std::shared_ptr<QuestData>& questDataX,
                                       const std::shared_ptr<QuestData>& questDataY) {
    auto key = [](const std::shared_ptr<QuestData>& quest) {
        // The lowest possible int keeps a null entry below the keys of complete quests, and
        // returning here avoids reading through the null pointer.
        if (!quest) return std::numeric_limits<int>::min();
        const TableQuestDetailData* detail = TableQuestDetail::GetData(quest->detailTableNo());
        return GetQuestDataSortingKey(quest->isComplete(), detail && IsReceivable(*quest, *detail),
                                      quest->detailTableNo());
    };
    return Util::Sort(key(questDataX), key(questDataY), true);
}

// Despite the name, the result is a point in time in Unix milliseconds, not a duration: the
// earliest refresh among open quests, or among complete ones if none is open. Open quests due at
// 5000 and 9000 and a complete one due at 3000 give 5000. An empty list gives -1 and a list of
// nulls gives 0; callers take values not above 0 as no countdown.
double DailyQuestPopup::GetRemainingTime(const std::vector<std::shared_ptr<QuestData>>& sortedQuests) {
    if (sortedQuests.empty()) return -1;
    std::optional<double> earliestOpen, earliestDone;
    for (const auto& quest : sortedQuests) {
        if (!quest) continue;
        // The reference selects which minimum this quest may lower, so both are found in one pass
        // and the order of the list doesn't matter.
        auto& earliest = quest->isComplete() ? earliestDone : earliestOpen;
        if (!earliest || quest->nextRefreshTime() < *earliest) earliest = quest->nextRefreshTime();
    }
    if (earliestOpen) return *earliestOpen;
    return earliestDone.value_or(0);
}

// 0 means that there is nothing to ask, and the caller tests it directly as a condition. When both
// limits are hit, a combined text is chosen so that the player gets one question instead of two.
int DailyQuestPopup::GetRewardWarningUIString(bool isGaugeFull, bool isGoldOverLimit) {
    if (isGaugeFull) return isGoldOverLimit ? kGaugeFullAndGoldOverUIString : kGaugeFullUIString;
    return isGoldOverLimit ? kGoldOverUIString : 0;
}

// Up to 10, each point gets its own icon; above that the number follows the square root of half
// the amount. 50 gives 5 icons and 200 gives 10, while 11 gives 2. Zero and negative amounts come
// back unchanged, and the caller stops on them.
int DailyQuestPopup::GetGaugeIconCount(int delta) {
    return delta > 10 ? static_cast<int>(std::sqrt(static_cast<double>(delta) * 0.5)) : delta;
}

// ---- The popup ----

void DailyQuestPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    // The pool exists only if its parent is in the layout. UpdateDailyQuestGaugeReward tests for
    // null and then plays nothing.
    if (auto* poolParent = GetPart<engine::GameObject>(Parts::kDirectingPoolParent)) {
        _gainWealthUIDirectingPoolComponent = poolParent->AddComponent<GainWealthUIDirectingPoolComponent>();
        _gainWealthUIDirectingPoolComponent->Initialize(DIRECTING_OBJECT_NAME, DEFAULT_CREATE_UI_DIRECTING_OBJECT, 1);
    }
    // The lookups go from the outside in: the board, then the reward box inside it, then the parts
    // of the box. Each one needs the result of the one before, so their order can't change.
    _questBoardParent = GetPart<engine::GameObject>(Parts::kQuestBoardParent);
    _questRewardParent = NumberedChild(_questBoardParent, BoardParts::kQuestRewardParent);
    _iconTexture = DailyQuestComponentOf<engine::UITexture>(NumberedChild(_questRewardParent, RewardBoxParts::kIconTexture));
    engine::GameObject* name = NumberedChild(_questRewardParent, RewardBoxParts::kItemNameLabel);
    _itemNameLabel = DailyQuestComponentOf<engine::UILabel>(name);
    _itemNameBackground = name ? name->GetComponentInChildren<engine::UISprite>(true) : nullptr;
    engine::GameObject* gauge = NumberedChild(_questRewardParent, RewardBoxParts::kDailyQuestGaugeParent);
    _dailyQuestGaugeSlider = DailyQuestComponentOf<engine::UIProgressBar>(NumberedChild(gauge, GaugeParts::kSlider));
    _dailyQuestGaugeLabel = DailyQuestComponentOf<engine::UILabel>(NumberedChild(gauge, GaugeParts::kLabel));
    _receiveRewardButton = NumberedChild(_questRewardParent, RewardBoxParts::kReceiveRewardButton);
    _packDetailInfoTooltipParent = NumberedChild(_questBoardParent, BoardParts::kPackDetailTooltipParent);
    _remainingTimeLabel = DailyQuestComponentOf<engine::UILabel>(NumberedChild(_questBoardParent, BoardParts::kRemainingTime));

    engine::Ref<DailyQuestPopup> self(this);
    _rewardDetailButton = NumberedChild(_questRewardParent, RewardBoxParts::kRewardDetailButton);
    OnClick(_rewardDetailButton, [self] {
        if (self) self->RewardDetailButtonClick();
    });
    OnClick(_receiveRewardButton, [self] {
        if (self) self->DailyQuestGaugeReceiveRewardButtonClick();
    });
    // The tooltip's parent is itself the button that closes it, so a click on that area hides the
    // tooltip.
    OnClick(_packDetailInfoTooltipParent, [self] {
        if (self) self->ClosePackDetailTooltip();
    });
    if (_packDetailInfoTooltipParent) {
        // The tooltip is built once under a parent that is already switched off. Later code shows
        // and hides it by switching the parent, without creating it again.
        _packDetailInfoTooltipParent->SetActive(false);
        if (engine::GameObject* tip = ResourceLoader::CreatePrefab("UIPrefab/BoosterPackDetailInfoTooltip",
                                                                   _packDetailInfoTooltipParent, false)) {
            tip->SetLocalPosition({-100, 0, 0});
            _packDetailInfoTooltip = tip->GetComponent<BoosterPackDetailInfoTooltip>();
        }
    }
    _remainingTimer = gameObject().AddComponent<KROVTimer>();
    // The countdown runs on the lobby server's clock, the same one that LobbyNowMs and the push
    // delay use, so the three agree on when a refresh is due.
    _remainingTimer->SetTimeType(KROVTimer::TimeType::kLobbyServer);
    _remainingTimer->SetTimerAction([self](TimeSpan remaining) {
        if (self) self->RemainingTimerAction(remaining);
    });
    // The end of the countdown asks for new quests, and the reply starts the next countdown
    // through SetUI. RefreshQuestAndAdData has to break this circle when the refresh time hasn't
    // moved on.
    _remainingTimer->SetTimeEndAction([self] {
        if (self) self->RefreshQuestAndAdData();
    });
    SetSimpleInfoGap(95, ListViewerLineUpType::Vertical, 1);
}

void DailyQuestPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupListViewerBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // The list is hidden while the board unfolds and shown by SetListActive when the tween ends.
    // The cells are still filled below in the meantime.
    grantview::Show(simpleViewParent(), false);
    if (_questBoardParent) {
        // The x scale is already 1, so the board unfolds in height and not in width.
        _questBoardParent->SetLocalScale({1, 0, 0});
        engine::TweenScale* tween = engine::TweenScale::Begin(*_questBoardParent, 0.75f, {1, 1, 1});
        tween->method = engine::Ease::EaseOutBack;
        engine::Ref<DailyQuestPopup> self(this);
        // Clearing first leaves one handler on the tween, even if Begin returns one that an
        // earlier opening has used.
        tween->onFinished.Clear();
        tween->onFinished.Add([self] {
            if (self) self->SetListActive();
        });
    }
    // The order matters: this call computes _remainingTime, from which SetUI starts the countdown
    // and ReserveDailyQuestLocalPush works out its delay.
    SetSimpleInfoList(true);
    SetUI();
    ReserveDailyQuestLocalPush();
    if (TutorialProcessInfo* tutorials = TutorialProcessInfo::instance())
        tutorials->ShowSoftTutorial(kSoftTutorialTableNo, {});
}

void DailyQuestPopup::RemainingTimerAction(TimeSpan remaining) {
    grantview::SetText(_remainingTimeLabel, KROVUtil::GetDisplayTimeString(remaining));
}

void DailyQuestPopup::SetListActive() { grantview::Show(simpleViewParent(), true); }

// Redraws from storage in the order the two steps need. The local push isn't renewed here; callers
// that need it renewed reserve it afterwards.
void DailyQuestPopup::RefreshUI(bool useTween) {
    SetSimpleInfoList(useTween);
    SetUI();
}

void DailyQuestPopup::SetSimpleInfoList(bool useTween) {
    _remainingTime = 0;
    _dailyQuestDataList = StorageUser::instance().GetDailyQuestDataList();
    // std::sort needs a strict ordering, hence < 0 and not <= 0: two quests with equal keys must
    // compare false both ways round.
    std::sort(_dailyQuestDataList.begin(), _dailyQuestDataList.end(),
              [](const auto& x, const auto& y) { return SortQuestDataList(x, y) < 0; });
    _remainingTime = GetRemainingTime(_dailyQuestDataList);
    _simpleDataList.clear();
    for (const auto& quest : _dailyQuestDataList) _simpleDataList.push_back(std::make_shared<DailyQuestSimpleData>(quest));
    // The address of a member is passed, not of a local, so the list still exists after this
    // method returns. The cells are read from simpleInfoList() after this call, so that they match
    // the new data.
    SetDataListWithRefresh(ListViewerResponsePacketType::DailyQuestSimpleInfo, &_simpleDataList, true);
    engine::Ref<DailyQuestPopup> self(this);
    int index = 0;
    for (const auto& cellRef : simpleInfoList()) {
        // Cells of another type are skipped and don't use up an index, so the timing below has no
        // gaps.
        auto* cell = dynamic_cast<DailyQuestSimpleInfo*>(cellRef.get());
        if (!cell) continue;
        cell->SetRewardReceiveButtonClickAction([self](DailyQuestSimpleInfo* clicked) {
            if (self) self->DailyQuestSimpleInfoReceiveRewardButtonClick(clicked);
        });
        cell->SetRefreshButtonClickAction([self](DailyQuestSimpleInfo* clicked) {
            if (self) self->DailyQuestSimpleInfoRefreshButtonClick(clicked);
        });
        if (useTween) {
            cell->gameObject().SetLocalScale({1.2f, 1.2f, 1.2f});
            // Each cell takes 0.15 seconds longer than the one before, 0.25 for the first, 0.40
            // for the second and 0.55 for the third, so they settle one after another.
            engine::TweenScale::Begin(cell->gameObject(), 0.25f + 0.15f * static_cast<float>(index), {1, 1, 1})->method =
                engine::Ease::EaseOutBack;
        } else {
            // Brings a cell that an earlier tweened rebuild left at another scale back to full
            // size.
            cell->gameObject().SetLocalScale({1, 1, 1});
        }
        ++index;
    }
    const auto gauges = StorageUser::instance().GetQuestDataListByQuestType(QuestType::GaugeQuest);
    // The first gauge quest in storage is the one in use. With none the pointer is null: SetUI
    // hides the reward box, and the gauge's claim and detail handlers return early.
    _dailyQuestGaugeData = gauges.empty() ? nullptr : gauges.front();
}

void DailyQuestPopup::SetUI() {
    grantview::Show(_questRewardParent, _dailyQuestGaugeData != nullptr);
    if (_dailyQuestGaugeData) {
        const TableQuestDetailData* detail = TableQuestDetail::GetData(_dailyQuestGaugeData->detailTableNo());
        // The detail row and the item row can each be missing. The texts and the image fall back
        // separately, so one missing row doesn't stop the rest of the box from being drawn.
        const TableShopItemData* item = FirstRewardItem(detail);
        grantview::SetText(_itemNameLabel, item ? item->nameText() : std::string());
        const std::string image =
            detail && !detail->itemImageNameList().empty() ? detail->imageRoute() + detail->itemImageNameList()[0] : "";
        if (_iconTexture) _iconTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(image, true);
        // There are two different fallbacks: a table without a colour leaves this fully
        // transparent black, while a colour that can't be parsed becomes opaque black.
        engine::Color color{0, 0, 0, 0};
        if (detail && !detail->imageStringColorList().empty())
            color = ParseHtmlColor(detail->imageStringColorList()[0]).value_or(engine::Color{0, 0, 0, 1});
        if (_itemNameLabel) _itemNameLabel->effectColor = color;
        if (_itemNameBackground) _itemNameBackground->color = color;
        const int count = _dailyQuestGaugeData->count();
        const int target = detail ? detail->questCount() : 0;
        if (_dailyQuestGaugeSlider) _dailyQuestGaugeSlider->SetValue(Ratio(count, target));
        grantview::SetText(_dailyQuestGaugeLabel, Progress(count, target));
        // The test for the detail row is needed because the target is 0 without one, and a count
        // of 0 would then already show the button.
        grantview::Show(_receiveRewardButton, detail && count >= target);
    }
    // _remainingTime is a point in time, so this asks whether there is one at all, not whether it
    // still lies ahead. RefreshQuestAndAdData sets it to 0 to keep the countdown off.
    const bool counting = _remainingTime > 0;
    if (_remainingTimeLabel) _remainingTimeLabel->gameObject().SetActive(counting);
    if (counting && _remainingTimer)
        _remainingTimer->StartTimer(RefreshDate(_remainingTime), 0);
    // A redraw may bring in another gauge quest, so a tooltip opened for the previous one is
    // closed.
    ClosePackDetailTooltip();
}

void DailyQuestPopup::ReserveDailyQuestLocalPush() {
    // Removed before the check below, so that a list without a refresh time also drops the push
    // reserved for an earlier one.
    KROVUtil::RemoveLocalPushData(kPushNotificationTableNo);
    if (_remainingTime <= 0) return;
    // The delay is the distance from the server's present time to the refresh date, so the
    // device's clock plays no part in it. It has to fit in 32 bits, which hold about 24.8 days of
    // milliseconds.
    const int32_t delay = LocalPushManager::DelayWithin32Bits(
        TimeSpan::Between(ServerTimeManager::instance().GetServerTime(ServerType::kLobby), RefreshDate(_remainingTime))
            .TotalMilliseconds());
    KROVUtil::AddLocalPushData(kPushNotificationTableNo, delay);
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::Log("[DailyQuestPopup] ReserveLocalPush, Push reserved at " + std::to_string(delay) + " ms later");
}

void DailyQuestPopup::RefreshQuestAndAdData() {
    engine::Ref<DailyQuestPopup> self(this);
    // SetSimpleInfoList reads the quests from storage, so it belongs in the reply; run straight
    // after sending, it would draw the old list again.
    RewardRequests::instance().RequestUserQuest([self] {
        if (!self) return;
        self->SetSimpleInfoList(true);
        // A refresh time the server has not moved on would end the countdown
        // at once and ask again after every reply: the countdown stops there.
        if (self->_remainingTime > 0 && self->_remainingTime <= static_cast<double>(LobbyNowMs())) {
            Debug::LogWarning("[DailyQuestPopup] RefreshQuestAndAdData, the next refresh time has passed already.");
            // Set before SetUI, which takes 0 as no countdown: it hides the label and doesn't
            // start the timer again.
            self->_remainingTime = 0;
        }
        self->SetUI();
    });
}

void DailyQuestPopup::DailyQuestSimpleInfoRefreshButtonClick(DailyQuestSimpleInfo* cell) {
    if (!cell) return;
    // The checks run before anything is sent: first the ad's readiness, then the number of uses
    // left, then the player's consent. A failed check ends in a toast with the failure sound.
    if (!cell->isAdReady()) {
        KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(kAdNotReadyUIString), "Sound/Se/", "failure_sound");
        return;
    }
    constexpr int kAdTableNo = QVConst::ADS_DAILY_QUEST_REFRESH_TABLE_NO;
    const auto limit = StorageUser::instance().GetShopItemLimitData(kAdTableNo);
    // No limit record counts as nothing used, and a missing table row as nothing allowed. With
    // both missing, 0 >= 0 ends in the limit toast.
    const int used = limit ? limit->count() : 0;
    const TableShopItemData* ad = TableShopItem::GetData(kAdTableNo);
    const int able = ad ? ad->ableToGainCount() : 0;
    // With 3 allowed and 1 used the dialog opens and its text receives 2 and 3; with 3 used the
    // click ends here.
    if (used >= able) {
        KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(kAdLimitUIString), "Sound/Se/", "failure_sound");
        return;
    }
    const DailyQuestSimpleData* data = cell->questSimpleData();
    const TableQuestDetailData* step =
        data && data->questData() ? TableQuestDetail::GetData(data->questData()->detailTableNo()) : nullptr;
    // Worked out now and captured by value, so the later steps don't need the cell, which a
    // rebuild may give other data while the dialog is open.
    const QuestTargetType target = step ? step->questTargetType() : QuestTargetType::NONE;
    engine::Ref<DailyQuestPopup> self(this);
    // Starts a chain of callbacks: consent sends the ad start request, its reply shows the ad, and
    // a watched ad leads to the reward request. The popup may close between any two steps, so each
    // one that uses it tests self again.
    GlobalMessagePopup::instance().OpenDescriptionPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kWarningTitleUIString),
        TableUIString::GetUIString(kAdMessageUIString),
        TextFormat::Format(TableUIString::GetUIString(kAdDescriptionUIString),
                           {FormatArgument(able - used), FormatArgument(able)}, TextFormat::MissingArgument::Empty),
        {}, [self, target] {
            if (!self) return;
            RewardRequests::instance().RequestAdsStart(
                kAdTableNo,
                [self] {
                    if (!self) return;
                    // Raised just before the ad is shown, not while the start request is still on
                    // its way. The last callback below lowers it without a Ref, as it needs
                    // nothing from the popup.
                    grantview::SetInputBlocker(true);
                    AdManager::ShowRewardedAd(
                        [self] {
                            if (self) self->CallbackWatchingRefreshDailyQuest();
                        },
                        [self] {
                            if (self) self->CallbackNoMoreAds();
                        },
                        [] { grantview::SetInputBlocker(false); });
                },
                std::nullopt, target);
        });
}

// The blocker stays up until the reward is in; a failed request's reply lowers it with the handler's own.
void DailyQuestPopup::CallbackWatchingRefreshDailyQuest() {
    engine::Ref<DailyQuestPopup> self(this);
    RewardRequests::instance().RequestAdsReward(
        QVConst::ADS_DAILY_QUEST_REFRESH_TABLE_NO,
        [self] {
            // The blocker doesn't belong to the popup, so it has to be lowered even if the popup
            // is gone; otherwise input would stay blocked.
            if (!self) return grantview::SetInputBlocker(false);
            // No tween here: the cells are drawn at full size at once, unlike after opening or a
            // claim.
            self->SetSimpleInfoList(false);
            self->SetUI();
            grantview::SetInputBlocker(false);
            ResourceLoader::PlayEffectSound("effectsound/", "shop_item_refresh_sound", true, 1, 0, 0, 1);
            // The new list may have another earliest refresh time, so the push is reserved again
            // from the _remainingTime computed above.
            self->ReserveDailyQuestLocalPush();
        });
}

void DailyQuestPopup::CallbackNoMoreAds() {
    grantview::SetInputBlocker(false);
    Debug::LogError("[DailyQuestPopup] CallbackNoMoreAds, No More Ads");
}

// A missing gauge quest or detail row counts as not full: a quest claim then gives no gauge
// warning, and the gauge's own claim stops at its first check.
bool DailyQuestPopup::IsGaugeFull() const {
    if (!_dailyQuestGaugeData) return false;
    const TableQuestDetailData* detail = TableQuestDetail::GetData(_dailyQuestGaugeData->detailTableNo());
    return detail && _dailyQuestGaugeData->count() >= detail->questCount();
}

// ---- Claims ----

void DailyQuestPopup::DailyQuestSimpleInfoReceiveRewardButtonClick(DailyQuestSimpleInfo* cell) {
    if (!cell || !cell->questSimpleData() || !cell->questSimpleData()->questData()) return;
    const QuestData& quest = *cell->questSimpleData()->questData();
    const TableQuestDetailData* detail = TableQuestDetail::GetData(quest.detailTableNo());
    if (!detail) {
        Debug::Log("[DailyQuestPopup] RewardReceiveButtonClick, queestDetailTableData is null. tableNo= " +
                   std::to_string(quest.detailTableNo()));
        return;
    }
    // The receive button is hidden below the target, but that dates from the last draw, so the
    // count is tested again before a request can go out.
    if (quest.count() < detail->questCount()) {
        Debug::Log("[DailyQuestPopup] RewardReceiveButtonClick, quest not cleared.");
        return;
    }
    engine::Ref<DailyQuestPopup> self(this);
    engine::Ref<DailyQuestSimpleInfo> cellRef(cell);
    // The closure may run long after this method, when the player answers the dialog. By then the
    // popup may be closed or the cell dropped, so both are tested.
    auto send = [self, cellRef] {
        if (self && cellRef) self->RequestDailyQuestSimpleInfoAcquire(cellRef.get());
    };
    // A full gauge or too much gold doesn't forbid the claim, it just asks first. A warning of 0
    // is false and sends at once.
    if (const int warning = GetRewardWarningUIString(IsGaugeFull(), IsGoldOverLimit()))
        AskThen(warning, send);
    else
        send();
}

void DailyQuestPopup::RequestDailyQuestSimpleInfoAcquire(DailyQuestSimpleInfo* cell) {
    if (!cell || !cell->questSimpleData() || !cell->questSimpleData()->questData()) return;
    const std::shared_ptr<QuestData> quest = cell->questSimpleData()->questData();
    // Read before the request, because the reply replaces _dailyQuestGaugeData. The difference is
    // what flies to the gauge: 30 before and 45 after give 15.
    const int gaugeBefore = _dailyQuestGaugeData ? _dailyQuestGaugeData->count() : 0;
    // Kept as a number so that the reply looks up the reward of the quest that was claimed,
    // whatever the cell or the storage holds by then.
    const int detailNo = quest->detailTableNo();
    engine::Ref<DailyQuestPopup> self(this);
    engine::Ref<DailyQuestSimpleInfo> cellRef(cell);
    auto positionOf = [](const engine::GameObject* object) { return object ? object->position() : engine::Vec3(); };
    RewardRequests::instance().RequestQuestReward(
        quest->tableNo(), [self, cellRef, gaugeBefore, detailNo, positionOf](const std::vector<int>&,
                                                                             const GameInfoNetManager::ProductList&,
                                                                             const GameInfoNetManager::ProductList&) {
            if (!self) return;
            // Runs before RefreshUI, while the cell still stands as it was when the reply came, so
            // the flight starts from the claimed quest's icon. Gold and candy have a bar to fly to
            // here; for other kinds bar stays empty and nothing flies.
            if (const TableShopItemData* item = FirstRewardItem(TableQuestDetail::GetData(detailNo))) {
                std::optional<FixedUI::InfoType> bar;
                if (item->wealthType() == WealthType::Gold) bar = FixedUI::InfoType::kGold;
                if (item->wealthType() == WealthType::Candy) bar = FixedUI::InfoType::kCandy;
                if (FixedUI* topBar = FixedUI::instance(); topBar && bar && cellRef)
                    topBar->UpdateUIDataWithDirection(positionOf(cellRef->goldRewardIconTransform()), {*bar});
            }
            self->RefreshUI(true);
            // Has a new value only after RefreshUI, which takes the gauge quest from storage
            // again.
            const int gaugeNow = self->_dailyQuestGaugeData ? self->_dailyQuestGaugeData->count() : 0;
            // The cell was drawn again above; a list left without it has no start for the flight.
            if (gaugeNow - gaugeBefore > 0 && cellRef) {
                const engine::Vec3 start = positionOf(cellRef->dailyQuestGaugeRewardIconTransform());
                const engine::Vec3 end =
                    self->_dailyQuestGaugeLabel ? self->_dailyQuestGaugeLabel->gameObject().position() : engine::Vec3();
                self->StartRoutine(self->UpdateDailyQuestGaugeReward(gaugeNow - gaugeBefore, DIRECTION_TIME, start, end));
            }
            PlaySuccessSound();
            // RefreshUI has just computed _remainingTime again, and the push is reserved from that
            // value.
            self->ReserveDailyQuestLocalPush();
        });
}

// Shows a gain as a limited number of icons: the full quantity goes to the pool once, and the
// icons are then handed over one at a time. A quantity of 200 gives 10 icons and a radius of 10;
// with a durationTime of 1, total is 1.5 and step is 0.1.
engine::Routine DailyQuestPopup::UpdateDailyQuestGaugeReward(int quantity, float durationTime,
                                                             engine::Vec3 startWorldPosition,
                                                             engine::Vec3 endWorldPosition) {
    GainWealthUIDirectingPoolComponent* pool = _gainWealthUIDirectingPoolComponent;
    if (!pool) co_return;
    const int count = GetGaugeIconCount(quantity);
    // Also guards the division for step below, which has no finite result for a count of 0.
    if (count <= 0) co_return;
    const int breakCount = count / 5;
    // More icons spread wider, up to 50 units. That limit is reached at a quantity of 5000, which
    // gives exactly 50 icons.
    const float radius = static_cast<float>(std::min(count, 50));
    const float total = durationTime + 0.5f;
    const float step = durationTime / static_cast<float>(count);
    pool->SetUIDeltaDirectingData(static_cast<uint64_t>(quantity), endWorldPosition, radius * 0.5f, total, 0);
    engine::Random& random = engine::Engine::Current().random();
    for (int i = 0; i < count; ++i) {
        // The random angle is in degrees, while std::sin and std::cos take radians. The length
        // below may be negative, which turns the offset to the opposite side but keeps it within
        // the radius.
        const float angle = random.Range(0.f, 360.f) * 3.14159265f / 180.f;
        const float length = random.Range(-radius, radius);
        const engine::Vec3 offset{-std::sin(angle) * length, std::cos(angle) * length, 0};
        // The time passed shrinks by one step per icon. With 10 icons and a durationTime of 1 it
        // runs 1.5, 1.4 and so on down to 0.6.
        pool->SetUIDirectingData(kGaugeIcon, startWorldPosition, endWorldPosition, offset,
                                 total - step * static_cast<float>(i), step);
        if (breakCount != 0 && count % breakCount == 0) co_await engine::NextFrame();
    }
}

void DailyQuestPopup::DailyQuestGaugeReceiveRewardButtonClick() {
    // Tested again on the click, since the button's visibility dates from the last SetUI.
    if (!IsGaugeFull()) return;
    engine::Ref<DailyQuestPopup> self(this);
    auto send = [self] {
        if (self) self->RequsetDailyGaugeAcquire();
    };
    // Gold is the one thing to ask about here: a full gauge is the condition for this claim, not a
    // reason to warn.
    if (IsGoldOverLimit())
        AskThen(kGoldOverUIString, send);
    else
        send();
}

void DailyQuestPopup::RequsetDailyGaugeAcquire() {
    if (!_dailyQuestGaugeData) return;
    const TableQuestDetailData* detail = TableQuestDetail::GetData(_dailyQuestGaugeData->detailTableNo());
    // Without a listed item there is nothing to present, so no request is sent.
    if (!detail || detail->itemCodeList().empty()) return;
    const TableShopItemData* item = TableShopItem::GetData(detail->itemCodeList()[0]);
    // Image and sound are copied out before the request, because they belong to the quest being
    // claimed; by the time of the reply, _dailyQuestGaugeData may be another quest.
    const std::string packImage = item ? item->imageName() : std::string();
    const std::string packSound = item ? item->soundName() : std::string();
    engine::Ref<DailyQuestPopup> self(this);
    RewardRequests::instance().RequestQuestReward(
        _dailyQuestGaugeData->tableNo(),
        [self, packImage, packSound](const std::vector<int>& shopItemTableNos,
                                     const GameInfoNetManager::ProductList& products,
                                     const GameInfoNetManager::ProductList& productsFromPack) {
            if (!self) return;
            auto packData = std::make_shared<ProductDirectingComponent::PackDirectingAdditionalData>(
                packImage, packSound, false, true, shopItemTableNos, nullptr);
            // The start position is taken from the reward picture before RefreshUI below draws the
            // box for the gauge quest then in storage.
            const engine::Vec3 start = self->_iconTexture ? self->_iconTexture->gameObject().position() : engine::Vec3();
            // The top bar's update is left to the callback given to the directing and isn't done
            // in this reply itself.
            if (self->_productDirectingComponent)
                self->_productDirectingComponent->StartDirecting(
                    0, products, productsFromPack, start,
                    [] {
                        if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
                    },
                    packData);
            self->RefreshUI(true);
            PlaySuccessSound();
        });
}

// ---- Reward details ----

void DailyQuestPopup::RewardDetailButtonClick() {
    if (!_dailyQuestGaugeData) return;
    const TableShopItemData* item = FirstRewardItem(TableQuestDetail::GetData(_dailyQuestGaugeData->detailTableNo()));
    if (!item) return;
    // Packs open the tooltip and cards open the card popup; for other kinds of reward the click
    // does nothing.
    if (KROVUtil::IsPack(item->wealthType())) {
        LadderTier tier = item->itemFixedTier();
        // A fixed tier of 0 means that the item sets none, so the player's own tier is used.
        // Without user data the tier stays 0.
        if (static_cast<int>(tier) == 0)
            if (const auto me = StorageUser::instance().userData()) tier = me->tier();
        if (_packDetailInfoTooltip) _packDetailInfoTooltip->SetData(item->no(), tier);
        grantview::Show(_packDetailInfoTooltipParent, true);
        const engine::UIButton* clicked = engine::UIButton::current();
        // The tooltip is already visible at this point. If there is no clicked button to place it
        // by, it stays where it was.
        if (!_packDetailInfoTooltipParent || !clicked) return;
        const engine::GameObject* button = &clicked->gameObject();
        const int width = engine::Engine::Current().screen().width();
        const engine::Vec2 onScreen = engine::UICamera::WorldToScreenPoint(button->position());
        // For a button in the right half, the tooltip moves left by a third of the screen's width
        // so that it has room. On a screen 1200 wide, a button at 900 puts it at 500, while one at
        // 600 or less gets it at its own position.
        if (onScreen.x > static_cast<float>(width) / 2)
            _packDetailInfoTooltipParent->SetPosition(
                engine::UICamera::ScreenToWorldPoint({onScreen.x - width / 3.0f, onScreen.y}));
        else
            _packDetailInfoTooltipParent->SetPosition(button->position());
        return;
    }
    if (item->wealthType() != WealthType::Card) return;
    if (auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton))) {
        popup->OpenPopup(true, false, true);
        // The card shown is a record made here from the item's wealthValue, not one read from the
        // player's storage.
        popup->SetData(std::make_shared<CardData>(0, item->wealthValue(), 1, 1, 0, 0, 0, 0), nullptr,
                       DeckInfoItem::CardInfoItemType::kInfo);
    }
}

std::shared_ptr<QuestData> DailyQuestPopup::GetLastRefreshDailyQuest() const {
    std::vector<std::shared_ptr<QuestData>> quests = StorageUser::instance().GetDailyQuestDataList();
    if (quests.empty()) {
        Debug::LogError("[StorageUser] GetLastRefrshDailyQuest, questDatas.Count <= 0.");
        return nullptr;
    }
    std::vector<std::shared_ptr<QuestData>> sorted;
    std::copy_if(quests.begin(), quests.end(), std::back_inserter(sorted), [](const auto& q) { return q->isComplete(); });
    // If no quest is complete, the whole list is used instead. It can be moved, as quests isn't
    // read again.
    if (sorted.empty()) sorted = std::move(quests);
    // Sorted from earliest to latest, so back() is the quest with the latest refresh time. The
    // stable sort settles ties by storage order: times of 100, 300 and 300 give the second 300.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& x, const auto& y) { return x->nextRefreshTime() < y->nextRefreshTime(); });
    return sorted.back();
}

void DailyQuestPopup::ClosePackDetailTooltip() { grantview::Show(_packDetailInfoTooltipParent, false); }

}  // namespace krov
