/*
 * Fills and drives the result screen of a replay. OnInitialize looks up the widgets by part
 * number, binds each player's half through a Side of references and hooks up the buttons;
 * SetResultView then shows the outcome and both players, so it needs that binding to have run.
 * Wave battles show scores and offer a damage statistics page, while other modes show trophies and
 * hide that page's button. Leaving goes one of two ways: ReplayBtnClick sets up the battle again
 * from the selected replay and reloads the scene, while HomeClick drops the selection.
 */
#include "replay/ReplayInGameUIBattleResult.h"

#include "battle/field/BattleController.h"
#include "battleui/ResultPages.h"
#include "battleui/ResultViewParts.h"
#include "engine/ui/Controls.h"
#include "framework/Debug.h"
#include "framework/SceneChanger.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/ScreenEnums.h"
#include "replay/ReplayBattleManager.h"
#include "rules/BattleUsers.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/replay/ReplayData.h"
#include "tables/core/TableUIString.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/KingdomMarkItem.h"

namespace krov {

using result_view::ChildComponent;
using result_view::ChildPart;
using result_view::SetShown;
using result_view::SetText;

namespace {
// Null when there is no controller or when its manager is of another type, so callers must test
// the result.
ReplayBattleManager* RunningReplay() {
    BattleController* controller = BattleController::instance();
    return controller ? dynamic_cast<ReplayBattleManager*>(controller->battleManager()) : nullptr;
}

// Lets lookups be chained: a missing part gives a null component instead of a call through null.
template <class T>
T* Found(engine::GameObject* part) {
    return part ? part->GetComponent<T>() : nullptr;
}
}  // namespace

// The initializers follow the declaration order of Side. Several members share a type, so swapping
// the level, nickname or kingdom name labels would still compile and bind the wrong widget.
ReplayInGameUIBattleResult::Side ReplayInGameUIBattleResult::allies() {
    return {_alliesWinIcon,           _alliesLoseIcon,    _alliesUserLv,     _alliesUserNick,
            _alliesTrophyUIComponent, _alliesKingdomMark, _alliesKingdomName};
}

// Must keep the same member order as allies().
ReplayInGameUIBattleResult::Side ReplayInGameUIBattleResult::enemies() {
    return {_enemiesWinIcon,           _enemiesLoseIcon,    _enemiesUserLv,     _enemiesUserNick,
            _enemiesTrophyUIComponent, _enemiesKingdomMark, _enemiesKingdomName};
}

// Side is passed by value, but its members are references, so each assignment here lands in this
// object's own _allies or _enemies field.
void ReplayInGameUIBattleResult::BindSide(Side side, Parts part) {
    engine::GameObject* info = ChildPart(PartOf<engine::GameObject>(parts(), static_cast<int>(part)),
                                         static_cast<int>(ResultParts::InfoTrans));
    // Without its info part this side's fields stay null from construction, which is why later
    // steps test the widgets they call directly. The other side is still bound. The log ends in
    // 101 for allies and 102 for enemies.
    if (!info) {
        Debug::LogError("[ReplayInGameUIBattleResult] OnInitialize, no player part " +
                        std::to_string(static_cast<int>(part)));
        return;
    }
    side.winIcon = ChildPart(info, static_cast<int>(ResultInfoParts::WinIcon));
    side.loseIcon = ChildPart(info, static_cast<int>(ResultInfoParts::LoseIcon));
    side.userLv = ChildComponent<engine::UILabel>(info, static_cast<int>(ResultInfoParts::UserLv));
    side.userNick = ChildComponent<engine::UILabel>(info, static_cast<int>(ResultInfoParts::UserNick));
    side.trophy = ChildComponent<TrophyUIComponent>(info, static_cast<int>(ResultInfoParts::TrophyUIComponent));
    if (side.trophy) side.trophy->Initialize();
    // Unlike the labels, the mark item is searched for below its part.
    if (engine::GameObject* mark = ChildPart(info, static_cast<int>(ResultInfoParts::KingdomMark)))
        side.kingdomMark = mark->GetComponentInChildren<KingdomMarkItem>(true);
    side.kingdomName = ChildComponent<engine::UILabel>(info, static_cast<int>(ResultInfoParts::KingdomName));
}

void ReplayInGameUIBattleResult::OnInitialize() {
    InGameBattleResultBase::OnInitialize();
    BindSide(allies(), Parts::AlliesTrans);
    BindSide(enemies(), Parts::EnemiesTrans);
    // Each handler captures this Ref and tests it at the time of the click, doing nothing if it no
    // longer holds.
    engine::Ref<ReplayInGameUIBattleResult> self(this);
    _replayBtn = PartOf<engine::UIButton>(parts(), static_cast<int>(Parts::ReplayBtn));
    if (_replayBtn)
        _replayBtn->onClick.Add([self] {
            if (self) self->ReplayBtnClick();
        });
    _drawObj = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::DrawObj));
    _damageStatisticsPageBtn = PartOf<engine::UIButton>(parts(), static_cast<int>(Parts::kDamageStatisticsPageBtn));
    if (_damageStatisticsPageBtn)
        _damageStatisticsPageBtn->onClick.Add([self] {
            if (self) self->OpenDamageStatisticsPage();
        });
    _additionalPageParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kAdditionalPageParent));
    _damageStatisticsPage = Found<WaveResultDamageStatisticsPage>(
        ChildPart(_additionalPageParent, static_cast<int>(AdditionalPage::kDamageStatisticsPage)));
    if (_damageStatisticsPage) {
        _damageStatisticsPage->Initialize();
        // The page is closed before the exit handler is set, so this first Exit does not reach
        // OnAdditionalPageExitClick.
        _damageStatisticsPage->Exit();
        _damageStatisticsPage->SetOnExit([self] {
            if (self) self->OnAdditionalPageExitClick();
        });
    }
}

void ReplayInGameUIBattleResult::FillUser(Side side, const std::shared_ptr<UserData>& user, bool isLeague) {
    // Runs before the null test, so league battles hide the level label even when the user is
    // missing.
    SetShown(side.userLv, !isLeague);
    // A missing user leaves the label texts as they were.
    if (!user) return;
    SetText(side.userLv, std::to_string(user->level()));
    SetText(side.userNick, user->nickName());
}

void ReplayInGameUIBattleResult::FillKingdom(Side side, const std::shared_ptr<UserData>& user) {
    // The conditional yields a temporary shared_ptr, which the const reference keeps alive until
    // the function returns.
    const std::shared_ptr<KingdomBaseData>& kingdom = user ? user->kingdomBaseData() : nullptr;
    // A missing user, missing kingdom data and kingdom number 0 all count as having no kingdom.
    if (!kingdom || kingdom->kingdomNo() == 0) {
        if (side.kingdomMark) side.kingdomMark->SetNoKingdomMarkObjectActive();
        SetText(side.kingdomName, TableUIString::GetUIString(kNoKingdomUIString));
        return;
    }
    if (side.kingdomMark) side.kingdomMark->SetData(*kingdom);
    SetText(side.kingdomName, kingdom->kingdomName());
}

void ReplayInGameUIBattleResult::SetResultView(BattleModeType battleMode, GameResult result,
                                               const std::shared_ptr<UserData>& allies,
                                               const std::shared_ptr<UserData>& enemies, uint64_t alliesScore,
                                               uint64_t enemiesScore) {
    // Sets all five marks on every call, so a second result leaves nothing over from the first.
    const auto marks = [&](bool alliesWin, bool alliesLose, bool enemiesWin, bool enemiesLose, bool draw) {
        SetShown(_alliesWinIcon, alliesWin);
        SetShown(_alliesLoseIcon, alliesLose);
        SetShown(_enemiesWinIcon, enemiesWin);
        SetShown(_enemiesLoseIcon, enemiesLose);
        SetShown(_drawObj, draw);
    };
    switch (result) {
        case GameResult::Win:
        // The result is read from the allies' side: Win and CastleWin light the allies' win icon
        // and the enemies' lose icon.
        case GameResult::CastleWin: marks(true, false, false, true, false); break;
        case GameResult::Lose: marks(false, true, true, false, false); break;
        case GameResult::Draw:
        case GameResult::ExceptionDraw: marks(false, false, false, false, true); break;
        // Any other result leaves the marks untouched.
        default: break;
    }
    const bool isLeague = battleMode == BattleModeType::League;
    FillUser(this->allies(), allies, isLeague);
    FillUser(this->enemies(), enemies, isLeague);
    // League and normal battles differ only in the trophy type here. A side without a user keeps
    // its previous trophy display.
    if (battleMode != BattleModeType::Wave) {
        const TrophyScoreType type = isLeague ? TrophyScoreType::kLeagueTrophy : TrophyScoreType::kNormalTrophy;
        if (_alliesTrophyUIComponent && allies) _alliesTrophyUIComponent->SetData(type, allies->ladderPoint());
        if (_enemiesTrophyUIComponent && enemies) _enemiesTrophyUIComponent->SetData(type, enemies->ladderPoint());
        if (_okBtn) _okBtn->gameObject().SetActive(true);
        SetShown(_replayBtn, true);
        SetShown(_damageStatisticsPageBtn, false);
    } else {
        // The first element fixes the pair type, so the second can be a plain brace list. Scores
        // come from the arguments, so they show even without a user.
        for (const auto& [trophy, score] :
             {std::pair{_alliesTrophyUIComponent, alliesScore}, {_enemiesTrophyUIComponent, enemiesScore}})
            if (trophy) trophy->SetData(TrophyScoreType::kWaveScore, Util::GetPriceStringFromValue(score));
        const ReplayBattleManager* manager = RunningReplay();
        const auto& inGame = allies ? allies->inGameUserData() : nullptr;
        if (_damageStatisticsPage) {
            if (manager && inGame) {
                // The breakdown is taken for the allies' own team direction. The map is local to
                // this block, so the pointer given to SetData is valid only until the block ends.
                const auto scores = manager->GetTeamBattleScoreByUnitNoDictionary(inGame->teamDirection());
                _damageStatisticsPage->SetData(allies, &scores, alliesScore);
            } else {
                // Without a running replay manager or in-game data the page still gets the total,
                // with null for the per-unit scores.
                _damageStatisticsPage->SetData(allies, nullptr, alliesScore);
            }
        }
        // Starts with the page area hidden and all three buttons shown, including the statistics
        // button that the other branch hides.
        OnAdditionalPageExitClick();
    }
    FillKingdom(this->allies(), allies);
    FillKingdom(this->enemies(), enemies);
}

void ReplayInGameUIBattleResult::ShowButtons(bool shown) {
    if (_okBtn) _okBtn->gameObject().SetActive(shown);
    SetShown(_replayBtn, shown);
    SetShown(_damageStatisticsPageBtn, shown);
}

// The page area and the buttons are never shown together; OnAdditionalPageExitClick is the reverse
// of this step.
void ReplayInGameUIBattleResult::OnAdditionalPageOpen() {
    SetShown(_additionalPageParent, true);
    ShowButtons(false);
}

void ReplayInGameUIBattleResult::OpenDamageStatisticsPage() {
    OnAdditionalPageOpen();
    if (_damageStatisticsPage) _damageStatisticsPage->Open();
}

void ReplayInGameUIBattleResult::OnAdditionalPageExitClick() {
    SetShown(_additionalPageParent, false);
    ShowButtons(true);
}

// The reset comes first so that it cannot undo the mode, rule and manager set after it, and the
// scene changes last, once they are in place. The replay selection is not cleared here, since the
// mode and rule are read from it.
void ReplayInGameUIBattleResult::ReplayBtnClick() {
    KROVUtil::ResetInGameData();
    if (const auto& replay = StorageReplay::instance().playReplayData())
        StorageBattle::instance().SetBattleModeAndRule(replay->recordData().battleMode(),
                                                       replay->recordData().battleRuleTableNo());
    if (BattleController* controller = BattleController::instance()) controller->SetBattleManager(PlayMode::REPLAY);
    SceneChanger::ChangeScene(SceneList::ReplayInGame, true);
}

void ReplayInGameUIBattleResult::HomeClick() {
    // Dropped before the base class handles the click, so the selection does not outlast this
    // screen.
    StorageReplay::instance().ResetPlayBattleReplayData();
    InGameBattleResultBase::HomeClick();
}

}  // namespace krov
