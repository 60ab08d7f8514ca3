#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode { Escape, Return, Space, Back = Escape };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// A pointer event aimed at the UI object at `path` ("Root/Child/1_Button"):
// what a touch on that widget would deliver. The finger that makes it is the
// device's first touch too: it goes down on a press, moves with a drag and
// lifts on a release, a drop or a tap.
enum class PointerEventKind { Click, Press, Release, Drag, Text, Submit, Hover, Drop };

struct PointerEvent {
    std::string path;
    PointerEventKind kind = PointerEventKind::Click;
    Vec2 delta;        // Drag
    std::string text;  // Text
    // In screen pixels: Press, where the pointer goes down (the origin when
    // none is given); Drop, where it lifts when it was carried off the
    // widgets (onto the field), none where it is.
    std::optional<Vec2> position;
};

// Input injected by tests or the executable; an injected event belongs to
// the next frame and is visible for that frame only.
class Input {
public:
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    void InjectTouch(Touch touch);
    void InjectPointer(PointerEvent event);
    void InjectClick(const std::string& path) { InjectPointer({path, PointerEventKind::Click, {}, {}, {}}); }

    bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // This frame's touches: those injected, else the finger of the pointer events.
    const std::vector<Touch>& touches() const { return touches_; }
    // Where the pointer events' finger is, in screen pixels.
    Vec2 pointerPosition() const { return pointerPosition_; }
    // This frame's pointer events, in injection order.
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    // The primary pointer (mouse button 0 or a touch) is down this frame: a
    // touch not lifted, a UI press not yet released, or a UI click, press or
    // drag delivered this frame (a tap shorter than a frame).
    bool primaryPointerHeld() const;

    // Called by the frame loop at the start of a frame.
    void BeginFrame() {
        if (!quiet_) TakePending();
    }

private:
    // Makes the pending input this frame's, and what the last frame saw past.
    void TakePending();
    // The touch of the pointer events' finger in this frame, if any, and the
    // one it leaves for the next frame: a press and its release in one frame
    // show the finger going down now and lifting in the next frame.
    struct FingerTouches {
        std::optional<Touch> now, next;
    };
    FingerTouches PointerTouch();
    // Nothing is pending and the frame sees no input: a new frame changes nothing.
    bool quiet_ = true;
    struct Pending {
        enum Kind { Down, Up } kind;
        KeyCode key;
    };
    std::vector<Pending> pendingKeys_;
    std::vector<Touch> pendingTouches_;
    std::set<KeyCode> down_, up_, held_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pendingPointer_;
    std::vector<PointerEvent> pointerEvents_;
    bool pressHeld_ = false;      // a UI press not yet followed by its release
    bool pointerWentDown_ = false;  // this frame's UI events put the pointer down
    Vec2 pointerPosition_;
};

// The screen: size in pixels and the safe area, both settable.
class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    Rect safeArea() const { return safeArea_; }
    void SetResolution(int width, int height);
    void SetSafeArea(Rect area) { safeArea_ = area; }
    void SetDpi(float dpi) { dpi_ = dpi; }
    // How long the screen stays lit without input.
    enum class SleepTimeout { SystemSetting, NeverSleep };
    SleepTimeout sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(SleepTimeout timeout) { sleepTimeout_ = timeout; }

    // The UI toolkit's screen-resize notification: listeners run when
    // SetResolution changes the size.
    int AddResizeListener(std::function<void()> listener);
    void RemoveResizeListener(int id);

private:
    std::vector<std::pair<int, std::function<void()>>> resizeListeners_;
    int nextListenerId_ = 1;
    int width_ = 1280;
    int height_ = 720;
    float dpi_ = 320;
    Rect safeArea_{0, 0, 1280, 720};
    SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
};

// The engine's named layers (0 to 31).
class Layers {
public:
    Layers();
    int NameToLayer(const std::string& name) const;  // -1 when unknown
    // NameToLayer("Default"), which every object made under a parent asks:
    // kept until a layer is named again.
    int DefaultLayer() const {
        if (defaultLayer_ == kNotAsked) defaultLayer_ = NameToLayer(kDefaultName);
        return defaultLayer_;
    }
    std::string LayerToName(int layer) const;
    void Define(int layer, const std::string& name);
    static int Mask(int layer) { return layer >= 0 && layer < 32 ? (1 << layer) : 0; }

private:
    static constexpr int kNotAsked = -2;
    static inline const std::string kDefaultName = "Default";
    std::string names_[32];
    mutable int defaultLayer_ = kNotAsked;
};

}  // namespace engine
