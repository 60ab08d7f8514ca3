/*
 * Declares a shared base that does the scale arithmetic, two graphs that differ in how they hold
 * and find their target, and the components that expose them. The base reaches the target only
 * through a virtual accessor, so its update pass serves both graphs unchanged.
 */
#pragma once

#include "widgets/effects/GraphFrame.h"

namespace krov {

// Divides the main-texture scale of a target's material by two numbers
// every frame.
class UvTileGraph : public RelayGraph {
public:
    // Divisors, not multipliers: 2 halves the x scale on each pass, 0.5 doubles it.
    float x_tiling = 0;
    float y_tiling = 0;

    // The texture-scale property: (0, 0) without a target material.
    engine::Vec2 mainTextureScale() const;
    // Without a target material the value is only stored here, and the getter still returns (0,
    // 0).
    void SetMainTextureScale(engine::Vec2 scale);

protected:
    UvTileGraph() : RelayGraph(Source::Own) {}
    // Returns a reference to the derived graph's own field, so remapping or reassigning that field
    // is seen by the next pass.
    virtual const engine::Ref<engine::GameObject>& targetObject() const = 0;
    void UpdatePass() override;
    // Reads just the two divisors; each derived ReadFields calls it and then reads its own target
    // key.
    void ReadTilings(const engine::Fields& fields);

private:
    engine::Vec2 _mainTextureScale;
    float x_tile = 0, y_tile = 0;
};

class uv_Tile_Ani : public UvTileGraph {
public:
    engine::Ref<engine::GameObject> target;
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override { target = map.Map(target); }

protected:
    const engine::Ref<engine::GameObject>& targetObject() const override { return target; }
};

// Unlike uv_Tile_Ani, this graph can replace its target in StartLookups, so a value set beforehand
// may not last.
class uv_Tile_Ani_Test : public UvTileGraph {
public:
    engine::Ref<engine::GameObject> targetmat;
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override { targetmat = map.Map(targetmat); }

protected:
    const engine::Ref<engine::GameObject>& targetObject() const override { return targetmat; }
    void StartLookups() override;
};

class uv_Tile_Ani_Component : public GraphComponent<uv_Tile_Ani> {
public:
    float x_tiling() const { return ExposedVariables.x_tiling; }
    // Writes straight into the graph's field, so the next pass already divides by the new value.
    void Setx_tiling(float v) { ExposedVariables.x_tiling = v; }
    float y_tiling() const { return ExposedVariables.y_tiling; }
    void Sety_tiling(float v) { ExposedVariables.y_tiling = v; }
    engine::GameObject* target() const { return ExposedVariables.target.get(); }
    void Settarget(engine::GameObject* v) { ExposedVariables.target = v; }
};

class uv_Tile_Ani_Test_Component : public GraphComponent<uv_Tile_Ani_Test> {
public:
    float y_tiling() const { return ExposedVariables.y_tiling; }
    void Sety_tiling(float v) { ExposedVariables.y_tiling = v; }
    float x_tiling() const { return ExposedVariables.x_tiling; }
    void Setx_tiling(float v) { ExposedVariables.x_tiling = v; }
    engine::GameObject* targetmat() const { return ExposedVariables.targetmat.get(); }
    void Settargetmat(engine::GameObject* v) { ExposedVariables.targetmat = v; }
};

}  // namespace krov
