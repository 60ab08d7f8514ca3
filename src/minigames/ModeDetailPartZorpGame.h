/*
 * Declares the battle-mode panel that pages through mini-games. Its state is a filtered list of
 * table rows plus the index of the one on show, and SetUI(int) is the method that moves that
 * index. The three Set…UI and texture steps redraw from this state without changing it.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/enums/BattleModeType.h"
#include "modes/ModeDetailPartBase.h"

namespace engine {
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class TableZorpGameData;

// The mini-game's panel among the battle modes: the listed games' pictures
// with arrows and the user's mini-game points.
class ModeDetailPartZorpGame : public ModeDetailPartBase {
public:
    // Keys into the base's numbered parts; DirectionParts and RankingParts count separately,
    // within the children of their own parent.
    enum class Parts : int { kZorpGameTexture = 10, kDirectionButtonParent = 11, kRankingUI = 12 };
    enum class DirectionParts : int { kLeft = 1, kRight = 2 };
    enum class RankingParts : int { kRankLabel = 1 };

    BattleModeType battleModeType() const override { return BattleModeType::ZorpGame; }
    void SetData() override;
    void SetTableDataList();
    // Overloads the base's SetUI without an index. Declaring it would hide that one, which the
    // using-declaration below brings back for this class and those derived from it.
    void SetUI(int tableIndex);
    // The current row's picture, the arrows toward its neighbours, the
    // user's mini-game points.
    void SetZorpGameTexture();
    void SetDirectionButtonUI();
    void SetRankingUI();
    // Neither click checks the range: at index 0 a left click asks for -1, which SetUI ignores.
    void LeftDirectionButtonClick() { SetUI(_currentIndex - 1); }
    void RightDirectionButtonClick() { SetUI(_currentIndex + 1); }

    int currentIndex() const { return _currentIndex; }
    engine::UILabel* rankLabel() const { return _rankLabel; }
    engine::UIButton* leftDirectionButton() const { return _leftDirectionButton; }
    engine::UIButton* rightDirectionButton() const { return _rightDirectionButton; }

protected:
    using ModeDetailPartBase::SetUI;
    void OnInitialize() override;

private:
    engine::UITexture* _zorpGameTexture = nullptr;
    engine::GameObject* _directionButtonParent = nullptr;
    engine::GameObject* _rankingUI = nullptr;
    engine::UIButton* _leftDirectionButton = nullptr;
    engine::UIButton* _rightDirectionButton = nullptr;
    engine::UILabel* _rankLabel = nullptr;
    // Shared pointers keep the listed rows alive for as long as the panel holds them.
    std::vector<std::shared_ptr<const TableZorpGameData>> _zorpGameTableDataList;
    // Position in _zorpGameTableDataList, not a table row number.
    int _currentIndex = 0;
};

}  // namespace krov
