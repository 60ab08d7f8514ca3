#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Object.h"

namespace engine {
class UIAnchor;
class UIButton;
class UITexture;
}  // namespace engine

namespace krov {

enum class FingerAnchorType : int;

// The pointing finger of a tutorial step: child 0 is the root that moves;
// under it 0 the background that fades in, 1 the button that takes the
// tap, 2 the parent of the finger pictures, made once per path and reused.
class TutorialFinger : public engine::Component {
public:
    enum class Parts : int { kRootObject = 0 };
    enum class RootParts : int { kBackground = 0, kButton = 1, kFingerParent = 2 };

    void Initialize();
    void SetFinger(const std::string& fingerPath, FingerAnchorType fingerAnchorType, engine::Vec3 localPosition,
                   engine::Vec3 localRotaion, std::function<void()> fingerButtonAction, float settingAlpha,
                   float targetAlpha, float alphaTime);
    // Puts the root at a world position and lets go of the anchor until the next SetFinger.
    void SetFingerWorldPosition(engine::Vec3 worldPosition);
    engine::GameObject* GetFinger(const std::string& fingerPath);
    void FingerButtonClick();

    engine::GameObject* rootObject() const { return _rootObject.get(); }
    engine::UIAnchor* uiAnchor() const { return _uiAnchor.get(); }
    engine::UIButton* fingerButton() const { return _fingerButton.get(); }
    engine::UITexture* fingerBackground() const { return _fingerBackground.get(); }
    engine::GameObject* fingerPrefabParent() const { return _fingerPrefabParent.get(); }

private:
    std::map<std::string, engine::Ref<engine::GameObject>> _fingerPoolDictionary;
    engine::Ref<engine::UIAnchor> _uiAnchor;
    engine::Ref<engine::GameObject> _rootObject;
    engine::Ref<engine::UITexture> _fingerBackground;
    float _fingerOriginAlpha = 1;
    engine::Ref<engine::UIButton> _fingerButton;
    engine::Ref<engine::GameObject> _fingerPrefabParent;
    engine::Vec3 _fingerPrefabeParentOriginScale = engine::Vec3::One();
    std::function<void()> _fingerButtonClickAction;
    bool _isInitialize = false;
};

}  // namespace krov
