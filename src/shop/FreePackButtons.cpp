/*
 * Keeps a free pack button in step with its pack: UpdatePackData picks the pack that opens first,
 * stores it with its activation time, sets a push notification for that time and redraws.
 * StartTimer counts down to the stored time, so it belongs after UpdatePackData. When the
 * countdown ends the timer calls the virtual UpdateUI, and a TileBundlePack then also weighs its
 * points against its tier.
 */
#include "shop/FreePackButtons.h"

#include <cmath>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/LocalPushManager.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/ServerType.h"
#include "rules/DisplayTexts.h"
#include "rules/LocalAlarms.h"
#include "shop/ShopTime.h"
#include "state/records/shop/PackRecords.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableErrors.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

void SetActive(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

// Activation time as a number, so that packs compare by when they open.
int64_t ActivateTicks(const FreeBoosterData& pack) {
    return ShopTimeOf(pack.activateTime()).ticks;
}

}  // namespace

BundlePack::BundlePack(engine::GameObject* packButton, std::function<void()> clickAction, int pushNotificationTableNo,
                       LabelColors colors)
    : _packButton(packButton),
      _clickAction(std::move(clickAction)),
      _buffLabelColor(colors.buffApplied),
      _normalLabelColor(colors.normal),
      _pushNotificationTableNo(pushNotificationTableNo) {
    // Without a button the constructor binds no parts, so the other methods test each pointer
    // before they use it.
    if (!_packButton) return;
    _partsDictionary = TREE::GetChildList<engine::GameObject>(_packButton);
    _packTimerIcon = PartOf<engine::GameObject>(_partsDictionary, kTimerIcon);
    _packTimerLabel = PartOf<engine::UILabel>(_partsDictionary, kTimer);
    _packReadyObject = PartOf<engine::GameObject>(_partsDictionary, kReady);
    SetActive(_packReadyObject, false);
    _packWaitTimer = _packButton->AddComponent<KROVTimer>();
    // The timer sits on the button and not in this object. The weak pointer expires together with
    // _alive, so a tick that comes after this object is gone does nothing.
    _packWaitTimer->SetTimerAction([this, alive = std::weak_ptr<bool>(_alive)](TimeSpan remaining) {
        if (!alive.expired() && _packTimerLabel) _packTimerLabel->SetText(KROVUtil::GetDisplayTimeString(remaining));
    });
    _packWaitTimer->SetTimeEndAction([this, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.expired()) UpdateUI();
    });
    if (auto* button = _packButton->GetComponent<engine::UIButton>())
        button->onClick.Add([this, alive = std::weak_ptr<bool>(_alive)] {
            if (!alive.expired() && _clickAction) _clickAction();
        });
}

void BundlePack::UpdatePackData(const PackDictionary& packDictionary) {
    std::shared_ptr<FreeBoosterData> first;
    // Null entries are passed over. The comparison is strict, so of two packs with the same
    // activation time the one met first stays.
    for (const auto& [no, pack] : packDictionary)
        if (pack && (!first || ActivateTicks(*pack) < ActivateTicks(*first))) first = pack;
    if (!first) {
        Debug::LogError("[ContentsMainView] SetFreeBoosterData, freeBoosterData is Null");
        return;
    }
    _packData = first;
    _packActivateTime = ShopTimeOf(first->activateTime());
    // The delay is taken from the lobby server's time, the same clock IsTimeOver asks.
    const int64_t delayMs =
        TimeSpan::Between(ServerTimeManager::instance().GetServerTime(ServerType::kLobby), _packActivateTime)
            .TotalMilliseconds();
    KROVUtil::AddLocalPushData(_pushNotificationTableNo, LocalPushManager::DelayWithin32Bits(delayMs));
    UpdateUI();
}

void BundlePack::UpdatePackData(const PackDictionary& packDictionary, int, LadderTier) { UpdatePackData(packDictionary); }

void BundlePack::StartTimer() {
    if (!_packWaitTimer) return;
    _packWaitTimer->StopTimer();
    _packWaitTimer->StartTimer(_packActivateTime);
}

bool BundlePack::IsTimeOver() const { return ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, _packActivateTime); }

// The two flags are separate because a pack can be past its wait and still lack the points for the
// ready mark.
void BundlePack::SetTimerAndReady(bool isReady, bool isReadyMarkShown) {
    SetActive(_packTimerIcon, !isReady);
    if (_packTimerLabel) _packTimerLabel->gameObject().SetActive(!isReady);
    SetActive(_packReadyObject, isReadyMarkShown);
}

void BundlePack::SetTimerLabelColor() {
    if (_packData && _packTimerLabel)
        _packTimerLabel->effectColor = _packData->isOpenTimeReduced() ? _buffLabelColor : _normalLabelColor;
}

void BundlePack::UpdateUI() {
    SetTimerLabelColor();
    const bool isReady = IsTimeOver();
    SetTimerAndReady(isReady, isReady);
}

TileBundlePack::TileBundlePack(engine::GameObject* packButton, std::function<void()> clickAction,
                               int pushNotificationTableNo, LabelColors colors)
    : BundlePack(packButton, std::move(clickAction), pushNotificationTableNo, colors) {
    // Both labels are ones a pack button may leave out.
    if (engine::GameObject* point = OptionalPartOf(_partsDictionary, kPointValue))
        _packPoint = point->GetComponent<engine::UILabel>();
    if (engine::GameObject* lock = OptionalPartOf(_partsDictionary, kLimitLockLabel))
        _limitLockLabel = lock->GetComponent<engine::UILabel>();
}

void TileBundlePack::UpdatePackData(const PackDictionary& packDictionary, int tileCount, LadderTier tier) {
    // Count and tier are stored first because the base call ends in the virtual UpdateUI, which
    // reads both.
    _tileCount = tileCount;
    _tier = tier;
    BundlePack::UpdatePackData(packDictionary);
}

void TileBundlePack::UpdateUI() {
    // The zero tier is the starting value, so nothing is drawn until a tier has been given.
    if (_tier == LadderTier{}) return;
    SetTimerLabelColor();
    const bool isReady = IsTimeOver();
    int need = 0;
    try {
        need = TableLadderTier::GetNeedTilePointForReward(static_cast<int>(_tier));
    } catch (const TableKeyError&) {
        // A tier the ladder table lacks has no need: no mark of an earlier draw may outlive it.
        SetTimerAndReady(isReady, false);
        if (_packPoint) _packPoint->gameObject().SetActive(false);
        // The error goes on to the caller of UpdateUI, which includes UpdatePackData and the
        // timer's end callback.
        throw;
    }
    // With a need of 30 and the wait over, 20 points hide the ready mark and show "20/30", while
    // 30 points show the mark and hide the label. Before the wait is over neither is shown.
    SetTimerAndReady(isReady, isReady && _tileCount >= need);
    if (_packPoint) {
        _packPoint->gameObject().SetActive(isReady && _tileCount < need);
        if (isReady) _packPoint->SetText(std::to_string(_tileCount) + "/" + std::to_string(need));
    }
}

// Locking hides what UpdateUI draws, and UpdateUI knows nothing of the lock, so a lock has to be
// set after the redraw. Unlocking hides just the lock label; the other parts come back with the
// next UpdateUI.
void TileBundlePack::SetLockLimit(bool isLock, int limitStoryNo) {
    if (isLock) {
        SetActive(_packTimerIcon, false);
        if (_packTimerLabel) _packTimerLabel->gameObject().SetActive(false);
        SetActive(_packReadyObject, false);
        if (_packPoint) _packPoint->gameObject().SetActive(false);
    }
    if (!_limitLockLabel) return;
    _limitLockLabel->gameObject().SetActive(isLock);
    _limitLockLabel->SetText(TableSubStory::GetSubStoryNameText(limitStoryNo));
}

}  // namespace krov
