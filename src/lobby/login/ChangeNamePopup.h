#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/PopupBase.h"

namespace krov {

class TableShopItemData;

// A new nickname in two steps: type and check it, then confirm. The first
// change is free and closes the popup; a later one costs the price of a
// shop-item row and signs the player in again through the login scene.
class ChangeNamePopup : public PopupBase {
public:
    enum class State : int { kInputName = 0, kConfirm = 1 };
    static constexpr const char* CHECK_NICK_MARK_OK = "checkbox_bg_1";
    static constexpr const char* CHECK_NICK_MARK_ERROR = "checkbox_bg_2";

    void SetDataWithOpenPopup(bool isFirstChange, bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng);
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void NickInputChange();
    void CheckNickNameButtonClick();
    void OkButtonClick();
    void SetUI();

    State currentState() const { return _currentState; }
    bool isCheckNick() const { return _isCheckNick; }
    bool isOkTweenRunning() const;
    bool isLimitTweenRunning() const;

protected:
    void OnInitialize() override;

private:
    void ResponseCheckNick(bool hasPunctuation, bool hasWhitespace, bool hasProhibitedWord, bool invalidLength,
                           bool duplicated, const std::string& prohibitedWords);
    std::optional<std::string> LocalError(const std::string& nick) const;
    // UI string 468 with the minimum and maximum length.
    std::string LengthMessage() const;
    std::string InputText() const;
    void CloseNow();

    State _currentState = State::kInputName;
    bool _isCheckNick = false;
    std::string _newName;
    bool _isFirstChange = false;
    int _userNickNameMinLength = 0;
    int _userNickNameMaxLength = 0;
    // The price of a paid change; none when the shop has no such row.
    std::shared_ptr<const TableShopItemData> _nameChangeShopItemTableData;
};

}  // namespace krov
