#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "framework/PopupBase.h"
#include "framework/enums/LadderTier.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class WorldCardList;
class TableLadderTierData;

// Greets a newly reached highest world: its picture, number and cards, with
// its own music; it remembers the world and its lobby music, and holds the
// back key until it closes.
class WorldOpenPopup : public PopupBase {
public:
    enum class Parts : int { kNormalWorld = 1, kLeagueWorld = 2, kAppRatingPopup = 11 };
    enum class AppRatingPopupParts : int { kRatingButton = 1, kCloseButton = 99 };
    enum class BaseParts : int { kDioramaTexture = 1, kDioramaShadowTexture = 2, kLogoSprite = 3 };
    enum class NormalWorldOpenParts : int { kWorldNameLabel = 10, kOpenCardListParent = 11 };
    static constexpr const char* WORLD_OPEN_BGM = "up_bgm";

    WorldOpenPopup();
    ~WorldOpenPopup() override;
    void SetData(LadderTier tier);
    void ClosePopup() override;

    LadderTier currentTier() const { return _currentTier; }
    engine::UILabel* worldNameLabel() const { return _worldNameLabel.get(); }
    int ShownCardCount() const;

protected:
    void OnInitialize() override;

private:
    void SetNormalWorld(const TableLadderTierData& row);

    engine::Ref<engine::GameObject> _normalWorldOpenPart, _leagueWorldOpenPart, _appRatingPopupParent;
    engine::Ref<engine::UITexture> _dioramaTexture, _dioramaShadowTexture;
    engine::Ref<engine::UISprite> _logoSprite;
    engine::Ref<engine::UILabel> _worldNameLabel;
    std::unique_ptr<WorldCardList> _openCardList;
    LadderTier _currentTier = LadderTier::NONE;
};

}  // namespace krov
