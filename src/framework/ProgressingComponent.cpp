/*
 * Drives a loading display: it looks up the bar, labels and tiles among the numbered children,
 * then paints progress as it is reported. Guide templates run beside that on their own loop, where
 * each step shows one guide, advances the index and starts a wait that leads to the next step.
 * Guides are created on first use and kept hidden for later turns.
 */
#include "framework/ProgressingComponent.h"

#include "engine/Layout.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"

namespace krov {

namespace {
// Names the waiting routine so that it can be stopped before a new one starts.
constexpr const char* kPlayNextName = "PlayNextPrefab";
constexpr int kTileCount = 11;
}  // namespace

void ProgressingComponent::ReadFields(const engine::Fields& fields) {
    _guidePrefabParent = fields.GetObject("guidePrefabParent");
}

void ProgressingComponent::Initialize(const std::vector<std::string>& names) {
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _progressSlider = PartOf<engine::UIProgressBar>(parts, static_cast<int>(Parts::kProgressSlider));
    _descLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kDescLabel));
    _progressInGageLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kProgressInGageLabel));
    if (engine::UILabel* label = _descLabel.get()) label->SetText("");
    if (engine::UILabel* label = _progressInGageLabel.get()) label->SetText("");
    _loadingTileList =
        TREE::GetChildList<engine::UISprite>(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kLoadingTiles)));
    // Names are appended, so a second call extends the play order instead of replacing it.
    _playOrder.insert(_playOrder.end(), names.begin(), names.end());
    // Without names or a parent object, the guide loop does not start.
    if (!names.empty() && _guidePrefabParent) PlayNextPrefab();
}

void ProgressingComponent::PlayNextPrefab() {
    if (_playOrder.empty()) {
        Debug::LogErrorOnLocal("[ProgressingComponent] PlayNextPrefab, _playOrder cout is zero");
        return;
    }
    const std::string name = _playOrder[_curPlayIdx];
    // With a single name the index stays 0, so from the second turn on the guide is left as it is.
    // With two or more, consecutive indexes differ and the guide changes.
    if (_prePlayIdx != _curPlayIdx) ActivateGuidePrefab(name);
    if (QVConfigHandler::instance().IsDebug())
        Debug::LogWarning("[ProgressingComponent] PlayNextPrefab, prefabName= " + name);
    _prePlayIdx = _curPlayIdx;
    _curPlayIdx = (_curPlayIdx + 1) % static_cast<int>(_playOrder.size());
    // Stopping the pending wait first keeps a single loop, so a call from outside restarts the
    // four seconds.
    StopRoutine(kPlayNextName);
    StartRoutine(PlayNextPrefabLater(), kPlayNextName);
}

engine::Routine ProgressingComponent::PlayNextPrefabLater() {
    co_await engine::WaitSeconds(4);
    PlayNextPrefab();
}

void ProgressingComponent::ActivateGuidePrefab(const std::string& name) {
    // All guides are hidden before one is shown, so at most one is visible.
    for (auto& [guide, object] : _guidePrefabList)
        if (object) object->SetActive(false);
    if (!_guidePrefabList.count(name)) AddGuidePrefab(name);
    if (engine::GameObject* object = guidePrefab(name)) object->SetActive(true);
}

void ProgressingComponent::AddGuidePrefab(const std::string& name) {
    if (_guidePrefabList.count(name)) return;
    engine::GameObject* created =
        ResourceLoader::CreatePrefab(std::string(LOADING_RESOURCE_PATH) + name, _guidePrefabParent.get(), false);
    // A null result is stored too, so a template that could not be created is not requested again
    // on each turn.
    _guidePrefabList[name] = created;
}

engine::GameObject* ProgressingComponent::guidePrefab(const std::string& name) const {
    auto it = _guidePrefabList.find(name);
    return it == _guidePrefabList.end() ? nullptr : it->second.get();
}

void ProgressingComponent::SetGageSliderValue(float progressValue) {
    if (engine::UIProgressBar* bar = _progressSlider.get()) bar->SetValue(progressValue);
    // 0.65 gives 6 and 0.95 gives 9; only a value of 1 or more reaches 11 and fills every tile.
    SetTileColor(progressValue >= 1 ? kTileCount : static_cast<int>(progressValue * 10));
}

void ProgressingComponent::SetTileColor(int targetTileIndex) {
    auto paint = [this](int tile, std::string_view spriteName) {
        auto it = _loadingTileList.find(tile);
        if (it != _loadingTileList.end() && it->second) it->second->spriteName = std::string(spriteName);
    };
    // Moving forward from 2 to 6 paints only tiles 2 to 5. Moving back from 6 to 2 first turns all
    // tiles red, then paints 0 and 1 blue again.
    if (targetTileIndex < _nextChangeTileIdx) {
        for (auto& [tile, sprite] : _loadingTileList) paint(tile, RED_TILE_NAME);
        _nextChangeTileIdx = 0;
    }
    for (int tile = _nextChangeTileIdx; tile < targetTileIndex; ++tile) paint(tile, BLUE_TILE_NAME);
    _nextChangeTileIdx = targetTileIndex;
}

void ProgressingComponent::SetGageDesc(const std::string& descString) {
    engine::UILabel* label = _descLabel.get();
    if (!label) return;
    // An empty description hides the label and leaves its old text in place.
    label->gameObject().SetActive(!descString.empty());
    if (!descString.empty()) label->SetText(descString);
}

void ProgressingComponent::SetGageStringValue(const std::string& progressLabel) {
    if (engine::UILabel* label = _progressInGageLabel.get()) label->SetText(progressLabel);
}

}  // namespace krov
