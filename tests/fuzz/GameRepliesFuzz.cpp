// A game server's reply to one of the game API's requests: the first byte
// picks the request (modulo their count), the rest is its reply body. The
// request is sent as the client sends it, and the reply goes to the
// handler's callback as the game handler hands it over, so that the
// operation's own reading applies it to the signed-in user's records.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleModeType.h"
#include "net/http/BattleRequests.h"
#include "net/http/CardRequests.h"
#include "net/http/GameRequestSender.h"
#include "net/http/KingdomBattleRequests.h"
#include "net/http/KingdomCardRequests.h"
#include "net/http/KingdomRequests.h"
#include "net/http/MiniGameRequests.h"
#include "net/http/PackRequests.h"
#include "net/http/RankingRequests.h"
#include "net/http/ReplayRequests.h"
#include "net/http/RewardRequests.h"
#include "net/http/SeasonRequests.h"
#include "net/http/ShopItemRequests.h"
#include "net/http/SpecialRequests.h"
#include "net/http/UserRequests.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

// Every callback of the operations: the reply's reading is what is fuzzed.
constexpr auto kIgnore = [](auto&&...) {};

// Turns a plain number into whichever enum an operation's parameter needs. The cast looks nothing
// up, so the number goes into the request whether or not the enum names a value for it.
template <class Enum>
Enum As(int value) {
    return static_cast<Enum>(value);
}

// The kingdom operations that take a kingdom number share this one. It shapes only the request:
// the reply body comes whole from the input and may name another kingdom.
constexpr uint64_t kKingdomNo = 1;

using Operation = std::function<void()>;

// The position in this table is what the first input byte selects, so inserting, removing or
// reordering entries makes saved inputs exercise other requests. Adding one at the end also shifts
// the bytes that wrap round. With 104 entries, bytes 0 to 103 reach each entry once, 104 to 207
// once more, and 208 to 255 the first 48 a third time. Past 256 entries a single byte could no
// longer reach them all.
const std::vector<Operation>& Operations() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. A lambda asks for its instance() only when it is run, so building the table
    // touches no request object. kIgnore is a generic lambda, which lets one object serve
    // callbacks with different parameter lists.
    static const std::vector<Operation> operations = {
        [] { BattleRequests::instance().RequestSingleBattleStart(BattleModeType::LadderAI, 1, kIgnore); },
        [] {
            // The arguments are constants here as in the other entries, so between two inputs with
            // the same first byte only the reply differs, besides whatever earlier inputs left in
            // the records.
            BattleRequests::instance().RequestSingleBattleResult(BattleModeType::LadderAI, "token", 3, 2,
                                                                 As<GameResult>(1), 0, 1, 1000, std::nullopt, kIgnore);
        },
        [] { BattleRequests::instance().RequestBattleRule(kIgnore); },
        [] { BattleRequests::instance().RequestTutorialComplete(1, kIgnore); },
        [] { BattleRequests::instance().RequestTutorialBattleResult(As<GameResult>(1), 3, kIgnore); },
        [] { BattleRequests::instance().RequestSubStoryClear(1, kIgnore); },
        [] { CardRequests::instance().RequestSetCardInDeck(0, 0, 1, kIgnore); },
        [] { CardRequests::instance().RequestSelectdeck(0, kIgnore); },
        [] { CardRequests::instance().RequestCardLevelUp(1, kIgnore); },
        [] { CardRequests::instance().RequestCardData(kIgnore); },
        [] { CardRequests::instance().RequestCardReward(1, kIgnore); },
        [] { CardRequests::instance().RequestTutorialCardSelect(1, {1}, kIgnore); },
        [] { CardRequests::instance().RequestCardUniqueEquip({}, kIgnore); },
        [] { CardRequests::instance().RequestWaveDeckSet(0, {}, kIgnore); },
        [] { CardRequests::instance().RequestWaveDeckSlotIdxSelect(0, kIgnore); },
        [] { KingdomBattleRequests::instance().RequestKingdomSchedule(kIgnore); },
        [] {
            // The schedule type is given as a number through As, and so is the one in the player's
            // variant below, which takes no kingdom number.
            KingdomBattleRequests::instance().RequestKingdomRankingReward(kKingdomNo, As<KingdomBattleScheduleType>(1),
                                                                          kIgnore);
        },
        [] {
            KingdomBattleRequests::instance().RequestKingdomRankingPlayerReward(As<KingdomBattleScheduleType>(1),
                                                                                kIgnore);
        },
        [] { KingdomBattleRequests::instance().RequestKingdomBattleDailyReward(kKingdomNo, kIgnore); },
        [] { KingdomCardRequests::instance().RequestKingdomCardUpgrade(kKingdomNo, 1, kIgnore); },
        [] { KingdomCardRequests::instance().RequestKingdomNonUnitUpgrade(kKingdomNo, As<UnitSummonType>(1), kIgnore); },
        [] { KingdomCardRequests::instance().RequestKingdomCardBuy(kKingdomNo, 1, kIgnore); },
        [] { KingdomCardRequests::instance().RequestKingdomMarkBuy(kKingdomNo, As<LogoType>(0), 1, kIgnore); },
        [] { KingdomCardRequests::instance().RequestKingdomCardLike(kKingdomNo, 1, true, kIgnore); },
        [] { KingdomCardRequests::instance().RequestKingdomCardLikeReset(kKingdomNo, kIgnore); },
        [] { KingdomCardRequests::instance().RequestKingdomCardDonate(kKingdomNo, 1, 1, kIgnore); },
        [] { KingdomCardRequests::instance().RequestKingdomCardSpecialBuy(kKingdomNo, 1, kIgnore); },
        [] { KingdomCardRequests::instance().RequestUseKingdomSpecial(kKingdomNo, 1, 2, kIgnore); },
        [] { KingdomCardRequests::instance().RequestKingdomSpecialSlotExtend(kKingdomNo, 1, kIgnore); },
        [] { KingdomRequests::instance().RequestKingdomWordsValidation("name", "description", kIgnore); },
        [] {
            // Arguments go by position: nine zeros between the name and the description, and one
            // after it. A parameter added to the operation has to be matched here at its own
            // place, since neighbouring zeros look alike.
            KingdomRequests::instance().RequestCreateKingdom("name", 0, 0, 0, 0, 0, 0, 0, 0, 0, "description", 0,
                                                             kIgnore);
        },
        [] { KingdomRequests::instance().RequestRecommendedKingdomList(kIgnore); },
        [] { KingdomRequests::instance().RequestKingdomSearch(0, "name", 0, 0, 0, 0, 0, false, kIgnore); },
        [] { KingdomRequests::instance().RequestJoinKingdom(kKingdomNo, kIgnore); },
        [] { KingdomRequests::instance().RequestLeaveKingdom(kIgnore); },
        [] { KingdomRequests::instance().RequestDisbandKingdom(kIgnore); },
        [] { KingdomRequests::instance().RequestKingdomInfo(kKingdomNo, kIgnore, true); },
        [] { KingdomRequests::instance().RequestKingdomHistory(kKingdomNo, kIgnore); },
        [] { KingdomRequests::instance().RequestKingdomLevelUp(kKingdomNo, kIgnore); },
        [] {
            // Ten zeros again, as in the creation above, but here they all follow the description,
            // and the kingdom number stands where the name was.
            KingdomRequests::instance().RequestSettingKingdom(kKingdomNo, "description", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                              kIgnore);
        },
        [] { KingdomRequests::instance().RequestKingdomDeckSetting(kKingdomNo, 0, 0, 1, kIgnore); },
        [] { KingdomRequests::instance().RequestKingdomMemberSetType(kKingdomNo, 2, As<KingdomMemberType>(1), kIgnore); },
        [] { KingdomRequests::instance().RequestKingdomMemberBanish(kKingdomNo, 2, kIgnore); },
        [] { MiniGameRequests::instance().RequestZorpGameStart(As<ZorpGameType>(1), kIgnore); },
        [] { MiniGameRequests::instance().RequestZorpGameEnd("token", 10, kIgnore); },
        [] { PackRequests::instance().RequestUserBoosterPackInfo(kIgnore); },
        [] { PackRequests::instance().RequestAdsSlotBoosterPackInfo(kIgnore); },
        [] { PackRequests::instance().RequestBoosterPackUnlock(1, kIgnore); },
        [] { PackRequests::instance().RequestBoosterPackOpen(1, false, kIgnore); },
        [] { PackRequests::instance().RequestAdsSlotBoosterPackUnlock(1, kIgnore); },
        [] { PackRequests::instance().RequestAdsSlotBoosterPackOpen(1, false, kIgnore); },
        [] { PackRequests::instance().RequestFreeBoosterPackUnlock(1, kIgnore); },
        [] { PackRequests::instance().RequestFreeBoosterPackOpen(1, kIgnore); },
        [] { PackRequests::instance().RequestFreeHugeBoosterPackUnlock(1, kIgnore); },
        [] { PackRequests::instance().RequestFreeHugeBoosterPackOpen(1, kIgnore); },
        [] { PackRequests::instance().RequestTileBoosterPackUnlock(1, kIgnore); },
        [] { PackRequests::instance().RequestTileBoosterPackOpen("pack/winner/open", 1, kIgnore); },
        [] { PackRequests::instance().RequestTemporaryPackOpen(false, kIgnore); },
        [] { PackRequests::instance().RequestTemporaryPackDelete(kIgnore); },
        [] { RankingRequests::instance().RequestPlayerRanking(BattleModeType::LadderAI, "", 0, kIgnore); },
        [] { RankingRequests::instance().RequestPrevPlayerRanking(BattleModeType::League, "", 0, kIgnore); },
        [] { RankingRequests::instance().RequestKingdomRanking("", 0, 0, 0, kIgnore); },
        [] { RankingRequests::instance().RequestPrevKingdomRanking("", 0, 0, kIgnore); },
        [] { RankingRequests::instance().RequestKingdomHallOfFameRanking(kIgnore); },
        [] { RankingRequests::instance().RequestKingdomHallOfFameDetailRanking(1, kIgnore); },
        [] { ReplayRequests::instance().RequestReplayRecordList(As<ReplayType>(0), kIgnore); },
        [] { ReplayRequests::instance().RequestReplayView(As<ReplayType>(0), "room", kIgnore); },
        [] { ReplayRequests::instance().RequestReplayShare(As<ReplayShareType>(0), "room", "comment", 2, kIgnore); },
        [] { RewardRequests::instance().RequestUserQuest(kIgnore); },
        [] { RewardRequests::instance().RequestQuestDataInfo(kIgnore); },
        [] { RewardRequests::instance().RequestQuestReward(1, kIgnore); },
        [] { RewardRequests::instance().RequestQuestReffalNickName("friend", kIgnore); },
        [] { RewardRequests::instance().RequestQuestDone({}, kIgnore); },
        [] { RewardRequests::instance().RequestLoginReward(kIgnore); },
        [] { RewardRequests::instance().RequestPatchNoteReward(kIgnore); },
        [] { RewardRequests::instance().RequestNoticePatchNote(1, kIgnore); },
        [] { RewardRequests::instance().RequestRenewalReward(kIgnore); },
        [] { RewardRequests::instance().RequestCouponUse("CODE1234", kIgnore); },
        [] { RewardRequests::instance().RequestCouponReward(UseCouponData("CODE", "road"), kIgnore); },
        [] { RewardRequests::instance().RequestUnprovidedCoupon(kIgnore); },
        [] { RewardRequests::instance().RequestAdsStart(1, kIgnore); },
        [] { RewardRequests::instance().RequestAdsReward(1, kIgnore); },
        [] { SeasonRequests::instance().RequestLeagueSchdule(kIgnore); },
        [] { SeasonRequests::instance().RequestTrophySchedule(kIgnore); },
        [] { SeasonRequests::instance().RequestWorldRaidSchedule(kIgnore); },
        [] { SeasonRequests::instance().RequestLeagueReward(kIgnore); },
        [] { SeasonRequests::instance().RequestWorldRaidReward(kIgnore); },
        [] { ShopItemRequests::instance().RequestShopBuy(1, kIgnore, kIgnore); },
        [] { ShopItemRequests::instance().RequestShopInfo(kIgnore); },
        [] { ShopItemRequests::instance().RequestShopItemRefreshed(kIgnore); },
        [] { ShopItemRequests::instance().RequestItemUse(1, kIgnore); },
        [] { SpecialRequests::instance().RequestUseUserSpecial(1, 1, kIgnore); },
        [] { SpecialRequests::instance().RequestEquipCardSlotSpecial(1, 2, kIgnore); },
        [] { SpecialRequests::instance().RequestUserSpecialSlotExtend(1, kIgnore); },
        [] { UserRequests::instance().RequestUserWealthInfo(kIgnore); },
        [] { UserRequests::instance().RequestMyInfo("login-key", 77, kIgnore); },
        [] { UserRequests::instance().RequestUserInfo(kIgnore); },
        [] { UserRequests::instance().RequestAnotherUserInfo(2, kIgnore); },
        [] { UserRequests::instance().RequestUserPush("token", true, kIgnore); },
        [] { UserRequests::instance().RequestUserPlayerInfo(kIgnore); },
        [] { UserRequests::instance().RequestNickSet("nick", kIgnore); },
        [] { UserRequests::instance().RequestNickCheck("nick", kIgnore); },
        [] { UserRequests::instance().RequestContentsState(kIgnore); },
        [] { UserRequests::instance().RequestPlunderMatchingInfo(kIgnore); },
    };
    return operations;
}

// The account the sample "get_user" reply signs in, and a game handler
// that keeps the last request's reply handler for the input to answer.
GameReply& SignedInWithHandler() {
    // One slot for the whole process, overwritten by each request that is sent. Being static, it
    // can be used by the sender lambda below without a capture, and it outlives the call that
    // installs that lambda.
    static GameReply pending;
    // The initializer of a local static runs once, so sign-in and the installing of the sender
    // happen on the first input only; later calls just return the slot. The flag's value carries
    // no information. Records changed by one input are therefore what the next input starts from.
    static const bool ready = [] {
        std::string text;
        // The path climbs out of the data folder, so the sample is found only while the tests
        // folder sits beside that folder in the source tree.
        engine::ReadFile(std::string(fuzzsupport::SourceDataDir()) + "/../tests/state/fixtures/get_user.json", text);
        // No try surrounds this: a sample that does not parse throws out of the first input and
        // stops the run, so the replies are not fuzzed without an account.
        StorageUser::instance().SetUserData(HTTPResponse::Parse(text));
        // The request itself is dropped, so nothing goes out to a server, yet the operation's own
        // code for building it has run by then. Only the reply handler is kept.
        GameRequestSender::Install([](HTTPRequest, GameReply reply) { pending = std::move(reply); });
        return true;
    }();
    (void)ready;
    // Returned by reference because the entry point has to empty the slot as well as read it.
    return pending;
}

}  // namespace

// One input plays one exchange: the operation sends, the installed sender stores the reply
// handler, and the rest of the bytes answer it. The order matters, as the handler exists only
// after the operation has run. For example, a zero byte followed by {} answers
// RequestSingleBattleStart with an empty object.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is no request to pick, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0) return 0;
    // Starts the engine on the first input and reuses it afterwards. It comes before the sign-in,
    // so the user's records are filled with an engine already running.
    fuzzsupport::CurrentEngine();
    GameReply& pending = SignedInWithHandler();
    const auto& operations = Operations();
    // A byte of 105 gives 105 % 104 = 1, the second entry, RequestSingleBattleResult.
    operations[data[0] % operations.size()]();
    // The handler is moved out before it is used. A request sent while the reply is being read
    // then stores its own handler in the slot without destroying the one that is running; that
    // second request gets no answer within this input.
    const GameReply reply = std::exchange(pending, GameReply());
    // Held outside the try so that the catch covers the parsing alone. A decode error thrown
    // later, while an operation reads the reply, is not mistaken for a body that is no JSON.
    std::optional<HTTPResponse> body;
    try {
        // An input of one byte gives an empty body here, which still goes through the parser.
        body = HTTPResponse::Parse(std::string(fuzzsupport::Text(data + 1, size - 1)));
    } catch (const HTTPDecodeError&) {
        // The handler refuses a body that is no JSON before any operation sees it.
        reply.Fail();
        return 0;
    }
    // The body is filled by now, as the failed parse has returned. Nothing here catches around
    // this call, so an exception that gets out of the reply counts as a crash for the fuzzer.
    reply(*body);
    // What the reply stored is written here, not later by the store's timer
    // thread: each input then ends with nothing running beside it, and the
    // cipher library is first used on this thread, not set up on the timer's.
    QVPlayerPrefs::Flush();
    // Zero lets the fuzzer keep the input in its corpus, whatever the reply led to.
    return 0;
}
