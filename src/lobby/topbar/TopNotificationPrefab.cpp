/*
 * Plays a banner from pop-in to fade-out as a single routine. SetData stores the texts and starts
 * the routine for the banner's kind; the normal kind types its title first, the translucent one
 * goes straight to the message. Tweens run on their own while the routine waits for the same
 * length of time, so durations and waits must be changed together. The end action comes last and
 * tells the owner that the banner may be hidden.
 */
#include "lobby/topbar/TopNotificationPrefab.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/TREE.h"
#include "framework/Utf8.h"

namespace krov {

namespace {
using engine::Ease;
using engine::Vec3;

constexpr float kPopInSeconds = 0.35f;
constexpr float kAreaSeconds = 0.5f;
constexpr float kAreaCloseSeconds = 0.25f;
constexpr float kFadeOutSeconds = 0.2f;

void Scale(engine::GameObject& go, float duration, Vec3 to, Ease ease, float delay = 0) {
    // Direction gives one object two scales in a row by passing the first one's duration as the
    // second one's delay.
    auto* tween = delay > 0 ? engine::TweenScale::Add(go, duration, to, delay) : engine::TweenScale::Begin(go, duration, to);
    tween->method = ease;
}

void Fade(engine::UIPanel* panel, float from, float to, float duration) {
    if (!panel) return;
    // The start value is set outright, so the fade doesn't depend on the alpha an interrupted run
    // left behind.
    panel->SetAlpha(from);
    engine::TweenAlpha::Begin(panel->gameObject(), duration, to);
}

void SetActive(engine::Component* component, bool isActive) {
    if (component) component->gameObject().SetActive(isActive);
}
}  // namespace

void TopNotificationPrefab::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _parentPanel = gameObject().GetComponent<engine::UIPanel>();
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&parts](Parts no) -> engine::GameObject* {
        // A part the layout lacks stays null, and the routines test for that before they use it.
        auto it = parts.find(static_cast<int>(no));
        return it == parts.end() ? nullptr : it->second;
    };
    if (engine::GameObject* title = part(Parts::kTitleLabel)) _titleLabel = title->GetComponent<engine::UILabel>();
    _messageAreaBackground = part(Parts::kMessageAreaBackground);
    if (engine::GameObject* scroll = part(Parts::kMessageScroll)) {
        _messageScrollView = scroll->GetComponent<engine::UIScrollView>();
        auto scrollParts = TREE::GetChildList<engine::UILabel>(scroll);
        if (auto it = scrollParts.find(static_cast<int>(MessageScrollParts::kMessageLabel)); it != scrollParts.end())
            _messageLabel = it->second;
    }
}

void TopNotificationPrefab::SetData(std::string titleText, std::string messageText, EndAction noticeEndAction) {
    _titleText = std::move(titleText);
    _messageText = std::move(messageText);
    switch (_notificationType) {
        case TopNotificationType::kNormal:
            // A run still going is stopped before the new one starts. It doesn't reach its end
            // action, so only the latest run reports an end.
            StopRoutine(kNormalDirection);
            StartRoutine(Direction(true, std::move(noticeEndAction)), kNormalDirection);
            break;
        case TopNotificationType::kTranslucent:
            StopRoutine(kTranslucentDirection);
            StartRoutine(Direction(false, std::move(noticeEndAction)), kTranslucentDirection);
            break;
    }
}

engine::Routine TopNotificationPrefab::Direction(bool isNormal, EndAction noticeEndAction) {
    engine::GameObject& banner = gameObject();
    const engine::UIPanel* messagePanel =
        _messageScrollView ? _messageScrollView->gameObject().GetComponent<engine::UIPanel>() : nullptr;
    // With no panel the width is 0, and the message then counts as overflowing by its full printed
    // width.
    const float viewWidth = messagePanel ? messagePanel->GetViewSize().x : 0;
    if (isNormal && _titleLabel) _titleLabel->SetText("");
    if (_messageLabel) _messageLabel->SetText(_messageText);
    if (_messageAreaBackground) _messageAreaBackground->SetActive(false);
    SetActive(_messageScrollView, false);
    Fade(_parentPanel, 0, 1, 0.3f);
    // Starting from zero lets the pop-in grow from nothing even when the banner is reused.
    banner.SetLocalScale(Vec3{0, 0, 0});
    Scale(banner, kPopInSeconds, Vec3::One(), Ease::EaseOutBack);
    co_await engine::WaitSeconds(kPopInSeconds);

    if (isNormal) co_await TypeTitle();

    if (_messageAreaBackground) {
        _messageAreaBackground->SetLocalScale(isNormal ? Vec3{0, 0.1f, 0} : Vec3{0, 0.5f, 0});
        _messageAreaBackground->SetActive(true);
        // The area first spreads to full width as a thin strip, then opens to full height; the
        // wait below covers both halves, 1 second in all.
        Scale(*_messageAreaBackground, kAreaSeconds, Vec3{1, 0.1f, 0}, Ease::EaseOutBack);
        Scale(*_messageAreaBackground, kAreaSeconds, Vec3::One(), Ease::EaseOutBack, kAreaSeconds);
    }
    co_await engine::WaitSeconds(2 * kAreaSeconds);

    co_await ShowMessage(viewWidth);
    co_await engine::WaitSeconds(_lastDisplayTime);

    SetActive(_messageScrollView, false);
    if (_messageAreaBackground) {
        _messageAreaBackground->SetLocalScale(Vec3::One());
        // The normal area folds back into a strip before it vanishes, while the translucent one
        // narrows to nothing sideways.
        Scale(*_messageAreaBackground, kAreaCloseSeconds, isNormal ? Vec3{1, 0.1f, 0} : Vec3{0, 0.3f, 0}, Ease::EaseInBack);
        Scale(*_messageAreaBackground, kAreaCloseSeconds, Vec3{0, 0, 0}, Ease::EaseInBack, kAreaCloseSeconds);
    }
    co_await engine::WaitSeconds(2 * kAreaCloseSeconds);

    if (_messageAreaBackground) _messageAreaBackground->SetActive(false);
    // The squash of the normal banner is superseded at once by the shrink below.
    if (isNormal) Scale(banner, 0.5f, Vec3{1, 0.1f, 0}, Ease::EaseInBack);
    Fade(_parentPanel, 1, 0, kFadeOutSeconds);
    banner.SetLocalScale(Vec3::One());
    Scale(banner, kFadeOutSeconds, Vec3{0, 0, 0}, Ease::EaseInBack);
    co_await engine::WaitSeconds(kFadeOutSeconds);

    // The callback may deactivate this very banner, so no step of the run should follow it.
    if (noticeEndAction) noticeEndAction(_notificationType);
}

engine::Routine TopNotificationPrefab::TypeTitle() {
    const std::u32string title = utf8::Decode(_titleText);
    // Long titles are typed faster: the time grows with the length only up to the maximum.
    const float typingTime =
        std::min(static_cast<float>(title.size()) * TITLE_ONE_TEXT_DIRECTION_TIME, TITLE_MAX_DIRECTION_TIME);
    float timer = 0;
    size_t shownLength = 0;
    // An empty title has no typing time: its first step ends the typing.
    while (timer < 1) {
        timer += engine::Engine::Current().deltaTime() / typingTime;
        // The length counts code points, so a multi-byte character is never cut. At a timer of
        // 0.35, a title of 10 shows 3; the clamp makes the last step show exactly the whole title.
        const auto length = static_cast<size_t>(static_cast<float>(title.size()) * std::clamp(timer, 0.0f, 1.0f));
        if (length != shownLength) {
            shownLength = length;
            if (_titleLabel) _titleLabel->SetText(utf8::Encode(std::u32string_view(title).substr(0, length)));
        }
        co_await engine::NextFrame();
    }
}

engine::Routine TopNotificationPrefab::ShowMessage(float viewWidth) {
    // An earlier message that scrolled left the label off to one side.
    if (_messageLabel) _messageLabel->gameObject().SetLocalPosition(Vec3{0, 0, 0});
    SetActive(_messageScrollView, true);
    const float overflow = _messageLabel ? _messageLabel->printedSize().x - viewWidth : 0;
    if (overflow <= 0) {
        co_await engine::WaitSeconds(_firstDisplayTime);
        co_return;
    }
    // The label travels from half the overflow on one side to half on the other. Printed 500 wide
    // in a view of 300, it moves from x 100 to x -100; if its pivot is the centre, its left edge
    // starts, and its right edge ends, flush with the view.
    const float move = overflow * 0.5f;
    // A positive overflow implies that the label exists, so it needs no test here.
    engine::GameObject& label = _messageLabel->gameObject();
    label.SetLocalPosition(Vec3{move, 0, 0});
    co_await engine::WaitSeconds(_firstDisplayTime);
    // The duration grows with the distance, so long and short messages scroll at the same speed.
    engine::TweenPosition::Begin(label, move * MESSAGE_TIME, Vec3{-move, 0, 0})->method = Ease::Linear;
    co_await engine::WaitSeconds(move * MESSAGE_TIME);
}

}  // namespace krov
