#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "lobby/BattleMenuPageBase.h"
#include "lobby/LobbySceneFixture.h"
#include "support/OpenCountingView.h"

namespace lobbytest {

// The views of later areas count their openings.
using StandInView = testsupport::OpenCountingView;

// The kingdom information view of a later area: records the kingdoms it was opened on.
class StandInKingdomInfoView : public StandInView, public krov::ContentsSetDataView {
public:
    void OpenViewWithSetData(int64_t kingdomNo) override {
        kingdoms.push_back(kingdomNo);
        OpenView();
    }
    std::vector<int64_t> kingdoms;
};

// The battle menu page of a later area: records the modes it was opened on.
class StandInBattleMenuPage : public krov::BattleMenuPageBase {
public:
    void OpenPageWithSpecifiedBattleMode(krov::BattleModeType mode) override {
        modes.push_back(mode);
        OpenPage();
    }
    // The page keeps the lobby-crossing flag itself, as the battle menu page does.
    bool OpenPage() override {
        if (!krov::BattleMenuPageBase::OpenPage()) return false;
        _isPageOpen = true;
        return true;
    }
    bool ClosePage() override {
        _isPageOpen = false;
        return krov::BattleMenuPageBase::ClosePage();
    }
    bool IsOtherPageOpen() const override { return isArenaPassPageOpen; }
    void CloseOtherOpendPage() override { isArenaPassPageOpen = false; }
    void OpenArenaPassPage() override;
    bool IsArenaPassPageOpen() const override { return isArenaPassPageOpen; }
    std::vector<krov::BattleModeType> modes;
    bool isArenaPassPageOpen = false;
};

// Registers every feature's components with the home's, and gives the scene
// the home's root and stand-ins for the views of later areas (deck 1, kingdom
// 10 and 20, the battle menu page). Out of line, with the page's arena pass,
// so that the tests that include this fixture do not rebuild on a change to
// the modes.
void AddLobbyHome(nlohmann::ordered_json& scene);

// Puts the account past the tutorial's end: the home view leads it to no tutorial step.
void PassTheTutorial();

// The shipped Lobby scene as the home shows it, to an account past the tutorial's end.
class LobbyHomeFixture : public LobbySceneFixture {
protected:
    LobbyHomeFixture() {
        EditLobbyScene(AddLobbyHome);
        PassTheTutorial();
    }

    StandInView* StandIn(krov::UIViewNo no) { return dynamic_cast<StandInView*>(View(no)); }
};

}  // namespace lobbytest
