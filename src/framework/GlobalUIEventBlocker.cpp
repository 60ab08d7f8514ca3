/*
 * Raises and lowers an input-blocking scene object from a list of held keys. Raising and lowering
 * go through SetBlocker, which makes sure the object exists, updates keys, look and _isActive,
 * then lets ApplyLook copy that state to the scene. The timed variant raises without a key and
 * lowers by the same path after its wait. InitializeBlocker finds or creates the object and caches
 * its parts.
 */
#include "framework/GlobalUIEventBlocker.h"

#include <algorithm>

#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneObjectSearch.h"
#include "framework/TREE.h"
#include "framework/enums/EventBlockType.h"

namespace krov {

namespace {
constexpr const char* kBlockerObjectName = "EventBlocker";
constexpr const char* kBlockerTemplate = "UIPrefab/GlobalUIBlocker";
constexpr const char* kCloseTimerName = "CloseBlockerAfter";

void Show(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (object) object->SetActive(isShown);
}
}  // namespace

void GlobalUIEventBlocker::SetBlocker(bool value, EventBlockType blockerType, int32_t blockKey) {
    // The object comes first: a new scene's object drops the keys held
    // before it, but never the key of the call that made it.
    if (!_blocker || !_loading) InitializeBlocker();
    // Negative keys are not recorded. The same key may be held twice, and a lowering removes one
    // entry, so 5 raised twice needs two releases.
    if (blockKey >= 0) {
        if (value) {
            _blockKeyList.push_back(blockKey);
        } else if (auto it = std::find(_blockKeyList.begin(), _blockKeyList.end(), blockKey);
                   it != _blockKeyList.end()) {
            _blockKeyList.erase(it);
        }
    }
    // The first look other than None wins until the blocker falls: Loading under key 1, then
    // PoorNetwork under key 2, stays Loading even after key 1 is released.
    if (_currentEventBlockType == EventBlockType::None) _currentEventBlockType = blockerType;
    if (value) {
        _isActive = true;
    } else if (_blockKeyList.empty()) {
        _currentEventBlockType = EventBlockType::None;
        _isActive = false;
    }
    ApplyLook();
}

void GlobalUIEventBlocker::ApplyLook() {
    Show(_loading, _currentEventBlockType == EventBlockType::Loading);
    Show(_poorNetworkImg, _currentEventBlockType == EventBlockType::PoorNetwork);
    Show(_blocker, _isActive);
}

void GlobalUIEventBlocker::SetEventBlockerWithCloseTimer(float blockTime) {
    if (blockTime <= 0) return;
    SetBlocker(true, EventBlockType::None, DEFAULT_BLOCKER_VALUE);
    StartRoutine(CloseBlockerAfter(blockTime), kCloseTimerName);
}

engine::Routine GlobalUIEventBlocker::CloseBlockerAfter(float blockTime) {
    co_await engine::WaitSeconds(blockTime);
    // This lowers without a key, so keys held at that moment keep the blocker up past the time
    // given.
    CloseBlocker();
}

void GlobalUIEventBlocker::InitializeBlocker() {
    engine::GameObject* blockerObject = FindActiveObjectByName(kBlockerObjectName);
    if (!blockerObject) {
        Debug::LogWarning("Create Blocker");
        blockerObject = ResourceLoader::CreatePrefab(kBlockerTemplate, FindActiveObjectByName("UI Root"), false);
        if (!blockerObject) {
            Debug::LogError(std::string("[GlobalUIEventBlocker] InitializeBlocker, no template ") + kBlockerTemplate);
            return;
        }
        // The name lets later lookups find this object instead of creating another.
        blockerObject->SetName(kBlockerObjectName);
        // A new scene's object starts afresh: lowered, with no key held.
        _blockKeyList.clear();
        _currentEventBlockType = EventBlockType::None;
        _isActive = false;
    }
    auto parts = TREE::GetChildList<engine::GameObject>(blockerObject);
    auto part = [&parts](Parts no) -> engine::GameObject* {
        auto it = parts.find(static_cast<int>(no));
        return it == parts.end() ? nullptr : it->second;
    };
    _blocker = part(Parts::Blocker);
    _loading = part(Parts::Loading);
    _poorNetworkImg = part(Parts::PoorNetwork);
    Show(_poorNetworkImg, false);
}

}  // namespace krov
