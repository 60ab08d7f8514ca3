/*
 * Turns a card, its slot and the clicked item type into popup state, then draws from that state.
 * SetData works out the upgrade figures and ends in SetUI, which fills the card item, opens the
 * story of a new card and picks the look of the save-unit button; SetButtonsActive reads the same
 * flags. Refresh and a click on the save-unit button go back through these methods, so neither
 * draws anything itself. The chosen unit and the new-card list are kept in QVPlayerPrefs under
 * keys that end in the user number.
 */
#include "cards/info/UserCardInfoPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "rules/CardRules.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/SelectionWidgets.h"

namespace krov {
namespace {

using Type = DeckInfoItem::CardInfoItemType;

// Keeps the stored values of several users on one device apart: for user 42 the key is the name
// followed by 42.
std::string UserKey(std::string_view name) { return std::string(name) + std::to_string(StorageUser::instance().userNo()); }

// For these types SetData skips the upgrade figures, SetUI hides the gauge and IsUsable keeps the
// special buttons off.
bool IsInfoOnly(Type type) { return type == Type::kFindable || type == Type::kInfo; }

// A null card, or one without a row in TableCardSpecial, counts as not having the type.
bool HasSpecialType(const TableCardData* origin, SpecialType type) {
    const auto* special = origin ? TableCardSpecial::GetData(origin->no()) : nullptr;
    if (!special) return false;
    const auto& types = special->specialTypeList();
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// Without the save-unit part the map stays empty, and SetUI returns before it reaches the looks.
void UserCardInfoPopup::OnInitialize() {
    CardInfoPopupBase::OnInitialize();
    _saveUnitButtonParent = OptionalPartOf(parts(), static_cast<int>(Parts::kSaveUnitButtonParent));
    if (!_saveUnitButtonParent) return;
    engine::Ref<UserCardInfoPopup> self(this);
    // A child may be a button, a look or both. Its number is the key of the look, and SetUI
    // matches that key against a card number.
    for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(_saveUnitButtonParent.get())) {
        if (auto* button = child->GetComponent<engine::UIButton>())
            button->onClick.Add([self] {
                // The Ref is asked again at click time, so a click that arrives after the popup is
                // gone does nothing.
                if (auto* live = self.get()) live->SaveUnitButtonClick();
            });
        if (auto* look = child->GetComponent<SwitchingObject>()) _saveUnitButtonSwitchingObjectDictionary.emplace(no, look);
    }
    // Entry 0 is the fallback for cards without a look of their own. Without it, SetUI hides all
    // looks for such a card and returns before it sets the saved state.
    if (!_saveUnitButtonSwitchingObjectDictionary.count(SAVE_UNIT_BUTTON_SWITCHING_OBJECT_DEFAULT))
        Debug::Log(
            "[UserCardInfoPopup] OnInitialize, _saveUnitButtonSwitchingObjectDictionary not contain "
            "SAVE_UNIT_BUTTON_SWITCHING_OBJECT_DEFAULT");
}

void UserCardInfoPopup::SetCardInfoItem() {
    auto* created = ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_INFO_ITEM_PREFAB),
                                                 _cardInfoItemParent.get(), false);
    // May end up null; the cast in SetUI then yields null and the card item is skipped.
    _cardInfoItem = created ? created->GetComponent<DeckInfoItem>() : nullptr;
}

void UserCardInfoPopup::SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                                Type itemType) {
    // Has to come first: the code below reads the card back through cardData(), not from the
    // parameter.
    CardInfoPopupBase::SetData(cardData, std::move(cardSlotData));
    _currentItemType = itemType;
    const CardData* card = this->cardData().get();
    // Cleared before the search because Refresh runs this again on the same popup. Entries are
    // whole card numbers as text, so card 120 does not match an entry 1203.
    _isNewCard = false;
    if (card)
        for (const std::string& entry : QVPlayerPrefs::GetList(UserKey(QVConst::NEW_CARD_LIST)))
            if (entry == std::to_string(card->cardNo())) _isNewCard = true;

    if (card && !IsInfoOnly(itemType) && card->level() < card->maxLevel()) {
        _nextLevelExp = KROVUtil::GetNextLevelCardExp(card);
        _nextLevelUpgradeCost = KROVUtil::GetNextLevelCardUpgradeCost(card);
        const TableCardData* row = card->cardTableData();
        // The cost row is chosen by rarity. A card at level 3 needs at least three entries and
        // reads index 2; with a shorter list _gainExp is not assigned here.
        const auto* costRow = row ? TableCardUpgradeCost::GetData(static_cast<int>(row->rarity())) : nullptr;
        // A level below 1 (a server's level 0) has no entry either: index level - 1 would precede the list.
        if (!costRow || card->level() < 1 || costRow->upgradeEXPList().size() < static_cast<size_t>(card->level()))
            Debug::Log("[UserCardInfoPopup] SetData, upgradeCostTableData.upgradeEXPList is not enough");
        else
            _gainExp = costRow->upgradeEXPList()[static_cast<size_t>(card->level() - 1)];
        _nextUpgradeCostWealth = WealthType::Gold;
        // A requirement of 0 does not count as met, here or in the gold test. With 50 needed, a
        // quantity of 49 is too low and 50 is enough.
        _isExpEnoughToUpgrade = _nextLevelExp != 0 && card->quantity() >= _nextLevelExp;
        // cmp_greater_equal compares the true values even when the two integer types differ in
        // sign or width.
        _isWhealthEnoughToUpgrade = _nextLevelUpgradeCost != 0 &&
                                    std::cmp_greater_equal(StorageUser::instance().gold(), _nextLevelUpgradeCost);
        // Says only that a next level exists, not that it can be paid for. SetButtonsActive shows
        // the upgrade button on this flag alone and uses the two tests above for the block.
        _isPossibleToUpgradeNextLevel = true;
        _isPossibleToUpgrade = _isExpEnoughToUpgrade && _isWhealthEnoughToUpgrade;
    }
    SetUI();
}

void UserCardInfoPopup::Refresh(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData) {
    SetData(std::move(cardData), std::move(cardSlotData), _currentItemType);
}

void UserCardInfoPopup::SetUI() {
    CardInfoPopupBase::SetUI();
    if (auto* item = dynamic_cast<DeckInfoItem*>(_cardInfoItem.get())) {
        item->SetData(cardData(), cardSlotData(), Type::kNone, 0);
        item->SetDisplayLevel(_hasButton);
        item->SetProfileMode(true);
        item->SetCardInfoGaugeParentActive(!IsInfoOnly(_currentItemType));
    }
    if (_isNewCard) OpenStoryDesc();

    if (!_saveUnitButtonParent) return;
    const TableCardData* row = cardTableData();
    const bool isUnit = row && row->unitSummonType() == UnitSummonType::Unit;
    _saveUnitButtonParent->SetActive(isUnit);
    if (!isUnit) return;
    // A look made for this very card wins over the fallback entry.
    auto chosen = _saveUnitButtonSwitchingObjectDictionary.find(row->no());
    if (chosen == _saveUnitButtonSwitchingObjectDictionary.end())
        chosen = _saveUnitButtonSwitchingObjectDictionary.find(SAVE_UNIT_BUTTON_SWITCHING_OBJECT_DEFAULT);
    for (auto& [no, look] : _saveUnitButtonSwitchingObjectDictionary)
        if (look) look->gameObject().SetActive(chosen != _saveUnitButtonSwitchingObjectDictionary.end() &&
                                               look.get() == chosen->second.get());
    if (chosen == _saveUnitButtonSwitchingObjectDictionary.end() || !chosen->second) return;
    // One unit number is stored per user, so saving a second unit makes the first one show as not
    // saved.
    const bool saved = QVPlayerPrefs::GetInt(UserKey(QVConst::SAVE_UNIT), 0) == row->no();
    chosen->second->SetObject(saved ? ACTIVE_OBJECT_INDEX : DEACTIVE_OBJECT_INDEX);
}

bool UserCardInfoPopup::IsUsable() const {
    const TableCardData* row = cardTableData();
    return row && row->unitSummonType() == UnitSummonType::Unit && !IsInfoOnly(_currentItemType);
}

void UserCardInfoPopup::SetButtonsActive() {
    if (!buttonsParentGrid()) return;
    const bool usable = IsUsable();
    const TableCardData* origin = originCardTableData();
    // A link of -1 stands for no slot special.
    SetButtonActive(Buttons::kSlotSpecialButton, usable && origin && origin->cardSlotSpecialLink() != -1);
    SetButtonActive(Buttons::kSpecialButton, usable && HasSpecialType(origin, SpecialType::NormalSpecial));
    SetButtonActive(Buttons::kFusionSpecialButton, usable && HasSpecialType(origin, SpecialType::FusionSpecial));
    SetButtonActive(Buttons::kUpgradeButton, _isPossibleToUpgradeNextLevel);
    // When cards or gold are short, the upgrade button stays visible with the block on it. Only a
    // card without a next level gets the disabled button instead.
    SetUpgradeBlockActive(_isPossibleToUpgradeNextLevel && !(_isExpEnoughToUpgrade && _isWhealthEnoughToUpgrade));
    SetButtonActive(Buttons::kUpgradeDisableButton, !_isPossibleToUpgradeNextLevel);
    SetButtonActive(Buttons::kUseButton, _currentItemType == Type::kOwned);
    // Comes after all the switches, since the layout depends on which buttons are active.
    buttonsParentGrid()->Reposition();
}

void UserCardInfoPopup::SaveUnitButtonClick() {
    const TableCardData* row = cardTableData();
    if (!row) return;
    const std::string key = UserKey(QVConst::SAVE_UNIT);
    // The unit is already the saved one: the player hears the fail sound and nothing is written.
    if (QVPlayerPrefs::GetInt(key, 0) == row->no()) {
        KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(942), std::string(QVConst::EFFECT_SOUND_PATH),
                                               std::string(QVConst::FAIL_SOUND));
        return;
    }
    KROVUtil::OnToastMessageAndEffectSound(
        TextFormat::Format(TableUIString::GetUIString(940), {row->nameText()}, TextFormat::MissingArgument::Empty),
        std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::SUCCESS_SOUND));
    // Must be stored before SetUI, which reads the key back to switch the button to its saved
    // look.
    QVPlayerPrefs::SetInt(key, row->no());
    SetUI();
}

}  // namespace krov
