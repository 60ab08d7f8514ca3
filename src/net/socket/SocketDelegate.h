#pragma once

#include <functional>
#include <utility>

#include "engine/Object.h"

namespace krov {

namespace detail {
// One address per bound method, so that two delegates of the same method compare equal.
template <auto Method>
inline constexpr char kMethodTag = 0;
}  // namespace detail

// A callback bound to a method of a component, comparable by target and
// method like the delegates it stands for. It falls empty when its target is
// destroyed, so that lists holding it can drop it.
template <class Signature>
class SocketDelegate;

template <class R, class... Args>
class SocketDelegate<R(Args...)> {
public:
    SocketDelegate() = default;

    template <auto Method, class T>
    static SocketDelegate Bind(T* target) {
        SocketDelegate d;
        if (!target) return d;
        d.target_ = target;
        d.method_ = &detail::kMethodTag<Method>;
        engine::Ref<T> ref(target);
        d.call_ = [ref](Args... args) -> R { return (ref.get()->*Method)(std::forward<Args>(args)...); };
        d.alive_ = [ref] { return static_cast<bool>(ref); };
        return d;
    }

    // Empty, or its target is gone.
    bool empty() const { return !call_ || !alive_(); }
    R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }
    friend bool operator==(const SocketDelegate& a, const SocketDelegate& b) {
        return a.target_ == b.target_ && a.method_ == b.method_;
    }

private:
    const void* target_ = nullptr;
    const void* method_ = nullptr;
    std::function<R(Args...)> call_;
    std::function<bool()> alive_;
};

}  // namespace krov
