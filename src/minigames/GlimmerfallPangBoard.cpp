/*
 * Keeps the cells of the puzzle and its rules, with no object on screen involved. The kinds are
 * chosen once, Fill deals them out, GetCheckPangTile finds what a tap would clear, Clear empties
 * those cells and CheckWave tells whether a move is left, re-dealing when there is none. The
 * counts of tiles and bonus marks per kind are shared: Fill sets them, Clear keeps them in step,
 * and a re-deal draws from them. The random loops end because the tuning passed Validate and these
 * counts match the cells.
 */
#include "minigames/GlimmerfallPangBoard.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/Random.h"

namespace krov {

// Gives an empty text for playable tuning, otherwise the first problem found. Several checks guard
// a loop that draws until something fits and would not end on bad values.
std::string GlimmerfallPangTuning::Validate() const {
    if (tileQtyH < 1 || tileQtyV < 1) return "the board has no tile";
    if (tileTypeList.empty() || tileTypeList[0] != 0) return "tileTypeList does not start with the empty kind 0";
    std::set<int> kinds;
    for (size_t i = 1; i < tileTypeList.size(); ++i) {
        if (tileTypeList[i] < 1 || tileTypeList[i] > 9) return "tileTypeList holds a kind outside 1-9";
        // A set, since repeated kinds count once: {0, 1, 1, 2} offers two kinds, and asking for
        // three would keep SetTileTypeList drawing forever.
        kinds.insert(tileTypeList[i]);
    }
    if (willUsedQtyOfTypes < 0 || static_cast<int>(kinds.size()) < willUsedQtyOfTypes)
        return "tileTypeList has fewer distinct kinds than willUsedQtyOfTypes";
    if (static_cast<int>(tileTypeToQtyList.size()) < willUsedQtyOfTypes + 1)
        return "tileTypeToQtyList has no entry for every used kind";
    const int tiles = tileQtyH * tileQtyV;
    const auto first = tileTypeToQtyList.begin();
    const auto end = first + willUsedQtyOfTypes + 1;
    // Tested before the sums, which a negative entry would falsify.
    if (std::any_of(first, end, [](int q) { return q < 0; })) return "tileTypeToQtyList holds a negative quota";
    // Quotas are upper limits, so together they must cover the board. For 64 tiles, {30, 10, 10,
    // 14} just does, with a sum of 64.
    if (std::accumulate(first, end, 0) < tiles) return "the quotas cannot fill the board";
    // The filled kinds alone must stay below the tile count, so that at least one empty tile is
    // left to tap. In the same example they reach 34 of 64.
    if (std::accumulate(first + 1, end, 0) >= tiles) return "a fill could leave no empty tile";
    // At most the first quota of tiles is empty, so at least 64 - 30 = 34 are filled, and that is
    // the most bonus marks sure to find a place.
    if (bonusCountTile < 0 || bonusCountTile > tiles - std::min(tileTypeToQtyList[0], tiles))
        return "bonusCountTile exceeds the non-empty tiles a fill can place";
    if (pangScoreList.size() < 4 || pangBonusScoreList.size() < 4)
        return "pangScoreList and pangBonusScoreList need four entries";
    if (pangComboBonusScoreList.empty() || pangComboTriggerList.empty())
        return "pangComboBonusScoreList and pangComboTriggerList are empty";
    return {};
}

GlimmerfallPangBoard::GlimmerfallPangBoard(int tileQtyH, int tileQtyV)
    : _tileQtyH(std::max(0, tileQtyH)), _tileQtyV(std::max(0, tileQtyV)) {
    // Negative sizes were raised to 0 above, which gives a board without cells. _locationList
    // names each cell once, line by line, and the deals and searches below rely on that.
    _cells.resize(static_cast<size_t>(_tileQtyH * _tileQtyV));
    for (int h = 0; h < _tileQtyH; ++h)
        for (int v = 0; v < _tileQtyV; ++v) _locationList.push_back({h, v});
}

bool GlimmerfallPangBoard::Contains(int numH, int numV) const {
    return numH >= 0 && numH < _tileQtyH && numV >= 0 && numV < _tileQtyV;
}

// Puts the empty kind first and then draws distinct kinds. Order matters later: Fill matches the
// quotas to places in this list, not to kind numbers.
void GlimmerfallPangBoard::SetTileTypeList(const std::vector<int>& tileTypeList, int willUsedQtyOfTypes,
                                           engine::Random& random) {
    _currentUsingTypeList.clear();
    if (tileTypeList.empty()) return;
    _currentUsingTypeList.push_back(tileTypeList[0]);
    const int count = static_cast<int>(tileTypeList.size());
    for (int n = 0; n < willUsedQtyOfTypes; ++n) {
        // Index 0 is the empty kind, already in the list, so the loop draws at least once. A kind
        // repeated in tileTypeList is more likely to be drawn.
        int index = 0;
        while (std::find(_currentUsingTypeList.begin(), _currentUsingTypeList.end(), tileTypeList[index]) !=
               _currentUsingTypeList.end())
            index = random.Range(0, count);
        _currentUsingTypeList.push_back(tileTypeList[index]);
    }
}

int GlimmerfallPangBoard::PangTileQty(int tileType) const {
    auto it = _currentPangTileQtyList.find(tileType);
    return it == _currentPangTileQtyList.end() ? 0 : it->second;
}

int GlimmerfallPangBoard::BonusTileQty(int tileType) const {
    auto it = _bonusTileQtyList.find(tileType);
    return it == _bonusTileQtyList.end() ? 0 : it->second;
}

void GlimmerfallPangBoard::Recount() {
    ResetCurrentPangTileQtyList();
    _bonusTileQtyList.clear();
    for (size_t i = 1; i < _currentUsingTypeList.size(); ++i) _bonusTileQtyList[_currentUsingTypeList[i]] = 0;
    for (const PangCell& cell : _cells) {
        ++_currentPangTileQtyList[cell.tileType];
        if (cell.isCountPlus) ++_bonusTileQtyList[cell.tileType];
    }
}

void GlimmerfallPangBoard::ResetCurrentPangTileQtyList() {
    _currentPangTileQtyList.clear();
    for (int kind : _currentUsingTypeList) _currentPangTileQtyList[kind] = 0;
}

// Deals a random kind to every cell, drawing again while a kind's quota is used up. With kinds {0,
// 5, 2} and quotas {30, 10, 24}, at most 10 tiles are of kind 5 and 24 of kind 2. SetTileTypeList
// must have run before.
void GlimmerfallPangBoard::Fill(const std::vector<int>& tileTypeToQtyList, int bonusCountTile, engine::Random& random) {
    ResetCurrentPangTileQtyList();
    const int kinds = static_cast<int>(_currentUsingTypeList.size());
    for (const PangPosition& p : _locationList) {
        int i = random.Range(0, kinds);
        while (_currentPangTileQtyList[_currentUsingTypeList[i]] >= tileTypeToQtyList[i]) i = random.Range(0, kinds);
        const int kind = _currentUsingTypeList[i];
        ++_currentPangTileQtyList[kind];
        At(p.numH, p.numV) = {kind, false};
    }
    _bonusTileQtyList.clear();
    // Kind 0 gets no entry, as an empty tile carries no bonus mark.
    for (size_t i = 1; i < _currentUsingTypeList.size(); ++i) _bonusTileQtyList[_currentUsingTypeList[i]] = 0;
    for (int placed = 0; placed < bonusCountTile; ++placed) {
        PangCell* cell = nullptr;
        // Draws until it meets a filled tile without a mark, so the marks land on different tiles.
        do {
            const int h = random.Range(0, _tileQtyH);
            const int v = random.Range(0, _tileQtyV);
            cell = &At(h, v);
        } while (cell->tileType == 0 || cell->isCountPlus);
        cell->isCountPlus = true;
        ++_bonusTileQtyList[cell->tileType];
    }
}

// Starts one step away from the given position, passes over empty tiles and stops at the first
// filled one. No value means that the edge came first.
std::optional<PangPosition> GlimmerfallPangBoard::FirstTileFrom(PangPosition start, int stepH, int stepV) const {
    for (PangPosition p{start.numH + stepH, start.numV + stepV}; Contains(p.numH, p.numV);
         p = {p.numH + stepH, p.numV + stepV})
        if (At(p.numH, p.numV).tileType != 0) return p;
    return std::nullopt;
}

std::optional<std::vector<PangPosition>> GlimmerfallPangBoard::GetCheckPangTile(int numH, int numV) const {
    if (!Contains(numH, numV) || At(numH, numV).tileType != 0) return std::nullopt;
    // Up, down, left, right; groups by kind in the order their kind was first met.
    std::vector<std::pair<int, std::vector<PangPosition>>> groups;
    for (auto [stepH, stepV] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        auto found = FirstTileFrom({numH, numV}, stepH, stepV);
        // A direction that reaches the edge adds nothing.
        if (!found) continue;
        const int kind = At(found->numH, found->numV).tileType;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == kind; });
        if (group == groups.end()) group = groups.insert(groups.end(), {kind, {}});
        group->second.push_back(*found);
    }
    std::vector<PangPosition> result;
    // Kinds met once are dropped. Kinds 3, 5, 3 and nothing to the right give the two tiles of
    // kind 3; 3, 5, 3, 5 give all four as two pairs.
    for (const auto& [kind, tiles] : groups)
        if (static_cast<int>(tiles.size()) >= MIN_PANG_NUM) result.insert(result.end(), tiles.begin(), tiles.end());
    return result;
}

bool GlimmerfallPangBoard::HasMove() const {
    for (const PangPosition& p : _locationList) {
        auto found = GetCheckPangTile(p.numH, p.numV);
        if (found && static_cast<int>(found->size()) >= MIN_PANG_NUM) return true;
    }
    return false;
}

// Changes the board just when no move is left. A wave is over once no kind has two tiles: one tile
// of kind 3 and one of kind 5 cannot be cleared, while three of kind 5 still hold a pair.
PangWaveCheck GlimmerfallPangBoard::CheckWave(engine::Random& random) {
    bool pairLeft = false;
    for (size_t i = 1; i < _currentUsingTypeList.size() && !pairLeft; ++i)
        pairLeft = PangTileQty(_currentUsingTypeList[i]) >= MIN_PANG_NUM;
    if (!pairLeft) return PangWaveCheck::WaveOver;
    int redeals = 0;
    while (!HasMove()) {
        // Kinds with pairs that no arrangement can bring face to face (a
        // board too small for it) end the wave instead of re-dealing forever.
        if (redeals == MAX_REDEAL_COUNT) return PangWaveCheck::WaveOver;
        SwapPangTileListBasedOnLocationList(random);
        ++redeals;
    }
    if (redeals == 0) return PangWaveCheck::MoveExists;
    // The re-deal wiped the bonus marks from the cells, but their counts per kind remain and are
    // used to place them again.
    UpdateLastBonusTiles(random);
    return PangWaveCheck::Redealt;
}

// Empties the given cells and returns how many carried a bonus mark. Each position must be filled
// and named once, as in a result of GetCheckPangTile, or the counts drift from the cells.
int GlimmerfallPangBoard::Clear(const std::vector<PangPosition>& tiles) {
    int bonusTiles = 0;
    for (const PangPosition& p : tiles) {
        PangCell& cell = At(p.numH, p.numV);
        if (cell.isCountPlus) {
            // The counts are lowered before the cell is overwritten, because its kind is needed
            // for them.
            --_bonusTileQtyList[cell.tileType];
            ++bonusTiles;
        }
        --_currentPangTileQtyList[cell.tileType];
        ++_currentPangTileQtyList[0];
        cell = {0, false};
    }
    return bonusTiles;
}

std::optional<PangPosition> GlimmerfallPangBoard::FindHint(engine::Random& random) const {
    // Each position is drawn at random and taken out of the copy, so none is tried twice and the
    // search ends even on a board without a move.
    std::vector<PangPosition> left = _locationList;
    while (!left.empty()) {
        const auto index = static_cast<size_t>(random.Range(0, static_cast<int>(left.size())));
        const PangPosition p = left[index];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        auto found = GetCheckPangTile(p.numH, p.numV);
        if (found && static_cast<int>(found->size()) >= MIN_PANG_NUM) return p;
    }
    return std::nullopt;
}

// Deals the present tiles out again, drawing both kind and position at random. The amount of each
// kind, empty included, stays the same. The counts add up to the number of cells, so there is a
// kind left to deal for each position.
void GlimmerfallPangBoard::SwapPangTileListBasedOnLocationList(engine::Random& random) {
    std::vector<PangPosition> left = _locationList;
    std::map<int, int> dealt;
    for (int kind : _currentUsingTypeList) dealt[kind] = 0;
    const int kinds = static_cast<int>(_currentUsingTypeList.size());
    while (!left.empty()) {
        int kind = _currentUsingTypeList[random.Range(0, kinds)];
        while (dealt[kind] >= PangTileQty(kind)) kind = _currentUsingTypeList[random.Range(0, kinds)];
        ++dealt[kind];
        const auto index = static_cast<size_t>(random.Range(0, static_cast<int>(left.size())));
        const PangPosition p = left[index];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        // The mark is cleared here, so UpdateLastBonusTiles has to follow once the deal is
        // accepted.
        At(p.numH, p.numV) = {kind, false};
    }
}

void GlimmerfallPangBoard::SwapPangTileList(engine::Random& random) {
    std::map<int, int> dealt;
    for (int kind : _currentUsingTypeList) dealt[kind] = 0;
    const int kinds = static_cast<int>(_currentUsingTypeList.size());
    for (const PangPosition& p : _locationList) {
        int kind = _currentUsingTypeList[random.Range(0, kinds)];
        while (dealt[kind] >= PangTileQty(kind)) kind = _currentUsingTypeList[random.Range(0, kinds)];
        ++dealt[kind];
        At(p.numH, p.numV) = {kind, false};
    }
}

// Spreads the remaining marks over random tiles of their own kind. It expects cells without marks.
// Two marks of kind 4 go to the first two tiles of kind 4 that the random order meets.
void GlimmerfallPangBoard::UpdateLastBonusTiles(engine::Random& random) {
    std::map<int, int> marksLeft = _bonusTileQtyList;
    std::vector<PangPosition> left = _locationList;
    while (!left.empty()) {
        const auto index = static_cast<size_t>(random.Range(0, static_cast<int>(left.size())));
        PangCell& cell = At(left[index].numH, left[index].numV);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        auto mark = marksLeft.find(cell.tileType);
        // Empty tiles have no entry, and a kind whose marks are all placed is passed over.
        if (mark == marksLeft.end() || mark->second == 0) continue;
        cell.isCountPlus = true;
        --mark->second;
    }
}

// The first tap of a combo adds nothing. From the second on the entry at comboCount - 1 counts,
// and past the end the last one repeats: with {0, 3, 5}, combos 1, 2, 3 and 9 give 0, 3, 5 and 5.
int PangComboStepValue(const std::vector<int>& pangComboBonusScoreList, int comboCount) {
    if (comboCount - 1 < 1 || pangComboBonusScoreList.empty()) return 0;
    const int last = static_cast<int>(pangComboBonusScoreList.size()) - 1;
    return pangComboBonusScoreList[static_cast<size_t>(std::min(comboCount - 1, last))];
}

// Gives the number of triggers reached, for a list in rising order. With {2, 5, 10}, combo 1 gives
// 0, 4 gives 1, 5 gives 2, and 10 or more gives 3.
int FindComboStep(const std::vector<int>& pangComboTriggerList, int comboCount) {
    const int length = static_cast<int>(pangComboTriggerList.size());
    if (length == 0) return 0;
    if (comboCount >= pangComboTriggerList.back()) return length;
    for (int k = 1; k < length; ++k)
        if (pangComboTriggerList[k - 1] <= comboCount && comboCount < pangComboTriggerList[k]) return k;
    return 0;
}

}  // namespace krov
