// The kingdom's own cards as the road's game server gives them: the client's
// kingdom requests, sent by the shipped lobby, are answered by the answers of
// tests/peers/road (through its answer.js, which keeps what the server keeps of
// the kingdom from one request to the next), and the kingdom records and views
// show what came back. The kingdom battle screens lie below the kingdom main
// view, which no screen of the lobby opens, so no input script reaches them:
// here they are opened as their openers do.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "LobbyRoadFixture.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "kingdom/cards/KingdomCardInfoItem.h"
#include "kingdom/cards/KingdomCardListView.h"
#include "kingdom/cards/KingdomHistorySimpleInfo.h"
#include "kingdom/views/KingdomBattleRewardViews.h"
#include "kingdom/views/KingdomMainView.h"
#include "kingdom/views/KingdomRewardWidgets.h"
#include "net/http/KingdomCardRequests.h"
#include "net/http/KingdomRequests.h"
#include "state/DeckRecords.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/StorageUser.h"
#include "support/TempDir.h"
#include "tables/battle/CardTables.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableSingleton.h"
#include "wire/http/ServerTimeManager.h"

namespace krov::testpaths {
const char* NodeExecutable();
const char* PeersDir();
}  // namespace krov::testpaths

namespace {

using krov::UnitSummonType;

constexpr uint64_t kKingdomNo = 55;  // the sample state's kingdom
const std::string kMain = "UI Root/3_ContentsView/11_KingdomMainView";
const std::string kBattleInfo = "UI Root/3_ContentsView/14_KingdomBattleInfoView";
const std::string kDeckSetting = "UI Root/3_ContentsView/15_KingdomDeckSettingView";
const std::string kCardList = "UI Root/3_ContentsView/16_KingdomCardListView";
const std::string kShop = "UI Root/3_ContentsView/17_KingdomCardDetailView";
const std::string kBuyPopup = "UI Root/5_PopupView/197_KingdomItemBuyPopup";
const std::string kUpgradePopup = "UI Root/5_PopupView/101_KingdomNonUnitUpgradePopup";
const std::string kCardInfoPopup = "UI Root/5_PopupView/121_KingdomCardInfoPopup";
const std::string kSpecialPopup = "UI Root/5_PopupView/123_KingdomCardSpecialInfoPopup";

class KingdomPeerRoadTest : public testsupport::LobbyRoadFixture {
protected:
    void SetUp() override {
        if (!*krov::testpaths::NodeExecutable()) GTEST_SKIP() << "no Node for the road's answers";
    }

    // Each waiting request answered as the road's game server answers it; a path it does not serve fails.
    void AnswerByPeer() {
        for (int replies = 0; !pending.empty() && replies < 50; ++replies) {
            const size_t at = paths.size() - pending.size();
            std::string answer;
            if (PeerAnswer(paths[at], bodies[at].dump(), answer))
                Reply(answer);
            else
                FailFront();
        }
        EXPECT_TRUE(pending.empty()) << "the requests came to an end";
    }
    bool PeerAnswer(const std::string& path, const std::string& body, std::string& answer) {
        const std::string bodyFile = place_.path() + "/body.json";
        std::ofstream(bodyFile) << body;
        const std::string command = std::string("'") + krov::testpaths::NodeExecutable() + "' '" +
                                    krov::testpaths::PeersDir() + "/road/answer.js' '" + path + "' '" + bodyFile +
                                    "' '" + place_.path() + "/ledger.json'";
        FILE* out = popen(command.c_str(), "r");
        if (!out) return false;
        char buffer[4096];
        for (size_t read; (read = fread(buffer, 1, sizeof buffer, out)) > 0;) answer.append(buffer, read);
        const int status = pclose(out);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The signed-in account's kingdom, as its information reply gives it. The road's server writes its
    // times from its own clock: the device and the lobby server are set to that clock first.
    std::shared_ptr<krov::KingdomData> Kingdom() {
        const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch()).count();
        wallClock().SetUtcMs(now);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(now)));
        std::shared_ptr<krov::KingdomData> kingdom;
        krov::KingdomRequests::instance().RequestKingdomInfo(
            kKingdomNo, [&kingdom](const std::shared_ptr<krov::KingdomData>& data, bool) { kingdom = data; }, true);
        AnswerByPeer();
        return kingdom;
    }
    static bool Likes(int cardTableNo) {
        const auto me = krov::StorageUser::instance().userData();
        return me && me->kingdomPrivateUserData() && me->kingdomPrivateUserData()->IsUserLikeCard(cardTableNo);
    }
    // The copies the account gave to its kingdom, of the rarity of card 101, and the day's copies given to
    // the kingdom; -1 without its private kingdom record.
    static std::pair<int, int> Donated() {
        const auto me = krov::StorageUser::instance().userData();
        const auto* data = me ? me->kingdomPrivateUserData().get() : nullptr;
        if (!data) return {-1, -1};
        const auto counts = data->GetDonationCountDictionary();
        const int* ofRarity = counts.Find(krov::TableCard::GetData(101)->rarity());
        return {ofRarity ? *ofRarity : 0, data->GetDonationDailyTotalCount(krov::DonationType::Kingdom)};
    }
    // The likes the account may still give; -1 without its private kingdom record.
    static int LikesLeft() {
        const auto me = krov::StorageUser::instance().userData();
        return me && me->kingdomPrivateUserData() ? me->kingdomPrivateUserData()->kingdomLikeLeftCount() : -1;
    }
    static uint64_t Points(const krov::KingdomData& kingdom) {
        return kingdom.GetKingdomWealthQuantity(krov::WealthType::KingdomPoint);
    }
    std::string Shown(const std::string& path) {
        engine::GameObject* object = engine().FindObject(path);
        const auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : "(no label at " + path + ")";
    }

    bool Active(const std::string& path) {
        engine::GameObject* object = engine().FindObject(path);
        return object && object->activeInHierarchy();
    }
    // The cards the shown items of a grid hold, by the table number they show, in the grid's order.
    std::vector<int> CardsShown(const std::string& grid) {
        std::vector<int> shown;
        if (engine::GameObject* parent = engine().FindObject(grid))
            for (engine::GameObject* child : parent->children())
                if (auto* item = child->GetComponent<krov::KingdomCardInfoItem>(); item && child->activeSelf() && item->cardData())
                    shown.push_back(item->cardData()->tableNo());
        return shown;
    }
    // The path of the shown item of a grid that holds the kingdom card of that origin number.
    std::string ItemOf(const std::string& grid, int originTableNo) {
        std::map<std::string, int> sameName;
        if (engine::GameObject* parent = engine().FindObject(grid))
            for (engine::GameObject* child : parent->children()) {
                const int index = sameName[child->name()]++;
                auto* item = child->GetComponent<krov::KingdomCardInfoItem>();
                if (item && child->activeSelf() && item->cardData() && item->cardData()->originTableNo() == originTableNo)
                    return grid + "/" + child->name() + "[" + std::to_string(index) + "]";
            }
        ADD_FAILURE() << "no item of card " << originTableNo << " in " << grid;
        return grid;
    }
    // The path of the button of that name below an object.
    std::string ButtonNamed(const std::string& below, const std::string& name) {
        const std::function<std::string(engine::GameObject&, const std::string&)> find =
            [&](engine::GameObject& object, const std::string& path) -> std::string {
            for (engine::GameObject* child : object.children()) {
                const std::string at = path + "/" + child->name();
                if (child->name() == name && child->GetComponent<engine::UIButton>()) return at;
                if (std::string found = find(*child, at); !found.empty()) return found;
            }
            return "";
        };
        engine::GameObject* root = engine().FindObject(below);
        const std::string found = root ? find(*root, below) : "";
        EXPECT_FALSE(found.empty()) << "no button " << name << " below " << below;
        return found;
    }
    // A tap on the shown button at that path.
    void Tap(const std::string& path) {
        ASSERT_TRUE(Active(path)) << path;
        ClickObject(path);
        Step();
    }

    // Changes what the road's server keeps of the account's kingdom, as if earlier requests had made them.
    void KeepInLedger(const nlohmann::json& changes) {
        const std::string file = place_.path() + "/ledger.json";
        nlohmann::json ledger = nlohmann::json::parse(std::ifstream(file), nullptr, false);
        ASSERT_TRUE(ledger.is_object()) << "the server keeps the kingdom once it has answered for it";
        ledger[std::to_string(krov::StorageUser::instance().userNo())].update(changes);
        std::ofstream(file) << ledger.dump();
    }

    // The lobby entered and the kingdom main view opened as its openers open it, on the main view itself;
    // none when it did not open there.
    krov::KingdomMainView* EnterKingdomMain() {
        EnterLobby();
        if (!(kingdom_ = Kingdom())) return nullptr;
        auto* main = dynamic_cast<krov::KingdomMainView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomMainView));
        if (!main) return nullptr;
        main->OpenViewWithSetData();
        AnswerByPeer();
        return Active(kMain) ? main : nullptr;
    }

    engine::LogCapture log;
    testsupport::TempDir place_;
    std::shared_ptr<krov::KingdomData> kingdom_;
};

TEST_F(KingdomPeerRoadTest, TheKingdomComesWithItsCastleGuardianDeckSpecialsSkinsPointsAndTheAccountsLikes) {
    EnterLobby();
    const auto kingdom = Kingdom();
    ASSERT_NE(kingdom, nullptr);
    ASSERT_NE(kingdom->GetKingdomNonUnitCardData(UnitSummonType::Camp), nullptr);
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(UnitSummonType::Camp)->unitLevel(), 1);
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(UnitSummonType::Guardian)->unitLevel(), 2);
    ASSERT_TRUE(kingdom->kingdomDeckDataDictionary().Contains(1));
    EXPECT_EQ((*kingdom->kingdomDeckDataDictionary().Find(1))->cardUnitNoList(), (std::vector<uint64_t>{101, 102}));
    ASSERT_NE(kingdom->GetKingdomCardData(101), nullptr);
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->tableNo(), 170) << "the special in use restyles its card";
    ASSERT_NE(kingdom->GetSpecialDataList(101), nullptr);
    EXPECT_EQ(kingdom->GetSpecialDataList(101)->size(), 2u);
    const auto* castleSkins = kingdom->kingdomNonUnitCostumeDataList().Find(krov::KingdomSkinType::Camp);
    ASSERT_NE(castleSkins, nullptr);
    EXPECT_TRUE((*castleSkins)[0]->used());
    EXPECT_EQ(Points(*kingdom), 1000u);
    EXPECT_TRUE(Likes(101));
    EXPECT_FALSE(Likes(102));
    EXPECT_EQ(LikesLeft(), 2);
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->like(), 3) << "the account's like and the two knights'";
}

TEST_F(KingdomPeerRoadTest, EachKingdomCardRequestIsAnsweredWithTheRecordsItChanges) {
    EnterLobby();
    const auto kingdom = Kingdom();
    ASSERT_NE(kingdom, nullptr);
    auto& kingdoms = krov::KingdomRequests::instance();
    auto& cards = krov::KingdomCardRequests::instance();

    kingdoms.RequestKingdomDeckSetting(kKingdomNo, 1, 2, 103, nullptr);
    AnswerByPeer();
    EXPECT_EQ((*kingdom->kingdomDeckDataDictionary().Find(1))->cardUnitNoList(), (std::vector<uint64_t>{101, 103}));

    cards.RequestKingdomNonUnitUpgrade(kKingdomNo, UnitSummonType::Camp, nullptr);
    AnswerByPeer();
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(UnitSummonType::Camp)->unitLevel(), 2);
    EXPECT_EQ(kingdom->kingdomExp(), 10) << "the castle's first level-up in the upgrade cost table";
    EXPECT_EQ(Points(*kingdom), 975u);
    // The next level-up starts from the level the first one reached.
    cards.RequestKingdomNonUnitUpgrade(kKingdomNo, UnitSummonType::Camp, nullptr);
    AnswerByPeer();
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(UnitSummonType::Camp)->unitLevel(), 3);
    EXPECT_EQ(kingdom->kingdomExp(), 30) << "the castle's second level-up adds its own exp";
    EXPECT_EQ(Points(*kingdom), 925u);

    // Each spending is taken from what the earlier ones left; a card held is not sold again.
    for (int i = 0; i < 2; ++i) {
        cards.RequestKingdomCardBuy(kKingdomNo, 104, nullptr);
        AnswerByPeer();
        ASSERT_NE(kingdom->GetKingdomCardData(104), nullptr);
        EXPECT_EQ(Points(*kingdom), 725u) << "a card of rarity 2, bought once";
    }
    cards.RequestKingdomCardSpecialBuy(kKingdomNo, 116, nullptr);
    AnswerByPeer();
    EXPECT_EQ(Points(*kingdom), 425u) << "card 101's fusion special";
    ASSERT_NE(kingdom->GetSpecialDataList(101), nullptr);
    EXPECT_EQ(kingdom->GetSpecialDataList(101)->size(), 3u) << "special 116 bought";
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->tableNo(), 170) << "a special bought is not in use";
    // An emblem part, for its logo-table price, is the kingdom's but not applied; one held is not sold again.
    for (int i = 0; i < 2; ++i) {
        cards.RequestKingdomMarkBuy(kKingdomNo, krov::LogoType::Pattern, 8, nullptr);
        AnswerByPeer();
        EXPECT_TRUE(kingdom->HasMark(krov::LogoType::Pattern, 8));
        EXPECT_EQ(Points(*kingdom), 325u) << "the pattern of logo row 8, bought once";
    }
    const auto emblem = kingdom->GetKingdomCurrentMarkTableNoDictionary();
    ASSERT_TRUE(emblem && emblem->Find(krov::LogoType::Pattern));
    EXPECT_EQ(*emblem->Find(krov::LogoType::Pattern), 1) << "the emblem keeps its pattern";

    // A like takes one of the account's likes left; the member record that says so keeps its other likes.
    cards.RequestKingdomCardLike(kKingdomNo, 102, true, nullptr);
    AnswerByPeer();
    EXPECT_TRUE(Likes(102));
    EXPECT_TRUE(Likes(101));
    EXPECT_EQ(kingdom->GetKingdomCardData(102)->like(), 1);
    EXPECT_EQ(LikesLeft(), 1);

    cards.RequestKingdomCardLike(kKingdomNo, 101, false, nullptr);
    AnswerByPeer();
    EXPECT_FALSE(Likes(101));
    EXPECT_TRUE(Likes(102));
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->like(), 2) << "the knights' likes stay";
    EXPECT_EQ(LikesLeft(), 2);

    cards.RequestKingdomCardLikeReset(kKingdomNo, nullptr);
    AnswerByPeer();
    EXPECT_FALSE(Likes(102));
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->like(), 0);
    EXPECT_EQ(LikesLeft(), 3);

    cards.RequestUseKingdomSpecial(kKingdomNo, 101, 115, nullptr);
    AnswerByPeer();
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->tableNo(), 115);

    std::shared_ptr<krov::CardData> upgraded;
    cards.RequestKingdomCardUpgrade(kKingdomNo, 102, [&upgraded](const auto& card) { upgraded = card; });
    AnswerByPeer();
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->level(), 2);
    // A like's reply lists the card as the kingdom holds it now.
    cards.RequestKingdomCardLike(kKingdomNo, 102, true, nullptr);
    AnswerByPeer();
    EXPECT_TRUE(Likes(102));
    EXPECT_EQ(kingdom->GetKingdomCardData(102)->level(), 2) << "the like keeps the card's level";

    // A donation moves the copies from the account's card to the kingdom's; more copies than the account
    // holds are not given.
    const int kingdomCopies = kingdom->GetKingdomCardData(101)->quantity();
    bool donated = false;
    cards.RequestKingdomCardDonate(kKingdomNo, 101, 2, [&donated] { donated = true; });
    AnswerByPeer();
    EXPECT_TRUE(donated);
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->quantity(), kingdomCopies + 2);
    EXPECT_EQ(krov::StorageUser::instance().GetCardDataByOriginTableNo(101)->quantity(), 3) << "five held";
    EXPECT_EQ(Donated(), std::make_pair(2, 2)) << "the reply's donation lists merged into the private record";
    cards.RequestKingdomCardDonate(kKingdomNo, 101, 6, nullptr);
    AnswerByPeer();
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->quantity(), kingdomCopies + 2);
    EXPECT_EQ(Donated(), std::make_pair(2, 2));

    // The kingdom's information gives back all that was bought, set and used.
    const auto again = Kingdom();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetKingdomNonUnitCardData(UnitSummonType::Camp)->unitLevel(), 3);
    EXPECT_EQ(again->kingdomExp(), kingdom->kingdomExp());
    EXPECT_EQ(again->GetKingdomCardData(102)->level(), 2);
    EXPECT_EQ(again->GetKingdomCardData(101)->quantity(), kingdomCopies + 2) << "the copies donated";
    EXPECT_EQ(again->GetKingdomCardData(101)->tableNo(), 115) << "the special in use";
    EXPECT_EQ(Donated(), std::make_pair(2, 2)) << "the new member list's record is filled again from the same reply";
    EXPECT_EQ((*again->kingdomDeckDataDictionary().Find(1))->cardUnitNoList(), (std::vector<uint64_t>{101, 103}));
    EXPECT_EQ(Points(*again), Points(*kingdom));
}

// The server spends no more than the kingdom holds: a purchase or level-up its points left do not pay leaves
// the kingdom as it was.
TEST_F(KingdomPeerRoadTest, WhatThePointsLeftDoNotPayIsNeitherBoughtNorLevelledUp) {
    EnterLobby();
    const auto kingdom = Kingdom();
    ASSERT_NE(kingdom, nullptr);
    KeepInLedger({{"spent", 995}});
    auto& cards = krov::KingdomCardRequests::instance();
    cards.RequestKingdomCardBuy(kKingdomNo, 104, nullptr);
    AnswerByPeer();
    EXPECT_EQ(kingdom->GetKingdomCardData(104), nullptr) << "card 104 costs 200";
    EXPECT_EQ(Points(*kingdom), 5u);
    cards.RequestKingdomNonUnitUpgrade(kKingdomNo, UnitSummonType::Camp, nullptr);
    AnswerByPeer();
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(UnitSummonType::Camp)->unitLevel(), 1) << "the castle's level-up costs 25";
    EXPECT_EQ(Points(*kingdom), 5u);
}

// The kingdom rises a level from its information view once its exp fills the level, the rest carried on; the
// settings saved, emblem included, are those the next information gives back.
TEST_F(KingdomPeerRoadTest, TheKingdomRisesALevelOnItsExpAndKeepsTheSettingsSaved) {
    EnterLobby();
    auto kingdom = Kingdom();
    ASSERT_NE(kingdom, nullptr);
    KeepInLedger({{"exp", 2500}});
    kingdom = Kingdom();
    ASSERT_NE(kingdom, nullptr);
    ASSERT_EQ(kingdom->kingdomExp(), 2500);
    const std::string info = "UI Root/3_ContentsView/20_KingdomInfoView";
    const std::string ask = "UI Root/5_PopupView/199_KingdomMessagePopup";
    krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomInfoView)->OpenView();
    AnswerByPeer();
    ASSERT_TRUE(Active(info));
    EXPECT_EQ(Shown(info + "/3_Level"), "1");
    Tap(info + "/22_Upgrade/Button");
    ASSERT_TRUE(Active(ask));
    Tap(ask + "/98_Ok");
    ASSERT_EQ(paths.back(), "kingdom/level/up");
    AnswerByPeer();
    EXPECT_EQ(kingdom->kingdomLevel(), 2);
    EXPECT_EQ(kingdom->kingdomExp(), 500) << "2,000 of it filled level 1";
    EXPECT_EQ(Shown(info + "/3_Level"), "2");

    auto& cards = krov::KingdomCardRequests::instance();
    cards.RequestKingdomMarkBuy(kKingdomNo, krov::LogoType::Pattern, 8, nullptr);
    AnswerByPeer();
    krov::KingdomRequests::instance().RequestSettingKingdom(kKingdomNo, "Open to all", 8, 1, 1, 1, 1, 1, 2, 3, 1, 12, nullptr);
    AnswerByPeer();
    const auto again = Kingdom();
    ASSERT_NE(again, nullptr);
    const auto emblem = again->GetKingdomCurrentMarkTableNoDictionary();
    ASSERT_TRUE(emblem && emblem->Find(krov::LogoType::Pattern));
    EXPECT_EQ(*emblem->Find(krov::LogoType::Pattern), 8) << "the pattern bought and chosen";
    EXPECT_EQ(again->kingdomLevel(), 2);
    EXPECT_EQ(again->kingdomDescription(), "Open to all");
    EXPECT_EQ(again->kingdomJoinTypeIndex(), 1);
    EXPECT_EQ(again->kingdomJoinConditionTierIndex(), 3);
    EXPECT_EQ(again->kingdomLocationIndex(), 12);
}

// The king's kingdom screens, each opened as its opener does, from the kingdom main view: the battle
// information view draws the castle, guardian and deck and upgrades the castle through its popup; the deck
// setting puts the card outside the deck into a slot; the card list likes a card and opens card 101's
// specials, the account's like of card 101 shown; the kingdom shop buys the card the kingdom lacks.
TEST_F(KingdomPeerRoadTest, TheKingsKingdomScreensShowTheRecordsAndSendEachChange) {
    krov::KingdomMainView* main = EnterKingdomMain();
    ASSERT_NE(main, nullptr);
    const auto& kingdom = kingdom_;

    // The kingdom shop sells the cards the kingdom's level opens that it lacks, card 104 among them.
    ClickObject(kMain + "/11_CenterButtons/5_KingdomShop");
    Step();
    ASSERT_TRUE(Active(kShop));
    const std::string forSale = kShop + "/10_DragPanel/3_NotFound/1_Grid";
    const std::vector<int> shown = CardsShown(forSale);
    EXPECT_EQ(shown.size(), 11u) << "the kingdom cards of every level it lacks";
    for (int own : {115, 116})
        EXPECT_TRUE(std::ranges::find(shown, own) == shown.end())
            << own << ": the kingdom's guardian and camp are its own, not for sale";
    Tap(ItemOf(forSale, 104));
    Tap(ItemOf(forSale, 104) + "/10_Buttons/15_Buy");
    ASSERT_TRUE(Active(kBuyPopup));
    Tap(kBuyPopup + "/98_Ok");
    ASSERT_EQ(paths.back(), "kingdom/card/buy");
    EXPECT_EQ(bodies.back()["tableNo"], 104);
    AnswerByPeer();
    EXPECT_NE(kingdom->GetKingdomCardData(104), nullptr);
    EXPECT_EQ(CardsShown(forSale).size(), 10u) << "card 104 is for sale no more";
    Tap(kShop + "/99_Back");
    ASSERT_TRUE(Active(kMain));

    ClickObject(kMain + "/11_CenterButtons/2_Management");
    AnswerByPeer();
    ASSERT_TRUE(Active(kBattleInfo));
    EXPECT_FALSE(log.Contains("tempKingdomNonUnitCardData is null"));
    EXPECT_EQ(Shown(kBattleInfo + "/20_KingdomStats/2_CastleLv/1_Value"), "1");
    EXPECT_EQ(Shown(kBattleInfo + "/20_KingdomStats/3_GuardianLv/1_Value"), "2");
    EXPECT_EQ(Shown(kBattleInfo + "/10_Castle/1_Level"), "Lv.1");
    EXPECT_EQ(CardsShown(kBattleInfo + "/2_CardGrid"), (std::vector<int>{170, 102})) << "card 101 in its special";

    ClickObject(kBattleInfo + "/10_Castle/2_Upgrade");
    Step();
    ASSERT_TRUE(Active(kUpgradePopup));
    ClickObject(kUpgradePopup + "/98_Upgrade");
    Step();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "kingdom/non_unit/level/up");
    AnswerByPeer();
    EXPECT_EQ(Shown(kBattleInfo + "/20_KingdomStats/2_CastleLv/1_Value"), "2");

    ClickObject(kBattleInfo + "/4_DeckSetting");
    Step();
    ASSERT_TRUE(Active(kDeckSetting));
    const std::string deckGrid = kDeckSetting + "/10_DragPanel/2_DeckCards/1_Grid";
    const std::string ownedGrid = kDeckSetting + "/10_DragPanel/3_OwnedCards/1_Grid";
    EXPECT_EQ(CardsShown(deckGrid), (std::vector<int>{170, 102}));
    ASSERT_EQ(CardsShown(ownedGrid).size(), 2u) << "card 103 and the card bought";
    Tap(ItemOf(ownedGrid, 103));
    Tap(ItemOf(ownedGrid, 103) + "/10_Buttons/16_Use");
    Tap(ItemOf(deckGrid, 102));
    ASSERT_EQ(paths.back(), "kingdom/deck/set");
    EXPECT_EQ(bodies.back()["cardIdx"], 2);
    EXPECT_EQ(bodies.back()["tableNo"], 103);
    AnswerByPeer();
    EXPECT_EQ(CardsShown(deckGrid), (std::vector<int>{170, 103}));

    ClickObject(kDeckSetting + "/2_CardView");
    AnswerByPeer();
    ASSERT_TRUE(Active(kCardList));
    const std::string listGrid = kCardList + "/10_CardPanel/1_Grid";
    Tap(ItemOf(listGrid, 102));
    Tap(ItemOf(listGrid, 102) + "/10_Buttons/12_Like");
    ASSERT_EQ(paths.back(), "kingdom/card/like");
    AnswerByPeer();
    EXPECT_TRUE(Likes(102));
    // The account's last like given, a card it does not like offers no like.
    Tap(ItemOf(listGrid, 104));
    EXPECT_TRUE(Active(ItemOf(listGrid, 104) + "/10_Buttons/12_Like")) << "one like left";
    Tap(ItemOf(listGrid, 103));
    Tap(ItemOf(listGrid, 103) + "/10_Buttons/12_Like");
    AnswerByPeer();
    Tap(ItemOf(listGrid, 104));
    EXPECT_FALSE(Active(ItemOf(listGrid, 104) + "/10_Buttons/12_Like")) << "no like left";
    EXPECT_FALSE(Active(ItemOf(listGrid, 104) + "/10_Buttons/13_LikeCancel"));
    // Card 101 holds the copies its next level takes: its upgrade button opens its information, whose upgrade
    // levels it up; the information's special button opens its specials.
    Tap(ItemOf(listGrid, 101));
    EXPECT_TRUE(Active(ItemOf(listGrid, 101) + "/10_Buttons/13_LikeCancel")) << "the account likes card 101 already";
    Tap(ItemOf(listGrid, 101) + "/10_Buttons/11_Upgrade");
    ASSERT_TRUE(Active(kCardInfoPopup));
    Tap(ButtonNamed(kCardInfoPopup, "10_Upgrade"));
    ASSERT_EQ(paths.back(), "kingdom/card/level/up");
    AnswerByPeer();
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->level(), 2);
    Tap(ButtonNamed(kCardInfoPopup, "1_Special"));
    EXPECT_TRUE(Active(kSpecialPopup)) << "card 101's specials";
    EXPECT_FALSE(log.Contains("SetSpecialDataList, _specialDataList is null")) << "the kingdom's specials are listed";
    // The card list opened from the deck setting: back from it passes the deck setting and the battle
    // information and lands on the main view.
    for (int press = 0; press < 4 && Active(kCardList); ++press) {
        krov::BackButton::instance()->RunBackButton();
        Step();
    }
    EXPECT_FALSE(Active(kCardList));
    EXPECT_FALSE(Active(kDeckSetting));
    EXPECT_FALSE(Active(kBattleInfo));
    EXPECT_TRUE(Active(kMain));
}

// The round that ended an hour ago, which the kingdom won: the main view hands the King its reward pages. His
// kingdom's claim is answered by the road's server with the round's boxes, shown in the reward popup, and once
// claimed only his own is left; his own claim, from the member page, leaves nothing to claim.
TEST_F(KingdomPeerRoadTest, TheKingClaimsTheFinishedRoundsKingdomAndOwnRewards) {
    krov::KingdomMainView* main = EnterKingdomMain();
    ASSERT_NE(main, nullptr) << "the road's server lists no finished round";
    const auto& kingdom = kingdom_;

    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    auto& pool = krov::KingdomDataPoolManager::instance();
    pool.SetKingdomPrevScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"type": 1, "no": 1, "startTime": ")" + std::to_string(now - 3 * 3'600'000) + R"(", "endTime": ")" +
        std::to_string(now - 3'600'000) + R"("}])"));
    pool.SetPreviousKingdomRankingInfoDataListDictionary(krov::HTTPResponse::Parse(
        R"([{"type": 1, "no": 1, "kingdomNo": )" + std::to_string(kKingdomNo) + R"(, "rank": 1, "score": 40}])"));
    main->OpenView();
    auto* page = krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomBattleKingdomRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), page);
    const std::string pagePath = "UI Root/3_ContentsView/" + page->gameObject().name();
    Tap(pagePath + "/20_KingdomReward/90_Open");
    ASSERT_FALSE(paths.empty());
    ASSERT_EQ(paths.back(), "kingdom/ranking/reward");
    EXPECT_EQ(bodies.back()["type"], 1);
    AnswerByPeer();
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomBattleKingdomRewardPopup>(krov::UIPopupNo::kKingdomBattleKingdomRewardPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());
    std::vector<int> shown;
    for (auto* object : popup->rewardObjects())
        if (object->gameObject().activeSelf()) shown.push_back(object->tableNo());
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 3})) << "experience, points and the kingdom's box 3";
    popup->ClosePopup();
    Step();
    EXPECT_FALSE(Active(pagePath + "/20_KingdomReward/90_Open")) << "claimed";

    Tap(pagePath + "/21_PersonalReward/90_Open");
    auto* member = krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomBattlePersonalRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), member);
    const std::string memberPath = "UI Root/3_ContentsView/" + member->gameObject().name();
    Tap(memberPath + "/90_Open");
    ASSERT_EQ(paths.back(), "kingdom/ranking/player/reward");
    AnswerByPeer();
    EXPECT_FALSE(Active(memberPath + "/90_Open")) << "nothing left to claim";
    EXPECT_EQ(pool.GetReceivAbleKingdomRankingInfoData(kKingdomNo, krov::StorageUser::instance().userNo(),
                                                       kingdom->kingdomCreatedTime()),
              nullptr);
}

// A member who has fought today's first kingdom battle is offered the first daily reward: the main view's button
// opens the reward popup, whose claim goes to the road's server, and its answer (the account's wealth as the
// server keeps it) is applied.
TEST_F(KingdomPeerRoadTest, AMemberWhoFoughtTodayClaimsTheDailyBattleReward) {
    krov::KingdomMainView* main = EnterKingdomMain();
    ASSERT_NE(main, nullptr);
    std::string held;
    ASSERT_TRUE(PeerAnswer("kingdom/ranking/daily/reward", "{}", held));
    const nlohmann::json answer = nlohmann::json::parse(held);
    uint64_t serversGold = 0;
    for (const auto& wealth : answer["wealth"])
        if (wealth["tableNo"] == static_cast<int>(krov::WealthType::Gold)) serversGold = wealth["quantity"].get<uint64_t>();
    auto& user = krov::StorageUser::instance();
    kingdom_->SetKingdomMembersDataList(krov::HTTPResponse::Parse(
        R"([{"userNo": )" + std::to_string(user.userNo()) + R"(, "type": 6, "dailyBattleCount": 1}])"), true);
    main->SetData();
    user.SetGoldInfo(serversGold + 5);
    Tap(kMain + "/22_DailyReward/Button");
    const std::string popup = "UI Root/5_PopupView/180_KingdomBattleDailyRewardPopup";
    ASSERT_TRUE(Active(popup));
    Tap(popup + "/90_Open");
    ASSERT_FALSE(paths.empty());
    ASSERT_EQ(paths.back(), "kingdom/ranking/daily/reward");
    AnswerByPeer();
    EXPECT_EQ(user.gold(), serversGold) << "the server's wealth list";
    EXPECT_TRUE(Active(kMain));
}

// The kingdom main view's donation button opens the card list with the kingdom's history, which the road's
// server gives one entry of every kind: each is written with the shipped UI strings of the language in use, the
// last received at the top of the list.
TEST_F(KingdomPeerRoadTest, TheDonationViewShowsTheKingdomsHistoryInTheShippedTexts) {
    EnterLobby();
    ASSERT_NE(Kingdom(), nullptr);
    auto* main = dynamic_cast<krov::KingdomMainView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomMainView));
    ASSERT_NE(main, nullptr);
    main->OpenViewWithSetData();
    AnswerByPeer();
    auto* cards = dynamic_cast<krov::KingdomCardListView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomCardListView));
    ASSERT_NE(cards, nullptr);
    const std::pair<krov::LocalizingNations, std::vector<std::string>> languages[] = {
        {krov::LocalizingNations::ENG,
         {"1,500 kingdom points", "Kingdom box: 1,200 kingdom exp", "Kingdom box: special Footman", "Kingdom box: Archer x2",
          "Footman's special Guardian bought", "Kite donated Footman x3", "Footman upgraded from level 1 to 2",
          "Harpy bought for the kingdom", "Guardian upgraded from level 1 to 2", "Castle upgraded from level 1 to 2",
          "Kingdom rose from level 1 to 2"}},
        {krov::LocalizingNations::KOR,
         {"왕국 포인트 1,500", "왕국 상자: 왕국 경험치 1,200", "왕국 상자: 스페셜 보병", "왕국 상자: 궁수 2장",
          "보병의 스페셜 수호자을(를) 구매했습니다.", "Kite님이 보병 3장을 기부했습니다.",
          "보병이(가) 1레벨에서 2레벨로 강화되었습니다.", "왕국이 하피을(를) 구매했습니다.",
          "수호자가 1레벨에서 2레벨로 강화되었습니다.", "성이 1레벨에서 2레벨로 강화되었습니다.",
          "왕국이 1레벨에서 2레벨로 올랐습니다."}},
    };
    for (const auto& [nation, expected] : languages) {
        // The language changed as the start-up applies it: the tables dropped, then read in the new language.
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::StringTableLoader::instance().ChangeLocalizeNation(nation);
        if (Active(kCardList)) Tap(kCardList + "/99_Back");
        ASSERT_TRUE(Active(kMain));
        ClickObject(kMain + "/11_CenterButtons/6_Donation");
        AnswerByPeer();
        ASSERT_TRUE(Active(kCardList));
        EXPECT_EQ(cards->kingdomHistoryDataList().size(), expected.size());
        // The list's items, the last received first; its rows draw as many of them as it shows.
        std::vector<std::string> items, shown;
        for (const auto& item : cards->listViewerComponent()->dataList())
            if (auto history = std::dynamic_pointer_cast<krov::KingdomHistorySimpleInfoData>(item)) items.push_back(history->text());
        EXPECT_EQ(items, expected) << "language " << static_cast<int>(nation);
        for (const auto& cell : cards->simpleInfoList())
            if (auto* row = dynamic_cast<krov::KingdomHistorySimpleInfo*>(cell.get()); row && row->gameObject().activeSelf())
                if (auto* label = row->gameObject().Find("1_Label")) shown.push_back(label->GetComponent<engine::UILabel>()->text());
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown, std::vector<std::string>(expected.begin(), expected.begin() + std::min(shown.size(), expected.size())));
    }
}

}  // namespace
