/*
 * Turns a battle's result into what a result view shows and logs: a direction with its music, one
 * of four labels, a daily counter and a saved play log. Callers pass in their own parts and part
 * numbers, so nothing is kept here between calls. Parts that a view lacks are skipped by the
 * null-checking helpers.
 */
#include "battleui/ResultViewParts.h"

#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/PlayMode.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableShopItem.h"

namespace krov::result_view {

namespace {
// A castle win counts as a plain win throughout: same direction, music, label and logged winner.
bool IsWin(GameResult result) { return result == GameResult::Win || result == GameResult::CastleWin; }

void ShowPartOf(const std::map<int, engine::GameObject*>& parts, int no, bool shown) {
    SetShown(PartOf<engine::GameObject>(parts, no), shown);
}
}  // namespace

// Only turns a part on. A direction shown earlier stays on, so the view's directions should start
// hidden.
void ShowOutcomeDirection(const std::map<int, engine::GameObject*>& parts, const OutcomeParts& outcome,
                          GameResult result) {
    int direction = outcome.drawDirection;
    std::string_view music = BGMController::INGAME_DRAW;
    if (IsWin(result)) {
        direction = outcome.winDirection;
        music = BGMController::INGAME_WIN;
    } else if (result == GameResult::Lose) {
        direction = outcome.loseDirection;
        music = BGMController::INGAME_LOSE;
    }
    SetBGM(music, false);
    ShowPartOf(parts, direction, true);
}

void ShowOutcomeLabel(const OutcomeLabels& labels, GameResult result) {
    engine::GameObject* shown = labels.exceptionDraw;
    if (IsWin(result))
        shown = labels.win;
    else if (result == GameResult::Lose)
        shown = labels.lose;
    else if (result == GameResult::Draw)
        shown = labels.draw;
    // All four are set, so a label left from an earlier outcome goes off. If the chosen label is
    // null, the others are still hidden.
    for (engine::GameObject* label : {labels.win, labels.lose, labels.draw, labels.exceptionDraw})
        SetShown(label, label == shown);
}

void ShowOutcomeLabel(const std::map<int, engine::GameObject*>& parts, const OutcomeParts& outcome, GameResult result) {
    auto part = [&parts](int no) { return PartOf<engine::GameObject>(parts, no); };
    ShowOutcomeLabel({part(outcome.winLabel), part(outcome.loseLabel), part(outcome.drawLabel),
                      part(outcome.exceptionDrawLabel)},
                     result);
}

void ShowDailyCount(engine::UILabel* label, int shopItemNo) {
    // Comes before the lookup because an earlier call may have hidden the label for a missing row.
    SetShown(label, true);
    int ableToGainCount = 0;
    try {
        ableToGainCount = TableShopItem::GetAbleToGainCount(shopItemNo);
    } catch (const TableKeyError&) {
        // The table has logged the missing row. A count against no limit would
        // mislead, so the label stays blank even where the view shows it later.
        SetText(label, "");
        SetShown(label, false);
        return;
    }
    std::shared_ptr<ShopItemLimitData> limit = StorageUser::instance().GetShopItemLimitData(shopItemNo);
    // The count is of grants already made, so the next is one more: a count of 2 against a limit
    // of 5 reads "3 / 5", and no record reads "1 / 5".
    SetText(label, std::to_string(limit ? limit->count() + 1 : 1) + " / " + std::to_string(ableToGainCount));
}

void ExportPlayLog(GameResult result, const std::shared_ptr<UserData>& allies, const std::shared_ptr<UserData>& enemies,
                   PlayMode playMode) {
    if (StorageBattle::instance().playMode() != playMode || !QVConfigHandler::instance().IsReporterOn()) return;
    // The winner's name follows "winner_" even when it is empty; an exception draw has no winner.
    const std::shared_ptr<UserData>* winner = nullptr;
    if (IsWin(result)) winner = &allies;
    // A draw is logged under the enemies' name.
    if (result == GameResult::Lose || result == GameResult::Draw) winner = &enemies;
    Debug::ExportSaveLog(winner ? "winner_" + (*winner ? (*winner)->nickName() : std::string()) : std::string());
}

}  // namespace krov::result_view
