/*
 * Looks up the popup's input, button and label once for the getters, and passes OnCreate on to the
 * linked chat refresh.
 */
#include "kingdom/views/CreateKingdomPopup.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"

namespace krov {

void CreateKingdomPopup::OnInitialize() {
    _kingdomNameInput = GetPart<engine::UIInput>(Parts::KingdomNameInput);
    _createButton = GetPart<engine::UIButton>(Parts::CreateButton);
    _createCoinLabel = GetPart<engine::UILabel>(Parts::CreateCoinLabel);
}

void CreateKingdomPopup::OnCreate() { ChatRefresh::Call(); }

}  // namespace krov
