/*
 * Declares the controller that ties the puzzle's rules to its objects on screen. It owns the board
 * and just points at the tiles, UI and effect, which may be null. Tuning has to be in place before
 * OnInitialize, which validates it and builds the board. Two flags guard the taps: _inputLock for
 * short waits and notices, _lifeExhausted from the end of a play until the next start.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/enums/MiniGameEnums.h"
#include "minigames/GlimmerfallPangBoard.h"
#include "minigames/ZorpGameBase.h"

namespace krov {

class GlimmerfallPangEffectComponent;
class GlimmerfallPangTile;
class GlimmerfallPangUI;

// The tile-clearing puzzle: tap an empty tile to clear the kinds found twice
// or more in its four directions. Lives are the move budget; bonus tiles
// give lives back; consecutive clearing taps build a combo. A board without
// a move is re-dealt, a board without pairs is filled anew, and the play
// ends when the lives run out.
class GlimmerfallPang : public ZorpGameBase {
public:
    enum class Parts : int { TileParent = 10, GameUI = 11, PangEffect = 12 };
    // Ready until the reveal routine runs, Playing while lines appear, Finished once the last one
    // is shown.
    enum class StartAnimationState { Ready = 0, Playing = 1, Finished = 2 };
    static constexpr int MIN_PANG_NUM = GlimmerfallPangBoard::MIN_PANG_NUM;
    static constexpr float INPUT_TERM = 0.2f;
    static constexpr const char* TILE_PREFAB_PATH = "ZorpGame/GlimmerfallPangTile";
    static constexpr const char* LINE_PREFAB_PATH = "ZorpGame/PangTileLine";
    static constexpr const char* FIRST_WAVE_SOUND = "zorp_pang_block";
    static const std::map<int, std::string> PANG_EFFECT_SOUND_BY_COUNT;
    // Used to size the background frame from the tile counts.
    static constexpr int TILE_INTERVAL = 50;
    static constexpr int LIFE_EXHAUSTED_UI_STRING = 1329;

    // Set on the puzzle's object.
    GlimmerfallPangTuning tuning;

    ZorpGameType zorpGameType() const override { return ZorpGameType::GlimmerfallPang; }
    void StartGame() override;
    void ReadFields(const engine::Fields& fields) override;

    void SelectPangTile(GlimmerfallPangTile& tile, bool isCountPlus);
    // No value means a position outside the board, a filled tile or no board; an empty list means
    // an empty tile that clears nothing.
    std::optional<std::vector<PangPosition>> GetCheckPangTile(int numH, int numV) const;
    // Fills the board anew with the kinds already chosen, keeping score, lives and combo.
    void SetGlimmerfallPangGameData(bool showHint);
    void CheckSwap(bool showSwapNotice);
    void ShowHint();
    void ResetCombo();
    // Schedules no release; Clicked adds one, and a notice leaves it to its closing call.
    void SetInpuLock() { _inputLock = true; }
    void SetInputUnlock() { _inputLock = false; }
    void AllTilesIconInavtive();
    void RefreshAllTilesUI();
    void ResetTiles();
    void NextWaveAnimation();
    // Changes the count alone: the combo value built up and the timer stay as they are.
    void AddCombo(int count) { _comboCount += count; }
    static std::string GetObjectName(int number, const std::string& suffix);

    GlimmerfallPangTile* Tile(int numH, int numV) const;
    const GlimmerfallPangBoard* board() const { return _board.get(); }
    int comboCount() const { return _comboCount; }
    int lastComboScore() const { return _lastComboScore; }
    bool inputLock() const { return _inputLock; }
    bool lifeExhausted() const { return _lifeExhausted; }
    bool comboCancelOn() const { return _comboCancelOn; }
    StartAnimationState startAnimationState() const { return _startAnimationState; }
    GlimmerfallPangUI* gameUI() const { return _ui; }
    GlimmerfallPangEffectComponent* effect() const { return _effect; }

protected:
    void OnInitialize() override;
    void GameOver() override;
    void OnEnable() override;

private:
    static constexpr const char* FIRST_WAVE_ROUTINE = "FirstWaveAnimation";
    void SetTileObjects();
    void SyncTilesFromBoard(bool redraw);
    void Clicked();
    void LockForNotice();
    void WorngPointClicked(GlimmerfallPangTile& tile);
    void FirstWaveAnimation();
    engine::Routine FirstWave();
    void PauseCombo();
    void ResumeCombo();
    void ScheduleResetCombo();
    void PlayFailureSound();

    // Null when the tuning failed validation.
    std::unique_ptr<GlimmerfallPangBoard> _board;
    // Tiles by line, then by place in the line, with the same numbers as the board's cells.
    std::map<int, std::map<int, GlimmerfallPangTile*>> _pangTileList;
    engine::GameObject* _tileParent = nullptr;
    GlimmerfallPangUI* _ui = nullptr;
    GlimmerfallPangEffectComponent* _effect = nullptr;
    std::string _tuningError;
    int _comboCount = 0;
    // Sum of the combo steps so far, added to each cleared tile: steps of 0, 3 and 5 make 8.
    // ResetCombo sets it back to zero together with _comboCount.
    int _lastComboScore = 0;
    bool _comboCancelOn = false;
    bool _inputLock = false;
    bool _lifeExhausted = false;
    StartAnimationState _startAnimationState = StartAnimationState::Ready;
};

}  // namespace krov
