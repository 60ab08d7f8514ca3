/*
 * Draws one step of an event quest and handles the click that takes its reward. Initialize looks
 * up the numbered child parts and has to run before SetData, which stores the step and the
 * player's quest, works out whether the reward can be received and draws through the virtual
 * SetUI. The countdown kinds then add a timer to the next refresh, while the locked kinds keep the
 * receive button visible under a lock. Both families offer the OnDataSet hook, but call it on
 * opposite sides of the drawing. An accepted click runs the callback the owner set, and a refused
 * one shows a toast.
 */
#include "events/popup/EventQuestTargets.h"

#include "engine/Layout.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventWidgetParts.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Utf8.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "net/http/RewardRequests.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "shop/GrantViewParts.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/QuestData.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {
// Passes null through, so a part absent from the layout ends up as a null field instead of a crash
// during Initialize.
template <class T>
T* TargetPartOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// The receive button of a locked kind: hidden with its lock once the quest
// is complete, else shown, the lock over it while the reward cannot be taken.
void DrawLockedReceiveButton(engine::UIButton* button, engine::GameObject* lock, bool isComplete, bool isReceivable) {
    grantview::Show(button, !isComplete);
    grantview::Show(lock, !isComplete && !isReceivable);
}
}  // namespace

// ---- The shared widget ----

void EventPopupQuestTargetBase::Initialize() {
    // Overrides test this flag before calling their base, because the base sets it. Tested after
    // that call, it would already be true and the override's own lookups would be skipped.
    if (_isInitialize) return;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _questDetailTitleLabel = TargetPartOf<engine::UILabel>(Part(static_cast<int>(Parts::QuestDetailTitleLabel)));
    _progressBarSlider = TargetPartOf<engine::UIProgressBar>(Part(static_cast<int>(Parts::ProgressBar)));
    _progressLabel = TargetPartOf<engine::UILabel>(Part(static_cast<int>(Parts::ProgressLabel)));
    _receiveButton = TargetPartOf<engine::UIButton>(Part(static_cast<int>(Parts::ReceiveButton)));
    _allCompleteObj = Part(static_cast<int>(Parts::AllCompleteObj));
    if (_receiveButton) {
        // The click can come after the widget is gone, so the handler holds a reference it tests,
        // not a bare this. ReceiveButtonClick is virtual, so a kind's own checks run without
        // binding the button again.
        engine::Ref<EventPopupQuestTargetBase> self(this);
        _receiveButton->onClick.Add([self] {
            if (self) self->ReceiveButtonClick();
        });
    }
    _isInitialize = true;
}

// Uses find so that asking for a number the layout lacks gives null and adds no entry to the map.
engine::GameObject* EventPopupQuestTargetBase::Part(int no) const {
    auto it = _parts.find(no);
    return it == _parts.end() ? nullptr : it->second;
}

// Takes null without a log: SetUI then returns early and the previous drawing stays. The kinds
// that override this refuse null through IsDataGiven.
void EventPopupQuestTargetBase::SetData(const TableQuestDetailData* questDetailTableData,
                                        std::shared_ptr<QuestData> progressQuestData) {
    StoreAndDraw(questDetailTableData, std::move(progressQuestData));
}

// The step is tested first, so when both are missing just the step is logged.
bool EventPopupQuestTargetBase::IsDataGiven(const TableQuestDetailData* questDetailTableData,
                                            const QuestData* progressQuestData) const {
    if (!questDetailTableData) {
        Debug::LogError("[" + ClassName() + "] SetData, questDetailTableData is null...");
        return false;
    }
    if (!progressQuestData) {
        Debug::LogError("[" + ClassName() + "] SetData, progressQuestData is null...");
        return false;
    }
    return true;
}

// Both fields are set before the refresh, which compares one with the other. If either is null,
// _isReceivable keeps its earlier value.
void EventPopupQuestTargetBase::Store(const TableQuestDetailData* questDetailTableData,
                                      std::shared_ptr<QuestData> progressQuestData) {
    _questDetailTableData = questDetailTableData;
    _progressQuestData = std::move(progressQuestData);
    RefreshRewardReceiveableState();
}

// SetUI is virtual and reads _isReceivable, so Store has to come first. Kinds that compute more
// state before drawing call Store and SetUI themselves.
void EventPopupQuestTargetBase::StoreAndDraw(const TableQuestDetailData* questDetailTableData,
                                             std::shared_ptr<QuestData> progressQuestData) {
    Store(questDetailTableData, std::move(progressQuestData));
    SetUI();
}

// Compares the counts alone: 4 of 5 is not receivable, 5 of 5 is. A completed quest can still be
// receivable by this flag, so code that offers the reward also tests for completion.
void EventPopupQuestTargetBase::RefreshRewardReceiveableState() {
    if (_questDetailTableData && _progressQuestData)
        _isReceivable = _progressQuestData->count() >= _questDetailTableData->questCount();
}

bool EventPopupQuestTargetBase::isQuestComplete() const { return _progressQuestData && _progressQuestData->isComplete(); }

// Compares step numbers, taking a larger one as later in the chain. With the quest at step 12, a
// page showing 12 or 13 gives true and one showing 11 gives false. Missing data gives false.
bool EventPopupQuestTargetBase::isAtOrAfterCurrentStep() const {
    return _questDetailTableData && _progressQuestData &&
           _questDetailTableData->no() >= _progressQuestData->detailTableNo();
}

// Picks one of three looks. Below the target, the bar and the count show; at the target, the
// receive button replaces them; once complete, title, bar, count and button are all hidden.
// Overrides call this first and then change single parts.
void EventPopupQuestTargetBase::SetUI() {
    if (!_questDetailTableData || !_progressQuestData) return;
    const bool isComplete = _progressQuestData->isComplete();
    const int count = _progressQuestData->count();
    const int target = _questDetailTableData->questCount();
    grantview::Show(_questDetailTitleLabel, !isComplete);
    grantview::SetText(_questDetailTitleLabel, _questDetailTableData->questExplanationText());
    const bool showsProgress = !isComplete && !_isReceivable;
    grantview::Show(_progressBarSlider, showsProgress);
    // Guards the division. The cast keeps the fraction, so 3 of 4 gives 0.75 where integer
    // division would give 0. A target of 0 is already met by a count of 0, so the bar is hidden in
    // that case.
    if (_progressBarSlider && target != 0)
        _progressBarSlider->SetValue(static_cast<float>(count) / static_cast<float>(target));
    grantview::Show(_progressLabel, showsProgress);
    grantview::SetText(_progressLabel, std::to_string(count) + "/" + std::to_string(target));
    grantview::Show(_receiveButton, !isComplete && _isReceivable);
    // A negative link means no step follows, so the mark appears at the end of the chain and not
    // after a completed step in the middle.
    grantview::Show(_allCompleteObj, _questDetailTableData->questLinkTableNo() < 0 && isComplete);
}

void EventPopupQuestTargetBase::ReceiveButtonClick() { RunReceiveClickAction(); }

// Calling an empty std::function throws, so a widget whose owner set no callback ignores the
// click.
void EventPopupQuestTargetBase::RunReceiveClickAction() const {
    if (_receiveClickAction) _receiveClickAction();
}

void EventPopupQuestTargetBase::RefuseClick(int uiStringNo) const {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiStringNo), "Sound/Se/", "failure_sound");
}

// Holds until the next SetUI, which decides the mark's visibility again.
void EventPopupQuestTargetBase::SetAllCompletObjectDeactive() { grantview::Show(_allCompleteObj, false); }

// ---- Countdown kinds ----

void EventPopupQuestTargetCountdownBase::Initialize() {
    if (_isInitialize) return;
    EventPopupQuestTargetBase::Initialize();
    _timerObj = Part(100);
    _timerLabel = TargetPartOf<engine::UILabel>(NumberedChild(_timerObj, NextTimeParts::kTimerLabel));
    // The timer is added once, under the guard above. StartCountdown uses it without a null test,
    // which is why Initialize must come before SetData.
    _timer = gameObject().AddComponent<KROVTimer>();
    _timer->SetTimeType(KROVTimer::TimeType::kLobbyServer);
    engine::Ref<EventPopupQuestTargetCountdownBase> self(this);
    _timer->SetTimerAction([self](TimeSpan remaining) {
        if (self) grantview::SetText(self->_timerLabel, KROVUtil::GetDisplayTimeString(remaining));
    });
    // The callback held when the countdown ends, not when it started. The
    // rebuild shows this widget again from the same records: a countdown
    // already over then ends at once and must not rebuild once more.
    _timer->SetTimeEndAction([self] {
        // Three cases do nothing: the widget is gone, a rebuild is already running, or no callback
        // is set.
        if (!self || self->_isResetting || !self->resettingPopupAction()) return;
        self->_isResetting = true;
        // A copy: the rebuild hands this widget new callbacks while it runs.
        const Action action = self->resettingPopupAction();
        action();
        // Tested again because the rebuild may have destroyed this widget while the action ran.
        if (self) self->_isResetting = false;
    });
}

void EventPopupQuestTargetCountdownBase::SetData(const TableQuestDetailData* questDetailTableData,
                                                 std::shared_ptr<QuestData> progressQuestData) {
    // Nothing is touched on missing data: the old drawing and any running countdown stay. The hook
    // and StartCountdown rely on this check, as they use both records without testing them.
    if (!IsDataGiven(questDetailTableData, progressQuestData.get())) return;
    StoreAndDraw(questDetailTableData, std::move(progressQuestData));
    // Runs after the drawing, so a kind can add to what SetUI has just shown.
    OnDataSet();
    StartCountdown();
}

// Counts when the quest is complete, the shown step links to another, and, for kinds that ask for
// it, a refresh time is set. With a refresh time of 0, the trophy and continuous attendance kinds
// hide the timer, while the battle kinds do not look at that value.
void EventPopupQuestTargetCountdownBase::StartCountdown() {
    const bool counts = isQuestComplete() && _questDetailTableData->questLinkTableNo() != -1 &&
                        (!NeedsRefreshTime() || _progressQuestData->nextRefreshTime() > 0);
    grantview::Show(_timerObj, counts);
    if (!counts) {
        // The same widget may have been counting for the data it held before, so the timer is
        // released as well as hidden.
        _timer->ReleaseTimer();
        return;
    }
    _timer->StartTimer(Util::ConvertUnixTimeToDateTime(_progressQuestData->nextRefreshTime()), 0);
}

void EventPopupQuestTargetEventTrophyAttainment::Initialize() {
    if (_isInitialize) return;
    EventPopupQuestTargetCountdownBase::Initialize();
    // The lock is looked up under the button, so a layout without the button has no lock either.
    _receiveBtnLock = _receiveButton ? NumberedChild(&_receiveButton->gameObject(), 1) : nullptr;
}

// The base hides the button until the target is reached; this brings it back with the lock over
// it. For a target of 50, a count of 30 shows button and lock, 50 shows the button alone, and
// completion hides both.
void EventPopupQuestTargetEventTrophyAttainment::SetUI() {
    EventPopupQuestTargetBase::SetUI();
    if (_progressQuestData) DrawLockedReceiveButton(_receiveButton, _receiveBtnLock, isQuestComplete(), _isReceivable);
}

// The next SetUI shows the button again for an unfinished quest, so this has to be called after
// SetData.
void EventPopupQuestTargetEventTrophyAttainment::SetReceiveButtonDeactive() { grantview::Show(_receiveButton, false); }

// ---- Stamps ----

void EventPopupQuestTargetStampBase::Initialize() {
    if (_isInitialize) return;
    EventPopupQuestTargetCountdownBase::Initialize();
    _progressParent = Part(static_cast<int>(Parts::kProgress));
    _progressIconListGrid = _progressParent ? _progressParent->GetComponentInChildren<engine::UIGrid>(true) : nullptr;
    // Without a grid the icon list stays empty, and OnDataSet then has no icons to set.
    if (!_progressIconListGrid) return;
    int index = 0;
    // The list keeps child order, which is the order the stamps fill in. Names count up from 0
    // along with it, and a child without a sprite takes neither a number nor a place.
    for (engine::GameObject* child : _progressIconListGrid->gameObject().children())
        if (auto* sprite = child->GetComponent<engine::UISprite>()) {
            child->SetName(std::to_string(index++));
            _progressIconList.push_back(sprite);
        }
    _progressIconListGrid->Reposition();
}

// Each step is worth an equal, whole number of icons. With 28 icons over 7 steps that is 4 each,
// so a count of 3 fills 12. A remainder is dropped, and a chain of 0 steps fills none. The result
// is not capped at iconCount; the caller compares it with icon indexes, so a larger value simply
// fills them all.
int EventPopupQuestTargetStampBase::GetFilledIconCount(int iconCount, int stepCount, int count) {
    const int perStep = stepCount > 0 ? iconCount / stepCount : 0;
    return perStep * count;
}

void EventPopupQuestTargetStampBase::OnDataSet() {
    const TableQuestData* quest = TableQuest::GetData(_progressQuestData->tableNo());
    // Without the quest's table row the chain's length is unknown, so the stamps are hidden.
    if (!quest) {
        grantview::Show(_progressParent, false);
        return;
    }
    // Counts the chain's steps by following links from the first one until a link of -1 or a
    // missing row. More steps than the table has rows means the links form a loop, and the break
    // keeps that from running forever.
    int steps = 0;
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(quest->beginDetailNo()); step;
         step = step->questLinkTableNo() == -1 ? nullptr : TableQuestDetail::GetData(step->questLinkTableNo()))
        if (++steps > TableQuestDetail::GetTableCount()) break;
    const int filled =
        GetFilledIconCount(static_cast<int>(_progressIconList.size()), steps, _progressQuestData->count());
    for (int i = 0; i < static_cast<int>(_progressIconList.size()); ++i)
        _progressIconList[i]->spriteName = i < filled ? ICON_DONE : ICON_NOTYET;
    // The reverse of the condition under which the base SetUI shows the finished-chain mark, so
    // stamps and mark do not appear together.
    grantview::Show(_progressParent, !(_questDetailTableData->questLinkTableNo() < 0 && isQuestComplete()));
}

// ---- Locked kinds ----

void EventPopupQuestTargetLockBase::Initialize() {
    if (_isInitialize) return;
    EventPopupQuestTargetBase::Initialize();
    _receiveBtnLock = _receiveButton ? NumberedChild(&_receiveButton->gameObject(), ButtonParts::kButtonLock) : nullptr;
}

// Unlike in the countdown kinds, OnDataSet runs before SetUI. The league kind works out there
// whether its reward can be taken, and SetUI reads that through IsReceivePossible; drawn first,
// the lock would show the previous data's state.
void EventPopupQuestTargetLockBase::SetData(const TableQuestDetailData* questDetailTableData,
                                            std::shared_ptr<QuestData> progressQuestData) {
    if (!IsDataGiven(questDetailTableData, progressQuestData.get())) return;
    Store(questDetailTableData, std::move(progressQuestData));
    OnDataSet();
    SetUI();
}

void EventPopupQuestTargetLockBase::SetUI() {
    EventPopupQuestTargetBase::SetUI();
    if (!_progressQuestData) return;
    // Replaces the base's choice for the count label. In these kinds the count stays visible at
    // the target, for example 5/5, and is hidden on a page showing a step the quest has already
    // passed.
    if (ShowsProgressFromCurrentStepOnly()) grantview::Show(_progressLabel, isAtOrAfterCurrentStep() && !isQuestComplete());
    DrawLockedReceiveButton(_receiveButton, _receiveBtnLock, isQuestComplete(), IsReceivePossible());
}

// The locked button is still shown and can be clicked, so the conditions are tested here again.
// Completion is tested separately because a kind may answer IsReceivePossible from a value stored
// at the last SetData.
void EventPopupQuestTargetLockBase::ReceiveButtonClick() {
    if (!IsReceivePossible() || isQuestComplete()) {
        RefuseClick(RefusalUIString());
        return;
    }
    RunReceiveClickAction();
}

void EventPopupQuestTargetTierBase::Initialize() {
    if (_isInitialize) return;
    EventPopupQuestTargetLockBase::Initialize();
    _infoParts = Part(100);
    _infoLabel = TargetPartOf<engine::UILabel>(NumberedChild(_infoParts, 1));
}

// IsTierLabelWhite is read here, so a kind that answers it from its own fields must set them
// before calling this. The colour goes into the text as a bracketed tag ahead of the name. The
// group is hidden for steps already passed and for a completed quest.
void EventPopupQuestTargetTierBase::OnDataSet() {
    grantview::SetText(_infoLabel, std::string(IsTierLabelWhite() ? "[FFFFFF]" : "[FE683A]") + TierName());
    grantview::Show(_infoParts, isAtOrAfterCurrentStep() && !isQuestComplete());
}

void EventPopupQuestTargetTierBase::SetReceiveButtonDeactive() { grantview::Show(_receiveButton, false); }

// Names the player's own current tier, not the one the step asks for. Without user data it falls
// back to the name of NONE.
std::string EventPopupQuestTargetAchieveRanking::TierName() const {
    const auto me = StorageUser::instance().userData();
    return KROVUtil::GetTierName(me ? me->tier() : LadderTier::NONE);
}

namespace {
// The league tier sits in a separate record inside the user data, and either may be missing; both
// cases give NONE.
LadderTier LeagueTierOfMe() {
    const auto me = StorageUser::instance().userData();
    return me && me->leagueUserData() ? me->leagueUserData()->tier() : LadderTier::NONE;
}
}  // namespace

std::string EventPopupQuestTargetAchieveLeague::TierName() const { return KROVUtil::GetTierName(LeagueTierOfMe()); }

void EventPopupQuestTargetAchieveLeague::OnDataSet() {
    // A target count of N is League N, and League1 is tier 100.
    _isConditionSatisfied = static_cast<int>(LeagueTierOfMe()) >= 99 + _questDetailTableData->questCount();
    _isReceivePossible = _isConditionSatisfied && !isQuestComplete();
    // Called after the two flags are set, because it picks the label's colour from
    // _isReceivePossible.
    EventPopupQuestTargetTierBase::OnDataSet();
    if (isQuestComplete()) grantview::Show(_leagueLabel, false);
}

void EventPopupQuestTargetEventLeagueTrophyAttainment::SetReceiveButtonDeactive() {
    grantview::Show(_receiveButton, false);
}

// ---- Referral ----

void EventPopupQuestTargetRegisterforRecommendation::Initialize() {
    if (_isInitialize) return;
    EventPopupQuestTargetBase::Initialize();
    _nickNameParts = Part(static_cast<int>(Parts::kUserNickNameParts));
    _input = TargetPartOf<engine::UIInput>(NumberedChild(_nickNameParts, NickNameParts::kInput));
    _applyButton = NumberedChild(_nickNameParts, NickNameParts::kButton);
    _applyButtonTween = _applyButton ? _applyButton->GetComponentInChildren<engine::UITweener>(true) : nullptr;
    _lockButton = NumberedChild(_nickNameParts, NickNameParts::kLock);
    _appliedParts = Part(static_cast<int>(Parts::kUserNickNameApplied));
    _winCountParts = Part(static_cast<int>(Parts::kBattleWinCountTempPart));
    _winCountBar = TargetPartOf<engine::UIProgressBar>(NumberedChild(_winCountParts, WinCountParts::kProgressBar));
    _winCountLabel = TargetPartOf<engine::UILabel>(NumberedChild(_winCountParts, WinCountParts::kProgressLabel));
    _winCountComplete = NumberedChild(_winCountParts, WinCountParts::kCompleteObject);
    BindClick(_applyButton, this, &EventPopupQuestTargetRegisterforRecommendation::NickNameApplyButtonClick);
    BindClick(_lockButton, this, &EventPopupQuestTargetRegisterforRecommendation::NickNameApplyLockButtonClick);
    // The apply button starts at rest; SetUI starts its animation once enough battles are won.
    if (_applyButtonTween) {
        _applyButtonTween->ResetToBeginning();
        _applyButtonTween->SetEnabled(false);
    }
    // Without this row both limits stay 0, and any name that is not empty is then refused as too
    // long.
    if (const TableInitTableData* init = TableInitTable::GetData(1)) {
        _userNickNameMinLength = init->nickNameLimitMin();
        _userNickNameMaxLength = init->nickNameLimitMax();
    }
}

// Does not use StoreAndDraw, because SetUI reads the win count and the two flags, which have to be
// worked out between storing and drawing.
void EventPopupQuestTargetRegisterforRecommendation::SetData(const TableQuestDetailData* questDetailTableData,
                                                             std::shared_ptr<QuestData> progressQuestData) {
    if (!IsDataGiven(questDetailTableData, progressQuestData.get())) return;
    Store(questDetailTableData, std::move(progressQuestData));
    const std::vector<GameResult> wins{GameResult::Win, GameResult::CastleWin};
    const StorageUser& user = StorageUser::instance();
    // Adds the wins of two battle modes, with a castle win counting like an ordinary one.
    _battleWinCount = user.GetBattleResultCount(BattleModeType::Trophy, wins) +
                      user.GetBattleResultCount(BattleModeType::LadderAI, wins);
    // The same as at least 5: four wins keep the field locked, five open it.
    _isBattleConditionSatisfy = _battleWinCount > BATTLE_WIN_COUNT - 1;
    _isBattleProgressActive = !isQuestComplete();
    SetUI();
}

// The nickname group and the applied group take turns: the field shows until the step is
// receivable, then the applied group until the quest is complete. With 3 wins the lock shows, the
// bar stands at 0.6 and the label reads 3/5; from 5 wins on, the lock goes and the complete object
// replaces the label.
void EventPopupQuestTargetRegisterforRecommendation::SetUI() {
    EventPopupQuestTargetBase::SetUI();
    if (!_progressQuestData) return;
    grantview::Show(_nickNameParts, !_isReceivable);
    if (_applyButtonTween) {
        if (_isBattleConditionSatisfy) {
            _applyButtonTween->SetEnabled(true);
            _applyButtonTween->PlayForward();
        } else {
            _applyButtonTween->ResetToBeginning();
            _applyButtonTween->SetEnabled(false);
        }
    }
    grantview::Show(_lockButton, !_isBattleConditionSatisfy);
    grantview::Show(_appliedParts, _isReceivable && !isQuestComplete());
    grantview::Show(_winCountParts, _isBattleProgressActive);
    if (!_isBattleProgressActive) return;
    if (_winCountBar) _winCountBar->SetValue(static_cast<float>(_battleWinCount) / BATTLE_WIN_COUNT);
    grantview::Show(_winCountLabel, !_isBattleConditionSatisfy);
    grantview::Show(_winCountComplete, _isBattleConditionSatisfy);
    if (!_isBattleConditionSatisfy)
        grantview::SetText(_winCountLabel, std::to_string(std::min(_battleWinCount, BATTLE_WIN_COUNT)) + "/" +
                                               std::to_string(BATTLE_WIN_COUNT));
}

void EventPopupQuestTargetRegisterforRecommendation::Update() {
    // The field has no selection notice of its own: its selection is watched.
    const bool selected = _input && _input->isSelected();
    // Reacts to a change and not to the state itself, so the animation is not restarted on each
    // update while the selection stays the same.
    if (selected != _wasInputSelected) NickNameInputSelect(selected);
    _wasInputSelected = selected;
}

// Holds the apply button's animation at its start while the field is selected, and plays it from
// there when the field is left.
void EventPopupQuestTargetRegisterforRecommendation::NickNameInputSelect(bool isSelected) {
    if (!_applyButtonTween) return;
    if (isSelected) {
        _applyButtonTween->ResetToBeginning();
        _applyButtonTween->SetEnabled(false);
    } else {
        _applyButtonTween->SetEnabled(true);
        _applyButtonTween->PlayForward();
    }
}

void EventPopupQuestTargetRegisterforRecommendation::NickNameApplyButtonClick() {
    const std::string text = _input ? _input->value() : std::string();
    // Emptiness is tested before length so that it gets its own message rather than the one about
    // limits.
    if (text.empty()) {
        RefuseClick(467);
        return;
    }
    // The text is UTF-8, so its byte size would overstate the length: three Korean syllables are 9
    // bytes but 3 UTF-16 units. A character outside the basic plane, such as many emoji, counts as
    // 2. Both limits are inclusive.
    const int length = utf8::Utf16Length(text);
    if (length < _userNickNameMinLength || length > _userNickNameMaxLength) {
        // Built here and not through RefuseClick, which takes a string number alone and cannot
        // fill in the two limits.
        KROVUtil::OnToastMessageAndEffectSound(
            TextFormat::Format(TableUIString::GetUIString(468),
                               {FormatArgument(_userNickNameMinLength), FormatArgument(_userNickNameMaxLength)},
                               TextFormat::MissingArgument::Empty),
            "Sound/Se/", "failure_sound");
        return;
    }
    // The widget may be gone when the request's callback runs, so it is tested there. The refresh
    // action is read at that moment too, so one set after the click is the one used.
    engine::Ref<EventPopupQuestTargetRegisterforRecommendation> self(this);
    RewardRequests::instance().RequestQuestReffalNickName(text, [self] {
        if (self && self->refreshUIAction()) self->refreshUIAction()();
    });
}

void EventPopupQuestTargetRegisterforRecommendation::NickNameApplyLockButtonClick() { RefuseClick(1062); }

void EventPopupQuestTargetRegisterforRecommendation::ReceiveButtonClick() {
    // Tests the step's count and completion, not the battle wins, which matter just for entering
    // the nickname.
    if (!_isReceivable || isQuestComplete()) {
        RefuseClick(1063);
        return;
    }
    RunReceiveClickAction();
}

// Ties each name to its class so that layouts can refer to it. The shared bases for countdown,
// stamps, locks and tiers are left out, while the plain base is registered as a widget in its own
// right. A new kind needs a line here, with the name its layouts use.
void RegisterEventQuestTargetComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<EventPopupQuestTargetBase>("EventPopupQuestTargetBase");
    registry.Register<EventPopupQuestTargetAchieveLeague>("EventPopupQuestTargetAchieveLeague");
    registry.Register<EventPopupQuestTargetAchieveRanking>("EventPopupQuestTargetAchieveRanking");
    registry.Register<EventPopupQuestTargetAttendance>("EventPopupQuestTargetAttendance");
    registry.Register<EventPopupQuestTargetBattleChallenge>("EventPopupQuestTargetBattleChallenge");
    registry.Register<EventPopupQuestTargetContinuousAttendance>("EventPopupQuestTargetContinuousAttendance");
    registry.Register<EventPopupQuestTargetEventLeagueTrophyAttainment>("EventPopupQuestTargetEventLeagueTrophyAttainment");
    registry.Register<EventPopupQuestTargetEventTrophyAttainment>("EventPopupQuestTargetEventTrophyAttainment");
    registry.Register<EventPopupQuestTargetGoldRushChallenge>("EventPopupQuestTargetGoldRushChallenge");
    registry.Register<EventPopupQuestTargetModifyDB>("EventPopupQuestTargetModifyDB");
    registry.Register<EventPopupQuestTargetNormalBattleChallenge>("EventPopupQuestTargetNormalBattleChallenge");
    registry.Register<EventPopupQuestTargetPlunderBattleChallenge>("EventPopupQuestTargetPlunderBattleChallenge");
    registry.Register<EventPopupQuestTargetRecommendationCount>("EventPopupQuestTargetRecommendationCount");
    registry.Register<EventPopupQuestTargetRegisterforRecommendation>("EventPopupQuestTargetRegisterforRecommendation");
}

}  // namespace krov
