#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

namespace krov {

class ProgressingComponent;

// The root of the loading scene: plays the loading music, frees memory,
// loads the next scene in the background with a progress bar, and lets it
// replace this scene.
class Loading : public engine::Component {
public:
    static constexpr int LOADING_TEXT_STRING = 723;

    ProgressingComponent* progressingComponent() const { return _progressingComponent.get(); }
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override;

private:
    engine::Routine ChangeScene();

    engine::Ref<ProgressingComponent> _progressingComponent;
    std::vector<std::string> _prefabSet;
};

}  // namespace krov
