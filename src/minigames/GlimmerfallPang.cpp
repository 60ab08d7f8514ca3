/*
 * Turns taps on tiles into score, combo, lives and board changes. The board decides what a tap
 * clears, and SyncTilesFromBoard copies its cells into the tile objects. After a clearing tap that
 * leaves lives, CheckSwap asks the board whether to go on; a re-deal or a new fill locks the
 * input, pauses the combo timer and lets named delayed calls hide the icons, show the tiles again
 * and reopen the input. OnInitialize must come before StartGame, because it builds the board that
 * StartGame fills.
 */
#include "minigames/GlimmerfallPang.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "minigames/GlimmerfallPangEffectComponent.h"
#include "minigames/GlimmerfallPangTile.h"
#include "minigames/GlimmerfallPangUI.h"
#include "minigames/ScheduledCall.h"
#include "minigames/ZorpGameLifeChecker.h"
#include "minigames/ZorpGameWidgets.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace krov {

// The keys are the sizes a clear can have: up to four directions are searched, and kinds met once
// are left out.
const std::map<int, std::string> GlimmerfallPang::PANG_EFFECT_SOUND_BY_COUNT = {
    {2, "zorp_pang_effect_sound_01"}, {3, "zorp_pang_effect_sound_02"}, {4, "zorp_pang_effect_sound_03"}};

namespace {
engine::Random& Random() { return engine::Engine::Current().random(); }

std::vector<int> IntsOf(const engine::Fields& fields, const std::string& key) {
    std::vector<int> out;
    // The cast drops the fraction, so 2.9 becomes 2.
    for (float value : fields.GetFloats(key)) out.push_back(static_cast<int>(value));
    return out;
}

void LayOut(engine::GameObject* object) {
    if (!object) return;
    if (auto* layout = object->GetComponent<engine::UILayoutGroup>()) layout->Reposition();
}
}  // namespace

// Single values keep their present setting as the fallback, while the lists are replaced by
// whatever the fields give. Validate then judges the result.
void GlimmerfallPang::ReadFields(const engine::Fields& fields) {
    tuning.tileQtyH = fields.GetInt("tileQtyH", tuning.tileQtyH);
    tuning.tileQtyV = fields.GetInt("tileQtyV", tuning.tileQtyV);
    tuning.tileTypeList = IntsOf(fields, "tileTypeList");
    tuning.willUsedQtyOfTypes = fields.GetInt("willUsedQtyOfTypes", tuning.willUsedQtyOfTypes);
    tuning.tileTypeToQtyList = IntsOf(fields, "tileTypeToQtyList");
    tuning.bonusCountTile = fields.GetInt("bonusCountTile", tuning.bonusCountTile);
    tuning.moveCountAdditionalValue = fields.GetInt("moveCountAdditionalValue", tuning.moveCountAdditionalValue);
    tuning.pangScoreList = IntsOf(fields, "pangScoreList");
    tuning.pangBonusScoreList = IntsOf(fields, "pangBonusScoreList");
    tuning.pangComboBonusScoreList = IntsOf(fields, "pangComboBonusScoreList");
    tuning.pangComboTriggerList = IntsOf(fields, "pangComboTriggerList");
    tuning.comboCancleTime = fields.GetFloat("comboCancleTime", tuning.comboCancleTime);
}

std::string GlimmerfallPang::GetObjectName(int number, const std::string& suffix) {
    // Two digits at least: 3 with "_PangTileLine" gives "03_PangTileLine", and 100 keeps its three
    // digits. Sixteen characters hold the longest 32-bit int with its sign.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text + suffix;
}

void GlimmerfallPang::OnInitialize() {
    ZorpGameBase::OnInitialize();
    _tileParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::TileParent));
    if ((_effect = PartOf<GlimmerfallPangEffectComponent>(parts(), static_cast<int>(Parts::PangEffect))))
        _effect->Initialize();
    if ((_ui = PartOf<GlimmerfallPangUI>(parts(), static_cast<int>(Parts::GameUI)))) _ui->Initialize();
    // A new score goes to the effect first; the label is set from the effect's after-score action,
    // so the number follows the effect.
    SetOnScoreUpdate([this](int score) {
        if (_effect) _effect->UpdateScore(score);
    });
    if (_effect && _ui) _effect->SetOnAfterScoreEffect([this](int score) { _ui->ScoreLabelUpdate(score); });

    // Validation stands before everything that draws at random, since those loops rely on its
    // limits. On an error _board stays null, which is how StartGame and the other methods know
    // that there is nothing to play.
    _tuningError = tuning.Validate();
    if (!_tuningError.empty()) {
        Debug::LogError("[GlimmerfallPang] OnInitialize, the puzzle cannot be played: " + _tuningError);
        return;
    }
    _board = std::make_unique<GlimmerfallPangBoard>(tuning.tileQtyH, tuning.tileQtyV);
    SetTileObjects();
    // The kinds are drawn once here, so every later fill of this puzzle uses the same ones.
    _board->SetTileTypeList(tuning.tileTypeList, tuning.willUsedQtyOfTypes, Random());
    // With a time of zero or less no timer is scheduled, and time alone does not end a combo.
    _comboCancelOn = tuning.comboCancleTime > 0;
    if (_ui) _ui->SetComboLeftTimeBarUseState(_comboCancelOn, tuning.comboCancleTime);
}

void GlimmerfallPang::SetTileObjects() {
    if (!_tileParent) return;
    auto lines = TREE::GetChildList<engine::GameObject>(_tileParent);
    for (int h = 0; h < tuning.tileQtyH; ++h) {
        // Lines already under the parent are reused, and new ones are made just for the numbers
        // not found.
        engine::GameObject* line = lines.count(h) ? lines[h] : ResourceLoader::CreatePrefab(LINE_PREFAB_PATH, _tileParent, false);
        if (!line) {
            Debug::LogError("[GlimmerfallPang] SetTileObjects, no tile line template " + std::string(LINE_PREFAB_PATH));
            continue;
        }
        line->SetName(GetObjectName(h, "_PangTileLine"));
        line->SetActive(true);
        auto tiles = TREE::GetChildList<GlimmerfallPangTile>(line);
        // All found tiles are hidden first and the needed ones shown again below, so that surplus
        // tiles of a longer line stay hidden.
        for (auto& [no, tile] : tiles) tile->gameObject().SetActive(false);
        // Numbering goes on from the count of found tiles, which relies on their keys running from
        // 0 without a gap. With 5 found and 8 needed, 5, 6 and 7 are made.
        for (int n = static_cast<int>(tiles.size()); n < tuning.tileQtyV; ++n) {
            engine::GameObject* created = ResourceLoader::CreatePrefab(TILE_PREFAB_PATH, line, false);
            auto* tile = created ? created->GetComponent<GlimmerfallPangTile>() : nullptr;
            if (!tile) {
                Debug::LogError("[GlimmerfallPang] SetTileObjects, no tile template " + std::string(TILE_PREFAB_PATH));
                break;
            }
            created->SetName(GetObjectName(n, "_GlimmerfallPangTile"));
            tiles[n] = tile;
        }
        std::map<int, GlimmerfallPangTile*> shown;
        // Stops at the first missing number, so a line cut short by a failed prefab still gives
        // its earlier tiles.
        for (int v = 0; v < tuning.tileQtyV && tiles.count(v); ++v) {
            tiles[v]->gameObject().SetActive(true);
            tiles[v]->OnInitialize();
            shown[v] = tiles[v];
        }
        _pangTileList[h] = shown;
        LayOut(line);
    }
    LayOut(_tileParent);
    if (engine::UISprite* frame = background()) {
        frame->gameObject().SetLocalScale(_tileParent->localScale());
        // One interval more than the tiles take in each direction: 6 lines of 8 tiles give 8 * 50
        // + 50 = 450 by 6 * 50 + 50 = 350.
        frame->SetDimensions(tuning.tileQtyV * TILE_INTERVAL + TILE_INTERVAL, tuning.tileQtyH * TILE_INTERVAL + TILE_INTERVAL);
    }
}

// Uses find rather than the index operator, so that asking for a position without a tile gives
// null and adds no entry.
GlimmerfallPangTile* GlimmerfallPang::Tile(int numH, int numV) const {
    auto line = _pangTileList.find(numH);
    if (line == _pangTileList.end()) return nullptr;
    auto tile = line->second.find(numV);
    return tile == line->second.end() ? nullptr : tile->second;
}

std::optional<std::vector<PangPosition>> GlimmerfallPang::GetCheckPangTile(int numH, int numV) const {
    if (!_board) return std::nullopt;
    return _board->GetCheckPangTile(numH, numV);
}

// Copies kind, position and bonus mark of each cell into its tile. The board must exist. Without
// redraw the tiles already hold the new kinds while their drawing is left to later steps, which
// lets a notice play before the new deal shows.
void GlimmerfallPang::SyncTilesFromBoard(bool redraw) {
    for (const PangPosition& p : _board->locationList()) {
        GlimmerfallPangTile* tile = Tile(p.numH, p.numV);
        // Positions whose prefab failed have a cell but no tile.
        if (!tile) continue;
        const PangCell& cell = _board->At(p.numH, p.numV);
        tile->SetData(cell.tileType, p.numH, p.numV, false, false);
        if (cell.isCountPlus) tile->SetBonusCountTile(false);
        if (redraw) tile->RefreshUI();
        tile->SetOnSelectPangTile([this](GlimmerfallPangTile& t, bool plus) { SelectPangTile(t, plus); });
    }
}

void GlimmerfallPang::StartGame() {
    ZorpGameBase::StartGame();
    if (!_board) {
        // Tuning that cannot be played ends the play at once rather than hanging it.
        GameOver();
        return;
    }
    SetGlimmerfallPangGameData(false);
    GlimmerfallPangUI* ui = _ui;
    // The actions capture the pointer by value and test it, so a puzzle without a UI part still
    // counts its lives.
    SetOnLifeCheckActions([ui](int life) { if (ui) ui->LifeLabelUpdate(life); },
                          [ui](int added) { if (ui) ui->NoticeLifeAdded(added); }, nullptr);
    InitializeLifeChecker();
    _comboCount = 0;
    _lastComboScore = 0;
    if (_ui) {
        _ui->ScoreLabelUpdate(0);
        // Set before the start animation is played, since the hint and the line-by-line reveal
        // hang on its end.
        _ui->SetOnAfterStartAnimation([this] {
            ShowHint();
            FirstWaveAnimation();
        });
        _ui->PlayStartSequance();
        _ui->InactiveComboObj();
    }
    if (_effect) _effect->ResetScoreUpdate();
    _inputLock = false;
    // GameOver sets this flag; a new play must clear it, or every tap would end at the notice in
    // SelectPangTile.
    _lifeExhausted = false;
}

void GlimmerfallPang::SetGlimmerfallPangGameData(bool showHint) {
    if (!_board) return;
    // Unlocked before CheckSwap, so that a lock CheckSwap takes for a reset notice is not undone
    // here.
    _inputLock = false;
    _board->Fill(tuning.tileTypeToQtyList, tuning.bonusCountTile, Random());
    SyncTilesFromBoard(true);
    // A random fill may hold no move. It is then re-dealt without a notice, as the player has not
    // seen the first deal as a playable board.
    CheckSwap(false);
    if (showHint) ShowHint();
}

void GlimmerfallPang::FirstWaveAnimation() {
    _startAnimationState = StartAnimationState::Ready;
    // The routine is stopped by name before it starts again, so two reveals do not run over each
    // other.
    StopRoutine(FIRST_WAVE_ROUTINE);
    if (gameObject().activeInHierarchy()) StartRoutine(FirstWave(), FIRST_WAVE_ROUTINE);
}

engine::Routine GlimmerfallPang::FirstWave() {
    _startAnimationState = StartAnimationState::Playing;
    AllTilesIconInavtive();
    PlayBundleEffectSound(FIRST_WAVE_SOUND);
    for (auto& [h, line] : _pangTileList) {
        for (auto& [v, tile] : line) {
            tile->ResetTile();
            tile->ActiveIcons();
        }
        co_await engine::WaitSeconds(0.15);
    }
    _inputLock = false;
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(std::string(BGMController::ZORP_GAME), true, 1, true);
    _startAnimationState = StartAnimationState::Finished;
}

void GlimmerfallPang::OnEnable() {
    // A reveal cut off by hiding the puzzle plays again from the first line.
    if (_startAnimationState == StartAnimationState::Playing) FirstWaveAnimation();
}

// Holds the input for INPUT_TERM after a tap. The release has a name so that LockForNotice can
// cancel it.
void GlimmerfallPang::Clicked() {
    SetInpuLock();
    ScheduleCall(*this, "SetInputUnlock", INPUT_TERM, [this] { SetInputUnlock(); });
}

void GlimmerfallPang::LockForNotice() {
    // The tap's pending release would open the board in the middle of the notice.
    SetInpuLock();
    CancelCalls(*this, "SetInputUnlock");
}

void GlimmerfallPang::PlayFailureSound() {
    ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND), false, 1,
                                    0, 0, 1);
}

// Handles one tap from the checks to the next hint. The bonus flag passed in is not used: the
// bonus tiles are counted by the board as it clears.
void GlimmerfallPang::SelectPangTile(GlimmerfallPangTile& tile, bool) {
    // Tested before the lock, because GameOver sets both and the lock alone would swallow the tap
    // without the message.
    if (_lifeExhausted) {
        ToastMessage::SetMessage(TableUIString::GetUIString(LIFE_EXHAUSTED_UI_STRING), 0.75f, 0);
        return;
    }
    if (_inputLock || !_board) return;
    Clicked();
    if (_effect) _effect->HideHint();
    // A tap on a filled tile is a mistake: it costs a life and ends the combo.
    if (tile.tileType() != 0) {
        WorngPointClicked(tile);
        PlayFailureSound();
        return;
    }
    auto found = _board->GetCheckPangTile(tile.numH(), tile.numV());
    if (!found) return;
    // The count is 0, 2, 3 or 4, so each count that passes the test below has an entry in the
    // sound map.
    const int n = static_cast<int>(found->size());
    if (n >= MIN_PANG_NUM) PlayBundleEffectSound(PANG_EFFECT_SOUND_BY_COUNT.at(n));
    else PlayFailureSound();
    if (n < MIN_PANG_NUM) {
        WorngPointClicked(tile);
        return;
    }

    ++_comboCount;
    if (_comboCancelOn) {
        // The earlier reset is cancelled first, so the full comboCancleTime runs from this tap.
        CancelCalls(*this, "ResetCombo");
        ScheduleResetCombo();
    }
    // The score lists are read by count less one. Counts 2 to 4 use entries 1 to 3, which is why
    // Validate asks for four.
    const int base = tuning.pangScoreList[static_cast<size_t>(n - 1)];
    const int bonus = tuning.pangBonusScoreList[static_cast<size_t>(n - 1)];
    const int comboStepValue = PangComboStepValue(tuning.pangComboBonusScoreList, _comboCount);

    std::vector<GlimmerfallPangTile*> cleared;
    for (const PangPosition& p : *found)
        if (GlimmerfallPangTile* t = Tile(p.numH, p.numV)) cleared.push_back(t);
    // Clear gives the number of bonus tiles removed. Two of them with an additional value of 3
    // give 6 lives back.
    const int livesBack = _board->Clear(*found) * tuning.moveCountAdditionalValue;
    for (GlimmerfallPangTile* t : cleared) t->Pang();

    if (_effect) {
        _effect->SetClickEffect(true, tile.gameObject().position(), n > MIN_PANG_NUM, n * bonus);
        _effect->SetTileEffect(cleared, tile, base);
    }
    if (_ui)
        _ui->PlayComboAnimation(_comboCount, n * (_lastComboScore + comboStepValue),
                                FindComboStep(tuning.pangComboTriggerList, _comboCount));
    // Each tile earns base, bonus and the combo value built up so far. With 3 tiles, base 10,
    // bonus 2, an earlier combo value of 4 and a step of 3, the score rises by 3 * 19 = 57, and
    // the next tap starts from a combo value of 7.
    UpdateScore(score() + n * (base + bonus + _lastComboScore + comboStepValue));
    _lastComboScore += comboStepValue;

    if (ZorpGameLifeChecker* lives = lifeChecker()) {
        // Lives won are added before the tap's own life is taken, so a bonus tile cleared with the
        // last life keeps the play going.
        if (livesBack > 0) lives->AddLife(livesBack);
        lives->AddLife(-1);
        // Without lives there is no next tap to prepare, so neither a re-deal nor a hint follows.
        if (!lives->IsLifeRemain()) return;
    }
    CheckSwap(true);
    ShowHint();
}

void GlimmerfallPang::WorngPointClicked(GlimmerfallPangTile& tile) {
    if (_effect) _effect->SetClickEffect(false, tile.gameObject().position(), false, 0);
    if (ZorpGameLifeChecker* lives = lifeChecker()) lives->AddLife(-1);
    ResetCombo();
}

// Does not cancel a timed reset still pending. That call either finds the combo at zero or is
// cancelled by the next clearing tap.
void GlimmerfallPang::ResetCombo() {
    if (_ui) _ui->InactiveComboObj();
    _comboCount = 0;
    _lastComboScore = 0;
}

void GlimmerfallPang::ScheduleResetCombo() {
    ScheduleCall(*this, "ResetCombo", tuning.comboCancleTime, [this] { ResetCombo(); });
}

void GlimmerfallPang::PauseCombo() {
    if (!_comboCancelOn) return;
    CancelCalls(*this, "ResetCombo");
    if (_ui) _ui->PauseComboTimerUI();
}

// Schedules a whole comboCancleTime again, not the rest left at the pause.
void GlimmerfallPang::ResumeCombo() {
    if (!_comboCancelOn) return;
    ScheduleResetCombo();
    if (_ui) _ui->ResumeComboTimerUI();
}

// Acts on the board's verdict. With a notice, the lock taken here is released by RefreshAllTilesUI
// after a re-deal and by ResetTiles after a finished wave, so those delayed calls must run for
// play to go on.
void GlimmerfallPang::CheckSwap(bool showSwapNotice) {
    if (!_board) return;
    switch (_board->CheckWave(Random())) {
        case PangWaveCheck::MoveExists: return;
        case PangWaveCheck::Redealt:
            // The tiles take their new kinds now but are not redrawn, so the change does not show
            // before the notice.
            SyncTilesFromBoard(false);
            if (!showSwapNotice) return;
            if (_effect) _effect->HideHint();
            if (_ui) _ui->NoticeSwap();
            LockForNotice();
            PauseCombo();
            ScheduleCall(*this, "AllTilesIconInavtive", 0.2f, [this] { AllTilesIconInavtive(); });
            // Runs at about two thirds of the notice: a length of 1.5 seconds gives 1.005. The
            // icons are hidden at 0.2 seconds, so the animation must last longer than about 0.3
            // for the hiding to come first.
            ScheduleCall(*this, "RefreshAllTilesUI", 0.67f * (_ui ? _ui->SwapAnimationLength() : 0),
                         [this] { RefreshAllTilesUI(); });
            return;
        case PangWaveCheck::WaveOver:
            PauseCombo();
            if (_ui) _ui->NoticeReset();
            LockForNotice();
            if (_effect) _effect->HideHint();
            ScheduleCall(*this, "AllTilesIconInavtive", 0.2f, [this] { AllTilesIconInavtive(); });
            ScheduleCall(*this, "ResetTiles", 0.67f * (_ui ? _ui->ResetAnimationLength() : 0), [this] { ResetTiles(); });
            return;
    }
}

void GlimmerfallPang::ShowHint() {
    if (!_board || !_effect) return;
    auto hint = _board->FindHint(Random());
    if (!hint) return;
    // The hint marks the empty tile to tap, not the tiles it would clear.
    if (GlimmerfallPangTile* tile = Tile(hint->numH, hint->numV)) _effect->ShowHint(tile->gameObject().position());
}

void GlimmerfallPang::AllTilesIconInavtive() {
    for (auto& [h, line] : _pangTileList)
        for (auto& [v, tile] : line) tile->InactiveIcons();
}

// Shows the tiles as FirstWave does, but all at once and without sound.
void GlimmerfallPang::NextWaveAnimation() {
    for (auto& [h, line] : _pangTileList)
        for (auto& [v, tile] : line) {
            tile->ResetTile();
            tile->ActiveIcons();
        }
}

void GlimmerfallPang::RefreshAllTilesUI() {
    NextWaveAnimation();
    _inputLock = false;
    ShowHint();
    ResumeCombo();
}

void GlimmerfallPang::ResetTiles() {
    // This also unlocks the input and shows a hint; the combo timer is the part left to resume.
    SetGlimmerfallPangGameData(true);
    NextWaveAnimation();
    ResumeCombo();
}

void GlimmerfallPang::GameOver() {
    ZorpGameBase::GameOver();
    _inputLock = true;
    // This is the flag that keeps taps out for good: a release still pending from the last tap
    // could clear _inputLock.
    _lifeExhausted = true;
}

}  // namespace krov
