#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

enum class BattleModeType : int;
enum class GameResult : int;

// The battles against the scripted opponent, the battle rules, the tutorial
// and the story stage rewards.
class BattleRequests : public GSingleton<BattleRequests>, public GameRequestFamily {
public:
    using ReceiverSingleBattleStart = std::function<void(const std::string& battleToken, int aiTableNo,
                                                         int battleRuleTableNo, int stageTableNo)>;
    using ReceiverSingleBattleResult = std::function<void(
        BattleModeType battleModeType, int gainPackTableNo, int gainTilePoint, int gainGold, int gainAdditionalGold,
        int ladderPointDelta, int additionalPoint, int destroyedCount, int64_t remainingTime, int arenaCoinReward,
        int totalScore, int gainWorldRaidPoint, int gainAdditionalCrystalPoint)>;
    using ReceiverBattleRule = std::function<void()>;
    using ReceiverTutorialComplete = std::function<void()>;
    using ReceiverTutorialBattleResult = std::function<void(int gainPackTableNo, int gainTilePoint, int gainGold)>;
    using ReceiveSubStoryClear = std::function<void(int shopItemPackTableNo, const ProductList& products,
                                                    const ProductList& productsFromPack)>;
    void RequestSingleBattleStart(BattleModeType battleModeType, int battleRuleNo, ReceiverSingleBattleStart callBack);
    // A battle without quest tracking passes no list: "questTargetTypes" is sent as null.
    void RequestSingleBattleResult(BattleModeType battleModeType, const std::string& battleToken, int score,
                                   int tileScore, GameResult gameResult, int aiLadderPoint, int destroyedCount,
                                   int64_t remainingTime, std::optional<std::vector<QuestDoneData>> questDoneDataList,
                                   ReceiverSingleBattleResult callBack);
    void RequestBattleRule(ReceiverBattleRule callBack);
    // `onNoReply`: the save ended without calling back (see GameInfoNetManager::Send).
    void RequestTutorialComplete(int tableNo, ReceiverTutorialComplete callBack, OnNoReply onNoReply = {});
    void RequestTutorialBattleResult(GameResult resultType, int tilePoint, ReceiverTutorialBattleResult callBack);
    // `onNoReply`: for a caller that waits for the reply; a reply it cannot read is then told the player.
    void RequestSubStoryClear(int subStoryTableNo, ReceiveSubStoryClear callBack, OnNoReply onNoReply = {});
};

}  // namespace krov
