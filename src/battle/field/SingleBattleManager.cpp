/*
 * Sets up a battle that the client runs by itself, from the stage's rule and the opponent's table
 * row. SetBattleData does the main work in a fixed order: it builds both users, seats them in the
 * room, fills the tiles, starts the clock, then loads story data and shuffles the player's deck.
 * SetPlacementUnitList and SetBattleMapEffectSpell read those seated users back from
 * StorageBattle, so they need SetBattleData to have run first. Both take unit numbers from one
 * local counter, which keeps them distinct across the two sides. The computer opponent and the
 * player's auto-play are both BattleAIPlayer objects, differing in their maker and in the summon
 * callback they are given.
 */
#include "battle/field/SingleBattleManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/field/BattleAIPlayer.h"
#include "battle/field/BattleController.h"
#include "battle/field/BattleStorySpeech.h"
#include "battle/field/LocalBattleSides.h"
#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/BattleModeRules.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battlefield/StageManager.h"
#include "battle/field/SingleQuestProcess.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/story/StoryBattleData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/battle/TileTables.h"
#include "tables/indexes/AIOpponentLevels.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {

// The two users need different numbers, since units are created under their owner's number and the
// summon callbacks receive it to name the side.
constexpr uint64_t kPlayerUserNo = 0;
constexpr uint64_t kOpponentUserNo = 1;
constexpr uint64_t kRoomNo = 1;
constexpr uint64_t kFirstStoryWorldShuffleSeed = 48'715'705;

void FillTiles(BattleManagerBase::TileTable& tiles, BattleManagerBase::TileTable& fixedTiles,
               const TableBattleRuleData* rule) {
    // A rule's list drops its "-1" cells, so it may name fewer rows than
    // there are lanes: a lane past its end has no row and stays neutral.
    const auto rowOf = [](const std::vector<int>& rows, int index) {
        return index < static_cast<int>(rows.size()) ? std::optional<int>(rows[index]) : std::nullopt;
    };
    const std::vector<int> none;
    const int lineCount = StageManager::instance().lineCount();
    for (int index = 0; index < lineCount; ++index) {
        const auto line = static_cast<LineType>(index + 1);
        const auto init = rule ? rowOf(rule->tileInitTableList(), index) : std::nullopt;
        tiles[line] = BattleManagerBase::MakeTileState(index, init ? TableStageTileInit::GetTeam1TileNoList(*init) : none,
                                                       init ? TableStageTileInit::GetTeam2TileNoList(*init) : none);
        const auto fixed = rule ? rowOf(rule->fixedTileIList(), index) : std::nullopt;
        fixedTiles[line] = BattleManagerBase::MakeTileState(
            index, fixed ? TableStageFixedTIleInit::GetTeam1FixedTileNoList(*fixed) : none,
            fixed ? TableStageFixedTIleInit::GetTeam2FixedTileNoList(*fixed) : none);
    }
}

}  // namespace

// Defined here rather than in the header because the unique_ptr members point to types that are
// only declared there; creating and destroying them needs the complete types.
SingleBattleManager::SingleBattleManager() = default;

// The flag is shared, so a callback holding its own copy of the pointer can still read it after
// the manager is gone and learn that it must not touch it.
SingleBattleManager::~SingleBattleManager() { *_alive = false; }

void SingleBattleManager::OnInitialize() {
    BattleManagerBase::OnInitialize();
    // Read once per initialisation: a later change of the config does not reach a manager already
    // initialised.
    _adjustSpawnTimeTicks = InGameBattleConfig::instance().adjustSpawnTimeTicks();
}

// Without a rule there is nothing to revise and the card keeps its own level; GetPlacementLv does
// the same for placements.
int SingleBattleManager::GetCardLv(const TableBattleRuleData* rule, CardRarity rarity, int cardLevel) {
    return rule ? RevisedCardLevel(*rule, rarity, cardLevel) : cardLevel;
}

int SingleBattleManager::GetPlacementLv(const TableBattleRuleData* rule, LineType lineType, int placementLevel) {
    return rule ? RevisedPlacementLevel(*rule, lineType, placementLevel) : placementLevel;
}

// Reads the stage, battle mode and opponent number from the global stores, so these must be chosen
// before the call. The manager can be set up again: each optional process is reset before the
// conditions that may create it, so a battle that needs none does not inherit the last one's.
void SingleBattleManager::SetBattleData(const std::vector<int>& dummyUnits) {
    StartPlaying();
    StorageBattle& battle = StorageBattle::instance();
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    const BattleModeType battleMode = battle.battleMode();
    const bool signedIn = StorageUser::instance().userData() != nullptr;

    const LocalPlayerSide player = ReadLocalPlayer(rule, dummyUnits, PlayerCardTerms::kRuleRevisedSingles);
    const auto mapEffect = RuleMapEffect(rule);
    auto playerUser = AllocatePlayer(player, mapEffect);

    _battleAIProcess.reset();
    _singleQuestProcess.reset();
    std::shared_ptr<UserData> opponent;
    const TableTutorialAIData* ai = TableTutorialAI::GetData(battle.aiTableNo());
    if (ai) {
        // Only ladder battles pass the row's name through LadderOpponentName; other modes show it
        // as written.
        const std::string name = battleMode == BattleModeType::LadderAI ? LadderOpponentName(ai->aiNameText())
                                                                         : ai->aiNameText();
        const ComputerSide computer = ReadComputerSide(*ai, rule, player, SelectStart::kFromNothing);
        LogComputerLevels(*ai, computer);
        // The opponent borrows the player's tier and highest tier, and its shown trophies are
        // drawn from the player's ladder points, while its level, cards and placements come from
        // the computer side.
        opponent = AllocateSingleBattleUserData(kOpponentUserNo, name, computer.levels.campLevel(), -1, player.tier,
                                                DrawShownTrophies(*ai, player.ladderPoint), player.maxTier,
                                                computer.placements, mapEffect, computer.cards, {}, OpponentSeat(),
                                                ai->aIEmoticon());
    } else {
        // Without an opponent row the other seat gets a mirror of the player: same level, cards
        // and placements. No computer process or quest process is made in this case.
        opponent = AllocateSingleBattleUserData(kOpponentUserNo, "[Tester2]", player.level, player.location,
                                                player.tier, player.ladderPoint, player.maxTier, player.placements,
                                                mapEffect, player.cards, {}, OpponentSeat(), 1);
    }

    if (ai) {
        MakeComputerProcess(opponent);
        // The tutorial battle gets no quest process, so later uses have to test the pointer.
        if (battleMode != BattleModeType::TutorialBattle) _singleQuestProcess = std::make_unique<SingleQuestProcess>(battleMode);
    }
    SetUpRoom(playerUser, opponent, signedIn ? std::optional<int>(player.emoticon) : std::nullopt);
    SetUpTiles(rule);
    // Starts the frame advance from zero; the last battle's final time would otherwise distort the
    // first frame's step.
    _lastFramePlayTimeTicks = 0;
    StartClockAndMana(ai, rule, *playerUser->inGameUserData());

    _storyBattleData.reset();
    _storySpeechProcess.reset();
    _customQuestTableData.reset();
    // Both conditions are needed: a story mode with no sub-story number leaves the story data,
    // speech and quest index null.
    if (KROVUtil::IsBattleModeTypeToStoryBattle(battleMode) && battle.subStoryTableNo() > 0) {
        _storyBattleData = std::make_shared<StoryBattleData>();
        const auto stored = StorageUser::instance().GetSubStoryData(battle.subStoryTableNo());
        const uint64_t userNo = signedIn ? StorageUser::instance().userData()->userNo() : 0;
        // A sub-story without a stored record gets a new one with all four flags false, under user
        // number 0 when nobody is signed in.
        _storyBattleData->SetData(stored ? *stored
                                         : SubStoryData(userNo, battle.subStoryTableNo(), false, false, false, false));
        const TableSubStoryData* subRow = _storyBattleData->subTableData();
        // A negative use type means the sub-story has no speech, and the process stays null.
        if (subRow && subRow->battleStoryUseType() >= 0) _storySpeechProcess = BattleStorySpeech::Maker::Call(subRow);
        _customQuestTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::QuestData>(
            TableCustomDataManager::kQuestData);
    }

    // The first story world uses one fixed seed for each battle, while other modes draw a new one.
    // Only the player's deck is shuffled here.
    ShufflePlayerDeck(*playerUser->inGameUserData(), battleMode == BattleModeType::StoryWorld1
                                                         ? kFirstStoryWorldShuffleSeed
                                                         : RandomShuffleSeed());

    if (_singleQuestProcess)
        _singleQuestProcess->AddQuestTargetTypeData(SingleQuestProcess::QuestType::kBattleChallenge, 1, 0);

    // Comes after users, tiles and deck are in place, so a speech started by this first trigger
    // meets a battle that is already set up.
    if (_storySpeechProcess) _storySpeechProcess->CheckTrigger(WorldStoryTriggerType::NONE);

    _userAIProcess.reset();
    _isUserAIActive = false;
    // Relies on the story data loaded above. Auto-play is created for a repeat battle, but its
    // active flag stays false until SetUserAIActive turns it on.
    if (IsRepeatStoryBattle()) _userAIProcess = MakeUserAutoPlay(playerUser);
}

void SingleBattleManager::StartPlaying() {
    _playState = PlayState::PLAYING;
    SetFrameAsyncTime(DEFAULT_FRAME_ASYNC_TIME_TICKS);
}

Protocol::TeamDirection SingleBattleManager::OpponentSeat() const {
    return _playerTeamDirection == Protocol::TeamDirection::TEAM_LEFT ? Protocol::TeamDirection::TEAM_RIGHT
                                                                      : Protocol::TeamDirection::TEAM_LEFT;
}

// Always uses the player's number and seat. Unlike the computer's user, this one is also given the
// card slots.
std::shared_ptr<UserData> SingleBattleManager::AllocatePlayer(const LocalPlayerSide& player,
                                                              const std::optional<Protocol::Unit>& mapEffect) {
    auto playerUser = AllocateSingleBattleUserData(kPlayerUserNo, player.nick, player.level, player.location,
                                                   player.tier, player.ladderPoint, player.maxTier, player.placements,
                                                   mapEffect, player.cards, player.slots, _playerTeamDirection,
                                                   player.emoticon);
    // A non-zero kingdom number must come with a signed-in user, as the user data is read directly
    // here. The battle user gets its own KingdomBaseData object, so replacing the stored one
    // during the battle does not change this link.
    if (player.kingdomNo != 0) {
        const auto& kingdom = StorageUser::instance().userData()->kingdomBaseData();
        if (kingdom) playerUser->SetKingdomBaseDataLink(std::make_shared<KingdomBaseData>(*kingdom));
    }
    return playerUser;
}

void SingleBattleManager::LogComputerLevels(const TableTutorialAIData& ai, const ComputerSide& computer) {
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::Log("[SingleBattleManager] SetBattleData, AI Level= " + std::to_string(computer.levels.campLevel()) +
                   " , calibration type = " + EnumName(ai.lVCalibrationType()));
}

// The setup carries the addresses of both tile tables, which SetUpTiles fills only later, so those
// tables must stay at the same place. The callback captures this manager, which also owns the
// process, and sends the computer's summons to RequsetAISummon.
void SingleBattleManager::MakeComputerProcess(const std::shared_ptr<UserData>& computerUser) {
    BattleAIPlayer::Setup setup{computerUser, StorageBattle::instance().aiTableNo(), &tileList(), &_fixedTileList,
                                [this](uint64_t userNo, LineType line, int tile, const CardData* card,
                                       int64_t at) { return RequsetAISummon(userNo, line, tile, card, at); },
                                this};
    _battleAIProcess = BattleAIPlayer::NormalMaker::Call(setup);
}

// The order in the user list is player first, opponent second. Without current stage data the room
// gets stage number 0, and without an emoticon the stored choice is left alone.
void SingleBattleManager::SetUpRoom(const std::shared_ptr<UserData>& player, const std::shared_ptr<UserData>& opponent,
                                    std::optional<int> myEmoticon) {
    StorageBattle& battle = StorageBattle::instance();
    const StageManager& stage = StageManager::instance();
    battle.SetTeamDirectionData(_playerTeamDirection);
    battle.SetRoomData(kPlayerUserNo, kRoomNo, {player, opponent},
                       stage.curStageData() ? stage.curStageData()->no() : 0);
    if (myEmoticon) battle.SetMyEmoticonTableNo(*myEmoticon);
}

void SingleBattleManager::SetUpTiles(const TableBattleRuleData* rule) {
    FillTiles(EditTiles(), _fixedTileList, rule);
    const int lineCount = StageManager::instance().lineCount();
    // The callback is optional, and it runs only after FillTiles has finished all lanes, so
    // whoever draws one line can already rely on the others. Lines run from 1 to lineCount,
    // matching the keys FillTiles wrote.
    if (_createTileObjCallback)
        for (int line = 1; line <= lineCount; ++line)
            _createTileObjCallback(static_cast<LineType>(line), EditTiles()[static_cast<LineType>(line)],
                                   _fixedTileList[static_cast<LineType>(line)]);
}

void SingleBattleManager::StartClockAndMana(const TableTutorialAIData* ai, const TableBattleRuleData* rule,
                                            InGameUserData& player) {
    const int aiTableNo = StorageBattle::instance().aiTableNo();
    // The row's values win over the rule's only when the opponent number is set and its row
    // exists.
    if (aiTableNo != 0 && ai) {
        // The table value is widened to 64 bits before it is multiplied, so a large limit cannot
        // overflow an int. A limit of 180 is passed on as 180000.
        _battleTimer->SetTimerForSingle(static_cast<int64_t>(ai->limitTime()) * 1000, 3000);
        player.SetManaValue(static_cast<float>(ai->initMana()));
        return;
    }
    // An opponent number without a row plays by the rule, like a battle without one.
    if (aiTableNo != 0)
        Debug::LogError("[SingleBattleManager] SetBattleData, no opponent row. aiTableNo= " + std::to_string(aiTableNo));
    // With neither row nor rule, both the battle time and the starting mana are 0.
    _battleTimer->SetTimerForSingle(rule ? static_cast<int64_t>(rule->inGameBattleTime()) * 1000 : 0, 3000);
    player.SetManaValue(rule ? rule->baseMana() : 0.0f);
}

uint64_t SingleBattleManager::RandomShuffleSeed() {
    return static_cast<uint64_t>(engine::Engine::Current().random().Range(0, 100));
}

// A user without a deck is left as is, with no error.
void SingleBattleManager::ShufflePlayerDeck(InGameUserData& player, uint64_t seed) {
    if (const auto& deck = player.inGameDeckData()) deck->ShuffleCard(seed);
}

// Works like MakeComputerProcess but for the player's own user, with the reaction maker and with
// summons going to UserAIRequestSummon. The caller owns the result, which must not outlive this
// manager because the callback captures it. It may be null if the maker returns nothing.
std::unique_ptr<BattleAIPlayer> SingleBattleManager::MakeUserAutoPlay(const std::shared_ptr<UserData>& playerUser) {
    BattleAIPlayer::Setup setup{playerUser, StorageBattle::instance().aiTableNo(), &tileList(), &_fixedTileList,
                                [this](uint64_t userNo, LineType line, int tile, const CardData* card,
                                       int64_t at) { return UserAIRequestSummon(userNo, line, tile, card, at); },
                                this};
    auto autoPlay = BattleAIPlayer::ReactionMaker::Call(setup);
    if (autoPlay) autoPlay->SetBattleSyncCheckTimeTick(REPEAT_BATTLE_LOOK_AHEAD_TICKS);
    return autoPlay;
}

// Needs the story data as well as its sub-story record, so it is false outside story battles and
// before SetBattleData has loaded them.
bool SingleBattleManager::IsRepeatStoryBattle() const {
    return _storyBattleData && _storyBattleData->subData() && _storyBattleData->subData()->IsRepeatBattle();
}

void SingleBattleManager::SetPlacementUnitList() { QueuePlacements(true); }

void SingleBattleManager::QueuePlacements(bool skipClosedLines) {
    StorageBattle& battle = StorageBattle::instance();
    // A null row means that no line counts as closed, either because the caller did not ask or
    // because the battle has no opponent row.
    const TableTutorialAIData* ai = skipClosedLines ? TableTutorialAI::GetData(battle.aiTableNo()) : nullptr;
    const auto queueSide = [&](const StorageBattle::UserList* users, uint64_t& campSeqNo) {
        // Only the first user of each side is read, and a side without users or without in-game
        // data is skipped whole.
        if (!users || users->empty() || !users->front()->inGameUserData()) return;
        const UserData& user = *users->front();
        const auto& placements = user.inGameUserData()->placementUnitList();
        for (size_t i = 0; i < placements.size(); ++i) {
            // Index 0 is the top line and index 2 the bottom; the middle one is not closed here.
            // The same test applies to both sides, so a closed line stays empty for the player
            // too.
            if (ai && ((i == 0 && ai->topLine() < 1) || (i == 2 && ai->bottomLine() < 1))) continue;
            if (!placements[i].Unit) continue;
            const Protocol::Unit& unit = *placements[i].Unit;
            // Numbers are taken only after the skips, so they have no gaps. If the counter is 10,
            // the top line is closed and each side has three placements, the allies' middle and
            // bottom units get 10 and 11 and the enemies' 12 and 13.
            const uint64_t seq = _localUnitSeqOnlySingle++;
            const auto summonType = static_cast<UnitSummonType>(unit.SummonType);
            // Remembers which unit is the side's camp; if no camp was queued, the earlier number
            // stays.
            if (summonType == UnitSummonType::Camp) campSeqNo = seq;
            CreateEtcUnit(user.userNo(), placements[i].CardTableNo, static_cast<LineType>(i + 1), 0,
                          std::make_shared<SummonUnit>(seq, unit.TableNo, unit.Level, summonType,
                                                       CardDifferentiateType::NONE, 0.0f, 0.0f, unit.UnitLinkStat),
                          unit.Level);
        }
    };
    queueSide(battle.GetAlliesUserList(), _alliesCampSeqNo);
    queueSide(battle.GetEnemiesList(), _enemiesCampSeqNo);
}

void SingleBattleManager::SetBattleMapEffectSpell() {
    StorageBattle& battle = StorageBattle::instance();
    // Each side's spell is queued separately under its own user, so one side may have an effect
    // while the other has none.
    for (const StorageBattle::UserList* users : {battle.GetAlliesUserList(), battle.GetEnemiesList()}) {
        if (!users || users->empty() || !users->front()->inGameUserData()) continue;
        const UserData& user = *users->front();
        const auto& spell = user.inGameUserData()->battleMapEffectSpell();
        if (!spell) continue;
        const uint64_t seq = _localUnitSeqOnlySingle++;
        // The spell enters through the same call as placements, but with card number -1 because no
        // card stands behind it. It is put on the middle line at tile 0, whatever lanes are open.
        CreateEtcUnit(user.userNo(), -1, LineType::Middle, 0,
                      std::make_shared<SummonUnit>(seq, spell->TableNo, spell->Level,
                                                   static_cast<UnitSummonType>(spell->SummonType),
                                                   CardDifferentiateType::NONE, 0.0f, 0.0f, spell->UnitLinkStat),
                      spell->Level);
    }
}

void RegisterSingleBattleManager() {
    // Only installs the maker; a manager is created each time the maker is called, so this has to
    // run before the first single battle is requested.
    BattleController::SingleManagerMaker::Install([] { return BattleManagerBase::Create<SingleBattleManager>(); });
}

}  // namespace krov
