/*
 * Draws the page of one event quest and claims its reward. SetData goes from the event to its
 * table row, its quest, the player's record and the step that record stands on, then calls the
 * virtual SetUI with that step. The base draws the heading and the quest target; subclasses add
 * reward slots, step buttons or a calendar. A claim runs from the target's callback through
 * GetRewardClick to RequestRewardReceive, whose reply shows what was won and refreshes the page.
 * Steps form a chain linked by number and ending at -1, walked from beginDetailNo.
 */
#include "events/popup/EventPopupDetail.h"

#include <optional>
#include <unordered_set>

#include "cards/info/UserCardInfoPopup.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventWidgetParts.h"
#include "events/popup/EventQuestTargets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/RewardRequests.h"
#include "rules/CardRules.h"
#include "rules/DisplayTexts.h"
#include "rules/LocalAlarms.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/GrantNoticePopups.h"
#include "shop/GrantViewParts.h"
#include "shop/ProductDirecting.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/EventData.h"
#include "state/records/events/QuestData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/content/EventTables.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/ClickBinding.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {
// Passes a null object on as a null component, so a part looked up with Find can be fed in without
// a check of its own.
template <class T>
T* ComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

engine::GameObject* Find(const std::map<int, engine::GameObject*>& parts, int no) {
    auto it = parts.find(no);
    return it == parts.end() ? nullptr : it->second;
}

// The result tells whether a picture is now set, which SetUI uses to hide an empty background. A
// failed load also clears the former picture, so an old event's image does not linger.
bool LoadTextureInto(engine::GameObject* part, const std::string& path) {
    auto* texture = ComponentOf<engine::UITexture>(part);
    if (!texture) return false;
    texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(path, true);
    return texture->mainTexture != nullptr;
}
}  // namespace

// ---- A reward slot ----

void EventPopupDetailRewardObject::Initialize() {
    if (_isInitialize) return;
    // The child map has to be filled before the next two calls, since both look their parts up in
    // it.
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    BindClick(Part(Parts::TooltipButton), this, &EventPopupDetailRewardObject::IconButtonAction);
    ActivateItemName(false);
    _isInitialize = true;
}

void EventPopupDetailRewardObject::SetItemCountLabelActive(bool active) { grantview::Show(Part(Parts::CountLabel), active); }

void EventPopupDetailRewardObject::SetTitle(const std::string& text) {
    grantview::SetText(ComponentOf<engine::UILabel>(Part(Parts::ItemTitle)), text);
}

void EventPopupDetailRewardObject::IconButtonAction() {
    if (_iconAction) _iconAction(this);
}

engine::GameObject* EventPopupDetailRewardObject::Part(Parts part) const { return Find(_parts, static_cast<int>(part)); }

void EventPopupDetailRewardObject::SetData(const std::string& iconFullPath, int table801No, int rewardCount,
                                           bool isProgress, bool isReceived,
                                           const std::string& descriptionImageFullPath, bool isCountActiveOnReceived) {
    Initialize();
    _iconFullPath = iconFullPath;
    // An unknown item number leaves this null, and SetUI then hides the whole slot.
    _shopItemTableData = TableShopItem::GetData(table801No);
    _rewardCount = rewardCount;
    _isProgress = isProgress;
    _isReceived = isReceived;
    _descriptionImageFullPath = descriptionImageFullPath;
    _isCountActiveOnReceived = isCountActiveOnReceived;
    SetUI();
}

void EventPopupDetailRewardObject::SetUI() {
    // The pages hide their slots before filling them, so this line is also what brings a filled
    // slot back into view.
    gameObject().SetActive(_shopItemTableData != nullptr);
    if (!_shopItemTableData) return;
    grantview::SetText(ComponentOf<engine::UILabel>(Part(Parts::ItemTitle)), _shopItemTableData->nameText());
    // The progress background marks the current step only until its reward is taken; a received
    // step goes back to the default one even while the record still stands on it.
    grantview::SetSprite(ComponentOf<engine::UISprite>(Part(Parts::Background)),
                         _isProgress && !_isReceived ? PROGRESS_BG : DEFAULT_BG);
    grantview::Show(Part(Parts::IconTexture), true);
    LoadTextureInto(Part(Parts::IconTexture), _iconFullPath);

    auto* count = ComponentOf<engine::UILabel>(Part(Parts::CountLabel));
    // A received slot loses its count unless the page asked to keep it: the calendar passes true,
    // FillStepReward passes false.
    const bool countShown = !_isReceived || _isCountActiveOnReceived;
    grantview::Show(count, countShown);
    const WealthType type = _shopItemTableData->wealthType();
    const std::string amount = Util::GetPriceStringFromValue(static_cast<int32_t>(_rewardCount));
    // Packs, specials and cards are counted in pieces, the rest as a plain amount: an amount text
    // of "5" reads "x5" for a card and "5" for gold.
    const bool isCounted = KROVUtil::IsPack(type) || type == WealthType::Special || type == WealthType::Card;
    grantview::SetText(count, countShown ? (isCounted ? "x" + amount : amount) : std::string());

    grantview::Show(Part(Parts::IconOpacityObj), _isReceived);
    grantview::Show(Part(Parts::ReceivedObject), _isReceived);
    engine::GameObject* description = Part(Parts::DescriptionImage);
    const bool hasDescription = KROVUtil::HasStringValue(_descriptionImageFullPath);
    grantview::Show(description, hasDescription);
    if (hasDescription) {
        LoadTextureInto(description, _descriptionImageFullPath);
        Debug::LogWarning("_descriptionImageTextureFullPath : " + _descriptionImageFullPath);
    }
}

void EventPopupDetailRewardObject::SetCurrentProgressState(bool isSelect) {
    grantview::Show(Part(Parts::CurrentProgressObj), isSelect);
}

// Also switches the name on, so a caller need not call ActivateItemName first. The first colour
// goes to the text's outline, the second to the sprite behind it.
void EventPopupDetailRewardObject::SetItemNameOutLineColor(engine::Color outlineColor, engine::Color bgColor) {
    ActivateItemName(true);
    if (auto* name = ComponentOf<engine::UILabel>(Part(Parts::ItemTitle))) name->effectColor = outlineColor;
    if (auto* background = ComponentOf<engine::UISprite>(Part(Parts::ItemTitleBG))) background->color = bgColor;
}

void EventPopupDetailRewardObject::ActivateItemName(bool isActive) {
    grantview::Show(Find(_parts, static_cast<int>(Parts::ItemTitle)), isActive);
    grantview::Show(Find(_parts, static_cast<int>(Parts::ItemTitleBG)), isActive);
}

// ---- A page ----

EventPopupDetailBase::EventPopupDetailBase() = default;
EventPopupDetailBase::~EventPopupDetailBase() = default;

engine::GameObject* EventPopupDetailBase::Part(Parts part) const { return Find(_parts, static_cast<int>(part)); }

void EventPopupDetailBase::Initialize() {
    if (_isInitialize) return;
    // SetData calls Initialize on every refresh. The flag keeps the later runs from creating a
    // second tooltip, listing the slots twice and adding another directing component.
    _isInitialize = true;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::GameObject* tooltip = Part(Parts::kPackDetailTooltipParent);
    grantview::Show(tooltip, false);
    if (tooltip) {
        if (engine::GameObject* tip = ResourceLoader::CreatePrefab("UIPrefab/BoosterPackDetailInfoTooltip", tooltip, false)) {
            tip->SetLocalPosition({-100, 0, 0});
            _packDetailInfoTooltip = tip->GetComponent<BoosterPackDetailInfoTooltip>();
        }
        // The holder around the tooltip takes the tap itself, so a tap on it closes the tooltip
        // again.
        BindClick(tooltip, this, &EventPopupDetailBase::ClosePackDetailTooltip);
    }
    // The children come in ascending order of their numbers, and this order becomes the slot
    // index. The strips put the chain's step i into slot i, so renumbering the children in the
    // prefab changes which step appears where. Children without the reward component are passed
    // over.
    for (const auto& [no, child] : TREE::GetChildList<engine::GameObject>(Part(Parts::kRewardList)))
        if (auto* reward = child->GetComponent<EventPopupDetailRewardObject>()) AddRewardObject(reward);
    if (engine::GameObject* targets = Part(Parts::kQuestTargetTypeParent))
        for (const auto& [no, target] : TREE::GetChildList<EventPopupQuestTargetBase>(targets)) {
            target->Initialize();
            // The child's number has to equal the value of the step's questTargetType, because
            // SetUI finds the target by that value.
            _eventPopupQuestTargetBaseDictionary[no] = target;
        }
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
}

// Slots report their taps through the page, which decides by the kind of reward what a tap opens.
// The reference to the page is tested at the time of the tap, not when the action is set.
void EventPopupDetailBase::AddRewardObject(EventPopupDetailRewardObject* reward) {
    reward->Initialize();
    engine::Ref<EventPopupDetailBase> self(this);
    reward->SetPrefabAction([self](EventPopupDetailRewardObject* tapped) {
        if (self) self->RewardIconClickAction(tapped);
    });
    _eventPopupDetailRewardObjectList.push_back(reward);
}

void EventPopupDetailBase::SetData(const EventData* eventData) {
    if (!eventData) {
        Debug::LogError("[EventPopupDetailBase] SetData, eventData is null");
        return;
    }
    Initialize();
    // The event is copied so the page can refresh itself later without the caller's object.
    _eventQuestData = std::make_unique<EventData>(*eventData);
    _eventQuestTableData = TableEventQuest::GetData(eventData->increase());
    _questTableData = _eventQuestTableData ? TableQuest::GetData(_eventQuestTableData->questTableLink()) : nullptr;
    _currentProgressQuestData =
        _questTableData ? StorageUser::instance().GetQuestData(_questTableData->no()) : nullptr;
    // Without a record the lookup is made for step 0. When no step row is found, SetUI is not
    // called and the page keeps what it last showed.
    const int detailNo = _currentProgressQuestData ? _currentProgressQuestData->detailTableNo() : 0;
    if (const TableQuestDetailData* step = TableQuestDetail::GetData(detailNo))
        SetUI(*step);
    else
        Debug::LogError("[EventPopupDetailBase] SetData, displayQuestDetailTableData is null. tableNo= " +
                        std::to_string(detailNo));
}

// Draws what the layouts share. Subclasses call this before their own part because it also chooses
// _currentEventQuestTarget, which some of them adjust afterwards. The step passed in need not be
// the one the player's record stands on.
void EventPopupDetailBase::SetUI(const TableQuestDetailData& step) {
    engine::GameObject* background = Part(Parts::kBackgroundTexture);
    // The load runs as the argument, so the background shows only when its picture was found.
    grantview::Show(background, LoadTextureInto(background, step.eventImageRoute() + step.eventBackGround()));
    grantview::SetText(ComponentOf<engine::UILabel>(Part(Parts::kTitleLabel)), step.questTitleText());
    if (_eventQuestData)
        grantview::SetText(ComponentOf<engine::UILabel>(Part(Parts::kDurationLabel)),
                           KROVUtil::GetDateTermString(Util::ConvertUnixTimeToDateTime(_eventQuestData->startTime()),
                                                       Util::ConvertUnixTimeToDateTime(_eventQuestData->endTime())));
    engine::GameObject* description = Part(Parts::kDescriptionLabel);
    const std::string text = _eventQuestTableData ? _eventQuestTableData->eventDescriptionText() : std::string();
    grantview::Show(description, KROVUtil::HasStringValue(text));
    grantview::SetText(ComponentOf<engine::UILabel>(description), text);

    // A layout without a target parent skips this whole block and keeps _currentEventQuestTarget
    // as it was.
    if (Part(Parts::kQuestTargetTypeParent)) {
        // Targets of other types are hidden first, since the step shown before may have used one
        // of them. If the new type has no target, the pointer becomes null and the area stays
        // empty.
        SetActiveAllEventPopupQuestTargetBase(false);
        _currentEventQuestTarget = GetEventPopupQuestTargetBase(static_cast<int>(step.questTargetType()));
        if (_currentEventQuestTarget) {
            _currentEventQuestTarget->gameObject().SetActive(true);
            _currentEventQuestTarget->SetData(&step, _currentProgressQuestData);
            engine::Ref<EventPopupDetailBase> self(this);
            _currentEventQuestTarget->SetReceiveClickAction([self] {
                if (self) self->GetRewardClick();
            });
            _currentEventQuestTarget->SetRefreshUIAction([self] {
                if (self) self->RefreshUI();
            });
            _currentEventQuestTarget->SetResettingPopupAction([self] {
                if (self) self->ResettingPopup();
            });
        } else {
            Debug::LogError("[EventPopupDetailBase] SetUI, _currentEventQuestTarget is null. targetType= " +
                            EnumName(step.questTargetType()));
        }
    }
    // A redraw may change the slots the tooltip was opened from, so it is closed with them.
    ClosePackDetailTooltip();
}

EventPopupQuestTargetBase* EventPopupDetailBase::GetEventPopupQuestTargetBase(int questTargetType) const {
    auto it = _eventPopupQuestTargetBaseDictionary.find(questTargetType);
    return it == _eventPopupQuestTargetBaseDictionary.end() ? nullptr : it->second;
}

void EventPopupDetailBase::SetActiveAllEventPopupQuestTargetBase(bool isActive) {
    if (!Part(Parts::kQuestTargetTypeParent)) {
        Debug::LogError(
            "[EventPopupDetailBase] SetActiveAllEventPopupQuestTargetBase, _eventPopupQuestTargetBaseDictionary is null");
        return;
    }
    for (auto& [no, target] : _eventPopupQuestTargetBaseDictionary) target->gameObject().SetActive(isActive);
}

// Works by comparing step numbers, so it relies on the numbers rising along the chain. With the
// record on step 103, steps 101 and 102 count as received, 104 does not, and 103 does only once
// the record is complete. Without a record nothing is received.
bool EventPopupDetailBase::IsStepReceived(const TableQuestDetailData& step) const {
    if (!_currentProgressQuestData) return false;
    return step.no() == _currentProgressQuestData->detailTableNo() ? _currentProgressQuestData->isComplete()
                                                                     : step.no() < _currentProgressQuestData->detailTableNo();
}

// Hides the slots left from the last drawing and tells whether the strip can be filled. After true
// a caller may use slot 0, the quest row and the record without further checks; after false it has
// to stop.
bool EventPopupDetailBase::PrepareRewardStrip() {
    if (_eventPopupDetailRewardObjectList.empty()) return false;
    for (auto* reward : _eventPopupDetailRewardObjectList) reward->gameObject().SetActive(false);
    return _questTableData && _currentProgressQuestData;
}

void EventPopupDetailBase::ResettingPopup() {
    if (_resettingPopupAction) _resettingPopupAction();
}

void EventPopupDetailBase::RefreshUI() {
    if (_eventQuestData) {
        // SetData replaces _eventQuestData and goes on reading its argument afterwards, so passing
        // the held event itself would read it after it was freed. The local copy lasts through the
        // call.
        const EventData shown = *_eventQuestData;
        SetData(&shown);
    }
}

void EventPopupDetailBase::ClosePackDetailTooltip() { grantview::Show(Part(Parts::kPackDetailTooltipParent), false); }

// ---- Claims ----

namespace {
// Only the first item of a step's list is looked at; a null step, an empty list and an unknown
// item number all give null.
const TableShopItemData* FirstRewardOf(const TableQuestDetailData* step) {
    return step && !step->itemCodeList().empty() ? TableShopItem::GetData(step->itemCodeList()[0]) : nullptr;
}

void RefreshWholeTopBar() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
}

// The step a step links to; none after the last step, at a missing row, and
// at a step met before: a chain that leads back into itself, logged, would
// otherwise be walked without end.
const TableQuestDetailData* NextUnvisitedStep(const TableQuestDetailData& step, std::unordered_set<int>& visited,
                                              const std::string& logTag) {
    const int next = step.questLinkTableNo();
    if (next == -1) return nullptr;
    const TableQuestDetailData* row = TableQuestDetail::GetData(next);
    // The caller puts the first step into visited beforehand, so a link back to the start is
    // caught too. For a chain 1, 2, 3, 2 the set starts with 1, takes 2 and 3, and the second
    // insert of 2 fails, which ends the walk.
    if (row && !visited.insert(next).second) {
        Debug::LogError(logTag + "quest detail chain loops at " + std::to_string(next));
        return nullptr;
    }
    return row;
}
}  // namespace

// Claims the step the player's record stands on, whichever step the page is showing. It does
// nothing when that step is already complete, when its count is not reached or when its first
// reward is unknown: with 5 needed and 4 done, the click has no effect.
void EventPopupDetailBase::GetRewardClick() {
    const std::shared_ptr<QuestData> record = _currentProgressQuestData;
    if (!record || record->isComplete()) return;
    const TableQuestDetailData* current = TableQuestDetail::GetData(record->detailTableNo());
    if (!current || record->count() < TableQuestDetail::GetQuestCount(current->no())) return;
    const TableShopItemData* item = FirstRewardOf(current);
    if (!item) return;

    // Zero means that nothing needs confirming. A card reward warns only if the player owns the
    // card and it has no room left; a gold reward warns when the gold held is already over the
    // limit.
    int warning = 0;
    const StorageUser& user = StorageUser::instance();
    if (item->wealthType() == WealthType::Card) {
        const std::shared_ptr<CardData> owned = user.GetCardDataByOriginTableNo(item->wealthValue());
        if (owned && KROVUtil::GetRemainingCardCountToMaximum(owned.get()) < 1) warning = kCardAtMaximumUIString;
    } else if (item->wealthType() == WealthType::Gold &&
               KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, user.GetUserWealthQuantity(WealthType::Gold), 0)) {
        warning = kGoldOverUIString;
    }
    const int itemNo = item->no();
    engine::Ref<EventPopupDetailBase> self(this);
    // The request may run long after this method has returned, once the dialog is answered. It
    // therefore holds only the item number and a reference to the page, and checks both again when
    // it runs.
    auto send = [self, itemNo] {
        const TableShopItemData* row = TableShopItem::GetData(itemNo);
        if (self && row) self->RequestRewardReceive(*row);
    };
    if (warning == 0) {
        send();
        return;
    }
    // Here the claim is not sent yet; it is handed to the dialog as its callback.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                             TableUIString::GetUIString(kWarningTitleUIString),
                                             TableUIString::GetUIString(warning), {}, send);
}

// Sends the claim and shows the reply. The way it is shown follows the type of the step's first
// reward item, not the types found in the reply. The item goes into the callback by number and its
// row is looked up again there.
void EventPopupDetailBase::RequestRewardReceive(const TableShopItemData& item) {
    if (!_currentProgressQuestData) return;
    const int itemNo = item.no();
    engine::Ref<EventPopupDetailBase> self(this);
    RewardRequests::instance().RequestQuestReward(
        _currentProgressQuestData->tableNo(),
        [self, itemNo](const std::vector<int>& shopItemTableNos, const GameInfoNetManager::ProductList& products,
                       const GameInfoNetManager::ProductList& productsFromPack) {
            const TableShopItemData* row = TableShopItem::GetData(itemNo);
            if (!self || !row) return;
            const WealthType type = row->wealthType();
            switch (type) {
            case WealthType::Card:
                self->GetRewardCardTypeAction(products);
                break;
            case WealthType::Buff:
            case WealthType::PlunderTicket:
            case WealthType::ZorpGameCoin:
            case WealthType::WorldRaidTicket:
            case WealthType::CostumeCoin: {
                // Adds up the reply's products of the reward's own type: entries of 3 and 2
                // costume coins beside 100 gold give 5. A negative total is shown as 0.
                int sum = 0;
                for (const ProductData& product : products)
                    if (product.wealthType() == type) sum += product.deltaQuantity();
                if (auto* popup = dynamic_cast<ShopGetNewItemPopup*>(PopupBase::FindPopup(UIPopupNo::kShopGetNewItemPopup))) {
                    popup->OpenSeparatePopup();
                    popup->SetData(itemNo, std::max(sum, 0));
                }
                RefreshWholeTopBar();
                break;
            }
            case WealthType::Emoticon:
                if (auto* popup = dynamic_cast<ShopGetEmoticonPopup*>(PopupBase::FindPopup(UIPopupNo::kShopGetEmoticonPopup))) {
                    popup->OpenSeparatePopup();
                    popup->SetData(row->wealthValue());
                }
                RefreshWholeTopBar();
                break;
            default:
                // Here the top bar is refreshed by the callback given to the directing, not
                // straight away as in the two cases above. The start position is read now, while
                // the slot order still belongs to the claimed step; RefreshUI below may move it.
                if (self->_productDirectingComponent)
                    self->_productDirectingComponent->StartDirecting(
                        0, products, productsFromPack, self->RewardStartPosition(), [] { RefreshWholeTopBar(); },
                        std::make_shared<ProductDirectingComponent::PackDirectingAdditionalData>(
                            row->imageName(), row->soundName(), false, true, shopItemTableNos, nullptr));
                break;
            }
            ResourceLoader::PlayEffectSound("Sound/Se/", "success_sound", false, 1, 0, 0, 1);
            // The refresh has to come before the reminder: it fetches the player's record again,
            // and ReserveReminderPush takes the current step from that record.
            self->RefreshUI();
            self->ReserveReminderPush();
        });
}

// Where a reward's flight starts: the slot of the current step. An order beyond the slots, such as
// 3 with three slots, falls back to the page's own position, and a negative order counts as slot
// 0.
engine::Vec3 EventPopupDetailBase::RewardStartPosition() const {
    const size_t order = static_cast<size_t>(std::max(_currentEventQuestDetailOrder, 0));
    return order < _eventPopupDetailRewardObjectList.size() ? _eventPopupDetailRewardObjectList[order]->gameObject().position()
                                                           : gameObject().position();
}

// Keeps one reminder, that of the step leading to the current one, and removes the others it meets
// on the way. For a chain 1, 2, 3 with the record on 3 and messages on 1 and 2, step 1 links to 2
// and loses its reminder, then step 2 links to 3, gets its own and ends the walk. On the first
// step no link matches, so the messages passed are all removed. The last step is not looked at.
void EventPopupDetailBase::ReserveReminderPush() {
    if (!_questTableData || !_currentProgressQuestData) return;
    const int current = _currentProgressQuestData->detailTableNo();
    std::unordered_set<int> visited{_questTableData->beginDetailNo()};
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(_questTableData->beginDetailNo());
         step && step->questLinkTableNo() != -1;
         step = NextUnvisitedStep(*step, visited, "[EventPopupDetailBase] RequestRewardReceive, ")) {
        if (step->localPushMessageTableNo() <= 0) continue;
        if (step->questLinkTableNo() == current) {
            KROVUtil::AddLocalPushData(step->localPushMessageTableNo(), 0);
            return;
        }
        KROVUtil::RemoveLocalPushData(step->localPushMessageTableNo());
    }
}

// A card claim may bring the card, gold or both, so the two are picked out of the reply and shown
// separately. Values are assigned, not added up: of several products of one type the last one
// counts.
void EventPopupDetailBase::GetRewardCardTypeAction(const std::vector<ProductData>& products) {
    int gold = 0, cardNo = 0, cardAmount = 0;
    for (const ProductData& product : products) {
        if (product.wealthType() == WealthType::Gold) gold = product.deltaQuantity();
        if (product.wealthType() == WealthType::Card) {
            cardNo = static_cast<int>(product.subValue());
            cardAmount = product.deltaQuantity();
        }
    }
    // The popup appears only when a card really came; a reply with gold alone goes straight to the
    // toast.
    if (cardAmount > 0)
        if (auto* popup = dynamic_cast<ShopGetSpecialPopup*>(PopupBase::FindPopup(UIPopupNo::kShopGetSpecialPopup))) {
            popup->OpenPopup(true, false, false);
            popup->SetData(cardNo, std::string());
        }
    if (gold >= 1) {
        // Without a card in the reply the toast names no card.
        const TableCardData* card = TableCard::GetData(cardNo);
        ToastMessage::SetMessage(TextFormat::Format(TableUIString::GetUIString(kCardGoldToastUIString),
                                                    {FormatArgument(card ? card->nameText() : std::string()),
                                                     FormatArgument(1)},
                                                    TextFormat::MissingArgument::Empty),
                                 0.75f, 0);
        if (FixedUI* topBar = FixedUI::instance())
            topBar->UpdateUIDataWithDirection(RewardStartPosition(), {FixedUI::InfoType::kGold});
    }
}

// A pack opens the tooltip with its contents, a card or special opens the card popup, and a tap on
// another kind of reward does nothing.
void EventPopupDetailBase::RewardIconClickAction(EventPopupDetailRewardObject* rewardObject) {
    const TableShopItemData* item = rewardObject ? rewardObject->shopItemTableData() : nullptr;
    if (!item) return;
    const WealthType type = item->wealthType();
    if (KROVUtil::IsPack(type)) {
        if (!_packDetailInfoTooltip) return;
        LadderTier tier = item->itemFixedTier();
        // A fixed tier of 0 is replaced by the player's own tier, so the tooltip shows the pack as
        // that player would get it. Without user data it stays 0.
        if (static_cast<int>(tier) == 0)
            if (const auto me = StorageUser::instance().userData()) tier = me->tier();
        _packDetailInfoTooltip->SetData(item->no(), tier);
        engine::GameObject* holder = Part(Parts::kPackDetailTooltipParent);
        grantview::Show(holder, true);
        // The tooltip goes beside the button being pressed; when no button is current, for
        // instance on a call from code, the slot's own position is used.
        const engine::UIButton* pressed = engine::UIButton::current();
        if (holder)
            holder->SetPosition(BoosterPackDetailInfoTooltip::PositionBeside(pressed ? pressed->gameObject().position()
                                                            : rewardObject->gameObject().position()));
        return;
    }
    if (type != WealthType::Special && type != WealthType::Card) return;
    if (auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton))) {
        popup->OpenPopup(true, false, true);
        // This card is made up for display from the reward's wealthValue and is not one from the
        // player's storage.
        popup->SetData(std::make_shared<CardData>(0, item->wealthValue(), 1, 1, 0, 0, 0, 0), nullptr,
                       DeckInfoItem::CardInfoItemType::kInfo);
    }
}

// ---- The strip of steps ----

namespace {
// Whether the step has both reward lists; a missing one is logged.
bool HasRewardLists(const TableQuestDetailData& step, const std::string& logTag) {
    // Both lists have their element 0 read right after this check, so an empty one has to stop the
    // caller.
    if (step.itemCodeList().empty()) {
        Debug::LogError(logTag + "tempQuestDetailTableData.itemCodeList.Count <= 0");
        return false;
    }
    if (step.questRewardCountList().empty()) {
        Debug::LogError(logTag + "tempQuestDetailTableData.questRewardCountList.Count <= 0");
        return false;
    }
    return true;
}

// The step's reward in a slot; false when the step has no reward lists.
bool FillStepReward(EventPopupDetailRewardObject& reward, const TableQuestDetailData& step, bool isCurrent,
                    bool received, const std::string& logTag) {
    if (!HasRewardLists(step, logTag)) return false;
    // Without an image name the path is just the route. The closing false hides the count once the
    // reward is received.
    reward.SetData(step.imageRoute() + (step.itemImageNameList().empty() ? "" : step.itemImageNameList()[0]),
                   step.itemCodeList()[0], step.questRewardCountList()[0], isCurrent, received,
                   step.eventDescriptionImage(), false);
    // A step without a colour shows no item name. Otherwise the first colour is used for both
    // outline and background, and a text that cannot be parsed as a colour gives opaque black.
    if (step.imageStringColorList().empty()) {
        reward.ActivateItemName(false);
    } else {
        const engine::Color color = ParseHtmlColor(step.imageStringColorList()[0]).value_or(engine::Color{0, 0, 0, 1});
        reward.SetItemNameOutLineColor(color, color);
    }
    return true;
}

// Unlike NextUnvisitedStep this remembers no visited steps. The loops that use it stop at the last
// slot, and that bound is what ends them on a chain that leads back into itself.
const TableQuestDetailData* NextStep(const TableQuestDetailData& step) {
    return step.questLinkTableNo() == -1 ? nullptr : TableQuestDetail::GetData(step.questLinkTableNo());
}
}  // namespace

// Fills one slot per step from the start of the chain, until either the steps or the slots run
// out. Slots left over stay hidden, as PrepareRewardStrip left them.
void EventPopupDetailQuestSeven::SetUI(const TableQuestDetailData& displayStep) {
    EventPopupDetailBase::SetUI(displayStep);
    if (!PrepareRewardStrip()) return;
    const auto& rewards = eventPopupDetailRewardObjectList();
    const std::shared_ptr<QuestData>& record = currentProgressQuestData();
    size_t i = 0;
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(questTableData()->beginDetailNo());
         step && i < rewards.size(); step = NextStep(*step), ++i) {
        // Ends the strip at the first step without rewards. Skipping it instead would leave a gap,
        // because slot and step advance together.
        if (!HasRewardLists(*step, LogTag())) break;
        const bool isCurrent = step->no() == record->detailTableNo();
        // Remembered so that a claimed reward flies from this slot.
        if (isCurrent) SetCurrentEventQuestDetailOrder(static_cast<int>(i));
        FillStepReward(*rewards[i], *step, isCurrent, IsStepReceived(*step), LogTag());
    }
}

// Shows a single reward, that of the displayed step, in slot 0. The step is searched for from the
// start of the chain, so one that is not part of this quest's chain leaves the slot hidden.
void EventPopupDetailAchievementOne::SetUI(const TableQuestDetailData& displayStep) {
    EventPopupDetailBase::SetUI(displayStep);
    if (!PrepareRewardStrip()) return;
    const auto& rewards = eventPopupDetailRewardObjectList();
    const std::shared_ptr<QuestData>& record = currentProgressQuestData();
    // Only slot 0 is used here, so rewards start from it whichever step is current.
    SetCurrentEventQuestDetailOrder(0);
    const std::string logTag = "[EventPopupDetailAchievementOne] SetUI, ";
    std::unordered_set<int> visited{questTableData()->beginDetailNo()};
    const TableQuestDetailData* step = TableQuestDetail::GetData(questTableData()->beginDetailNo());
    while (step && step->no() != displayStep.no()) step = NextUnvisitedStep(*step, visited, logTag);
    if (step) FillStepReward(*rewards[0], *step, step->no() == record->detailTableNo(), IsStepReceived(*step), logTag);
    // A complete record has nothing more to claim on this page, so the target is told to switch
    // its completion objects off.
    if (EventPopupQuestTargetBase* target = currentEventQuestTarget(); target && record->isComplete())
        target->SetAllCompletObjectDeactive();
}

// ---- Numbered step buttons ----

void EventPopupDetailAchievementButtonListItem::Initialize(std::function<void(int)> buttonAction) {
    // Without this guard a second call would bind the click again and one tap would select the
    // step twice.
    if (_isInitialize) return;
    _isInitialize = true;
    BindClick(&gameObject(), this, &EventPopupDetailAchievementButtonListItem::ButtonClickAction);
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _buttonAction = std::move(buttonAction);
}

void EventPopupDetailAchievementButtonListItem::SetData(const TableQuestDetailData& step, bool isSelected, int index,
                                                        bool isReceive) {
    // The number kept here is all that a tap reports; the page finds the step's row again from it.
    _questDetailTableNo = step.no();
    grantview::Show(Find(_parts, static_cast<int>(Parts::kSelected)), isSelected);
    grantview::SetText(ComponentOf<engine::UILabel>(Find(_parts, static_cast<int>(Parts::kIndexLabel))),
                       std::to_string(index));
    grantview::Show(Find(_parts, static_cast<int>(Parts::kReceived)), isReceive);
}

void EventPopupDetailAchievementButtonListItem::ButtonClickAction() {
    if (_buttonAction) _buttonAction(_questDetailTableNo);
}

void EventPopupDetailAchievementButton::Initialize() {
    EventPopupDetailBase::Initialize();
    // The base call has to come first because it fills the child map. This class numbers its extra
    // part in its own enum, and the cast lets the base lookup search the same map for it.
    if (!_questList) _questList = Part(static_cast<EventPopupDetailBase::Parts>(Parts::kQuestList));
}

// Draws one numbered button per step and the reward of the displayed step. SetData passes the
// current step, while a tap on a button passes the tapped one, so the two can differ here.
void EventPopupDetailAchievementButton::SetUI(const TableQuestDetailData& displayStep) {
    EventPopupDetailBase::SetUI(displayStep);
    const std::shared_ptr<QuestData>& record = currentProgressQuestData();
    // PrepareRewardStrip is not used because the buttons are wanted even on a page without reward
    // slots; the slots are hidden separately further down.
    if (!questTableData() || !record) return;
    for (auto* item : _questListItems) item->gameObject().SetActive(false);
    engine::Ref<EventPopupDetailAchievementButton> self(this);
    const std::string logTag = "[EventPopupDetailAchievementButton] SetUI, ";
    std::unordered_set<int> visited{questTableData()->beginDetailNo()};
    size_t i = 0;
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(questTableData()->beginDetailNo()); step;
         step = NextUnvisitedStep(*step, visited, logTag), ++i) {
        // Buttons are kept between drawings, and a new one is created only when the chain is
        // longer than before. The list grows by one at a time, so index i exists once this block
        // is passed. If creation fails, the buttons made so far are kept and the walk ends.
        if (i >= _questListItems.size()) {
            engine::GameObject* created = _questList ? ResourceLoader::CreatePrefab(QUEST_LIST_ITEM, _questList, false) : nullptr;
            auto* item = created ? created->GetComponent<EventPopupDetailAchievementButtonListItem>() : nullptr;
            if (!item) break;
            item->Initialize([self](int no) {
                if (self) self->QuestListItemClickAction(no);
            });
            _questListItems.push_back(item);
        }
        _questListItems[i]->gameObject().SetActive(true);
        // Buttons are numbered from 1, so index 0 reads "1". The selected mark follows the
        // displayed step, the received mark the player's record.
        _questListItems[i]->SetData(*step, step->no() == displayStep.no(), static_cast<int>(i) + 1, IsStepReceived(*step));
    }
    if (auto* grid = _questList ? _questList->GetComponent<engine::UIGrid>() : nullptr) grid->Reposition();

    const auto& rewards = eventPopupDetailRewardObjectList();
    for (auto* reward : rewards) reward->gameObject().SetActive(false);
    SetCurrentEventQuestDetailOrder(0);
    const bool isCurrent = displayStep.no() == record->detailTableNo();
    if (!rewards.empty())
        FillStepReward(*rewards[0], displayStep, isCurrent, IsStepReceived(displayStep), logTag);
    // A claim is made for the record's current step, not the displayed one. Leaving the receive
    // button on while another step is shown would let a tap claim a reward other than the one in
    // view.
    if (!isCurrent)
        if (auto* target = dynamic_cast<EventPopupDetailAchievementButtonTargetType*>(currentEventQuestTarget()))
            target->SetReceiveButtonDeactive();
}

void EventPopupDetailAchievementButton::QuestListItemClickAction(int questDetailTableNo) {
    const TableQuestDetailData* step = TableQuestDetail::GetData(questDetailTableNo);
    if (!step) {
        Debug::LogError("[EvenePopupDetailAchievementButton] QuestListItemClickAction, questDetailTableData is null. tableNo= " +
                        std::to_string(questDetailTableNo));
        return;
    }
    // Redraws directly and does not go through SetData, which would return to the step of the
    // record. A later RefreshUI does just that and drops the player's selection.
    SetUI(*step);
}

// ---- The calendar ----

void EventQuestPopupDetailTwentyEightDays::Initialize() {
    EventPopupDetailBase::Initialize();
    // Runs again on each SetData, while the base returns early by its own flag; one found part is
    // enough to skip the search.
    if (_lastDayReceived || _lastDayTexture || _lastDayName) return;
    engine::GameObject* lastDay = Part(static_cast<EventPopupDetailBase::Parts>(Parts::kLastDayReward));
    _lastDayReceived = NumberedChild(lastDay, LastDayRewardParts::kReceived);
    _lastDayTexture = ComponentOf<engine::UITexture>(NumberedChild(lastDay, LastDayRewardParts::kItemTexture));
    _lastDayName = ComponentOf<engine::UILabel>(NumberedChild(lastDay, LastDayRewardParts::kItemName));
}

// Fills a slot per day and then a separate panel for the last day. Unlike the other strips, a slot
// shows the shop item's own picture and carries the day's number as its title.
void EventQuestPopupDetailTwentyEightDays::SetUI(const TableQuestDetailData& displayStep) {
    EventPopupDetailBase::SetUI(displayStep);
    if (!PrepareRewardStrip()) return;
    const auto& rewards = eventPopupDetailRewardObjectList();
    const std::shared_ptr<QuestData>& record = currentProgressQuestData();
    const std::string logTag = "[EventQuestPopupDetailMonthlyAttendance] SetUI, ";
    const TableQuestDetailData* lastFilled = nullptr;
    bool lastReceived = false;
    size_t highlighted = 0;
    size_t i = 0;
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(questTableData()->beginDetailNo());
         step && i < rewards.size(); step = NextStep(*step), ++i) {
        if (!HasRewardLists(*step, logTag)) break;
        const bool isCurrent = step->no() == record->detailTableNo();
        const bool received = IsStepReceived(*step);
        // Kept apart from highlighted: this is the slot rewards fly from, while the progress mark
        // may sit on an earlier day.
        if (isCurrent) SetCurrentEventQuestDetailOrder(static_cast<int>(i));
        const TableShopItemData* item = TableShopItem::GetData(step->itemCodeList()[0]);
        EventPopupDetailRewardObject& reward = *rewards[i];
        // The calls after this one have to stay after it, since SetData redraws the slot and
        // writes the item's name and count itself. An unknown item gives an empty path, and the
        // slot then hides itself.
        reward.SetData(item ? item->imageRoute() + item->imageName() : std::string(), step->itemCodeList()[0],
                       step->questRewardCountList()[0], isCurrent, received, step->eventDescriptionImage(), true);
        reward.ActivateItemName(true);
        reward.SetTitle(std::to_string(i + 1));
        reward.SetCurrentProgressState(false);
        if (item && (KROVUtil::IsPack(item->wealthType()) || item->wealthType() == WealthType::Buff))
            reward.SetItemCountLabelActive(false);
        // The last step that is received or current and whose questCount the record reaches wins.
        // With counts 1, 2, 3, 4, a record count of 3 and the fourth step current, the first three
        // pass and the fourth fails, so slot 2 is marked.
        if ((received || isCurrent) && record->count() >= step->questCount()) highlighted = i;
        // Ends as the last step that got a slot, which is the end of the chain only if there are
        // slots enough.
        lastFilled = step;
        lastReceived = received;
    }
    // Index 0 is the fallback when no step qualifies, and it exists because PrepareRewardStrip
    // refuses an empty slot list.
    rewards[highlighted]->SetCurrentProgressState(true);

    // lastFilled is still null when the first step had no rewards or no row, so the panel below
    // tests it before each use and hides its picture, name and received mark.
    const bool hasPicture = lastFilled && !lastFilled->itemImageNameList().empty();
    grantview::Show(_lastDayTexture, hasPicture);
    if (hasPicture)
        grantview::ShowTextureOf(_lastDayTexture, lastFilled->eventImageRoute() + lastFilled->itemImageNameList()[0]);
    const TableShopItemData* lastItem = FirstRewardOf(lastFilled);
    grantview::Show(_lastDayName, lastItem != nullptr);
    grantview::SetText(_lastDayName, lastItem ? lastItem->nameText() : std::string());
    grantview::Show(_lastDayReceived, lastFilled && lastReceived);
}

}  // namespace krov
