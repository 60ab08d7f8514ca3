#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"
#include "framework/enums/EventBlockType.h"

namespace krov {

// A full-screen object over the interface that swallows all input while any
// caller holds a block key, with an optional loading or poor-network look.
// The singleton lives for the process, its object for one scene; the
// object made for a new scene starts lowered and drops the keys held before.
class GlobalUIEventBlocker : public MonoSingleton<GlobalUIEventBlocker> {
public:
    enum class Parts : int { Blocker = 1, Loading = 2, PoorNetwork = 3 };
    // The key that stands for no key.
    static constexpr int32_t DEFAULT_BLOCKER_VALUE = -1;

    void SetEventBlocker(bool value, int32_t blockKey = DEFAULT_BLOCKER_VALUE) {
        SetBlocker(value, EventBlockType::None, blockKey);
    }
    void SetEventBlocker(bool value, EventBlockType blockerType, int32_t blockKey = DEFAULT_BLOCKER_VALUE) {
        SetBlocker(value, blockerType, blockKey);
    }
    // Raises or lowers; the blocker falls only when no key is held, and its
    // look, once set, stays until then.
    void SetBlocker(bool value, EventBlockType blockerType, int32_t blockKey);
    // An unkeyed raise that lowers itself after `blockTime` seconds.
    void SetEventBlockerWithCloseTimer(float blockTime);
    void CloseBlocker() { SetBlocker(false, EventBlockType::None, DEFAULT_BLOCKER_VALUE); }
    void InitializeBlocker();

    bool isBlocked() const { return _isActive; }
    EventBlockType currentEventBlockType() const { return _currentEventBlockType; }
    const std::vector<int32_t>& blockKeyList() const { return _blockKeyList; }

private:
    engine::Routine CloseBlockerAfter(float blockTime);
    void ApplyLook();

    std::vector<int32_t> _blockKeyList;
    EventBlockType _currentEventBlockType = EventBlockType::None;
    bool _isActive = false;
    engine::Ref<engine::GameObject> _blocker;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _poorNetworkImg;
};

}  // namespace krov
