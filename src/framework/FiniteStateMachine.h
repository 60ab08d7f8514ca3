/*
 * Keeps a current and a previous state and moves between them along registered edges only.
 * AddTransition fills a hash map from an edge to its callback, Initialise sets the starting state,
 * and Advance looks up the edge from the current state to the wanted one. Lock makes Advance do
 * nothing until Unlock, which also tries to step back. The helpers at the top let enumerations,
 * integers and other hashable, printable types serve as states.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "framework/Enum.h"

namespace krov {

namespace fsm_detail {

// Text for the log: the member name for an enumeration with a name table, the number for one
// without, and stream output for other types.
template <class T>
std::string StateText(const T& state) {
    if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { EnumTraits<T>::entries; })
            return EnumName(state);
        else
            return std::to_string(static_cast<std::underlying_type_t<T>>(state));
    } else {
        std::ostringstream text;
        text << state;
        return text.str();
    }
}

// Wider values are cut to 32 bits. Two states may then share a hash, which costs only lookup time
// because the map still compares the states themselves.
template <class T>
int32_t StateHash(const T& state) {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return static_cast<int32_t>(state);
    else
        return static_cast<int32_t>(std::hash<T>{}(state));
}

}  // namespace fsm_detail

// One edge of a state machine.
template <class T>
class StateTransition {
public:
    StateTransition(T init, T end) : mInitState(std::move(init)), mEndState(std::move(end)) {}
    const T& GetInitState() const { return mInitState; }
    const T& GetEndState() const { return mEndState; }

    friend bool operator==(const StateTransition& a, const StateTransition& b) {
        return a.mInitState == b.mInitState && a.mEndState == b.mEndState;
    }
    // The weight on the first state makes direction count: 1 to 2 gives 8993 + 23 + 2 = 9018,
    // while 2 to 1 gives 8993 + 46 + 1 = 9040.
    int32_t GetHashCode() const {
        // 32-bit wrapping arithmetic.
        const uint32_t hash = 8993u + 23u * static_cast<uint32_t>(fsm_detail::StateHash(mInitState)) +
                              static_cast<uint32_t>(fsm_detail::StateHash(mEndState));
        return static_cast<int32_t>(hash);
    }
    struct Hash {
        size_t operator()(const StateTransition& t) const { return static_cast<size_t>(t.GetHashCode()); }
    };

private:
    T mInitState;
    T mEndState;
};

// States with callbacks on the allowed transitions. Advancing along a
// transition that was never added does nothing.
template <class T>
class FiniteStateMachine {
public:
    using Callback = std::function<void()>;

    void Initialise(T state) { mState = std::move(state); }

    void AddTransition(T init, T end, Callback c) {
        StateTransition<T> transition(init, end);
        // The first registration of an edge wins; a second one is logged and its callback dropped.
        if (mTransitions.count(transition)) {
            engine::Log::Info("[FSM] Transition: " + fsm_detail::StateText(init) + " - " + fsm_detail::StateText(end) +
                              " exists already.");
            return;
        }
        // Noted before the move below, after which c can no longer be relied on.
        const bool hasCallback = static_cast<bool>(c);
        mTransitions.emplace(std::move(transition), std::move(c));
        engine::Log::Info("[FSM] Added transition " + std::to_string(mTransitions.size()) + ": " +
                          fsm_detail::StateText(init) + " - " + fsm_detail::StateText(end) +
                          ", Callback: " + (hasCallback ? "set" : "none"));
    }

    void Advance(T nextState) {
        // A request made while locked, or before Initialise, is dropped and not remembered.
        if (mbLocked || !mState) return;
        auto it = mTransitions.find(StateTransition<T>(*mState, nextState));
        if (it == mTransitions.end()) return;
        // The callback runs before the states change, so GetState still gives the state being
        // left. An edge with an empty callback is allowed and just changes the state.
        if (it->second) it->second();
        mPrevState = mState;
        mState = std::move(nextState);
    }

    void Lock() { mbLocked = true; }
    // Unlocks, then returns to the previous state where that transition exists.
    void Unlock() {
        // The lock must be cleared first, or the Advance below would return at once.
        mbLocked = false;
        // This is an ordinary step, callback included. After A to B, Unlock returns to A if B to A
        // was added, and B becomes the previous state; without that edge the machine stays in B.
        if (mPrevState) Advance(*mPrevState);
    }

    // None until Initialise.
    const std::optional<T>& GetState() const { return mState; }
    const std::optional<T>& GetPrevState() const { return mPrevState; }

private:
    std::optional<T> mState;
    std::optional<T> mPrevState;
    bool mbLocked = false;
    std::unordered_map<StateTransition<T>, Callback, typename StateTransition<T>::Hash> mTransitions;
};

}  // namespace krov
