/*
 * Drives a battle menu part from its numbered children: Initialize wires the button and lock once,
 * SetTierLock compares story progress with the limit, and SetUI shows the outcome. SetTierLock
 * stores the flag without touching the lock object, so SetUI must follow for a change to be seen.
 * The label is filled only if Initialize has already found it.
 */
#include "modes/ModeDetailPartBase.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "state/StorageUser.h"
#include "tables/battle/StoryTables.h"

namespace krov {

void ModeDetailPartBase::OnInitialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if ((_enterButton = PartOf<engine::UIButton>(_parts, static_cast<int>(Parts::kEnterButton))))
        _enterButton->onClick.Add([this] { OnEnterButtonClick(); });
    if ((_lockObject = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kLocked))))
        _lockLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_lockObject),
                                             static_cast<int>(LockUIParts::kLabel));
}

void ModeDetailPartBase::SetTierLock() {
    // With a limit of 20, progress 19 locks and 20 does not. The default limit of -1 locks no
    // progress of zero or more.
    _locked = StorageUser::instance().availableSubStoryNo() < _limitStoryNo;
    // The name is asked for any limit: the table reports one it lacks (also
    // the -1 of a mode without a limit) and answers the empty text.
    if (_lockLabel) _lockLabel->SetText(TableSubStory::GetSubStoryNameText(_limitStoryNo));
}

void ModeDetailPartBase::Initialize() {
    if (_isInitialized) return;
    // Set before OnInitialize, so an override that calls SetUI or Initialize cannot run it again
    // and add the click handler twice.
    _isInitialized = true;
    OnInitialize();
}

void ModeDetailPartBase::SetUI() {
    Initialize();
    if (_lockObject) _lockObject->SetActive(_locked);
}

bool ModeDetailPartBase::enterAble() const { return _enterButton && _enterButton->gameObject().activeSelf(); }

void ModeDetailPartBase::OnEnterButtonClick() {
    if (_locked) return;
    if (_enterButtonAction) _enterButtonAction(battleModeType());
}

}  // namespace krov
