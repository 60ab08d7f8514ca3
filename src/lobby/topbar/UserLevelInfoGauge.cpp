#include "lobby/topbar/UserLevelInfoGauge.h"

#include <exception>
#include <string>

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "tables/core/TableInitTable.h"
#include "tables/economy/TableUserLevel.h"

namespace krov {

int UserLevelInfoGauge::ReadMaxLevel() const { return TableInitTable::GetUserMaxLvLimit(1); }

int UserLevelInfoGauge::GetMaxExp(int level) const {
    if (level >= userMaxLevel()) return -1;
    return TableUserLevel::GetNeedExp(level + 1);
}

void UserLevelInfoGauge::InitializeParts(const std::map<int, engine::GameObject*>& parts) {
    BindGauge(OptionalPartOf(parts, ToInt(Parts::kSlider)), OptionalPartOf(parts, ToInt(Parts::kValueLabel)));
    if (auto* level = OptionalPartOf(parts, ToInt(Parts::kLevel))) _userLevel = level->GetComponent<engine::UILabel>();
}

void UserLevelInfoGauge::DrawLevel(int level) {
    if (_userLevel) _userLevel->SetText(std::to_string(level));
}

void UserLevelInfoGauge::OnAfterLevelReached() {
    // A lobby without the popup, or a popup that cannot draw the new level
    // (its stats failing to read), is reported; the count still lowers its
    // block and ends, so that the input is never left held.
    try {
        auto* popup = PopupBase::GetPopup<UserLevelUpPopupBase>(UIPopupNo::kUserLevelUpPopup);
        if (!popup) return;
        popup->OpenPopup(false, true, false);
        popup->SetData(currentLevel() - 1, currentLevel(), 0);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[UserLevelInfoGauge] GainEffect, ") + e.what());
    }
}

}  // namespace krov
