#pragma once

#include <functional>

#include "framework/PopupBase.h"

namespace krov {

// Asks the player's age with a number picker; the player goes on only from
// the init table's social-network age.
class AgeSelectPopup : public PopupBase {
public:
    static constexpr int MIN_AGE = 1;
    static constexpr int MAX_AGE = 50;
    static constexpr int DEFAULT_AGE = 10;
    static constexpr float REPEAT_TIME = 0.06f;

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetConfirmAction(std::function<void()> action) { _confirmAction = std::move(action); }
    void ConfirmAction();
    void PrivacyPolicyButtonClick();
    void OnLeftAction(engine::GameObject* object, bool press);
    void OnRightAction(engine::GameObject* object, bool press);
    void LeftAction();
    void RightAction();
    int age() const { return _age; }

protected:
    void OnInitialize() override;
    void Update() override;
    // Hidden, its buttons cannot report their release: a held one lets go.
    void OnDisable() override;

private:
    void ShowAge(bool over = false);

    int _age = DEFAULT_AGE;
    std::function<void()> _confirmAction;
    float _coolTime = 0;
    bool _leftPress = false;
    bool _rightPress = false;
    bool _isUpdate = false;
};

}  // namespace krov
