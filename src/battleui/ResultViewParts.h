#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Object.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/PlayMode.h"

namespace krov {
enum class GameResult : int;
class UserData;
}  // namespace krov

// Small null-safe steps the result views repeat on their numbered parts.
namespace krov::result_view {

inline engine::GameObject* ChildPart(const engine::GameObject* parent, int no) {
    return PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(parent), no);
}
template <class T>
T* ChildComponent(const engine::GameObject* parent, int no) {
    engine::GameObject* child = ChildPart(parent, no);
    return child ? child->GetComponent<T>() : nullptr;
}
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class W>
void SetShown(W* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}
inline void SetText(engine::UILabel* label, std::string text) {
    if (label) label->SetText(std::move(text));
}
// Music from the bundles with a one-second cross-fade.
inline void SetBGM(std::string_view name, bool isLoop) {
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(std::string(name), isLoop, 1.0f, true);
}

// The parts that show a battle's outcome: first its direction, then its label.
struct OutcomeParts {
    int winDirection;
    int loseDirection;
    int drawDirection;
    int winLabel;
    int loseLabel;
    int drawLabel;
    int exceptionDrawLabel;
};
// The outcome's direction, with its music; a draw's for any outcome but a win or a loss.
void ShowOutcomeDirection(const std::map<int, engine::GameObject*>& parts, const OutcomeParts& outcome,
                          GameResult result);
// The four outcome labels of a view that holds them.
struct OutcomeLabels {
    engine::GameObject* win;
    engine::GameObject* lose;
    engine::GameObject* draw;
    engine::GameObject* exceptionDraw;
};
// The outcome's label alone; the exception's for any outcome but a win, a loss or a draw.
void ShowOutcomeLabel(const OutcomeLabels& labels, GameResult result);
void ShowOutcomeLabel(const std::map<int, engine::GameObject*>& parts, const OutcomeParts& outcome, GameResult result);

// "n / m": the player's next grant of the ShopItem row against its daily limit.
// Without the row the table logs the missing key and the label is blanked and hidden.
void ShowDailyCount(engine::UILabel* label, int shopItemNo);

// A battle of `playMode` (against a player unless told), with the reporter
// on, saves its play log under the winner's name.
void ExportPlayLog(GameResult result, const std::shared_ptr<UserData>& allies, const std::shared_ptr<UserData>& enemies,
                   PlayMode playMode = PlayMode::MULTI);

}  // namespace krov::result_view
