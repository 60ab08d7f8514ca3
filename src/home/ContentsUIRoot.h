#pragma once

#include "cards/deck/DeckViewLobby.h"
#include "engine/Object.h"
#include "net/http/HTTPHandlerBase.h"

namespace krov {

// The root of the Lobby scene. Each time the scene loads it builds the
// lobby's frame (top bar, views and popups registered hidden), asks the game
// server for the lobby's user information and then opens the view that was
// on top when the lobby was left, or the home view.
class ContentsUIRoot : public engine::Component {
public:
    enum class RootParts : int {
        kFixedUI = 0, kChattingUI = 1, kLobbyMainUI = 2, kContentsView = 3, kAttachView = 4, kPopupView = 5
    };

    void RequestDataForOpenLastView();
    // A completion for a settings request: asks for the lobby's data again.
    void ResponseSendSettingStatus(const HTTPResponse& res, const HTTPHandlerBase::Param& param);
    void DataSettingFinish();
    void EnterToLobbyView();
    // The view on top of the back-button stack, or the home view when the
    // stack holds fewer than two entries; an unregistered number opens nothing.
    static void OpenLastView();

protected:
    void Awake() override;
    void Start() override;

private:
    // A reply the records could not take: the lobby would stay without a
    // view, so the player retries or goes back to the login.
    void OpenRetryPopup();
};

// The deck view's lobby: its top bar, its 3D units and its camera.
class LobbyOfDeckView : public DeckViewLobby {
public:
    void ShowTopBar() override;
    void ShowLobbyUnit(int cardTableNo) override;
    void MoveLobbyCamera(bool focus, float focusY) override;
    void InitializeMapInfoPage(engine::GameObject& page) override;
    bool IsMapInfoPageOpen(engine::GameObject& page) override;
    void OpenMapInfoPage(engine::GameObject& page, LadderTier tier) override;
    void CloseMapInfoPage(engine::GameObject& page) override;
    void ShowSoftTutorial(int softTutorialNo) override;
    void StartTutorial(int tableNo, TutorialAction additionalAction,
                       std::function<void(int nextSectionTutorialTableNo)> sectionEndAction) override;
    void SetTutorialFingerWorldPosition(engine::Vec3 worldPosition) override;
};

}  // namespace krov
