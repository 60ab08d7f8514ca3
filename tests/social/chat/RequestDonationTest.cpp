/*
 * Drives a donation request shown in chat, and the popup that lists who donated, through prefabs,
 * tables and user data like those the client loads. The fixture signs in one donor, fixes the
 * clock and swaps the HTTP sender for one that records what is sent, so a test can compare a
 * button's state, a toast and the request body for the same situation. A test changes the join
 * time, daily count or donation progress first, then shows an item, because the item draws from
 * that state when its data is set. Time passes only where a test moves the wall clock and runs
 * frames.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include <functional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "net/socket/MessageServerManager.h"
#include "net/socket/SocketChatMessages.h"
#include "rules/DisplayTexts.h"
#include "social/SocialComponents.h"
#include "social/chat/DonatedCardPopup.h"
#include "social/chat/RequestDonationChatItem.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/CommonWidgets.h"
#include "widgets/InGameCard.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace request_donation_test {

using namespace krov;
using nlohmann::json;

// Milliseconds since the Unix epoch. Join times, message times and end times are offsets from this
// one instant, so the waits and countdowns expected below can be worked out exactly.
constexpr int64_t kNow = 1'800'000'000'000;
// The two numbers must differ: a request whose sender is the signed-in user is refused as the
// donor's own.
constexpr uint64_t kMe = 42, kRequester = 9;

// The signed-in member (sample tier 1: daily limit 21, four Normal copies a
// request, none of Legend) owns three copies of the Normal card 101.
class RequestDonationTest : public testsupport::IndexedTableFixture {
public:
    void SetUp() override {
        TableCustomDataManager::ClearTableCustomDataList();
        CopyRepositorySheets();
        // The layouts come from the source data directory, so the child names the tests look up,
        // such as "21_DonateButton", must exist there. A layout that cannot be read ends the
        // set-up at that point with its name in the message.
        for (const char* layout : {"ChattingItem/RequestDonationChatItem", "UIUnitCard/SummonCard", "UIPrefab/DonatedCardPopup"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text)) << layout;
            dataDir().Write(std::string(layout) + ".json", text);
        }
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        RegisterSocialComponents();
        ToastDisplay::Install(std::make_shared<ToastOfWidgets>());
        wallClock().SetUtcMs(kNow);
        // The lobby's server time is lined up with the wall clock just set. Later tests advance
        // only the wall clock and expect the lobby's time, and with it midnight and the join wait,
        // to follow.
        ServerTimeManager::instance().SetServerTimeGap(ServerType::kLobby, std::to_string(kNow));
        me = std::make_shared<UserData>(kMe, "me", "id", 10, 1, LadderTier{1}, 0, LadderTier{1}, 0);
        privateData = std::make_shared<KingdomPrivateUserData>(0, "", 0, "");
        me->SetKingdomPrivateUserDataLink(privateData);
        // Two hours of membership, which is past the one hour wait, so a test that does not call
        // Join itself is never held up by it.
        Join(kNow - 7'200'000);
        UserDataPoolManager::instance().AddUserData(me);
        StorageUser::instance().SetUserNo(kMe);
        StorageUser::instance().SetKey("login-key");
        // Card number 5001 is the donor's own record of table card 101, at level 1 with 3 copies.
        // The tests expect this number, not the table number, in the donate request.
        StorageUser::instance().SetCardData(std::make_shared<CardData>(5001, 101, 1, 3, 0, 0, 0, 0), false);
        // This sender stores the path and parsed body and drops the reply handler, so after a
        // donation nothing changes in the user's data. A test that needs a reply installs its own
        // sender over this one.
        GameRequestSender::Install([this](HTTPRequest request, GameInfoNetManager::ReplyHandler) {
            sent.push_back({request.Type(), json::parse(request.ToJsonText())});
        });
    }
    void TearDown() override {
        TableCustomDataManager::ClearTableCustomDataList();
        testsupport::TableFixture::TearDown();
    }
    // Links a new membership record to the user, replacing the earlier one, so it can be called
    // again within a test. It must run before the item is shown for the item to start from the new
    // join time.
    void Join(int64_t joinTime) {
        me->SetKingdomUserDataLink(KingdomUserData::ConvertToData(HTTPResponse(json{{"userNo", kMe}, {"joinTime", std::to_string(joinTime)}})));
    }
    // Builds a request with sequence 3 for 5 copies of the given card. Its card record 777 stands
    // for what is asked for and holds no copies; what the donor owns is looked up separately. The
    // default requester is someone else, so only a test that passes kMe makes an own request.
    std::shared_ptr<DonationMessageData> Request(int cardTableNo, uint64_t requester = kRequester) {
        auto request = std::make_shared<DonationMessageData>(requester, "id", "nine", 3, "", ChatType::kDonation, kNow, 5,
                                                             std::make_shared<CardData>(777, cardTableNo, 1, 0, 0, 0, 0, 0));
        // Open for one hour from kNow. A test that runs the clock further than that has to set a
        // later end.
        request->SetEndTime(kNow + 3'600'000);
        return request;
    }
    // Creates a separate item for each call, initialized before it is given data. Two items can
    // therefore be compared side by side, and a test that needs an item to remember something must
    // call SetData on the same one again.
    RequestDonation* Show(const std::shared_ptr<DonationMessageData>& request) {
        auto* item = ResourceLoader::CreatePrefab("ChattingItem/RequestDonationChatItem", nullptr, false)->GetComponent<RequestDonation>();
        item->Initialize();
        item->SetData(request);
        return item;
    }
    // Toasts pile up over a test and only the newest is returned, or an empty string if there was
    // none.
    std::string LastToast() const { return ToastMessage::requests().empty() ? "" : ToastMessage::requests().back().message; }

    struct Sent {
        std::string path;
        json body;
    };
    std::shared_ptr<UserData> me;
    // The same object that is linked to the user, so setting the daily count here changes what the
    // item reads.
    std::shared_ptr<KingdomPrivateUserData> privateData;
    std::vector<Sent> sent;
};

TEST_F(RequestDonationTest, TheDonationLimitsAreCheckedInOrder) {
    // Each case breaks one limit and names the toast that must explain it. For the new member,
    // 60,000 ms of a 3,600,000 ms wait have passed, which leaves 3,540,000 ms, or 59 minutes 0
    // seconds. No two neighbouring cases share a toast, so one left over from the previous case
    // cannot pass for the next.
    const struct {
        const char* name;
        // Prepares the state through the fixture and returns the request to show. The lambdas
        // reach the fixture's members through a base class reference, which compiles only because
        // those members are public.
        std::function<std::shared_ptr<DonationMessageData>(RequestDonationTest&)> setUp;
        std::string toast;
    } cases[] = {
        {"own request", [](RequestDonationTest& t) { return t.Request(101, kMe); }, "자신의 요청에는 기부할 수 없습니다."},
        {"new member", [](RequestDonationTest& t) { t.Join(kNow - 60'000); return t.Request(101); }, "다음 기부까지 59분 0초"},
        {"no copy", [](RequestDonationTest& t) { return t.Request(102); }, "이 카드를 보유하고 있지 않습니다."},
        {"daily limit", [](RequestDonationTest& t) {
             // 21 of 21 donations made today. Three copies are still in hand and nothing was given
             // to this request, so the daily limit alone locks the item.
             t.privateData->SetDonationTotalLimitData(HTTPResponse(json::array({{{"userNo", kMe}, {"type", 2}, {"dailyQuantity", 21}}})));
             return t.Request(101);
         }, "기부할 수 없는 카드입니다."},
        {"rarity limit", [](RequestDonationTest& t) {
             // The donor has already given 4 copies to this very request, which is the maximum for
             // a Normal card, while the daily count is still 0.
             auto request = t.Request(101);
             MessageProtocol::DonationProgress mine;
             mine.UserNo = kMe;
             mine.Quantity = 4;
             request->SetDonationProgressList({mine});
             return request;
         }, "최대 4장"},
        {"rarity without a limit", [](RequestDonationTest& t) {
             // The donor must own a copy of 114, or the item would stop at the missing card and
             // never get to the rarity whose maximum is 0.
             StorageUser::instance().SetCardData(std::make_shared<CardData>(5002, 114, 1, 1, 0, 0, 0, 0), false);
             return t.Request(114);
         }, "최대 0장"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what an earlier case did to the join time and the daily count. It has to come
        // before setUp runs in the call to Show, or it would wipe out the case's own change.
        Join(kNow - 7'200'000);
        privateData->SetDonationTotalLimitData(HTTPResponse(json::array({{{"userNo", kMe}, {"type", 2}, {"dailyQuantity", 0}}})));
        RequestDonation* item = Show(c.setUp(*this));
        EXPECT_FALSE(item->isDonationButtonActive());
        EXPECT_TRUE(item->gameObject().Find("22_LockedDonateButton")->activeSelf());
        // Called directly although the button is locked: the method has to refuse by itself, with
        // a toast and without sending. The sent list is shared by all cases, so one stray request
        // fails every later case too.
        item->DonateAccept();
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(RequestDonationTest, AnAllowedDonationGivesOneCopy) {
    RequestDonation* item = Show(Request(101));
    ASSERT_TRUE(item->isDonationButtonActive());
    item->DonateAccept();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "kingdom/individual_donation/donate");
    // One call gives one copy. The receiver and the sequence come from the request message, while
    // cardNo is the donor's own record 5001 rather than the 777 carried by the request.
    EXPECT_EQ(sent[0].body, (json{{"userNo", kMe}, {"receiverUserNo", kRequester}, {"key", "login-key"}, {"sequence", 3},
                                  {"cardNo", 5001}, {"donationQuantity", 1}}));
}

// The reply's level, cards and daily count are stored before the item draws again: one copy fewer, and the daily
// limit reached locks the item; its panel counts what is left of the day and reads "0 / " the limit at midnight.
TEST_F(RequestDonationTest, TheReplyIsStoredAndTheItemDrawsItsLimitsAgain) {
    // The reply is delivered inside the send call, so when DonateAccept returns the reply has been
    // handled and the checks can follow without running frames.
    GameRequestSender::Install([this](HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
        sent.push_back({request.Type(), json::parse(request.ToJsonText())});
        // The daily count jumps from 0 to 21 after a single donation. That shows the item takes
        // the count from the reply instead of adding one to its own.
        onReply(HTTPResponse(json{{"level", 11}, {"exp", 5},
                                  {"cards", json::array({{{"no", 5001}, {"tableNo", 101}, {"level", 1}, {"quantity", 2}}})},
                                  {"donationTotalLimits", json::array({{{"userNo", kMe}, {"type", 2}, {"dailyQuantity", 21}}})}}));
    });
    RequestDonation* item = Show(Request(101));
    auto text = [item](const char* path) { return item->gameObject().Find(path)->GetComponent<engine::UILabel>()->text(); };
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The figure after the slash is left open.
    EXPECT_EQ(text("41_MyCardCount").rfind("[00FF00FF]3[-]/", 0), 0u);
    EXPECT_EQ(text("51_DonateCount"), "0/5");
    item->InfoButtonClick();
    EXPECT_TRUE(item->gameObject().Find("100_InfoPanel")->activeSelf());
    EXPECT_EQ(text("100_InfoPanel/1_RemainCount"), "21 / 21");

    item->DonateAccept();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(me->level(), 11);
    EXPECT_EQ(item->GetCurrentCardCount(), 2);
    EXPECT_EQ(text("41_MyCardCount").rfind("[00FF00FF]2[-]/", 0), 0u);
    EXPECT_FALSE(item->isDonationButtonActive()) << "the day's 21 donations are made";
    EXPECT_TRUE(item->gameObject().Find("22_LockedDonateButton")->activeSelf());
    EXPECT_EQ(text("100_InfoPanel/1_RemainCount"), "0 / 21");
    // A second attempt after the limit is reached must leave the sent list at one entry.
    item->DonateAccept();
    EXPECT_EQ(sent.size(), 1u);

    item->InfoCloseButtonClick();
    EXPECT_FALSE(item->gameObject().Find("100_InfoPanel")->activeSelf());
}

// A donor without the card sees none of none, an empty own copies gauge and the locked button; the rarity's
// maximum counts what was given to this request only, so a second request for the same card stays open.
TEST_F(RequestDonationTest, OwnCopiesAndTheRarityMaximumAreDrawnPerRequest) {
    RequestDonation* none = Show(Request(102));
    auto text = [](RequestDonation* item, const char* path) {
        return item->gameObject().Find(path)->GetComponent<engine::UILabel>()->text();
    };
    EXPECT_EQ(text(none, "41_MyCardCount"), "[00FF00FF]0[-]/0");
    auto* gauge = none->gameObject().Find("42_MyCardGauge")->GetComponent<engine::UISprite>();
    EXPECT_FALSE(gauge->gameObject().activeSelf());
    EXPECT_EQ(gauge->width, 0);
    EXPECT_TRUE(none->gameObject().Find("22_LockedDonateButton")->activeSelf());
    EXPECT_FALSE(none->gameObject().Find("21_DonateButton")->activeSelf());

    auto filled = Request(101);
    MessageProtocol::DonationProgress mine;
    mine.UserNo = kMe;
    mine.Quantity = 4;  // the Normal maximum of the sample tier
    filled->SetDonationProgressList({mine});
    // Three copies in hand and no donations counted today, so only the 4 copies already given to
    // this request can lock it.
    EXPECT_FALSE(Show(filled)->isDonationButtonActive());
    RequestDonation* other = Show(Request(101));
    EXPECT_TRUE(other->isDonationButtonActive());
    EXPECT_TRUE(other->gameObject().Find("21_DonateButton")->activeSelf());
}

// The item keeps the limits of the donor's tier between two messages: tables
// read again meanwhile leave the per-rarity limit, as they leave the daily one.
TEST_F(RequestDonationTest, TheLimitsOfTheDonorsTierAreKeptWhileTheTierStays) {
    auto request = Request(101);
    MessageProtocol::DonationProgress mine;
    mine.UserNo = kMe;
    // Chosen to lie between the two maximums: 2 is below the kept 4 but above the 1 written to the
    // sheet, so the button's state tells which of them the item used.
    mine.Quantity = 2;
    request->SetDonationProgressList({mine});
    RequestDonation* item = Show(request);
    ASSERT_TRUE(item->isDonationButtonActive()) << "2 of the sample tier's 4 Normal copies given";
    EditSheetCell("tabledata/513_Donation", 11, "donationMaxCount1", "1");
    Reset();  // the tables read again, with the new maximum of 1
    TableCustomDataManager::ClearTableCustomDataList();
    // The same item gets the same request again. A new item would have no kept limits and would
    // prove nothing here.
    item->SetData(request);
    EXPECT_TRUE(item->isDonationButtonActive()) << "the same tier keeps its maximum of 4";
}

// A donor whose tier is NONE, the tier the item starts from, still has the limits of that tier read: without a
// row the daily limit is 0, so the item stays locked and its panel reads "0 / 0", never a negative limit.
TEST_F(RequestDonationTest, ADonorOfNoTierHasADailyLimitOfZeroNotMinusOne) {
    // Has the same user number as the fixture's user and shares its membership and private data,
    // so the tier is the only difference that matters. The assertion below makes sure that the
    // pool now returns this record for the signed-in user.
    auto unranked = std::make_shared<UserData>(kMe, "me", "id", 10, 1, LadderTier{}, 0, LadderTier{}, 0);
    unranked->SetKingdomPrivateUserDataLink(privateData);
    unranked->SetKingdomUserDataLink(me->kingdomUserData());
    UserDataPoolManager::instance().AddUserData(unranked);
    ASSERT_EQ(StorageUser::instance().userData()->tier(), LadderTier{});
    RequestDonation* item = Show(Request(101));
    EXPECT_FALSE(item->isDonationButtonActive());
    item->InfoButtonClick();
    EXPECT_EQ(item->gameObject().Find("100_InfoPanel/1_RemainCount")->GetComponent<engine::UILabel>()->text(), "0 / 0");
}

// The open panel counts down to the lobby's midnight; at the reset it reads "0 / " the limit and counts down
// to the next midnight.
TEST_F(RequestDonationTest, TheOpenPanelReadsZeroOfTheLimitAtMidnightAndCountsToTheNext) {
    // 5 of 21 given leaves 16, a figure that differs from both the full and the used-up limit, so
    // the change at midnight is visible.
    privateData->SetDonationTotalLimitData(HTTPResponse(json::array({{{"userNo", kMe}, {"type", 2}, {"dailyQuantity", 5}}})));
    auto request = Request(101);
    request->SetEndTime(kNow + 2 * 86'400'000);  // open past the reset
    RequestDonation* item = Show(request);
    item->InfoButtonClick();
    auto text = [item](const char* path) { return item->gameObject().Find(path)->GetComponent<engine::UILabel>()->text(); };
    ASSERT_EQ(text("100_InfoPanel/1_RemainCount"), "16 / 21");
    // Reads the server clock on each call, so after the jump the same lambda measures the way to
    // the following midnight.
    auto toMidnight = [] {
        ServerTimeManager& clock = ServerTimeManager::instance();
        return TimeSpan::Between(clock.GetServerTime(ServerType::kLobby), clock.GetMidNightTime(ServerType::kLobby));
    };
    // Measured before the clock moves; adding 1,000 ms to it later lands just past the reset.
    const int64_t untilReset = static_cast<int64_t>(toMidnight().TotalMilliseconds());
    Step(0.1);
    EXPECT_EQ(text("100_InfoPanel/2_ResetTime"), KROVUtil::GetDisplayTimeString(toMidnight()));
    wallClock().AdvanceMs(untilReset + 1'000);
    RunFor(1.5);
    EXPECT_EQ(text("100_InfoPanel/1_RemainCount"), "0 / 21");
    EXPECT_EQ(text("100_InfoPanel/2_ResetTime"), KROVUtil::GetDisplayTimeString(toMidnight()));
    // Guards the comparison above: had the clock not passed the reset, both sides could agree on
    // the old midnight.
    EXPECT_GT(toMidnight().TotalMilliseconds(), 23.0 * 3'600'000) << "the next midnight";
}

TEST_F(RequestDonationTest, TheShippedItemShowsTheRequestersNicknameAndIdInTheirOwnLabels) {
    RequestDonation* item = Show(Request(101));
    EXPECT_EQ(item->gameObject().Find("1_UserNick")->GetComponent<engine::UILabel>()->text(), "nine");
    EXPECT_EQ(item->gameObject().Find("2_UserID")->GetComponent<engine::UILabel>()->text(), "#id");
}

TEST_F(RequestDonationTest, ANewMembersRequestItemUnlocksWhenTheWaitIsOver) {
    // One second of the hour's wait is left, and the 2,000 ms advance below passes it. No new data
    // is set in between, so the item has to unlock from its own update.
    Join(kNow - 3'599'000);  // the sample wait is an hour
    RequestDonation* item = Show(Request(101));
    EXPECT_FALSE(item->isDonationButtonActive());
    wallClock().AdvanceMs(2'000);
    RunFor(1.5);
    EXPECT_TRUE(item->isDonationButtonActive());
    EXPECT_TRUE(item->gameObject().Find("21_DonateButton")->activeSelf());
}

// The request's time label counts down to its end; the elapsed time that other chat items write
// into the same label every minute never writes over it.
TEST_F(RequestDonationTest, TheTimeLabelCountsDownAndTheElapsedTimeNeverWritesOverIt) {
    RequestDonation* item = Show(Request(101));
    auto* label = item->gameObject().Find("9_Time")->GetComponent<engine::UILabel>();
    std::set<std::string> shown;
    // 625 steps of 100 ms make 62.5 seconds, enough to pass a full minute, when an elapsed time
    // would be written. Each text seen on the way is kept, so even a brief overwrite is caught.
    for (int tenth = 0; tenth < 625; ++tenth) {
        wallClock().AdvanceMs(100);
        Step(0.1);
        shown.insert(label->text());
    }
    for (int64_t seconds = 0; seconds <= 63; ++seconds) {
        const std::string elapsed = KROVUtil::GetDisplayElapsedTimeString(TimeSpan::FromMilliseconds(seconds * 1000));
        // An empty elapsed text would say nothing about who wrote the label, so it is skipped.
        if (!elapsed.empty()) {
            EXPECT_FALSE(shown.count(elapsed)) << elapsed;
        }
    }
    // After 62 seconds, 3,538,000 ms remain, which is 58 minutes 58 seconds. Finding this text
    // proves that the label really moved and that the checks above did not pass on a frozen one.
    EXPECT_TRUE(shown.count(KROVUtil::GetDisplayTimeString(TimeSpan::FromMilliseconds(3'600'000 - 62'000))))
        << "the countdown a minute on";
}

TEST_F(RequestDonationTest, TheDonatedCardPopupListsEachDonorAndTheTotal) {
    auto* popup = ResourceLoader::CreatePrefab("UIPrefab/DonatedCardPopup", nullptr, false)->GetComponent<DonatedCardPopup>();
    krov::proto::DonorMap donors;
    // Donor 9 is added before donor 5 so that the order of giving differs from the order of user
    // numbers. The brackets in the second nickname look like label markup and must come through
    // unchanged.
    for (auto [donor, nick, quantity] : {std::tuple{uint64_t{9}, "b", 1}, std::tuple{uint64_t{5}, "[b]a", 2}}) {
        MessageProtocol::DonationProgress progress;
        progress.UserNo = donor;
        progress.Nick = nick;
        progress.Quantity = quantity;
        donors.Add(donor, progress);
    }
    engine::GameObject* history = popup->gameObject().Find("3_HistoryPanel");
    ASSERT_NE(history, nullptr);
    // Kept before the panel is moved, as this is the position that the spring has to aim for
    // later.
    const engine::Vec3 start = history->localPosition();
    // Without a record, or with card number 0, the popup only logs and shows nothing.
    engine::LogCapture log;
    const ShowDonatedData noCard(0, donors);
    // The cast gives both pairs the same type, which a braced list in a range loop needs. The
    // record with card number 0 carries both donors, so an empty total shows that the popup stops
    // before it adds them up.
    for (const auto& [data, logged] : {std::pair{static_cast<const ShowDonatedData*>(nullptr),
                                                 "[DonatedCardPopup] SetData, showDonatedData is null..."},
                                       std::pair{&noCard, "[DonatedCardPopup] SetData, cardData is null... CardNo = 0"}}) {
        popup->SetData(data);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, logged)) << logged;
        EXPECT_EQ(popup->totalLabel()->text(), "");
    }

    // Moves the history away from its start, as a scroll would, so that returning to the top is a
    // real change.
    history->SetLocalPosition({0, 300, 0});
    const ShowDonatedData donated(5001, donors);
    popup->SetData(&donated);
    // Counts and nicknames are separate labels with one line per donor, so both must keep the same
    // order for the rows to match. The total is 1 + 2 = 3.
    EXPECT_EQ(popup->countLabel()->text(), "x 1\nx 2\n") << "in the order the donors first gave, not by user number";
    EXPECT_EQ(popup->nickLabel()->text(), "b\n[b]a\n") << "nicknames as they came";
    EXPECT_EQ(popup->totalLabel()->text(), "x 3");
    ASSERT_TRUE(popup->card()->cardData());
    EXPECT_EQ(popup->card()->cardData()->cardNo(), 5001u);
    auto* spring = history->GetComponent<engine::SpringPanel>();
    ASSERT_NE(spring, nullptr) << "the history returns to its top";
    EXPECT_EQ(spring->target, start);
    EXPECT_FLOAT_EQ(spring->strength, 100000.0f);

    // A card the account no longer holds: the widget does not keep the card of the last opening.
    const ShowDonatedData unheld(424242, donors);
    popup->SetData(&unheld);
    // Checked on the popup that has just shown card 5001, as only a reused one can reveal a card
    // left behind.
    EXPECT_EQ(popup->card()->cardData(), nullptr);
}

}  // namespace request_donation_test
