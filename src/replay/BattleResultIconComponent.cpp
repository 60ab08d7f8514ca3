/*
 * Shows one of the win, lose and draw icons held under a prefab. Initialize collects the prefab's
 * child objects by number and hides them; SetBattleResultIcon then hides them all again and
 * activates the one for the winner. Initialize has to succeed first, since the icons come from it.
 */
#include "replay/BattleResultIconComponent.h"

#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"

namespace krov {

void BattleResultIconComponent::Initialize() {
    if (_isInitialize) return;
    _battleResultIconPartPrefab = ResourceLoader::CreatePrefab(BATTLE_RESULT_ICON_PART_PREFAB_PATH, &gameObject(), false);
    if (!_battleResultIconPartPrefab) {
        Debug::LogError("[BattleResultIconComponent] Initialize, _battleResultIconPartPrefab is null.");
        gameObject().SetActive(false);
        return;
    }
    _battleResultIconDictionary = TREE::GetChildList<engine::GameObject>(_battleResultIconPartPrefab.get());
    SetAllBattleResultIconActive(false);
    // Set only on success, so after a failed load the next Initialize tries again.
    _isInitialize = true;
}

void BattleResultIconComponent::SetAllBattleResultIconActive(bool isActive) {
    for (auto& [no, icon] : _battleResultIconDictionary)
        if (icon) icon->SetActive(isActive);
}

void BattleResultIconComponent::SetBattleResultIcon(int winnerTeamColor) {
    SetAllBattleResultIconActive(false);
    // 1 gives win and 2 lose; anything else, such as 0, counts as a draw.
    const BattleResultIconParts part = winnerTeamColor == 1   ? BattleResultIconParts::kWin
                                       : winnerTeamColor == 2 ? BattleResultIconParts::kLose
                                                              : BattleResultIconParts::kDraw;
    _shownIcon = static_cast<int>(part);
    // With no icon under that number, all stay hidden.
    if (const auto icon = _battleResultIconDictionary.find(_shownIcon);
        icon != _battleResultIconDictionary.end() && icon->second)
        icon->second->SetActive(true);
}

}  // namespace krov
