/*
 * Injected keys, touches and pointer events wait in pending lists until TakePending, run from
 * BeginFrame, makes them the current frame's, so queries within a frame see one fixed set. Pointer
 * events also drive a finger numbered 0, shown as a touch when none was injected. Screen tells its
 * listeners of a changed size, and Layers maps slot numbers to names and back.
 */
#include "engine/Input.h"

namespace engine {

void Input::InjectKeyDown(KeyCode key) {
    pendingKeys_.push_back({Pending::Down, key});
    quiet_ = false;
}

void Input::InjectKeyUp(KeyCode key) {
    pendingKeys_.push_back({Pending::Up, key});
    quiet_ = false;
}

void Input::InjectTouch(Touch touch) {
    pendingTouches_.push_back(touch);
    quiet_ = false;
}

void Input::InjectPointer(PointerEvent event) {
    pendingPointer_.push_back(std::move(event));
    quiet_ = false;
}

void Input::TakePending() {
    down_.clear();
    up_.clear();
    for (auto& p : pendingKeys_) {
        if (p.kind == Pending::Down) {
            down_.insert(p.key);
            // Unlike down_ and up_, held_ carries over between frames. Events apply in order, so a
            // down and an up in one frame show in both sets but leave the key not held.
            held_.insert(p.key);
        } else {
            up_.insert(p.key);
            held_.erase(p.key);
        }
    }
    pendingKeys_.clear();
    touches_ = std::move(pendingTouches_);
    pendingTouches_.clear();
    pointerEvents_ = std::move(pendingPointer_);
    pendingPointer_.clear();
    // Runs after pointerEvents_ is filled, which it reads, and before pointerPosition_ is used for
    // the stationary touch below.
    const FingerTouches finger = PointerTouch();
    pointerWentDown_ = false;
    for (const PointerEvent& e : pointerEvents_) {
        switch (e.kind) {
            // A press and its release in one frame leave pressHeld_ false but pointerWentDown_
            // true, so the pointer still counts as held for that frame.
            case PointerEventKind::Press: pressHeld_ = true; [[fallthrough]];
            case PointerEventKind::Drag: pointerWentDown_ = true; break;
            case PointerEventKind::Click: pointerWentDown_ = true; [[fallthrough]];
            case PointerEventKind::Release:
            case PointerEventKind::Drop: pressHeld_ = false; break;
            default: break;
        }
    }
    // A finger resting on a pressed widget stays on the screen.
    const bool fingerShown = touches_.empty() && finger.now;
    if (fingerShown) touches_.push_back(*finger.now);
    else if (touches_.empty() && pressHeld_) touches_.push_back({0, pointerPosition_, TouchPhase::Stationary});
    // Must follow the clearing of pendingTouches_ above, or the lift kept for the next frame would
    // be lost.
    if (fingerShown && finger.next) pendingTouches_.push_back(*finger.next);
    // Held keys need no further frame work, but a waiting lift does, so pendingTouches_ counts
    // here.
    quiet_ = down_.empty() && up_.empty() && touches_.empty() && pointerEvents_.empty() && pendingTouches_.empty();
}

Input::FingerTouches Input::PointerTouch() {
    FingerTouches finger;
    std::optional<Touch>& touch = finger.now;
    for (const PointerEvent& e : pointerEvents_) {
        switch (e.kind) {
            case PointerEventKind::Press:
                pointerPosition_ = e.position.value_or(Vec2{});
                touch = Touch{0, pointerPosition_, TouchPhase::Began};
                // A new press cancels the lift an earlier tap in this frame had left.
                finger.next.reset();
                break;
            case PointerEventKind::Drag:
                pointerPosition_ = pointerPosition_ + e.delta;
                // A touch that began this frame stays Began: a press at (10, 10) dragged by (5, 0)
                // shows as Began at (15, 10).
                if (!touch || touch->phase != TouchPhase::Began) touch = Touch{0, pointerPosition_, TouchPhase::Moved};
                touch->position = pointerPosition_;
                break;
            case PointerEventKind::Drop:
                if (e.position) pointerPosition_ = *e.position;
                [[fallthrough]];
            case PointerEventKind::Release:
            case PointerEventKind::Click: {
                const Touch lifted{0, pointerPosition_, TouchPhase::Ended};
                // A finger that went down in this frame lifts in the next one.
                if (touch && touch->phase == TouchPhase::Began)
                    finger.next = lifted;
                else
                    touch = lifted;
                break;
            }
            default: break;
        }
    }
    return finger;
}

bool Input::primaryPointerHeld() const {
    if (pressHeld_ || pointerWentDown_) return true;
    for (const Touch& touch : touches_)
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) return true;
    return false;
}

void Screen::SetResolution(int width, int height) {
    const bool changed = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    // Even an unchanged size resets the safe area to the whole screen, so a custom one has to be
    // set afterwards.
    safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (!changed) return;
    // A copy, so that a listener may remove itself.
    auto listeners = resizeListeners_;
    // Listeners added or removed during this round count from the next change.
    for (auto& [id, listener] : listeners) listener();
}

int Screen::AddResizeListener(std::function<void()> listener) {
    resizeListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Screen::RemoveResizeListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(resizeListeners_, [id](const auto& entry) { return entry.first == id; });
}

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int Layers::NameToLayer(const std::string& name) const {
    // The lowest slot wins when names repeat, and an empty name gives -1.
    for (int i = 0; i < 32; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) const { return layer >= 0 && layer < 32 ? names_[layer] : std::string(); }

void Layers::Define(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) names_[layer] = name;
    // The cached default layer is dropped because a rename may have moved it.
    defaultLayer_ = kNotAsked;
}

}  // namespace engine
