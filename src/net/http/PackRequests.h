#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

class BoosterData;
class FreeBoosterData;

// The booster packs: reading, unlocking and opening the six kinds of pack.
class PackRequests : public GSingleton<PackRequests>, public GameRequestFamily {
public:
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
};

}  // namespace krov
