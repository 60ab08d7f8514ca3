/*
 * Shows a pointing finger over the screen and reports the tap on it. SetFinger does the whole
 * set-up: it picks the picture from a pool, places the anchor and the root, stores the tap action
 * and starts the fade and scale tweens. Initialize records the background alpha and the picture
 * scale from the prefab, and later calls compute from those stored values, not from what a tween
 * has left behind. SetFingerWorldPosition is an optional step after SetFinger, which would undo
 * it.
 */
#include "story/tutorial/TutorialFinger.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/GuideEnums.h"

namespace krov {

namespace {

engine::UIPivot AnchorSide(FingerAnchorType type) {
    switch (type) {
        case FingerAnchorType::BottomLeft: return engine::UIPivot::BottomLeft;
        case FingerAnchorType::Left: return engine::UIPivot::Left;
        case FingerAnchorType::TopLeft: return engine::UIPivot::TopLeft;
        case FingerAnchorType::Top: return engine::UIPivot::Top;
        case FingerAnchorType::TopRight: return engine::UIPivot::TopRight;
        case FingerAnchorType::Right: return engine::UIPivot::Right;
        case FingerAnchorType::BottomRight: return engine::UIPivot::BottomRight;
        case FingerAnchorType::Bottom: return engine::UIPivot::Bottom;
        // Types not listed above are centred.
        default: return engine::UIPivot::Center;
    }
}

}  // namespace

void TutorialFinger::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _uiAnchor = gameObject().GetComponent<engine::UIAnchor>();
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (auto it = parts.find(static_cast<int>(Parts::kRootObject)); it != parts.end()) _rootObject = it->second;
    auto rootParts = TREE::GetChildList<engine::GameObject>(_rootObject.get());
    auto part = [&](RootParts p) -> engine::GameObject* {
        auto it = rootParts.find(static_cast<int>(p));
        return it == rootParts.end() ? nullptr : it->second;
    };
    if (auto* background = part(RootParts::kBackground)) {
        _fingerBackground = background->GetComponent<engine::UITexture>();
        // Recorded before SetFinger first changes it, as it is the base of the fade target.
        if (_fingerBackground) _fingerOriginAlpha = _fingerBackground->alpha();
    }
    if (auto* button = part(RootParts::kButton)) _fingerButton = button->GetComponent<engine::UIButton>();
    if (_fingerButton) _fingerButton->onClick.Add([this] { FingerButtonClick(); });
    _fingerPrefabParent = part(RootParts::kFingerParent);
    if (_fingerPrefabParent) _fingerPrefabeParentOriginScale = _fingerPrefabParent->localScale();
    // Starts out hidden, which is why SetFinger activates the object after calling Initialize and
    // not before.
    gameObject().SetActive(false);
}

void TutorialFinger::SetFinger(const std::string& fingerPath, FingerAnchorType fingerAnchorType,
                               engine::Vec3 localPosition, engine::Vec3 localRotaion,
                               std::function<void()> fingerButtonAction, float settingAlpha, float targetAlpha,
                               float alphaTime) {
    Initialize();
    gameObject().SetActive(true);
    // Pooled pictures share one parent, so the last one is hidden before the new one is shown;
    // otherwise two paths used in turn would overlap.
    for (auto& [path, picture] : _fingerPoolDictionary)
        if (picture) picture->SetActive(false);
    if (engine::GameObject* picture = GetFinger(fingerPath)) picture->SetActive(true);

    if (_uiAnchor) {
        _uiAnchor->side = AnchorSide(fingerAnchorType);
        // Switched on again because SetFingerWorldPosition may have turned it off.
        _uiAnchor->SetEnabled(true);
        _uiAnchor->Reposition();
    }
    const engine::Quat rotation = engine::Quat::Euler(localRotaion.x, localRotaion.y, localRotaion.z);
    if (_rootObject) _rootObject->SetLocalPosition(localPosition);
    if (_fingerPrefabParent) _fingerPrefabParent->SetLocalRotation(rotation);
    if (_fingerButton) _fingerButton->gameObject().SetLocalRotation(rotation);
    _fingerButtonClickAction = std::move(fingerButtonAction);

    if (_fingerBackground) {
        _fingerBackground->SetAlpha(settingAlpha);
        // The start alpha is used as given, but the target is a share of the prefab's alpha: with
        // 0.8 recorded and a target of 0.5 the fade ends at 0.4.
        engine::TweenAlpha::Begin(_fingerBackground->gameObject(), alphaTime, _fingerOriginAlpha * targetAlpha);
    }
    if (_fingerPrefabParent) {
        _fingerPrefabParent->SetLocalScale({});
        // Aims at the recorded scale, as the current one has just been overwritten.
        engine::TweenScale::Add(*_fingerPrefabParent, 0.01f, _fingerPrefabeParentOriginScale, 0.01f);
    }
}

void TutorialFinger::SetFingerWorldPosition(engine::Vec3 worldPosition) {
    if (_rootObject) _rootObject->SetPosition(worldPosition);
    // The anchor sits on the root's parent, so if it moved that object again the root would be
    // carried away from the world position.
    if (_uiAnchor) _uiAnchor->SetEnabled(false);
}

engine::GameObject* TutorialFinger::GetFinger(const std::string& fingerPath) {
    // An entry whose picture no longer exists counts as a miss, and the new picture then replaces
    // it under the same path.
    if (auto it = _fingerPoolDictionary.find(fingerPath); it != _fingerPoolDictionary.end() && it->second)
        return it->second.get();
    engine::GameObject* created = ResourceLoader::CreatePrefab(fingerPath, _fingerPrefabParent.get(), false);
    if (!created) {
        Debug::LogError("[TutorialFinger] GetFinger, Can't create finger. fingerPath= " + fingerPath);
        return nullptr;
    }
    _fingerPoolDictionary[fingerPath] = created;
    return created;
}

void TutorialFinger::FingerButtonClick() {
    // Hides before running the action, since the action may call SetFinger for a next step and
    // hiding afterwards would remove that finger. The copy below keeps the running function alive
    // when SetFinger replaces the stored one.
    gameObject().SetActive(false);
    if (auto action = _fingerButtonClickAction) action();
}

}  // namespace krov
