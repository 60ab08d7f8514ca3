#pragma once

#include <functional>

#include "engine/Link.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace krov {

enum class LadderTier : int;

// What the deck view asks of the lobby around it: the top bar, the 3D lobby
// and its camera, the story's world map page, the soft tutorial and the
// tutorial driver.
class DeckViewLobby : public engine::RequiredLink<DeckViewLobby, "DeckViewLobby"> {
public:
    // The top bar in its normal display mode with the user's level.
    virtual void ShowTopBar() = 0;
    // The lobby's 3D scene shows the units of that card row.
    virtual void ShowLobbyUnit(int cardTableNo) = 0;
    // The lobby camera moves to that height and zooms onto the view (true),
    // or goes back to its origin (false), over 1 s.
    virtual void MoveLobbyCamera(bool focus, float focusY) = 0;
    // The world map page laid out in the view: set up once, then opened at a
    // tier and closed.
    virtual void InitializeMapInfoPage(engine::GameObject& page) = 0;
    virtual bool IsMapInfoPageOpen(engine::GameObject& page) = 0;
    virtual void OpenMapInfoPage(engine::GameObject& page, LadderTier tier) = 0;
    virtual void CloseMapInfoPage(engine::GameObject& page) = 0;
    virtual void ShowSoftTutorial(int softTutorialNo) = 0;

    // The view's part of a tutorial step; it calls processFinishAction once
    // (true: go on with the section). blockerSettingAction raises or lowers
    // the step's input blocker.
    using TutorialAction = std::function<void(int tableNo, bool isSaveConditionSatisfy,
                                              std::function<void(bool)> blockerSettingAction,
                                              std::function<void(bool)> processFinishAction)>;
    virtual void StartTutorial(int tableNo, TutorialAction additionalAction,
                               std::function<void(int nextSectionTutorialTableNo)> sectionEndAction) = 0;
    virtual void SetTutorialFingerWorldPosition(engine::Vec3 worldPosition) = 0;
};

}  // namespace krov
