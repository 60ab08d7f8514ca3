#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "framework/enums/LineType.h"

namespace engine {
class Renderer;
class UILabel;
class UIProgressBar;
}  // namespace engine

namespace krov {

enum class UnitSummonType : int;

// Pulses an additive colour, from black to the target and back, over the
// camps or guardians of one or both teams while enabled.
class TutorialEffectGlowPlacement : public engine::Component {
public:
    using SetColor = std::function<void(engine::Color)>;
    void Setup();
    void ReadFields(const engine::Fields& fields) override;
    size_t litCount() const { return _blueDirectingContollerList.size() + _redDirectingContollerList.size(); }

protected:
    void OnEnable() override { Setup(); }
    void OnDisable() override;

private:
    engine::Routine GlowColor(std::vector<SetColor> directingControllers, engine::Color targetColor);

    UnitSummonType _glowPlacement{};
    engine::Color _blueTeamColor = engine::Color::White();
    engine::Color _redTeamColor = engine::Color::White();
    bool _blueTeamGlowActive = false;
    bool _redTeamGlowActive = false;
    float _directionTime = 0.2f;
    std::vector<SetColor> _blueDirectingContollerList;
    std::vector<SetColor> _redDirectingContollerList;
};

// Pulses the material colour of a run of tiles of one lane for as long as it lives.
class TutorialEffectGlowTile : public engine::Component {
public:
    void Setup();
    void ReadFields(const engine::Fields& fields) override;
    const std::vector<engine::Ref<engine::Renderer>>& tileRendererList() const { return _tileRendererList; }

protected:
    void Awake() override { Setup(); }
    void OnDestroy() override;

private:
    engine::Routine GlowColor();

    LineType _glowTileLineType = LineType::Top;
    int _glowTileType = 0;
    engine::Color _tileGlowColor = engine::Color::White();
    int _glowStartTileNo = 0;
    int _glowEndTileNo = 25;
    float _directionTime = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> _tileList;
    std::vector<engine::Ref<engine::Renderer>> _tileRendererList;
};

// Shows the hand's maximum-mana effect (hand part 100, its part 11) while it lives.
class TutorialMaxManaEffectActive : public engine::Component {
public:
    enum class DirectingParts : int { DirectingPartsParent = 100 };
    enum class UIHandsParts : int { kMaxManaEffect = 11 };
    void Setup();

protected:
    void Awake() override { Setup(); }
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _maxManaEffect;
};

// The prologue stages cleared against the number the tutorial asks for;
// hidden once enough are cleared.
class TutorialBattleWinCountUI : public engine::Component {
public:
    enum class Parts : int { kSlider = 1, kLabel = 2 };
    void Initialize();
    void SetData();
    void SetSlider(int currentValue, int maxValue);

protected:
    void Awake() override {
        Initialize();
        SetData();
    }

private:
    engine::Ref<engine::UIProgressBar> _slider;
    engine::Ref<engine::UILabel> _label;
    bool _isInitialize = false;
};

}  // namespace krov
