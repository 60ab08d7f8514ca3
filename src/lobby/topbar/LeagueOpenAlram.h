#pragma once

#include <functional>

#include "engine/Object.h"
#include "framework/enums/LadderTier.h"

namespace engine {
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

// The alert of a step from one ladder tier to the next: both tiers' map
// pictures and names for a few seconds, an additional directing object the
// caller may switch on and, at the review tier, the request to rate the game.
// Created anew for each tier change; it lives until it hides itself.
class LeagueOpenAlram : public engine::Component {
public:
    enum class Parts : int { DirectingTrans = 1, kAppRatingPopup = 11 };
    enum class DirectingParts : int {
        PrevDioramaTexture = 1, PrevTierNameLabel = 2, CurrentDioramaTexture = 3, CurrentTierNameLabel = 4,
        AdditionalDirectingParent = 10
    };
    enum class AppRatingPopupParts : int { kRatingButton = 1, kCloseButton = 99 };
    static constexpr float DIRECTING_TIME = 5.0f;

    void SetDataAndDirectingOn(LadderTier prevTier, LadderTier currentTier, std::function<void()> offAction);
    // One tier alone: both pictures show it, only the first name is written.
    void SetDataAndDirectingOn(LadderTier tier, std::function<void()> offAction);
    void SetAdditionalDirectingActive(bool isActive);
    void DirectingOff();
    // Shows the alert and schedules its end.
    void DirecingOn();
    void AppRatingButtonClick();
    void AppRatingCloseButtonClick();

    engine::GameObject* directingObject() const { return _directingObj; }
    engine::GameObject* additionalDirectingParent() const { return _additionalDirectingParent; }
    engine::GameObject* appRatingPopup() const { return _appRatingPopupParent; }
    const engine::UILabel* prevTierName() const { return _prevTierName; }
    const engine::UILabel* currentTierName() const { return _currentTierName; }

private:
    void Initialize();

    engine::GameObject* _directingObj = nullptr;
    engine::UITexture* _prevDioramaTexture = nullptr;
    engine::UITexture* _currentDioramaTexture = nullptr;
    engine::UILabel* _prevTierName = nullptr;
    engine::UILabel* _currentTierName = nullptr;
    engine::GameObject* _additionalDirectingParent = nullptr;
    engine::UIButton* _button = nullptr;
    engine::GameObject* _appRatingPopupParent = nullptr;
    engine::UIButton* _appRatingButton = nullptr;
    engine::UIButton* _appRatingCloseButton = nullptr;
    bool _isInitialize = false;
    std::function<void()> _directingOffAction;
    LadderTier _currTier = LadderTier::NONE;
    LadderTier _appRatingTier = LadderTier::NONE;
};

}  // namespace krov
