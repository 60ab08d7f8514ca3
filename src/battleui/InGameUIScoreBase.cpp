/*
 * Binds and fills the score panel of a battle: the anchors of its directing, one information panel
 * per user, and the crystal rows of the two sides. Widgets are found by number in the object tree
 * while the panels are being constructed, and later calls only push data into the pointers found
 * then. The user panel first writes names, icons and kingdom, then lets the battle mode decide
 * which rows are visible, and rearranges its grid last. The crystal board is recomputed from the
 * battle manager's counts on each update and keeps no tally of its own.
 */
#include "battleui/InGameUIScoreBase.h"

#include "battle/field/BattleManagerBase.h"
#include "battleui/BattleViewSupport.h"
#include "battleui/ResultViewParts.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ScreenEnums.h"
#include "rules/BattleModeRules.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "tables/core/TableUIString.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/KingdomMarkItem.h"

namespace krov {

using battle_view::SetShown;

namespace {
// Collects the numbered children of the parent and picks one by its enum value. The child list is
// built again on each call, so this suits binding at construction better than per-frame use.
template <class T, class E>
T* ChildOf(const engine::GameObject* parent, E part) {
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(parent), static_cast<int>(part));
}
void Reposition(engine::UIGrid* grid) {
    if (grid) grid->Reposition();
}
}  // namespace

// --- InGameUIScoreBase ---

void InGameUIScoreBase::InitUI() {
    _anchors.Collect(gameObject());
    _battleModeStageTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
}

// Skip acts on the anchors that InitUI collects, so initialisation has to come before it.
void InGameUIScoreBase::StartDirectionSkip() {
    Initialize();
    _anchors.Skip();
}

std::map<int, engine::GameObject*> InGameUIScoreBase::TopDirectingParts() const {
    return TREE::GetChildList<engine::GameObject>(_anchors.topDirectingParent());
}

std::map<int, engine::GameObject*> InGameUIScoreBase::BottomDirectingParts() const {
    return TREE::GetChildList<engine::GameObject>(_anchors.bottomDirectingParent());
}

// --- UserInfoPart ---

InGameUIScoreBase::UserInfoPart::UserInfoPart(engine::GameObject* panel) {
    if (!panel) return;
    auto parts = TREE::GetChildList<engine::GameObject>(panel);
    _emoticonIcon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kEmoticonIcon));
    // The top, middle and bottom rows all hang below this grid object, so a layout without it
    // leaves the nickname, kingdom and trophy widgets unbound as well.
    engine::GameObject* grid = battle_view::ExpectedPart(parts, static_cast<int>(Parts::kGrid), "[UserInfoPart] ctor");
    _grid = grid ? grid->GetComponent<engine::UIGrid>() : nullptr;
    _winningStreakUI = PartOf<WinningStreakUIComponent>(parts, static_cast<int>(Parts::kWinningStreakUI));
    _arenaTierIcon = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kArenaTierIcon));
    auto* top = ChildOf<engine::GameObject>(grid, GridParts::kTop);
    _topGrid = top ? top->GetComponent<engine::UIGrid>() : nullptr;
    _flagIcon = ChildOf<CountryFlagDisplayer>(top, TopParts::kFlagIcon);
    if (auto* nickParent = ChildOf<engine::GameObject>(top, TopParts::kNickNameLabelParent)) {
        auto labels = nickParent->GetComponentsInChildren<engine::UILabel>(true);
        _nickNameLabel = labels.empty() ? nullptr : labels.front();
    }
    _middleParent = ChildOf<engine::GameObject>(grid, GridParts::kMiddle);
    if (auto* markParent = ChildOf<engine::GameObject>(_middleParent, MiddleParts::kKingdomMarkParent)) {
        auto marks = markParent->GetComponentsInChildren<KingdomMarkItem>(true);
        _kingdomMarkItem = marks.empty() ? nullptr : marks.front();
    }
    _kingdomNameLabel = ChildOf<engine::UILabel>(_middleParent, MiddleParts::kKingdomNameLabel);
    _bottomParent = ChildOf<engine::GameObject>(grid, GridParts::kBottom);
    _trophyUIComponent = ChildOf<TrophyUIComponent>(_bottomParent, BottomParts::kTrophyUIComponent);
    // Initialised here, once per panel, so that it is ready before SetData passes it a score.
    if (_trophyUIComponent) _trophyUIComponent->Initialize();
}

void InGameUIScoreBase::UserInfoPart::SetData(const UserData& userData, BattleModeType battleMode) {
    if (_emoticonIcon) _emoticonIcon->spriteName = battle_view::TitleEmoticonSpriteName(userData);
    if (_winningStreakUI) _winningStreakUI->SetData(userData.winningStreakCount());
    // Without win-card data the icon keeps the texture it already had.
    if (_arenaTierIcon && userData.winCardUserData())
        _arenaTierIcon->mainTexture = battle_view::ArenaTierTexture(userData);
    if (_flagIcon) {
        _flagIcon->SetData(userData.location(), 1);
        // The size depends on whether the flag object is active once SetData has run, so these two
        // calls must stay in this order. An inactive flag gets its minimum width instead of the
        // full icon size.
        _flagIcon->SetSize(_flagIcon->gameObject().activeSelf() ? FLAG_ICON_SIZE : _flagIcon->minWidth());
    }
    result_view::SetText(_nickNameLabel, userData.nickName());
    Reposition(_topGrid);
    const KingdomBaseData* kingdom = userData.kingdomBaseData().get();
    // A kingdom is shown only when the user has a kingdom number and the record is present. Either
    // one missing gives the no-kingdom mark and text.
    if (userData.GetUserKingdomNo() != 0 && kingdom) {
        if (_kingdomMarkItem) _kingdomMarkItem->SetData(*kingdom);
        result_view::SetText(_kingdomNameLabel, kingdom->kingdomName());
    } else {
        if (_kingdomMarkItem) _kingdomMarkItem->SetNoKingdomMarkObjectActive();
        result_view::SetText(_kingdomNameLabel, TableUIString::GetUIString(kNoKingdomNameText));
    }
    // Both the switch and the final hiding step work on the converted mode, so a mode that
    // converts to Plunder gets the Plunder layout.
    const BattleModeType mode = KROVUtil::ConvertToPlunderBattleModeType(battleMode);
    // The number passed is the ladder point in each case; only the score type differs between
    // modes.
    auto showTrophy = [this, &userData](TrophyScoreType type) {
        SetShown(_bottomParent, true);
        if (_trophyUIComponent) _trophyUIComponent->SetData(type, userData.ladderPoint());
    };
    switch (mode) {
        case BattleModeType::Plunder:
            SetShown(_emoticonIcon, false);
            SetShown(_arenaTierIcon, true);
            SetShown(_bottomParent, false);
            break;
        case BattleModeType::KingdomFriendshipBattle:
        case BattleModeType::League:
            SetShown(_emoticonIcon, true);
            SetShown(_arenaTierIcon, false);
            SetShown(_bottomParent, false);
            break;
        case BattleModeType::KingdomBattle:
            SetShown(_emoticonIcon, true);
            SetShown(_arenaTierIcon, false);
            showTrophy(TrophyScoreType::kKingdomScore);
            break;
        case BattleModeType::Wave:
            SetShown(_emoticonIcon, true);
            SetShown(_arenaTierIcon, false);
            showTrophy(TrophyScoreType::kLeagueTrophy);
            break;
        // Leaves the emoticon and arena tier icons as they are and only turns the bottom row on.
        default:
            showTrophy(TrophyScoreType::kNormalTrophy);
            break;
    }
    // Must follow the switch: story, training, gold-rush and world-raid battles can reach the
    // default case, which has just shown the bottom row that this call hides again.
    SetUIActiveByConvertBattleModeType(mode);
    // Comes last so that the grid is arranged with the final visibility of its rows.
    Reposition(_grid);
}

void InGameUIScoreBase::UserInfoPart::SetUIActiveByConvertBattleModeType(BattleModeType convertBattleModeType) {
    if (KROVUtil::IsBattleModeTypeToStoryBattle(convertBattleModeType) ||
        convertBattleModeType == BattleModeType::Training || convertBattleModeType == BattleModeType::GoldRush ||
        convertBattleModeType == BattleModeType::WorldRaid) {
        SetShown(_middleParent, false);
        SetShown(_bottomParent, false);
    }
}

// --- CrystalBoard ---

InGameUIScoreBase::CrystalBoard::CrystalBoard(engine::GameObject* parent, int alliesPart, int enemiesPart)
    : _crystalScoreParent(parent) {
    // The caller supplies the child numbers of the two sides, so the same board code serves
    // layouts that number them differently.
    auto sides = TREE::GetChildList<engine::GameObject>(parent);
    _alliesCrystalScoreObjList = TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(sides, alliesPart));
    _enemiesCrystalScoreObjList =
        TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(sides, enemiesPart));
}

// Hiding the board returns before the crystals are touched. Nothing stale remains, because the
// next update with unequal counts sets each crystal again.
void InGameUIScoreBase::CrystalBoard::Update(const BattleManagerBase& manager, Protocol::TeamDirection allies,
                                             Protocol::TeamDirection enemies) {
    // Equal guardian counts leave nothing to compare.
    if (manager.alliesGuardianCount() == manager.enemiesGuardianCount()) {
        SetShown(_crystalScoreParent, false);
        return;
    }
    SetShown(_crystalScoreParent, true);
    ShowLeft(_alliesCrystalScoreObjList, manager.GetPlacementDestroyedCount(allies));
    ShowLeft(_enemiesCrystalScoreObjList, manager.GetPlacementDestroyedCount(enemies));
}

// Keeps a crystal lit while its number does not exceed the count left, which relies on the
// children being numbered from 1 without gaps. With crystals 1, 2 and 3 and one destroyed, 3 - 1 =
// 2, so 1 and 2 stay lit and 3 goes dark. A destroyed count at or above the total darkens the
// whole row.
void InGameUIScoreBase::CrystalBoard::ShowLeft(const std::map<int, engine::GameObject*>& crystals, int destroyed) {
    const int count = static_cast<int>(crystals.size());
    for (const auto& [k, crystal] : crystals) crystal->SetActive(count - destroyed >= k);
}

}  // namespace krov
