#pragma once

#include <string>

#include "engine/Object.h"

namespace krov {

// Moves its whole tree to a named layer, once.
class SetLayerComponent : public engine::Component {
public:
    void SetLayer(const std::string& layerName);
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override { SetLayer(_layerName); }

private:
    std::string _layerName;
    bool _isSetLayer = false;
};

}  // namespace krov
