/*
 * Declares a help page whose visible state follows from a shared table row, a page index and an
 * image count. SetData() has to run before paging makes sense, since until then there is no row
 * and the index is -1. In the tutorial, LeftPage() decides whether a tap turns the page or closes
 * it.
 */
#pragma once

#include <memory>

#include "minigames/ZorpGameViewMenuBase.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class TableZorpGameData;

// The help pictures of a mini-game, page by page; in tutorial mode a tap
// anywhere turns the page, and closing it starts the first play.
class ZorpGameHelpPage : public ZorpGameViewMenuBase {
public:
    // OnInitialize() looks the parts up by these numbers, so they have to match the page's
    // numbered children, gaps included.
    enum class Parts : int {
        Image = 1, Desc = 2, PageNumber = 4, TutorialObj = 5, GameTitle = 6, LeftBtn = 11, RightBtn = 12, CloseBtn = 13
    };
    // Looked up among the children of the tutorial object, not among the page's own parts.
    enum class TutorialParts : int { ClickInduceObj = 1, GameStartNotice = 2 };

    void ClosePage() override;
    void SetData(std::shared_ptr<const TableZorpGameData> gameData, bool showTutorial);
    void SetTitle(const std::string& title);
    void SetUI();
    void LeftButtonClick();
    void RightButtonClick();
    // Pages after the one shown.
    int LeftPage() const { return _imageQty - _curIndex - 1; }
    void ClickTutorialObject();

    bool isTutorial() const { return _isTutorial; }
    int curIndex() const { return _curIndex; }
    engine::UISprite* image() const { return _image; }
    engine::UILabel* pageNumber() const { return _pageNumber; }
    engine::GameObject* clickInduceObj() const { return _clickInduceObj; }
    engine::GameObject* gameStartNotice() const { return _gameStartNotice; }
    engine::GameObject* tutorialObj() const { return _tutorialObj; }

protected:
    void OnInitialize() override;

private:
    engine::UISprite* _image = nullptr;
    engine::UILabel* _desc = nullptr;
    engine::UILabel* _pageNumber = nullptr;
    engine::GameObject* _tutorialObj = nullptr;
    engine::GameObject* _clickInduceObj = nullptr;
    engine::GameObject* _gameStartNotice = nullptr;
    engine::UILabel* _gameTitle = nullptr;
    engine::UIButton* _leftBtn = nullptr;
    engine::UIButton* _rightBtn = nullptr;
    engine::UIButton* _closeBtn = nullptr;
    std::shared_ptr<const TableZorpGameData> _gameTableData;
    bool _isTutorial = false;
    // Counts from 0 once data is set; the page label shows it plus 1.
    int _curIndex = -1;
    // Taken from the image list alone, so the number of descriptions does not change the page
    // count.
    int _imageQty = 0;
};

}  // namespace krov
