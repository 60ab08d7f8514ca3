/*
 * Shows a panel with the stats of one unit next to the point that was clicked. Initialize collects
 * the widgets, hooks up the blocker and hides the panel; until it has run, DisplayInfo has no
 * lines to fill. DisplayInfo fills the lines, has PlaceOnScreen fit the panel to the screen and
 * then starts the opening animation. Placement counts the active lines, so it has to come after
 * the filling. Closing hides the object only when its shrink animation ends.
 */
#include "cards/info/MinionStatInfo.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cards/info/CardInfoSingleStatItem.h"
#include "cards/info/LevelStats.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "state/StorageUnitStat.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {
// The flag makes repeated calls harmless: a second pass would add each stat item to the list again
// and give the blocker a second click handler.
void MinionStatInfo::Initialize() {
    if (_isInitalize) return;
    _isInitalize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _nameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kNameLabel));
    _cardInfoSingleStatGrid = PartOf<engine::UIGrid>(parts, static_cast<int>(Parts::kStatsParent));
    if (_cardInfoSingleStatGrid)
        for (auto& [no, child] : TREE::GetChildList<CardInfoSingleStatItem>(&_cardInfoSingleStatGrid->gameObject()))
            _cardInfoSingleStatItemList.emplace_back(child);
    if (auto* blocker = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kBlocker))) {
        engine::Ref<MinionStatInfo> self(this);
        // The handler holds a Ref and tests it at the click, so it does nothing once the panel is
        // gone.
        blocker->onClick.Add([self] {
            if (auto* live = self.get()) live->BlockerButtonClick();
        });
    }
    SetActive(false);
}

// Levels count from 1 here. The early returns come before the panel is placed or activated, so a
// missing row does not open it.
void MinionStatInfo::DisplayInfo(int unitLevel, int unitNextLevel, const TableCardData* cardTableData,
                                 const TableUnitData* unitTableData, int unitInfoTableNo, bool isPossibleUpgrade,
                                 engine::Vec3 clickWorldPosition) {
    if (!unitTableData) {
        Debug::Log("[MinionStatInfo] DisplayInfo, unitTableData is null");
        return;
    }
    if (_nameLabel) _nameLabel->SetText(unitTableData->unitNameText());
    const auto* info = TableCardInfoControl::GetData(unitInfoTableNo);
    if (!info) {
        Debug::Log("[MinionStatInfo] DisplayInfo, unitInfoControlTableData is null");
        return;
    }
    const int levelIndex = unitLevel - 1;
    // True when the next level is above the current one: levels 3 and 4 compare 2 < 3, while 4 and
    // 4 compare 3 < 3 and give no gain.
    const bool hasNextLevel = levelIndex < unitNextLevel - 1;
    const auto stats = LevelStatsAt(info->baseStat(), levelIndex, cardTableData);
    if (!stats) {
        Debug::Log("[MinionStatInfo] DisplayInfo, unitStatTableData is null");
        return;
    }
    const auto next =
        isPossibleUpgrade && hasNextLevel ? LevelStatsAt(info->baseStat(), unitNextLevel - 1, cardTableData) : nullptr;
    const size_t lines = info->unitInfoList().size();
    for (size_t i = 0; i < _cardInfoSingleStatItemList.size(); ++i) {
        CardInfoSingleStatItem* item = _cardInfoSingleStatItemList[i].get();
        if (!item) continue;
        // The items are reused between units, so those beyond this unit's lines must be switched
        // off or they would keep an earlier unit's stats.
        item->gameObject().SetActive(i < lines);
        if (i < lines)
            item->SetData(levelIndex, nullptr, unitTableData, stats.get(), next.get(), info, static_cast<int>(i), false);
    }
    if (_cardInfoSingleStatGrid) _cardInfoSingleStatGrid->Reposition();
    PlaceOnScreen(clickWorldPosition);
    SetActiveWithDirection(true);
}

void MinionStatInfo::PlaceOnScreen(engine::Vec3 clickWorldPosition) {
    int activeLines = 0;
    // Reads each item's own flag, as the panel itself may still be inactive at this point.
    for (auto& item : _cardInfoSingleStatItemList)
        if (item && item->gameObject().activeSelf()) ++activeLines;
    const float statsHeight = GetStatInfoHeight(_cardInfoSingleStatGrid.get(), activeLines);
    if (_nameLabel) {
        engine::Vec3 at = _nameLabel->gameObject().localPosition();
        // The name sits directly above the stat lines, so it moves up with the number of rows.
        at.y = statsHeight;
        _nameLabel->gameObject().SetLocalPosition(at);
    }
    // Setting the world position and reading back the local one converts the click point into the
    // parent's units, which the size checks below work in.
    gameObject().SetPosition(clickWorldPosition);
    const engine::Vec3 local = gameObject().localPosition();

    engine::UIRoot* root = GetUIRoot();
    // Without a UI root the screen size is unknown: the panel stays at the button.
    if (!root) return;
    const auto& screen = engine::Engine::Current().screen();
    const float width = static_cast<float>(std::max(screen.width(), root->manualWidth));
    const float height = static_cast<float>(root->activeHeight());
    Debug::Log("[MinionStatInfo] DisplayInfo, Screen max size. " + std::to_string(static_cast<int>(width)) + "," +
               std::to_string(static_cast<int>(height)));

    // Moves the origin from the centre to the left edge. With a width of 1280 and local x 500, x
    // is 1140; a grid 400 wide plus the margin of 20 reaches 1560, so x drops by 280 to 860.
    float x = width * 0.5f + local.x;
    if (_cardInfoSingleStatGrid) {
        const auto& grid = *_cardInfoSingleStatGrid;
        const float right = grid.cellWidth * static_cast<float>(grid.maxPerLine) * grid.gameObject().localScale().x + x + 20;
        if (right > width) x -= right - width;
    }
    float y = height * 0.5f + local.y;
    // Keeps 70 units free above the stats. With a height of 720, y at 560 and stats 180 high, the
    // sum is 810, so y drops by 90 to 470.
    if (statsHeight + y + 70 > height) y -= statsHeight + y + 70 - height;
    // Viewport coordinates run from 0 to 1, so the clamp keeps the panel's origin on the screen.
    // If no camera is found, the panel stays at the click point.
    const engine::Vec3 viewport{std::clamp(x / width, 0.f, 1.f), std::clamp(y / height, 0.f, 1.f), local.z};
    const auto cameras = engine::UICamera::list();
    const auto* camera = cameras.empty() ? nullptr : cameras.front()->gameObject().GetComponent<engine::Camera>();
    if (camera) gameObject().SetPosition(camera->ViewportToWorldPoint(viewport));
}

float MinionStatInfo::GetStatInfoHeight(const engine::UIGrid* grid, int dataCount) {
    if (!grid || dataCount <= 0) return 0;
    // Rounds up to full rows: five lines at two per row give (5 - 1) / 2 + 1 = 3. A maxPerLine of
    // 0 counts as a single row, which also avoids dividing by zero.
    const int rows = grid->maxPerLine == 0 ? 1 : (dataCount - 1) / grid->maxPerLine + 1;
    return grid->gameObject().localScale().y * grid->cellHeight * static_cast<float>(rows);
}

void MinionStatInfo::SetActiveWithDirection(bool isActive) {
    if (isActive) {
        SetActive(true);
        // The zero-length tween sets the starting alpha, so the fade begins at 0 whatever an
        // earlier animation left.
        engine::TweenAlpha::Begin(gameObject(), 0, 0);
        engine::TweenAlpha::Begin(gameObject(), 0.25f, 1);
        gameObject().SetLocalScale({0.5f, 0.5f, 0.5f});
        // The scale tween is the one the close used: begun again, it forgets the close's hiding.
        engine::TweenScale::Begin(gameObject(), 0.25f, engine::Vec3::One())->method = engine::Ease::EaseInOutCubic;
        return;
    }
    engine::TweenAlpha::Begin(gameObject(), 0, 1);
    engine::TweenAlpha::Begin(gameObject(), 0.3f, 0);
    // The shrink outlasts the 0.3 second fade, so hiding is tied to its end and both animations
    // can finish.
    auto* shrink = engine::TweenScale::Begin(gameObject(), 0.75f, {0.3f, 0.3f, 0.3f});
    shrink->method = engine::Ease::EaseInOutCubic;
    engine::Ref<MinionStatInfo> self(this);
    shrink->onFinished.Add(engine::EventDelegate(
        [self] {
            if (auto* live = self.get()) live->SetActive(false);
        },
        {}, true));
}

void MinionStatInfo::SetActive(bool isActive) { gameObject().SetActive(isActive); }

// Keeps the first listed root for later calls and searches again only while the stored reference
// is empty. Callers must handle null.
engine::UIRoot* MinionStatInfo::GetUIRoot() {
    if (_uiRoot) return _uiRoot.get();
    const auto roots = engine::UIRoot::list();
    if (roots.empty()) {
        Debug::LogError("[MinionStatInfo] GetUIRoot, UIRoot is null");
        return nullptr;
    }
    _uiRoot = roots.front();
    return _uiRoot.get();
}

}  // namespace krov
