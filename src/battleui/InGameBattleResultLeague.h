/*
 * Declares the result view of a league battle on top of InGameBattleResultBase.
 * SetLeagueBattleResult takes the whole report in one call, while the card rows and the directing
 * routine have entry points of their own. The widget pointers start as null, so they are usable
 * only once they have been looked up. The reward record is included in full because a vector
 * member stores it by value; the widget, card and user types are only named here.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battleui/InGameBattleResultBase.h"
#include "engine/Routine.h"
#include "wire/protocol/BattleRecords.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// The fixed underlying type lets the enum be passed by value without its enumerators, and it has
// to match the type in the enum's definition.
enum class GameResult : int;

class CardData;
class LeagueInfoItem;
class UserData;

// The result of a league battle: the outcome, one row per deck card with the
// trophies it gained or lost, and the gold and tile rewards counted up.
class InGameBattleResultLeague : public InGameBattleResultBase {
public:
    enum class Parts : int {
        kWinLabel = 101,
        kLoseLabel = 102,
        kDrawLabel = 103,
        kExceptionDrawLabel = 104,
        kWinDirection = 105,
        kLoseDirection = 106,
        kDrawDirection = 107,
        kWinReward = 121,
        kLoseDrawReward = 122,
        kLeagueCardListParent = 123,
    };
    enum class RewardParts : int { kTile = 2, kGold = 3 };
    enum class RewardChildParts : int { RewardQty = 1, RewardLimitCount = 2, LimitMessage = 3, HotTimeBuffIcon = 4 };

    // Both users and the reward list come by reference here, whereas the directing routine takes
    // its shared pointers by value. A coroutine copies such parameters into its frame, so the
    // users stay alive across its waits; references there could dangle.
    void SetLeagueBattleResult(GameResult resultType, double endTime, int gainLadderPoint, int gainShopItemNo,
                               int gainTilePoint, int gainGold, int gainAdditionalGold,
                               const std::shared_ptr<UserData>& allies, const std::shared_ptr<UserData>& enemies,
                               const std::vector<Protocol::CardTrophyReward>& cardRewardList);
    void SetLaegueCard(const std::vector<std::shared_ptr<CardData>>* leagueCardDataList,
                       const std::vector<Protocol::CardTrophyReward>* cardRewardList, bool isWin);
    void UpdateLeagueCardInfoItemList();
    void SetAllDirectiongObjectDeactive();
    // The end time and both users come along with the report; the directing shows none of them.
    engine::Routine DirectingResultView(double endCheckTime, std::shared_ptr<UserData> allies,
                                        std::shared_ptr<UserData> enemies, GameResult userResultType, int tileReward,
                                        int goldReward, int additionalGoldReward, bool isWin);
    // Closes the battle link first.
    void HomeClick() override;

    // Hands out the live map and not a copy, so a held reference follows later changes and lasts
    // only as long as this view.
    const std::map<int, LeagueInfoItem*>& leagueCardInfoItemList() const { return _leagueCardInfoItemList; }

protected:
    void OnInitialize() override;

private:
    void ShowPart(Parts part, bool shown) const;

    engine::GameObject* _winLabel = nullptr;
    engine::GameObject* _loseLabel = nullptr;
    engine::GameObject* _drawLabel = nullptr;
    engine::GameObject* _exceptionDrawLabel = nullptr;
    engine::UISprite* _winTileRewardSprite = nullptr;
    engine::UILabel* _winTileRewardLabel = nullptr;
    engine::UILabel* _winTileLimitMessage = nullptr;
    engine::UISprite* _winGoldRewardSprite = nullptr;
    engine::UILabel* _winGoldRewardLabel = nullptr;
    engine::UILabel* _winGoldRewardLimitCount = nullptr;
    engine::UILabel* _winGoldLimitMessge = nullptr;
    engine::GameObject* _winGoldHotTimeBuffIcon = nullptr;
    // The lose and draw set has tile widgets only; the gold widgets exist just for the win set
    // above.
    engine::UISprite* _loseDrawTileRewardSprite = nullptr;
    engine::UILabel* _loseDrawTileReward = nullptr;
    engine::UILabel* _loseDrawTileLimitMessage = nullptr;
    engine::GameObject* _leagueCardListParent = nullptr;
    std::map<int, LeagueInfoItem*> _leagueCardInfoItemList;
    // Held by value, so it does not depend on how long the caller's list lives.
    std::vector<Protocol::CardTrophyReward> _cardRewardList;
};

}  // namespace krov
