/*
 * Shows a world's picture in one of two textures, depending on whether the world is selected.
 * Initialize has to run first, since it finds the textures the other methods draw on. SetData then
 * stores the tier and loads the picture, while SetState only switches between the two textures.
 */
#include "story/panel/StoryModeMapDioramaObject.h"

#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "tables/battle/LadderTables.h"

namespace krov {

void StoryModeMapDioramaObject::Initialize(TierQuery getSpecialOfferBuyable, TierQuery getHasSubStoryReward) {
    // A second call changes nothing, so the queries given first stay in use.
    if (_isInitialized) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _selectedTexture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::Selected));
    _deselectedTexture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::Deselected));
    _getSpecialOfferBuyAble = std::move(getSpecialOfferBuyable);
    _getHasSubStoryReward = std::move(getHasSubStoryReward);
    _isInitialized = true;
}

void StoryModeMapDioramaObject::SetData(LadderTier tier, bool isOpened) {
    _tier = tier;
    _isOpened = isOpened;
    SetUI(true);
}

void StoryModeMapDioramaObject::SetState(bool selected) {
    _isSelected = selected;
    SetUI(false);
}

void StoryModeMapDioramaObject::SetUI(bool updateTexture) {
    // The picture is loaded once per object, and a later SetData keeps it. If the tier has no row,
    // the flag stays false and the next SetData tries again.
    if (updateTexture && !_textureLoaded) {
        if (const TableLadderTierData* row = TableLadderTier::GetData(ToInt(_tier))) {
            const auto picture = ResourceLoader::LoadResource<engine::Texture>(
                row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true);
            if (_selectedTexture) _selectedTexture->mainTexture = picture;
            if (_deselectedTexture) _deselectedTexture->mainTexture = picture;
            _textureLoaded = true;
        }
    }
    // Exactly one of the two textures is active at a time.
    if (_selectedTexture) _selectedTexture->gameObject().SetActive(_isSelected);
    if (_deselectedTexture) _deselectedTexture->gameObject().SetActive(!_isSelected);
}

}  // namespace krov
