#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Delegate.h"

namespace engine {

class UIRect;

enum class Ease {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInOutQuint,
    // Overshoot past the end (out) or behind the start (in).
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    // Slow start that rushes at the end.
    EaseInExpo,
};
float Evaluate(Ease ease, float t);
Ease ParseEase(std::string_view name, Ease fallback = Ease::Linear);

// A component that moves one value of its object from `from` to `to` over
// `duration` seconds after `delay`, eased; once, looping or ping-pong;
// forward or in reverse. Finishing a once tween disables it and runs its
// finished delegates (and the named operation on the event receiver).
class UITweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    Style style = Style::Once;
    Ease method = Ease::Linear;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;
    EventDelegateList onFinished;
    Ref<GameObject> eventReceiver;     // none: this object
    std::string callWhenFinished;      // operation called by name when done
    // Takes the start value from the object when the delay is over.
    bool fromCurrentOnStart = false;
    bool destroyOnFinish = false;

    float tweenFactor() const { return factor_; }
    bool playingForward() const { return amountPerDelta_ >= 0; }
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle() { Play(!playingForward()); }
    // Back to the start of the current direction (the value is applied); the delay runs again.
    void ResetToBeginning();
    // Applies the value at `factor` (0 start, 1 end).
    void Sample(float factor, bool isFinished);
    // Moves the tween to `factor` (clamped to 0-1) and applies its value; play goes on from there.
    void SetTweenFactor(float factor);
    // Plays the tween forward from its start again, keeping its settings and
    // delegates, as if it had just been begun; the delay runs again.
    void Restart();
    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;
    // The tween whose finished delegates are running.
    static UITweener* current();
    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void Update() override;
    virtual void OnUpdate(float eased, bool isFinished) = 0;
    // Runs once a play's delay is over, before its first step.
    virtual void OnBegin() {}
    // Enabled, and its delay over.
    bool isRunning() const { return enabled() && started_ && delayLeft_ <= 0; }
    // Shared set-up of the Begin/Add helpers.
    static void Prepare(UITweener& t, float duration, float delay);
    template <class T>
    static T* Reuse(GameObject& go, float duration, float delay) {
        T* t = go.GetComponent<T>();
        if (!t) t = go.AddComponent<T>();
        Prepare(*t, duration, delay);
        return t;
    }
    template <class T>
    static T* Fresh(GameObject& go, float duration, float delay) {
        T* t = go.AddComponent<T>();
        Prepare(*t, duration, delay);
        t->destroyOnFinish = true;
        return t;
    }
    GameObject& Receiver() const { return eventReceiver ? *eventReceiver : gameObject(); }

private:
    void Finish();
    float factor_ = 0;
    float amountPerDelta_ = 1;
    float delayLeft_ = 0;
    bool started_ = false;
    long playFrame_ = -1;  // time starts counting in the frame after this one
};

// Alpha of the panel on the object, else of its widget.
class TweenAlpha final : public UITweener {
public:
    float from = 1, to = 1;
    float value() const;
    void SetValue(float v);
    static TweenAlpha* Begin(GameObject& go, float duration, float alpha, float delay = 0);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void ReadFields(const Fields& fields) override;

protected:
    void OnUpdate(float eased, bool) override { SetValue(Lerp(from, to, eased)); }

private:
    // The panel on the object, else its widget: looked up again only when the
    // one kept was destroyed or a component was added since (components are
    // only ever added last, so one added could be a panel that now comes first).
    UIRect* Target() const;
    [[gnu::noinline]] UIRect* FindTarget() const;
    mutable Ref<UIRect> target_;
    mutable Ref<Component> lastComponentSeen_;
};

class TweenPosition final : public UITweener {
public:
    Vec3 from, to;
    bool worldSpace = false;
    Vec3 value() const;
    void SetValue(Vec3 v);
    static TweenPosition* Begin(GameObject& go, float duration, Vec3 position, bool worldSpace = false);
    static TweenPosition* Add(GameObject& go, float duration, Vec3 position, bool worldSpace, float delay);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void ReadFields(const Fields& fields) override;

protected:
    void OnUpdate(float eased, bool) override { SetValue(Lerp(from, to, eased)); }
};

class TweenScale final : public UITweener {
public:
    Vec3 from = Vec3::One(), to = Vec3::One();
    static TweenScale* Begin(GameObject& go, float duration, Vec3 scale);
    // A tween of its own beside the object's others; once its delay is over
    // it replaces any other scale tween made so that is still running.
    static TweenScale* Add(GameObject& go, float duration, Vec3 scale, float delay);
    void SetStartToCurrentValue() override { from = gameObject().localScale(); }
    void SetEndToCurrentValue() override { to = gameObject().localScale(); }
    void ReadFields(const Fields& fields) override;

protected:
    void OnUpdate(float eased, bool) override { gameObject().SetLocalScale(Lerp(from, to, eased)); }
    void OnBegin() override;

private:
    bool replacesRunning_ = false;  // made by Add
};

// Local rotation between two sets of Euler angles (degrees).
class TweenRotation final : public UITweener {
public:
    Vec3 from, to;
    static TweenRotation* Begin(GameObject& go, float duration, Vec3 euler);
    static TweenRotation* Add(GameObject& go, float duration, Vec3 euler, float delay);
    void SetStartToCurrentValue() override { from = gameObject().localRotation().ToEuler(); }
    void SetEndToCurrentValue() override { to = gameObject().localRotation().ToEuler(); }
    void ReadFields(const Fields& fields) override;

protected:
    void OnUpdate(float eased, bool) override;
};

// Colour of the widget on the object.
class TweenColor final : public UITweener {
public:
    Color from = Color::White(), to = Color::White();
    Color value() const;
    void SetValue(Color c);
    static TweenColor* Begin(GameObject& go, float duration, Color color);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void ReadFields(const Fields& fields) override;

protected:
    void OnUpdate(float eased, bool) override { SetValue(Lerp(from, to, eased)); }
};

// Fill amount of the sprite on the object (0 empty, 1 full).
class TweenFill final : public UITweener {
public:
    float from = 1, to = 1;
    float value() const;
    void SetValue(float v);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void ReadFields(const Fields& fields) override;

protected:
    void OnUpdate(float eased, bool) override { SetValue(Lerp(from, to, eased)); }
};

// A number handed every update to a callback and to the operation
// `onUpdate` called by name on the event receiver ("UpdateCamera").
class TweenValue final : public UITweener {
public:
    float from = 0, to = 1;
    float value() const { return value_; }
    std::string onUpdate;
    std::function<void(float)> onValue;
    static TweenValue* Add(GameObject& go, float duration, float from, float to, std::string onUpdate, float delay = 0);
    void SetStartToCurrentValue() override { from = value_; }
    void SetEndToCurrentValue() override { to = value_; }
    void ReadFields(const Fields& fields) override;

protected:
    void OnUpdate(float eased, bool) override;

private:
    float value_ = 0;
    bool reportedMissing_ = false;
};

// A shake of position or scale by `amount` that dies down and returns to
// where it started.
class TweenPunch final : public UITweener {
public:
    enum class Target { Position, Scale, Rotation };
    Target target = Target::Position;
    Vec3 amount;  // degrees for a rotation
    static TweenPunch* PunchPosition(GameObject& go, Vec3 amount, float duration);
    static TweenPunch* PunchScale(GameObject& go, Vec3 amount, float duration);
    static TweenPunch* PunchRotation(GameObject& go, Vec3 amount, float duration);
    // Shakes again from where the object now is, with the amount, length and
    // delegates the tween has.
    void Repunch() {
        Restart();
        SetStartToCurrentValue();
    }
    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override {}

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    Vec3 base_;
    bool hasBase_ = false;
};

// The shakes of one object that come one after another: a shake over is
// kept and shaken again rather than a new tween made and destroyed each
// time. A shake asked for while the kept one still runs gets a tween of its
// own, destroyed when done, as a lone shake would.
class PunchKeeper {
public:
    // The shake begun; `isNew`, when given, tells that it is a new tween,
    // without the finished delegates of the kept one.
    TweenPunch* Punch(GameObject& go, TweenPunch::Target target, Vec3 amount, float duration, bool* isNew = nullptr);
    // Ends the kept shake where it is, without its finished delegates: for
    // an object put back at rest, which a running shake would turn again.
    void Stop() {
        if (TweenPunch* kept = kept_.get()) kept->SetEnabled(false);
    }

private:
    Ref<TweenPunch> kept_;
};

// A named list of points (a path drawn in the editor); found by name.
class TweenPathPoints final : public Component {
public:
    std::string pathName;
    std::vector<Vec3> nodes;  // layout: "nodes": [x, y, z, x, y, z, ...]
    static const TweenPathPoints* Find(const std::string& name);
    void ReadFields(const Fields& fields) override;
};

// Moves the object along a polyline at constant speed (world space),
// optionally turning it towards a target.
class TweenPath final : public UITweener {
public:
    std::vector<Vec3> points;
    Ref<GameObject> lookTarget;
    // Seconds the turn towards the target takes to catch up; 0 turns it exactly.
    float lookTime = 0;
    static TweenPath* Add(GameObject& go, std::vector<Vec3> points, float duration, float delay = 0);
    void SetStartToCurrentValue() override {}
    void SetEndToCurrentValue() override {}

protected:
    void OnUpdate(float eased, bool isFinished) override;
};

// The rotation that looks along `forward` with the world's up direction.
Quat LookRotation(Vec3 forward);

}  // namespace engine
