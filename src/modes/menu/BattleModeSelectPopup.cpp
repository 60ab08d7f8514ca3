/*
 * Builds a part for each numbered grid child that has a button, keeps the parts in a map under
 * that number, and redraws them when the popup opens. The number doubles as the BattleModeType
 * value, so it picks the part class, the story limit and the value given to the select action. A
 * click on a locked mode gives a toast and leaves the popup open; otherwise the select action runs
 * and the popup closes. The win-card part also follows an event, with a timer that redraws it when
 * a countdown ends. The new-mark query has to be set before OnInitialize, which hands it to the
 * parts.
 */
#include "modes/menu/BattleModeSelectPopup.h"

#include <exception>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventState.h"
#include "framework/enums/ServerType.h"
#include "modes/ModeDetailPartBase.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "state/StorageEvent.h"
#include "state/StorageUser.h"
#include "state/records/modes/PlunderEvent.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kModeSelectLockUIString = 807;
constexpr int kOpensInUIString = 283;
constexpr int kEndsInUIString = 284;

}  // namespace

BattleModeSelectPopup::ModePart::ModePart(engine::GameObject* rootObject, BattleModeType mode)
    : _rootObject(rootObject), _battleModeType(mode) {
    _parts = TREE::GetChildList<engine::GameObject>(rootObject);
    // Without this child the constructor stops with the references below still empty. SetUI and
    // SetTierLimit test each reference, so such a part draws nothing but still answers the lock
    // check.
    if (!(_parentObject = PartOf<engine::GameObject>(_parts, static_cast<int>(ModeParts::kParent)))) return;
    _parentParts = TREE::GetChildList<engine::GameObject>(_parentObject.get());
    _disableBackgroundObject = PartOf<engine::GameObject>(_parentParts, static_cast<int>(ModeDetailParts::kDisableBackground));
    if ((_lockObject = PartOf<engine::GameObject>(_parentParts, static_cast<int>(ModeDetailParts::kLock))))
        _lockLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_lockObject.get()),
                                             static_cast<int>(LockParts::kLabel));
    // The mark starts hidden; SetUI turns it on once the lock and the query have been checked.
    if ((_newMarkObject = PartOf<engine::GameObject>(_parentParts, static_cast<int>(ModeDetailParts::kNewMark))))
        _newMarkObject->SetActive(false);
}

// Compares story numbers: with a limit of 30, an available story of 29 is locked and 30 is open.
// The default limit of -1 locks no user whose number is 0 or higher. Storage is read on each call,
// so progress made since the last drawing counts at once.
bool BattleModeSelectPopup::ModePart::IsTierLock() const {
    return StorageUser::instance().availableSubStoryNo() < _limitStoryNo;
}

void BattleModeSelectPopup::ModePart::SetTierLimit(int limitStoryNo) {
    _limitStoryNo = limitStoryNo;
    // The name is asked for any limit: the table reports one it lacks (also
    // the -1 of a mode without a limit) and answers the empty text.
    if (_lockLabel) _lockLabel->SetText(TableSubStory::GetSubStoryNameText(limitStoryNo));
}

// An unset query counts as no mark, and the test has to come before the call.
bool BattleModeSelectPopup::ModePart::IsNewMarkActive() const {
    return _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate &&
           _battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate(_battleModeType);
}

// The two virtual checks let a derived part change the outcome without repeating this drawing. A
// lock hides the new mark whatever the query would answer, and the query is not called then.
void BattleModeSelectPopup::ModePart::SetUI() {
    const bool isLock = IsTierLock();
    if (_disableBackgroundObject) _disableBackgroundObject->SetActive(IsDisableBackgroundActive());
    if (_lockObject) _lockObject->SetActive(isLock);
    if (_newMarkObject) _newMarkObject->SetActive(!isLock && IsNewMarkActive());
}

// The base constructor has to run first, because parentParts() is filled there. The timer
// component is added even when the layout has no timer object, so SetWinCardEventData can start it
// without a test.
BattleModeSelectPopup::WinCardModePart::WinCardModePart(engine::GameObject* rootObject, BattleModeType mode)
    : ModePart(rootObject, mode) {
    if ((_timerObject = PartOf<engine::GameObject>(parentParts(), static_cast<int>(WinCardModeParts::kTimer))))
        _timerLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_timerObject.get()),
                                              static_cast<int>(TimerParts::kLabel));
    // The component sits on the button's root, not on the timer object that SetUI switches off.
    _timer = rootObject->AddComponent<KROVTimer>();
    // The prefix is read at each tick, so a new one from SetWinCardEventData shows with the next
    // update. The lambda captures the part itself, which therefore has to outlive the ticking.
    _timer->SetTimerAction([this](TimeSpan remaining) {
        if (_timerLabel) _timerLabel->SetText(_timerPrefixText + KROVUtil::GetDisplayTimeString(remaining));
    });
    // The end of a countdown reads the event again: once its state moves from READY to PROGRESS,
    // the countdown to the start gives way to one to the end.
    _timer->SetTimeEndAction([this] { SetUI(); });
}

// Either the story lock or an event outside PROGRESS darkens the button, so an event in READY
// shows its countdown on a darkened one.
bool BattleModeSelectPopup::WinCardModePart::IsDisableBackgroundActive() const {
    return IsTierLock() || _winCardEventState != EventState::PROGRESS;
}

void BattleModeSelectPopup::WinCardModePart::SetUI() {
    // The event has to be read before the base draws, because the base calls
    // IsDisableBackgroundActive, which depends on the state stored here. The other order would
    // draw the previous state.
    SetWinCardEventData();
    ModePart::SetUI();
    if (_timerObject) _timerObject->SetActive(_winCardEventState != EventState::NONE);
}

void BattleModeSelectPopup::WinCardModePart::SetWinCardEventData() {
    _winCardEventData = StorageEvent::instance().plunderContents().GetCurrentPlunderBattleModeList(false);
    // State and prefix are reset first, so a missing or empty list ends as NONE, which hides the
    // timer object.
    _winCardEventState = EventState::NONE;
    _timerPrefixText = "-";
    if (!_winCardEventData || _winCardEventData->empty()) return;
    const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
    // The first event of the list alone decides the state and the countdown; later ones are not
    // looked at.
    const EventData& event = _winCardEventData->front();
    // Server ticks become milliseconds since the Unix epoch: a time 2.5 seconds after it gives
    // 2500.
    _winCardEventState =
        event.CurrentEventState(static_cast<double>((now.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond));
    if (_winCardEventState == EventState::PROGRESS) {
        _timerPrefixText = TableUIString::GetUIString(kEndsInUIString);
        _timer->StartTimer(Util::ConvertUnixTimeToDateTime(event.endTime()));
    } else if (_winCardEventState == EventState::READY) {
        _timerPrefixText = TableUIString::GetUIString(kOpensInUIString);
        _timer->StartTimer(Util::ConvertUnixTimeToDateTime(event.startTime()));
    }
}

void BattleModeSelectPopup::OnInitialize() {
    _modeGridParent = GetPart<engine::GameObject>(Parts::kModeGridParent);
    _battleModeStageCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    if (_modeGridParent) {
        // The click handlers hold this reference and test it when they run, so they do nothing
        // once it tests false.
        engine::Ref<BattleModeSelectPopup> self(this);
        for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(_modeGridParent.get())) {
            auto* button = child->GetComponent<engine::UIButton>();
            if (!button) continue;
            const int index = no;
            button->onClick.Add([self, index] {
                if (self) self->ModeButtonClickAction(index);
            });
            const auto mode = static_cast<BattleModeType>(no);
            const bool isWinCard = mode == BattleModeType::Plunder;
            std::shared_ptr<ModePart> part = isWinCard ? std::make_shared<WinCardModePart>(child, mode)
                                                       : std::make_shared<ModePart>(child, mode);
            // The win-card button stands for Plunder, but its story limit is looked up under
            // PlunderNormal.
            const BattleModeType lockMode = isWinCard ? BattleModeType::PlunderNormal : mode;
            part->SetTierLimit(_battleModeStageCustomTableData ? _battleModeStageCustomTableData->GetBattleModeLimitStory(lockMode, 0)
                                                               : -1);
            // The part gets the query as it is now; one set on the popup later does not reach
            // parts already built.
            part->SetBattleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate(_battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate);
            _modePartDictionary[no] = std::move(part);
            if (auto* detail = child->GetComponentInChildren<ModeDetailPartBase>(true)) {
                // The mode passed by the detail part is ignored in favour of the button's number,
                // so both ways in share the same lock check and selection.
                detail->SetOnEnterButtonAction([self, index](BattleModeType) {
                    if (self) self->ModeButtonClickAction(index);
                });
                _modeDetailPartDictionary[no] = detail;
            }
        }
    }
    if (engine::GameObject* close = GetPart<engine::GameObject>(Parts::kCloseButton))
        if ((_closeButton = close->GetComponentInChildren<engine::UIButton>(true))) {
            engine::Ref<BattleModeSelectPopup> self(this);
            _closeButton->onClick.Add([self] {
                if (self) self->ClosePopup();
            });
        }
}

// Parts are redrawn at each opening, since locks, marks and the event may have changed while the
// popup was closed.
void BattleModeSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    SetUI();
}

void BattleModeSelectPopup::ClosePopup() { PopupBase::ClosePopup(); }

void BattleModeSelectPopup::SetUI() {
    for (auto& [no, part] : _modePartDictionary) part->SetUI();
    for (auto& [no, detail] : _modeDetailPartDictionary)
        if (detail) detail->SetData();
}

BattleModeSelectPopup::ModePart* BattleModeSelectPopup::modePart(int index) const {
    auto it = _modePartDictionary.find(index);
    return it == _modePartDictionary.end() ? nullptr : it->second.get();
}

ModeDetailPartBase* BattleModeSelectPopup::modeDetailPart(int index) const {
    auto it = _modeDetailPartDictionary.find(index);
    return it == _modeDetailPartDictionary.end() ? nullptr : it->second.get();
}

void BattleModeSelectPopup::ModeButtonClickAction(int index) {
    // A refused click returns before ClosePopup, so the user can pick another mode. A number
    // without a part skips this check.
    if (const ModePart* part = modePart(index); part && part->IsTierLock()) {
        const std::string message = SubStoryLockText(kModeSelectLockUIString, part->limitStoryNo());
        KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH),
                                               std::string(QVConst::FAIL_SOUND));
        return;
    }
    // A std::exception from the select action is logged and goes no further, so the popup still
    // closes below.
    try {
        if (_battleModeSelectAction) _battleModeSelectAction(static_cast<BattleModeType>(index));
    } catch (const std::exception& e) {
        Debug::Log(std::string("[BattleModeSelectPopup] ModeButtonClickAction, Error= ") + e.what());
    }
    ClosePopup();
}

}  // namespace krov
