/*
 * Shows the outcome of a league battle: first the win, lose or draw animation, then the card rows,
 * the gold and the tile points counting up. SetLeagueBattleResult is the entry; it fills the card
 * rows at once while their parent is hidden, then starts the DirectingResultView routine, which
 * reveals everything in timed steps. Both work on the widgets that OnInitialize looked up, so that
 * has to run before them. The routine ends by calling OnFinishResult, which brings up the OK
 * button, and HomeClick drops the server connection before leaving.
 */
#include "battleui/InGameBattleResultLeague.h"

#include <algorithm>

#include "battleui/GoldRewardWidgets.h"
#include "battleui/ResultViewParts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/Util.h"
#include "framework/YieldUtil.h"
#include "framework/enums/GameResult.h"
#include "modes/LeagueInfoItem.h"
#include "net/battle/PVPNetHandler.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {
using namespace result_view;
constexpr int kTileNotGrantedString = 87;
// Filled by position: the three animation objects first, then the four labels, each group in the
// order win, lose, draw, with the exception draw last. Swapping two entries would still compile,
// as all of them are plain numbers.
constexpr OutcomeParts kLeagueOutcome{
    static_cast<int>(InGameBattleResultLeague::Parts::kWinDirection),
    static_cast<int>(InGameBattleResultLeague::Parts::kLoseDirection),
    static_cast<int>(InGameBattleResultLeague::Parts::kDrawDirection),
    static_cast<int>(InGameBattleResultLeague::Parts::kWinLabel),
    static_cast<int>(InGameBattleResultLeague::Parts::kLoseLabel),
    static_cast<int>(InGameBattleResultLeague::Parts::kDrawLabel),
    static_cast<int>(InGameBattleResultLeague::Parts::kExceptionDrawLabel)};

std::string LeaguePrice(int value) { return Util::GetPriceStringFromValue(static_cast<int32_t>(value)); }
}  // namespace

void InGameBattleResultLeague::ShowPart(Parts part, bool shown) const {
    SetShown(PartOf<engine::GameObject>(parts(), static_cast<int>(part)), shown);
}

void InGameBattleResultLeague::OnInitialize() {
    // The base call fills parts(), which the lookups below read; before it they would find
    // nothing.
    InGameBattleResultBase::OnInitialize();
    _winLabel = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kWinLabel));
    _loseLabel = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kLoseLabel));
    _drawLabel = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kDrawLabel));
    _exceptionDrawLabel = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kExceptionDrawLabel));
    engine::GameObject* win = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kWinReward));
    // Reward widgets sit two levels down: the numbered reward block, its tile or gold child, then
    // the labels under that. The numbers are unique only within their own parent, which is why
    // each search starts from the object found before it.
    engine::GameObject* tile = ChildPart(win, static_cast<int>(RewardParts::kTile));
    _winTileRewardSprite = tile ? tile->GetComponent<engine::UISprite>() : nullptr;
    _winTileRewardLabel = ChildComponent<engine::UILabel>(tile, static_cast<int>(RewardChildParts::RewardQty));
    _winTileLimitMessage = ChildComponent<engine::UILabel>(tile, static_cast<int>(RewardChildParts::LimitMessage));
    engine::GameObject* gold = ChildPart(win, static_cast<int>(RewardParts::kGold));
    _winGoldRewardSprite = gold ? gold->GetComponent<engine::UISprite>() : nullptr;
    _winGoldRewardLabel = ChildComponent<engine::UILabel>(gold, static_cast<int>(RewardChildParts::RewardQty));
    _winGoldRewardLimitCount =
        ChildComponent<engine::UILabel>(gold, static_cast<int>(RewardChildParts::RewardLimitCount));
    _winGoldLimitMessge = ChildComponent<engine::UILabel>(gold, static_cast<int>(RewardChildParts::LimitMessage));
    _winGoldHotTimeBuffIcon = ChildPart(gold, static_cast<int>(RewardChildParts::HotTimeBuffIcon));
    engine::GameObject* loseDraw = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kLoseDrawReward));
    engine::GameObject* loseDrawTile = ChildPart(loseDraw, static_cast<int>(RewardParts::kTile));
    _loseDrawTileRewardSprite = loseDrawTile ? loseDrawTile->GetComponent<engine::UISprite>() : nullptr;
    _loseDrawTileReward = ChildComponent<engine::UILabel>(loseDrawTile, static_cast<int>(RewardChildParts::RewardQty));
    _loseDrawTileLimitMessage =
        ChildComponent<engine::UILabel>(loseDrawTile, static_cast<int>(RewardChildParts::LimitMessage));
    _leagueCardListParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kLeagueCardListParent));

    // Starts with the rewards and card rows hidden; DirectingResultView shows the ones that fit
    // the outcome.
    SetShown(_winTileRewardSprite, false);
    SetShown(_winGoldRewardSprite, false);
    SetShown(_winGoldHotTimeBuffIcon, false);
    SetShown(_loseDrawTileRewardSprite, false);
    SetShown(_leagueCardListParent, false);
}

void InGameBattleResultLeague::SetLeagueBattleResult(GameResult resultType, double endTime, int /*gainLadderPoint*/,
                                                     int /*gainShopItemNo*/, int gainTilePoint, int gainGold,
                                                     int gainAdditionalGold, const std::shared_ptr<UserData>& allies,
                                                     const std::shared_ptr<UserData>& enemies,
                                                     const std::vector<Protocol::CardTrophyReward>& cardRewardList) {
    // A castle win counts as a win. Every other result, draws included, takes the lose and draw
    // branch for the reward block and the tile widgets.
    const bool isWin = resultType == GameResult::Win || resultType == GameResult::CastleWin;
    ExportPlayLog(resultType, allies, enemies);
    SetShown(_leagueCardListParent, false);
    _cardRewardList = cardRewardList;
    const auto& inGame = allies ? allies->inGameUserData() : nullptr;
    // Stays null when the allies, their battle data or the deck is missing. SetLaegueCard then
    // logs and returns, and the result is still directed, only without new card rows.
    const auto* cards = inGame && inGame->inGameDeckData() ? &inGame->inGameDeckData()->cardDataList() : nullptr;
    SetLaegueCard(cards, &_cardRewardList, isWin);
    StartRoutine(
        DirectingResultView(endTime, allies, enemies, resultType, gainTilePoint, gainGold, gainAdditionalGold, isWin));
}

// Makes sure there is one row per deck card, then joins cards and trophy rewards by card number.
// Rows are keyed by deck position and kept in the member map, so a second call creates just the
// missing ones: with 3 rows present and 5 cards, only positions 3 and 4 are added.
void InGameBattleResultLeague::SetLaegueCard(const std::vector<std::shared_ptr<CardData>>* leagueCardDataList,
                                             const std::vector<Protocol::CardTrophyReward>* cardRewardList,
                                             bool isWin) {
    if (!leagueCardDataList) {
        Debug::LogErrorWithAdditionalData("[NormalInGameUIBattleResult] SetLaegueCard, LeagueCardDataList is null...", "");
        return;
    }
    const int count = static_cast<int>(leagueCardDataList->size());
    for (int i = 0; i < count; ++i) {
        if (_leagueCardInfoItemList.count(i)) continue;
        engine::GameObject* row = ResourceLoader::CreatePrefab(std::string(QVConst::ARENA_LEAGUE_INFO_PREFAB),
                                                               _leagueCardListParent, false);
        // A row the template could not give stays empty: the card loops below log it by position.
        _leagueCardInfoItemList.emplace(i, row ? row->GetComponent<LeagueInfoItem>() : nullptr);
        // Lays the grid out again after each added row, so the new row gets its place.
        if (auto* grid = _leagueCardListParent ? _leagueCardListParent->GetComponent<engine::UIGrid>() : nullptr)
            grid->Reposition();
    }
    if (!cardRewardList) {
        Debug::LogErrorWithAdditionalData("[NormalInGameUIBattleResult] SetLaegueCard, CardTrophyRewardList is null...",
                                          "");
        return;
    }
    std::map<uint64_t, int> trophies;
    std::map<uint64_t, int> additionalTrophies;
    // Indexes the rewards by card number, so their order need not match the deck. If a number
    // occurs twice, the last entry wins.
    for (const Protocol::CardTrophyReward& reward : *cardRewardList) {
        trophies[reward.CardNo] = reward.Trophy;
        additionalTrophies[reward.CardNo] = reward.AdditionalTrophy;
    }
    for (auto& [i, item] : _leagueCardInfoItemList) {
        // Rows may outnumber the cards when an earlier call had a longer list. The test also
        // guards the index into leagueCardDataList below.
        if (i >= count) {
            Debug::LogErrorWithAdditionalData("[NormalInGameUIBattleResult] SetLaegueCard, LeagueCardDataList.Count <= i",
                                              std::to_string(count));
            continue;
        }
        const std::shared_ptr<CardData>& card = (*leagueCardDataList)[static_cast<size_t>(i)];
        if (!card) {
            Debug::LogErrorWithAdditionalData("[NormalInGameUIBattleResult] SetLaegueCard, LeagueCardData is null...", "");
            continue;
        }
        if (!item) {
            Debug::LogErrorWithAdditionalData(
                "[NormalInGameUIBattleResult] SetLaegueCard, LeagueCardInfoItem is null... ItemIdx = ", std::to_string(i));
            continue;
        }
        auto trophy = trophies.find(card->cardNo());
        auto additional = additionalTrophies.find(card->cardNo());
        // A card without a reward entry is still shown, with 0 for both figures.
        item->SetData(card, trophy == trophies.end() ? 0 : trophy->second,
                      additional == additionalTrophies.end() ? 0 : additional->second, isWin, false);
    }
}

// Passes each row its deck position. The routine calls this right after the parent of the rows is
// shown.
void InGameBattleResultLeague::UpdateLeagueCardInfoItemList() {
    for (auto& [i, item] : _leagueCardInfoItemList) {
        if (!item) {
            Debug::LogError("[UpdateLeagueCardInfoItemList] SetLaegueCard, LeagueCardInfoItem is null... ItemIdx = " +
                            std::to_string(i));
            continue;
        }
        item->UpdateData(i);
    }
}

void InGameBattleResultLeague::SetAllDirectiongObjectDeactive() {
    for (Parts part : {Parts::kWinDirection, Parts::kLoseDirection, Parts::kDrawDirection}) ShowPart(part, false);
}

void InGameBattleResultLeague::HomeClick() {
    // The connection is closed while this view still exists; the base call then resets the battle
    // and changes the scene. Without a handler instance there is nothing to close.
    if (PVPNetHandler_Clone* link = PVPNetHandler::instance()) link->DisconnectServer();
    InGameBattleResultBase::HomeClick();
}

// Runs the result as one sequence, suspended at each co_await. The parameters are taken by value,
// so they stay valid after the caller has returned. The fixed waits before the figures add up to 1
// + 3 + 0.4 = 4.4 seconds, or 1 + 0.5 + 0.4 = 1.9 for an exception draw.
engine::Routine InGameBattleResultLeague::DirectingResultView(double /*endCheckTime*/,
                                                              std::shared_ptr<UserData> /*allies*/,
                                                              std::shared_ptr<UserData> /*enemies*/,
                                                              GameResult userResultType, int tileReward, int goldReward,
                                                              int additionalGoldReward, bool isWin) {
    co_await *YieldUtil::GetWaitForSeconds(1.0f);
    SetShown(_background, true);
    engine::TweenAlpha* alphaTween = gameObject().GetComponent<engine::TweenAlpha>();
    SetAllDirectiongObjectDeactive();
    // An exception draw has no animation object of its own, so its label is shown straight away
    // with a shorter wait.
    if (userResultType == GameResult::ExceptionDraw) {
        SetShown(_exceptionDrawLabel, true);
        co_await *YieldUtil::GetWaitForSeconds(0.5f);
    } else {
        ShowOutcomeDirection(parts(), kLeagueOutcome, userResultType);
        co_await *YieldUtil::GetWaitForSeconds(3.0f);
    }
    SetBGM(BGMController::RESULT, true);
    // Clears the animation that has just played, as the call before it cleared any still showing
    // from the start.
    SetAllDirectiongObjectDeactive();
    if (alphaTween) alphaTween->SetEnabled(true);
    co_await *YieldUtil::GetWaitForSeconds(0.4f);

    // The tween is reversed in the same step that swaps in the labels, card rows and reward block,
    // so the change of content falls at its turning point.
    if (alphaTween) alphaTween->PlayReverse();
    ShowOutcomeLabel({_winLabel, _loseLabel, _drawLabel, _exceptionDrawLabel}, userResultType);
    SetShown(_leagueCardListParent, true);
    UpdateLeagueCardInfoItemList();
    if (isWin) {
        ShowDailyCount(_winGoldRewardLimitCount, QVConst::DAILY_GOLD_REWARD_DATA);
        ShowPart(Parts::kWinReward, true);
        ShowPart(Parts::kLoseDrawReward, false);
        SetShown(_winGoldRewardSprite, true);
        SetShown(_winTileRewardSprite, true);
    } else {
        ShowPart(Parts::kWinReward, false);
        ShowPart(Parts::kLoseDrawReward, true);
        SetShown(_loseDrawTileRewardSprite, true);
    }

    // Writes the label before testing for the end, so the final figure is always drawn and no wait
    // follows it. A reward of 3 shows 0, 1, 2, 3 with three waits; 0 or less shows 0 and goes
    // straight on.
    for (int gold = 0;; gold = std::min(gold + 1, goldReward)) {
        SetText(_winGoldRewardLabel, LeaguePrice(gold));
        if (gold >= goldReward) break;
        co_await waitDirection();
    }
    // The bonus counts up in its own colour beside the finished gold figure and is not added into
    // it: 100 gold with a bonus of 20 ends as the two numbers side by side. Without a bonus the
    // icon stays hidden.
    if (additionalGoldReward > 0) {
        SetShown(_winGoldHotTimeBuffIcon, true);
        for (int bonus = 0;; bonus = std::min(bonus + 1, additionalGoldReward)) {
            SetText(_winGoldRewardLabel, LeaguePrice(goldReward) + "[FFDA50] +" + LeaguePrice(bonus));
            if (bonus >= additionalGoldReward) break;
            co_await waitDirection();
        }
    }
    // A win gets its end state even with 0 gold, while a loss or draw needs a gold figure other
    // than 0.
    if (goldReward != 0 || isWin)
        GoldRewardWidgets(_winGoldRewardSprite, _winGoldRewardLabel, _winGoldRewardLimitCount, _winGoldLimitMessge,
                          _winGoldHotTimeBuffIcon)
            .ShowEndState(goldReward);

    engine::UISprite* tileSprite = isWin ? _winTileRewardSprite : _loseDrawTileRewardSprite;
    engine::UILabel* tileLabel = isWin ? _winTileRewardLabel : _loseDrawTileReward;
    engine::UILabel* tileLimit = isWin ? _winTileLimitMessage : _loseDrawTileLimitMessage;
    // Counts in steps of 2, with std::min catching odd rewards: 5 shows 0, 2, 4, 5. Without that
    // cap the label would end on 6.
    for (int tile = 0;; tile = std::min(tile + 2, tileReward)) {
        SetText(tileLabel, std::to_string(tile));
        if (tile >= tileReward) break;
        co_await waitDirection();
    }
    // A negative reward is a signal, not an amount: the count above stops at 0 and the limit
    // message takes the place of the number. A reward of exactly 0 goes to the other branch and
    // stays visible as 0.
    if (tileReward < 0) {
        if (tileSprite) tileSprite->spriteName = CRYSTAL_FULL_IMAGE_NAME;
        SetText(tileLabel, TableUIString::GetUIString(kTileNotGrantedString));
        SetShown(tileLabel, false);
        SetShown(tileLimit, true);
    } else {
        SetShown(tileLabel, true);
        SetShown(tileLimit, false);
    }
    // Has to stay the last step, reached on every outcome: the OK button is hidden until this
    // call, so a return added further up would leave the player without it.
    OnFinishResult();
}

}  // namespace krov
