#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "shop/GetCardAnimationDirecting.h"
#include "shop/GrantFixture.h"
#include "shop/GrantNoticePopups.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/EmoticonMenu.h"
#include "widgets/ToastMessage.h"

using krov::DirectionType;
using krov::ProductData;
using krov::UIPopupNo;
using krov::WealthType;
using testsupport::Grant;

namespace {

class ProductDirectingTest : public testsupport::GrantFixture {
protected:
    ProductDirectingTest() {
        SetUIStrings({{1298, "Bonus gold"}, {983, "New card"}, {1222, "New guardian"}});
        owner = Build(R"({"name":"Owner","components":[{"type":"ProductDirectingComponent"}]})");
        directing = owner->GetComponent<krov::ProductDirectingComponent>();
    }
    void Start(const std::vector<ProductData>& grants, const std::vector<ProductData>& fromPack = {}) {
        directing->StartDirecting(0, grants, fromPack, {}, [this] { shown.push_back("end"); });
    }
    // What is on screen now: the open notice popup and what it shows.
    std::string OnScreen() const {
        krov::PopupBase* current = krov::PopupBase::current();
        if (auto* special = dynamic_cast<krov::ShopGetSpecialPopup*>(current); special && special->isOpen()) {
            if (special->cardDirecting() && special->cardDirecting()->gameObject().activeSelf())
                return "41 card " + std::to_string(special->cardDirecting()->cardTableData()->no());
            return "41 " + popups->Find("41_Special/10_OtherWealthParent/100_DirectingParent/2_WealthValue")
                               ->GetComponent<engine::UILabel>()
                               ->text();
        }
        if (current && current->isOpen()) return "open";
        return "none";
    }
    void CloseCurrent() {
        ASSERT_NE(krov::PopupBase::current(), nullptr);
        krov::PopupBase::current()->ClosePopup();
    }

    engine::GameObject* owner = nullptr;
    krov::ProductDirectingComponent* directing = nullptr;
};

TEST_F(ProductDirectingTest, AnnouncesGuardianCardEmoticonInTurnThenGoldThenEnds) {
    Start({Grant(WealthType::Card, 101, 1), Grant(WealthType::Gold, 0, 100), Grant(WealthType::CastleGuardian, 102, 1),
           Grant(WealthType::Emoticon, 2, 1)});
    EXPECT_EQ(OnScreen(), "41 card 102");
    Step();
    EXPECT_EQ(OnScreen(), "41 card 102");  // waits for the close
    CloseCurrent();
    Step();
    EXPECT_EQ(OnScreen(), "41 card 101");
    CloseCurrent();
    Step();
    auto* emoticon = Popup(UIPopupNo::kShopGetEmoticonPopup);
    ASSERT_TRUE(emoticon->isOpen());
    auto* notice = dynamic_cast<krov::ShopGetEmoticonPopup*>(emoticon);
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->emoticonMenu(), nullptr) << "the menu is added to the emoticon parent";
    EXPECT_EQ(notice->emoticonMenu()->emoticonTableData(), notice->emoticonTableData());
    EXPECT_FALSE(notice->emoticonMenu()->emoticonButtonList().empty()) << "the set's buttons";
    EXPECT_TRUE(shown.empty());
    emoticon->ClosePopup();
    Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"gain 1", "end"}));
    EXPECT_FALSE(directing->isDirecting());
}

TEST_F(ProductDirectingTest, NothingToShowEndsInsideTheCall) {
    // Experience, and a "special" grant that names a base card, show nothing.
    Start({Grant(WealthType::Exp, 0, 30), Grant(WealthType::Special, 101, 1)});
    EXPECT_EQ(shown, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(directing->isDirecting());
    EXPECT_EQ(OnScreen(), "none");
}

TEST_F(ProductDirectingTest, BonusGoldToastsPerGrantBeforeOneAnimation) {
    krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    Start({Grant(WealthType::Gold, 0, 10, DirectionType::Special), Grant(WealthType::Gold, 0, 20, DirectionType::Special),
           Grant(WealthType::Candy, 0, 5)});
    ASSERT_EQ(krov::ToastMessage::requests().size(), 2u);
    EXPECT_EQ(krov::ToastMessage::requests()[0].message, "Bonus gold");
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests()[0].time, 0.75f);
    EXPECT_EQ(shown, (std::vector<std::string>{"gain 1", "gain 2", "end"}));
}

// A card grant is announced with its own number; the card animation tells
// of a number the card table lacks, and the popup waits for its close.
TEST_F(ProductDirectingTest, ACardWithoutATableRowIsStillAnnouncedUnderItsNumber) {
    Start({Grant(WealthType::Card, 999, 1)});
    EXPECT_TRUE(Popup(UIPopupNo::kShopGetSpecialPopup)->isOpen());
    EXPECT_TRUE(log.Contains("[GetCardAnimationDirecting] SetData, cardTableData is null. tableNo= 999"));
    EXPECT_FALSE(log.Contains("[DirectingComponent]"));
    Step();
    EXPECT_TRUE(shown.empty());
    CloseCurrent();
    Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"end"}));
}

// A notice popup whose object is gone leaves an empty entry: the directing
// skips its announcements and goes on instead of opening a popup that no
// longer exists.
TEST_F(ProductDirectingTest, ADestroyedNoticePopupIsSkippedAndTheDirectingEnds) {
    engine().Destroy(&Popup(UIPopupNo::kShopGetSpecialPopup)->gameObject());
    Step();
    Start({Grant(WealthType::Card, 101, 1), Grant(WealthType::Gold, 0, 100), Grant(WealthType::CostumeCoin, 0, 3)});
    EXPECT_EQ(shown, (std::vector<std::string>{"gain 1", "end"}));
    EXPECT_FALSE(directing->isDirecting());
}

TEST_F(ProductDirectingTest, CostumeCoinsAreSummedIntoOneNotice) {
    Start({Grant(WealthType::CostumeCoin, 0, 3), Grant(WealthType::CostumeCoin, 0, 5)});
    EXPECT_EQ(OnScreen(), "41 + 8");
    CloseCurrent();
    Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"end"}));
}

// Coins past what an int holds add up to its end, not to a negative amount.
TEST_F(ProductDirectingTest, CostumeCoinsPastAnIntsRangeSumToItsEnd) {
    Start({Grant(WealthType::CostumeCoin, 0, 2'000'000'000), Grant(WealthType::CostumeCoin, 0, 2'000'000'000)});
    EXPECT_EQ(OnScreen(), "41 + 2147483647");
}

// The bonus gold toast shows its UI string as the sheet holds it: braces
// in it are text, not a format.
TEST_F(ProductDirectingTest, TheBonusGoldToastShowsItsTextAsWritten) {
    krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    SetUIStrings({{1298, "{{Bonus}} gold {0}"}});
    Start({Grant(WealthType::Gold, 0, 10, DirectionType::Special)});
    ASSERT_EQ(krov::ToastMessage::requests().size(), 1u);
    EXPECT_EQ(krov::ToastMessage::requests()[0].message, "{{Bonus}} gold {0}");
}

TEST_F(ProductDirectingTest, PackContentsOpenThePackPopupWithoutItsOwnTopBarRefresh) {
    Start({}, {Grant(WealthType::Gold, 0, 40, DirectionType::NONE, 1)});
    krov::PackOpenPopup* pack = PackPopup();
    ASSERT_NE(pack, nullptr);
    EXPECT_FALSE(pack->autoFixedUIUpdate());
    pack->ClosePopup();
    Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"end"}));  // no refresh of the whole bar
}

TEST_F(ProductDirectingTest, ARefusedDirectingNeverEndsAndADisabledOwnerIsFreedAgain) {
    Start({Grant(WealthType::Card, 101, 1)});
    ASSERT_TRUE(directing->isDirecting());
    directing->StartDirecting(0, {Grant(WealthType::Card, 103, 1)}, {}, {}, [this] { shown.push_back("refused end"); });
    EXPECT_TRUE(log.Contains("[DirectingComponent] StartDirecting, Already started other directing"));
    EXPECT_TRUE(shown.empty()) << "grants never shown are never reported ended";
    EXPECT_EQ(OnScreen(), "41 card 101");

    owner->SetActive(false);
    EXPECT_FALSE(directing->isDirecting());
    directing->StartDirecting(0, {Grant(WealthType::Gold, 0, 5)}, {}, {}, [this] { shown.push_back("inactive end"); });
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object"));
    EXPECT_TRUE(shown.empty()) << "an inactive owner starts no directing";
    owner->SetActive(true);
    CloseCurrent();
    Start({Grant(WealthType::Gold, 0, 5)});
    EXPECT_EQ(shown, (std::vector<std::string>{"gain 1", "end"}));
}

TEST_F(ProductDirectingTest, TheBoughtPacksBuffsAreAnnouncedAndItsPacksNameThePackOpening) {
    // Shop item pack 50: two of buff item 15, an item box, the silver and gold pack items 19 and 20.
    WriteRows("tabledata/802_ShopItemPack", {{{0, "50"}, {22, "1"}, {23, "15"}, {24, "2"}, {25, "2"}, {26, "1"}, {27, "1"},
                                             {28, "1"}, {29, "19"}, {30, "1"}, {31, "1"}, {32, "20"}, {33, "1"}}});
    krov::StorageUser::instance().SetUserNo(7);
    krov::UserDataPoolManager::instance().AddUserData(std::make_shared<krov::UserData>(
        7, "Seven", "seven", 1, 0, krov::LadderTier::Prologue, 0, krov::LadderTier::Prologue, 0));
    directing->StartDirecting(50, {}, {Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1),
                                       Grant(WealthType::Gold, 0, 20, DirectionType::NONE, 1)},
                              {}, [this] { shown.push_back("end"); });
    auto* item = Popup(UIPopupNo::kShopGetNewItemPopup);
    ASSERT_TRUE(item && item->isOpen()) << "the buff, not the item box";
    EXPECT_EQ(popups->Find("43_Item/2_ItemParent/2_CountLabel")->GetComponent<engine::UILabel>()->text(), "x 2");
    item->ClosePopup();
    Step();
    krov::PackOpenPopup* pack = PackPopup();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->packOpenObjectPath(), "packopenobject/" + krov::TableShopItem::GetData(20)->imageName())
        << "the highest of the bought pack's pack items";
    EXPECT_EQ(pack->packDirectionDataList().size(), 1u) << "equal grants merged";
    pack->ClosePopup();
    Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"end"}));
}

// A pack row with fewer counts than contents: the walk logs it and stops,
// keeping what it took before.
TEST_F(ProductDirectingTest, AShortCountListStopsTheWalkOfTheBoughtPacksContents) {
    // Shop item pack 51: buff item 15 twice, the second without its count.
    WriteRows("tabledata/802_ShopItemPack", {{{0, "51"}, {22, "1"}, {23, "15"}, {24, "2"}, {25, "1"}, {26, "15"}, {27, "-1"}}});
    directing->StartDirecting(51, {}, {}, {}, [this] { shown.push_back("end"); });
    EXPECT_TRUE(log.Contains("[DirectingComponent] ItemDirecting, shopItemCountList is not enough"));
    auto* item = Popup(UIPopupNo::kShopGetNewItemPopup);
    ASSERT_TRUE(item && item->isOpen()) << "the first content is shown";
    EXPECT_EQ(popups->Find("43_Item/2_ItemParent/2_CountLabel")->GetComponent<engine::UILabel>()->text(), "x 2");
    item->ClosePopup();
    Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"end"})) << "and only it";
}

// The additional data keeps only the pack items of its list, in order and
// with repeats, and the pack opening takes its picture, sound and merging
// from it instead of from the bought pack.
TEST_F(ProductDirectingTest, AdditionalDataNamesThePackOpeningsPacksPictureSoundAndMerging) {
    // Shop items 19 and 20 are packs, 2 is gold and 15 a buff.
    auto data = std::make_shared<const krov::ProductDirectingComponent::PackDirectingAdditionalData>(
        "ruck_gold_box", "kingdom_seasonbox_sound", false, false, std::vector<int>{20, 2, 19, 15, 20}, nullptr);
    EXPECT_EQ(data->packShopItemTableNoList(), (std::vector<int>{20, 19, 20}));
    directing->StartDirecting(0, {}, {Grant(WealthType::Gold, 0, 10, DirectionType::NONE, 1),
                                      Grant(WealthType::Gold, 0, 20, DirectionType::NONE, 1)},
                              {}, [this] { shown.push_back("end"); }, data);
    krov::PackOpenPopup* pack = PackPopup();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->packOpenObjectPath(), "packopenobject/ruck_gold_box");
    EXPECT_EQ(pack->packSoundName(), "kingdom_seasonbox_sound");
    EXPECT_EQ(pack->packDirectionDataList().size(), 2u) << "equal grants stay apart without merging";
    EXPECT_FALSE(pack->autoFixedUIUpdate());
    pack->ClosePopup();
    Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"end"}));
}

// The top bar's gains start in one frame, gold first, then the win-card
// coupons of plunder tickets, then candy, and the end follows at once.
TEST_F(ProductDirectingTest, GoldThenTicketsThenCandyGainWithoutWaiting) {
    Start({Grant(WealthType::Candy, 0, 5), Grant(WealthType::PlunderTicket, 0, 2), Grant(WealthType::Gold, 0, 30)});
    EXPECT_EQ(shown, (std::vector<std::string>{"gain 1", "gain 5", "gain 2", "end"}));
}

// Cards, specials, kingdom cards and kingdom specials are announced in that
// order whatever the order of the grants; 115 and 116 are specials of card 101.
TEST_F(ProductDirectingTest, CardKindsAreAnnouncedCardsFirstThenSpecialsThenTheKingdoms) {
    Start({Grant(WealthType::KingdomSpecial, 116, 1), Grant(WealthType::KingdomCard, 102, 1),
           Grant(WealthType::Special, 115, 1), Grant(WealthType::Card, 101, 1)});
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(OnScreen());
        CloseCurrent();
        Step();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"41 card 101", "41 card 115", "41 card 102", "41 card 116"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"end"}));
}

}  // namespace
