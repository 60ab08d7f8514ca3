#pragma once

#include <optional>
#include <vector>

#include "engine/Object.h"
#include "framework/UpperServices.h"

namespace engine {
class UIPanel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

// Rotates the loading-screen pictures with a short fade. The picture on
// show and the time of the next change are shared by every instance, so a
// new loading screen continues the current picture until its time is over.
class LoadingImageChangerComponent : public engine::Component {
public:
    enum class Parts : int { kBackground = 1, kTexture = 2 };

    void Initialize(bool isUpdate);

    // The picture on show, shared; none before the first.
    static const std::optional<LoadingImageEntry>& currentLoadingImage();

    void ReadFields(const engine::Fields& fields) override;

protected:
    // A screen may ask for the rotation to begin when it starts.
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // A new entry, never the one on show while there is another; sets the
    // next change time. False when there is none.
    bool PickNextEntry();
    void ApplyEntry();
    engine::Routine ChangeDirecting();

    engine::Ref<engine::UIPanel> _loadingImagePanel;
    engine::Ref<engine::UISprite> _loadingBackground;
    engine::Ref<engine::UITexture> _loadingImageTexture;
    std::vector<LoadingImageEntry> _loadingImageCustomTableData;
    int _loadingImageChangeTime = 0;
    bool _isUpdate = true;
    bool _isInitialize = false;
    bool _initializeOnStart = false;
};

}  // namespace krov
