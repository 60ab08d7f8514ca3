#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/GlobalMessagePopup.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

class KROVTimer;

// A message popup made from "UIPrefab/MessagePopup": title, message, and
// OK (and Cancel) on a grid. Closing destroys it. Only the popup filled
// last is current (the one the back key reaches), and closing any popup
// clears it, even with an older one still shown.
class MessagePopup : public engine::Component {
public:
    enum class Parts : int { kTitleLabel = 1, kMessageLabel = 2, kButtonsGrid = 100 };
    enum class Buttons : int { kOk = 1, kCancel = 2 };
    enum class ButtonParts : int { kLabel = 1 };

    static constexpr std::string_view TEXT_INFO_OPEN_BRACKET = "[";
    static constexpr std::string_view TEXT_INFO_CLOSE_BRACKET = "]";
    static constexpr std::string_view TEXT_INFO_SPLIT_KEY = "&";
    static constexpr std::string_view TEXT_INFO_DATA_SPLIT_KEY = ":";
    static constexpr std::string_view TEXT_INFO_FONT_SIZE = "FONT_SIZE";

    using Action = GlobalMessagePopup::Action;
    using PopupType = GlobalMessagePopup::PopupType;

    // The message popup filled last, or none once any popup closed.
    static MessagePopup* currentMessagePopup();
    // Told of every message popup once its texts are set; none: nobody is.
    using OpenedListener = std::function<void(const MessagePopup&)>;
    static void SetOpenedListener(OpenedListener listener);

    // Once; true when it initialised now.
    virtual bool Initialize();
    void SetData(PopupType type, const std::string& title, const std::string& message,
                 const std::string& okButtonString, Action okCallback, const std::string& cancelButtonString,
                 Action cancelCallback);
    // Shows a text; a head "[FONT_SIZE:n]" in front sets the font size.
    static void SetLabelText(engine::UILabel* label, const std::string& text);
    void SetButtonEvent(Buttons buttonType, std::function<void()> callBack);
    void SetButtonActive(Buttons buttonType, bool isActive);
    virtual void OkButtonClick();
    void CancelButtonClick();
    void BackButtonAction();
    void ClosePopup();

    PopupType type() const { return _type; }
    // The texts shown, as the labels hold them (empty for a missing label).
    std::string titleText() const;
    std::string messageText() const;
    // The labels of the buttons shown, OK first.
    std::vector<std::string> buttonTexts() const;
    engine::UILabel* okLabel() const { return _okLabel.get(); }
    engine::UILabel* cancelLabel() const { return _cancelLabel.get(); }

protected:
    void Awake() override { Initialize(); }
    engine::UILabel* PartLabel(int no) const;
    void RepositionButtons();

    Action _okButtonClickAction;
    Action _cancelButtonClickAction;

private:
    engine::UIButton* FindButton(Buttons buttonType) const;

    std::map<int, engine::GameObject*> _parts;
    engine::Ref<engine::UILabel> _titleLabel;
    engine::Ref<engine::UILabel> _messageLabel;
    engine::Ref<engine::UIGrid> _buttonsGrid;
    std::map<int, engine::Ref<engine::UIButton>> _buttonsDictionary;
    engine::Ref<engine::UILabel> _okLabel;
    engine::Ref<engine::UILabel> _cancelLabel;
    PopupType _type = PopupType::YesNo;
    bool _isInitialize = false;
};

// With a description under the message ("UIPrefab/MessagePopupWithDescription").
class MessagePopupWithDescription : public MessagePopup {
public:
    enum class Parts : int { kDescription = 10 };

    bool Initialize() override;
    void SetData(PopupType type, const std::string& title, const std::string& message, const std::string& description,
                 const std::string& okButtonString, Action okCallback, const std::string& cancelButtonString,
                 Action cancelCallback);

private:
    engine::Ref<engine::UILabel> _descriptionLabel;
};

// Counting down to a deadline ("UIPrefab/MessagePopupWithTimer"). Before
// the end OK leaves it open; at the end only OK remains, which runs the
// refresh action and closes.
class MessagePopupWithTimer : public MessagePopup {
public:
    enum class Parts : int { TimerLabel = 10 };

    bool Initialize() override;
    void SetData(PopupType type, const std::string& title, const std::string& message, DateTime time,
                 Action refreshAction, const std::string& okButtonString, Action okCallback,
                 const std::string& cancelButtonString, Action cancelCallback);
    void OkButtonClick() override;

private:
    void OnTimerEnd();
    void RefreshAndClose();

    engine::Ref<engine::UILabel> _timerLabel;
    engine::Ref<KROVTimer> _timer;
    Action _timerEndRefreshButtonAction;
};

}  // namespace krov
