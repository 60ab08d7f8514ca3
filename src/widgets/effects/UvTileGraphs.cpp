/*
 * Rescales a material's main texture by reading its scale, dividing each axis and writing the
 * result back on every pass. The material is looked up anew for each read and write, so a changed
 * target takes effect at once.
 */
#include "widgets/effects/UvTileGraphs.h"

#include "engine/Layout.h"
#include "engine/render/Renderer.h"

namespace krov {

namespace {
// The engine's materials belong to renderers: the target's material is the
// own material of the renderer on it.
engine::Material* MaterialOn(const engine::Ref<engine::GameObject>& target) {
    auto* renderer = target ? target->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? &renderer->material() : nullptr;
}
}  // namespace

engine::Vec2 UvTileGraph::mainTextureScale() const {
    engine::Material* material = MaterialOn(targetObject());
    return material ? material->mainTextureScale : engine::Vec2{};
}

void UvTileGraph::SetMainTextureScale(engine::Vec2 scale) {
    _mainTextureScale = scale;
    if (engine::Material* material = MaterialOn(targetObject())) material->mainTextureScale = scale;
}

void UvTileGraph::UpdatePass() {
    // Reading back the last pass's result makes the division compound: a scale of 8 with a tiling
    // of 2 goes 4, 2, 1 over three passes, while a tiling of 1 holds it steady.
    const engine::Vec2 scale = mainTextureScale();
    x_tile = scale.x;
    y_tile = scale.y;
    x_tile = graphnodes::DivideFloat(x_tile, x_tiling);
    y_tile = graphnodes::DivideFloat(y_tile, y_tiling);
    SetMainTextureScale({x_tile, y_tile});
}

void UvTileGraph::ReadTilings(const engine::Fields& fields) {
    x_tiling = fields.GetFloat("x_tiling", x_tiling);
    y_tiling = fields.GetFloat("y_tiling", y_tiling);
}

void uv_Tile_Ani::ReadFields(const engine::Fields& fields) {
    ReadTilings(fields);
    if (fields.Has("target")) target = fields.GetObject("target");
}

void uv_Tile_Ani_Test::ReadFields(const engine::Fields& fields) {
    ReadTilings(fields);
    if (fields.Has("targetmat")) targetmat = fields.GetObject("targetmat");
}

void uv_Tile_Ani_Test::StartLookups() {
    // A target that was already assigned survives only when m_RegisteredForEvents is set.
    if (!targetmat || !m_RegisteredForEvents) targetmat = GraphMaster::FindNamedLike();
}

}  // namespace krov
