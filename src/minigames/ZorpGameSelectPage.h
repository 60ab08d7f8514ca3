/*
 * Declares the selection page on top of the shared ranking base. Its state is a list of shared
 * table rows, the index of the shown one and a pointer to that row, which SetData() updates
 * together. Three callbacks carry the player's choices out of the page, and an unset one is
 * skipped.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "minigames/ZorpGameRankingPage.h"

namespace engine {
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

// Naming the underlying type is enough to use the enum in the callback signatures without its
// header.
enum class ZorpGameType : int;

class TableZorpGameData;

// The page that shows one listed mini-game at a time with its picture,
// title and description, arrows to the others, help and start, and the
// mini-game ranking.
class ZorpGameSelectPage : public ZorpGameRankingMenuBase {
public:
    enum class Parts : int { SelectUI = 1, RankingUI = 2 };
    // Looked up among the children of SelectUI, as RankingUIParts are among those of RankingUI, so
    // both can start at 1.
    enum class SelectUIParts : int {
        Image = 1, Title = 2, Description = 3, HelpButton = 4, LeftArrow = 11, RightArrow = 12, StartButton = 13
    };
    enum class RankingUIParts : int { ListViewer = 1, MyRankItem = 2 };

    void OpenPage() override;
    void ClosePage() override;
    // Shows the listed row at `gameIdx`; an index outside the list is ignored.
    void SetData(int gameIdx);
    void SetOnSelectedGameStart(std::function<void(ZorpGameType)> action) { _selectedGameOkAction = std::move(action); }
    // Runs inside SetData(), so it has to be set before the first SetData() call to hear of that
    // choice.
    void SetOnSelectGame(std::function<void(ZorpGameType)> action) { _selectGameAction = std::move(action); }
    // The row pointer is borrowed from the page; a handler that keeps it does not extend the row's
    // life.
    void SetOnHelpButtonClick(std::function<void(const TableZorpGameData*)> action) {
        _helpButtonAction = std::move(action);
    }
    void StartButtonClick();
    // May ask for -1 at the first game, which SetData() ignores, so paging stops at the ends and
    // does not wrap.
    void LeftArrowBtnAction() { SetData(_curGameIdx - 1); }
    void RightArrowBtnAction() { SetData(_curGameIdx + 1); }
    void OnHelpButtonClick();
    // A ranking row tapped: that player's profile.
    void PlayerRankingSimpleInfoItemClick();
    void RequestPlayerProfile(uint64_t userNo);

    int curGameIdx() const { return _curGameIdx; }
    const TableZorpGameData* currentTableZorpGameData() const { return _currentTableZorpGameData.get(); }
    size_t listedGameCount() const { return _gameTableDataList.size(); }
    engine::UILabel* title() const { return _title; }
    engine::UITexture* image() const { return _image; }
    engine::UIButton* leftArrow() const { return _leftArrowBtn; }
    engine::UIButton* rightArrow() const { return _rightArrowBtn; }

protected:
    void OnInitialize() override;

private:
    engine::GameObject* _selectUIParent = nullptr;
    engine::GameObject* _rankingUIParent = nullptr;
    engine::UITexture* _image = nullptr;
    engine::UILabel* _title = nullptr;
    engine::UILabel* _description = nullptr;
    engine::UIButton* _helpButton = nullptr;
    engine::UIButton* _leftArrowBtn = nullptr;
    engine::UIButton* _rightArrowBtn = nullptr;
    engine::UIButton* _startButton = nullptr;
    // Starts at 0 although no game is shown yet; showing the first one still takes SetData(0).
    int _curGameIdx = 0;
    // Null until SetData() accepts an index.
    std::shared_ptr<const TableZorpGameData> _currentTableZorpGameData;
    // Filled in OnInitialize(); before that it is empty and SetData() ignores every index.
    std::vector<std::shared_ptr<const TableZorpGameData>> _gameTableDataList;
    std::function<void(ZorpGameType)> _selectedGameOkAction;
    std::function<void(ZorpGameType)> _selectGameAction;
    std::function<void(const TableZorpGameData*)> _helpButtonAction;
};

}  // namespace krov
