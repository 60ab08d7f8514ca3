#pragma once

#include "engine/Link.h"
#include "framework/PopupBase.h"

namespace engine {
class UIButton;
class UIInput;
class UILabel;
}  // namespace engine

namespace krov {

// A small popup with a kingdom-name input, a create button and a cost
// label. Kingdoms are founded in the creation view; this popup only keeps
// its parts and refreshes the kingdom chat page once a kingdom exists.
class CreateKingdomPopup final : public PopupBase {
public:
    enum class Parts : int { Background = 0, KingdomNameInput = 1, CreateButton = 2, CreateCoinLabel = 3 };
    // Redraws the kingdom chat page; the chat lives above this area.
    using ChatRefresh = engine::RequiredFunctionLink<void(), "CreateKingdomPopup::ChatRefresh">;

    // Opening is the base popup's; this refreshes the kingdom chat page.
    void OnCreate();

    engine::UIInput* kingdomNameInput() const { return _kingdomNameInput; }
    engine::UIButton* createButton() const { return _createButton; }
    engine::UILabel* createCoinLabel() const { return _createCoinLabel; }

protected:
    void OnInitialize() override;

private:
    engine::UIInput* _kingdomNameInput = nullptr;
    engine::UIButton* _createButton = nullptr;
    engine::UILabel* _createCoinLabel = nullptr;
};

}  // namespace krov
