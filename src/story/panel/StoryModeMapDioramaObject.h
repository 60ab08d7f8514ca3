/*
 * Declares the diorama component, which is prepared once by Initialize, given its world by SetData
 * and then switched by SetState.
 */
#pragma once

#include <functional>

#include "engine/Object.h"
#include "framework/enums/LadderTier.h"

namespace engine {
class UITexture;
}  // namespace engine

namespace krov {

// One world's diorama on the story panel's strip, selected or not.
class StoryModeMapDioramaObject : public engine::Component {
public:
    // The values are the child numbers under which Initialize looks up the parts, so they must
    // match the numbering in the prefab.
    enum class Parts : int { Selected = 1, Deselected = 2, Notice = 3, NoticeBackground = 4 };
    enum class NoticeParts : int { SpecialOffer = 1, ClearReward = 2 };
    using TierQuery = std::function<bool(LadderTier)>;

    void Initialize(TierQuery getSpecialOfferBuyable, TierQuery getHasSubStoryReward);
    void SetData(LadderTier tier, bool isOpened);
    void SetState(bool selected);
    // Both setters end here; only SetData passes true, which allows the picture to be loaded.
    void SetUI(bool updateTexture);

    LadderTier tier() const { return _tier; }
    bool isOpened() const { return _isOpened; }
    bool isSelected() const { return _isSelected; }

private:
    engine::Ref<engine::UITexture> _selectedTexture, _deselectedTexture;
    LadderTier _tier = LadderTier::NONE;
    TierQuery _getSpecialOfferBuyAble, _getHasSubStoryReward;
    bool _isOpened = false;
    bool _isSelected = false;
    // Set only after a tier row was found, so a failed lookup can be repeated.
    bool _textureLoaded = false;
    bool _isInitialized = false;
};

}  // namespace krov
