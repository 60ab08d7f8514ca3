#include "lobby/topbar/UserLevelInfoGauge.h"

#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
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
    auto* popup = PopupBase::GetPopup<UserLevelUpPopup>(UIPopupNo::kUserLevelUpPopup);
    if (!popup) return;
    popup->OpenPopup(false, true, false);
    popup->SetData(currentLevel() - 1, currentLevel(), 0);
}

void UserLevelUpPopup::OnInitialize() {
    if (auto* label = GetPart<engine::GameObject>(Parts::UserLevel)) _userLevel = label->GetComponent<engine::UILabel>();
}

void UserLevelUpPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    if (BGMController* bgm = BGMController::instance()) {
        _previousBGMName = bgm->currentPlayingBGM();
        bgm->SetBGM(kSoundName, false, 1, true);
    }
}

void UserLevelUpPopup::ClosePopup() {
    PopupBase::ClosePopup();
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(_previousBGMName, true, 1, true);
}

void UserLevelUpPopup::SetData(int prevLevel, int currLevel, int /*tier*/) {
    _prevLevel = prevLevel;
    _currLevel = currLevel;
    InitView();
    if (_userLevel) _userLevel->SetText(std::to_string(_currLevel));
}

}  // namespace krov
