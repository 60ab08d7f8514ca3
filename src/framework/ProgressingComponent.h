/*
 * Declares a loading widget whose progress display and guide rotation work independently of each
 * other. ReadFields must supply the guide parent before Initialize, which decides there whether
 * the rotation starts. Initialize must also precede the setters, since it finds the bar, labels
 * and tiles they draw on; a setter that finds no target skips the drawing.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

namespace krov {

// The progress widget of the loading scene and the start-up view: a bar, a
// label in it, a description, eleven tiles that show the progress in
// tenths, and guide templates shown in turn every 4 seconds.
class ProgressingComponent : public engine::Component {
public:
    // These numbers are the keys of the child list, so the layout must use the same ones. The 11
    // here is the key of the tiles' parent, not the tile count.
    enum class Parts : int { kProgressSlider = 1, kDescLabel = 2, kProgressInGageLabel = 3, kLoadingTiles = 11 };
    static constexpr std::string_view BLUE_TILE_NAME = "loading_ingauge_tile_blue";
    static constexpr std::string_view RED_TILE_NAME = "loading_ingauge_tile_red";
    static constexpr std::string_view LOADING_RESOURCE_PATH = "LoadingPrefab/";

    void Initialize(const std::vector<std::string>& names);
    void PlayNextPrefab();
    void AddGuidePrefab(const std::string& name);
    void ActivateGuidePrefab(const std::string& name);
    void SetTileColor(int targetTileIndex);
    void SetGageSliderValue(float progressValue);
    void SetGageDesc(const std::string& descString);
    void SetGageStringValue(const std::string& progressLabel);

    engine::UIProgressBar* progressSlider() const { return _progressSlider.get(); }
    engine::UILabel* descLabel() const { return _descLabel.get(); }
    engine::UILabel* progressInGageLabel() const { return _progressInGageLabel.get(); }
    const std::map<int, engine::UISprite*>& loadingTileList() const { return _loadingTileList; }
    engine::GameObject* guidePrefab(const std::string& name) const;

    void ReadFields(const engine::Fields& fields) override;

private:
    engine::Routine PlayNextPrefabLater();

    engine::Ref<engine::GameObject> _guidePrefabParent;
    engine::Ref<engine::UIProgressBar> _progressSlider;
    engine::Ref<engine::UILabel> _descLabel;
    engine::Ref<engine::UILabel> _progressInGageLabel;
    std::map<int, engine::UISprite*> _loadingTileList;
    // The last target given to SetTileColor; tiles numbered below it have already been painted
    // blue.
    int _nextChangeTileIdx = 0;
    std::map<std::string, engine::Ref<engine::GameObject>> _guidePrefabList;
    std::vector<std::string> _playOrder;
    // Starts at -1, which equals no index, so the first guide is always activated.
    int _prePlayIdx = -1;
    int _curPlayIdx = 0;
};

}  // namespace krov
