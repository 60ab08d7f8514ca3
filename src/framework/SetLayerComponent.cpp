/*
 * Applies a layer, looked up by name, to the object and everything below it, at most once.
 */
#include "framework/SetLayerComponent.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "framework/Debug.h"

namespace krov {

void SetLayerComponent::ReadFields(const engine::Fields& fields) { _layerName = fields.GetString("layerName"); }

void SetLayerComponent::SetLayer(const std::string& layerName) {
    if (_isSetLayer || layerName.empty()) return;
    const int layer = engine::Engine::Current().layers().NameToLayer(layerName);
    // Layer 0 is valid; only a negative answer means unknown. The flag stays unset then, so a
    // later call may still succeed.
    if (layer < 0) {
        Debug::LogError("[SetLayerComponent] SetLayer, unknown layer name. layerName= " + layerName, this);
        return;
    }
    gameObject().SetLayerRecursively(layer);
    _isSetLayer = true;
}

}  // namespace krov
