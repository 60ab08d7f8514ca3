/*
 * Runs three independent components as engine routines: one cycles a label through prepared
 * strings, one reveals a text by elapsed time, and one acts on a target object after a wait. The
 * two label effects stop when disabled and start again when enabled, the typing one only once
 * SetUp has given it a text. The timer starts on waking, and a later StartTimer call replaces the
 * countdown in progress.
 */
#include "widgets/TextEffects.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/ui/Widgets.h"
#include "framework/Utf8.h"
#include "framework/YieldUtil.h"
#include "widgets/LocalizedWidgets.h"

namespace krov {

namespace {
const char* const kEndActionRoutine = "EndAction";
}

// ---- DotDotDot

void DotDotDot::ReadFields(const engine::Fields& fields) {
    _dotTime = fields.GetFloat("dotTime", _dotTime);
    _dotMaxCount = fields.GetInt("dotMaxCount", _dotMaxCount);
    _dotString = fields.GetString("dotString", _dotString);
}

void DotDotDot::Awake() {
    _dotTimeWaitTimeSecond = YieldUtil::GetWaitForSeconds(_dotTime);
    _label = gameObject().GetComponent<engine::UILabel>();
    // Localizing has to come before DotRoutine first reads the label, because the text found there
    // becomes the base of every string in the cycle.
    if (auto* localizer = gameObject().GetComponent<UILang>()) localizer->Localize();
}

void DotDotDot::OnEnable() { StartRoutine(DotRoutine()); }

engine::Routine DotDotDot::DotRoutine() {
    if (_dotMaxCount < 1 || !_label) co_return;
    // Built only once: after a disable the label may still show dots, and reading it again would
    // add them to the base. With a count of 3 and ".", the text "Load" gives "Load", "Load." and
    // "Load..".
    if (_dotStringList.empty()) {
        std::string text = _label->text();
        for (int k = 0; k < _dotMaxCount; ++k, text += _dotString) _dotStringList.push_back(text);
    }
    while (true) {
        co_await *_dotTimeWaitTimeSecond;
        if (_currentCount >= static_cast<int>(_dotStringList.size())) _currentCount = 0;
        if (_label) _label->SetText(_dotStringList[static_cast<size_t>(_currentCount)]);
        if (++_currentCount > _dotMaxCount) _currentCount = 0;
    }
}

// ---- TextTypingEffect

void TextTypingEffect::SetUp(engine::UILabel* label, std::string text) {
    _label = label;
    _labelText = std::move(text);
    _isSetUp = true;
    StopAllRoutines();
    StartTyping();
}

void TextTypingEffect::StartTyping() { _textEffectCoroutine = StartRoutine(TypingRoutine()); }

void TextTypingEffect::OnEnable() {
    if (!_isSetUp) return;
    _textEffectCoroutine.Stop();
    StartTyping();
}

void TextTypingEffect::OnDisable() {
    _textEffectCoroutine.Stop();
    _textEffectCoroutine = {};
}

void TextTypingEffect::StopTypingEffect() {
    if (!_isSetUp) return;
    StopAllRoutines();
    if (_label) _label->SetText(_labelText);
    _textEffectCoroutine = {};
}

engine::Routine TextTypingEffect::TypingRoutine() {
    if (!_label) co_return;
    _label->SetText("");
    // Decoded to code points so that no step cuts a multi-byte character in half.
    const std::u32string characters = utf8::Decode(_labelText);
    const int n = static_cast<int>(characters.size());
    if (n > 0) {
        // 20 characters take 20 * 0.05 = 1 s; 100 would take 5 s, so the cap of 3 s leaves 0.03 s
        // for each.
        const float total = std::min(CHARACTER_TYPING_TIME * static_cast<float>(n), MAX_TYPING_TIME);
        const float perCharacter = total / static_cast<float>(n);
        _stringBuilder.clear();
        float t = 0;
        int shown = 0;
        while (t < total) {
            t += engine::Engine::Current().deltaTime();
            // The count follows elapsed time, so a slow frame adds several characters at once: at
            // 0.05 s each, t = 0.12 gives 2.
            const int k = std::min(n, static_cast<int>(t / perCharacter));
            if (k != shown) {
                for (int i = shown; i < k; ++i) utf8::Append(_stringBuilder, characters[static_cast<size_t>(i)]);
                shown = k;
                if (_label) _label->SetText(_stringBuilder);
            }
            if (k >= n) break;
            co_await *YieldUtil::GetWaitForSeconds(UPDATE_TIME_SECOND);
        }
    }
    // Writes the full text whichever way the loop ended, and also serves an empty text, which
    // skips the loop.
    if (_label) _label->SetText(_labelText);
    _textEffectCoroutine = {};
}

// ---- TimerEndAction

void TimerEndAction::ReadFields(const engine::Fields& fields) {
    _targetObject = fields.GetObject("targetObject");
    _endAction = static_cast<EndAction>(fields.GetInt("endAction", static_cast<int>(_endAction)));
    _timer = fields.GetFloat("timer", _timer);
}

void TimerEndAction::StartTimer() {
    if (!_targetObject) _targetObject = &gameObject();
    if (_endAction == EndAction::kHideAndDelayActive) {
        // Hiding its own object would stop the timer that shows it again.
        if (_targetObject.get() == &gameObject()) return;
        _targetObject->SetActive(false);
    }
    // Stopping by name keeps one countdown per component, so the newest call decides the moment.
    StopRoutine(kEndActionRoutine);
    StartRoutine(RunEndAction(_timer), kEndActionRoutine);
}

engine::Routine TimerEndAction::RunEndAction(float seconds) {
    co_await engine::WaitSeconds(seconds);
    DoEndAction();
}

void TimerEndAction::DoEndAction() {
    // The target may have been destroyed during the wait.
    engine::GameObject* target = _targetObject.get();
    if (!target) return;
    switch (_endAction) {
        case EndAction::kDestoryObject: engine::Engine::Current().Destroy(target); break;
        case EndAction::kHideAndDelayActive: target->SetActive(true); break;
        case EndAction::kHide: target->SetActive(false); break;
        case EndAction::kNone: break;
    }
}

}  // namespace krov
