#pragma once

#include <string>

#include "engine/Object.h"

namespace krov {

// Fills the texture widget of its object from a bundle path
// "<bundle>/<asset>"; the object is hidden when there is nothing to show.
class SetBundleTextureComponent : public engine::Component {
public:
    std::string _bundleImagePath;

    void Initialize();
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override { Initialize(); }
};

}  // namespace krov
