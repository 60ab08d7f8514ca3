#include "lobby/login/AgeSelectPopup.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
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
    _leftButton = GetPart<engine::UIButton>(kLeftButton);
    _rightButton = GetPart<engine::UIButton>(kRightButton);
}

void AgeSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    _age = DEFAULT_AGE;
    ShowAge();
}

void AgeSelectPopup::ShowAge(bool over) {
    if (auto* label = GetPart<engine::UILabel>(kAge)) label->SetText(std::to_string(_age) + (over ? "+" : ""));
}

void AgeSelectPopup::OnLeftAction(bool press) {
    _leftPress = press;
    _isUpdate = true;
}

void AgeSelectPopup::OnRightAction(bool press) {
    _rightPress = press;
    _isUpdate = true;
}

void AgeSelectPopup::Update() {
    // The buttons' held state is the press and release events.
    if (_leftButton && _leftButton->isPressed() != _leftButtonHeld) {
        _leftButtonHeld = _leftButton->isPressed();
        OnLeftAction(_leftButtonHeld);
    }
    if (_rightButton && _rightButton->isPressed() != _rightButtonHeld) {
        _rightButtonHeld = _rightButton->isPressed();
        OnRightAction(_rightButtonHeld);
    }
    if (!_isUpdate) return;
    if (!_leftPress && !_rightPress) {
        _coolTime = 0;
        _isUpdate = false;
        return;
    }
    if (_coolTime > 0) {
        _coolTime -= engine::Engine::Current().deltaTime();
        return;
    }
    _coolTime = REPEAT_TIME;
    if (_rightPress)
        RightAction();
    else
        LeftAction();
}

void AgeSelectPopup::RightAction() {
    if (_age + 1 > MAX_AGE) {
        _age = MAX_AGE;
        ShowAge(true);
        return;
    }
    ++_age;
    ShowAge();
}

void AgeSelectPopup::LeftAction() {
    _age = std::max(MIN_AGE, _age - 1);
    ShowAge();
}

void AgeSelectPopup::ConfirmAction() {
    int minimum = 0;
    try {
        minimum = TableInitTable::GetSnsConnectedAge(1);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[AgeSelectPopup] ConfirmAction, init table: ") + e.what());
    }
    if (_age >= minimum) {
        if (_confirmAction) _confirmAction();
        ClosePopup();
        return;
    }
    engine::Ref<AgeSelectPopup> self(this);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UpperServices::UIString(404),
                                             UpperServices::UIString(1008), UpperServices::UIString(260), [self] {
                                                 if (self) self->ClosePopup();
                                             });
}

void AgeSelectPopup::PrivacyPolicyButtonClick() {
    SystemBrowser::OpenPage(TableCustomDataManager::SettingLanguageData::kPersonalInformationCollection);
}

}  // namespace krov
