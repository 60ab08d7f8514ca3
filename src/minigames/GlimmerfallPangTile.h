#pragma once

#include <functional>

#include "engine/Object.h"

namespace engine {
class TweenAlpha;
class TweenScale;
class UIButton;
class UISprite;
}  // namespace engine

namespace krov {

// One tile of the puzzle on screen: the kind's icon over a checkerboard
// background, the bonus mark, and the tap that it reports to the rules.
class GlimmerfallPangTile : public engine::Component {
public:
    enum class Parts : int { Background = 0, IconImage = 1, PlusIcon = 2 };
    using SelectCallback = std::function<void(GlimmerfallPangTile&, bool isCountPlus)>;

    // The sprite of a kind, empty for the kinds without an icon (0 and -1).
    static std::string PangTileTypeImageName(int tileType);
    static std::string PangTileBackgroundTypeImageName(int numH, int numV);

    void OnInitialize();
    void SetData(int tileType, int numH, int numV, bool isCountPlus, bool refreshUI);
    // Marks the tile as a bonus tile.
    void SetBonusCountTile(bool refreshUI);
    // Empties the tile (kind 0, no bonus mark) without redrawing it.
    void Pang();
    void RefreshUI() { SetUI(); }
    void SetOnSelectPangTile(SelectCallback callback) { _onSelectCallback = std::move(callback); }
    void SetUI();
    // Redraws with the icon's pop-in.
    void ResetTile();
    // Fades the icon out; the tile redraws at the end of the fade.
    void StartTweenWithSetUI();
    void ActiveIcons();
    void InactiveIcons();
    void OnSelectPangTile();

    int tileType() const { return _tileType; }
    int numH() const { return _numH; }
    int numV() const { return _numV; }
    bool isCountPlus() const { return _isCountPlus; }
    engine::UISprite* iconImage() const { return _iconImage; }
    engine::UISprite* background() const { return _background; }
    engine::GameObject* countPlusIcon() const { return _countPlusIcon; }

private:
    int _tileType = -1;
    int _numH = -1;
    int _numV = -1;
    bool _isCountPlus = false;
    SelectCallback _onSelectCallback;
    engine::UIButton* _selectBtn = nullptr;
    engine::UISprite* _background = nullptr;
    engine::UISprite* _iconImage = nullptr;
    engine::TweenAlpha* _iconTweenAlpha = nullptr;
    engine::TweenScale* _iconTweenScale = nullptr;
    engine::GameObject* _countPlusIcon = nullptr;
    bool _isInitialized = false;
};

}  // namespace krov
