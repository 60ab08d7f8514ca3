/*
 * Shows a ladder of timed rewards as a row of pooled items and lets the user receive the step that
 * is due. Opening the popup rebuilds the list from the benefits sheet, and each filled item works
 * out its own state from the user's record. Clicks travel back through actions the popup gives its
 * items: one sends the reward request, the other opens a shared tooltip for pack rewards. After a
 * successful reply the popup plays the grant directing and draws the list again. OnInitialize has
 * to run before any drawing, since it finds the grid and creates the pool.
 */
#include "events/rewards/ConnectionRewardInfoPopup.h"

#include "engine/Input.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/WealthType.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/RewardRequests.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/GrantViewParts.h"
#include "shop/ProductDirecting.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/ConnectionRewardData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableConnectBenefits.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

namespace {
// Passes a null object through as a null component, so a part lookup can be nested straight into
// it without a check.
template <class T>
T* RewardComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// Binds nothing when the object or its button is missing; the action is then dropped and the part
// does not react to clicks.
void ConnectionOnClick(engine::GameObject* object, std::function<void()> action) {
    if (auto* button = RewardComponentOf<engine::UIButton>(object)) button->onClick.Add(std::move(action));
}

// Rewards of these types are labelled with the pack's count instead of the item's name, see
// SetItemNameTextUI.
bool IsCountedWealth(WealthType type) {
    switch (type) {
    case WealthType::Gold:
    case WealthType::Candy:
    case WealthType::GoldRushTicket:
    case WealthType::PlunderTicket:
    case WealthType::WorldRaidTicket:
    case WealthType::CostumeCoin:
        return true;
    default:
        return false;
    }
}
}  // namespace

// ---- One step ----

void ConnectionRewardInfoItem::OnInitialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    // Needs `_parts` filled first, because Part reads it. The reward children get a map of their
    // own since their numbers overlap with those of the step's direct children.
    _rewardParts = TREE::GetChildList<engine::GameObject>(Part(Parts::kRewardInfo));
    engine::Ref<ConnectionRewardInfoItem> self(this);
    // The handlers hold a Ref and test it, so they do not call into an item that is gone.
    ConnectionOnClick(Part(Parts::kReceiveBtn), [self] {
        if (self) self->ReceiveBtnClick();
    });
    ConnectionOnClick(RewardPart(RewardInfoParts::kInfoButton), [self] {
        if (self) self->InfoButtonClick();
    });
}

// Gives nullptr for a number without a child; callers have to allow for that, as ReceiveBtnClick
// does with its fallback position.
engine::GameObject* ConnectionRewardInfoItem::Part(Parts part) const {
    auto it = _parts.find(static_cast<int>(part));
    return it == _parts.end() ? nullptr : it->second;
}

engine::GameObject* ConnectionRewardInfoItem::RewardPart(RewardInfoParts part) const {
    auto it = _rewardParts.find(static_cast<int>(part));
    return it == _rewardParts.end() ? nullptr : it->second;
}

// Draws one row of the ladder. A null row returns before anything is touched, so the item keeps
// its earlier content.
void ConnectionRewardInfoItem::SetData(const TableConnectBenefitsData* row) {
    if (!row) return;
    Initialize();
    _rewardIdx = row->no();
    _shopItemPackTableData = TableShopItemPack::GetData(row->connectReward());
    // Only the first linked item of the pack is displayed. A missing pack or an empty link list
    // leaves this null, which also keeps the index 0 access within range; SetItemUI then logs it.
    _shopItemTableData = _shopItemPackTableData && !_shopItemPackTableData->shopItemLinkList().empty()
                             ? TableShopItem::GetData(_shopItemPackTableData->shopItemLinkList()[0])
                             : nullptr;
    _timeValue = row->limitValue();

    // The record names the current step by number, and the row numbers must rise along the ladder
    // for the comparison to hold. With tableNo 3, step 2 is complete, step 3 is receivable or in
    // progress, and step 4 is not reachable. The all-received flag is tested before the equality,
    // otherwise the step equal to tableNo would still show as current.
    const std::shared_ptr<ConnectionRewardData>& record = StorageUser::instance().connectionRewardData();
    if (!record)
        _currentState = State::kNotReachable;
    else if (record->hasReceivedAllRewards() || _rewardIdx < record->tableNo())
        _currentState = State::kComplete;
    else if (_rewardIdx == record->tableNo())
        _currentState = record->IsRewardReceivePossible() ? State::kReceiveable : State::kInProgress;
    else
        _currentState = State::kNotReachable;
    SetUI();
}

void ConnectionRewardInfoItem::SetUI() {
    // SetItemUI may return early on missing table rows; the state marks are drawn separately so
    // that they are still right in that case.
    SetItemUI();
    SetStateUI();
}

void ConnectionRewardInfoItem::SetItemUI() {
    if (!_shopItemPackTableData) {
        Debug::LogError("[ConnectionRewardInfoItem] SetItemUI, _shopItemPackTableData is null.");
        return;
    }
    grantview::SetText(RewardComponentOf<engine::UILabel>(Part(Parts::kFloorLabel)), _shopItemPackTableData->packageNameText());
    // Integer division drops the remainder: a limit value of 150 shows 2, and one of 59 shows 0.
    grantview::SetText(RewardComponentOf<engine::UILabel>(Part(Parts::kTimeLabel)),
                       TextFormat::Format(TableUIString::GetUIString(kTimeUIString), {FormatArgument(std::to_string(_timeValue / 60))},
                                          TextFormat::MissingArgument::Empty));
    // The floor and time labels need only the pack row, so they are already set when the item row
    // turns out to be missing.
    if (!_shopItemTableData) {
        Debug::LogError("[ConnectionRewardInfoItem] SetItemUI, _shopItemTableData is null.");
        return;
    }
    // A pack shows its own texture and the info button but no name; any other reward shows the
    // common texture and a name. Both sides are set each time because a pooled item may have shown
    // the other kind before.
    const bool isPack = KROVUtil::IsPack(_shopItemTableData->wealthType());
    engine::GameObject* shown = RewardPart(isPack ? RewardInfoParts::kPackTexture : RewardInfoParts::kCommonTexture);
    grantview::Show(RewardPart(RewardInfoParts::kPackTexture), isPack);
    grantview::Show(RewardPart(RewardInfoParts::kInfoButton), isPack);
    grantview::Show(RewardPart(RewardInfoParts::kCommonTexture), !isPack);
    // Only the texture just made visible is loaded; the hidden one keeps its old image.
    grantview::LoadTexture(RewardComponentOf<engine::UITexture>(shown),
                           _shopItemTableData->imageRoute() + _shopItemTableData->imageName());
    SetItemNameTextUI(isPack);
}

// Hides the name for packs. For the rest it writes either the count or the item's name.
void ConnectionRewardInfoItem::SetItemNameTextUI(bool isPack) {
    engine::GameObject* name = RewardPart(RewardInfoParts::kItemName);
    grantview::Show(name, !isPack);
    if (isPack || !_shopItemTableData) return;
    if (!IsCountedWealth(_shopItemTableData->wealthType())) {
        grantview::SetText(RewardComponentOf<engine::UILabel>(name), _shopItemTableData->nameText());
        return;
    }
    // The pack row needs no null check here: SetData finds an item row only through a pack row, so
    // a non-null item implies a non-null pack.
    const auto& counts = _shopItemPackTableData->shopItemCountList();
    if (counts.empty()) {
        Debug::LogError("[ConnectionRewardInfoItem] SetItemNameTextUI, shopItemCountList is empty. tableNo= " +
                        std::to_string(_shopItemPackTableData->no()));
        return;
    }
    // Entry 0 of the counts belongs to the item shown, which is entry 0 of the link list.
    grantview::SetText(RewardComponentOf<engine::UILabel>(name), Util::GetPriceStringFromValue(static_cast<int32_t>(counts[0])));
}

// The four conditions exclude each other, so one mark is requested visible and the other three
// hidden. A new state needs its own line here, or the step would show no mark at all.
void ConnectionRewardInfoItem::SetStateUI() {
    grantview::Show(Part(Parts::kReceiveWaitMark), _currentState == State::kNotReachable);
    grantview::Show(Part(Parts::kProgressMark), _currentState == State::kInProgress);
    grantview::Show(Part(Parts::kReceiveBtn), _currentState == State::kReceiveable);
    grantview::Show(Part(Parts::kReceiveCompleteMark), _currentState == State::kComplete);
}

// Hands over the button's position as the place where the grant directing starts, or the item's
// own position if the button is missing.
void ConnectionRewardInfoItem::ReceiveBtnClick() {
    if (!_receiveAction) return;
    engine::GameObject* button = Part(Parts::kReceiveBtn);
    _receiveAction(_rewardIdx, button ? button->position() : gameObject().position());
}

void ConnectionRewardInfoItem::InfoButtonClick() {
    if (!_infoButtonAction || !_shopItemTableData) return;
    // A fixed tier of 0 means the item sets none, so the user's own tier decides which contents
    // the tooltip shows. Without user data the tier stays 0.
    LadderTier tier = _shopItemTableData->itemFixedTier();
    if (static_cast<int>(tier) == 0)
        if (const auto me = StorageUser::instance().userData()) tier = me->tier();
    _infoButtonAction(_shopItemTableData->no(), tier);
}

// ---- The popup ----

void ConnectionRewardInfoPopup::OnInitialize() {
    if (auto* grid = GetPart<engine::GameObject>(Parts::kRewardGrid)) _rewardGrid = grid->GetComponent<engine::UIGrid>();
    engine::Ref<ConnectionRewardInfoPopup> self(this);
    // The tooltip's parent is itself the click target that closes the tooltip.
    ConnectionOnClick(GetPart<engine::GameObject>(Parts::kToolTipParent), [self] {
        if (self) self->CloseToolTip();
    });
    engine::GameObject* gridObject = GetPart<engine::GameObject>(Parts::kRewardGrid);
    // The first function creates an item under the grid, the second connects it to this popup.
    // Items know nothing of the popup beyond these two actions.
    _itemPool = std::make_unique<DivideManagementObjectPoolingList<ConnectionRewardInfoItem>>(
        [gridObject] { return ResourceLoader::CreatePrefab(QVConst::CONNECTION_REWARD_INFO_ITEM_PATH, gridObject, false); },
        [self](ConnectionRewardInfoItem* item) {
            item->SetReceiveAction([self](int rewardIdx, engine::Vec3 position) {
                if (self) self->RewardReceiveAction(rewardIdx, position);
            });
            item->SetInfoButtonAction([self](int shopItemTableNo, LadderTier tier) {
                if (self) self->OpenToolTip(shopItemTableNo, tier);
            });
        });
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
}

void ConnectionRewardInfoPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    SetData();
}

void ConnectionRewardInfoPopup::SetData() {
    InitView();
    SetUI();
}

// Also runs after a receipt, so the states are worked out anew. The list must come before the
// background, whose width depends on the number of active items.
void ConnectionRewardInfoPopup::SetUI() {
    CloseToolTip();
    SetRewardListUI();
    SetBackgroundSize();
}

void ConnectionRewardInfoPopup::SetRewardListUI() {
    if (!_itemPool) return;
    // Returning all items first lets the rebuild reuse them and keeps steps of the previous list
    // from being counted again.
    _itemPool->ReturnAllObjectToInactive();
    // Walks the sheet in its own order; linkNo is not followed, it only marks the end. The row
    // with a linkNo below 1 is still listed, as the test comes after the item is filled: links 2,
    // 3, 0 give three items.
    for (const auto& [no, row] : TableConnectBenefits::GetSheet()) {
        if (ConnectionRewardInfoItem* item = _itemPool->GetAvaliableObject()) item->SetData(row.get());
        if (!row || row->linkNo() < 1) break;
    }
    // The grid arranges its children only now, when the set of active items is final.
    if (_rewardGrid) _rewardGrid->Reposition();
}

// Fits the width to the active steps and keeps the height. With a cell width of 200, a grid scale
// of 1 and 5 items the result is 1000 + 40 = 1040.
void ConnectionRewardInfoPopup::SetBackgroundSize() {
    auto* background = RewardComponentOf<engine::UISprite>(GetPart<engine::GameObject>(Parts::kInnerBackground));
    if (!background || !_rewardGrid || !_itemPool) return;
    const float width = _rewardGrid->cellWidth * _rewardGrid->gameObject().localScale().x *
                        static_cast<float>(_itemPool->activatedObjectCount());
    background->SetDimensions(static_cast<int>(width) + kBackgroundMargin, background->height);
}

// The step number is not sent, as the request takes only a callback. The position is captured by
// value because the list may be redrawn before the reply.
void ConnectionRewardInfoPopup::RewardReceiveAction(int /*rewardIdx*/, engine::Vec3 directingPos) {
    engine::Ref<ConnectionRewardInfoPopup> self(this);
    RewardRequests::instance().RequestLoginReward(
        [self, directingPos](int shopItemPackTableNo, const GameInfoNetManager::ProductList& products,
                             const GameInfoNetManager::ProductList& productsFromPack) {
            // The popup may be gone by the time the reply arrives.
            if (!self) return;
            // The top bar refresh is handed to the directing as a callback and is not run here.
            if (self->_productDirectingComponent)
                self->_productDirectingComponent->StartDirecting(shopItemPackTableNo, products, productsFromPack,
                                                                 directingPos, [] { GrantTopBarLink::RefreshAll::Call(); });
            ResourceLoader::PlayEffectSound("Sound/Se/", "success_sound", false, 1, 0, 0, 1);
            self->SetUI();
        });
}

void ConnectionRewardInfoPopup::OpenToolTip(int shopItemTableNo, LadderTier tier) {
    engine::GameObject* parent = GetPart<engine::GameObject>(Parts::kToolTipParent);
    if (!parent) return;
    // The tooltip is created on the first press and reused afterwards; if the prefab or its
    // component is missing, the next press tries again.
    if (!_toolTip)
        if (engine::GameObject* created = ResourceLoader::CreatePrefab(kToolTipTemplate, parent, false))
            _toolTip = created->GetComponent<BoosterPackDetailInfoTooltip>();
    if (!_toolTip) return;
    _toolTip->gameObject().SetActive(true);
    _toolTip->SetData(shopItemTableNo, tier);
    parent->SetActive(true);
    // Beside the pressed button, kept inside the screen; opened without a
    // press, beside the pointer.
    const engine::UIButton* pressed = engine::UIButton::current();
    const engine::Vec3 pressedAt = pressed ? pressed->gameObject().position()
                                           : engine::UICamera::ScreenToWorldPoint(engine::UICamera::currentTouchPosition());
    engine::GameObject& tip = _toolTip->gameObject();
    // The world position has to be set first: the extra offset is in the parent's local units and
    // is added to the local position that results, so the reverse order would lose it.
    tip.SetPosition(BoosterPackDetailInfoTooltip::PositionBeside(pressedAt));
    tip.SetLocalPosition(tip.localPosition() + TOOL_TIP_ADDITIONAL_POSITION);
}

// Hides the parent, not the tooltip, which stays in place under it for the next opening.
void ConnectionRewardInfoPopup::CloseToolTip() { grantview::Show(GetPart<engine::GameObject>(Parts::kToolTipParent), false); }

}  // namespace krov
