/*
 * Plays the tier change alert and decides how it ends. Either SetDataAndDirectingOn overload binds
 * the layout on first use, fills the pictures and names, keeps the caller's action and starts the
 * display. A press and the timer both lead to DirectingOff, which runs the kept action and then
 * either hides the whole object or leaves it up for the rating popup. In that case the popup's two
 * buttons do the hiding.
 */
#include "lobby/topbar/LeagueOpenAlram.h"

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/PlatformInfoManager.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/LadderTier.h"
#include "lobby/LobbyTexts.h"
#include "lobby/login/LoginServices.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableInitTable.h"

namespace krov {

namespace {
// A number the layout lacks gives null, and the helpers below accept null, so a missing part is
// skipped when it is bound or switched.
template <class E>
engine::GameObject* PartOf(const std::map<int, engine::GameObject*>& parts, E part) {
    auto it = parts.find(static_cast<int>(part));
    return it == parts.end() ? nullptr : it->second;
}

template <class C, class E>
C* ComponentOf(const std::map<int, engine::GameObject*>& parts, E part) {
    engine::GameObject* object = PartOf(parts, part);
    return object ? object->GetComponent<C>() : nullptr;
}

void SetAlarmPartActive(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

// Adds the action to the button's click list rather than replacing what is there, so it must run
// once per button; the guard in Initialize sees to that.
engine::UIButton* Bind(engine::GameObject* object, std::function<void()> action) {
    auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
    if (button) button->onClick.Add(std::move(action));
    return button;
}

// Null stands for a tier whose row can't be read; callers test for it before they draw.
const TableLadderTierData* TierRow(LadderTier tier) {
    return ReadOr([tier] { return TableLadderTier::GetData(static_cast<int>(tier)); },
                  static_cast<const TableLadderTierData*>(nullptr));
}

void ShowTier(engine::UITexture* texture, engine::UILabel* name, const TableLadderTierData& row) {
    // Route and name are joined as they are, so any separator between them has to come from the
    // table.
    if (texture)
        texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
            row.dioramaMapResourceRoute() + row.dioramaMapResourceName(), true);
    if (name) name->SetText(row.tierNameStringText());
}
}  // namespace

void LeagueOpenAlram::Initialize() {
    // Both overloads call this each time; without the early return a second call would bind the
    // buttons twice and hide an additional object already switched on.
    if (_isInitialize) return;
    _isInitialize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _directingObj = PartOf(parts, Parts::DirectingTrans);
    _button = Bind(_directingObj, [this] { DirectingOff(); });
    const auto directing = TREE::GetChildList<engine::GameObject>(_directingObj);
    _prevDioramaTexture = ComponentOf<engine::UITexture>(directing, DirectingParts::PrevDioramaTexture);
    _prevTierName = ComponentOf<engine::UILabel>(directing, DirectingParts::PrevTierNameLabel);
    _currentDioramaTexture = ComponentOf<engine::UITexture>(directing, DirectingParts::CurrentDioramaTexture);
    _currentTierName = ComponentOf<engine::UILabel>(directing, DirectingParts::CurrentTierNameLabel);
    _additionalDirectingParent = PartOf(directing, DirectingParts::AdditionalDirectingParent);
    _appRatingPopupParent = PartOf(parts, Parts::kAppRatingPopup);
    const auto rating = TREE::GetChildList<engine::GameObject>(_appRatingPopupParent);
    _appRatingButton = Bind(PartOf(rating, AppRatingPopupParts::kRatingButton), [this] { AppRatingButtonClick(); });
    _appRatingCloseButton = Bind(PartOf(rating, AppRatingPopupParts::kCloseButton), [this] { AppRatingCloseButtonClick(); });
    _appRatingTier = TableInitTable::GetReviewActivateCondition(1);
    // Hidden only after the parts inside have been looked up. From here on the code alone decides
    // what shows, whatever state the layout was saved in.
    SetAlarmPartActive(_directingObj, false);
    SetAlarmPartActive(_additionalDirectingParent, false);
    SetAlarmPartActive(_appRatingPopupParent, false);
}

void LeagueOpenAlram::SetDataAndDirectingOn(LadderTier prevTier, LadderTier currentTier,
                                            std::function<void()> offAction) {
    Initialize();
    SetAlarmPartActive(_directingObj, false);
    const TableLadderTierData* prev = TierRow(prevTier);
    const TableLadderTierData* current = TierRow(currentTier);
    // Both rows are checked before anything is drawn or stored, so one missing tier can't leave a
    // half-filled alert on screen.
    if (!prev || !current) {
        DirectingOff();
        return;
    }
    _currTier = currentTier;
    ShowTier(_prevDioramaTexture, _prevTierName, *prev);
    ShowTier(_currentDioramaTexture, _currentTierName, *current);
    // Stored before the display starts, because DirectingOff takes the action from this field and
    // not from a parameter.
    _directingOffAction = std::move(offAction);
    DirecingOn();
}

void LeagueOpenAlram::SetDataAndDirectingOn(LadderTier tier, std::function<void()> offAction) {
    Initialize();
    SetAlarmPartActive(_directingObj, false);
    const TableLadderTierData* row = TierRow(tier);
    if (!row) {
        DirectingOff();
        return;
    }
    // _currTier is not set in this overload, so DirectingOff compares the value it already had,
    // which is NONE on a new alert.
    ShowTier(_prevDioramaTexture, _prevTierName, *row);
    ShowTier(_currentDioramaTexture, nullptr, *row);
    _directingOffAction = std::move(offAction);
    DirecingOn();
}

// A press ends the alert at once; the scheduled end still comes, and runs
// the kept action again, even when the press has hidden the alert: a
// scheduled call, unlike a routine, outlives its object's hiding.
void LeagueOpenAlram::DirecingOn() {
    SetAlarmPartActive(_directingObj, true);
    engine::Engine::Current().CallLater(*this, DIRECTING_TIME, [this] { DirectingOff(); });
}

// Call it after SetDataAndDirectingOn: before the first one the pointer is still null and the call
// does nothing.
void LeagueOpenAlram::SetAdditionalDirectingActive(bool isActive) { SetAlarmPartActive(_additionalDirectingParent, isActive); }

// The action runs first, while the object is still active. At the review tier the object has to
// stay active, since the popup is found among its children and would vanish with it.
void LeagueOpenAlram::DirectingOff() {
    if (_directingOffAction) _directingOffAction();
    if (_currTier == _appRatingTier) {
        SetAlarmPartActive(_appRatingPopupParent, true);
        return;
    }
    gameObject().SetActive(false);
}

void LeagueOpenAlram::AppRatingButtonClick() {
    SystemBrowser::Open(PlatformInfoManager::storeURL);
    // The popup is switched off by itself as well, since hiding the parent leaves a child's own
    // active flag on.
    SetAlarmPartActive(_appRatingPopupParent, false);
    gameObject().SetActive(false);
}

void LeagueOpenAlram::AppRatingCloseButtonClick() {
    SetAlarmPartActive(_appRatingPopupParent, false);
    gameObject().SetActive(false);
}

}  // namespace krov
