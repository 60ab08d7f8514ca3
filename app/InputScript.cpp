#include "InputScript.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "battle/ai/PlayerAutoPlay.h"
#include "battle/field/BattleAIPlayer.h"
#include "battle/field/BattleController.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battle/field/SingleBattleManager.h"
#include "battleui/InGameBattleResultBase.h"
#include "engine/Engine.h"
#include "engine/NumberRead.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/SceneObjectSearch.h"
#include "framework/TREE.h"
#include "framework/Utf8.h"
#include "platform/NativeDialogService.h"
#include "tables/core/SheetText.h"

namespace krov {

namespace {

constexpr double kDefaultTimeout = 10;

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The path may hold blanks ("UI Root/..."): it is the rest of the line,
// less the numbers the step takes at its end.
std::string Rest(const std::vector<std::string>& words, size_t from, size_t numbersAtEnd) {
    std::string out;
    for (size_t i = from; i + numbersAtEnd < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

// Seconds and speeds are read within these bounds: past them a script is
// mistyped, and the waits convert to whole seconds in their messages.
constexpr double kMaxSeconds = 86400;
constexpr double kMinSpeed = 0.001;  // 0 would stop the game clock for good
constexpr double kMaxSpeed = 1000;
constexpr float kMaxDrag = 100000;
constexpr int kMaxScreenPixels = 100000;

// The numbers of one line; the first that does not read names the reason.
class LineNumbers {
public:
    // Whether the word is written as a number, good or not ("nan" is).
    static bool IsNumberWord(const std::string& word) {
        double value = 0;
        return engine::ReadNumber(std::string_view(word), value) != engine::NumberFault::NotANumber;
    }

    template <class T>
    std::optional<T> Read(const std::string& word, T min, T max) {
        T value{};
        const engine::NumberFault fault = engine::ReadNumber(std::string_view(word), value, min, max);
        if (fault == engine::NumberFault::None) return value;
        if (reason_.empty()) reason_ = "'" + word + "' " + engine::DescribeNumberFault(fault, min, max);
        return std::nullopt;
    }
    std::optional<double> Seconds(const std::string& word) { return Read(word, 0.0, kMaxSeconds); }

    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

bool EndsWithNumber(const std::vector<std::string>& words) {
    return words.size() > 2 && LineNumbers::IsNumberWord(words.back());
}

// "PATH = TEXT": both may hold blanks; the text may be empty, the path may not.
bool SplitPathAndText(const std::string& line, const std::string& verb, InputStep& step) {
    const std::string rest = line.substr(line.find(verb) + verb.size());
    const size_t equals = rest.find(" = ");
    if (equals == std::string::npos) return false;
    step.target = Rest(Words(rest.substr(0, equals)), 0, 0);
    step.text = rest.substr(equals + 3);
    return !step.target.empty();
}

std::optional<InputStep> ParseStep(const std::string& line, const std::vector<std::string>& w, LineNumbers& numbers) {
    InputStep step;
    const std::string& verb = w[0];
    if (verb == "type" || verb == "label") {
        if (!SplitPathAndText(line, verb, step)) return std::nullopt;
        step.kind = verb == "type" ? InputStep::Kind::Pointer : InputStep::Kind::Label;
        // A label of several lines is written on one: backslash-n, as in the language sheets.
        if (step.kind == InputStep::Kind::Label) step.text = UnescapeLineBreaks(step.text);
        step.pointer = engine::PointerEventKind::Text;
        step.seconds = kDefaultTimeout;
        return step;
    }
    if (verb == "submit") {
        if (w.size() < 2) return std::nullopt;
        step.kind = InputStep::Kind::Pointer;
        step.pointer = engine::PointerEventKind::Submit;
        step.target = Rest(w, 1, 0);
        return step;
    }
    if (verb == "ends" || verb == "autoplay" || verb == "result") {
        if (w.size() > 2) return std::nullopt;
        const auto seconds = w.size() == 2 ? numbers.Seconds(w[1]) : kDefaultTimeout;
        if (!seconds) return std::nullopt;
        step.kind = verb == "ends"       ? InputStep::Kind::Ends
                    : verb == "autoplay" ? InputStep::Kind::AutoPlay
                                         : InputStep::Kind::Result;
        step.seconds = *seconds;
        return step;
    }
    if (verb == "scene" || verb == "active" || verb == "gone" || verb == "dialog") {
        if (w.size() < 2) return std::nullopt;
        step.kind = verb == "scene"    ? InputStep::Kind::Scene
                    : verb == "active" ? InputStep::Kind::Active
                    : verb == "gone"   ? InputStep::Kind::Gone
                                       : InputStep::Kind::Dialog;
        const bool timed = EndsWithNumber(w);
        const auto seconds = timed ? numbers.Seconds(w.back()) : kDefaultTimeout;
        if (!seconds) return std::nullopt;
        step.target = Rest(w, 1, timed ? 1 : 0);
        step.seconds = *seconds;
        return step;
    }
    if (verb == "touch" || verb == "press" || verb == "release" || verb == "hover" || verb == "drop") {
        if (w.size() < 2) return std::nullopt;
        step.kind = InputStep::Kind::Pointer;
        step.pointer = verb == "touch"   ? engine::PointerEventKind::Click
                       : verb == "press" ? engine::PointerEventKind::Press
                       : verb == "hover" ? engine::PointerEventKind::Hover
                       : verb == "drop"  ? engine::PointerEventKind::Drop
                                         : engine::PointerEventKind::Release;
        step.target = Rest(w, 1, 0);
        return step;
    }
    if (verb == "drag") {
        // "drag PATH over FIELD": the held press moves over a field object.
        if (const auto over = std::find(w.begin() + 1, w.end(), "over"); over != w.end()) {
            const auto at = static_cast<size_t>(over - w.begin());
            step.kind = InputStep::Kind::Pointer;
            step.pointer = engine::PointerEventKind::Drag;
            step.target = Rest(std::vector<std::string>(w.begin(), over), 1, 0);
            step.over = Rest(w, at + 1, 0);
            return step.target.empty() || step.over.empty() ? std::nullopt : std::optional(step);
        }
        if (w.size() < 4) return std::nullopt;
        auto dx = numbers.Read(w[w.size() - 2], -kMaxDrag, kMaxDrag), dy = numbers.Read(w.back(), -kMaxDrag, kMaxDrag);
        if (!dx || !dy) return std::nullopt;
        step.kind = InputStep::Kind::Pointer;
        step.pointer = engine::PointerEventKind::Drag;
        step.delta = {*dx, *dy};
        step.target = Rest(w, 1, 2);
        return step.target.empty() ? std::nullopt : std::optional(step);
    }
    if (verb == "key") {
        if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) return std::nullopt;
        step.kind = InputStep::Kind::Key;
        step.keyDown = w[1] == "down";
        if (w[2] == "escape") step.key = engine::KeyCode::Escape;
        else if (w[2] == "return") step.key = engine::KeyCode::Return;
        else if (w[2] == "space") step.key = engine::KeyCode::Space;
        else return std::nullopt;
        return step;
    }
    if (verb == "wait" || verb == "pause") {
        const auto seconds = w.size() == 2 ? numbers.Seconds(w[1]) : std::nullopt;
        if (!seconds) return std::nullopt;
        step.kind = verb == "wait" ? InputStep::Kind::Wait : InputStep::Kind::Pause;
        step.seconds = *seconds;
        return step;
    }
    if (verb == "speed") {
        const auto speed = w.size() == 2 ? numbers.Read(w[1], kMinSpeed, kMaxSpeed) : std::nullopt;
        if (!speed) return std::nullopt;
        step.kind = InputStep::Kind::Speed;
        step.speed = *speed;
        return step;
    }
    if (verb == "screen") {
        if (w.size() != 3) return std::nullopt;
        const auto width = numbers.Read(w[1], 1, kMaxScreenPixels);
        const auto height = numbers.Read(w[2], 1, kMaxScreenPixels);
        if (!width || !height) return std::nullopt;
        step.kind = InputStep::Kind::Screen;
        step.screenWidth = *width;
        step.screenHeight = *height;
        return step;
    }
    if (verb == "quit" && w.size() == 1) {
        step.kind = InputStep::Kind::Quit;
        return step;
    }
    return std::nullopt;
}

// A line as a failure names it: a line of megabytes by its start and length.
std::string Quoted(const std::string& line) { return utf8::Abridged(line, 200); }

}  // namespace

std::optional<std::vector<InputStep>> ParseInputScript(const std::string& text, std::string& error) {
    std::vector<InputStep> steps;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        LineNumbers numbers;
        auto step = ParseStep(line, words, numbers);
        if (!step) {
            error = "line " + std::to_string(number) + " does not read: " + Quoted(line);
            if (!numbers.reason().empty()) error += " (" + Quoted(numbers.reason()) + ")";
            return std::nullopt;
        }
        step->line = number;
        // A pointer step waits this long for the global blocker to lower.
        if (step->kind == InputStep::Kind::Pointer) step->seconds = kDefaultTimeout;
        steps.push_back(std::move(*step));
    }
    return steps;
}

namespace {

// The battle now playing whose player's side can play itself: a single
// battle or a networked one.
BattleManagerBase* PlayingBattle() {
    BattleController* controller = BattleController::instance();
    BattleManagerBase* manager = controller ? controller->battleManager() : nullptr;
    if (!manager || manager->playState() != PlayState::PLAYING) return nullptr;
    return dynamic_cast<SingleBattleManager*>(manager) || dynamic_cast<NormalMultiBattleManager*>(manager) ? manager
                                                                                                            : nullptr;
}

// Puts the playing battle on auto-play, once: a repeat story battle's own
// switch, else the runtime's player for the user's side.
void KeepAutoPlaying() {
    BattleManagerBase* manager = PlayingBattle();
    if (auto* single = dynamic_cast<SingleBattleManager*>(manager)) {
        if (single->userAIProcess()) {
            if (!single->isUserAIActive()) single->SetUserAIActive(true);
        } else if (!single->runnerAutoPlay()) {
            single->SetRunnerAutoPlay(MakePlayerAutoPlay(*single));
        }
    }
    if (auto* multi = dynamic_cast<NormalMultiBattleManager*>(manager); multi && !multi->runnerAutoPlay())
        multi->SetRunnerAutoPlay(MakePlayerAutoPlay(*multi));
}

// The text of the label at the path, or nothing when no label is there.
std::optional<std::string> ShownText(engine::Engine& engine, const std::string& path) {
    engine::GameObject* object = engine.FindObject(path);
    const auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
    return label ? std::optional<std::string>(label->text()) : std::nullopt;
}

// Says what the label showed instead, so a failed check can be mended from its line.
std::string LabelFailure(engine::Engine& engine, const InputStep& step) {
    const auto shown = ShownText(engine, step.target);
    return "the label " + step.target + " did not show \"" + step.text + "\" (" +
           (shown ? "it showed \"" + *shown + "\"" : std::string("no label is there")) + ")";
}

// Where a finger over the field object would be on the screen (the
// screen's origin included): a drop there lifts the finger over it. None for
// a widget, or without a camera.
std::optional<engine::Vec2> FieldScreenPoint(engine::Engine& engine, engine::GameObject& object) {
    for (engine::GameObject* above = &object; above; above = above->parent())
        if (above->GetComponent<engine::UIRoot>()) return std::nullopt;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vec3 viewport = camera->WorldToViewportPoint(object.position());
    return engine::Vec2{viewport.x * static_cast<float>(engine.screen().width()),
                        viewport.y * static_cast<float>(engine.screen().height())};
}

// The script's own word for what a pointer step does.
const char* PointerVerb(engine::PointerEventKind kind) {
    switch (kind) {
        case engine::PointerEventKind::Click: return "touch";
        case engine::PointerEventKind::Press: return "press";
        case engine::PointerEventKind::Release: return "release";
        case engine::PointerEventKind::Drag: return "drag";
        case engine::PointerEventKind::Text: return "type into";
        case engine::PointerEventKind::Submit: return "submit";
        case engine::PointerEventKind::Hover: return "hover over";
        case engine::PointerEventKind::Drop: return "drop onto";
    }
    return "touch";
}

constexpr const char* kGlobalBlockerName = "EventBlocker";

// The global blocker's input catcher while it is up, read from the scene
// (asking the singleton would make one where none is).
const engine::GameObject* RaisedGlobalBlocker() {
    const auto parts = TREE::GetChildList<engine::GameObject>(FindActiveObjectByName(kGlobalBlockerName));
    const auto catcher = parts.find(static_cast<int>(GlobalUIEventBlocker::Parts::Blocker));
    return catcher != parts.end() && catcher->second->activeInHierarchy() ? catcher->second : nullptr;
}

// The newest system dialog still shown with a button of that label, and the
// button's place in it.
std::optional<std::pair<int, int>> ShownDialogButton(const std::string& label) {
    const auto& dialogs = platform::NativeDialogService::Current().dialogs();
    for (size_t dialog = dialogs.size(); dialog-- > 0;) {
        if (!dialogs[dialog].isShown) continue;
        const auto& buttons = dialogs[dialog].buttons;
        for (size_t button = 0; button < buttons.size(); ++button)
            if (buttons[button].label == label) return std::pair{static_cast<int>(dialog), static_cast<int>(button)};
    }
    return std::nullopt;
}

constexpr std::string_view kOneOf = " | ";

bool IsActive(engine::Engine& engine, std::string_view path) {
    const engine::GameObject* object = engine.FindObject(path);
    return object && object->activeInHierarchy();
}

}  // namespace

bool InputScriptPlayer::Reached(engine::Engine& engine, const InputStep& step) const {
    if (step.kind == InputStep::Kind::AutoPlay) return PlayingBattle() != nullptr;
    if (step.kind == InputStep::Kind::Result) {
        // The view's OK is known once the view has set itself up, and shown when its directing ends.
        for (auto* view : engine.FindObjectsOfType<InGameBattleResultBase>())
            if (view->okBtn() && view->okBtn()->gameObject().activeInHierarchy()) return true;
        return false;
    }
    if (step.kind == InputStep::Kind::Scene) return engine.activeScene() && engine.activeScene()->name() == step.target;
    if (step.kind == InputStep::Kind::Label) return ShownText(engine, step.target) == step.text;
    if (step.kind == InputStep::Kind::Dialog) return ShownDialogButton(step.target).has_value();
    if (step.kind == InputStep::Kind::Gone) return !IsActive(engine, step.target);
    // A screen that shows one of several objects at random is awaited as "active A | B".
    std::string_view rest = step.target;
    for (size_t bar; (bar = rest.find(kOneOf)) != std::string_view::npos; rest.remove_prefix(bar + kOneOf.size()))
        if (IsActive(engine, rest.substr(0, bar))) return true;
    return IsActive(engine, rest);
}

bool InputScriptPlayer::Past(double seconds, const Clocks& now) const {
    // Game time lags the real clock when frames run slow (a lost link's retries): the real
    // clock bounds a wait too, at the time the wait takes at the speed it was asked at.
    return now.game - stepStarted_.game > seconds || now.real - stepStarted_.real > seconds / std::min(speed_, 1.0);
}

InputScriptPlayer::State InputScriptPlayer::Step(engine::Engine& engine, Clocks now) {
    // A networked battle that the client rejoins is a new battle manager: it plays itself too.
    if (autoPlay_) KeepAutoPlaying();
    while (next_ < steps_.size()) {
        const InputStep& step = steps_[next_];
        if (!started_) {
            started_ = true;
            stepStarted_ = now;
        }
        switch (step.kind) {
            case InputStep::Kind::Scene:
            case InputStep::Kind::Active:
            case InputStep::Kind::Gone:
            case InputStep::Kind::Label:
            case InputStep::Kind::AutoPlay:
            case InputStep::Kind::Result:
            case InputStep::Kind::Dialog:
                if (!Reached(engine, step)) {
                    if (!Past(step.seconds, now)) return State::Running;
                    failure_ = "input line " + std::to_string(step.line) + ": " +
                               (step.kind == InputStep::Kind::AutoPlay ? "no battle was playing"
                                : step.kind == InputStep::Kind::Result ? "no battle result let the player leave"
                                : step.kind == InputStep::Kind::Scene  ? "the scene " + step.target + " was not active"
                                : step.kind == InputStep::Kind::Gone   ? "the object " + step.target + " was still active"
                                : step.kind == InputStep::Kind::Label  ? LabelFailure(engine, step)
                                : step.kind == InputStep::Kind::Dialog
                                    ? "no system dialog with the button " + step.target + " was shown"
                                                                       : "the object " + step.target + " was not active") +
                               " after " + std::to_string(static_cast<int>(step.seconds)) + " s";
                    return State::Failed;
                }
                if (step.kind == InputStep::Kind::AutoPlay) {
                    autoPlay_ = true;
                    KeepAutoPlaying();
                }
                if (step.kind == InputStep::Kind::Dialog) {
                    const auto [dialog, button] = *ShownDialogButton(step.target);
                    platform::NativeDialogService::Current().Press(dialog, button);
                }
                break;
            case InputStep::Kind::Pointer: {
                // A player waits for the spinner while its catcher would swallow the touch
                // (an object yet to come may come once the blocker lowers).
                engine::GameObject* target = engine.FindObject(step.target);
                if (const engine::GameObject* blocker = RaisedGlobalBlocker();
                    blocker && (!target || engine::CatchesTouch(*blocker, *target))) {
                    if (!Past(step.seconds, now)) return State::Running;
                    failure_ = "input line " + std::to_string(step.line) + ": the global blocker " +
                               kGlobalBlockerName + " was still raised after " +
                               std::to_string(static_cast<int>(step.seconds)) + " s, so could not " +
                               PointerVerb(step.pointer) + " " + step.target;
                    return State::Failed;
                }
                // An event for no object would be dropped unseen: a mistyped path fails here.
                if (!target) {
                    failure_ = "input line " + std::to_string(step.line) + ": there is no object " + step.target +
                               " to " + PointerVerb(step.pointer);
                    return State::Failed;
                }
                engine::Vec2 delta = step.delta;
                if (!step.over.empty()) {
                    engine::GameObject* field = engine.FindObject(step.over);
                    if (!field) {
                        failure_ = "input line " + std::to_string(step.line) + ": there is no object " + step.over +
                                   " to drag over";
                        return State::Failed;
                    }
                    delta = FieldScreenPoint(engine, *field).value_or(engine::Vec2{}) - engine.input().pointerPosition();
                }
                engine.input().InjectPointer({step.target, step.pointer, delta, step.text,
                                              step.pointer == engine::PointerEventKind::Drop
                                                  ? FieldScreenPoint(engine, *target)
                                                  : std::nullopt});
                break;
            }
            case InputStep::Kind::Key:
                if (step.keyDown)
                    engine.input().InjectKeyDown(step.key);
                else
                    engine.input().InjectKeyUp(step.key);
                break;
            case InputStep::Kind::Wait:
                if (now.game - stepStarted_.game < step.seconds && !Past(step.seconds, now)) return State::Running;
                break;
            case InputStep::Kind::Pause:
                if (now.game - stepStarted_.game < step.seconds && !Past(step.seconds, now)) {
                    if (!engine.paused()) engine.SetPaused(true);
                    return State::Running;
                }
                engine.SetPaused(false);
                break;
            case InputStep::Kind::Speed:
                speed_ = step.speed;
                break;
            case InputStep::Kind::Screen:
                engine.screen().SetResolution(step.screenWidth, step.screenHeight);
                break;
            case InputStep::Kind::Quit:
                ++next_;
                return State::Done;
            case InputStep::Kind::Ends:
                if (!Past(step.seconds, now)) return State::Running;
                failure_ = "input line " + std::to_string(step.line) + ": the application did not end in " +
                           std::to_string(static_cast<int>(step.seconds)) + " s";
                return State::Failed;
        }
        ++next_;
        started_ = false;
        // An injected event belongs to the next frame: one a frame, so that
        // each sees what the one before it did.
        if (step.kind == InputStep::Kind::Pointer || step.kind == InputStep::Kind::Key ||
            step.kind == InputStep::Kind::Dialog)
            return State::Running;
    }
    return State::Done;
}

}  // namespace krov
