#include "framework/MessagePopup.h"

#include <charconv>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/KROVTimer.h"
#include "framework/NumberedRegistry.h"
#include "framework/SetLayerComponent.h"
#include "framework/TREE.h"
#include "framework/UpperServices.h"

namespace krov {

namespace {
constexpr int kOkLabelString = 311;
constexpr int kCancelLabelString = 312;

// The message popup filled most recently; any popup's closing clears it.
engine::Ref<MessagePopup>& CurrentPopup() {
    static EngineBinding binding;
    static engine::Ref<MessagePopup> current;
    if (binding.Rebind()) current = {};
    return current;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + separator.size();
    }
}

bool ParseInt(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

MessagePopup::OpenedListener& openedListener() {
    static MessagePopup::OpenedListener listener;
    return listener;
}

std::string TextOf(const engine::UILabel* label) { return label ? label->text() : std::string(); }

std::string LabelOrDefault(const std::string& label, int defaultString) {
    return label.empty() ? UpperServices::UIString(defaultString) : label;
}
}  // namespace

MessagePopup* MessagePopup::currentMessagePopup() { return CurrentPopup().get(); }

void MessagePopup::SetOpenedListener(OpenedListener listener) { openedListener() = std::move(listener); }

std::string MessagePopup::titleText() const { return TextOf(_titleLabel.get()); }

std::string MessagePopup::messageText() const { return TextOf(_messageLabel.get()); }

std::vector<std::string> MessagePopup::buttonTexts() const {
    std::vector<std::string> texts{TextOf(_okLabel.get())};
    if (_type != PopupType::Yes) texts.push_back(TextOf(_cancelLabel.get()));
    return texts;
}

engine::UILabel* MessagePopup::PartLabel(int no) const { return PartOf<engine::UILabel>(_parts, no); }

bool MessagePopup::Initialize() {
    if (_isInitialize) return false;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _titleLabel = PartLabel(static_cast<int>(Parts::kTitleLabel));
    _messageLabel = PartLabel(static_cast<int>(Parts::kMessageLabel));
    _buttonsGrid = PartOf<engine::UIGrid>(_parts, static_cast<int>(Parts::kButtonsGrid));
    if (engine::UIGrid* grid = _buttonsGrid.get()) {
        for (auto& [no, button] : TREE::GetChildList<engine::UIButton>(&grid->gameObject()))
            _buttonsDictionary[no] = button;
    }
    auto labelIn = [this](Buttons buttonType) -> engine::UILabel* {
        engine::UIButton* button = FindButton(buttonType);
        return button ? button->gameObject().GetComponentInChildren<engine::UILabel>(true) : nullptr;
    };
    _okLabel = labelIn(Buttons::kOk);
    _cancelLabel = labelIn(Buttons::kCancel);
    const engine::Ref<MessagePopup> self(this);
    if (engine::UIButton* ok = FindButton(Buttons::kOk)) ok->onClick.Add([self] {
            if (self) self->OkButtonClick();
        });
    if (engine::UIButton* cancel = FindButton(Buttons::kCancel)) cancel->onClick.Add([self] {
            if (self) self->CancelButtonClick();
        });
    gameObject().AddComponent<SetLayerComponent>()->SetLayer("Popup");
    _isInitialize = true;
    return true;
}

engine::UIButton* MessagePopup::FindButton(Buttons buttonType) const {
    auto it = _buttonsDictionary.find(static_cast<int>(buttonType));
    return it == _buttonsDictionary.end() ? nullptr : it->second.get();
}

void MessagePopup::SetData(PopupType type, const std::string& title, const std::string& message,
                           const std::string& okButtonString, Action okCallback,
                           const std::string& cancelButtonString, Action cancelCallback) {
    if (!_isInitialize) Initialize();
    CurrentPopup() = engine::Ref<MessagePopup>(this);
    SetLabelText(_titleLabel.get(), title);
    SetLabelText(_messageLabel.get(), message);
    if (engine::UILabel* label = _okLabel.get()) label->SetText(LabelOrDefault(okButtonString, kOkLabelString));
    if (engine::UILabel* label = _cancelLabel.get())
        label->SetText(LabelOrDefault(cancelButtonString, kCancelLabelString));
    _type = type;
    SetButtonActive(Buttons::kOk, true);
    SetButtonActive(Buttons::kCancel, type != PopupType::Yes);
    RepositionButtons();
    _okButtonClickAction = std::move(okCallback);
    _cancelButtonClickAction = std::move(cancelCallback);
    if (openedListener()) openedListener()(*this);
}

void MessagePopup::RepositionButtons() {
    if (engine::UIGrid* grid = _buttonsGrid.get()) grid->Reposition();
}

void MessagePopup::SetLabelText(engine::UILabel* label, const std::string& text) {
    if (!label) return;
    const std::string_view whole = text;
    const size_t close = whole.find(TEXT_INFO_CLOSE_BRACKET);
    if (!whole.starts_with(TEXT_INFO_OPEN_BRACKET) || close == std::string_view::npos) {
        label->SetText(text);
        return;
    }
    const std::string_view head = whole.substr(TEXT_INFO_OPEN_BRACKET.size(), close - TEXT_INFO_OPEN_BRACKET.size());
    bool isHeadUsed = false;
    for (std::string_view item : Split(head, TEXT_INFO_SPLIT_KEY)) {
        auto pieces = Split(item, TEXT_INFO_DATA_SPLIT_KEY);
        if (pieces.front() != TEXT_INFO_FONT_SIZE) continue;
        if (pieces.size() != 2) {
            Debug::LogError("[MessagePopup] SetLabelText, TEXT_INFO_FONT_SIZE - tempTextInfoData.length is not 2");
            continue;
        }
        int fontSize = 0;
        if (ParseInt(pieces[1], fontSize))
            label->fontSize = fontSize;
        else
            Debug::LogErrorWithAdditionalData("[MessagePopup] SetLabelText, TEXT_INFO_FONT_SIZE - parse failed. text= ",
                                              pieces[1]);
        isHeadUsed = true;
    }
    label->SetText(isHeadUsed ? std::string(whole.substr(close + TEXT_INFO_CLOSE_BRACKET.size())) : text);
}

void MessagePopup::SetButtonEvent(Buttons buttonType, std::function<void()> callBack) {
    engine::UIButton* button = FindButton(buttonType);
    if (!button) {
        Debug::LogWarning("[MessagePopup] SetButtonEvent, No Button! Button Type = " +
                          std::string(buttonType == Buttons::kOk ? "kOk" : "kCancel"));
        return;
    }
    button->onClick.Set(engine::EventDelegate(std::move(callBack)));
}

void MessagePopup::SetButtonActive(Buttons buttonType, bool isActive) {
    engine::UIButton* button = FindButton(buttonType);
    if (!button) {
        Debug::LogWarning("[MessagePopup] SetButtonActive, No Button! Button Type = " +
                          std::string(buttonType == Buttons::kOk ? "kOk" : "kCancel"));
        return;
    }
    button->gameObject().SetActive(isActive);
}

void MessagePopup::OkButtonClick() {
    if (_okButtonClickAction) _okButtonClickAction();
    ClosePopup();
}

void MessagePopup::CancelButtonClick() {
    if (_cancelButtonClickAction) _cancelButtonClickAction();
    ClosePopup();
}

void MessagePopup::BackButtonAction() {
    if (_type == PopupType::Yes)
        OkButtonClick();
    else
        CancelButtonClick();
}

void MessagePopup::ClosePopup() {
    CurrentPopup() = {};
    engine::Engine::Current().Destroy(&gameObject());
}

bool MessagePopupWithDescription::Initialize() {
    if (!MessagePopup::Initialize()) return false;
    _descriptionLabel = PartLabel(static_cast<int>(Parts::kDescription));
    return true;
}

void MessagePopupWithDescription::SetData(PopupType type, const std::string& title, const std::string& message,
                                          const std::string& description, const std::string& okButtonString,
                                          Action okCallback, const std::string& cancelButtonString,
                                          Action cancelCallback) {
    MessagePopup::SetData(type, title, message, okButtonString, std::move(okCallback), cancelButtonString,
                          std::move(cancelCallback));
    SetLabelText(_descriptionLabel.get(), description);
}

bool MessagePopupWithTimer::Initialize() {
    if (!MessagePopup::Initialize()) return false;
    _timerLabel = PartLabel(static_cast<int>(Parts::TimerLabel));
    KROVTimer* timer = gameObject().AddComponent<KROVTimer>();
    timer->SetTimeType(KROVTimer::TimeType::kLocal);
    const engine::Ref<MessagePopupWithTimer> self(this);
    timer->SetTimerAction([self](TimeSpan remaining) {
        if (self && self->_timerLabel) self->_timerLabel->SetText(UpperServices::RemainingTimeText(remaining));
    });
    timer->SetTimeEndAction([self] {
        if (self) self->OnTimerEnd();
    });
    _timer = timer;
    return true;
}

void MessagePopupWithTimer::SetData(PopupType type, const std::string& title, const std::string& message,
                                    DateTime time, Action refreshAction, const std::string& okButtonString,
                                    Action okCallback, const std::string& cancelButtonString,
                                    Action cancelCallback) {
    MessagePopup::SetData(type, title, message, okButtonString, std::move(okCallback), cancelButtonString,
                          std::move(cancelCallback));
    if (KROVTimer* timer = _timer.get()) timer->StopTimer();
    _timerEndRefreshButtonAction = std::move(refreshAction);
    if (engine::UILabel* label = _timerLabel.get()) label->SetText("-");
    if (KROVTimer* timer = _timer.get()) timer->StartTimer(time, 0);
}

void MessagePopupWithTimer::OkButtonClick() {
    if (_okButtonClickAction) _okButtonClickAction();
}

void MessagePopupWithTimer::OnTimerEnd() {
    SetButtonActive(Buttons::kCancel, false);
    RepositionButtons();
    if (engine::UILabel* label = okLabel()) label->SetText(UpperServices::UIString(kOkLabelString));
    const engine::Ref<MessagePopupWithTimer> self(this);
    SetButtonEvent(Buttons::kOk, [self] {
        if (self) self->RefreshAndClose();
    });
}

void MessagePopupWithTimer::RefreshAndClose() {
    if (_timerEndRefreshButtonAction) _timerEndRefreshButtonAction();
    ClosePopup();
}

}  // namespace krov
