#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace krov {

// A tile's place: its line (0 at the top) and its index in the line (0 at the left).
struct PangPosition {
    int numH = 0;
    int numV = 0;
    friend bool operator==(const PangPosition&, const PangPosition&) = default;
};

// What a tile holds: its kind (-1 never set, 0 empty, 1-9 the kinds) and the bonus mark.
struct PangCell {
    int tileType = -1;
    bool isCountPlus = false;
};

// The tuning of the puzzle, set on its UI object.
struct GlimmerfallPangTuning {
    int tileQtyH = 0;
    int tileQtyV = 0;
    std::vector<int> tileTypeList;       // element 0 is the empty kind 0
    int willUsedQtyOfTypes = 0;
    std::vector<int> tileTypeToQtyList;  // most tiles per position in the used-kind list
    int bonusCountTile = 0;
    int moveCountAdditionalValue = 0;
    std::vector<int> pangScoreList;
    std::vector<int> pangBonusScoreList;
    std::vector<int> pangComboBonusScoreList;
    std::vector<int> pangComboTriggerList;
    float comboCancleTime = 0;

    // Why these values would keep a random draw or a re-deal from ever
    // finishing, or empty when they are sound.
    std::string Validate() const;
};

// What a wave check did to the board.
enum class PangWaveCheck { MoveExists, Redealt, WaveOver };

// The board of the tile-clearing puzzle and its rules that touch only the
// board: fills, the four-direction scan, re-deals, bonus marks and hints.
// Every draw comes from the random source handed in, so a seed replays a game.
class GlimmerfallPangBoard {
public:
    static constexpr int MIN_PANG_NUM = 2;
    // Re-deals tried before a board without a move is treated as a finished wave.
    static constexpr int MAX_REDEAL_COUNT = 1000;

    GlimmerfallPangBoard(int tileQtyH, int tileQtyV);

    int tileQtyH() const { return _tileQtyH; }
    int tileQtyV() const { return _tileQtyV; }
    const std::vector<PangPosition>& locationList() const { return _locationList; }
    bool Contains(int numH, int numV) const;
    const PangCell& At(int numH, int numV) const { return _cells[Index(numH, numV)]; }
    PangCell& At(int numH, int numV) { return _cells[Index(numH, numV)]; }

    // The kinds in use: the empty kind, then `willUsedQtyOfTypes` distinct kinds drawn from the list.
    void SetTileTypeList(const std::vector<int>& tileTypeList, int willUsedQtyOfTypes, engine::Random& random);
    const std::vector<int>& currentUsingTypeList() const { return _currentUsingTypeList; }
    int PangTileQty(int tileType) const;
    // Rebuilds the per-kind tile and bonus counts from the tiles, after
    // tiles were set one by one through At.
    void Recount();
    int BonusTileQty(int tileType) const;

    // Fills every tile within the quotas and marks `bonusCountTile` non-empty tiles as bonus tiles.
    void Fill(const std::vector<int>& tileTypeToQtyList, int bonusCountTile, engine::Random& random);
    // The tiles a tap at an empty tile would clear (possibly none); no result
    // off the board or at a tile that is not empty.
    std::optional<std::vector<PangPosition>> GetCheckPangTile(int numH, int numV) const;
    // Some empty tile's scan clears at least MIN_PANG_NUM tiles.
    bool HasMove() const;
    // Re-deals until a move exists (putting the bonus marks back after a
    // re-deal), or reports the wave over when no kind has MIN_PANG_NUM tiles.
    PangWaveCheck CheckWave(engine::Random& random);
    // Empties the tiles; answers the bonus tiles among them.
    int Clear(const std::vector<PangPosition>& tiles);
    // A random position whose scan clears at least MIN_PANG_NUM tiles.
    std::optional<PangPosition> FindHint(engine::Random& random) const;

    // Every tile gets a random kind keeping each kind's count, without bonus mark.
    void SwapPangTileListBasedOnLocationList(engine::Random& random);
    // The same re-deal, tile by tile in line-major order; the wave check uses
    // the random-position one above.
    void SwapPangTileList(engine::Random& random);
    // The bonus marks back on tiles of the kinds that held them.
    void UpdateLastBonusTiles(engine::Random& random);

private:
    size_t Index(int numH, int numV) const { return static_cast<size_t>(numH * _tileQtyV + numV); }
    std::optional<PangPosition> FirstTileFrom(PangPosition start, int stepH, int stepV) const;
    void ResetCurrentPangTileQtyList();

    int _tileQtyH;
    int _tileQtyV;
    std::vector<PangCell> _cells;
    std::vector<PangPosition> _locationList;
    std::vector<int> _currentUsingTypeList;
    std::map<int, int> _currentPangTileQtyList;
    std::map<int, int> _bonusTileQtyList;
};

// The combo step value a clearing tap adds per tile at this combo count.
int PangComboStepValue(const std::vector<int>& pangComboBonusScoreList, int comboCount);
// The combo step (0 to the trigger count) that picks the combo colours.
int FindComboStep(const std::vector<int>& pangComboTriggerList, int comboCount);

}  // namespace krov
