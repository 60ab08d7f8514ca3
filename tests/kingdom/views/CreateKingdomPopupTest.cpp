/*
 * Tries the kingdom creation popup on its own layout: it must find its input, button and coin
 * label once opened, and call the installed chat refresh once per creation.
 */
#include <gtest/gtest.h>

#include "KingdomViewFixture.h"
#include "kingdom/views/CreateKingdomPopup.h"

namespace create_kingdom_popup_test {

// The popup has no number of its own: it is tried under a spare one.
class CreateKingdomPopupTest : public kingdomtest::KingdomViewFixture {
protected:
    CreateKingdomPopupTest() : KingdomViewFixture({"UIPrefab/CreateKingdomPopup.json"}) {
        BuildPopups(R"({"name": "999_CreateKingdomPopup", "layout": "UIPrefab/CreateKingdomPopup"})");
        popup = krov::PopupBase::GetPopup<krov::CreateKingdomPopup>(static_cast<krov::UIPopupNo>(999));
        krov::CreateKingdomPopup::ChatRefresh::Install([this] { ++refreshes; });
    }
    // The callback counts through this fixture while Install keeps it beyond the object, so it is
    // cleared here; a later creation would otherwise write to a destroyed fixture.
    ~CreateKingdomPopupTest() override { krov::CreateKingdomPopup::ChatRefresh::Install(nullptr); }

    krov::CreateKingdomPopup* popup = nullptr;
    int refreshes = 0;
};

TEST_F(CreateKingdomPopupTest, FindsItsPartsWhenItOpensAndRefreshesTheKingdomChatOnCreation) {
    ASSERT_NE(popup, nullptr);
    popup->OpenDefaultPopup();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_NE(popup->kingdomNameInput(), nullptr);
    EXPECT_NE(popup->createButton(), nullptr);
    EXPECT_NE(popup->createCoinLabel(), nullptr);
    popup->OnCreate();
    EXPECT_EQ(refreshes, 1);
}

}  // namespace create_kingdom_popup_test
