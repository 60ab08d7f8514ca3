/*
 * Lets the user page through the mini-games listed in the table. SetData rebuilds the list and
 * shows entry 0; the arrow clicks call SetUI with the neighbouring index. SetUI is the gate: it
 * checks the index, stores it in _currentIndex and then refreshes picture, arrows and points,
 * which all work from stored state. OnInitialize must have bound the widgets for any of this to
 * become visible.
 */
#include "minigames/ModeDetailPartZorpGame.h"

#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/TrophyUserData.h"
#include "tables/content/TableZorpGame.h"

namespace krov {

void ModeDetailPartZorpGame::OnInitialize() {
    ModeDetailPartBase::OnInitialize();
    _zorpGameTexture = PartOf<engine::UITexture>(parts(), static_cast<int>(Parts::kZorpGameTexture));
    _directionButtonParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kDirectionButtonParent));
    _rankingUI = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kRankingUI));
    const auto arrows = TREE::GetChildList<engine::GameObject>(_directionButtonParent);
    // Assigns and tests in one step, so the member is stored either way and the handler is added
    // only if the button exists.
    if ((_leftDirectionButton = PartOf<engine::UIButton>(arrows, static_cast<int>(DirectionParts::kLeft))))
        _leftDirectionButton->onClick.Add([this] { LeftDirectionButtonClick(); });
    if ((_rightDirectionButton = PartOf<engine::UIButton>(arrows, static_cast<int>(DirectionParts::kRight))))
        _rightDirectionButton->onClick.Add([this] { RightDirectionButtonClick(); });
    _rankLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_rankingUI),
                                         static_cast<int>(RankingParts::kRankLabel));
}

void ModeDetailPartZorpGame::SetData() {
    SetTableDataList();
    SetUI(0);
}

// Rebuilt from scratch, so repeated SetData calls do not duplicate rows. Null rows and rows with
// use type -1 are left out, and the arrows follow the sheet's iteration order.
void ModeDetailPartZorpGame::SetTableDataList() {
    _zorpGameTableDataList.clear();
    for (const auto& [no, row] : TableZorpGame::GetSheet())
        if (row && row->zorpGameUseType() != -1) _zorpGameTableDataList.push_back(row);
}

// Shows the row at tableIndex. With 3 rows, valid indexes are 0 to 2; asking for 3 or -1 runs the
// base refresh and leaves the current row as it was.
void ModeDetailPartZorpGame::SetUI(int tableIndex) {
    ModeDetailPartBase::SetUI();
    const int count = static_cast<int>(_zorpGameTableDataList.size());
    // With an empty list even index 0 is refused, so the steps below can count on a valid row.
    if (tableIndex < 0 || tableIndex >= count) return;
    _currentIndex = tableIndex;
    SetZorpGameTexture();
    SetDirectionButtonUI();
    SetRankingUI();
}

void ModeDetailPartZorpGame::SetZorpGameTexture() {
    // Only the upper bound needs testing, as SetUI stores no negative index. The test matters when
    // this is called directly on an empty list.
    if (!_zorpGameTexture || _currentIndex >= static_cast<int>(_zorpGameTableDataList.size())) return;
    const TableZorpGameData& row = *_zorpGameTableDataList[static_cast<size_t>(_currentIndex)];
    // Route and file name are joined without a separator, so the table's values must already
    // contain one where needed.
    _zorpGameTexture->mainTexture =
        ResourceLoader::LoadResource<engine::Texture>(row.gamePackImageRoute() + row.gamePackImage(), true);
}

// Hides the arrow that would lead past an end: with 3 rows, index 0 shows just the right arrow and
// index 2 just the left. A single row shows neither.
void ModeDetailPartZorpGame::SetDirectionButtonUI() {
    const int count = static_cast<int>(_zorpGameTableDataList.size());
    if (_leftDirectionButton) _leftDirectionButton->gameObject().SetActive(_currentIndex > 0);
    if (_rightDirectionButton) _rightDirectionButton->gameObject().SetActive(_currentIndex < count - 1);
}

void ModeDetailPartZorpGame::SetRankingUI() {
    if (_rankLabel) {
        const auto user = StorageUser::instance().userData();
        // The conditional produces a temporary, and binding it to a const reference keeps it alive
        // until the end of the block.
        const auto& record = user ? user->zorpGameUserData() : nullptr;
        // With no user or no record yet, the label shows the formatted value of 0.
        _rankLabel->SetText(Util::GetPriceStringFromValue(record ? record->point() : 0));
    }
}

}  // namespace krov
