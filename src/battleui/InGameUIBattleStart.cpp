/*
 * Runs the opening of a battle: it shows the two players or the story quests, waits until the
 * battle manager reports PLAYING, plays the opening tween and changes the music. InitUI must come
 * before OpenView, since it fills the part map and finds the tween. OpenView ends in
 * StartOpeningRoutines, which starts one routine for the picture and one for the sound. The
 * picture passes from WaitGameStart through UpdateCameraDirection to EndBattleDirection, reached
 * when the tween finishes or directly when none is to be played.
 */
#include "battleui/InGameUIBattleStart.h"

#include "battle/field/BattleManagerBase.h"
#include "battleui/BattleViewSupport.h"
#include "battleui/ResultViewParts.h"
#include "battleui/SummonFeedback.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "modes/WorldRaidStart.h"
#include "rules/BattleModeRules.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/story/StoryBattleData.h"
#include "tables/battle/StageTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/KingdomMarkItem.h"

namespace krov {

using battle_view::SetShown;

namespace {
// The first wait of both opening routines; after it they ask for the play state every
// kCheckSeconds.
constexpr float kOpenWaitSeconds = 1.0f;
constexpr float kCheckSeconds = 0.1f;
constexpr float kMainMusicDelaySeconds = 2.0f;

bool IsPlaying() {
    // No manager counts as not playing, so the waiting routines go on until one exists and has
    // started.
    BattleManagerBase* manager = battle_view::RunningBattleManager();
    return manager && manager->playState() == PlayState::PLAYING;
}
}  // namespace

// --- InGameUIBattleStartBase ---

void InGameUIBattleStartBase::InitUI() {
    _playTweener = gameObject().GetComponent<engine::UIPlayTween>();
    if (_playTweener)
        _playTweener->onFinished.Add(engine::EventDelegate([this] { EndBattleDirection(); }, "EndBattleDirection"));
    else
        Debug::LogError("[InGameUIBattleStartBase] InitUI, no animation on " + gameObject().name());
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
}

void InGameUIBattleStartBase::StartOpeningRoutines() {
    StartRoutine(WaitGameStart(), kWaitGameStartRoutine);
    StartRoutine(UpdateSoundPlayDirection(), kUpdateSoundPlayDirectionRoutine);
}

// Jumps to the tween or the end without waiting for the battle to start. Both picture routines are
// stopped first, or they would play the tween or end the directing a second time. The sound
// routine is left running, so the music still follows.
void InGameUIBattleStartBase::SkipOpenDirection() {
    StopRoutine(kWaitGameStartRoutine);
    StopRoutine(kUpdateCameraDirectionRoutine);
    if (_isStartDirectionSkip || !_playTweener)
        EndBattleDirection();
    else
        _playTweener->Play(true);
}

// Runs as a routine with its own name so that SkipOpenDirection can stop it.
void InGameUIBattleStartBase::OpenBattleMap() { StartRoutine(UpdateCameraDirection(), kUpdateCameraDirectionRoutine); }

engine::Routine InGameUIBattleStartBase::WaitGameStart() {
    co_await *YieldUtil::GetWaitForSeconds(kOpenWaitSeconds);
    gameObject().SetActive(true);
    while (!IsPlaying()) co_await *YieldUtil::GetWaitForSeconds(kCheckSeconds);
    OpenBattleMap();
    // UpdateCameraDirection waits a moment before it plays the tween, so what is shown here is in
    // place when the tween begins.
    SetDirection();
}

engine::Routine InGameUIBattleStartBase::UpdateCameraDirection() {
    co_await *YieldUtil::GetWaitForSeconds(kCheckSeconds);
    // Without an animation to finish, nothing else would end the directing.
    if (_isStartDirectionSkip || !_playTweener)
        EndBattleDirection();
    else
        _playTweener->Play(true);
}

// Plays the stage's start sound once the battle runs, then its main music. It keeps its own wait
// for the play state and does not depend on the picture routine.
engine::Routine InGameUIBattleStartBase::UpdateSoundPlayDirection() {
    co_await *YieldUtil::GetWaitForSeconds(kOpenWaitSeconds);
    while (!IsPlaying()) co_await *YieldUtil::GetWaitForSeconds(kCheckSeconds);
    co_await engine::NextFrame();
    const TableStageData* stage = StageManager::instance().curStageData();
    if (!stage) {
        Debug::LogError("[InGameUIBattleStartBase] UpdateSoundPlayDirection, stageTableData is null.");
        co_return;
    }
    result_view::SetBGM(stage->mapStartSound(), false);
    // A fixed wait, not tied to the length of the start sound.
    co_await *YieldUtil::GetWaitForSeconds(kMainMusicDelaySeconds);
    // The stage is fetched again because it may have changed or gone during the wait; without one
    // the main music is not started.
    if (const TableStageData* now = StageManager::instance().curStageData()) {
        const bool isWorldRaid = StorageBattle::instance().battleMode() == BattleModeType::WorldRaid;
        result_view::SetBGM(isWorldRaid ? now->raidMapMainSound() : now->mapMainSound(), true);
    }
}

// Closes the opening view, and for a ladder battle against the AI with trophies at stake first
// puts up the time attack warning.
void InGameUIBattleStartBase::EndBattleDirection() {
    const StorageBattle& storage = StorageBattle::instance();
    if (storage.hasTrophy() && storage.battleMode() == BattleModeType::LadderAI) {
        // The warning hangs below the UI root and not below this view, because the view is
        // switched off at the end and would hide it.
        engine::GameObject* warning = ResourceLoader::CreatePrefab(AI_WARNING_ZANTIMER, FirstUIRoot(), false);
        if (auto* zantimer = warning ? warning->GetComponent<ZantimerWarning>() : nullptr)
            zantimer->ActiveWarning(TableUIString::GetUIString(kTimeAttackWarningText));
    }
    gameObject().SetActive(false);
}

engine::GameObject* InGameUIBattleStartBase::FirstUIRoot() {
    // Without any UI root the result is null, and the prefab is then created with no parent given.
    auto roots = engine::UIRoot::list();
    return roots.empty() ? nullptr : &roots.front()->gameObject();
}

// --- InGameUIBattleUserInfo ---

void InGameUIBattleUserInfo::Initialize(engine::GameObject* parentObj) {
    // A null parent returns before the flag is set, so a later call with a real one can still do
    // the set-up.
    if (_isInitialize || !parentObj) return;
    _isInitialize = true;
    _parts = TREE::GetChildList<engine::GameObject>(parentObj);
    constexpr std::string_view kOwner = "[InGameUIBattleUserInfo] Initialize";
    _userLevel = battle_view::ExpectedPart<engine::UILabel>(_parts, static_cast<int>(Parts::kUserLevel), kOwner);
    _userNick = battle_view::ExpectedPart<engine::UILabel>(_parts, static_cast<int>(Parts::kUserName), kOwner);
    if (engine::GameObject* icon = battle_view::ExpectedPart(_parts, static_cast<int>(Parts::kKingdomIcon), kOwner)) {
        auto marks = icon->GetComponentsInChildren<KingdomMarkItem>(true);
        // Only the first mark below the icon is used; with none the pointer stays null.
        _kingdomMark = marks.empty() ? nullptr : marks.front();
    }
    _kingdomLabel = battle_view::ExpectedPart<engine::UILabel>(_parts, static_cast<int>(Parts::kKingdomName), kOwner);
    _trophyUI = battle_view::ExpectedPart<TrophyUIComponent>(_parts, static_cast<int>(Parts::kTrophyUI), kOwner);
    if (_trophyUI) _trophyUI->Initialize();
    // This and the four lookups after it may find nothing, so SetUserInfo tests these pointers
    // before it follows them.
    _flagIcon = PartOf<CountryFlagDisplayer>(_parts, static_cast<int>(Parts::kFlagIcon));
    _goldRushAiIcon = PartOf<engine::UISprite>(_parts, static_cast<int>(Parts::kGoldRushAiIcon));
    _winningStreakUI = PartOf<WinningStreakUIComponent>(_parts, static_cast<int>(Parts::kWinningStreakUI));
    _arenaTier = PartOf<engine::UITexture>(_parts, static_cast<int>(Parts::kArenaTierIcon));
    _emojiIcon = PartOf<engine::UISprite>(_parts, static_cast<int>(Parts::kEmojiIcon));
    // Clears whatever text the labels came with, so none of it shows before SetUserInfo fills in
    // the user.
    result_view::SetText(_userLevel, {});
    result_view::SetText(_userNick, {});
    result_view::SetText(_kingdomLabel, {});
}

void InGameUIBattleUserInfo::SetUserInfo(const UserData& userData, BattleModeType battleMode) {
    // Hidden on every call, so a row that is filled again keeps nothing from the user before.
    SetShown(_userLevel, false);
    SetShown(_kingdomMark, false);
    SetShown(_kingdomLabel, false);
    SetShown(_trophyUI, false);
    SetShown(_goldRushAiIcon, false);
    result_view::SetText(_userNick, userData.nickName());
    if (_flagIcon) {
        _flagIcon->SetData(userData.location(), 1);
        // The active flag is read after SetData, which may have changed it. A flag that is not
        // shown takes its minimum width.
        _flagIcon->SetSize(_flagIcon->gameObject().activeSelf() ? FLAG_ICON_SIZE : _flagIcon->minWidth());
    }
    // BattleModeByUIActivate gets the converted mode, so its test for Plunder also covers modes
    // that convert to Plunder.
    const BattleModeType mode = KROVUtil::ConvertToPlunderBattleModeType(battleMode);
    if (_winningStreakUI) _winningStreakUI->SetData(userData.winningStreakCount());
    BattleModeByUIActivate(mode);
    if (_emojiIcon) _emojiIcon->spriteName = battle_view::TitleEmoticonSpriteName(userData);
    // Without win card data the tier texture is left as it was.
    if (_arenaTier && userData.winCardUserData()) _arenaTier->mainTexture = battle_view::ArenaTierTexture(userData);
}

void InGameUIBattleUserInfo::BattleModeByUIActivate(BattleModeType battleMode) {
    const bool isStoryOrTraining =
        KROVUtil::IsBattleModeTypeToStoryBattle(battleMode) || battleMode == BattleModeType::Training;
    const bool isRushOrRaid = battleMode == BattleModeType::GoldRush || battleMode == BattleModeType::WorldRaid;
    if (isStoryOrTraining || isRushOrRaid) {
        SetShown(_kingdomMark, false);
        SetShown(_kingdomLabel, false);
        SetShown(_trophyUI, false);
    }
    // The tier icon and the emoji exclude each other: Plunder shows the tier, GoldRush and
    // WorldRaid show neither, and the other modes show the emoji.
    SetShown(_arenaTier, battleMode == BattleModeType::Plunder);
    SetShown(_emojiIcon, battleMode != BattleModeType::Plunder && !isRushOrRaid);
}

// --- InGameUINormalBattleStart ---

engine::GameObject* InGameUINormalBattleStart::Part(Parts part) const {
    return battle_view::ExpectedPart(_parts, static_cast<int>(part), "[InGameUINormalBattleStart] InitUI");
}

void InGameUINormalBattleStart::InitUI() {
    // Must come first, since Part reads the map that the base fills.
    InGameUIBattleStartBase::InitUI();
    _alliesInfoObj = Part(Parts::Mine);
    _enemiesInfoObj = Part(Parts::Enemy);
    _alliesInfo.Initialize(_alliesInfoObj);
    _enemiesInfo.Initialize(_enemiesInfoObj);
    _vsObj = Part(Parts::kVS);
    // Stays hidden until SetDirection, which runs once the battle is playing.
    SetShown(_vsObj, false);
    SetShown(Part(Parts::kGoldRushFight), false);
    SetShown(Part(Parts::kArenaFight), false);
    _storyClearQuestInfoParent = Part(Parts::kStoryClearQuestParent);
    // The child's number becomes the key of its quest line, and ShowStoryQuests later works out
    // the condition's index from it.
    for (auto& [no, line] : TREE::GetChildList<engine::GameObject>(_storyClearQuestInfoParent))
        _storyClearQuestInfoItemList.emplace(static_cast<StoryClearQuestParts>(no), ClearQuestInfoItem(line));
}

void InGameUINormalBattleStart::OpenView() {
    gameObject().SetActive(true);
    // The local pointers keep both users alive while SetData works with the raw ones; a missing
    // user leaves that side unfilled.
    auto allies = battle_view::FirstAlly();
    auto enemies = battle_view::FirstEnemy();
    SetData(allies.get(), enemies.get());
}

void InGameUINormalBattleStart::SetData(const UserData* allies, const UserData* enemies) {
    const BattleModeType battleMode = StorageBattle::instance().battleMode();
    if (allies) _alliesInfo.SetUserInfo(*allies, battleMode);
    if (enemies) _enemiesInfo.SetUserInfo(*enemies, battleMode);
    ShowFightBanner(battleMode);
    SetShown(_vsObj, false);
    // One answer decides the whole layout: either the quest list is shown or both players are,
    // never both.
    const bool showsQuests = ShowStoryQuests();
    SetShown(_alliesInfoObj, !showsQuests);
    SetShown(_enemiesInfoObj, !showsQuests);
    SetShown(_storyClearQuestInfoParent, showsQuests);
    // Only remembered here. SetDirection reads it later from the opening routine, so it has to be
    // set before the routines start.
    _vsObjActive = !showsQuests;
    StartOpeningRoutines();
}

void InGameUINormalBattleStart::ShowFightBanner(BattleModeType battleMode) {
    const bool isGoldRush = battleMode == BattleModeType::GoldRush;
    const bool isWinCard = KROVUtil::IsPlunderBattleModeType(battleMode);
    // The normal banner is the fallback, shown when the mode is neither gold rush nor a win card
    // mode.
    SetShown(PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kNormalFight)), !isGoldRush && !isWinCard);
    SetShown(PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kGoldRushFight)), isGoldRush);
    engine::GameObject* arena = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kArenaFight));
    SetShown(arena, isWinCard);
    if (isWinCard && arena) {
        auto sprites = arena->GetComponentsInChildren<engine::UISprite>(true);
        auto image = QVConst::WIN_CARD_MODE_IMAGE_DICTIONARY.find(battleMode);
        // A mode without an entry in the dictionary keeps the sprite the banner already has.
        if (!sprites.empty() && image != QVConst::WIN_CARD_MODE_IMAGE_DICTIONARY.end())
            sprites.front()->spriteName = std::string(image->second);
    }
}

// Fills the quest lines and tells whether they replace the player rows. Outside story modes,
// without story data or in a repeat battle it returns false and leaves the lines alone.
bool InGameUINormalBattleStart::ShowStoryQuests() {
    if (!KROVUtil::IsBattleModeTypeToStoryBattle(StorageBattle::instance().battleMode())) return false;
    auto story = battle_view::RunningStoryBattleData();
    if (!story || (story->subData() && story->subData()->IsRepeatBattle())) return false;
    for (auto& [part, line] : _storyClearQuestInfoItemList) {
        battle_view::StoryQuestCondition condition;
        if (!battle_view::ReadStoryQuestCondition(*story, static_cast<size_t>(part) - 1, condition)) {
            // A line without a condition is hidden: with three lines and two conditions the third
            // disappears.
            line.SetActive(false);
            continue;
        }
        line.SetActive(true);
        bool isClear = condition.wasCleared;
        // A quest cleared before stays cleared whatever the progress. Otherwise a card use quest
        // is measured against sub and the others against main: with main at 3, a current value of
        // 2 is open and 3 is clear. The two time quests are not judged by progress and stay open
        // here.
        if (!isClear) {
            if (condition.type == QuestTargetType::StorySelectCardUse)
                isClear = condition.current >= static_cast<float>(condition.sub);
            else if (condition.type != QuestTargetType::StoryBattleTimeConditionWin &&
                     condition.type != QuestTargetType::StoryBattleTimeAttack)
                isClear = condition.current >= static_cast<float>(condition.main);
        }
        line.SetData(isClear, condition.name, condition.info, condition.isTimer, false);
    }
    // True even if every line was hidden, so the player rows stay away in a story battle.
    return true;
}

void InGameUINormalBattleStart::SetDirection() { SetShown(_vsObj, _vsObjActive); }

// --- InGameUIWorldRaidBattleStart ---

void InGameUIWorldRaidBattleStart::OpenView() {
    gameObject().SetActive(true);
    SetData();
}

void InGameUIWorldRaidBattleStart::SetData() { StartOpeningRoutines(); }

// Adds the raid banner before the common ending. The banner sits below the UI root, so it stays
// visible when the base switches this view off, and a missing prefab does not stop that ending.
void InGameUIWorldRaidBattleStart::EndBattleDirection() {
    engine::GameObject* banner = ResourceLoader::CreatePrefab(WORLD_RAID_START, FirstUIRoot(), false);
    if (auto* start = banner ? banner->GetComponent<WorldRaidStart>() : nullptr) start->Initialize();
    InGameUIBattleStartBase::EndBattleDirection();
}

// --- ZantimerWarning ---

void ZantimerWarning::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto warnings = gameObject().GetComponentsInChildren<SummonWarningObject>(true);
    if (!warnings.empty()) {
        _warningObject = &warnings.front()->gameObject();
        // The end of the animation leads back here, which hides the warning and makes room for the
        // next one.
        warnings.front()->SetAnimationEndAction([this] { WarningObjectDeactive(); });
        // Hidden until ActiveWarning, since showing the object is what starts its animation.
        _warningObject->SetActive(false);
    }
    auto labels = gameObject().GetComponentsInChildren<engine::UILabel>(true);
    _warningMessage = labels.empty() ? nullptr : labels.front();
}

void ZantimerWarning::ActiveWarning(const std::string& message) {
    // Done here as well, so a prefab that was just created can show a warning at once, as
    // EndBattleDirection does.
    Initialize();
    // A message that arrives while another is showing is dropped, not queued.
    if (_isDisplaying || !_warningObject) return;
    result_view::SetText(_warningMessage, message);
    // Set before the object is shown, so an animation that ended at once would still have the last
    // word and clear the flag.
    _isDisplaying = true;
    // Showing the warning plays its animation, whose end hides it again.
    _warningObject->SetActive(true);
}

void ZantimerWarning::WarningObjectDeactive() {
    SetAllWarningObjectDeactive();
    // Cleared only after the object is hidden; until then ActiveWarning turns new messages away.
    _isDisplaying = false;
}

void ZantimerWarning::SetAllWarningObjectDeactive() { SetShown(_warningObject, false); }

}  // namespace krov
