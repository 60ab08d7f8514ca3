/*
 * Runs the starter package choice: opening the popup locks the back button, fills a grid with
 * selectable package slots and a second grid with the starter cards. A tap on a slot goes to
 * MainItemSelectAction, which moves the selection; the slot's select button then goes to
 * MainItemConfirmAction, which sends the chosen package number together with a fixed one. The
 * reply refreshes the top bar and closes the popup, which releases the back button. Slots are
 * pooled, and an inactive game object is what marks a slot as free, so the order of hiding,
 * handing out and showing them matters.
 */
#include "story/tutorial/TutorialCardSelectPopup.h"

#include "cards/UserCardInfoPopup.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/CardRequests.h"
#include "state/CardRecords.h"
#include "story/NumberedChild.h"
#include "story/tutorial/TutorialLinks.h"
#include "tables/content/TutorialTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {

// Builds a card from its table number alone, for pictures and the info popup; the other values are
// fixed here and do not come from the player's records.
std::shared_ptr<CardData> NewCard(int cardTableNo) { return std::make_shared<CardData>(0, cardTableNo, 1, 1, 0, 0, 0, 0); }

// Does nothing for a null card, which is what a slot holds when its pack yields no card number.
void ShowCardInfo(const std::shared_ptr<CardData>& card) {
    if (!card) return;
    auto* popup = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    if (!popup) return;
    popup->OpenPopup(true, false, false);
    popup->SetData(card, nullptr, CardInfoItemType::kInfo);
}

// Has to be called in pairs: ClosePopup undoes the lock taken by OpenPopup, and without that the
// back button would stay locked after the popup is gone.
void LockTutorialBackKey(bool isLock) {
    if (auto* back = BackButton::instance()) back->SetLock(isLock);
}

}  // namespace

void InitSelectCardEmoticonItem::OnInitialize() {
    SlotItemBase::OnInitialize();
    // Gives null for a child the prefab lacks, so a slot without one of its parts still
    // initializes and just loses that feature.
    auto part = [this](Parts p) -> engine::GameObject* {
        auto it = parts().find(static_cast<int>(p));
        return it == parts().end() ? nullptr : it->second;
    };
    if (auto* image = part(Parts::kImage)) _image = image->GetComponent<engine::UITexture>();
    if (auto* info = part(Parts::kInfoButton)) _infoButton = info->GetComponentInChildren<engine::UIButton>(true);
    if (auto* select = part(Parts::kSelectButton)) _selectButton = select->GetComponentInChildren<engine::UIButton>(true);
    if (_infoButton) _infoButton->onClick.Add([this] { InfoButtonClick(); });
    if (_selectButton) _selectButton->onClick.Add([this] { SelectButtonClick(); });
}

void InitSelectCardEmoticonItem::SetData(int shopItemPackTableNo_) {
    _shopItemPackTableNo = shopItemPackTableNo_;
    const TableShopItemPackData* pack = TableShopItemPack::GetData(shopItemPackTableNo_);
    if (!pack) return;
    if (_image)
        _image->mainTexture = ResourceLoader::LoadResource<engine::Texture>(pack->shopUIRoute() + pack->imagePackName(), true);
    // Slots are reused, so the card of the previous pack is dropped first. If the new pack has no
    // items, or its first item gives 0 or less, the card stays null and the info button does
    // nothing.
    _cardData.reset();
    // The first shop item is read by number: a pack naming a shop item the
    // table lacks is logged and ends the slot's set-up there.
    const auto& items = pack->shopItemLinkList();
    // Just the first linked item counts: a pack linking items 12 and 13 shows the card whose
    // number is the wealth value of item 12.
    if (!items.empty())
        if (const int cardTableNo = TableShopItem::GetWealthValue(items.front()); cardTableNo > 0)
            _cardData = NewCard(cardTableNo);
    // A freshly filled slot starts unselected; OnSelectSlot brings the button back once the slot
    // is chosen.
    if (_selectButton) _selectButton->gameObject().SetActive(false);
}

void InitSelectCardEmoticonItem::OnSelectSlot(bool isSelect) {
    if (_selectButton) _selectButton->gameObject().SetActive(isSelect);
}

void InitSelectCardEmoticonItem::InfoButtonClick() { ShowCardInfo(_cardData); }

void InitSelectCardEmoticonItem::SelectButtonClick() {
    // Calls a copy, so the running function stays alive even if the call replaces
    // _selectCompleteAction.
    if (auto action = _selectCompleteAction) action();
}

void TutorialCardInfoItem::Initialize() {
    // A second call must stop here, or the info button would get a second click handler and
    // another card would be created under the same parent.
    if (_isInitialize) return;
    _isInitialize = true;
    _summonCardParent = NumberedChild(&gameObject(), static_cast<int>(Parts::kSummonCard));
    if (auto* info = NumberedChild(&gameObject(), static_cast<int>(Parts::kInfoButton)))
        _infoButton = info->GetComponentInChildren<engine::UIButton>(true);
    if (_infoButton) _infoButton->onClick.Add([this] { OnInfoButtonClick(); });
    _tweenAlpha = gameObject().GetComponent<engine::TweenAlpha>();
    if (engine::GameObject* card =
            ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _summonCardParent.get(), false))
        _inGameCard = card->GetComponent<InGameCard>();
}

// Needs Initialize to have run, since that creates the card widget; without the widget the data is
// dropped silently.
void TutorialCardInfoItem::SetData(std::shared_ptr<CardData> cardData) {
    InGameCard* card = _inGameCard.get();
    if (!card) return;
    card->SetData(std::move(cardData), nullptr, nullptr);
    card->SetCostActive(false);
    card->SetButtonActive(false);
}

void TutorialCardInfoItem::OnInfoButtonClick() {
    // Reads the card back from the widget instead of keeping its own copy, so the popup matches
    // what the tile displays.
    if (InGameCard* card = _inGameCard.get()) ShowCardInfo(card->cardData());
}

void TutorialCardInfoItem::PlayAlphaWithDelay(float delay) {
    engine::TweenAlpha* tween = _tweenAlpha.get();
    if (!tween) return;
    // Rewinds before playing, so a tween that has already run fades in again from its first value.
    tween->ResetToBeginning();
    tween->delay = delay;
    tween->PlayForward();
}

void TutorialCardSelectPopup::OnInitialize() {
    auto part = [this](Parts p) -> engine::GameObject* {
        auto it = parts().find(static_cast<int>(p));
        return it == parts().end() ? nullptr : it->second;
    };
    if (auto* explain = part(Parts::kExplainLabel)) _explainLabel = explain->GetComponent<engine::UILabel>();
    if (_explainLabel) _explainLabel->SetText(TableUIString::GetUIString(1307));
    if (auto* grid = part(Parts::kMainCardPartsGrid)) _mainCardListParentsGrid = grid->GetComponent<engine::UIGrid>();
    if (auto* grid = part(Parts::kDefaultCardList)) _defaultCardsGrid = grid->GetComponent<engine::UIGrid>();
    if (auto* close = part(Parts::kCloseButton)) _closeButton = close->GetComponentInChildren<engine::UIButton>(true);
    if (_closeButton) _closeButton->onClick.Add([this] { ClosePopup(); });
    // Row 1 is looked up once and kept; it supplies both the packages on offer and the number sent
    // with the request. If it is missing, no package slots are filled.
    _tableCardSelectData = TableTutorialCardSelect::GetDataShared(1);
}

void TutorialCardSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    LockTutorialBackKey(true);
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Clearing the flag and the list lets a reopened popup confirm again and send one pair of
    // packages, not the pair of the earlier opening as well.
    _isSelectComplete = false;
    _selectedItemList.clear();
    _currentSelectType = SelectType::FirstSelect;
    SetMainCardParts(SelectType::FirstSelect);
    SetDefaultCardList();
}

void TutorialCardSelectPopup::ClosePopup() {
    PopupBase::ClosePopup();
    LockTutorialBackKey(false);
}

void TutorialCardSelectPopup::SetMainCardParts(SelectType selectType) {
    // Hiding all slots returns them to the pool. With three slots made earlier and two packs now,
    // the first two are reused and the third stays hidden.
    SetAllMainCardListItemActive(false);
    if (!_tableCardSelectData) return;
    const auto& packs = selectType == SelectType::FirstSelect ? _tableCardSelectData->firstInitCardEmoticonDataList()
                                                              : _tableCardSelectData->secondInitCardDataList();
    for (int pack : packs) {
        InitSelectCardEmoticonItem* item = GetMainCardListItem();
        // A failed creation ends the loop, so the remaining packs get no slot either.
        if (!item) break;
        // The slot must be active before the next turn of the loop, because GetMainCardListItem
        // hands out the first inactive one and would otherwise return this slot again.
        item->gameObject().SetActive(true);
        item->SetData(pack);
        const engine::EventDelegate select([this] { MainItemSelectAction(); }, "MainItemSelectAction");
        item->SetSlotEventDelegate(&select);
        item->SetSelectCompleteAction([this] { MainItemConfirmAction(); });
    }
    if (_mainCardListParentsGrid) _mainCardListParentsGrid->Reposition();
}

// Returns a hidden slot if there is one, else creates one, initializes it once and adds it to the
// pool. The caller has to activate the result to claim it. Null means that the prefab could not be
// made or lacks the slot component.
InitSelectCardEmoticonItem* TutorialCardSelectPopup::GetMainCardListItem() {
    for (InitSelectCardEmoticonItem* item : _mainCardList)
        if (!item->gameObject().activeSelf()) return item;
    engine::GameObject* parent = _mainCardListParentsGrid ? &_mainCardListParentsGrid->gameObject() : nullptr;
    engine::GameObject* created = ResourceLoader::CreatePrefab(INIT_SELECT_CARD_EMOTICON_ITEM_PREFAB, parent, false);
    auto* item = created ? created->GetComponent<InitSelectCardEmoticonItem>() : nullptr;
    if (!item) {
        Debug::LogError(std::string("[TutorialCardSelectPopup] GetMainCardListItem, Can't create item. path= ") +
                        INIT_SELECT_CARD_EMOTICON_ITEM_PREFAB);
        // An object without the slot component never enters the pool, so it is destroyed here
        // rather than left in the grid.
        if (created) engine::Engine::Current().Destroy(created);
        return nullptr;
    }
    item->Initialize();
    _mainCardList.push_back(item);
    return item;
}

void TutorialCardSelectPopup::SetAllMainCardListItemActive(bool isActive) {
    for (InitSelectCardEmoticonItem* item : _mainCardList) item->gameObject().SetActive(isActive);
}

void TutorialCardSelectPopup::DeselectCurrentItem() {
    if (InitSelectCardEmoticonItem* previous = _currentSelectItem.get()) previous->SelectSlot(false);
}

void TutorialCardSelectPopup::MainItemSelectAction() {
    // The old slot is deselected before the new one is stored. Tapping the slot that is already
    // selected therefore switches it off and on again, and it ends up selected.
    DeselectCurrentItem();
    _currentSelectItem = InitSelectCardEmoticonItem::current();
    if (InitSelectCardEmoticonItem* selected = _currentSelectItem.get()) selected->SelectSlot(true);
}

void TutorialCardSelectPopup::MainItemConfirmAction() {
    InitSelectCardEmoticonItem* selected = _currentSelectItem.get();
    // Ignores a confirm without a selection, and further taps while the reply is awaited, which
    // would add a second pair to the list.
    if (_isSelectComplete || !selected) return;
    // The chosen package comes first and the fixed one second: choosing package 40 sends 40, 58.
    _selectedItemList.push_back(selected->shopItemPackTableNo());
    _selectedItemList.push_back(SECOND_PACKAGE);
    _isSelectComplete = true;
    RequestTutorialCardSelect();
}

void TutorialCardSelectPopup::RequestTutorialCardSelect() {
    if (!_tableCardSelectData) {
        Debug::LogError("[TutorialCardSelectPopup] RequestTutorialCardSelect, the choice cannot be sent.");
        return;
    }
    // The reply comes later, so the callback holds a Ref and tests it before use instead of
    // relying on a captured this.
    engine::Ref<TutorialCardSelectPopup> self(this);
    CardRequests::instance().RequestTutorialCardSelect(static_cast<uint64_t>(_tableCardSelectData->no()),
                                                       _selectedItemList, [self] {
                                                           if (self) self->ResponseTutorialCardSelect();
                                                       });
}

void TutorialCardSelectPopup::ResponseTutorialCardSelect() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUsingEmoticon();
    ClosePopup();
}

void TutorialCardSelectPopup::SetDefaultCardList() {
    std::vector<int> cards;
    // Numbers of 0 or less are dropped as empty entries and the extra card goes last: a list of 3,
    // 0, 7 becomes 3, 7, 154.
    for (int no : TableInitTable::GetInitUnitNoList(1))
        if (no > 0) cards.push_back(no);
    cards.push_back(STARTER_EXTRA_CARD);
    engine::GameObject* parent = _defaultCardsGrid ? &_defaultCardsGrid->gameObject() : nullptr;
    for (int cardNo : cards) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(TUTORIAL_CARD_INFO_PREFAB_PATH, parent, false);
        auto* item = created ? created->GetComponent<TutorialCardInfoItem>() : nullptr;
        // A tile that cannot be made is skipped and the others still appear, unlike the package
        // slots, where the first failure ends the loop.
        if (!item) continue;
        item->Initialize();
        item->SetData(NewCard(cardNo));
        _defaultCardInfoList.push_back(item);
        // The tiles all get the same delay, so they fade in together and not one after another.
        item->PlayAlphaWithDelay(0.25f);
    }
    if (_defaultCardsGrid) _defaultCardsGrid->Reposition();
}

}  // namespace krov
