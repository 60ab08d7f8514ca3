/*
 * Runs a number picker driven by two held buttons. The press handlers just record which button is
 * down and wake Update, which then steps the age at a fixed pace until both are released.
 * Confirming compares the age with the limit from the init table and either runs the stored action
 * or shows a notice; both ways end with the popup closed.
 */
#include "lobby/login/AgeSelectPopup.h"

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/UpperServices.h"
#include "lobby/login/LoginServices.h"
#include "tables/core/TableInitTable.h"

namespace krov {

namespace {
enum AgeSelectPart : int { kConfirm = 1, kPrivacyLink = 2, kAge = 3, kLeftButton = 11, kRightButton = 12 };
}  // namespace

void AgeSelectPopup::OnInitialize() {
    if (auto* confirm = GetPart<engine::UIButton>(kConfirm)) confirm->onClick.Add([this] { ConfirmAction(); });
    if (auto* link = GetPart<engine::UIButton>(kPrivacyLink)) link->onClick.Add([this] { PrivacyPolicyButtonClick(); });
    engine::Ref<AgeSelectPopup> self(this);
    if (auto* left = GetPart<engine::UIButton>(kLeftButton))
        left->onPress.push_back([self](engine::GameObject& object, bool press) {
            if (self) self->OnLeftAction(&object, press);
        });
    if (auto* right = GetPart<engine::UIButton>(kRightButton))
        right->onPress.push_back([self](engine::GameObject& object, bool press) {
            if (self) self->OnRightAction(&object, press);
        });
}

void AgeSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Each opening starts again from 10, whatever was picked before.
    _age = DEFAULT_AGE;
    ShowAge();
}

void AgeSelectPopup::ShowAge(bool over) {
    if (auto* label = GetPart<engine::UILabel>(kAge)) label->SetText(std::to_string(_age) + (over ? "+" : ""));
}

void AgeSelectPopup::OnLeftAction(engine::GameObject*, bool press) {
    _leftPress = press;
    _isUpdate = true;
}

void AgeSelectPopup::OnRightAction(engine::GameObject*, bool press) {
    _rightPress = press;
    _isUpdate = true;
}

// Clears the whole press state, so that a popup hidden during a press does not go on counting when
// it is shown again.
void AgeSelectPopup::OnDisable() {
    _leftPress = false;
    _rightPress = false;
    _coolTime = 0;
    _isUpdate = false;
}

void AgeSelectPopup::Update() {
    if (!_isUpdate) return;
    // With both buttons up the wait is dropped as well, so the next press steps at once.
    if (!_leftPress && !_rightPress) {
        _coolTime = 0;
        _isUpdate = false;
        return;
    }
    // With frames of 0.05 s, a step sets the wait to 0.06; the next two frames bring it to 0.01
    // and then -0.04, and the third one steps again.
    if (_coolTime > 0) {
        _coolTime -= engine::Engine::Current().deltaTime();
        return;
    }
    _coolTime = REPEAT_TIME;
    // With both buttons held, the right one wins.
    if (_rightPress)
        RightAction();
    else
        LeftAction();
}

void AgeSelectPopup::RightAction() {
    // Going from 49 to 50 shows "50"; one more step keeps the age at 50 and shows "50+".
    if (_age + 1 > MAX_AGE) {
        _age = MAX_AGE;
        ShowAge(true);
        return;
    }
    ++_age;
    ShowAge();
}

void AgeSelectPopup::LeftAction() {
    // At 1 the result is max(1, 0), so the age stays at 1.
    _age = std::max(MIN_AGE, _age - 1);
    ShowAge();
}

void AgeSelectPopup::ConfirmAction() {
    if (_age >= TableInitTable::GetSnsConnectedAge(1)) {
        // The action may be unset; the popup closes either way.
        if (_confirmAction) _confirmAction();
        ClosePopup();
        return;
    }
    engine::Ref<AgeSelectPopup> self(this);
    // Below the limit the stored action is not run, and this popup closes once the notice is
    // answered.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UpperServices::UIString(404),
                                             UpperServices::UIString(1008), UpperServices::UIString(260), [self] {
                                                 if (self) self->ClosePopup();
                                             });
}

void AgeSelectPopup::PrivacyPolicyButtonClick() {
    SystemBrowser::OpenPage(TableCustomDataManager::SettingLanguageData::kPersonalInformationCollection);
}

}  // namespace krov
