/*
 * Plays the end of a battle as a timed sequence: the outcome direction, a fade, then the rewards
 * counted up on their labels. A setter starts one routine, for a normal, a story or a gold rush
 * battle, and that routine calls OnFinishResult when it has nothing more to show. Modes with a
 * plunder pick leave the normal sequence for the pick view, and its callback starts the score
 * routine, which finishes the result instead. The widgets are found by part number in OnInitialize
 * and many start hidden, so a sequence has to turn on what it shows.
 */
#include "battleui/NormalInGameUIBattleResult.h"

#include <algorithm>
#include <cstdlib>

#include "battle/field/BattleController.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battleui/GoldRushRewardResult.h"
#include "battleui/ResultViewParts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/YieldUtil.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/ScreenEnums.h"
#include "net/battle/PVPNetHandler.h"
#include "rules/BattleModeRules.h"
#include "rules/StoryRules.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/SubtractiveRandom.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/story/StoryBattleData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/GainPunch.h"

namespace krov {

namespace {
using namespace result_view;
constexpr int kFullPackNameString = 590;
constexpr int kStoryFullPackNameString = 1405;
constexpr int kCrystalNotGrantedString = 87;
// Counters rise by their step once per waitDirection: 30 trophies take 15 waits, 30 gold take 30.
constexpr int kTrophyStep = 2;
constexpr int kGoldStep = 1;
constexpr int kCrystalStep = 2;
// The initialisers are matched by position, so their order must follow the members of
// OutcomeParts; a swapped pair would show the wrong direction or label.
constexpr OutcomeParts kNormalOutcome{static_cast<int>(NormalInGameUIBattleResult::Parts::kWinDirection),
                                static_cast<int>(NormalInGameUIBattleResult::Parts::kLoseDirection),
                                static_cast<int>(NormalInGameUIBattleResult::Parts::kDrawDirection),
                                static_cast<int>(NormalInGameUIBattleResult::Parts::kWinLabel),
                                static_cast<int>(NormalInGameUIBattleResult::Parts::kLoseLabel),
                                static_cast<int>(NormalInGameUIBattleResult::Parts::kDrawLabel),
                                static_cast<int>(NormalInGameUIBattleResult::Parts::kExceptionDrawLabel)};
}  // namespace

engine::GameObject* NormalInGameUIBattleResult::Part(Parts part) const {
    return PartOf<engine::GameObject>(parts(), static_cast<int>(part));
}
void NormalInGameUIBattleResult::ShowPart(Parts part, bool shown) const { SetShown(Part(part), shown); }

// Looks up widgets by part number, then puts them into the hidden state the routines start from.
// The win, lose/draw and story repeat rewards reuse the numbers of RewardParts under different
// parents, so a child must be searched from its own parent.
void NormalInGameUIBattleResult::OnInitialize() {
    InGameBattleResultBase::OnInitialize();
    _winLabel = Part(Parts::kWinLabel);
    _loseLabel = Part(Parts::kLoseLabel);
    _drawLabel = Part(Parts::kDrawLabel);
    _exceptionDrawLabel = Part(Parts::kExceptionDrawLabel);
    _sucessLabel = Part(Parts::kSucessLabel);
    _failLabel = Part(Parts::kFailLabel);
    engine::GameObject* loseDraw = Part(Parts::kLoseDrawReward);
    _loseDrawCrystalRewardSprite = ChildComponent<engine::UISprite>(loseDraw, static_cast<int>(RewardParts::kCrystal));
    engine::GameObject* loseDrawCrystal = ChildPart(loseDraw, static_cast<int>(RewardParts::kCrystal));
    _loseDrawCrystalReward = ChildComponent<engine::UILabel>(loseDrawCrystal, static_cast<int>(RewardChildParts::RewardQty));
    _loseDrawCrystalLimitMessage =
        ChildComponent<engine::UILabel>(loseDrawCrystal, static_cast<int>(RewardChildParts::LimitMessage));
    _trophyUIComponent = PartOf<TrophyUIComponent>(parts(), static_cast<int>(Parts::kTrophy));
    _trophyKingdomLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kTrophyKingdom));
    _trophyHotTimeBuffIcon = Part(Parts::kTrophyHotTimeBuffIcon);

    engine::GameObject* win = Part(Parts::kWinReward);
    _winBooster = ChildPart(win, static_cast<int>(RewardParts::kBooster));
    _winBoosterPackUIComponent = _winBooster ? _winBooster->GetComponent<PackUIComponent>() : nullptr;
    _winBoosterName = ChildComponent<engine::UILabel>(_winBooster, static_cast<int>(BoosterPart::kRewardBoosterName));
    _winBoosterRewardLimitCount =
        ChildComponent<engine::UILabel>(_winBooster, static_cast<int>(BoosterPart::kRewardLimitCount));
    engine::GameObject* crystal = ChildPart(win, static_cast<int>(RewardParts::kCrystal));
    _winCrystalRewardSprite = crystal ? crystal->GetComponent<engine::UISprite>() : nullptr;
    _winCrystalRewardLabel = ChildComponent<engine::UILabel>(crystal, static_cast<int>(RewardChildParts::RewardQty));
    _winCrystalLimitMessage = ChildComponent<engine::UILabel>(crystal, static_cast<int>(RewardChildParts::LimitMessage));
    _winGold = GoldRewardWidgets(ChildPart(win, static_cast<int>(RewardParts::kGold)));
    _winArenaScoreObj = ChildPart(win, static_cast<int>(RewardParts::kArenaScore));
    auto arenaLabel = [this](ArenaRewardChildParts part) {
        return ChildComponent<engine::UILabel>(_winArenaScoreObj, static_cast<int>(part));
    };
    _winArenaScoreReward = arenaLabel(ArenaRewardChildParts::WinScoreRewardQty);
    _winArenaScoreBonusReward = arenaLabel(ArenaRewardChildParts::WinScoreBonusRewardQty);
    _winArenaPlunderScoreReward = arenaLabel(ArenaRewardChildParts::PlunderScoreRewardQty);
    _winArenaPlunderScoreBonusReward = arenaLabel(ArenaRewardChildParts::PlunderScoreBonusRewardQty);
    _winArenaScore = arenaLabel(ArenaRewardChildParts::ArenaPointLabel);

    for (engine::GameObject* label : {_winLabel, _loseLabel, _drawLabel, _exceptionDrawLabel, _sucessLabel, _failLabel})
        SetShown(label, false);
    if (_trophyUIComponent) _trophyUIComponent->Initialize();
    SetShown(_trophyUIComponent, false);
    SetShown(_trophyHotTimeBuffIcon, false);
    if (_winBoosterPackUIComponent) _winBoosterPackUIComponent->Initialize();
    SetShown(_winBooster, false);
    SetShown(_winCrystalRewardSprite, false);
    SetShown(_winCrystalLimitMessage, false);
    SetShown(_winGold.sprite, false);
    SetShown(_winGold.hotTimeBuffIcon, false);
    SetShown(_loseDrawCrystalRewardSprite, false);
    _goldRushResult = PartOf<GoldRushRewardResult>(parts(), static_cast<int>(Parts::kGoldRushReward));
    if (_goldRushResult) _goldRushResult->Initialize();
    ShowPart(Parts::kGoldRushReward, false);

    _storyRepeatRewardParent = Part(Parts::kStoryRefeatWinReward);
    engine::GameObject* repeatPack = ChildPart(_storyRepeatRewardParent, static_cast<int>(RewardParts::kBooster));
    _storyRepeatWinPackUIComponent = repeatPack ? repeatPack->GetComponent<PackUIComponent>() : nullptr;
    if (_storyRepeatWinPackUIComponent) _storyRepeatWinPackUIComponent->Initialize();
    SetShown(repeatPack, false);
    _storyRepeatWinRewardPackName =
        ChildComponent<engine::UILabel>(repeatPack, static_cast<int>(BoosterPart::kRewardBoosterName));
    _storyRepeatWinRewardPackLimitCount =
        ChildComponent<engine::UILabel>(repeatPack, static_cast<int>(BoosterPart::kRewardLimitCount));
    _storyRepeatWinGold = GoldRewardWidgets(ChildPart(_storyRepeatRewardParent, static_cast<int>(RewardParts::kGold)));
    SetShown(_storyRepeatWinGold.sprite, false);
    _storyClearQuestInfoParent = Part(Parts::kStoryClearQuestInfo);
    // The child number becomes the key, and ShowClearConditions takes it as a position counted
    // from 1 in the stage's condition lists.
    for (auto& [no, line] : TREE::GetChildList<engine::GameObject>(_storyClearQuestInfoParent))
        _storyClearQuestInfoItemList.emplace(static_cast<ClearQuestInfoParts>(no), ClearQuestInfoItem(line));
    ShowPart(Parts::kStoryRefeatWinReward, false);
    ShowPart(Parts::kStoryClearQuestInfo, false);
}

// Keeps a copy of the result so that EndDirecting can play it again. The last-battle records of
// trophy and plunder modes are written here rather than in ShowResultDirection, so playing it
// again does not write them a second time; other modes leave both records as they were.
void NormalInGameUIBattleResult::SetNormalBattleResultView(const ResultInfo& info) {
    _keepingResultInfo = info;
    if (info.battleMode == BattleModeType::Trophy)
        StorageUser::instance().SetLastTrophyBattleLose(info.resultType == GameResult::Lose);
    else if (KROVUtil::IsPlunderBattleModeType(info.battleMode))
        StorageUser::instance().SetLastArenaBattleResult(info.resultType);
    ShowResultDirection(info);
}

void NormalInGameUIBattleResult::ShowResultDirection(const ResultInfo& info) {
    ExportPlayLog(info.resultType, info.allies, info.enemies);
    StartRoutine(DirectingNormalResultView(info));
}

void NormalInGameUIBattleResult::EndDirecting() { ShowResultDirection(_keepingResultInfo); }

// Clears the four direction objects and the success and fail labels. The win, lose, draw and
// exception-draw labels are not touched, so one shown earlier stays on.
void NormalInGameUIBattleResult::SetAllDirectiongObjectDeactive() {
    for (Parts part : {Parts::kWinDirection, Parts::kLoseDirection, Parts::kDrawDirection, Parts::kSuccessDirection})
        ShowPart(part, false);
    SetShown(_sucessLabel, false);
    SetShown(_failLabel, false);
}

void NormalInGameUIBattleResult::SetStoryBattleResultView(GameResult resultType, int gainShopItemNo, int gainGold,
                                                          std::shared_ptr<StoryBattleData> storyBattleData) {
    StartRoutine(DirectingStoryBattleResultView(resultType, gainShopItemNo, gainGold, std::move(storyBattleData)));
}

void NormalInGameUIBattleResult::SetGoldRushBattleResultView(
    BattleModeType battleMode, GameResult userResultType, int totalGoldReward, int additionalGold, int tileCount,
    int tileCountGoldReward, int destroyedCount, int destroyedCountGoldReward, float remainingTimeSecond,
    int remainingTimeGoldReward, int plunderTicket) {
    StartRoutine(DirectingGoldRushResultView(battleMode, userResultType, totalGoldReward, additionalGold, tileCount,
                                             tileCountGoldReward, destroyedCount, destroyedCountGoldReward,
                                             remainingTimeSecond, remainingTimeGoldReward, plunderTicket));
}

engine::Routine NormalInGameUIBattleResult::ShowMatchComplete() { co_await engine::NextFrame(); }
engine::Routine NormalInGameUIBattleResult::ShowResultEvidence() { co_await engine::NextFrame(); }
engine::Routine NormalInGameUIBattleResult::ShowMatchReward() { co_await engine::NextFrame(); }

void NormalInGameUIBattleResult::HomeClick() {
    if (PVPNetHandler_Clone* link = PVPNetHandler::instance()) link->DisconnectServer();
    InGameBattleResultBase::HomeClick();
}

// Runs the sequence for battles other than gold rush. The result is taken by value because the
// routine outlives its caller, and the counting routines may borrow it by reference because they
// are awaited here. The mode decides where it ends: after the direction, after the kingdom points,
// after the crystals, or through the plunder pick.
engine::Routine NormalInGameUIBattleResult::DirectingNormalResultView(ResultInfo info) {
    // Gold rush has its own routine; leaving here before the first wait keeps both from driving
    // the same widgets and from finishing the result twice.
    if (info.battleMode == BattleModeType::GoldRush) co_return;
    co_await *YieldUtil::GetWaitForSeconds(1.0f);

    SetShown(_background, true);
    engine::TweenAlpha* alphaTween = gameObject().GetComponent<engine::TweenAlpha>();
    SetAllDirectiongObjectDeactive();
    // An exception draw has no direction to play, just its label, so it waits 0.5 s where the
    // others get 3 s.
    if (info.resultType == GameResult::ExceptionDraw) {
        SetShown(_exceptionDrawLabel, true);
        co_await *YieldUtil::GetWaitForSeconds(0.5f);
    } else {
        ShowOutcomeDirection(parts(), kNormalOutcome, info.resultType);
        co_await *YieldUtil::GetWaitForSeconds(3.0f);
    }

    SetBGM(BGMController::RESULT, true);
    const BattleModeType mode = info.battleMode;
    if (mode == BattleModeType::FriendshipBattle || mode == BattleModeType::KingdomFriendshipBattle ||
        mode == BattleModeType::Training) {
        OnFinishResult();
        co_return;
    }
    SetAllDirectiongObjectDeactive();
    // The tween runs for 0.4 s and is then reversed; the directions are gone before it starts, and
    // the labels and rewards come in at the turn. Without a tween on the object the waits still
    // keep the same timing.
    if (alphaTween) alphaTween->SetEnabled(true);
    co_await *YieldUtil::GetWaitForSeconds(0.4f);

    if (alphaTween) alphaTween->PlayReverse();
    ShowOutcomeLabel(parts(), kNormalOutcome, info.resultType);

    if (mode == BattleModeType::KingdomBattle || mode == BattleModeType::KingdomTeamBattle) {
        OnFinishResult();
        SetShown(_trophyKingdomLabel, true);
        SetText(_trophyKingdomLabel, std::to_string(info.gainPoint));
        co_return;
    }

    const bool isWinCardMode = KROVUtil::IsPlunderBattleModeType(mode);
    SetShown(_winArenaScoreObj, false);
    // Plunder modes give score in place of trophies and a pack: the trophy widget is hidden and
    // the win layout is asked for without a booster. The score itself waits for
    // WinCardScoreDirecting, after the pick.
    if (isWinCardMode) {
        SetShown(_trophyUIComponent, false);
        if (info.isWin())
            ShowWinRewardLayout(false);
        else
            ShowLoseDrawRewardLayout();
    } else {
        if (info.isWin()) {
            // The layout comes first because it turns the booster on, and ShowBooster may turn it
            // off again for a pack without a table row.
            ShowWinRewardLayout(true);
            ShowBooster(info.gainShopItemNo);
        } else {
            ShowLoseDrawRewardLayout();
        }
        if (_trophyUIComponent) {
            const bool shown = mode != BattleModeType::League;
            if (shown) {
                std::shared_ptr<UserData> me = StorageUser::instance().userData();
                _trophyUIComponent->SetData(TrophyScoreType::kNormalTrophy, me ? me->ladderPoint() : 0);
            }
            SetShown(_trophyUIComponent, shown);
        }
        co_await CountTrophies(info);
    }
    co_await CountGold(info);
    ShowGoldEndState(info);
    co_await CountCrystals(info);

    if (!isWinCardMode) {
        OnFinishResult();
        co_return;
    }
    co_await *YieldUtil::GetWaitForSeconds(0.5f);
    HandOverToPlunderSelect(info);
}

// Opens the card pick after a decided battle, or goes past it. A draw has no loser to take from,
// so it finishes at once. The other paths lead to WinCardScoreDirecting, directly or from the
// callback of the pick, and that routine finishes the result.
void NormalInGameUIBattleResult::HandOverToPlunderSelect(const ResultInfo& info) {
    if (info.resultType == GameResult::Draw || info.resultType == GameResult::ExceptionDraw) {
        OnFinishResult();
        return;
    }
    // The lambda returns a copy, so the sorting and erasing in GetPlunderCardList leave the deck's
    // own list alone. A missing user, battle data or deck gives an empty offer.
    auto offerOf = [](const std::shared_ptr<UserData>& user) {
        const auto& inGame = user ? user->inGameUserData() : nullptr;
        return inGame && inGame->inGameDeckData() ? inGame->inGameDeckData()->plunderCardDataList()
                                                  : std::vector<std::shared_ptr<CardData>>{};
    };
    std::vector<std::shared_ptr<CardData>> myOffer = offerOf(info.allies);
    for (const std::shared_ptr<CardData>& card : myOffer)
        if (card && !StorageUser::instance().GetCardData(card->cardNo()))
            Debug::LogErrorOnLocal("plunder card is not find to my owend card list... cardNo = " +
                                   std::to_string(card->cardNo()));
    // The cards on offer are the loser's: a winner gets the enemies' list, a loser keeps the own
    // one, so both sides build the offer from the same player's cards.
    std::vector<std::shared_ptr<CardData>> loserOffer = info.isWin() ? offerOf(info.enemies) : myOffer;
    std::vector<std::shared_ptr<CardData>> offer = GetPlunderCardList(loserOffer);

    BattleController* controller = BattleController::instance();
    auto* manager = controller ? dynamic_cast<NormalMultiBattleManager*>(controller->battleManager()) : nullptr;
    if (!manager) {
        // Only a battle against a player has a pick; without one the score follows at once.
        Debug::LogError("[NormalInGameUIBattleResult] HandOverToPlunderSelect, no multi battle manager.");
        StartRoutine(WinCardScoreDirecting(info.isWin(), false, info.battleMode));
        return;
    }
    // Plain copies are taken for the callback because info refers to the calling routine's own
    // result, which is gone once that routine ends, and the pick is answered later. The view is
    // held through a Ref and tested, since it may be gone by then.
    const bool isWin = info.isWin();
    const BattleModeType mode = info.battleMode;
    manager->OpenPlunderSelectView(info.endTime, static_cast<int>(mode), isWin, offer,
                                   [self = engine::Ref<NormalInGameUIBattleResult>(this), isWin, mode](bool isPlunder) {
                                       if (self) self->StartRoutine(self->WinCardScoreDirecting(isWin, isPlunder, mode));
                                   });
}

// Turns the loser's cards into the offer: the cards with the smallest quantity come first, up to
// the maximum count, and are then shuffled from the room seed. The list passed in is changed, as
// nulls are removed and the rest is sorted.
std::vector<std::shared_ptr<CardData>> NormalInGameUIBattleResult::GetPlunderCardList(
    std::vector<std::shared_ptr<CardData>>& plunderCardDataList) {
    // The nulls go first because the comparisons below read both cards without a check.
    std::erase(plunderCardDataList, nullptr);
    std::sort(plunderCardDataList.begin(), plunderCardDataList.end(),
              [](const auto& a, const auto& b) { return a->level() < b->level(); });
    std::sort(plunderCardDataList.begin(), plunderCardDataList.end(),
              [](const auto& a, const auto& b) { return a->quantity() < b->quantity(); });
    std::vector<std::shared_ptr<CardData>> offer;
    // Cards with quantity 0 sort to the front but do not use up a place: from quantities 0, 1, 1,
    // 4 and a limit of, say, 2, the two cards with 1 are taken.
    for (const std::shared_ptr<CardData>& card : plunderCardDataList) {
        if (offer.size() >= static_cast<size_t>(QVConst::PLUNDER_POSSIBLE_MAX_COUNT)) break;
        if (card->quantity() >= 1) offer.push_back(card);
    }
    // The quotient of the 64-bit seed keeps its low 32 bits: wide seeds wrap
    // the same way on both clients instead of overflowing.
    const auto quotient = static_cast<uint32_t>(StorageBattle::instance().roomSeedID() / 2'147'483'647ull);
    // A room seed of 5,000,000,000 gives the quotient 2, and one below 2,147,483,647 gives 0.
    SubtractiveRandom random(static_cast<int32_t>(quotient));
    const int count = static_cast<int>(offer.size());
    // The order depends on the number of draws and on their sequence, so both clients must run
    // this very loop to see the same offer. With an empty offer nothing is drawn.
    for (int i = 0; i < count; ++i) std::swap(offer[i], offer[random.Next(count)]);
    return offer;
}

void NormalInGameUIBattleResult::PlunderSelectCompleteAction(bool isWin, bool isPlunder, BattleModeType battleMode) {
    StartRoutine(WinCardScoreDirecting(isWin, isPlunder, battleMode));
}

// Moves the win points and then the plunder points into the score total, on screen alone: the
// stored exp is read as the starting total and not written. Both ways out call OnFinishResult.
engine::Routine NormalInGameUIBattleResult::WinCardScoreDirecting(bool isWin, bool isPlunder,
                                                                  BattleModeType battleMode) {
    // The score lies in the win reward, which a lost result's layout hides; the loser still sees the
    // total, and only it: the win reward's booster, crystal and gold stay hidden.
    if (!isWin) {
        SetShown(_winBooster, false);
        SetShown(_winCrystalRewardSprite, false);
        SetShown(_winGold.sprite, false);
    }
    ShowPart(Parts::kWinReward, true);
    SetShown(_winArenaScoreObj, true);
    SetShown(_winArenaScoreReward, true);
    SetShown(_winArenaPlunderScoreReward, true);
    SetShown(_winArenaScore, true);
    SetShown(_winArenaScoreBonusReward, false);
    SetShown(_winArenaPlunderScoreBonusReward, false);
    std::shared_ptr<UserData> me = StorageUser::instance().userData();
    int total = me && me->winCardUserData() ? me->winCardUserData()->exp() : 0;
    SetText(_winArenaScore, std::to_string(total));
    SetText(_winArenaScoreReward, "0");
    SetText(_winArenaPlunderScoreReward, "0");

    const TableBattleModeData* row = TableBattleMode::GetData(static_cast<int>(battleMode));
    // A loser gains nothing, and a mode without a table row has no points to give, so the view
    // ends on the old total with both rewards at 0.
    if (!isWin || !row) {
        OnFinishResult();
        co_return;
    }
    const int winPoints = row->wincardWinPoint();
    // Without a plundered card the points are 0, and MoveArenaPoints then returns before its first
    // wait.
    const int plunderPoints = isPlunder ? row->wincardPlunderPoint() : 0;
    SetText(_winArenaScoreReward, std::to_string(winPoints));
    SetText(_winArenaPlunderScoreReward, std::to_string(plunderPoints));
    co_await *YieldUtil::GetWaitForSeconds(0.5f);

    engine::Routine winMove = MoveArenaPoints(_winArenaScoreReward, winPoints, total);
    co_await winMove;
    // MoveArenaPoints counts on its own copy of the total, so it has to be raised here for the
    // second move to start right. From 120 with 12 win points and 5 plunder points the label goes
    // to 132, then 137.
    total += winPoints;
    SetText(_winArenaScore, std::to_string(total));
    co_await *YieldUtil::GetWaitForSeconds(0.5f);

    engine::Routine plunderMove = MoveArenaPoints(_winArenaPlunderScoreReward, plunderPoints, total);
    co_await plunderMove;
    total += plunderPoints;
    SetText(_winArenaScore, std::to_string(total));
    co_await *YieldUtil::GetWaitForSeconds(0.5f);
    OnFinishResult();
}

// Drains one points label into the total, a step every 0.25 s, so that the two numbers keep the
// same sum. 13 points give a step of 2: six moves of 2 and a last one of 1. Points of 0 or less
// just show the label.
engine::Routine NormalInGameUIBattleResult::MoveArenaPoints(engine::UILabel* pointsLabel, int points, int total) {
    int value = points;
    int shown = total;
    SetShown(pointsLabel, true);
    // Points below five would move nothing a step; they move one at a time.
    const int step = std::max(points / 5, 1);
    while (value >= 1) {
        co_await *YieldUtil::GetWaitForSeconds(0.25f);
        const int moved = std::min(value, step);
        value -= moved;
        shown += moved;
        SetText(pointsLabel, std::to_string(value));
        SetText(_winArenaScore, std::to_string(shown));
        if (_winArenaScore) {
            engine::GameObject& label = _winArenaScore->gameObject();
            // A punch from the previous step may still be running on the label; its tween is
            // switched off so that it does not pull the scale against the new one.
            for (engine::UITweener* tween : label.GetComponents<engine::UITweener>()) tween->SetEnabled(false);
            PlayScalePunch(label, engine::Vec3{1.1f, 0.8f, 0});
        }
    }
}

// Has three main endings: a repeated stage with pack and gold, a first clear, and a failed try,
// the last two followed by the list of clear conditions. The reward widgets of the repeat are
// separate from those of a normal win.
engine::Routine NormalInGameUIBattleResult::DirectingStoryBattleResultView(
    GameResult resultType, int gainShopItemNo, int gainGold, std::shared_ptr<StoryBattleData> storyBattleData) {
    co_await *YieldUtil::GetWaitForSeconds(1.0f);
    SetShown(_background, true);
    engine::TweenAlpha* alphaTween = gameObject().GetComponent<engine::TweenAlpha>();
    const TableSubStoryData* row = storyBattleData ? storyBattleData->subTableData() : nullptr;
    const int storyNo = storyBattleData && storyBattleData->subData() ? storyBattleData->subData()->storyNo() : 0;
    std::shared_ptr<SubStoryData> record = StorageUser::instance().GetSubStoryData(storyNo);
    // A stage without a record gets one with its four flags false, so the calls on record below
    // need no null check.
    if (!record) record = std::make_shared<SubStoryData>(0, storyNo, false, false, false, false);
    SetShown(_winArenaScoreObj, false);
    const bool isWin = resultType == GameResult::Win || resultType == GameResult::CastleWin;

    if (record->IsRepeatBattle()) {
        ShowOutcomeDirection(parts(), kNormalOutcome, resultType);
        if (!isWin) {
            co_await *YieldUtil::GetWaitForSeconds(1.0f);
            SetBGM(BGMController::RESULT, true);
            OnFinishResult();
            co_return;
        }
        co_await *YieldUtil::GetWaitForSeconds(3.0f);
        SetBGM(BGMController::RESULT, true);
        if (!row || row->storyRepeatRewardActivate() < 1) {
            OnFinishResult();
            co_return;
        }
        SetAllDirectiongObjectDeactive();
        if (alphaTween) alphaTween->SetEnabled(true);
        co_await *YieldUtil::GetWaitForSeconds(0.4f);

        if (alphaTween) alphaTween->PlayReverse();
        ShowPart(Parts::kWinLabel, true);
        SetShown(_storyRepeatRewardParent, true);
        ShowDailyCount(_storyRepeatWinGold.limitCount, QVConst::DAILY_GOLD_STORY_REWARD_DATA);
        if (_storyRepeatWinPackUIComponent) _storyRepeatWinPackUIComponent->gameObject().SetActive(true);
        SetShown(_storyRepeatWinGold.sprite, true);
        const TableShopItemData* pack = gainShopItemNo >= 1 ? TableShopItem::GetData(gainShopItemNo) : nullptr;
        // A number below 1 shows the full-pack name and image without a daily count. A number
        // without a table row is logged and shown the same way, where ShowBooster would hide the
        // pack.
        if (gainShopItemNo < 1 || !pack) {
            if (gainShopItemNo >= 1)
                Debug::LogError("[NormalInGameUIBattleResult] DirectingStoryBattleResultView, no ShopItem row " +
                                std::to_string(gainShopItemNo));
            SetText(_storyRepeatWinRewardPackName, TableUIString::GetUIString(kStoryFullPackNameString));
            SetShown(_storyRepeatWinRewardPackLimitCount, false);
            if (_storyRepeatWinPackUIComponent)
                _storyRepeatWinPackUIComponent->SetPackImagePath(PACK_FULL_IMAGE_NAME, false);
        } else {
            SetText(_storyRepeatWinRewardPackName, pack->nameText());
            ShowDailyCount(_storyRepeatWinRewardPackLimitCount, QVConst::DAILY_PACK_STORY_REWARD_DATA);
            if (_storyRepeatWinPackUIComponent) _storyRepeatWinPackUIComponent->SetPackImagePath(gainShopItemNo, true);
        }
        engine::Routine gold = Count(_storyRepeatWinGold.quantity, gainGold, kGoldStep, "", CountFormat::Plain);
        co_await gold;
        _storyRepeatWinGold.ShowEndState(gainGold);
        OnFinishResult();
        co_return;
    }

    // From here the record decides and not resultType, so a won battle whose stage is not yet
    // complete is shown as failed.
    if (record->IsComplete()) {
        SetBGM(BGMController::INGAME_WIN, false);
        ShowPart(Parts::kSuccessDirection, true);
        co_await *YieldUtil::GetWaitForSeconds(3.0f);
        SetAllDirectiongObjectDeactive();
        SetShown(_sucessLabel, true);
    } else {
        SetBGM(BGMController::INGAME_LOSE, false);
        co_await *YieldUtil::GetWaitForSeconds(1.0f);
        SetShown(_failLabel, true);
    }
    SetBGM(BGMController::RESULT, true);
    SetShown(_storyClearQuestInfoParent, true);
    // ShowClearConditions dereferences the row without a check, so it is called just when both the
    // battle data and the row exist.
    if (storyBattleData && row)
        ShowClearConditions(*storyBattleData, *record);
    else
        Debug::LogError("[NormalInGameUIBattleResult] DirectingStoryBattleResultView, no story stage to list.");
    co_await *YieldUtil::GetWaitForSeconds(1.0f);
    OnFinishResult();
}

// Fills one line per clear condition of the stage. A condition already cleared in the record stays
// cleared with no progress text; the others are judged by the values of this battle.
void NormalInGameUIBattleResult::ShowClearConditions(const StoryBattleData& storyBattleData, const SubStoryData& record) {
    const TableSubStoryData& row = *storyBattleData.subTableData();
    const auto& types = row.storyFirstClearConditionalList();
    const auto& mains = row.firstClearConditionalValueList();
    const auto& subs = row.firstClearConditionalSubValueList();
    const auto& names = row.questNameTextList();
    for (auto& [part, line] : _storyClearQuestInfoItemList) {
        const size_t i = static_cast<size_t>(part) - 1;
        if (i >= types.size()) {
            line.SetActive(false);
            continue;
        }
        line.SetActive(true);
        const QuestTargetType type = types[i];
        const int main = i < mains.size() ? mains[i] : 0;
        bool isClear = record.GetIndexToClearConditionState(static_cast<int>(i));
        std::string info;
        bool isTimer = false;
        bool isFail = false;
        if (!isClear) {
            const int sub = i < subs.size() ? subs[i] : 0;
            const float current = storyBattleData.GetQuestTargetTypeToValue(type, main);
            info = KROVUtil::GetSingleQuestTargetClearConditionValueStr(type, current, static_cast<float>(main),
                                                                        static_cast<float>(sub), isTimer, isFail);
            // A time condition the record does not hold as cleared stays uncleared, whatever the
            // value. For a selected card the goal is the sub value, so with sub 3 a current value
            // of 3 clears it; the other types compare with the main value.
            if (type == QuestTargetType::StoryBattleTimeConditionWin)
                isClear = false;
            else if (type == QuestTargetType::StorySelectCardUse)
                isClear = current >= static_cast<float>(sub);
            else
                isClear = current >= static_cast<float>(main);
        }
        const std::string name =
            KROVUtil::GetSingleQuestTargetNameStr(type, main, i < names.size() ? names[i] : std::string());
        // A condition not cleared is always shown as failed.
        line.SetData(isClear, name, info, isTimer, !isClear);
    }
}

// Shows the gold rush outcome with the same 3 s direction and 0.4 s fade as a normal result, then
// hands the figures to the gold rush widget. None of the normal counting routines run.
engine::Routine NormalInGameUIBattleResult::DirectingGoldRushResultView(
    BattleModeType battleMode, GameResult userResultType, int /*totalGoldReward*/, int additionalGold, int tileCount,
    int tileCountGoldReward, int destroyedCount, int destroyedCountGoldReward, float remainingTimeSecond,
    int remainingTimeGoldReward, int plunderTicket) {
    if (battleMode != BattleModeType::GoldRush) co_return;
    co_await *YieldUtil::GetWaitForSeconds(0.5f);

    SetShown(_background, true);
    SetShown(_winArenaScoreObj, false);
    const bool isWin = userResultType == GameResult::Win || userResultType == GameResult::CastleWin;
    engine::TweenAlpha* alphaTween = gameObject().GetComponent<engine::TweenAlpha>();
    SetAllDirectiongObjectDeactive();
    ShowOutcomeDirection(parts(), kNormalOutcome, userResultType);
    co_await *YieldUtil::GetWaitForSeconds(3.0f);

    SetBGM(BGMController::RESULT, true);
    SetAllDirectiongObjectDeactive();
    if (alphaTween) alphaTween->SetEnabled(true);
    co_await *YieldUtil::GetWaitForSeconds(0.4f);

    if (alphaTween) alphaTween->PlayReverse();
    ShowOutcomeLabel(parts(), kNormalOutcome, userResultType);
    ShowPart(Parts::kGoldRushReward, true);
    // The normal reward parents are hidden so that the gold rush figures stand alone. The finish
    // comes 5 s after they are set, so whatever the widget animates has that long to run.
    if (isWin) {
        ShowPart(Parts::kWinReward, false);
        ShowPart(Parts::kLoseDrawReward, false);
        ShowPart(Parts::kTutorialReward, false);
        if (_goldRushResult)
            _goldRushResult->SetResultView(tileCount, tileCountGoldReward, destroyedCount, destroyedCountGoldReward,
                                           remainingTimeSecond, remainingTimeGoldReward, additionalGold, plunderTicket);
        co_await *YieldUtil::GetWaitForSeconds(5.0f);
    } else {
        if (_goldRushResult) _goldRushResult->SetDefeat();
        co_await *YieldUtil::GetWaitForSeconds(1.0f);
    }
    OnFinishResult();
}

// Of the three reward parents one is left visible, here the win reward. The pack is optional
// because plunder modes show none; gold and crystal are turned on even if their counts end at 0.
void NormalInGameUIBattleResult::ShowWinRewardLayout(bool withBooster) const {
    ShowPart(Parts::kWinReward, true);
    ShowPart(Parts::kLoseDrawReward, false);
    ShowPart(Parts::kTutorialReward, false);
    SetShown(_winBooster, withBooster);
    SetShown(_winGold.sprite, true);
    SetShown(_winCrystalRewardSprite, true);
    ShowDailyCount(_winGold.limitCount, QVConst::DAILY_GOLD_REWARD_DATA);
}

void NormalInGameUIBattleResult::ShowLoseDrawRewardLayout() const {
    ShowPart(Parts::kLoseDrawReward, true);
    SetShown(_loseDrawCrystalRewardSprite, true);
    ShowPart(Parts::kWinReward, false);
    ShowPart(Parts::kTutorialReward, false);
}

// Expects the win layout to be up already and chooses between three states: below 1 the full-pack
// name and image, an unknown pack hidden, a known pack with its name, image and daily count.
void NormalInGameUIBattleResult::ShowBooster(int gainShopItemNo) {
    if (gainShopItemNo < 1) {
        SetText(_winBoosterName, TableUIString::GetUIString(kFullPackNameString));
        SetShown(_winBoosterRewardLimitCount, false);
        if (_winBoosterPackUIComponent) _winBoosterPackUIComponent->SetPackImagePath(PACK_FULL_IMAGE_NAME, false);
        return;
    }
    const TableShopItemData* row = TableShopItem::GetData(gainShopItemNo);
    if (!row) {
        // A pack the tables do not know is left out of the result.
        Debug::LogError("[NormalInGameUIBattleResult] ShowBooster, no ShopItem row " + std::to_string(gainShopItemNo));
        SetShown(_winBooster, false);
        return;
    }
    SetText(_winBoosterName, row->nameText());
    ShowDailyCount(_winBoosterRewardLimitCount, QVConst::DAILY_PACK_REWARD_DATA);
    if (_winBoosterPackUIComponent) _winBoosterPackUIComponent->SetPackImagePath(gainShopItemNo, true);
}

// Counts a label up from 0 to the target. The text is written before the test, so a target of 0 or
// less shows 0 and ends without a wait. Target 5 with step 2 shows 0, 2, 4, 5: the last step is
// cut so as not to pass the target.
engine::Routine NormalInGameUIBattleResult::Count(engine::UILabel* label, int target, int step, std::string prefix,
                                                  CountFormat format) {
    int counter = 0;
    while (true) {
        SetText(label, prefix + (format == CountFormat::Price ? Util::GetPriceStringFromValue(static_cast<int32_t>(counter))
                                                              : std::to_string(counter)));
        if (counter >= target) co_return;
        co_await waitDirection();
        counter = std::min(counter + step, target);
    }
}

// Counts the size of the change and puts the sign in the prefix, so -7 runs as -0, -2, -4, -6, -7.
// A bonus is counted afterwards on the same label, behind the finished base value.
engine::Routine NormalInGameUIBattleResult::CountTrophies(const ResultInfo& info) {
    engine::UILabel* label = _trophyUIComponent ? _trophyUIComponent->scoreLabel() : nullptr;
    engine::Routine points = Count(label, std::abs(info.gainPoint), kTrophyStep, info.gainPoint < 0 ? "-" : "",
                                   CountFormat::Plain);
    co_await points;
    if (info.gainAdditionalPoint <= 0) co_return;
    SetShown(_trophyHotTimeBuffIcon, true);
    engine::Routine bonus = Count(label, info.gainAdditionalPoint, kTrophyStep,
                                  std::to_string(std::abs(info.gainPoint)) + kBonusJoint, CountFormat::Plain);
    co_await bonus;
}

// The base gold is counted as plain digits; when a bonus follows, both parts are written as price
// strings, with the base as a fixed prefix. The buff icon appears just before the bonus starts.
engine::Routine NormalInGameUIBattleResult::CountGold(const ResultInfo& info) {
    engine::Routine gold = Count(_winGold.quantity, info.gainGold, kGoldStep, "", CountFormat::Plain);
    co_await gold;
    if (info.gainAdditionalGold <= 0) co_return;
    SetShown(_winGold.hotTimeBuffIcon, true);
    engine::Routine bonus =
        Count(_winGold.quantity, info.gainAdditionalGold, kGoldStep,
              Util::GetPriceStringFromValue(static_cast<int32_t>(info.gainGold)) + kBonusJoint, CountFormat::Price);
    co_await bonus;
}

void NormalInGameUIBattleResult::ShowGoldEndState(const ResultInfo& info) const {
    // A battle not won and without gold leaves the gold widgets as they are; a win with 0 gold
    // still gets its end state.
    if (info.gainGold == 0 && !info.isWin()) return;
    _winGold.ShowEndState(info.gainGold);
}

// The win and the lose/draw layout have their own crystal widgets, so sprite and label must come
// from the one that is showing.
engine::Routine NormalInGameUIBattleResult::CountCrystals(const ResultInfo& info) {
    engine::UISprite* sprite = info.isWin() ? _winCrystalRewardSprite : _loseDrawCrystalRewardSprite;
    engine::UILabel* label = info.isWin() ? _winCrystalRewardLabel : _loseDrawCrystalReward;
    engine::Routine crystals = Count(label, info.gainCrystalPoint, kCrystalStep, "", CountFormat::Plain);
    co_await crystals;
    // A negative gain stands apart from 0: the count has written 0 and ended at once, then the
    // image changes and the label is hidden. A gain of 0 keeps its 0 on show.
    if (info.gainCrystalPoint < 0) {
        if (sprite) sprite->spriteName = CRYSTAL_FULL_IMAGE_NAME;
        SetText(label, TableUIString::GetUIString(kCrystalNotGrantedString));
        SetShown(label, false);
    } else {
        SetShown(label, true);
    }
}

}  // namespace krov
