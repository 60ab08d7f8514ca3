/*
 * Runs the result screen of a wave battle, from the first announcement to the two extra pages for
 * damage statistics and trophies. OnInitialize finds the numbered child objects and wires the page
 * buttons, so it has to run before a result is handed in. SetWaveBattleResultView then fills both
 * pages at once and starts a timed routine that announces the outcome, fills the score panel and
 * animates the winning-streak badges. Only when that routine ends are the page buttons shown. From
 * then on, opening a page and leaving it swap the page area with those buttons and the OK button.
 */
#include "battleui/WaveInGameUIBattleResult.h"

#include "battle/field/BattleController.h"
#include "battle/field/WaveMultiBattleManager.h"
#include "battleui/ResultPages.h"
#include "battleui/ResultViewParts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConfigHandler.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/YieldUtil.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/PlayMode.h"
#include "net/battle/PVPNetHandler.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "tables/core/LocationTables.h"
#include "widgets/DisplayWidgets.h"

namespace krov {

namespace {
using namespace result_view;
constexpr engine::Color kPositiveInterval{45 / 255.0f, 255 / 255.0f, 85 / 255.0f, 1};
constexpr engine::Color kNegativeInterval{235 / 255.0f, 28 / 255.0f, 28 / 255.0f, 1};
// Shared by the winner's growing badge and the loser's shrinking one, so that both movements end
// together.
constexpr float kBadgeTime = 0.25f;

std::string WavePrice(uint64_t value) { return Util::GetPriceStringFromValue(value); }
// Lists the parent's children anew on each call, which suits a single lookup. Code that needs
// several parts of one parent keeps the list instead, as TeamScoreOf does.
engine::GameObject* Numbered(const engine::GameObject* parent, int no) {
    return PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(parent), no);
}
}  // namespace

engine::GameObject* WaveInGameUIBattleResult::Part(Parts part) const {
    return PartOf<engine::GameObject>(parts(), static_cast<int>(part));
}

// Both sides use the same child numbers under their own info object, so one function serves allies
// and enemies. Code that dereferences one of these pointers tests it first, and new code should do
// the same.
WaveInGameUIBattleResult::TeamScore WaveInGameUIBattleResult::TeamScoreOf(engine::GameObject* info) {
    auto parts = TREE::GetChildList<engine::GameObject>(info);
    TeamScore team;
    team.score = PartOf<engine::UILabel>(parts, static_cast<int>(ScoreParts::kScoreLabel));
    team.winObj = PartOf<engine::GameObject>(parts, static_cast<int>(ScoreParts::kScoreWinObj));
    team.loseObj = PartOf<engine::GameObject>(parts, static_cast<int>(ScoreParts::kScoreLoseObj));
    team.interval = PartOf<engine::UILabel>(parts, static_cast<int>(ScoreParts::kIntervalScore));
    team.nickName = PartOf<engine::UILabel>(parts, static_cast<int>(ScoreParts::kNickName));
    team.flagIcon = PartOf<engine::UISprite>(parts, static_cast<int>(ScoreParts::kFlagIcon));
    team.winningRate = PartOf<engine::UILabel>(parts, static_cast<int>(ScoreParts::kWinningRate));
    team.winningStreak = PartOf<WinningStreakUIComponent>(parts, static_cast<int>(ScoreParts::kWinningStreakUI));
    return team;
}

void WaveInGameUIBattleResult::OnInitialize() {
    InGameBattleResultBase::OnInitialize();
    _scoreInfoParent = Part(Parts::kScoreInfoParent);
    _allies = TeamScoreOf(Numbered(_scoreInfoParent, static_cast<int>(TeamInfoParts::kAllyInfo)));
    _enemies = TeamScoreOf(Numbered(_scoreInfoParent, static_cast<int>(TeamInfoParts::kEnemyInfo)));
    _trophyLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kTrophyLabel));
    _trophyAdditionalValueLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kTrophyAdditionalValueLabel));
    _additionalPageParent = Part(Parts::kAdditionalPageParent);
    auto pages = TREE::GetChildList<engine::GameObject>(_additionalPageParent);
    _damageStatisticsPage =
        PartOf<WaveResultDamageStatisticsPage>(pages, static_cast<int>(AdditionalPage::kDamageStatisticsPage));
    _trophyResultPage = PartOf<WaveResultTrophyResultPage>(pages, static_cast<int>(AdditionalPage::kTrophyResultPage));
    // The callbacks below capture this reference instead of a bare this, and each tests it before
    // calling into the view.
    engine::Ref<WaveInGameUIBattleResult> self(this);
    for (WaveBattleResultAdditionalPageBase* page :
         {static_cast<WaveBattleResultAdditionalPageBase*>(_damageStatisticsPage),
          static_cast<WaveBattleResultAdditionalPageBase*>(_trophyResultPage)}) {
        // The two lookups above may yield no page; the rest of the class also tests both pointers
        // before use.
        if (!page) continue;
        page->Initialize();
        page->Exit();
        // Attached after the Exit above, so this first closing cannot reach
        // OnAdditionalPageExitClick, which would show the page buttons long before the result is
        // finished.
        page->SetOnExit([self] {
            if (self) self->OnAdditionalPageExitClick();
        });
    }
    SetShown(_additionalPageParent, false);
    _additionalButtonsParent = Part(Parts::kAdditionalButtonParent);
    // The buttons carry the same AdditionalPage numbers as the pages they open. A number without a
    // button is skipped, and its page then has no way to be opened from here.
    auto buttons = TREE::GetChildList<engine::UIButton>(_additionalButtonsParent);
    if (auto it = buttons.find(static_cast<int>(AdditionalPage::kDamageStatisticsPage)); it != buttons.end())
        it->second->onClick.Add([self] {
            if (self) self->OpenDamageStatisticsPage();
        });
    if (auto it = buttons.find(static_cast<int>(AdditionalPage::kTrophyResultPage)); it != buttons.end())
        it->second->onClick.Add([self] {
            if (self) self->OpenTrophyResultPage();
        });
    // Stays hidden until OnFinishResult, so no page can be opened while the result is still being
    // announced.
    SetShown(_additionalButtonsParent, false);
}

// Fills both extra pages before the routine starts, so their contents are in place by the time the
// buttons appear. The two unnamed flags and the round list play no part in this view. The totals
// come ordered by winner and loser, not by allies and enemies; FillScorePanel assigns them to the
// sides.
void WaveInGameUIBattleResult::SetWaveBattleResultView(
    GameResult resultType, const std::shared_ptr<UserData>& allies, const std::shared_ptr<UserData>& enemies, bool,
    bool, const std::vector<std::shared_ptr<BattleRoundData>>&, uint64_t winTotalScore, uint64_t loseTotalScore,
    int gainLadderPoint, int gainAdditionalLadderPoint, const std::vector<Protocol::CardTrophyReward>& cardRewardList) {
    const bool isWin = resultType == GameResult::Win || resultType == GameResult::CastleWin;
    ExportPlayLog(resultType, allies, enemies, PlayMode::WAVE_BATTLE);
    SetTrophyResultPageData(allies, cardRewardList, isWin);
    BattleController* controller = BattleController::instance();
    auto* manager = controller ? dynamic_cast<WaveMultiBattleManager*>(controller->battleManager()) : nullptr;
    const auto& inGame = allies ? allies->inGameUserData() : nullptr;
    // The scores per unit come from the running wave battle manager, looked up by the allies' team
    // direction. Without that manager or the in-game data, the page still gets its user, but with
    // no score table and a total of 0.
    if (_damageStatisticsPage && manager && inGame) {
        const std::map<uint64_t, uint64_t> scores = manager->GetTeamBattleScoreByUnitNoDictionary(inGame->teamDirection());
        _damageStatisticsPage->SetData(allies, &scores, manager->GetTeamBattleScore(inGame->teamDirection()));
    } else if (_damageStatisticsPage) {
        _damageStatisticsPage->SetData(allies, nullptr, 0);
    }
    StartRoutine(DirectingWaveResultView(resultType, allies, enemies, winTotalScore, loseTotalScore, gainLadderPoint,
                                         gainAdditionalLadderPoint));
}

// Joins three sources by card number: the cards spawned in each wave, the deck's card data and the
// rewards received. If the in-game data or its wave dictionary is missing, it logs an error and
// leaves the trophy page unfilled, while the rest of the result goes on.
void WaveInGameUIBattleResult::SetTrophyResultPageData(const std::shared_ptr<UserData>& userData,
                                                       const std::vector<Protocol::CardTrophyReward>& cardRewardList,
                                                       bool isWin) {
    const auto& inGame = userData ? userData->inGameUserData() : nullptr;
    if (!inGame) {
        Debug::LogError("[WaveInGameUIBattleResult] SetTrophyResultPageData, userData.inGameUserData is null");
        return;
    }
    if (!inGame->waveSpawnCardNoListDictionary()) {
        Debug::LogError("[WaveInGameUIBattleResult] SetTrophyResultPageData, waveSpawnCardNoListDictionary is null");
        return;
    }
    std::vector<WaveResultTrophyResultPage::WaveTrophyResultData> waves;
    for (const auto& [waveNo, cardNos] : *inGame->waveSpawnCardNoListDictionary()) {
        WaveResultTrophyResultPage::WaveTrophyResultData wave{waveNo, {}, isWin};
        for (uint64_t cardNo : cardNos) {
            std::shared_ptr<CardData> card = inGame->inGameDeckData() ? inGame->inGameDeckData()->GetCard(cardNo) : nullptr;
            // A card is listed only if the deck knows it and a reward names it. With spawned cards
            // 5, 6 and 7 and rewards for 5 and 7, the wave lists two entries. Should several
            // rewards name the same card, the first one counts.
            if (!card) continue;
            auto reward = std::find_if(cardRewardList.begin(), cardRewardList.end(),
                                       [cardNo](const Protocol::CardTrophyReward& r) { return r.CardNo == cardNo; });
            if (reward == cardRewardList.end()) continue;
            wave.cardTrophyRewardDataList.emplace_back(card, *reward);
        }
        // Added even when no card passed the checks, so such a wave keeps its entry with an empty
        // list.
        waves.push_back(std::move(wave));
    }
    if (_trophyResultPage) _trophyResultPage->SetData(&waves);
}

// Last step of the routine, reached after every kind of result, draws included.
void WaveInGameUIBattleResult::OnFinishResult() {
    InGameBattleResultBase::OnFinishResult();
    SetShown(_additionalButtonsParent, true);
}

void WaveInGameUIBattleResult::HomeClick() {
    // The battle connection is closed before the base class handles the click; without a handler
    // there is nothing to close.
    if (PVPNetHandler_Clone* link = PVPNetHandler::instance()) link->DisconnectServer();
    InGameBattleResultBase::HomeClick();
}

void WaveInGameUIBattleResult::OpenDamageStatisticsPage() {
    OnAdditionalPageOpen();
    if (_damageStatisticsPage) _damageStatisticsPage->Open();
}

void WaveInGameUIBattleResult::OpenTrophyResultPage() {
    OnAdditionalPageOpen();
    if (_trophyResultPage) _trophyResultPage->Open();
}

// Hides the page buttons and the OK button while a page is open, so a second page cannot be opened
// over the first. OnAdditionalPageExitClick restores exactly these three objects, so a change to
// one belongs in the other.
void WaveInGameUIBattleResult::OnAdditionalPageOpen() {
    SetShown(_additionalPageParent, true);
    SetShown(_additionalButtonsParent, false);
    if (_okBtn) _okBtn->gameObject().SetActive(false);
}

void WaveInGameUIBattleResult::OnAdditionalPageExitClick() {
    SetShown(_additionalPageParent, false);
    SetShown(_additionalButtonsParent, true);
    if (_okBtn) _okBtn->gameObject().SetActive(true);
}

void WaveInGameUIBattleResult::FillScorePanel(GameResult resultType, uint64_t winTotalScore, uint64_t loseTotalScore) {
    // Taken between the winner's and the loser's total, whichever side won. With totals of 1500
    // and 1200 the gap is 300, shown with a plus at the winner and a minus at the loser.
    const int64_t gap = static_cast<int64_t>(winTotalScore - loseTotalScore);
    const std::string gapText = Util::GetPriceStringFromValue(gap);
    auto fill = [](TeamScore& team, const std::string& score, const std::string& interval, engine::Color color,
                   bool win, bool lose) {
        SetText(team.score, score);
        SetText(team.interval, interval);
        if (team.interval) team.interval->color = color;
        SetShown(team.winObj, win);
        SetShown(team.loseObj, lose);
    };
    Parts title;
    switch (resultType) {
        case GameResult::Win:
        case GameResult::CastleWin:
            title = Parts::kWinLabel;
            fill(_allies, WavePrice(winTotalScore), "+" + gapText, kPositiveInterval, true, false);
            fill(_enemies, WavePrice(loseTotalScore), "-" + gapText, kNegativeInterval, false, true);
            break;
        // The allies lost, so they take the loser's total and the enemies the winner's.
        case GameResult::Lose:
            title = Parts::kLoseLabel;
            fill(_allies, WavePrice(loseTotalScore), "-" + gapText, kNegativeInterval, false, true);
            fill(_enemies, WavePrice(winTotalScore), "+" + gapText, kPositiveInterval, true, false);
            break;
        // Both sides carry the winning mark, and the gap stands without a sign in white.
        case GameResult::Draw:
            title = Parts::kDrawLabel;
            fill(_allies, WavePrice(winTotalScore), gapText, engine::Color::White(), true, false);
            fill(_enemies, WavePrice(loseTotalScore), gapText, engine::Color::White(), true, false);
            break;
        // Dashes replace both the scores and the gaps; the totals passed in are not shown.
        case GameResult::ExceptionDraw:
            title = Parts::kExceptionDrawLabel;
            fill(_allies, "-", "-", engine::Color::White(), false, true);
            fill(_enemies, "-", "-", engine::Color::White(), false, false);
            break;
        // Leaves before a title is chosen, so the scores, marks and title labels stay as they
        // were.
        default: return;
    }
    // Visits all four titles, so exactly the chosen one is shown whatever was visible before.
    for (Parts each : {Parts::kWinLabel, Parts::kLoseLabel, Parts::kDrawLabel, Parts::kExceptionDrawLabel})
        SetShown(Part(each), each == title);
}

// Waits 1 second, announces the outcome for 3 seconds, shows the scores for 1 second and then
// moves the badges, so OnFinishResult comes after about 5 seconds. The users are taken by value
// because the routine outlives the call that started it; references could dangle after the first
// wait.
engine::Routine WaveInGameUIBattleResult::DirectingWaveResultView(GameResult resultType, std::shared_ptr<UserData> allies,
                                                                  std::shared_ptr<UserData> enemies,
                                                                  uint64_t winTotalScore, uint64_t loseTotalScore,
                                                                  int gainLadderPoint, int gainAdditionalLadderPoint) {
    // Hidden until the score panel is filled, when they return with their streak counts.
    for (WinningStreakUIComponent* badge : {_allies.winningStreak, _enemies.winningStreak})
        if (badge) badge->SetActive(false);
    co_await *YieldUtil::GetWaitForSeconds(1.0f);

    SetShown(_background, true);
    int alliesChange = 0;
    int enemiesChange = 0;
    // A result outside the known ones plays no music and no direction, and
    // is not a draw: its badges still move, the enemies' counting as the
    // winner's on the tie of two unchanged streaks.
    const bool isDraw = resultType == GameResult::Draw || resultType == GameResult::ExceptionDraw;
    if (resultType == GameResult::Win || resultType == GameResult::CastleWin) {
        SetBGM(BGMController::INGAME_WIN, false);
        SetShown(Part(Parts::kWinResultObj), true);
        alliesChange = 1;
        enemiesChange = -1;
    } else if (resultType == GameResult::Lose) {
        SetBGM(BGMController::INGAME_LOSE, false);
        SetShown(Part(Parts::kLoseResultObj), true);
        alliesChange = -1;
        enemiesChange = 1;
    } else if (isDraw) {
        SetBGM(BGMController::INGAME_DRAW, false);
        SetShown(Part(Parts::kDrawResultObj), true);
    }
    co_await *YieldUtil::GetWaitForSeconds(3.0f);

    for (Parts direction : {Parts::kWinResultObj, Parts::kLoseResultObj, Parts::kDrawResultObj})
        SetShown(Part(direction), false);
    SetShown(_scoreInfoParent, true);
    if (_damageStatisticsPage) _damageStatisticsPage->gameObject().SetActive(false);
    SetBGM(BGMController::RESULT, true);
    for (auto [team, user] : {std::pair{&_allies, allies}, std::pair{&_enemies, enemies}}) {
        if (!user) continue;
        SetText(team->nickName, user->nickName());
        // A location the country table lacks is logged and shows no flag.
        if (team->flagIcon) team->flagIcon->spriteName = TableCounntyCodeString::GetSpriteName(user->location());
    }
    FillScorePanel(resultType, winTotalScore, loseTotalScore);
    // Only a gain needs its sign added, since a negative number brings its own: 12 becomes "+12",
    // 0 stays "0" and -8 stays "-8".
    SetText(_trophyLabel, gainLadderPoint > 0 ? "+" + std::to_string(gainLadderPoint) : std::to_string(gainLadderPoint));
    if (_trophyLabel) _trophyLabel->gameObject().SetActive(true);
    if (_trophyAdditionalValueLabel) {
        // The extra points appear only when positive; for 0 or less the label is hidden and its
        // text left alone.
        _trophyAdditionalValueLabel->gameObject().SetActive(gainAdditionalLadderPoint > 0);
        if (gainAdditionalLadderPoint > 0)
            _trophyAdditionalValueLabel->SetText(TextFormat::Format("([FFDA50]{0})", {gainAdditionalLadderPoint}));
    }
    for (auto [badge, user] : {std::pair{_allies.winningStreak, allies}, std::pair{_enemies.winningStreak, enemies}}) {
        if (!badge) continue;
        // Shows the count as stored in the user data, or 0 without a user. The change from this
        // battle is added after the pause below, so the player sees the number move.
        badge->SetData(user ? user->winningStreakCount() : 0);
        badge->SetActive(true);
    }
    co_await *YieldUtil::GetWaitForSeconds(1.0f);

    if (!isDraw) {
        // Compares the changes set above: a win gives 1 against -1, a loss the reverse.
        const bool alliesWin = alliesChange > enemiesChange;
        WinningStreakUIComponent* winner = alliesWin ? _allies.winningStreak : _enemies.winningStreak;
        WinningStreakUIComponent* loser = alliesWin ? _enemies.winningStreak : _allies.winningStreak;
        const std::shared_ptr<UserData>& winnerUser = alliesWin ? allies : enemies;
        const int winnerChange = alliesWin ? alliesChange : enemiesChange;
        if (winner) {
            // A stored streak of 3 turns from 3 to 4 here. The loser's badge gets no new number,
            // it only shrinks away.
            winner->SetData((winnerUser ? winnerUser->winningStreakCount() : 0) + winnerChange);
            // Set right before the tween to full size, so the badge visibly grows from 0.8;
            // EaseOutBack carries it slightly past 1 before it settles.
            winner->gameObject().SetLocalScale(engine::Vec3{0.8f, 0.8f, 0.8f});
            engine::TweenScale::Begin(winner->gameObject(), kBadgeTime, engine::Vec3::One())->method =
                engine::Ease::EaseOutBack;
        }
        if (loser)
            engine::TweenScale::Begin(loser->gameObject(), kBadgeTime, engine::Vec3{0, 0, 0})->method =
                engine::Ease::EaseOutSine;
    }
    // Does not wait for the badge tweens, so the buttons appear while these are still running.
    OnFinishResult();
}

}  // namespace krov
