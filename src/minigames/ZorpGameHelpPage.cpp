/*
 * Pages through the help pictures of one mini-game. SetData() stores the table row, goes to the
 * first page and calls SetUI(), which redraws from _curIndex; the arrow handlers move that index
 * within bounds and redraw the same way. In tutorial mode a tap on the tutorial object runs
 * ClickTutorialObject(), which turns the page through the right arrow's handler and closes after
 * the last page.
 */
#include "minigames/ZorpGameHelpPage.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TREE.h"
#include "minigames/ZorpGameView.h"
#include "tables/content/TableZorpGame.h"

namespace krov {

void ZorpGameHelpPage::OnInitialize() {
    ZorpGameViewMenuBase::OnInitialize();
    auto part = [this](Parts no) { return PartOf<engine::GameObject>(parts(), static_cast<int>(no)); };
    // The second argument is there to deduce T from the member's pointer type; its value is not
    // read.
    auto component = [this]<class T>(Parts no, T*) { return PartOf<T>(parts(), static_cast<int>(no)); };
    _image = component(Parts::Image, _image);
    _desc = component(Parts::Desc, _desc);
    _pageNumber = component(Parts::PageNumber, _pageNumber);
    _gameTitle = component(Parts::GameTitle, _gameTitle);
    _leftBtn = component(Parts::LeftBtn, _leftBtn);
    _rightBtn = component(Parts::RightBtn, _rightBtn);
    _closeBtn = component(Parts::CloseBtn, _closeBtn);
    _tutorialObj = part(Parts::TutorialObj);
    // The tutorial object's children have their own numbering, so TutorialParts 1 and 2 do not
    // clash with the numbers in Parts.
    const auto tutorial = TREE::GetChildList<engine::GameObject>(_tutorialObj);
    _clickInduceObj = PartOf<engine::GameObject>(tutorial, static_cast<int>(TutorialParts::ClickInduceObj));
    _gameStartNotice = PartOf<engine::GameObject>(tutorial, static_cast<int>(TutorialParts::GameStartNotice));
    if (auto* tap = _tutorialObj ? _tutorialObj->GetComponent<engine::UIButton>() : nullptr)
        tap->onClick.Add([this] { ClickTutorialObject(); });
    if (_leftBtn) _leftBtn->onClick.Add([this] { LeftButtonClick(); });
    if (_rightBtn) _rightBtn->onClick.Add([this] { RightButtonClick(); });
    if (_closeBtn) _closeBtn->onClick.Add([this] { OnBackButtonClick(); });
}

void ZorpGameHelpPage::SetData(std::shared_ptr<const TableZorpGameData> gameData, bool showTutorial) {
    if (!gameData) return;
    _gameTableData = std::move(gameData);
    // The row's list holds its images without the unused "-1" cells.
    _imageQty = static_cast<int>(_gameTableData->gameHelpImageList().size());
    _curIndex = 0;
    _isTutorial = showTutorial;
    if (_tutorialObj) _tutorialObj->SetActive(showTutorial);
    SetTitle(_gameTableData->gameTitleText());
    SetUI();
}

void ZorpGameHelpPage::SetTitle(const std::string& title) {
    if (_gameTitle) _gameTitle->SetText(title);
}

void ZorpGameHelpPage::SetUI() {
    // Hidden on every redraw; ClickTutorialObject() turns the notice on again after the redraw for
    // the last page.
    if (_gameStartNotice) _gameStartNotice->SetActive(false);
    if (!_gameTableData) return;
    const auto& images = _gameTableData->gameHelpImageList();
    const auto& texts = _gameTableData->gameHelpDescriptionTextList();
    const auto index = static_cast<size_t>(_curIndex);
    if (_image && index < images.size()) _image->spriteName = images[index];
    if (_desc && index < texts.size()) _desc->SetText(texts[index]);
    if (_pageNumber) _pageNumber->SetText(std::to_string(_curIndex + 1));
    if (_leftBtn) _leftBtn->gameObject().SetActive(_curIndex > 0);
    // With 3 images the arrow shows at index 0 and 1 and hides at 2, where 2 + 1 < 3 fails.
    if (_rightBtn) _rightBtn->gameObject().SetActive(_curIndex + 1 < _imageQty);
}

void ZorpGameHelpPage::LeftButtonClick() {
    if (_curIndex - 1 < 0) return;
    --_curIndex;
    SetUI();
}

void ZorpGameHelpPage::RightButtonClick() {
    if (_curIndex + 1 > _imageQty - 1) return;
    ++_curIndex;
    SetUI();
}

void ZorpGameHelpPage::ClickTutorialObject() {
    // Counted before the page turns. With 3 images the taps see 2, 1 and 0: the first two turn the
    // page and the third closes. With one image or none, the first tap closes.
    const int left = LeftPage();
    if (left < 1) {
        ClosePage();
        return;
    }
    RightButtonClick();
    if (_clickInduceObj) _clickInduceObj->SetActive(left >= 2);
    // Has to follow RightButtonClick(), whose SetUI() call hides the notice.
    if (left == 1 && _gameStartNotice) _gameStartNotice->SetActive(true);
}

void ZorpGameHelpPage::ClosePage() {
    ZorpGameViewMenuBase::ClosePage();
    // Ordinary help ends here. A closed tutorial goes on to request a start and sets its key to 1,
    // even when View() gives null.
    if (!_isTutorial) return;
    if (ZorpGameView* view = View()) view->RequestGameStart();
    QVPlayerPrefs::SetInt(std::string(QVConst::ZORP_GAME_TUTORIAL_KEY), 1);
}

}  // namespace krov
