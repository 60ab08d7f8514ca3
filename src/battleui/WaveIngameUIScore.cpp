/*
 * Drives the live score display of a wave battle and fills the rows of its damage ranking. InitUI
 * looks up the widgets, wires the buttons and leaves the view hidden; OpenView then chooses
 * between normal and replay display and starts the refresh routine. That routine calls UpdateUI at
 * a fixed interval, which reads the team scores from the running battle manager and writes them to
 * the score blocks. In normal play, while the ranking panel is open, the same refresh sorts both
 * decks' cards by damage and hands one to each row. InitUI has to run before OpenView, since the
 * refresh relies on the widgets and team directions it stores.
 */
#include "battleui/WaveIngameUIScore.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "battle/field/BattleManagerBase.h"
#include "battle/field/TeamBattleScore.h"
#include "battle/field/WaveMultiBattleManager.h"
#include "battleui/BattleViewSupport.h"
#include "battleui/ResultViewParts.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/PlayMode.h"
#include "rules/CardRules.h"
#include "rules/SpriteNames.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"

namespace krov {

using battle_view::SetShown;

namespace {
// Passed with the expected-part lookups of both InitUI and ReadBlock, so the parts of a score
// block are looked up under InitUI's name too.
constexpr std::string_view kWaveInitOwner = "[WaveInGameUIScore] InitUI";

// Finds a numbered child and returns it as the wanted widget type. The result can be null, so
// callers test it before use.
template <class T, class E>
T* Child(const engine::GameObject* parent, E part) {
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(parent), static_cast<int>(part));
}
template <class E>
engine::GameObject* Expected(const engine::GameObject* parent, E part) {
    return battle_view::ExpectedChild(parent, static_cast<int>(part), kWaveInitOwner);
}
std::string LowerName(CardRarity rarity) {
    std::string name = EnumName(rarity);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
}  // namespace

// --- InGameDamageStatisticItem ---

void InGameDamageStatisticItem::Initialize() {
    // The flag is set before the lookup, so later calls return at once and the widgets are
    // searched for a single time per row.
    if (_isInitialized) return;
    _isInitialized = true;
    OnInitialize();
}

void InGameDamageStatisticItem::OnInitialize() {
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _cardFrame = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::CardFrame));
    _cardIllustImage = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::Illust));
    _unitTypeIcon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::UnitTypeIcon));
    _levelLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::Level));
    _teamTypeIcon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::TeamType));
    _damageLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::Damage));
}

void InGameDamageStatisticItem::SetData(const std::shared_ptr<CardData>& cardData, uint64_t damage, bool isEnemy) {
    if (!cardData) return;
    // Must be worked out before _cardData is replaced below, or the card would be compared with
    // itself. A row that held a level 4 card and now gets the same table number at level 5 counts
    // as changed; a new damage figure alone does not.
    _isCardDataChanged =
        !_cardData || _cardData->tableNo() != cardData->tableNo() || _cardData->level() != cardData->level();
    _cardData = cardData;
    _damage = damage;
    _isEnemy = isEnemy;
    SetUI();
}

void InGameDamageStatisticItem::SetUI() {
    // Looks up the widgets on first use, so a row can be filled without a separate Initialize
    // call.
    Initialize();
    // Hidden first, so that a row without a card or without table data stays hidden when the
    // method returns early.
    gameObject().SetActive(false);
    const TableCardData* row = _cardData ? _cardData->cardTableData() : nullptr;
    if (!row) return;
    gameObject().SetActive(true);
    // Frame, picture and level depend on the card alone, so they are redone only when it changed.
    // This spares a texture request at each refresh while the ranking stays the same.
    if (_isCardDataChanged) {
        if (_cardFrame) _cardFrame->spriteName = std::string(QVConst::CARD_FRAME_PREFIX) + LowerName(row->rarity());
        if (_cardIllustImage)
            _cardIllustImage->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
                row->thumbnailResourceRoute() + row->thumbnailResourceName(), true);
        result_view::SetText(_levelLabel, std::to_string(KROVUtil::GetCardUILevel(_cardData.get())));
    }
    // Kept outside the check above: both decks may hold the same card at the same level, so a row
    // can switch sides without counting as changed. An enemy card gives "hp_lv_icon_red", an
    // allied one "hp_lv_icon_blue".
    if (_teamTypeIcon)
        _teamTypeIcon->spriteName = std::string(TYPE_ICON_NAME_PREFIX) +
                                    (_isEnemy ? ENEMY_TYPE_ICON_NAME_SUFFIX : ALLIES_TYPE_ICON_NAME_SUFFIX);
    if (_unitTypeIcon)
        _unitTypeIcon->spriteName = KROVUtil::GetUnitTypeIconSpriteName(row->unitSummonType(), &row->unitLinkList());
    result_view::SetText(_damageLabel, Util::GetPriceStringFromValue(_damage));
}

// --- WaveIngameUIScore ---

engine::Color WaveIngameUIScore::GetColorByScoreState(ScoreState scoreState) {
    switch (scoreState) {
        case ScoreState::kGreater:
            return QVConst::WAVE_SCORE_POSITIVE_INTERVAL_COLOR;
        case ScoreState::kLesser:
            return QVConst::WAVE_SCORE_NEGATIVE_INTERVAL_COLOR;
        default:
            return QVConst::WAVE_SCORE_SAME_INTERVAL_COLOR;
    }
}

std::string WaveIngameUIScore::GetIntervalScorePrefixByScoreState(ScoreState scoreState) {
    // Only a lead gets a sign added here; a tie or a deficit gets an empty prefix.
    return scoreState == ScoreState::kGreater ? "+" : "";
}

WaveIngameUIScore::ScoreState WaveIngameUIScore::StateOf(uint64_t score, uint64_t other) {
    // Compares the unsigned totals directly instead of testting the sign of a difference, which
    // would wrap below zero. 1500 against 1200 is kGreater, 1200 against 1500 is kLesser.
    return score > other ? ScoreState::kGreater : score < other ? ScoreState::kLesser : ScoreState::kSame;
}

WaveIngameUIScore::WaveScoreBlock WaveIngameUIScore::ReadBlock(engine::GameObject* parent) {
    WaveScoreBlock block;
    block.parent = parent;
    // With no parent the block keeps its null pointers, and no child lookup is made.
    if (!parent) return block;
    auto parts = TREE::GetChildList<engine::GameObject>(parent);
    block.scoreLabel =
        battle_view::ExpectedPart<engine::UILabel>(parts, static_cast<int>(WaveScoreParts::kScoreLabel), kWaveInitOwner);
    block.winObj = battle_view::ExpectedPart(parts, static_cast<int>(WaveScoreParts::kScoreWinObj), kWaveInitOwner);
    block.loseObj = battle_view::ExpectedPart(parts, static_cast<int>(WaveScoreParts::kScoreLoseObj), kWaveInitOwner);
    block.intervalLabel = battle_view::ExpectedPart<engine::UILabel>(
        parts, static_cast<int>(WaveScoreParts::kIntervalScoreLabel), kWaveInitOwner);
    return block;
}

void WaveIngameUIScore::InitUI() {
    InGameUIScoreBase::InitUI();
    // Kept as shared pointers, so the user data stays alive as long as the view holds it. Either
    // one may be null, hence the checks further down.
    _alliesUserData = battle_view::FirstAlly();
    _enemiesUserData = battle_view::FirstEnemy();
    const auto top = TopDirectingParts();
    const BattleModeType mode = StorageBattle::instance().battleMode();
    _alliesInfoPart =
        UserInfoPart(battle_view::ExpectedPart(top, static_cast<int>(Parts::kAlliesInfoPart), kWaveInitOwner));
    _enemiesInfoPart =
        UserInfoPart(battle_view::ExpectedPart(top, static_cast<int>(Parts::kEnemiesInfoPart), kWaveInitOwner));
    if (_alliesUserData) _alliesInfoPart.SetData(*_alliesUserData, mode);
    if (_enemiesUserData) _enemiesInfoPart.SetData(*_enemiesUserData, mode);
    _crystals =
        CrystalBoard(battle_view::ExpectedPart(top, static_cast<int>(TopParts::kCrystalScoreParent), kWaveInitOwner),
                     static_cast<int>(CrystalParts::kAlliesScore), static_cast<int>(CrystalParts::kEnemiesScore));

    engine::GameObject* bottom = anchors().bottomDirectingParent();
    _damageStatisticsParent = Expected(bottom, BottomParts::kDamageStatisticsParent);
    _openStatisticsButton = Child<engine::UIButton>(_damageStatisticsParent, DamageStatisticsParts::kOpenUIButton);
    // The open and close buttons share one toggle, so the panel's own active flag is the whole
    // state. The handlers capture this and rely on the view still existing when they are clicked.
    if (_openStatisticsButton) _openStatisticsButton->onClick.Add([this] { ChangeDamageStatisticsUIState(); });
    _damageStatisticsUIParent = Expected(_damageStatisticsParent, DamageStatisticsParts::kStatisticsUI);
    SetShown(_damageStatisticsUIParent, false);
    // The list's order is the rank order on screen, and its length caps how many cards the ranking
    // can show.
    if (_damageStatisticsUIParent)
        _damageStatisticsItemList = _damageStatisticsUIParent->GetComponentsInChildren<InGameDamageStatisticItem>(true);
    _closeStatisticsButton = Child<engine::UIButton>(_damageStatisticsUIParent, DamageStatisticsUIParts::kCloseButton);
    if (_closeStatisticsButton) _closeStatisticsButton->onClick.Add([this] { ChangeDamageStatisticsUIState(); });

    engine::GameObject* scoreInfo = Expected(bottom, BottomParts::kWaveScoreInfoParent);
    _allies = ReadBlock(Expected(scoreInfo, WaveScoreInfoParts::kAllyInfoParts));
    _enemies = ReadBlock(Expected(scoreInfo, WaveScoreInfoParts::kEnemyInfoParts));

    // Without in-game data a team keeps its value-initialized direction. The score queries use
    // these stored directions, while the crystals take theirs from StorageBattle at each refresh.
    if (_alliesUserData && _alliesUserData->inGameUserData())
        _alliesTeam = _alliesUserData->inGameUserData()->teamDirection();
    if (_enemiesUserData && _enemiesUserData->inGameUserData())
        _enemiesTeam = _enemiesUserData->inGameUserData()->teamDirection();
    gameObject().SetActive(false);
    _isUpdateReplayType = false;
}

void WaveIngameUIScore::OpenView() {
    gameObject().SetActive(true);
    _isUpdateReplayType = StorageBattle::instance().playMode() == PlayMode::REPLAY;
    // The two modes swap parts: a replay shows the enemy score block and hides the ranking, normal
    // play does the reverse. UpdateNormalUI therefore leaves the enemy block alone.
    SetShown(_enemies.parent, _isUpdateReplayType);
    SetShown(_damageStatisticsParent, !_isUpdateReplayType);
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    // A missing rule row, or a crystalBoard value below 1, hides the crystals and makes
    // UpdateCrystals return at once.
    _isOnCrystalScore = rule && rule->crystalBoard() >= 1;
    SetShown(_crystals.parent(), _isOnCrystalScore);
    // On a second opening, activating the object can already have started a refresh through
    // OnEnable. Stopping everything first leaves a single loop; otherwise two would run side by
    // side.
    StopAllRoutines();
    StartRoutine(UpdateScore());
    // Set once the first refresh has been started, so OnEnable does nothing before the view has
    // been opened.
    _hasUpdateRoutine = true;
}

void WaveIngameUIScore::OnEnable() {
    // The refresh stops with the view; showing the view again starts it anew.
    if (_hasUpdateRoutine) StartRoutine(UpdateScore());
}

// Leaves _hasUpdateRoutine set, which is how OnEnable knows to start the refresh again.
void WaveIngameUIScore::OnDisable() { StopAllRoutines(); }

// Waits frame by frame until a battle manager is running, then refreshes after each pause. The
// routine ends by itself once the manager is gone.
engine::Routine WaveIngameUIScore::UpdateScore() {
    while (!battle_view::RunningBattleManager()) co_await engine::NextFrame();
    while (battle_view::RunningBattleManager()) {
        // A plain wait: the shared wait objects read the device clock at every ask.
        co_await engine::WaitSeconds(kRefreshSeconds);
        // Asked again because the battle may have ended during the pause.
        if (battle_view::RunningBattleManager()) UpdateUI();
    }
}

void WaveIngameUIScore::UpdateUI() {
    if (_isUpdateReplayType)
        UpdateReplayUI();
    else
        UpdateNormalUI();
}

void WaveIngameUIScore::UpdateCrystals() {
    if (!_isOnCrystalScore) return;
    const StorageBattle& storage = StorageBattle::instance();
    if (BattleManagerBase* manager = battle_view::RunningBattleManager())
        _crystals.Update(*manager, storage.alliesTeamDirection(), storage.enemiesTeamDirection());
}

void WaveIngameUIScore::UpdateNormalUI() {
    // Taken afresh each refresh: a released manager is never read.
    _waveMultiBattleManager = dynamic_cast<WaveMultiBattleManager*>(battle_view::RunningBattleManager());
    // The cast also gives null for a manager of another type. Only this refresh is dropped; the
    // loop in UpdateScore goes on.
    if (!_waveMultiBattleManager) {
        Debug::LogError("[WaveInGameUIScore] UpdateUI, waveMultiBattleManager is null");
        return;
    }
    UpdateCrystals();
    const uint64_t a = _waveMultiBattleManager->GetTeamBattleScore(_alliesTeam);
    const uint64_t e = _waveMultiBattleManager->GetTeamBattleScore(_enemiesTeam);
    // With 1200 for the allies and 1500 for the enemies, the state is kLesser and the gap -300.
    // The totals are made signed before subtracting, as 1200 - 1500 in uint64_t would wrap to a
    // huge number.
    UpdateUserInfoPart(false, StateOf(a, e), a, static_cast<int64_t>(a) - static_cast<int64_t>(e));
    UpdateDamageStatisticsUI(*_waveMultiBattleManager);
}

void WaveIngameUIScore::UpdateReplayUI() {
    // Casts to the score interface and not to a concrete manager, so any running manager that
    // implements TeamBattleScore will do.
    const auto* replay = dynamic_cast<const TeamBattleScore*>(battle_view::RunningBattleManager());
    if (!replay) {
        Debug::LogError("[WaveInGameUIScore] UpdateUI, replayBattleManager is null");
        return;
    }
    UpdateCrystals();
    const uint64_t a = replay->GetTeamBattleScore(_alliesTeam);
    const uint64_t e = replay->GetTeamBattleScore(_enemiesTeam);
    // The two calls mirror each other: 1500 against 1200 gives the allies kGreater with 300 and
    // the enemies kLesser with -300.
    UpdateUserInfoPart(false, StateOf(a, e), a, static_cast<int64_t>(a) - static_cast<int64_t>(e));
    UpdateUserInfoPart(true, StateOf(e, a), e, static_cast<int64_t>(e) - static_cast<int64_t>(a));
}

void WaveIngameUIScore::UpdateUserInfoPart(bool isEnemies, ScoreState scoreState, uint64_t score,
                                           int64_t intervalScore) {
    const WaveScoreBlock& block = isEnemies ? _enemies : _allies;
    result_view::SetText(block.scoreLabel, Util::GetPriceStringFromValue(score));
    // Exactly one of the two marks is chosen. A tie counts with the win mark, so at 1000 each a
    // replay picks it for both teams.
    SetShown(block.winObj, scoreState != ScoreState::kLesser);
    SetShown(block.loseObj, scoreState == ScoreState::kLesser);
    if (block.intervalLabel) {
        block.intervalLabel->color = GetColorByScoreState(scoreState);
        block.intervalLabel->SetText(GetIntervalScorePrefixByScoreState(scoreState) +
                                     Util::GetPriceStringFromValue(intervalScore));
    }
}

void WaveIngameUIScore::ChangeDamageStatisticsUIState() {
    // A panel just opened keeps its old rows until the next refresh, because the ranking is not
    // updated while it is closed.
    if (_damageStatisticsUIParent) _damageStatisticsUIParent->SetActive(!_damageStatisticsUIParent->activeSelf());
}

bool WaveIngameUIScore::isDamageStatisticsUIActive() const {
    return _damageStatisticsUIParent && _damageStatisticsUIParent->activeSelf();
}

std::vector<WaveIngameUIScore::DamageRank> WaveIngameUIScore::DamageRanking(
    const std::vector<std::shared_ptr<CardData>>& alliesDeck, const std::map<uint64_t, uint64_t>& alliesDamage,
    const std::vector<std::shared_ptr<CardData>>& enemiesDeck, const std::map<uint64_t, uint64_t>& enemiesDamage) {
    std::vector<DamageRank> ranking;
    auto addDeck = [&ranking](const std::vector<std::shared_ptr<CardData>>& deck,
                              const std::map<uint64_t, uint64_t>& damages, bool isEnemy) {
        for (const auto& card : deck) {
            // Null cards and cards without an entry in the damage map are left out; an entry of 0
            // still counts. The map is keyed by cardNo, not by table number.
            auto found = card ? damages.find(card->cardNo()) : damages.end();
            if (found == damages.end()) continue;
            // Before the first lower damage: equal damages keep their order.
            auto at = std::find_if(ranking.begin(), ranking.end(),
                                   [&](const DamageRank& entry) { return entry.damage < found->second; });
            // Keeps the list sorted after each insertion. With 500 and 300 in it, a 400 goes
            // between them, and another 300 goes after the first since no entry is lower.
            ranking.insert(at, DamageRank{found->second, card, isEnemy});
        }
    };
    addDeck(alliesDeck, alliesDamage, false);
    // Added second, which is what puts an enemy card behind an allied card of equal damage.
    addDeck(enemiesDeck, enemiesDamage, true);
    return ranking;
}

void WaveIngameUIScore::UpdateDamageStatisticsUI(const WaveMultiBattleManager& waveMultiBattleManager) {
    // Skips the sorting and the map lookups while nobody can see the result.
    if (_isUpdateReplayType || !isDamageStatisticsUIActive()) return;
    // Clears the last ranking, so rows beyond the new number of cards stay hidden.
    for (InGameDamageStatisticItem* row : _damageStatisticsItemList) row->gameObject().SetActive(false);
    // deckOf returns a reference, so its empty fallback has to outlive the call; a local vector
    // would dangle.
    static const std::vector<std::shared_ptr<CardData>> kNoDeck;
    auto deckOf = [](const UserData* user) -> const std::vector<std::shared_ptr<CardData>>& {
        const InGameUserData* inGame = user ? user->inGameUserData().get() : nullptr;
        return inGame && inGame->inGameDeckData() ? inGame->inGameDeckData()->cardDataList() : kNoDeck;
    };
    auto damagesOf = [&waveMultiBattleManager](const UserData* user) {
        const InGameUserData* inGame = user ? user->inGameUserData().get() : nullptr;
        return inGame ? waveMultiBattleManager.GetTeamBattleScoreByUnitNoDictionary(inGame->teamDirection())
                      : std::map<uint64_t, uint64_t>{};
    };
    const auto ranking = DamageRanking(deckOf(_alliesUserData.get()), damagesOf(_alliesUserData.get()),
                                       deckOf(_enemiesUserData.get()), damagesOf(_enemiesUserData.get()));
    // With 8 ranked cards and 5 rows the top 5 are shown; with 3 cards the last 2 rows stay
    // hidden.
    const size_t shown = std::min(ranking.size(), _damageStatisticsItemList.size());
    for (size_t i = 0; i < shown; ++i) {
        _damageStatisticsItemList[i]->SetData(ranking[i].card, ranking[i].damage, ranking[i].isEnemy);
        _damageStatisticsItemList[i]->gameObject().SetActive(true);
    }
}

}  // namespace krov
