#include "battle/ai/PlayerAutoPlay.h"

#include <utility>

#include "battle/field/BattleAIPlayer.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battle/field/SingleBattleManager.h"
#include "state/StorageBattle.h"
#include "state/CardRecords.h"

namespace krov {

namespace {

// The computer row whose reactions the auto-play follows in a networked
// battle, which has no opponent row of its own.
constexpr int kNetworkedAutoPlayAITableNo = 1;

}  // namespace

std::unique_ptr<BattleAIPlayer> MakePlayerAutoPlay(SingleBattleManager& manager) {
    return manager.MakeUserAutoPlay(StorageBattle::instance().GetMyUserData());
}

std::unique_ptr<BattleAIPlayer> MakePlayerAutoPlay(NormalMultiBattleManager& manager) {
    // The server stamps the auto-play's requests as any other summon of the player's.
    const auto requestSummon = [&manager](uint64_t, LineType line, int tile, const CardData* card, int64_t) {
        if (!card || !manager.IsSummonRequestAble()) return false;
        StorageBattle& battle = StorageBattle::instance();
        auto held = battle.GetCardData(battle.myUserNo(), card->cardNo());
        if (!held) return false;
        auto selected = manager.selectedCardData();
        manager.setSelectedCardData(std::move(held));
        // Answered or refused, the request is no longer pending.
        const bool sent = manager.RequestSummon(
            line, tile, [&manager](const Protocol::Response&) { manager.RemoveRequestCardNoAtFirst(); });
        manager.setSelectedCardData(std::move(selected));
        return sent;
    };
    BattleAIPlayer::Setup setup{StorageBattle::instance().GetMyUserData(), kNetworkedAutoPlayAITableNo,
                                &manager.tileList(), &manager.fixedTileList(), requestSummon, &manager};
    return BattleAIPlayer::ReactionMaker::Call(setup);
}

}  // namespace krov
