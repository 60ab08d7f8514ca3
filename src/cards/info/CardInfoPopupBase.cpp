/*
 * Fills and drives the card information popup from table rows and the upgrade state. OnInitialize
 * resolves the popup's parts and binds the clicks; SetData then turns a card into its table rows
 * and level stats, and SetUI copies those into labels, sprites and stat lines. The upgrade fields
 * sit between the two: SetData clears the figures, a derived popup fills them and SetUI reads
 * them, so the calls must come in that order. Clicks end in callbacks that receive the current
 * card, or in a toast that tells why an upgrade is refused.
 */
#include "cards/info/CardInfoPopupBase.h"

#include "cards/info/LevelStats.h"
#include "widgets/ClickBinding.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "cards/deck/DeckInfoItem.h"
#include "cards/info/CardInfoItem.h"
#include "cards/info/CardInfoSingleStatItem.h"
#include "cards/info/MinionStatInfo.h"
#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/TextFormat.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "rules/Feedback.h"
#include "rules/SpriteNames.h"
#include "rules/WealthRules.h"
#include "state/CardRecords.h"
#include "state/StorageUnitStat.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableUIString.h"

namespace krov {
namespace {

// Cost label colour when the currency falls short. Channels run from 0 to 1, so 195 becomes about
// 0.76.
constexpr engine::Color kShortColor{195 / 255.f, 15 / 255.f, 30 / 255.f, 1};

template <class T, class E>
T* PartIn(const engine::GameObject* parent, E part) {
    // The part may come from any of the part enums, as it is only a child number under this
    // parent. The child list is built anew on each call, so this belongs in set-up code.
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(parent), static_cast<int>(part));
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void Toast(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

// An argument that the format names but the caller did not pass is asked to come out as empty
// text, so a table text with a surplus placeholder still yields a message.
std::string Formatted(const std::string& format, std::vector<FormatArgument> arguments) {
    return TextFormat::Format(format, arguments, TextFormat::MissingArgument::Empty);
}

}  // namespace

void CardInfoPopupBase::OnInitialize() {
    const auto& partMap = parts();
    // SetCardInfoItem builds the card item under this parent, so the parent has to be resolved
    // before that call.
    _cardInfoItemParent = PartOf<engine::GameObject>(partMap, static_cast<int>(Parts::kCardInfoItemParent));
    SetCardInfoItem();

    _unitName = PartOf<engine::UILabel>(partMap, static_cast<int>(Parts::kUnitName));
    // UnitInfoParts numbers count within this object, not within the popup's own map: 1 is the
    // rarity label here but the card item parent in Parts.
    auto* unitInfo = PartOf<engine::GameObject>(partMap, static_cast<int>(Parts::kUnitInfo));
    _ipLogo = PartIn<engine::UISprite>(unitInfo, UnitInfoParts::kLogo);
    _unitRarityLabel = PartIn<engine::UILabel>(unitInfo, UnitInfoParts::kRarityLabel);
    _unitRarityBackground = PartIn<engine::UISprite>(unitInfo, UnitInfoParts::kRarityBackground);
    _unitFeatureParentGrid = PartIn<engine::UIGrid>(unitInfo, UnitInfoParts::kUnitFeatureType);
    BindClick(PartIn<engine::GameObject>(unitInfo, UnitInfoParts::kUnitStoryButton), this,
              &CardInfoPopupBase::OpenStoryDesc);
    _skillInfoParent = PartIn<engine::GameObject>(unitInfo, UnitInfoParts::kSkillInfo);
    _skillIcon = PartIn<engine::UITexture>(_skillInfoParent.get(), SkillInfoPart::Icon);
    _skillName = PartIn<engine::UILabel>(_skillInfoParent.get(), SkillInfoPart::NameLabel);
    _skillDesc = PartIn<engine::UILabel>(_skillInfoParent.get(), SkillInfoPart::DescLabel);
    _storyDescObj = PartIn<engine::GameObject>(unitInfo, UnitInfoParts::kUnitStory);
    // The story panel is its own close button: a click on the open panel hides it again.
    BindClick(_storyDescObj.get(), this, &CardInfoPopupBase::CloseStoryDesc);
    if (_storyDescObj) _storyDescLabel = _storyDescObj->GetComponentInChildren<engine::UILabel>(true);
    _unitStatInfoParent = PartIn<engine::GameObject>(unitInfo, UnitInfoParts::kStatInfo);
    // A line's child number doubles as its index into the info-control row's list. SetUI relies on
    // that both to decide whether the line is shown and to tell it which entry to display.
    for (auto& [no, line] : TREE::GetChildList<CardInfoSingleStatItem>(_unitStatInfoParent.get()))
        _unitStatInfoDic.emplace(no, line);

    if (auto* minionParent = PartIn<engine::GameObject>(unitInfo, UnitInfoParts::kMinionStatInfoParent)) {
        minionParent->SetActive(true);
        _unitMinionStatInfo = minionParent->GetComponentInChildren<MinionStatInfo>(true);
        if (_unitMinionStatInfo) {
            _unitMinionStatInfo->Initialize();
            // The stat lines share this one panel. Their callbacks hold a Ref and ask it for the
            // panel at click time, so a null result drops the click. The lines must already be in
            // _unitStatInfoDic at this point, or they would get no callback.
            engine::Ref<MinionStatInfo> panel = _unitMinionStatInfo;
            for (auto& [no, line] : _unitStatInfoDic)
                line->SetInfoButtonClickAction([panel](int level, int nextLevel, const TableCardData* card,
                                                       const TableUnitData* unit, int infoNo, bool possible,
                                                       engine::Vec3 at) {
                    if (auto* live = panel.get()) live->DisplayInfo(level, nextLevel, card, unit, infoNo, possible, at);
                });
        }
    }

    // A layout without this mark leaves the icon null, and SetUI then skips the additional-stat
    // step.
    if (auto* icon = OptionalPartOf(partMap, static_cast<int>(Parts::kUnitAdditionalStatIcon)))
        _unitAdditionalStatIcon = icon->GetComponent<engine::UISprite>();
    // The variant without buttons has no button area at all.
    _buttonsParent = OptionalPartOf(partMap, static_cast<int>(Parts::kButtons));
    _fixedButtonParent = OptionalPartOf(partMap, static_cast<int>(Parts::kFixedButton));
    // Without a button area the rest of the set-up is left out: _hasButton stays false, so
    // SetButtonActive does nothing, button finds no entry and SetUI skips the experience and cost
    // labels.
    if (!_buttonsParent) return;

    _hasButton = true;
    _gainEXPLabel = PartOf<engine::UILabel>(partMap, static_cast<int>(Parts::kExp));
    if (_gainEXPLabel) _gainExpIcon = PartIn<engine::UISprite>(&_gainEXPLabel->gameObject(), ExpParts::kIcon);
    _buttonsParentGrid = _buttonsParent->GetComponent<engine::UIGrid>();
    // Children of both areas go into one map, so a button is found by its number whichever area
    // holds it.
    TREE::GetChildList(_buttonsDictionary, _buttonsParent.get());
    TREE::GetChildList(_buttonsDictionary, _fixedButtonParent.get());
    // The results are dropped on purpose: this pass only runs the lookup for the buttons that the
    // code relies on. Later uses go through button, which gives null for an absent number.
    for (Buttons no : {Buttons::kSpecialButton, Buttons::kSlotSpecialButton, Buttons::kFusionSpecialButton,
                       Buttons::kUpgradeButton, Buttons::kUpgradeDisableButton, Buttons::kUseButton})
        PartOf<engine::GameObject>(_buttonsDictionary, static_cast<int>(no));

    BindClick(button(Buttons::kSlotSpecialButton), this, &CardInfoPopupBase::SlotButtonClick);
    BindClick(button(Buttons::kSpecialButton), this, &CardInfoPopupBase::SpecialButtonClick);
    BindClick(button(Buttons::kFusionSpecialButton), this, &CardInfoPopupBase::FusionButtonClick);
    BindClick(button(Buttons::kUpgradeButton), this, &CardInfoPopupBase::UpgradeButtonClick);
    BindClick(button(Buttons::kUpgradeDisableButton), this, &CardInfoPopupBase::UpgradeDisableButtonClick);
    BindClick(button(Buttons::kUseButton), this, &CardInfoPopupBase::UseButtonClick);
    _upgradeCostLabel = PartIn<engine::UILabel>(button(Buttons::kUpgradeButton), UpgradeButtonParts::kCostLabel);
    // The block is optional even where the upgrade button exists, which is why
    // SetUpgradeBlockActive tests for null.
    if (auto* upgrade = button(Buttons::kUpgradeButton))
        _upgradeBlock = OptionalPartOf(TREE::GetChildList<engine::GameObject>(upgrade),
                                       static_cast<int>(UpgradeButtonParts::kUpgradeBlock));
}

// Uses find rather than operator[], which would add a null entry for an unknown number and could
// not be called from a const method.
engine::GameObject* CardInfoPopupBase::button(Buttons no) const {
    auto it = _buttonsDictionary.find(static_cast<int>(no));
    return it == _buttonsDictionary.end() ? nullptr : it->second;
}

// Replaces the whole set of callbacks: an argument left empty removes the earlier callback, and
// the matching button then has no action to run.
void CardInfoPopupBase::SetAction(CardAction deckSettingButtonClickAction, CardAction cardUpgradeButtonClickAction,
                                  CardAction specialButtonClickAction, CardAction slotButtonClickAction,
                                  CardAction fusionButtonClickAction) {
    _deckSettingButtonClickAction = std::move(deckSettingButtonClickAction);
    _cardUpgradeButtonClickAction = std::move(cardUpgradeButtonClickAction);
    _specialButtonClickAction = std::move(specialButtonClickAction);
    _slotButtonClickAction = std::move(slotButtonClickAction);
    _fusionButtonClickAction = std::move(fusionButtonClickAction);
}

// Resolves what SetUI needs but draws nothing apart from choosing the logo sprite. Table rows are
// kept as borrowed pointers, while the card, its slot and the stats are held by shared_ptr. A null
// card is accepted and clears the rows and stats.
void CardInfoPopupBase::SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData) {
    _cardData = std::move(cardData);
    _cardSlotData = std::move(cardSlotData);
    _cardTableData = _cardData ? _cardData->cardTableData() : nullptr;
    if (_ipLogo && _cardTableData) _ipLogo->spriteName = KROVUtil::GetIPTypeLogoSpriteName(_cardTableData->iPType());
    // Card levels start at 1 and the stat lists at 0: a level 5 card reads index 4, and its next
    // level is index 5.
    _cardTableLevel = _cardData ? _cardData->level() - 1 : 0;
    _originCardTabledata = _cardData ? TableCard::GetData(_cardData->originTableNo()) : nullptr;
    // The rows form a chain from the card row to the info-control row, then on to the base unit
    // and the stat control. A missing link leaves the later pointers null instead of stopping, so
    // the name, rarity and skill can still be drawn.
    _cardInfoData = _cardTableData ? TableCardInfoControl::GetData(_cardTableData->unitInfo()) : nullptr;
    _baseUnitTableData = _cardInfoData ? TableUnit::GetData(_cardInfoData->baseDataUnit()) : nullptr;
    // Reset ahead of the conditional load, or a card without a stat control would keep the numbers
    // of the card shown before it.
    _unitStatData.reset();
    _nextLevelUnitStatData.reset();
    const auto* control = _cardInfoData ? TableUnitStatControl::GetData(_cardInfoData->baseStat()) : nullptr;
    if (control) {
        _unitStatData = LevelStatsAt(control->statTableLinkList(), _cardTableLevel, _cardTableData);
        _nextLevelUnitStatData = LevelStatsAt(control->statTableLinkList(), _cardTableLevel + 1, _cardTableData);
    }
    // Only a real card with missing rows is worth a log entry; a null card is a plain clear.
    if (_cardData && (!_cardInfoData || !_baseUnitTableData || !control))
        Debug::LogError("[CardInfoPopupBase] SetData, the card's info-control, unit or stat rows are missing. tableNo= " +
                        std::to_string(_cardData->tableNo()));
    // These figures go back to "no upgrade" with each card. A derived popup must set them after
    // this call and before SetUI, as values set earlier are lost here.
    _isPossibleToUpgradeNextLevel = false;
    _isPossibleToUpgrade = false;
    _nextLevelExp = 0;
    _gainExp = 0;
    _nextLevelUpgradeCost = 0;
    _nextUpgradeCostWealth = WealthType::NONE;
}

// Can be called again after the upgrade fields change, since it derives the display from the
// stored rows and flags. A card without a table row keeps its old texts, but the stat lines and
// buttons are still updated.
void CardInfoPopupBase::SetUI() {
    const TableCardData* row = _cardTableData;
    if (_unitName && row)
        _unitName->SetText(Formatted(TableUIString::GetUIString(462),
                                     {KROVUtil::GetCardUILevel(_cardData.get()), row->nameText()}));
    if (row) {
        // The fusion frame takes precedence over rarity, for both the label and the background.
        const bool fusion = row->cardFrame() == CardFrameType::Fusion;
        if (_unitRarityLabel)
            _unitRarityLabel->SetText(fusion ? TableUIString::GetUIString(1259) : KROVUtil::GetCardRarityName(row->rarity()));
        // The sprite name is the fixed prefix plus a lower-case suffix: a rarity whose name reads
        // "Rare" gives "battle_deck_info_bg_rare".
        if (_unitRarityBackground)
            _unitRarityBackground->spriteName = std::string(UNIT_RARITY_BACKGROUND) +
                                                (fusion ? std::string(QVConst::FRAME_FUSION) : Lower(EnumName(row->rarity())));
        SetSpecialType();
        // The icon's resource name decides whether the card counts as having a skill. Without one
        // the block is hidden and its old texts stay untouched underneath.
        const bool hasSkill = KROVUtil::HasStringValue(row->skillIconlResourceName());
        if (_skillInfoParent) _skillInfoParent->SetActive(hasSkill);
        if (hasSkill) {
            if (_skillIcon)
                _skillIcon->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
                    row->skillIconRoute() + row->skillIconlResourceName(), true);
            if (_skillName) _skillName->SetText(row->skillNameText());
            if (_skillDesc) _skillDesc->SetText(row->skillDescriptionText());
        }
        if (_storyDescLabel) _storyDescLabel->SetText(row->simpleDescriptionText());
    }
    // A popup refilled for another card starts with the story closed.
    CloseStoryDesc();

    // Next-level stats are passed on only when a next level exists and the experience suffices.
    // Currency is left out, so a player short of it still sees the gains, next to a red cost.
    const UnitStatData* next =
        _isPossibleToUpgradeNextLevel && _isExpEnoughToUpgrade ? _nextLevelUnitStatData.get() : nullptr;
    const size_t lines = _cardInfoData ? _cardInfoData->unitInfoList().size() : 0;
    for (auto& [no, line] : _unitStatInfoDic) {
        if (!line) continue;
        const bool shown = no >= 0 && static_cast<size_t>(no) < lines;
        // Activation has to come before SetData, which may hide the line again when its entry is
        // NONE or its unit or stats are missing.
        line->gameObject().SetActive(shown);
        if (shown)
            line->SetData(_cardTableLevel, row, _baseUnitTableData, _unitStatData.get(), next, _cardInfoData, no,
                          _isPossibleToUpgrade);
    }

    if (_gainEXPLabel) {
        _gainEXPLabel->gameObject().SetActive(_isPossibleToUpgrade);
        _gainEXPLabel->SetText("+" + std::to_string(_gainExp));
    }
    if (_unitAdditionalStatIcon) {
        const bool hasAdditional =
            row && row->unitAddStatType() != UnitAddStatType::NONE && row->unitAddStatValue() > 0;
        _unitAdditionalStatIcon->gameObject().SetActive(hasAdditional);
        if (hasAdditional)
            _unitAdditionalStatIcon->spriteName =
                KROVUtil::GetUnitAdditionalStatWithValueSpriteName(row->unitAddStatType(), row->unitAddStatValue());
    }
    if (_upgradeCostLabel) {
        _upgradeCostLabel->SetText(std::to_string(_nextLevelUpgradeCost));
        _upgradeCostLabel->color = _isWhealthEnoughToUpgrade ? engine::Color::White() : kShortColor;
    }
    // Runs last, when the widgets are filled, and also in the layout without buttons, where
    // SetButtonActive ignores what it is asked.
    SetButtonsActive();
}

// Keeps a growing pool of tag objects: missing tags are created, surplus ones are hidden, and none
// are destroyed. After a card with three features, one with a single feature shows the first tag
// and hides the other two.
void CardInfoPopupBase::SetSpecialType() {
    const auto* feature = _cardTableData ? TableUnitFeature::GetData(_cardTableData->unitFeatureLink()) : nullptr;
    if (!feature) return;
    std::vector<std::string> texts;
    // A text of "-1" marks an unused slot in the list: "-1" between two real texts leaves two
    // tags, with no gap.
    for (const std::string& text : feature->unitFeatureTextList())
        if (text != "-1") texts.push_back(text);
    while (_unitFeatureParentGrid && _unitFeatureItemList.size() < texts.size()) {
        auto* created = ResourceLoader::CreatePrefab(std::string(SPECIAL_TYPE_ITEM_PREFAB_NAME),
                                                     &_unitFeatureParentGrid->gameObject(), false);
        auto* tag = created ? created->GetComponent<CardInfoSpecialTypeItem>() : nullptr;
        // Leaving the loop is essential here: without a new tag the list does not grow, and the
        // loop condition would stay true forever.
        if (!tag) break;
        _unitFeatureItemList.emplace_back(tag);
    }
    for (size_t i = 0; i < _unitFeatureItemList.size(); ++i) {
        CardInfoSpecialTypeItem* tag = _unitFeatureItemList[i].get();
        if (!tag) continue;
        tag->gameObject().SetActive(i < texts.size());
        if (i < texts.size()) tag->SetData(texts[i]);
    }
    // The grid is laid out last, once it is settled which tags are active and what text they
    // carry.
    if (_unitFeatureParentGrid) _unitFeatureParentGrid->Reposition();
}

void CardInfoPopupBase::SetButtonActive(Buttons buttons, bool isActive) {
    if (!_hasButton) return;
    if (auto* object = button(buttons)) object->SetActive(isActive);
}

void CardInfoPopupBase::SetUpgradeBlockActive(bool isActive) {
    if (_upgradeBlock) _upgradeBlock->SetActive(isActive);
}

void CardInfoPopupBase::SetCardRankGaugeActive(bool isActive) {
    // Only a DeckInfoItem has the rank gauge. For another kind of item, or none yet, the cast
    // gives null and the call does nothing.
    if (auto* item = dynamic_cast<DeckInfoItem*>(_cardInfoItem.get())) item->SetCardRankGaugeParentActive(isActive);
}

void CardInfoPopupBase::OpenStoryDesc() {
    if (_storyDescObj) _storyDescObj->SetActive(true);
}

void CardInfoPopupBase::CloseStoryDesc() {
    if (_storyDescObj) _storyDescObj->SetActive(false);
}

// The callback is tested first because calling an empty std::function throws.
void CardInfoPopupBase::SpecialButtonClick() {
    if (_specialButtonClickAction) _specialButtonClickAction(_cardData);
}

void CardInfoPopupBase::SlotButtonClick() {
    if (_slotButtonClickAction) _slotButtonClickAction(_cardData);
}

void CardInfoPopupBase::FusionButtonClick() {
    if (_fusionButtonClickAction) _fusionButtonClickAction(_cardData);
}

// A possible upgrade goes to the callback. Otherwise a single reason is reported, with missing
// experience ahead of missing currency, so a player short of both reads about experience first.
// When neither is short but the upgrade is still not possible, the click has no effect.
void CardInfoPopupBase::UpgradeButtonClick() {
    if (_isPossibleToUpgrade) {
        if (_cardUpgradeButtonClickAction) _cardUpgradeButtonClickAction(_cardData);
        return;
    }
    if (!_isExpEnoughToUpgrade) {
        Toast(Formatted(TableContentsClientError::GetMessageText(6), {_nextLevelExp}));
        return;
    }
    if (!_isWhealthEnoughToUpgrade)
        Toast(Formatted(TableUIString::GetUIString(702), {KROVUtil::GetWealthName(_nextUpgradeCostWealth)}));
}

void CardInfoPopupBase::UpgradeDisableButtonClick() { Toast(TableUIString::GetUIString(392)); }

void CardInfoPopupBase::UseButtonClick() {
    // The popup closes before the deck view takes the card.
    const auto card = _cardData;
    // The local shared_ptr taken above keeps the card alive and unchanged for the callback, even
    // if closing replaces or releases _cardData.
    ClosePopup();
    if (_deckSettingButtonClickAction) _deckSettingButtonClickAction(card);
}

engine::GameObject* CardInfoPopupBase::expIconTransform() const {
    return _gainExpIcon ? &_gainExpIcon->gameObject() : nullptr;
}

}  // namespace krov
