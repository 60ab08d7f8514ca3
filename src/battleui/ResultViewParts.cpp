#include "battleui/ResultViewParts.h"

#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/PlayMode.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "tables/economy/TableShopItem.h"

namespace krov::result_view {

namespace {
bool IsWin(GameResult result) { return result == GameResult::Win || result == GameResult::CastleWin; }

void ShowPartOf(const std::map<int, engine::GameObject*>& parts, int no, bool shown) {
    SetShown(PartOf<engine::GameObject>(parts, no), shown);
}
}  // namespace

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

void ShowOutcomeLabel(const std::map<int, engine::GameObject*>& parts, const OutcomeParts& outcome, GameResult result) {
    int shown = outcome.exceptionDrawLabel;
    if (IsWin(result))
        shown = outcome.winLabel;
    else if (result == GameResult::Lose)
        shown = outcome.loseLabel;
    else if (result == GameResult::Draw)
        shown = outcome.drawLabel;
    for (int label : {outcome.winLabel, outcome.loseLabel, outcome.drawLabel, outcome.exceptionDrawLabel})
        ShowPartOf(parts, label, label == shown);
}

void ShowDailyCount(engine::UILabel* label, int shopItemNo, std::string_view logName) {
    const TableShopItemData* row = TableShopItem::GetData(shopItemNo);
    if (!row) Debug::LogError(std::string(logName) + ", no ShopItem row " + std::to_string(shopItemNo));
    SetShown(label, row != nullptr);
    if (!row) return;
    std::shared_ptr<ShopItemLimitData> limit = StorageUser::instance().GetShopItemLimitData(shopItemNo);
    SetText(label, std::to_string(limit ? limit->count() + 1 : 1) + " / " + std::to_string(row->ableToGainCount()));
}

void ExportPlayLog(GameResult result, const std::shared_ptr<UserData>& allies, const std::shared_ptr<UserData>& enemies,
                   PlayMode playMode) {
    if (StorageBattle::instance().playMode() != playMode || !QVConfigHandler::instance().IsReporterOn()) return;
    // The winner's name follows "winner_" even when it is empty; an exception draw has no winner.
    const std::shared_ptr<UserData>* winner = nullptr;
    if (IsWin(result)) winner = &allies;
    if (result == GameResult::Lose || result == GameResult::Draw) winner = &enemies;
    Debug::ExportSaveLog(winner ? "winner_" + (*winner ? (*winner)->nickName() : std::string()) : std::string());
}

}  // namespace krov::result_view
