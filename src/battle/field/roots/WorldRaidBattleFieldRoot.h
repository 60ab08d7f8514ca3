#pragma once

#include <vector>

#include "battle/field/roots/NormalBattleFieldRoot.h"

namespace engine {
class Renderer;
}

namespace krov {

// The field root of the world raid scene: the single-player placement
// against the raid's computer side, and the field fading to gray once the
// raid's start banner asks for it.
class WorldRaidBattleFieldRoot : public NormalBattleFieldRoot {
public:
    static constexpr int MAP_SHADER_DIRECTING_MAX_VALUE = 100;
    static constexpr float MAP_SHADER_DIRECTING_MULTIPLY_VALUE = 0.01f;
    static constexpr const char* GRAY_SCALE_SHADER = "Sprites/GrayScale";
    static constexpr const char* EFFECT_AMOUNT = "_EffectAmount";

    void Initialize() override;
    bool BattleFieldInitialize() override;
    void UpdateBattleField(BattleManagerBase& manager) override;
    void SummonSelectedCard() override { SummonOnClient(); }
    // Puts the gray-scale shader on every field material, once.
    void ApplyGrayScaleShader();
    void SetShaderValue(float amount);

    bool isApplyShader() const { return _isApplyShader; }
    int mapShaderDirectingValue() const { return _mapShaderDirectingValue; }

private:
    bool _hasRenderList = false;
    std::vector<engine::Ref<engine::Renderer>> _fieldAllRenders;
    float _directingTime = 0;
    float _directingValue = 0;
    int _previousMapShaderDirectingValue = 0;
    int _mapShaderDirectingValue = 0;
    bool _isApplyShader = false;
};

}  // namespace krov
