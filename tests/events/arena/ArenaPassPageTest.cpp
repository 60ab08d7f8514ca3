#include "LobbyHomeFixture.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/arena/ArenaPassPage.h"
#include "framework/MessagePopup.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "rules/KROVUtil.h"
#include "shop/ProductDirecting.h"
#include "shopviews/EventShopPopup.h"
#include "state/StorageEvent.h"
#include "state/StorageShop.h"
#include "state/records/events/QuestData.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/content/EventTables.h"
#include "tables/core/TableUIString.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace arena_pass_page_test {

using krov::ArenaPassPage;
using krov::ArenaPassRewardInfoItem;
using krov::QuestData;
using State = ArenaPassRewardInfoItem::RewardState;

constexpr int64_t kNowMs = 1'800'000'000'000;

// A season running now with season quest 80 (steps 90: 10 trophies, 91: 20)
// and free quest 81 (steps 92: 10, 93: 30); every reward is three of shop
// item 1 (100 gold each); the pass is pack 1.
class ArenaPassPageTest : public lobbytest::LobbyHomeFixture {
protected:
    ArenaPassPageTest() {
        for (const char* path : {"UIPrefab/ArenaPassPage.json", "ListItem/ArenaPassRewardInfoItem.json"}) UseShippedData(path);
        CopySheetRow("601_Quest", 1, 80, {{"questType", "50"}, {"beginDetailNo", "90"}});
        CopySheetRow("601_Quest", 1, 81, {{"questType", "51"}, {"beginDetailNo", "92"}});
        for (const auto& [step, count, link] :
             std::vector<std::tuple<int, int, int>>{{90, 10, 91}, {91, 20, -1}, {92, 10, 93}, {93, 30, -1}})
            CopySheetRow("602_QuestDetail", 1, step,
                         {{"questCount", std::to_string(count)}, {"questLinkTableNo", std::to_string(link)},
                          {"itemCode1", "1"}, {"questRewardCount1", "3"}});
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
    }
    ArenaPassPage* Page() {
        LoadLobby();
        pending.clear();
        paths.clear();
        engine::GameObject* object = krov::ResourceLoader::CreatePrefab("UIPrefab/ArenaPassPage", engine().FindObject("UI Root"), false);
        auto* page = object->GetComponent<ArenaPassPage>();
        page->Initialize();
        return page;
    }
    static void Records(int score, int seasonStep = 90, int freeStep = 92) {
        auto& user = krov::StorageUser::instance();
        user.SetQuestData(80, std::make_shared<QuestData>(80, seasonStep, score, false, 0));
        user.SetQuestData(81, std::make_shared<QuestData>(81, freeStep, score, false, 0));
    }
    static std::shared_ptr<krov::LeagueScheduleData> Season(int64_t startMs = kNowMs - 1000) {
        return krov::LeagueScheduleData::ConvertToData(krov::HTTPResponse::Parse(
            R"({"no": 5, "startTime": ")" + std::to_string(startMs) + R"(", "endTime": ")" +
            std::to_string(kNowMs + 86'400'000) + R"(", "quests": [80, 81], "arenaPassShopItemPackTableNo": 1, "rewardLinks": []})"));
    }
    void Open(ArenaPassPage& page) {
        auto season = Season();
        page.OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
        Step();
    }
    static ArenaPassRewardInfoItem* Item(ArenaPassPage& page, int threshold) { return page.shownItems().at(threshold); }
};

TEST_F(ArenaPassPageTest, BothTracksShareOneItemPerThresholdAndAMissingStepHidesItsPart) {
    Records(0);
    ArenaPassPage* page = Page();
    Open(*page);
    EXPECT_TRUE(page->isOpen());
    EXPECT_EQ(page->questCountDataList(), (std::vector{10, 20, 30}));
    EXPECT_TRUE(Item(*page, 20)->seasonPassRewardPart()->isShown());
    EXPECT_FALSE(Item(*page, 20)->freePassRewardPart()->isShown()) << "the free track has no step at 20";
    EXPECT_FALSE(Item(*page, 30)->seasonPassRewardPart()->isShown());
    EXPECT_EQ(Item(*page, 10)->gameObject().Find("21_SeasonReward/3_Count")->GetComponent<engine::UILabel>()->text(), "300");
    // Score 0: the marker sits at the start of the first item's gauge.
    engine::GameObject* marker = page->gameObject().Find("11_ScrollPanel/11_TrophyInfo");
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(marker->position().x, Item(*page, 10)->gaugeSlider()->gameObject().position().x);
}

TEST_F(ArenaPassPageTest, WithoutThePassEverySeasonPartNeedsItAndSaysSo) {
    Records(25, 91, 93);  // every threshold up to 20 reached
    ArenaPassPage* page = Page();
    Open(*page);
    EXPECT_FALSE(page->isPurchasePass());
    EXPECT_TRUE(page->gameObject().Find("21_PassLock")->activeSelf());
    for (int threshold : {10, 20}) EXPECT_EQ(Item(*page, threshold)->seasonPassRewardPart()->currentRewardState(), State::kRequirePass);
    EXPECT_EQ(Item(*page, 10)->freePassRewardPart()->currentRewardState(), State::kComplete);
    EXPECT_EQ(Item(*page, 30)->freePassRewardPart()->currentRewardState(), State::kLock) << "25 of 30";
    Item(*page, 10)->seasonPassRewardPart()->ButtonClickAction();
    EXPECT_THAT(toasts, testing::ElementsAre(krov::TableUIString::GetUIString(1245)));

    krov::StorageShop::instance().AddEventShopItemPackData(std::make_shared<krov::ShopItemPackData>(1, 1, "", ""));
    page->CheckPurchase();
    page->SetUI(false);
    EXPECT_EQ(Item(*page, 20)->seasonPassRewardPart()->currentRewardState(), State::kReceivable);
    EXPECT_EQ(page->currRewardReceiableQuestCount(), 20);
}

TEST_F(ArenaPassPageTest, ASeasonStartingLaterClosesThePage) {
    ArenaPassPage* page = Page();
    bool closed = false;
    page->SetOnClose([&closed] { closed = true; });
    auto season = Season(kNowMs + 60'000);
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    EXPECT_FALSE(page->isOpen());
    EXPECT_TRUE(closed);
}

TEST_F(ArenaPassPageTest, TheGoldLimitIsCheckedOnTheGrantedQuantity) {
    Records(10, 90, 92);
    // 250 short of the limit: one item's 100 would pass, the 300 granted would not.
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, krov::KROVUtil::GetWealthLimitValue(krov::WealthType::Gold) - 250);
    ArenaPassPage* page = Page();
    Open(*page);
    ArenaPassRewardInfoItem* first = Item(*page, 10);
    ASSERT_EQ(first->freePassRewardPart()->currentRewardState(), State::kReceivable);
    first->freePassRewardPart()->ButtonClickAction();
    EXPECT_TRUE(paths.empty()) << "nothing is sent";
    krov::MessagePopup* ask = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(ask, nullptr);
    bool says = false;
    for (auto* label : ask->gameObject().GetComponentsInChildren<engine::UILabel>(true))
        says = says || label->text() == krov::TableUIString::GetUIString(761);
    EXPECT_TRUE(says);
}

TEST_F(ArenaPassPageTest, AReplyWithoutProductsStillDirectsItsOneShopItem) {
    Records(10, 90, 92);
    ArenaPassPage* page = Page();
    Open(*page);
    std::vector<krov::GrantTopBarLink::Part> gains;
    auto& topBar = krov::GrantTopBarLink::Get();
    const auto keep = topBar.showGain;
    topBar.showGain = [&gains](engine::Vec3, krov::GrantTopBarLink::Part part) { gains.push_back(part); };
    Item(*page, 10)->freePassRewardPart()->ButtonClickAction();
    ASSERT_EQ(paths, (std::vector<std::string>{"quest/reward"}));
    EXPECT_EQ(bodies.back()["tableNo"], 81);
    Answer(R"({"wealth": [], "items": [], "emoticons": [], "shopItemTableNos": [1], "products": [], "productsFromPack": []})");
    topBar.showGain = keep;
    EXPECT_THAT(gains, testing::ElementsAre(krov::GrantTopBarLink::Part::kGold)) << "the gold of shop item 1 flies";
}

TEST_F(ArenaPassPageTest, TheLockOpensTheEventShopOnThePassAloneAndItsCloseUnlocks) {
    for (const char* path : {"UIPrefab/EventShopPopup.json", "ListItem/EventShopButton.json", "ListItem/EventShopPack.json",
                             "ListItem/EventShopPackArenaPass.json", "UIPrefab/BoosterPackDetailInfoTooltip.json"})
        UseShippedData(path);
    krov::EventShopOpening::Install(std::make_shared<krov::EventShopOpeningOfPopup>());
    // Shop 11 comes first and sells another pack; shop 12 sells the pass (pack 1).
    CopySheetRow("1106_EventShop", 1, 11, {{"shopOrder", "1"}, {"itemInfo1", "2"}, {"itemInfo2", "-1"}, {"itemInfo3", "-1"}});
    CopySheetRow("1106_EventShop", 1, 12, {{"shopOrder", "2"}, {"eventUIType", "8"}, {"itemInfo1", "1"}, {"itemInfo2", "-1"}, {"itemInfo3", "-1"}});
    auto running = [](std::vector<int> shops) {
        std::string array;
        for (int no : shops)
            array += std::string(array.empty() ? "" : ",") + R"({"contentsType": 10, "eventType": 9, "startTime": 0, "endTime": )" +
                     std::to_string(kNowMs + 86'400'000) + R"(, "increase": )" + std::to_string(no) + "}";
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[" + array + "]"));
    };
    Records(0);
    ArenaPassPage* page = Page();
    Open(*page);
    auto* shop = krov::PopupBase::GetPopup<krov::EventShopPopup>(krov::UIPopupNo::kEventShopPopup);
    engine::GameObject* lock = page->gameObject().Find("21_PassLock/11_Button");

    running({11});
    lock->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_THAT(toasts, testing::ElementsAre(krov::TableUIString::GetUIString(961)));
    EXPECT_FALSE(shop->isOpen());

    running({11, 12});
    lock->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(shop->isOpen());
    ASSERT_EQ(shop->shownButtons().size(), 1u);
    EXPECT_EQ(shop->shownButtons()[0]->eventShopTableData()->no(), 12);
    krov::StorageShop::instance().AddEventShopItemPackData(std::make_shared<krov::ShopItemPackData>(1, 1, "", ""));
    shop->ClosePopup();
    EXPECT_TRUE(page->isPurchasePass()) << "the close checks the purchase again";

    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]"));
    krov::EventShopOpening::Install(nullptr);
}

}  // namespace arena_pass_page_test
