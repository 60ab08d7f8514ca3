#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/GSingleton.h"
#include "framework/enums/GameEnumsMToZ.h"
#include "net/http/core/GameInfoWaveData.h"
#include "shop/records/ShopItemPackData.h"

namespace krov {

class BoosterData;
class CardData;
class FreeBoosterData;
class HTTPRequest;
class HTTPResponse;
class PlacementDeckSlotData;
class ProfileData;
class WaveDeckData;

// The facade of game-server requests. Every operation sends its request on
// the game handler and returns at once; a successful reply is applied to
// the client's state and then, last, the caller is called back. A failed
// request or a reply that cannot be read calls nothing back.
class GameInfoNetManager : public GSingleton<GameInfoNetManager> {
public:
    using ReplyHandler = std::function<void(const HTTPResponse&)>;
    using ProductList = std::vector<ProductData>;

    // What the requests stand on: the game handler, which posts a request and
    // runs the handler only for a successful reply (its error popup covers
    // failures).
    struct Link {
        std::function<void(HTTPRequest request, ReplyHandler onReply)> sendGameRequest;
    };
    Link link;

    // One pre-placed unit choice as "card/unique/equip" sends it.
    struct LineDeckSlotData {
        uint64_t userNo = 0;
        int lineType = 0;  // a LineType
        int unitType = 0;  // a UnitSummonType
        int tableNo = 0;   // card row
        explicit LineDeckSlotData(const PlacementDeckSlotData& placement);
        nlohmann::json ToJson() const;
    };
    // One quest target reached, as the quest requests send it.
    struct QuestDoneData {
        int questTargetType = 0;  // a QuestTargetType
        int value = 0;
        int subValue = 0;
        QuestDoneData(int questTargetType, int value, int subValue)
            : questTargetType(questTargetType), value(value), subValue(subValue) {}
        nlohmann::json ToJson() const;
    };
    using WaveData = GameInfoWaveData;
    // A placement of the wave deck in `slotIdx`, lanes counted from 0 as the server does.
    static WaveData MakeWaveData(uint64_t userNo, int slotIdx, const WaveDeckData& placement);

    // A request of `type` with the login "key" and the "userNo".
    HTTPRequest GetBaseRequest(const std::string& type) const;

    using ReceiveUserWealthInfo = std::function<void()>;
    // "user/wealth": applies the reply's wealth list, then calls back.
    void RequestUserWealthInfo(ReceiveUserWealthInfo callback);

    // User endpoints
    using ReceiveMyInfo = std::function<void(const HTTPResponse& res)>;
    using ReceiveUserInfo = std::function<void(bool isBanishedUser)>;
    using ReceiveAnotherUserInfo = std::function<void(std::shared_ptr<ProfileData> profileData)>;
    using ReceiveUserPlayerInfo = std::function<void()>;
    using ReceiveNickSet = std::function<void()>;
    using ReceiveNickCheck = std::function<void(bool hasPunctuation, bool hasWhitespace, bool hasProhibitedWord,
                                                bool invalidLength, bool duplicated, const std::string& prohibitedWords)>;
    using ReceiveContentsState = std::function<void()>;
    using ReceiveMatchingInfo = std::function<void(const std::string& host, int port, const std::string& token)>;
    // The kingdom pool that "user/info" refreshes; it lives in the kingdom
    // feature above this area. An empty entry does nothing.
    struct UserInfoKingdomLink {
        // Marks the pooled record of the kingdom stale, when there is one.
        std::function<void(uint64_t kingdomNo)> markKingdomStale;
        // Builds or refreshes the pooled record from the reply's "kingdom" and
        // applies its donation limits and card likes to the private data.
        std::function<void(const HTTPResponse& reply)> storeKingdom;
        // Applies the reply's kingdom schedules, rankings and ranking rewards.
        std::function<void(const HTTPResponse& reply)> applyKingdomPoolLists;
    };
    UserInfoKingdomLink kingdomLink;
    void RequestMyInfo(const std::string& key, uint64_t uid, ReceiveMyInfo callback);
    void RequestUserInfo(ReceiveUserInfo callBack);
    void RequestAnotherUserInfo(uint64_t anotherUserNo, ReceiveAnotherUserInfo callback);
    void RequestUserPlayerInfo(ReceiveUserPlayerInfo callback);
    void RequestNickSet(const std::string& nick, ReceiveNickSet callBack);
    void RequestNickCheck(const std::string& nick, ReceiveNickCheck callBack);
    void RequestContentsState(ReceiveContentsState callBack);
    void RequestPlunderMatchingInfo(ReceiveMatchingInfo callback);

    // Card and deck endpoints
    using ReceiveSetCardInDeck = std::function<void(int deckIdx, int cardIdx, uint64_t cardNo)>;
    using ReceiveSelectdeck = std::function<void(int deckIdx)>;
    using ReceiveCardLevelUp = std::function<void(std::shared_ptr<CardData> carddata)>;
    using ReceiveNewCardData = std::function<void()>;
    using ReceiveCardReward = std::function<void()>;
    using ReceiveTutorialCardSelect = std::function<void()>;
    using ReceiveCardUniqueEquip = std::function<void()>;
    using ReceiveWaveDeckSet = std::function<void()>;
    using ReceiveWaveDeckSlotIdx = std::function<void()>;
    void RequestSetCardInDeck(int deckIdx, int cardIdx, uint64_t cardNo, ReceiveSetCardInDeck callback);
    void RequestSelectdeck(int deckIdx, ReceiveSelectdeck callback);
    void RequestCardLevelUp(uint64_t cardNo, ReceiveCardLevelUp callback);
    void RequestCardData(ReceiveNewCardData callback);
    void RequestCardReward(uint64_t cardNo, ReceiveCardReward callback);
    void RequestTutorialCardSelect(uint64_t tableNo, std::vector<int> rewardList, ReceiveTutorialCardSelect callback);
    void RequestCardUniqueEquip(std::vector<LineDeckSlotData> lineDeckSlotDataList, ReceiveCardUniqueEquip callback);
    void RequestWaveDeckSet(int deckSlotIdx, std::vector<WaveData> settingDataList, ReceiveWaveDeckSet callback);
    void RequestWaveDeckSlotIdxSelect(int deckSlotIdx, ReceiveWaveDeckSlotIdx callback);

    // Booster pack endpoints
    using BoosterList = std::vector<std::shared_ptr<BoosterData>>;
    using ReceiveUserBoosterPackInfo = std::function<void(const BoosterList& datalist)>;
    using ReceiveAdsSlotBoosterPackInfo = std::function<void(const BoosterList& datalist, const std::vector<bool>& isClosed)>;
    using ReceiveBoosterPackUnlock = std::function<void(std::shared_ptr<BoosterData> data)>;
    using ReceiveFreeBoosterPackUnlock = std::function<void(std::shared_ptr<FreeBoosterData> data)>;
    using ReceiverFreeBoosterPackUnlock = ReceiveFreeBoosterPackUnlock;
    using ReceiverFreeHugeBoosterPackUnlock = ReceiveFreeBoosterPackUnlock;
    // Every opening hands the pack's number, the two product lists and the
    // table numbers of the bought buffs that took effect.
    using ReceivePackOpen = std::function<void(int packNo, const ProductList& products,
                                               const ProductList& productsFromPack, const std::vector<int>& appliedBuffs)>;
    using ReceiveBoosterPackOpen = ReceivePackOpen;
    using ReceiveAdsSlotBoosterPackOpen = ReceivePackOpen;
    using ReceiverFreeBoosterPackOpen = ReceivePackOpen;
    using ReceiverFreeHugeBoosterPackOpen = ReceivePackOpen;
    using ReceiverTileBoosterPackOpen = ReceivePackOpen;
    using ReceiveTemporaryPackOpen = ReceivePackOpen;
    using ReceiveTemporaryPackDelete = std::function<void()>;
    void RequestUserBoosterPackInfo(ReceiveUserBoosterPackInfo callback);
    void RequestAdsSlotBoosterPackInfo(ReceiveAdsSlotBoosterPackInfo callback);
    void RequestBoosterPackUnlock(uint64_t packNo, ReceiveBoosterPackUnlock callback);
    void RequestBoosterPackOpen(uint64_t packNo, bool iscandy, ReceiveBoosterPackOpen callback);
    // Calls back once per unlocked record of the reply.
    void RequestAdsSlotBoosterPackUnlock(uint64_t packNo, ReceiveBoosterPackUnlock callback);
    // Calls back with 1 for the pack number, whatever pack was opened.
    void RequestAdsSlotBoosterPackOpen(uint64_t packNo, bool iscandy, ReceiveAdsSlotBoosterPackOpen callback);
    void RequestFreeBoosterPackUnlock(int packNo, ReceiverFreeBoosterPackUnlock callback);
    void RequestFreeBoosterPackOpen(uint64_t packNo, ReceiverFreeBoosterPackOpen callback);
    void RequestFreeHugeBoosterPackUnlock(int packNo, ReceiverFreeHugeBoosterPackUnlock callback);
    void RequestFreeHugeBoosterPackOpen(uint64_t packNo, ReceiverFreeHugeBoosterPackOpen callback);
    void RequestTileBoosterPackUnlock(int packNo, ReceiverFreeBoosterPackUnlock callback);
    // `reqName`: "pack/winner/open" for a tile pack, "pack/arena/open" for an arena pack.
    void RequestTileBoosterPackOpen(const std::string& reqName, uint64_t packNo, ReceiverTileBoosterPackOpen callback);
    void RequestTemporaryPackOpen(bool isAdWatched, ReceiveTemporaryPackOpen callback);
    void RequestTemporaryPackDelete(ReceiveTemporaryPackDelete callback);

    // Special and card-slot endpoints
    using ReceiverUseUserSpecial = std::function<void()>;
    using ReceiverEquipCardSlotSpecial = std::function<void()>;
    using ReceiverUserSpecialSlotExtend = std::function<void()>;
    void RequestUseUserSpecial(uint64_t cardNo, int cardTableNo, ReceiverUseUserSpecial callback);
    // `equipCardNo` 0 releases the slot; the caller then drops the slot entry itself.
    void RequestEquipCardSlotSpecial(uint64_t baseCardNo, uint64_t equipCardNo, ReceiverEquipCardSlotSpecial callback);
    void RequestUserSpecialSlotExtend(int specialOriginCardTableNo, ReceiverUserSpecialSlotExtend callback);

    // Shop and item endpoints
    using ReceiverShopBuy = std::function<void(const ProductList& products, const ProductList& productsFromPack)>;
    using ShopDisableItemAction = std::function<void(int shopItemPackTableNo)>;
    using ReceiverShopInfo = std::function<void()>;
    using ReceiveShopItemRefreshed = std::function<void()>;
    using ReceiverItemUse = std::function<void()>;
    // `buyCount` -1 sends no count. A pack the server reports disabled goes
    // to `shopDisableItemAction` and the callback is not called.
    void RequestShopBuy(int shopItemPackTableNo, ShopDisableItemAction shopDisableItemAction, ReceiverShopBuy callback,
                        int buyCount = -1);
    void RequestShopInfo(ReceiverShopInfo callback);
    void RequestShopItemRefreshed(ReceiveShopItemRefreshed callback);
    void RequestItemUse(int shopItemTableNo, ReceiverItemUse callBack);

    // Lets the framework's offerwall request the wealth (it cannot link this
    // area); called once per engine at start.
    static void InstallWealthRequestHook();

private:
    // Sends on the game handler; `apply` reads and applies the reply and
    // calls back last. A reply it cannot read is logged under `operation`
    // and stops it.
    void Send(HTTPRequest request, std::string operation, ReplyHandler apply);
};

}  // namespace krov
