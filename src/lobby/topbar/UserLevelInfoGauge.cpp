#include "lobby/topbar/UserLevelInfoGauge.h"

#include "engine/ui/Widgets.h"
#include "tables/core/TableInitTable.h"
#include "tables/economy/TableUserLevel.h"

namespace krov {

int UserLevelInfoGauge::ReadMaxLevel() const { return TableInitTable::GetUserMaxLvLimit(1); }

int UserLevelInfoGauge::GetMaxExp(int level) const {
    if (level >= userMaxLevel()) return -1;
    return TableUserLevel::GetNeedExp(level + 1);
}

void UserLevelInfoGauge::InitializeParts(const std::map<int, engine::GameObject*>& parts) {
    if (auto it = parts.find(static_cast<int>(UserParts::kLevel)); it != parts.end())
        _userLevel = it->second->GetComponent<engine::UILabel>();
}

void UserLevelInfoGauge::DrawLevel(int level) {
    if (_userLevel) _userLevel->SetText(std::to_string(level));
}

void UserLevelInfoGauge::OnAfterLevelReached() {
    auto* popup = dynamic_cast<UserLevelUpPopupBase*>(PopupBase::FindPopup(UIPopupNo::kUserLevelUpPopup));
    if (!popup) return;
    popup->OpenPopup(false, true, false);
    popup->SetData(currentLevel() - 1, currentLevel(), 0);
}

}  // namespace krov
