/*
 * Polls the running battle and shows its tile score, crystal score and story quest progress.
 * InitUI finds the widgets and leaves the view hidden; OpenView then picks the displays from the
 * battle rule and mode and starts UpdateScoreUI, which refreshes them through UpdateUI at a fixed
 * interval until the battle manager is released. Tile changes are found by comparing with the
 * counts and the strip kept from the previous refresh, so those members have to change together.
 * Quest lines call back into the view to borrow a banner.
 */
#include "battleui/NormalInGameUIScore.h"

#include <algorithm>

#include "battle/field/BattleManagerBase.h"
#include "battleui/BattleViewSupport.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "events/quests/ClearQuestDisplayer.h"
#include "framework/Debug.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "rules/BattleModeRules.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/story/StoryBattleData.h"
#include "tables/battle/TableBattleRule.h"

namespace krov {

using battle_view::SetShown;

namespace {
constexpr std::string_view kInitOwner = "[NormalInGameUIScore] InitUI";
constexpr engine::Vec3 kTilePunch{0, 0.2f, 0};
constexpr float kTilePunchSeconds = 0.5f;

// Casts the part enum to the integer key of the map, so one helper serves both the top and the
// bottom parts.
template <class E>
engine::GameObject* Expected(const std::map<int, engine::GameObject*>& parts, E part) {
    return battle_view::ExpectedPart(parts, static_cast<int>(part), kInitOwner);
}
}  // namespace

// Reads the battle mode and rule number from StorageBattle for the tile count, the user info and
// the tile colours, so these must be set before this runs.
void NormalInGameUIScore::InitUI() {
    InGameUIScoreBase::InitUI();
    const auto top = TopDirectingParts();
    const int positions = StarTileCount();
    // Both strips start equal and without owners, so the first paint below is neutral and punches
    // no tile.
    _prevTeamScoreState.assign(static_cast<size_t>(positions), TeamColor::NONE);
    _teamScoreState.assign(static_cast<size_t>(positions), TeamColor::NONE);

    _tileStateParent = Expected(top, TopParts::kTileParent);
    engine::GameObject* tileGrid =
        battle_view::ExpectedChild(_tileStateParent, static_cast<int>(TileParts::kTileGrid), kInitOwner);
    _tileScoreSpriteList = TREE::GetChildList<engine::UISprite>(tileGrid);
    // Tile keys count from 1. With 5 positions, tiles 1 to 5 are shown and tile 6 onwards is
    // hidden; the grid is laid out afterwards, once the shown set is final.
    for (auto& [k, sprite] : _tileScoreSpriteList) sprite->gameObject().SetActive(k <= positions);
    if (auto* grid = tileGrid ? tileGrid->GetComponent<engine::UIGrid>() : nullptr) grid->Reposition();

    _tileScoreParent = Expected(top, TopParts::kTileScoreSet);
    auto scorePart = [this](ScoreChildParts part) {
        return battle_view::ExpectedChild(_tileScoreParent, static_cast<int>(part), kInitOwner);
    };
    engine::GameObject* alliesScore = scorePart(ScoreChildParts::kAlliesScore);
    engine::GameObject* enemiesScore = scorePart(ScoreChildParts::kEnemiesScore);
    _alliesTileScore = alliesScore ? alliesScore->GetComponent<engine::UILabel>() : nullptr;
    _enemiesTileScore = enemiesScore ? enemiesScore->GetComponent<engine::UILabel>() : nullptr;
    if (_alliesTileScore) _alliesTileScore->SetText("0");
    if (_enemiesTileScore) _enemiesTileScore->SetText("0");
    _alliesTileFxTrans = scorePart(ScoreChildParts::kAlliesScoreFX);
    _enemiesTileFxTrans = scorePart(ScoreChildParts::kEnemiesScoreFX);
    // Inactive children are searched too, and the first animator found is taken; a null result is
    // allowed, since ShowTileScore tests for it.
    auto animatorUnder = [](engine::GameObject* fx) -> engine::Animator* {
        if (!fx) return nullptr;
        auto animators = fx->GetComponentsInChildren<engine::Animator>(true);
        return animators.empty() ? nullptr : animators.front();
    };
    _alliesTileFX = animatorUnder(_alliesTileFxTrans);
    _enemiesTileFX = animatorUnder(_enemiesTileFxTrans);
    SetShown(_alliesTileFxTrans, false);
    SetShown(_enemiesTileFxTrans, false);
    UpdateScoreTile();

    _crystals = CrystalBoard(Expected(top, TopParts::kCrystalScoreParent),
                             static_cast<int>(CrystalBoard::ScoreChildParts::kAlliesScore),
                             static_cast<int>(CrystalBoard::ScoreChildParts::kEnemiesScore));

    const BattleModeType mode = StorageBattle::instance().battleMode();
    _alliesInfoPart = UserInfoPart(Expected(top, TopParts::kAlliesInfoPart));
    _enemiesInfoPart = UserInfoPart(Expected(top, TopParts::kEnemiesInfoPart));
    if (auto allies = battle_view::FirstAlly()) _alliesInfoPart.SetData(*allies, mode);
    if (auto enemies = battle_view::FirstEnemy()) _enemiesInfoPart.SetData(*enemies, mode);

    // League replaces both tile sprites and GoldRush the allies' one alone; in other modes both
    // names stay as they were. UpdateScoreTile reads the names at each paint, so they must be in
    // place before the first owned tile is drawn.
    if (mode == BattleModeType::League) {
        _alliesTileName = "loading_ingauge_league_tile_blue";
        _enemiesTileName = "loading_ingauge_league_tile_red";
    } else if (mode == BattleModeType::GoldRush) {
        _alliesTileName = "loading_ingauge_tile_blue_gold";
    }

    _clearQuestDisplayerParent =
        PartOf<engine::GameObject>(top, static_cast<int>(TopParts::kStoryClearQuestDisplayerPart));
    for (auto& [no, displayer] : TREE::GetChildList<ClearQuestDisplayer>(_clearQuestDisplayerParent)) {
        displayer->Initialize();
        // An inactive displayer counts as free in QuestClearDirecting, so all of them have to
        // start hidden.
        displayer->SetActive(false);
        _clearQuestDisplayerList.push_back(displayer);
    }
    _storyClearQuestInfoParent = Expected(BottomDirectingParts(), BottomParts::kStoryClearQuestPart);
    for (auto& [no, lineObject] : TREE::GetChildList<engine::GameObject>(_storyClearQuestInfoParent)) {
        ClearQuestInfoItem line(lineObject);
        // The callback holds a bare pointer to this view, so a line must not use it after the view
        // is gone.
        line.SetDirectingAction(
            [this](const std::string& name, const std::string& info, engine::GameObject* effect,
                   std::function<void()> end) { QuestClearDirecting(name, info, effect, std::move(end)); });
        // The child's number becomes the key, and UpdateStoryClearQuestInfoUI subtracts 1 from it
        // to find the condition: child 1 shows condition 0.
        _storyClearQuestInfoItemList.emplace(static_cast<StoryClearQuestParts>(no), std::move(line));
    }
    gameObject().SetActive(false);
    _battleManager.Clear();
}

// Without a stage table the count is 0, which hides every numbered tile and makes the strip empty.
int NormalInGameUIScore::StarTileCount() const {
    const StorageBattle& storage = StorageBattle::instance();
    return battleModeStageTableData()
               ? battleModeStageTableData()->GetTotalStarTileCount(storage.battleMode(), storage.battleRuleTableNo())
               : 0;
}

// Tiles that the stage gives a team from the start of the count; TileScoreCheck subtracts them
// from the score. Without a stage table nothing is subtracted.
int NormalInGameUIScore::FixedTileCount(Protocol::TeamDirection team) const {
    const StorageBattle& storage = StorageBattle::instance();
    return battleModeStageTableData()
               ? battleModeStageTableData()->GetFixedTileCount(team, storage.battleMode(), storage.battleRuleTableNo())
               : 0;
}

// The three flags decide what UpdateUI refreshes, so they are set before its routine starts. With
// no current rule, both the tile and the crystal displays stay off; the quest lines depend on the
// battle mode instead.
void NormalInGameUIScore::OpenView() {
    gameObject().SetActive(true);
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    _isOnTileScore = rule && rule->scoreBoard() > 0;
    SetShown(_tileScoreParent, _isOnTileScore);
    SetShown(_tileStateParent, _isOnTileScore);
    _isOnCrystalScore = rule && rule->crystalBoard() >= 1;
    SetShown(_crystals.parent(), _isOnCrystalScore);
    _isOnStoryQuestInfo = KROVUtil::IsBattleModeTypeToStoryBattle(StorageBattle::instance().battleMode());
    SetShown(_storyClearQuestInfoParent, _isOnStoryQuestInfo);
    StartRoutine(UpdateScoreUI(), kUpdateScoreRoutine);
    // The lines are held back before the delayed routine starts, so its release after
    // START_DIRECTING_DELAY is the later of the two calls.
    SetQuestInfoUIToDirectingAbleFalse();
    StartRoutine(EndStartDirectingAfterDelay());
}

engine::Routine NormalInGameUIScore::EndStartDirectingAfterDelay() {
    co_await *YieldUtil::GetWaitForSeconds(START_DIRECTING_DELAY);
    SetQuestInfoUIToDirectingAbleTrue();
}

void NormalInGameUIScore::SetQuestInfoUIToDirectingAbleFalse() {
    for (auto& [part, line] : _storyClearQuestInfoItemList) line.SetStartDirectingEnd(false);
}

void NormalInGameUIScore::SetQuestInfoUIToDirectingAbleTrue() {
    for (auto& [part, line] : _storyClearQuestInfoItemList) line.SetStartDirectingEnd(true);
}

// Waits in two stages, first for the manager to run and then for the left time to fall to
// kVisibleLeftTimeSecond, before refreshing every kRefreshSeconds.
engine::Routine NormalInGameUIScore::UpdateScoreUI() {
    while (!_battleManager.KeepRunning()) co_await engine::NextFrame();
    // Asked afresh each frame: a manager released meanwhile ends the wait and the view's counting.
    for (const BattleManagerBase* manager;
         (manager = _battleManager.get()) && manager->battleTimer().leftTimeSecond() > kVisibleLeftTimeSecond;)
        co_await engine::NextFrame();
    // The wait above ends either because the time was reached or because the manager is gone; in
    // the second case there is nothing to show.
    if (!_battleManager.get()) co_return;
    // With previous counts of 0, ShowTileScore sets the first scores without playing the gain
    // effect.
    _alliesPrevTile = _enemiesPrevTile = 0;
    UpdateUI();
    Debug::LogWarning("--------------------------------------------Start Update Score UI");
    while (true) {
        // A plain wait: the shared wait objects read the device clock at every ask.
        co_await engine::WaitSeconds(kRefreshSeconds);
        // The battle the view counted is over when its manager is released.
        if (!_battleManager.get()) co_return;
        UpdateUI();
    }
}

void NormalInGameUIScore::UpdateUI() {
    if (_isOnTileScore) TileScoreCheck();
    if (_isOnCrystalScore) UpdateCrystalScore();
    if (_isOnStoryQuestInfo) UpdateStoryClearQuestInfoUI();
}

// Plays the effect on a rise from a score already above zero, and updates the caller's previous
// score through the reference. From 0 to 3 changes just the label, 3 to 5 also plays the effect,
// and 5 to 4 again changes just the label.
void NormalInGameUIScore::ShowTileScore(int score, int& prevScore, engine::UILabel* label, engine::GameObject* fx,
                                        engine::Animator* animator, const char* state) {
    if (score > prevScore && prevScore > 0 && fx) {
        // Switching off and on restarts an effect that is still showing from an earlier gain.
        fx->SetActive(false);
        fx->SetActive(true);
        if (animator) animator->Play(state, 0, 0);
    }
    if (label) label->SetText(std::to_string(score));
    prevScore = score;
}

// A team's score is its tile count less its fixed tiles: 7 tiles with 2 fixed show as 5.
void NormalInGameUIScore::TileScoreCheck() {
    BattleManagerBase* manager = _battleManager.get();
    if (!manager) return;
    const StorageBattle& storage = StorageBattle::instance();
    const int allies =
        manager->GetTileCount(storage.alliesTeamDirection()) - FixedTileCount(storage.alliesTeamDirection());
    const int enemies =
        manager->GetTileCount(storage.enemiesTeamDirection()) - FixedTileCount(storage.enemiesTeamDirection());
    // Both comparisons are stored before any label is updated, because ShowTileScore overwrites
    // the previous counts and the test further down still needs the answers.
    const bool alliesChanged = allies != _alliesPrevTile;
    const bool enemiesChanged = enemies != _enemiesPrevTile;
    if (alliesChanged)
        ShowTileScore(allies, _alliesPrevTile, _alliesTileScore, _alliesTileFxTrans, _alliesTileFX, kAlliesStarState);
    if (enemiesChanged)
        ShowTileScore(enemies, _enemiesPrevTile, _enemiesTileScore, _enemiesTileFxTrans, _enemiesTileFX,
                      kEnemiesStarState);
    if (!alliesChanged && !enemiesChanged) return;
    // The old strip is kept before the new one is built; UpdateScoreTile compares the two to find
    // tiles that changed owner.
    _prevTeamScoreState = _teamScoreState;
    _teamScoreState = TeamScoreStrip(StarTileCount(), allies, enemies);
    // If the number of positions has changed, the old strip no longer lines up, so each owned tile
    // is treated as newly taken.
    if (_prevTeamScoreState.size() != _teamScoreState.size())
        _prevTeamScoreState.assign(_teamScoreState.size(), TeamColor::NONE);
    UpdateScoreTile();
}

// Allies fill from the left and enemies from the right. With 7 positions, 3 allied and 2 enemy
// tiles, indexes 0 to 2 are Blue, 3 and 4 stay NONE, and 5 and 6 are Red. If the counts overlap,
// Blue wins: 5 positions with 4 against 3 give four Blue and one Red. A negative position count
// yields an empty strip.
std::vector<TeamColor> NormalInGameUIScore::TeamScoreStrip(int positions, int allies,
                                                                                int enemies) {
    std::vector<TeamColor> strip(static_cast<size_t>(std::max(positions, 0)), TeamColor::NONE);
    for (int i = 0; i < positions; ++i) {
        if (i < allies)
            strip[static_cast<size_t>(i)] = TeamColor::Blue;
        else if (positions - 1 - i < enemies)
            strip[static_cast<size_t>(i)] = TeamColor::Red;
    }
    return strip;
}

void NormalInGameUIScore::UpdateScoreTile() {
    for (auto& [k, sprite] : _tileScoreSpriteList) {
        // Tiles beyond the strip keep their sprite; this also keeps the index below in range, as
        // keys count from 1.
        if (k > static_cast<int>(_teamScoreState.size())) continue;
        const TeamColor owner = _teamScoreState[static_cast<size_t>(k - 1)];
        const TeamColor previous = static_cast<size_t>(k - 1) < _prevTeamScoreState.size()
                                       ? _prevTeamScoreState[static_cast<size_t>(k - 1)]
                                       : TeamColor::NONE;
        sprite->spriteName = owner == TeamColor::Red    ? _enemiesTileName
                             : owner == TeamColor::Blue ? _alliesTileName
                                                        : std::string(NONE_TILE_NAME);
        // A tile punches when it gains an owner or passes from one team to the other, not when it
        // becomes neutral or stays as it was.
        if (owner == TeamColor::NONE || owner == previous) continue;
        engine::GameObject& tile = sprite->gameObject();
        // Earlier tweens are disabled first so that they do not drive the tile along with the new
        // punch.
        for (engine::UITweener* running : tile.GetComponents<engine::UITweener>()) running->SetEnabled(false);
        engine::Vec3 position = tile.localPosition();
        position.y = 0;
        tile.SetLocalPosition(position);
        engine::TweenPunch::PunchScale(tile, kTilePunch, kTilePunchSeconds);
    }
}

void NormalInGameUIScore::UpdateCrystalScore() {
    BattleManagerBase* manager = _battleManager.get();
    if (!manager) return;
    const StorageBattle& storage = StorageBattle::instance();
    _crystals.Update(*manager, storage.alliesTeamDirection(), storage.enemiesTeamDirection());
}

void NormalInGameUIScore::UpdateStoryClearQuestInfoUI() {
    if (!_isStoryDataFetched) {
        // Set before the result is looked at, so the lookup happens once even if it finds no story
        // data; in that case later refreshes return early.
        _isStoryDataFetched = true;
        _subStoryBattleData = battle_view::RunningStoryBattleData();
        if (_subStoryBattleData && _subStoryBattleData->subData() && _subStoryBattleData->subData()->IsRepeatBattle()) {
            SetShown(_storyClearQuestInfoParent, false);
            // A repeat battle shows no quest lines; clearing the flag also stops UpdateUI from
            // calling here again.
            _isOnStoryQuestInfo = false;
            return;
        }
    }
    if (!_subStoryBattleData) return;
    for (auto& [part, line] : _storyClearQuestInfoItemList) {
        battle_view::StoryQuestCondition condition;
        // A line whose condition cannot be read is hidden for this refresh, and the next one tries
        // again.
        if (!battle_view::ReadStoryQuestCondition(*_subStoryBattleData, static_cast<size_t>(part) - 1, condition)) {
            line.SetActive(false);
            continue;
        }
        line.SetActive(true);
        // A condition cleared earlier, or one of type StoryBattleTimeConditionWin, counts as clear
        // without comparing any progress.
        bool isClear = condition.wasCleared || condition.type == QuestTargetType::StoryBattleTimeConditionWin;
        bool isFail = condition.isFail;
        if (!isClear) {
            if (condition.type == QuestTargetType::StoryBattleTimeAttack) {
                // Reaching the target is enough: with a main value of 60, a current value of 59.5
                // is not clear and 60 is.
                isClear = condition.current >= static_cast<float>(condition.main);
                // A time attack fails only once the battle has its result.
                if (const BattleManagerBase* manager = _battleManager.get();
                    manager && manager->playState() <= PlayState::REQUEST_GAME_RESULT)
                    isFail = false;
            } else if (condition.type == QuestTargetType::StorySelectCardUse) {
                // This type is measured against sub instead of main: with main 12 and sub 3, a
                // current value of 3 clears it.
                isClear = condition.current >= static_cast<float>(condition.sub);
            } else {
                isClear = condition.current >= static_cast<float>(condition.main);
            }
        }
        line.SetData(isClear, condition.name, condition.info, condition.isTimer, isFail);
    }
}

void NormalInGameUIScore::QuestClearDirecting(const std::string& questName, const std::string& info,
                                              engine::GameObject* directingTarget,
                                              std::function<void()> directingEndAction) {
    // The displayers form a small pool, so as many clears can be announced at once as there are
    // displayers; the first inactive one is taken.
    for (ClearQuestDisplayer* displayer : _clearQuestDisplayerList) {
        if (displayer->gameObject().activeSelf()) continue;
        // The end action is moved away here, which is why the method returns at once: the fallback
        // below must find it still intact.
        displayer->DisplayQuestClear(questName, info, directingTarget, std::move(directingEndAction));
        return;
    }
    // Not announced: the line still shows its complete mark rather than wait for a banner that never comes.
    if (directingEndAction) directingEndAction();
}

}  // namespace krov
