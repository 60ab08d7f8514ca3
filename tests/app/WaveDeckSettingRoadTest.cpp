/*
 * Walks a player's road through the lobby: a click opens the battle menu page, the page is
 * switched to the wave mode, and its panel's deck shortcut has to open the popup. The cards and
 * the selected slot go into the user storage first, because the popup is checked against them at
 * the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LobbyRoadFixture.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/wave/WaveDeckSettingPopup.h"
#include "modes/wave/WaveMode.h"
#include "state/CardRecords.h"

namespace {

// The shipped lobby: the wave panel's deck shortcut opens the registered
// wave deck setting on the selected slot.
class WaveDeckSettingRoadTest : public testsupport::LobbyRoadFixture {};

TEST_F(WaveDeckSettingRoadTest, TheWavePanelOpensTheShippedWaveDeckSetting) {
    EnterLobby();
    auto& user = krov::StorageUser::instance();
    // Three cards are owned but the unit tab is expected to count 2, since 109 is a spell card.
    for (int no : {101, 102, 109}) user.SetCardData(std::make_shared<krov::CardData>(no, no, 1, 1, 0, 0, 0, 0), false);
    user.userData()->privateUserData()->waveDeckData()->SetSelectDeckSlotIdx(1);
    Click("200_WrappedUI/450_Bottom/1_Play");
    auto* page = engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage")->GetComponent<krov::BattleMenuPage>();
    ASSERT_NE(page, nullptr);
    page->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::Wave);
    // The cast gives null when another mode's panel is current, so the assertion below also proves
    // that the switch to Wave took effect.
    auto* panel = dynamic_cast<krov::BattleMenuPageModeDetailComponentWave*>(page->currentPanel());
    ASSERT_NE(panel, nullptr);

    panel->WaveDeckSettingButtonClick();
    auto* popup = krov::PopupBase::GetPopup<krov::WaveDeckSettingPopup>(krov::UIPopupNo::kWaveDeckSettingPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->currDeckSlotIdx(), 1);
    EXPECT_FALSE(popup->tileItems().empty()) << "the wave rule's lanes are drawn";
    EXPECT_EQ(popup->cardItems().size(), 2u) << "the unit tab lists the owned units";
    popup->ClosePopup();
    EXPECT_FALSE(popup->isOpen());
}

}  // namespace
