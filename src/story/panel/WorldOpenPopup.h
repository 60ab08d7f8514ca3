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

class InGameCard;
class WorldCardList;
class TableLadderTierData;

// Greets a newly reached highest world: its picture, number and cards, with
// its own music; it remembers the world and its lobby music, and holds the
// back key until it closes.
class WorldOpenPopup : public PopupBase {
public:
    enum class Parts : int { kNormalWorld = 1, kLeagueWorld = 2, kAppRatingPopup = 11 };
    enum class AppRatingPopupParts : int { kRatingButton = 1, kCloseButton = 99 };
    static constexpr const char* WORLD_OPEN_BGM = "up_bgm";

    // One world's picture: the diorama, its shadow and the emblem.
    class BaseWorldOpenPart {
    public:
        enum class Parts : int { kDioramaTexture = 1, kDioramaShadowTexture = 2, kLogoSprite = 3 };

        explicit BaseWorldOpenPart(engine::GameObject* root);
        virtual ~BaseWorldOpenPart() = default;
        virtual void SetData(const TableLadderTierData& row);
        engine::GameObject* root() const { return _root.get(); }

    protected:
        const std::map<int, engine::GameObject*>& parts() const { return _parts; }

    private:
        engine::Ref<engine::GameObject> _root;
        std::map<int, engine::GameObject*> _parts;
        engine::Ref<engine::UITexture> _dioramaTexture, _dioramaShawdowTexture;
        engine::Ref<engine::UISprite> _logoSprite;
    };
    // The picture of a league world; it adds nothing.
    class LeagueWorldOpenPart : public BaseWorldOpenPart {
    public:
        using BaseWorldOpenPart::BaseWorldOpenPart;
    };
    // A story world: its picture, number and cards; a card's tap opens its
    // information as `OpenCardInfoPopup` does.
    class NormalWorldOpenPart : public BaseWorldOpenPart {
    public:
        enum class NormalWorldOpenParts : int { kWorldNameLabel = 10, kOpenCardListParent = 11 };

        explicit NormalWorldOpenPart(engine::GameObject* root);
        ~NormalWorldOpenPart() override;
        void SetData(const TableLadderTierData& row) override;
        engine::UILabel* worldNameLabel() const { return _worldNameLabel.get(); }
        int ShownCardCount() const;

    private:
        engine::Ref<engine::UILabel> _worldNameLabel;
        std::unique_ptr<WorldCardList> _openCardList;
    };

    WorldOpenPopup();
    ~WorldOpenPopup() override;
    void SetData(LadderTier tier);
    void ClosePopup() override;
    // A card not yet released answers with a toast instead of its information.
    void OpenCardInfoPopup(const InGameCard* card);
    void AppRatingButtonClick();
    void AppRatingCloseButtonClick();

    LadderTier currentTier() const { return _currentTier; }
    engine::UILabel* worldNameLabel() const { return _normalWorldOpenPart ? _normalWorldOpenPart->worldNameLabel() : nullptr; }
    int ShownCardCount() const { return _normalWorldOpenPart ? _normalWorldOpenPart->ShownCardCount() : 0; }
    engine::GameObject* appRatingPopupParent() const { return _appRatingPopupParent.get(); }

protected:
    void OnInitialize() override;

private:
    static void ReportMaxTier(LadderTier tier);
    std::unique_ptr<NormalWorldOpenPart> _normalWorldOpenPart;
    std::unique_ptr<LeagueWorldOpenPart> _leagueWorldOpenPart;
    engine::Ref<engine::GameObject> _appRatingPopupParent;
    LadderTier _currentTier = LadderTier::NONE;
    int _maxTrophyLimitValue = 0;
    LadderTier _appRatingTier = LadderTier::NONE;
};

}  // namespace krov
