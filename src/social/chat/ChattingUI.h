#pragma once

#include <map>
#include <type_traits>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"

namespace krov {

// A small chat button bar apart from the chat panel: its action button
// switches on the play-tween beside it. Nothing in the client sets it up yet.
class ChattingUI : public MonoSingleton<ChattingUI> {
public:
    enum class Parts : int { BackBtn = 0, ActionBtn = 1 };

    void Initialize();

    // The part's object when T is the object type, else its component of
    // type T; none when the part or the component is missing.
    template <class T>
    T* GetPart(int part) const {
        auto it = _parts.find(part);
        if (it == _parts.end()) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return it->second;
        else
            return it->second->GetComponent<T>();
    }
    template <class T>
    T* GetPart(Parts part) const {
        return GetPart<T>(static_cast<int>(part));
    }

private:
    void ActionButtonClick();

    std::map<int, engine::GameObject*> _parts;
    bool _isInitialize = false;
};

}  // namespace krov
