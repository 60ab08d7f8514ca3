/*
 * Runs the raid's field in two stages. Initialize puts the world raid manager in place before the
 * field is built, then binds it and hands it mana, units and map spells; the build also gathers
 * the field's renderers. ApplyGrayScaleShader later swaps their shader, and from then on each
 * UpdateBattleField raises the gray amount until it is full.
 */
#include "battle/field/roots/WorldRaidBattleFieldRoot.h"

#include <algorithm>

#include "battle/field/BattleController.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "framework/Debug.h"
#include "framework/enums/PlayMode.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"

namespace krov {

void WorldRaidBattleFieldRoot::Initialize() {
    BattleController* controller = BattleController::instance();
    if (!controller) return;
    controller->SetBattleManager(PlayMode::WORLD_RAID);
    BattleManagerBase* manager = controller->battleManager();
    if (!manager) {
        Debug::LogError("[WorldRaidBattleFieldRoot] Initialize, no world raid manager.");
        return;
    }
    if (!BattleFieldInitialize()) return;
    BindManager(*manager, {});
    if (const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData())
        manager->SetBattleMana(rule->increaseMana(), rule->burningIncreaseMana());
    SetUnitPreLoad();
    manager->SetPlacementUnitList();
    manager->SetBattleMapEffectSpell();
}

bool WorldRaidBattleFieldRoot::BattleFieldInitialize() {
    if (!NormalBattleFieldRoot::BattleFieldInitialize()) return false;
    _fieldAllRenders.clear();
    if (engine::GameObject* field = fieldObject())
        for (engine::Renderer* renderer : field->GetComponentsInChildren<engine::Renderer>(true))
            _fieldAllRenders.emplace_back(renderer);
    _hasRenderList = true;
    _directingTime = _directingValue = 0;
    _previousMapShaderDirectingValue = _mapShaderDirectingValue = 0;
    return true;
}

void WorldRaidBattleFieldRoot::ApplyGrayScaleShader() {
    // A call made before the renderers are gathered leaves no mark, so a later one can still apply
    // the shader.
    if (_isApplyShader || !_hasRenderList) return;
    for (const auto& renderer : _fieldAllRenders)
        if (renderer) {
            engine::Material& material = renderer->material();
            material.shader = GRAY_SCALE_SHADER;
            material.floats[EFFECT_AMOUNT] = static_cast<float>(_mapShaderDirectingValue) * MAP_SHADER_DIRECTING_MULTIPLY_VALUE;
        }
    _isApplyShader = true;
}

void WorldRaidBattleFieldRoot::SetShaderValue(float amount) {
    for (const auto& renderer : _fieldAllRenders)
        if (renderer) renderer->material().floats[EFFECT_AMOUNT] = amount;
}

void WorldRaidBattleFieldRoot::UpdateBattleField(BattleManagerBase& manager) {
    NormalBattleFieldRoot::UpdateBattleField(manager);
    // The fade waits for the shader and ends once the value reaches 100, after which the materials
    // are left alone.
    if (!_isApplyShader || _mapShaderDirectingValue > MAP_SHADER_DIRECTING_MAX_VALUE - 1) return;
    _directingTime += engine::Time::deltaTime() * 3;
    // The blend starts from the last value while its weight grows too, so the fade speeds up at
    // first: with frames of 0.1 s the weights are about 0.3, 0.6 and 0.9, and the value goes 0.3,
    // 0.72, 0.97. Once the weight reaches 1 the value is 1, which gives the full 100.
    _directingValue = engine::Lerp(_directingValue, 1.0f, std::clamp(_directingTime, 0.0f, 1.0f));
    _mapShaderDirectingValue =
        static_cast<int>(engine::Lerp(0.0f, static_cast<float>(MAP_SHADER_DIRECTING_MAX_VALUE), _directingValue));
    // Materials are written only when the whole-number step changes; step 72 is written as 0.72.
    if (_mapShaderDirectingValue == _previousMapShaderDirectingValue) return;
    SetShaderValue(static_cast<float>(_mapShaderDirectingValue) * MAP_SHADER_DIRECTING_MULTIPLY_VALUE);
    _previousMapShaderDirectingValue = _mapShaderDirectingValue;
}

}  // namespace krov
