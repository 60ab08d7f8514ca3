/*
 * Feeds hand-built donation updates to the message server manager and checks where they land: the
 * donations not yet shown, the donor list stored in the player prefs, the chat entry and the held
 * card's count. Requester 42 counts as the own user and can touch all four, while another
 * requester touches only the chat entry. State carries over from one update to the next within a
 * test, so their order matters. The last tests use the request object alone, for its donor list,
 * count limit and end time.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <filesystem>

#include "SocketManagerFixture.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "net/socket/MessageServerManager.h"
#include "net/socket/SocketChatMessages.h"
#include "state/CardRecords.h"
#include "state/StorageChatMessage.h"
#include "state/StorageUser.h"
#include "wire/http/ServerTimeManager.h"
#include "wire/protocol/Envelope.h"

namespace {

namespace MsgP = MessageProtocol;
using krov::ChatServerType;
using MsgP::Target;

constexpr int kKingdom = static_cast<int>(Target::KINGDOM);
// Read as Unix milliseconds this falls in 2096, so the clock does not end these requests and a
// removed entry points to the count instead.
constexpr int64_t kFarFuture = 4'000'000'000'000;

// The quantity is the donor's total so far in the request, not an increment: sending 2 and later 3
// leaves 3 shown.
MsgP::DonationProgress Donor(uint64_t userNo, const std::string& nick, int quantity) {
    MsgP::DonationProgress p;
    p.UserNo = userNo;
    p.Nick = nick;
    p.Quantity = quantity;
    return p;
}

// Several fixed values tie in with the fixture: sequence 1234 and receiver card 56 make up the
// prefs key, and group 77 is the kingdom room. The count is passed separately and is not summed
// from the donors, so a test can complete a request (10 of 10) without changing its donor list.
MsgP::Response Update(uint64_t requester, std::vector<MsgP::DonationProgress> donors, uint32_t count = 3,
                      uint32_t limit = 10, uint32_t cardQuantity = 7) {
    MsgP::Response::IndividualDonationUpdate u;
    u.DonationType = 2;
    // The group is optional, so it has to exist before its fields are assigned.
    u.ReceiveGroup.emplace();
    u.ReceiveGroup->Target = Target::KINGDOM;
    u.ReceiveGroup->No = 77;
    u.DonationRegisterUserNo = requester;
    u.DonationRegisterUserNick = "asker";
    u.DonationRegisterUserId = "id";
    u.Sequence = 1234;
    u.EndTime = kFarFuture;
    u.ChattingMessage = "please";
    u.DonationCardTableNo = 101;
    u.DonationCardQuantity = count;
    u.DonationCardLimitQuantity = limit;
    u.ReceiverCardNo = 56;
    u.ReceiverCardQuantity = cardQuantity;
    u.DonationProgressList = std::move(donors);
    u.TimeStamp = 1000;
    return krov::proto::MakeEnvelope<MsgP::Response>(std::move(u));
}

class DonationRecordsTest : public sockettest::SocketManagerFixture {
protected:
    DonationRecordsTest() {
        // A card record reads the card tables, which lean on most of the shipped sheets.
        for (const auto& sheet : std::filesystem::directory_iterator(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata"))
            UseShippedData("tabledata/" + sheet.path().filename().string());
        // The room number matches the group number that Update writes, so the updates belong to
        // the room the kingdom channel is in.
        krov::StorageChatMessage::instance().SetChannelRoomIndex(kKingdom, ChatServerType::kMessage, 77);
    }
    krov::MessageServerManager_Clone& manager() { return *krov::MessageServerManager::instance(); }
    // The donations not yet shown of the card, donor by donor in the walk's order.
    std::vector<std::pair<uint64_t, int>> Shown(uint64_t cardNo) {
        // Flattening to pairs lets a test check the donors' order along with their quantities. A
        // card with nothing waiting gives an empty list.
        std::vector<std::pair<uint64_t, int>> out;
        for (const auto& [card, donors] : manager().GetDisplayDonationDataDictionaryEnumerator())
            if (card == cardNo)
                for (const auto& [userNo, progress] : donors) out.emplace_back(userNo, progress.Quantity);
        return out;
    }
    // Looks the entry up afresh on each call, so it reflects the latest update. The result is null
    // both when nothing is stored under 1234 and when the stored message is of another type, which
    // is why tests assert on it before reading fields.
    std::shared_ptr<krov::DonationMessageData> Entry() {
        return std::dynamic_pointer_cast<krov::DonationMessageData>(
            krov::StorageChatMessage::instance().GetChatMessageData(kKingdom, 1234));
    }
    // The sequence number comes first and the receiving card's number last, both as set in Update.
    const std::string key = "1234_DONATION_RECORD_NEW_56";
    // Members are built before the constructor body runs, so the capture also covers the loading
    // of the sheets. The checks therefore look for particular messages, not for an empty log.
    engine::LogCapture log;
};

TEST_F(DonationRecordsTest, OwnUpdatesCountEachDonationOnceAndKeepTheDonorList) {
    manager().ProcessResponseData(Update(42, {Donor(101, "Kite", 2), Donor(102, "Moss", 1)}), false);
    EXPECT_EQ(Shown(56), (std::vector<std::pair<uint64_t, int>>{{101, 2}, {102, 1}}));
    EXPECT_EQ(krov::QVPlayerPrefs::GetList(key), (std::vector<std::string>{"101/Kite/2", "102/Moss/1"}));
    ASSERT_NE(Entry(), nullptr);
    EXPECT_EQ(Entry()->donateCardData()->quantity(), 7) << "a live update sets the requester's count";
    // No card 56 was given to the user storage here. The miss is logged, and the display, the
    // stored list and the chat entry are filled all the same.
    EXPECT_TRUE(log.Contains("ApplyDonation, cardData is null. cardNo= 56"));

    // Kite's total goes from 2 to 3, which is one new donation and takes the count from 3 to 4.
    // Adding the whole total again would show 5, and Moss, unchanged at 1, would show 2.
    manager().ProcessResponseData(Update(42, {Donor(101, "Kite", 3), Donor(102, "Moss", 1)}, 4, 10, 8), false);
    EXPECT_EQ(Shown(56), (std::vector<std::pair<uint64_t, int>>{{101, 3}, {102, 1}}));
    EXPECT_EQ(krov::QVPlayerPrefs::GetList(key), (std::vector<std::string>{"101/Kite/3", "102/Moss/1"}));

    // The same update again among a join answer's records adds nothing and leaves the card count alone.
    manager().ProcessResponseData(Update(42, {Donor(101, "Kite", 3), Donor(102, "Moss", 1)}, 4, 10, 99), true);
    EXPECT_EQ(Shown(56), (std::vector<std::pair<uint64_t, int>>{{101, 3}, {102, 1}}));
    EXPECT_EQ(Entry()->donateCardData()->quantity(), 8);
}

TEST_F(DonationRecordsTest, ALiveOwnUpdateSetsTheHeldCardsCountAndAPastOneLeavesIt) {
    // The test keeps the same pointer it hands to the storage. None of these arguments is 7, so
    // reading 7 through it later proves the card was changed in place and not swapped for a new
    // object.
    auto held = std::make_shared<krov::CardData>(56, 101, 4, 5, 3, 120, 0, 0);
    krov::StorageUser::instance().SetCardData(held, false);
    manager().ProcessResponseData(Update(42, {Donor(101, "Kite", 2)}, 3, 10, 7), false);
    EXPECT_EQ(held->quantity(), 7) << "the requester's card takes the count after the donations";
    EXPECT_EQ(held->level(), 4);
    ASSERT_NE(Entry(), nullptr);
    const auto& requested = *Entry()->donateCardData();
    EXPECT_EQ(requested.quantity(), 7);
    EXPECT_EQ(requested.level(), 4) << "the request's card takes the held card's level, rank and trophy";
    EXPECT_EQ(requested.arenaRank(), 3);
    EXPECT_EQ(requested.arenaTrophy(), 120);
    EXPECT_FALSE(log.Contains("ApplyDonation, cardData is null"));

    // The quantity 99 differs from the 7 already set, so it would show at once if the past record
    // were applied.
    manager().ProcessResponseData(Update(42, {Donor(101, "Kite", 2)}, 3, 10, 99), true);
    EXPECT_EQ(held->quantity(), 7) << "a past record leaves the count alone";
}

TEST_F(DonationRecordsTest, AnotherMembersRequestOnlyUpdatesItsChatEntry) {
    manager().ProcessResponseData(Update(7, {Donor(101, "Kite", 2)}), false);
    EXPECT_FALSE(manager().HasDisplayDonationData());
    EXPECT_TRUE(krov::QVPlayerPrefs::GetList(key).empty());
    ASSERT_NE(Entry(), nullptr);
    EXPECT_EQ(Entry()->currentCount(), 3);
    // The donor list is the same as before and only the count reaches the limit, so the removal
    // follows from 10 of 10 alone.
    manager().ProcessResponseData(Update(7, {Donor(101, "Kite", 2)}, 10, 10), false);
    EXPECT_EQ(Entry(), nullptr) << "complete: removed from the chat";
}

TEST_F(DonationRecordsTest, AFinishedOwnRequestCountsItsLastDonationsAndDeletesItsRecord) {
    manager().ProcessResponseData(Update(42, {Donor(101, "Kite", 2)}), false);
    // This update completes the request and also brings Kite from 2 to 10. The display must still
    // receive the new total although the stored record goes away, so donations waiting to be shown
    // outlive their record.
    manager().ProcessResponseData(Update(42, {Donor(101, "Kite", 10)}, 10, 10), false);
    EXPECT_EQ(Shown(56), (std::vector<std::pair<uint64_t, int>>{{101, 10}}));
    EXPECT_TRUE(krov::QVPlayerPrefs::GetList(key).empty());
    EXPECT_EQ(Entry(), nullptr);
}

TEST_F(DonationRecordsTest, AStoredDonorListedTwiceKeepsTheFirstEntry) {
    // Each stored string holds the user number, nick and quantity, split by slashes. The second
    // line for 101 is logged and skipped, so the 9 never replaces the 2.
    krov::QVPlayerPrefs::SetList(key, std::vector<std::string>{"101/Kite/2", "101/Kite/9"});
    const auto recorded = manager().GetRecordDonationProgressListData(key);
    // Asserted, not just expected, because the next line dereferences the lookup.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded.Find(101)->Quantity, 2);
    EXPECT_TRUE(log.Contains("donationProgressDictionary already conatin key. key= 101"));
}

TEST_F(DonationRecordsTest, TheDisplayWalkSurvivesRemovalsAndTheHandOverCompletesEvenEmpty) {
    manager().ProcessResponseData(Update(42, {Donor(101, "Kite", 2)}), false);
    // The body removes the very card being visited, so the walk must not depend on that element
    // still being in the dictionary.
    for (const auto& [cardNo, donors] : manager().GetDisplayDonationDataDictionaryEnumerator())
        manager().RemoveCardNoFromDisplayDonationData(cardNo);
    EXPECT_FALSE(manager().HasDisplayDonationData());
    // Handing over nothing still sets the complete flag, so the flag tells that the hand-over took
    // place, not that there is data to show.
    manager().SetShowDonatedData(std::nullopt);
    EXPECT_TRUE(manager().isShowDonatedDataSettingComplete());
    // Real data is put in first, so that the reset has both a flag and a value to clear.
    manager().SetShowDonatedData(krov::ShowDonatedData{56, {}});
    manager().ResetShowDonatedData();
    EXPECT_FALSE(manager().isShowDonatedDataSettingComplete());
    EXPECT_FALSE(manager().showDonatedData().has_value());
}

TEST_F(DonationRecordsTest, TheDonorListIsReplacedAndADonorsFirstEntryCounts) {
    krov::DonationMessageData request(9, "id", "n", 1, "m", krov::ChatType::kDonation, 0, 10, nullptr);
    request.SetDonationProgressList({Donor(101, "Kite", 2), Donor(102, "Moss", 1)});
    // Both entries for 103 stay in the list, which gives size 2, where appending to the first list
    // would give 4. The lookup stops at the first match and does not add up, so the answer is 4,
    // not 9 or 13.
    request.SetDonationProgressList({Donor(103, "Zed", 4), Donor(103, "Zed", 9)});
    EXPECT_EQ(request.donationProgressList().size(), 2u) << "replaced, not appended";
    // Donor 101 was only in the replaced list and 7 was in neither, and both give 0 instead of an
    // error.
    const struct {
        uint64_t donor;
        int quantity;
    } cases[] = {{103, 4}, {101, 0}, {7, 0}};
    for (const auto& c : cases) EXPECT_EQ(request.GetDonationQuantity(c.donor), c.quantity) << c.donor;
}

TEST_F(DonationRecordsTest, ARequestEndsWhenFullOrWhenTheLobbyClockReachesItsEnd) {
    constexpr int64_t kNow = 1'800'000'000'000;
    // The wall clock and the lobby's server time are set to the same instant, so the end times
    // below can be written relative to kNow.
    wallClock().SetUtcMs(kNow);
    krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNow));
    // With a limit of 2, a count of 1 and one millisecond left keeps the request. A full count
    // ends it despite the time left, and an end equal to the current time already counts as
    // reached, as does an end of 0.
    const struct {
        int count;
        int64_t endTime;
        bool ended;
    } cases[] = {{1, kNow + 1, false}, {2, kNow + 1, true}, {1, kNow, true}, {1, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " at " + std::to_string(c.endTime));
        krov::DonationMessageData request(9, "id", "n", 1, "m", krov::ChatType::kDonation, 0, 2, nullptr);
        EXPECT_EQ(request.endDateTime().ticks, 0) << "the zero date-time until an end is set";
        EXPECT_EQ(request.SetCounting(c.count), c.count >= 2);
        EXPECT_EQ(request.isCountMax(), c.count >= 2);
        request.SetEndTime(c.endTime);
        EXPECT_EQ(request.IsRemoveData(), c.ended);
    }
    krov::DonationMessageData request(9, "id", "n", 1, "m", krov::ChatType::kDonation, 0, 2, nullptr);
    request.SetEndTime(kNow + 5000);
    // Taken by value before the second call, so the comparison shows that setting the same end
    // again does not shift the date.
    const krov::DateTime end = request.endDateTime();
    request.SetEndTime(kNow + 5000);
    EXPECT_EQ(request.endDateTime().ticks, end.ticks);
    EXPECT_EQ(end.ticks, krov::DateTime::FromUnixMilliseconds(kNow + 5000).ticks);
}

}  // namespace
