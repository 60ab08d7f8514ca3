/*
 * Keeps one tile's kind, place and bonus mark and draws them on its sprites. Data and drawing are
 * separate steps: Pang alters only the data, and the old icon stays until SetUI runs. In a
 * clearing, StartTweenWithSetUI plays the alpha tween, whose finish calls SetUI. A tap goes from
 * the button through OnSelectPangTile to the callback.
 */
#include "minigames/GlimmerfallPangTile.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "minigames/ZorpGameWidgets.h"

namespace krov {

std::string GlimmerfallPangTile::PangTileTypeImageName(int tileType) {
    return tileType >= 1 && tileType <= 9 ? "puzzle_icon_" + std::to_string(tileType) : std::string();
}

// Neighbours differ by 1 in the sum, so the two sprites alternate: (0, 0) gives puzzle_tile_1, (0,
// 1) gives puzzle_tile_2, and (1, 1) with sum 2 gives puzzle_tile_1 again.
std::string GlimmerfallPangTile::PangTileBackgroundTypeImageName(int numH, int numV) {
    return (numH + numV) % 2 == 0 ? "puzzle_tile_1" : "puzzle_tile_2";
}

void GlimmerfallPangTile::OnInitialize() {
    // A second pass would add the click and fade handlers again, and one tap would then be
    // reported twice.
    if (_isInitialized) return;
    _isInitialized = true;
    if ((_selectBtn = gameObject().GetComponent<engine::UIButton>()))
        _selectBtn->onClick.Add([this] { OnSelectPangTile(); });
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _background = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::Background));
    _iconImage = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::IconImage));
    _countPlusIcon = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::PlusIcon));
    if (_iconImage) {
        _iconTweenAlpha = _iconImage->gameObject().GetComponent<engine::TweenAlpha>();
        _iconTweenScale = _iconImage->gameObject().GetComponent<engine::TweenScale>();
    }
    if (_iconTweenAlpha) _iconTweenAlpha->onFinished.Add([this] { SetUI(); });
}

void GlimmerfallPangTile::SetData(int tileType, int numH, int numV, bool isCountPlus, bool refreshUI) {
    // SetUI draws on sprites found here, so SetData can be the first call a tile gets.
    OnInitialize();
    _tileType = tileType;
    _numH = numH;
    _numV = numV;
    _isCountPlus = isCountPlus;
    if (refreshUI) SetUI();
}

void GlimmerfallPangTile::SetBonusCountTile(bool refreshUI) {
    _isCountPlus = true;
    if (refreshUI) SetUI();
}

void GlimmerfallPangTile::Pang() {
    _tileType = 0;
    _isCountPlus = false;
}

// Also runs whenever the alpha tween finishes. An icon left below 0.9 by a fade-out starts the
// tween back in; when that finishes with alpha at 0.9 or more, the test fails and the chain stops.
void GlimmerfallPangTile::SetUI() {
    // A faded icon comes back in; an emptied tile fades back with its icon off.
    if (_iconImage && _iconImage->alpha() < 0.9f) PlayTweenFromStart(_iconTweenAlpha, false);
    const std::string icon = PangTileTypeImageName(_tileType);
    if (_iconImage) {
        // A kind without an icon keeps the old sprite name and only disables the sprite.
        if (!icon.empty()) _iconImage->spriteName = icon;
        _iconImage->SetEnabled(!icon.empty());
    }
    if (_countPlusIcon) _countPlusIcon->SetActive(_isCountPlus);
    if (_background) _background->spriteName = PangTileBackgroundTypeImageName(_numH, _numV);
}

void GlimmerfallPangTile::ResetTile() {
    SetUI();
    PlayTweenFromStart(_iconTweenScale);
}

void GlimmerfallPangTile::StartTweenWithSetUI() { PlayTweenFromStart(_iconTweenAlpha); }

void GlimmerfallPangTile::ActiveIcons() {
    // This switches the icon's object, while SetUI switches the sprite's enabled flag, so a redraw
    // does not bring back an icon hidden by InactiveIcons.
    if (_iconImage) _iconImage->gameObject().SetActive(true);
    if (_countPlusIcon) _countPlusIcon->SetActive(_isCountPlus);
}

void GlimmerfallPangTile::InactiveIcons() {
    if (_iconImage) _iconImage->gameObject().SetActive(false);
    if (_countPlusIcon) _countPlusIcon->SetActive(false);
}

void GlimmerfallPangTile::OnSelectPangTile() {
    // The mark is passed by value, so the callback still has it after Pang clears the tile's own.
    if (_onSelectCallback) _onSelectCallback(*this, _isCountPlus);
}

}  // namespace krov
