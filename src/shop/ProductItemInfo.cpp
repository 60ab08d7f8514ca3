/*
 * Fills one pooled tile from a shop item row and a count. OnInitialize finds the child widgets by
 * their Parts number and hooks up the two buttons; SetData stores the values, sorts the item into
 * pack, card or emoticon and calls SetUI, which sets the texts and then the picture. Those three
 * flags and the display type decide which widgets are visible. As a tile is reused for different
 * items, each refresh has to hide what the new item does not use as well as show what it does.
 */
#include "shop/ProductItemInfo.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConfigHandler.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/Util.h"
#include "framework/enums/WealthType.h"
#include "rules/WealthRules.h"
#include "shop/GrantViewParts.h"
#include "state/CardRecords.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/InGameCard.h"

namespace krov {

void ProductItemInfo::OnInitialize() {
    _button = gameObject().GetComponent<engine::UIButton>();
    // The handler holds a Ref and tests it, so a click that arrives after the tile is gone does
    // nothing.
    if (_button)
        _button->onClick.Add([self = engine::Ref<ProductItemInfo>(this)] {
            if (self) self->OnClick();
        });
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&](Parts p) { return static_cast<int>(p); };
    _rewardNameLabel = PartOf<engine::UILabel>(parts, part(Parts::RewardItemName));
    _qtyLabel = PartOf<engine::UILabel>(parts, part(Parts::RewardQuantity));
    _rewardTexture = PartOf<engine::UITexture>(parts, part(Parts::RewardImage));
    _rewardPackTexture = PartOf<engine::UITexture>(parts, part(Parts::RewardPackImage));
    _inGameCard = ComponentUnder<InGameCard>(PartOf<engine::GameObject>(parts, part(Parts::RewardCard)));
    _subTextLabel = PartOf<engine::UILabel>(parts, part(Parts::SubText));
    // The tooltip button is looked up as an optional part, so a tile laid out without one still
    // works and its pointer stays null.
    engine::GameObject* toolTip = OptionalPartOf(parts, part(Parts::ToolTipButton));
    if ((_toolTipButton = toolTip ? toolTip->GetComponent<engine::UIButton>() : nullptr))
        _toolTipButton->onClick.Add([self = engine::Ref<ProductItemInfo>(this)] {
            if (self) self->OnToolTipButtonClick();
        });
}

void ProductItemInfo::SetData(const TableShopItemData* shopItemTableData, int rewardCount, LadderTier currentTier,
                              DisplayType displayType, bool useToolTipButton) {
    if (!shopItemTableData) {
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogError("[RewardPopupRewardInfo] SetData, questDetailTableData is null.");
        return;
    }
    _shopItemTableData = shopItemTableData;
    _rewardQty = rewardCount;
    _useToolTipButton = useToolTipButton;
    _currentTier = currentTier;
    _displayType = displayType;
    const WealthType type = shopItemTableData->wealthType();
    // The pack test comes first because a row of type Card may itself count as a pack and must
    // then not be drawn as a single card. Special is a card regardless of that test.
    _isPack = KROVUtil::IsPack(type);
    _isCard = type == WealthType::Special || (type == WealthType::Card && !_isPack);
    _isEmoticon = type == WealthType::Emoticon;
    SetUI();
}

void ProductItemInfo::SetUI() {
    if (!isInitialized()) Initialize();
    // Asking for the tooltip button is not enough: it appears only on packs and emoticons.
    grantview::Show(_toolTipButton, _useToolTipButton && (_isPack || _isEmoticon));
    if (_rewardQty == -1 && QVConfigHandler::instance().IsReporterOn()) {
        Debug::LogError("[RewardPopupRewardInfo] SetUI, _tableRewardDataIndex is -1.");
        return;
    }
    SetTexts();
    SetPicture();
    // Clears a sub text left from the tile's previous item.
    grantview::Show(_subTextLabel, false);
}

void ProductItemInfo::SetTexts() {
    const std::string count = Util::GetPriceStringFromValue(static_cast<int32_t>(_rewardQty));
    const WealthType type = _shopItemTableData->wealthType();
    switch (_displayType) {
        case DisplayType::Simplify:
            grantview::Show(_rewardNameLabel, false);
            grantview::Show(_qtyLabel, false);
            break;
        case DisplayType::FirstPurchase: {
            grantview::Show(_rewardNameLabel, false);
            // Packs and rows of type Card show no number here. For other items a count of 1 stays
            // hidden and a count of 2 is shown, without the "x" used by the Origin style.
            const bool shown = !_isPack && type != WealthType::Card && _rewardQty > 1;
            grantview::Show(_qtyLabel, shown);
            if (shown) grantview::SetText(_qtyLabel, count);
            break;
        }
        case DisplayType::Origin:
        case DisplayType::ArenaPassInfo:
            grantview::Show(_rewardNameLabel, true);
            if (_rewardNameLabel)
                _rewardNameLabel->effectStyle = _displayType == DisplayType::Origin ? engine::UILabel::Effect::Outline8
                                                                                    : engine::UILabel::Effect::None;
            // For these currencies the amount goes in front of the name and the quantity label is
            // hidden; an amount of 0 leaves the name alone. No space is inserted between them, so
            // the name text has to bring its own.
            if (type == WealthType::Gold || type == WealthType::Candy) {
                grantview::SetText(_rewardNameLabel, _rewardQty == 0 ? _shopItemTableData->nameText()
                                                                     : count + _shopItemTableData->nameText());
                grantview::Show(_qtyLabel, false);
            } else {
                grantview::SetText(_rewardNameLabel, _shopItemTableData->nameText());
                grantview::SetText(_qtyLabel, "x" + count);
                // A single item needs no number: "x1" is set but hidden, while a count of 2 shows
                // "x2".
                grantview::Show(_qtyLabel, _rewardQty >= 2);
            }
            break;
        default: break;
    }
}

void ProductItemInfo::SetPicture() {
    if (_isCard) {
        // A card record built only for display from the row's wealth value; it is not looked up
        // among the user's cards. Read cardData() together with isCard(), since the branch for
        // other items leaves this field as it was.
        _cardData = std::make_shared<CardData>(0, _shopItemTableData->wealthValue(), 1, 1, 0, 0, 0, 0);
        if (_inGameCard) {
            grantview::Show(_inGameCard, true);
            _inGameCard->SetData(_cardData, nullptr, nullptr);
            _inGameCard->SetCostActive(false);
            _inGameCard->SetProgressParentActive(false);
            _inGameCard->SetButtonActive(false);
        }
        grantview::Show(_rewardTexture, false);
        grantview::Show(_rewardPackTexture, false);
        return;
    }
    grantview::Show(_inGameCard, false);
    grantview::Show(_rewardPackTexture, _isPack);
    grantview::Show(_rewardTexture, !_isPack);
    // Route and name are joined without a separator, so the route must already end with one.
    grantview::ShowTextureOf(_isPack ? _rewardPackTexture : _rewardTexture,
                             _shopItemTableData->imageRoute() + _shopItemTableData->imageName());
}

void ProductItemInfo::SetSubTextLabel(const std::string& text) {
    // Hidden first, so that a text without a value also removes an earlier one.
    grantview::Show(_subTextLabel, false);
    if (!KROVUtil::HasStringValue(text)) return;
    grantview::SetText(_subTextLabel, text);
    grantview::Show(_subTextLabel, true);
}

void ProductItemInfo::OnClick() {
    if (_onClickAction) _onClickAction(this);
}

void ProductItemInfo::OnToolTipButtonClick() {
    if (_onToolTipButtonAction) _onToolTipButtonAction(this);
}

}  // namespace krov
