/*
 * Lets the player browse the listed mini-games and see the ranking on the same page.
 * OnInitialize() finds the widgets and builds the list of games, and SetData() then shows one of
 * them by index; the arrows go through SetData() too. Start, help and selection are passed on to
 * callbacks set from outside. The ranking request and reply handling are inherited, working on the
 * list and own-rank item found here.
 */
#include "minigames/ZorpGameSelectPage.h"

#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "minigames/ZorpGameTopBar.h"
#include "modes/menu/RankingRows.h"
#include "tables/content/TableZorpGame.h"
#include "widgets/ListViewer.h"
#include "widgets/RankingWidgets.h"

namespace krov {

namespace {
// Turns a part enum value into the number that PartOf() takes.
template <class T, class E>
T* Part(const std::map<int, engine::GameObject*>& parts, E no) {
    return PartOf<T>(parts, static_cast<int>(no));
}
}  // namespace

void ZorpGameSelectPage::OnInitialize() {
    ZorpGameViewMenuBase::OnInitialize();
    _selectUIParent = Part<engine::GameObject>(parts(), Parts::SelectUI);
    _rankingUIParent = Part<engine::GameObject>(parts(), Parts::RankingUI);
    const auto select = TREE::GetChildList<engine::GameObject>(_selectUIParent);
    _image = Part<engine::UITexture>(select, SelectUIParts::Image);
    _title = Part<engine::UILabel>(select, SelectUIParts::Title);
    _description = Part<engine::UILabel>(select, SelectUIParts::Description);
    _helpButton = Part<engine::UIButton>(select, SelectUIParts::HelpButton);
    _leftArrowBtn = Part<engine::UIButton>(select, SelectUIParts::LeftArrow);
    _rightArrowBtn = Part<engine::UIButton>(select, SelectUIParts::RightArrow);
    _startButton = Part<engine::UIButton>(select, SelectUIParts::StartButton);
    if (_helpButton) _helpButton->onClick.Add([this] { OnHelpButtonClick(); });
    if (_leftArrowBtn) _leftArrowBtn->onClick.Add([this] { LeftArrowBtnAction(); });
    if (_rightArrowBtn) _rightArrowBtn->onClick.Add([this] { RightArrowBtnAction(); });
    if (_startButton) _startButton->onClick.Add([this] { StartButtonClick(); });
    const auto ranking = TREE::GetChildList<engine::GameObject>(_rankingUIParent);
    _myRankItem = Part<RankingTopRankPlayerInfoListItem>(ranking, RankingUIParts::MyRankItem);
    // Assigns and tests in one step; without a list its setup is skipped.
    if ((_listViewerComponent = Part<ListViewerComponent>(ranking, RankingUIParts::ListViewer))) {
        _listViewerComponent->Initialize();
        _listViewerComponent->SetSimpleInfoFunc([this] { PlayerRankingSimpleInfoItemClick(); });
        _listViewerComponent->SetSimpleInfoGap(58, ListViewerLineUpType::Vertical, 1);
    }
    // Rows with use type -1 are left out, so a game index counts listed rows, not sheet rows: of
    // three rows with the second at -1, index 1 is the third.
    for (const auto& [no, row] : TableZorpGame::GetSheet())
        if (row->zorpGameUseType() != -1) _gameTableDataList.push_back(row);
    // With one game or none there is nothing to page to.
    if (_gameTableDataList.size() <= 1) {
        if (_leftArrowBtn) _leftArrowBtn->gameObject().SetActive(false);
        if (_rightArrowBtn) _rightArrowBtn->gameObject().SetActive(false);
    }
}

void ZorpGameSelectPage::OpenPage() {
    ZorpGameViewMenuBase::OpenPage();
    RequestPlayerRanking();
    if (_listViewerComponent) _listViewerComponent->Open();
    ZorpGameTopBar::SetDisplayMode(FixedUI::FixedUIDisplayMode::kZorpGame);
    ZorpGameTopBar::UpdateWithDirection({FixedUI::InfoType::kZorpCoin});
}

void ZorpGameSelectPage::ClosePage() {
    // A page that is not open skips both the base close and the list's.
    if (!isOpend()) return;
    ZorpGameViewMenuBase::ClosePage();
    if (_listViewerComponent) _listViewerComponent->Close();
}

void ZorpGameSelectPage::SetData(int gameIdx) {
    // The arrows rely on this check instead of testing bounds themselves. With 3 games, left at
    // index 0 asks for -1 and right at index 2 asks for 3; both leave the page as it is.
    if (gameIdx < 0 || gameIdx >= static_cast<int>(_gameTableDataList.size())) return;
    _curGameIdx = gameIdx;
    _currentTableZorpGameData = _gameTableDataList[static_cast<size_t>(gameIdx)];
    const TableZorpGameData& row = *_currentTableZorpGameData;
    // Route and name are joined as they stand, so any separator between them has to be in the
    // row's text.
    if (_image)
        _image->mainTexture =
            ResourceLoader::LoadResource<engine::Texture>(row.gamePackImageRoute() + row.gamePackImage(), true);
    if (_title) _title->SetText(row.gameTitleText());
    if (_description) _description->SetText(row.gameDescriptionText());
    // Reported for each accepted index, even when the same game is chosen again, and after the
    // page already shows it.
    if (_selectGameAction) _selectGameAction(row.zorpGameType());
}

void ZorpGameSelectPage::StartButtonClick() {
    // Until SetData() has accepted an index there is no current row, and the button does nothing.
    if (_currentTableZorpGameData && _selectedGameOkAction) _selectedGameOkAction(_currentTableZorpGameData->zorpGameType());
}

void ZorpGameSelectPage::OnHelpButtonClick() {
    // The handler gets null while no game has been chosen, so it has to allow for that.
    if (_helpButtonAction) _helpButtonAction(_currentTableZorpGameData.get());
}

void ZorpGameSelectPage::PlayerRankingSimpleInfoItemClick() {
    const PlayerRankingSimpleInfo* row = PlayerRankingSimpleInfo::current();
    // A row with user number 0 opens no profile.
    if (row && row->userNo() != 0) RequestPlayerProfile(row->userNo());
}

// The krov:: prefix is needed: an unqualified call would find this member and recurse without end.
void ZorpGameSelectPage::RequestPlayerProfile(uint64_t userNo) { krov::RequestPlayerProfile(userNo); }

}  // namespace krov
