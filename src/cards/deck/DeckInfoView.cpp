/*
 * Runs the deck screen: the tabs and name of the current deck, the five card lists, and the
 * placing of a card into a deck slot. SetData rebuilds the card data from the user's records, and
 * RefreshView then draws it without rebuilding, so a change to the records needs both, in that
 * order. OnInitialize has to run first, because RefreshView does nothing before it. Changes to a
 * deck or card go out through _requests and are shown once the reply arrives. Callbacks that
 * outlive a call hold an engine::Ref to the view and check it, since the view may be gone by then.
 */
#include "cards/deck/DeckInfoView.h"

#include "widgets/ClickBinding.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "cards/deck/DeckButtons.h"
#include "cards/deck/DeckInfoItem.h"
#include "cards/deck/DeckViewLobby.h"
#include "cards/deck/FloatingCardDrag.h"
#include "cards/deck/SortCardDataButton.h"
#include "cards/info/CardLevelUpPopup.h"
#include "cards/info/UserCardInfoPopup.h"
#include "cards/placement/RecommendedDeckPopup.h"
#include "cards/specials/CardSpecialInfoPopupBase.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UpperServices.h"
#include "framework/Utf8.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "lobby/TrainingBattle.h"
#include "lobby/scene/LobbyMain.h"
#include "lobby/topbar/FixedUI.h"
#include "rules/CardRules.h"
#include "rules/DeviceChoices.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "widgets/effects/LoopBackground.h"

namespace krov {
namespace {

using Type = DeckInfoItem::CardInfoItemType;
// A routine is stopped by the name it was started with, so these constants keep both sides in
// step.
constexpr const char* kWaitForRefreshView = "WaitForRefreshView";
constexpr const char* kSelectItemDrag = "SelectItemDragCoroutine";

// The enum value is the lookup key in the numbered child list, so renumbering a part enum changes
// which object is found.
template <class E>
engine::GameObject* Child(const engine::GameObject* parent, E part) {
    return PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(parent), static_cast<int>(part));
}

// Wraps a member function in a delegate that holds a Ref instead of a raw pointer. If the
// component is gone when the event fires, the call is dropped.
template <class C>
engine::EventDelegate SlotEvent(C* component, void (C::*operation)()) {
    engine::Ref<C> self(component);
    return engine::EventDelegate([self, operation] {
        if (C* live = self.get()) (live->*operation)();
    });
}

}  // namespace

void DeckInfoView::OnInitialize() {
    // An implementation that was set earlier is kept; the game server is the default.
    if (!_requests) _requests = DeckRequests::GameServer();
    engine::Screen& screen = engine::Engine::Current().screen();
    const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    // The factor is above 1 on screens narrower than NORMAL_ASPECT. A screen with half that aspect
    // gives 2.
    _adjustAspect = NORMAL_ASPECT / aspect;
    const auto roots = engine::UIRoot::list();
    // Without a UI root the factor falls back to 1. The drag routine receives it later.
    _adjustPixelSize = roots.empty() ? 1 : roots.front()->pixelSizeAdjustment();

    auto* directing = GetPart<engine::GameObject>(Parts::kDirectingParent);
    auto* panel = Child(directing, DirectingParts::kScrollPanel);
    engine::UIScrollView* scroll = panel ? panel->GetComponentInChildren<engine::UIScrollView>(true) : nullptr;
    // Without a scroll view the panel itself serves as content, so the part lookups below still
    // have a parent to start from.
    engine::GameObject* content = scroll ? &scroll->gameObject() : panel;
    _scrollView = scroll;
    if (scroll) scroll->onDragFinished.Add(SlotEvent(this, &DeckInfoView::ScrollFinish));
    if (panel) {
        _scrollPanel = panel->GetComponent<engine::UIPanel>();
        // Fitting is limited to screens at or below the normal aspect, where the factor is at
        // least 1, so the panel grows or stays as it is.
        if (_scrollPanel && aspect <= NORMAL_ASPECT) FitScrollPanelToScreen(Child(content, ScrollParts::kScrollTop));
        // The resting height of the panel. SetScrollPositionByCurrentSelectItem subtracts it from
        // the current height to learn how far the list has been scrolled.
        _firstLinePosY = panel->localPosition().y;
    }

    if (auto* loop = Child(directing, DirectingParts::kLoopBackground)) {
        if (auto* background = loop->GetComponent<LoopBackground>()) background->SetUp(scroll, 495);
    }
    auto* topButtons = Child(directing, DirectingParts::kTopButtons);
    _trainingButton = Child(topButtons, TopButtons::kTraining);
    BindClick(_trainingButton.get(), this, &DeckInfoView::OnTrainingButtonClick);
    BindClick(Child(topButtons, TopButtons::kWorldMap), this, &DeckInfoView::OpenMapInfoPage);
    BindClick(Child(topButtons, TopButtons::kRecommendedDeck), this, &DeckInfoView::OpenRecommendedDeck);
    BindClick(Child(topButtons, TopButtons::kBack), this, &DeckInfoView::BackButtonClick);
    _mapInfoPage = Child(directing, DirectingParts::kMapInfoPage);
    if (DeckViewLobby* lobby = DeckViewLobby::Installed(); lobby && _mapInfoPage) lobby->InitializeMapInfoPage(*_mapInfoPage);
    if (content && !content->GetComponent<engine::SpringPanel>()) content->AddComponent<engine::SpringPanel>();
    BindClick(Child(directing, DirectingParts::kBackboard), this, &DeckInfoView::BackboardButtonClick);

    auto* userDeck = Child(content, ScrollParts::kUserDeck);
    _deckTabParent = Child(userDeck, UserDeckParts::kDeckTabs);
    if (auto* input = Child(userDeck, UserDeckParts::kDeckNameInput)) _deckNameInput = input->GetComponent<engine::UIInput>();
    auto* nameButtons = Child(userDeck, UserDeckParts::kDeckNameButtons);
    _deckNameEditButton = Child(nameButtons, DeckNameButtons::kEdit);
    _deckNameConfirmButton = Child(nameButtons, DeckNameButtons::kConfirm);
    BindClick(_deckNameEditButton.get(), this, &DeckInfoView::DeckNameEditButtonClick);
    BindClick(_deckNameConfirmButton.get(), this, &DeckInfoView::DeckNameSettingButtonClick);
    for (auto [part, change] : {std::pair{UserDeckParts::kPrevDeck, &DeckInfoView::PrevDeckChange},
                                std::pair{UserDeckParts::kNextDeck, &DeckInfoView::NextDeckChange}}) {
        engine::GameObject* button = Child(userDeck, part);
        BindClick(button, this, change);
        if (button) button->SetActive(false);
    }
    // The child number of a tab is its deck number. PrevDeckChange and NextDeckChange take the
    // number of tabs as the highest deck, so the tabs have to be numbered from 1 without gaps.
    for (auto& [no, tab] : TREE::GetChildList<DeckSlotButton>(_deckTabParent.get())) _deckSelectTabDictionary[no] = tab;
    if (auto* mana = Child(userDeck, UserDeckParts::kManaAverage)) _manaAverageLabel = mana->GetComponent<engine::UILabel>();
    if (auto* count = Child(userDeck, UserDeckParts::kCollection)) _collectionLabel = count->GetComponent<engine::UILabel>();
    if (auto* sort = Child(userDeck, UserDeckParts::kSortButton)) {
        _sortCardDataButton = sort->GetComponent<SortCardDataButton>();
        if (_sortCardDataButton) {
            _sortCardDataButton->Initialize(SortCardDataButton::SortCardDataButtonType::kNormal,
                                            CardSortingType::kSortByRarity, true);
            engine::Ref<DeckInfoView> self(this);
            _sortCardDataButton->SetSortButtonClickAction([self] {
                if (auto* live = self.get()) live->SortCardDataButtonClick();
            });
        }
    }
    // A list is a parent object whose child number 1 holds the grid. If that is absent, list.grid
    // stays null and SetCardObjectList puts the items straight under the parent.
    auto bindList = [content](ScrollParts part, CardList& list) {
        list.parent = Child(content, part);
        if (auto* grid = Child(list.parent.get(), 1)) list.grid = grid->GetComponent<engine::UIGrid>();
    };
    bindList(ScrollParts::kDeckList, _deckList);
    bindList(ScrollParts::kOwnedList, _ownedList);
    bindList(ScrollParts::kCostumeOnlyList, _costumeOnlyList);
    bindList(ScrollParts::kPrearrangedList, _prearrangedList);
    bindList(ScrollParts::kFindableList, _findableList);
    _endLine = Child(content, ScrollParts::kEndLine);
    // One floating card is created here and reused for each placing. DeckSettingMode shows and
    // hides it, and its press action starts and ends the drag.
    if (auto* floating = Child(content, ScrollParts::kSelectCardParent)) {
        _selectCardInfoItem = CreateDeckInfoItem(floating);
        if (_selectCardInfoItem) {
            engine::Ref<DeckInfoView> self(this);
            _selectCardInfoItem->SetPressAction([self](bool isPress) {
                if (auto* live = self.get()) live->SelectCardItemPressAction(isPress);
            });
        }
    }
    // Derives the camera height from how far height / width lies from 0.5625. A 1920x1080 screen
    // has no difference and gives -70; 1080x1920 has a ratio of about 1.778, so 1.215 * -747 * 0.3
    // - 70 gives about -342.
    _lobbyCameraY =
        std::abs(0.5625f - static_cast<float>(screen.height()) / static_cast<float>(screen.width())) * -747.0f * 0.3f -
        70.0f;
    // Without the table row both name limits keep the values they already have.
    if (const auto* init = TableInitTable::GetData(1)) {
        _deckNameMinLength = init->deckNameLimitMin();
        _deckNameMaxLength = init->deckNameLimitMax();
    }
    // Set last, so that a refresh cannot draw before the lists, labels and buttons above have been
    // looked up.
    _isInitialized = true;
}

// Creates an item under parent and binds its callbacks to this view. It returns null if the prefab
// cannot be created or carries no DeckInfoItem, and callers have to handle that.
DeckInfoItem* DeckInfoView::CreateDeckInfoItem(engine::GameObject* parent) {
    auto* created = ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_INFO_ITEM_PREFAB), parent, false);
    auto* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
    if (!item) return nullptr;
    item->Initialize();
    engine::Ref<DeckInfoView> self(this);
    item->SetInfoButtonClickAction([self](std::shared_ptr<CardData> card, std::shared_ptr<CardSlotData> slot, Type type,
                                          bool isSpecialOpen) {
        if (auto* live = self.get())
            live->CardInfoPopupOpenAction(std::move(card), std::move(slot), static_cast<int>(type), isSpecialOpen);
    });
    item->SetDeckSettingButtonClickAction([self](std::shared_ptr<CardData> card) {
        if (auto* live = self.get()) live->DeckSettingButtonClickAction(std::move(card));
    });
    item->SetCardRewardReceiveButtonClickAction([self](DeckInfoItem* rewarded) {
        if (auto* live = self.get()) live->CardRewardReceiveButtonClickAction(rewarded);
    });
    // A tap selects the item by default. DeckSettingMode swaps this delegate on the deck's items
    // while a card is being placed.
    const engine::EventDelegate select = SlotEvent(this, &DeckInfoView::SelectCardItem);
    item->SetSlotEventDelegate(&select);
    return item;
}

// Stretches the panel downwards and keeps its upper edge in place. With a height of 1000 and a
// factor of 1.2, extra is 200, the view becomes 1200 high and its centre moves to -600, so the
// upper edge stays at 0. The caller must have checked _scrollPanel, which is dereferenced here.
void DeckInfoView::FitScrollPanelToScreen(engine::GameObject* scrollTop) {
    engine::UIPanel& panel = *_scrollPanel;
    const float height = panel.viewSize.y;
    const float extra = height * _adjustAspect - height;
    if (auto* top = scrollTop ? scrollTop->GetComponent<engine::UIWidget>() : nullptr)
        top->height += static_cast<int>(extra);
    panel.viewSize = {panel.viewSize.x, height + extra};
    panel.clipCenter = {0, -(height + extra) / 2};
}

void DeckInfoView::OpenView() {
    ContentsUIBase::OpenView();
    DeckViewLobby* lobby = DeckViewLobby::Installed();
    if (lobby) lobby->ShowTopBar();
    if (LobbyMain* lobbyMain = LobbyMain::instance()) {
        lobbyMain->SetLobbyUnitActive(false);
        // The lobby prefab is replaced just when the user's tier differs from the one it was set
        // up for.
        const auto me = StorageUser::instance().userData();
        if (me && me->tier() != lobbyMain->curTier()) lobbyMain->SetLobbyPrefab(me->tier());
    }
    // A map page left open from the last visit would otherwise cover the deck.
    if (lobby && _mapInfoPage && lobby->IsMapInfoPageOpen(*_mapInfoPage)) lobby->CloseMapInfoPage(*_mapInfoPage);
    // The data has to be built before the refresh, which draws whatever the lists hold.
    SetData();
    RefreshView(true);
    // The very high strength makes the panel jump to its start position, where the other springs
    // in this view glide with a strength of 15.
    if (_scrollView) engine::SpringPanel::Begin(_scrollView->gameObject(), engine::Vec3{0, 1, 0} * 280.0f, 100000);
    if (lobby) lobby->MoveLobbyCamera(true, _lobbyCameraY);
    ShowTutorialCheck(0);
    if (lobby) lobby->ShowSoftTutorial(11);
    // False means the camera has been moved in and CloseView still has to move it back.
    _isDirection = false;
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUsingEmoticon();
}

// Rebuilds the lists from the user's records and sorts them. Nothing is drawn here, so callers
// follow it with RefreshView.
void DeckInfoView::SetData() {
    _lists.Build();
    _currentDeckIndex = _lists.currentDeckIndex();
    if (!_sortCardDataButton) return;
    // The button works on pointers to the lists inside _lists. They are cleared first so that
    // repeated calls do not register the same list twice.
    _sortCardDataButton->ClearAllCardDataList();
    // The deck's own list is left out on purpose of order: its entries are matched by position
    // with deckSlotIndexList, and sorting one without the other would give cards the wrong slot.
    for (auto* list : {&_lists.ownedCardDataList(), &_lists.costumeOnlyCardDataList(), &_lists.prearrangedCardDataList(),
                       &_lists.findableCardDataList()})
        _sortCardDataButton->AddCardDataList(list);
    _sortCardDataButton->SortAllCardDataList();
}

// Redraws from the lists as they stand and ends a placing in progress. The flag decides whether
// the deck's cards appear one after another.
void DeckInfoView::RefreshView(bool isSetCardListEffect) {
    if (!_isInitialized) return;
    DeckSettingMode(false);
    SetUI(isSetCardListEffect);
    // The selection belongs to the widget and not to the card. Callers whose redraw may bind
    // another card to that widget deselect first.
    if (auto* selected = _currentSelectItem.get()) selected->SelectSlot(true);
}

// Brings tabs, lists, labels and buttons in line with _lists. It also drops a deck name being
// edited, because SetDeckNameUI loads the stored name again.
void DeckInfoView::SetUI(bool isSetCardListEffect) {
    engine::Ref<DeckInfoView> self(this);
    for (auto& [no, tab] : _deckSelectTabDictionary)
        if (DeckSlotButton* button = tab.get())
            button->SetData(no, no == _lists.currentDeckIndex(), false, [self](int deck) {
                if (auto* live = self.get()) live->DeckSelectButtonClick(deck);
            });
    SetCardListUI(isSetCardListEffect);
    StackLists();
    if (_manaAverageLabel) _manaAverageLabel->SetText(ManaAverageText(_lists.currentDeckManaAverage()));
    if (_collectionLabel)
        _collectionLabel->SetText(TextFormat::Format(TableUIString::GetUIString(118),
                                                     {_lists.currentCollectCardCount(), _lists.maxCardCount()},
                                                     TextFormat::MissingArgument::Empty));
    _isDeckNameEditMode = false;
    SetDeckNameUI();
    // Training shows once the user's available sub story number has reached the limit the table
    // gives for that battle mode.
    if (auto* training = _trainingButton.get()) {
        training->SetActive(StorageUser::instance().availableSubStoryNo() >=
                            TableBattleMode::GetBattleModeTierLimit(static_cast<int>(BattleModeType::Training)));
    }
}

// Fills the five lists, which also brings back those that DeckSettingButtonClickAction hid. A list
// shows again as soon as it has cards.
void DeckInfoView::SetCardListUI(bool isSetCardListEffect) {
    SetCardObjectList(_lists.deckCardDataList(), _deckCardList, _deckList, static_cast<int>(Type::kDeck));
    SetCardObjectList(_lists.ownedCardDataList(), _ownedCardList, _ownedList, static_cast<int>(Type::kOwned));
    SetCardObjectList(_lists.costumeOnlyCardDataList(), _costumeOnlyCardList, _costumeOnlyList,
                      static_cast<int>(Type::kCostumeOnly));
    SetCardObjectList(_lists.prearrangedCardDataList(), _prearrangedCardList, _prearrangedList,
                      static_cast<int>(Type::kPrearranged));
    SetCardObjectList(_lists.findableCardDataList(), _findableCardList, _findableList, static_cast<int>(Type::kFindable));
    if (!isSetCardListEffect) return;
    // A sequence still running from an earlier refresh is stopped first, or two would show and
    // hide the same items at once.
    StopRoutine("DeckAppearSequence");
    StartRoutine(DeckAppearSequence(), "DeckAppearSequence");
}

// Binds cards to a pool of widgets that grows when needed and does not shrink. If a list goes from
// 8 cards to 6, the widgets at indices 6 and 7 are hidden and kept for later.
void DeckInfoView::SetCardObjectList(const DeckCardLists::CardDataList& data,
                                     std::vector<engine::Ref<DeckInfoItem>>& items, const CardList& list, int itemType) {
    engine::GameObject* holder = list.grid ? &list.grid->gameObject() : list.parent.get();
    while (items.size() < data.size()) {
        DeckInfoItem* created = CreateDeckInfoItem(holder);
        // A failed creation leaves the size unchanged, so the loop would not end without this
        // break. The cards beyond the pool are then not shown.
        if (!created) break;
        items.emplace_back(created);
    }
    const auto type = static_cast<Type>(itemType);
    for (size_t i = 0; i < items.size(); ++i) {
        DeckInfoItem* item = items[i].get();
        if (!item) continue;
        item->gameObject().SetActive(i < data.size());
        if (i >= data.size()) continue;
        const auto& card = data[i];
        // Slot data is looked up for deck and owned cards; the other three lists pass null.
        const bool owned = type == Type::kDeck || type == Type::kOwned;
        // The slot index comes from the list that runs parallel to the deck's cards. ChangeDeck
        // later reads it back through slotIndex() to tell which place to fill.
        item->SetData(card, owned ? StorageUser::instance().GetCardSlotSpecialData(card->cardNo()) : nullptr, type,
                      type == Type::kDeck ? _lists.deckSlotIndexList()[i] : 0);
    }
    if (list.grid) list.grid->Reposition();
    // An empty list hides its parent as well, so its heading objects go with it.
    if (list.parent) list.parent->SetActive(!data.empty());
}

// Hides the deck's items in one go and then shows them 0.05 seconds apart. With 8 cards the first
// appears at once and the last after about 0.35 seconds.
engine::Routine DeckInfoView::DeckAppearSequence() {
    const size_t count = deckItems().size();
    for (DeckInfoItem* item : deckItems()) item->gameObject().SetActive(false);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) co_await engine::WaitSeconds(0.05);
        // The items are read again after the wait, because a refresh in between may have changed
        // the deck. The index check covers a deck that has become shorter.
        const auto items = deckItems();
        if (i < items.size()) {
            items[i]->gameObject().SetActive(true);
            items[i]->SetAppearDirectionActive(true);
        }
    }
}

// Counts rows by rounding up. With 9 items and 4 per line, (9 - 1) / 4 + 1 gives 3 rows; at a cell
// height of 200 and a scale of 0.5 that is 300. A maxPerLine of 0 means one single row.
float DeckInfoView::GetCardListHeight(const engine::UIGrid* grid, int count) {
    if (!grid || count <= 0) return 0;
    const int perLine = grid->maxPerLine > 0 ? grid->maxPerLine : count;
    return grid->cellHeight * grid->gameObject().localScale().y * static_cast<float>((count - 1) / perLine + 1);
}

// The lists below the owned one follow it downwards; an empty list takes no room.
void DeckInfoView::StackLists() {
    if (!_ownedList.parent) return;
    // The owned list is the fixed anchor. If it sits at -500 and is 300 high, the next list goes
    // to -900, which includes the gap of 100. If that next list is empty, the one after it is
    // placed at -900 too.
    float y = _ownedList.parent->localPosition().y;
    const CardList* above = &_ownedList;
    int aboveCount = static_cast<int>(_lists.ownedCardDataList().size());
    const std::pair<const CardList*, int> below[] = {
        {&_costumeOnlyList, static_cast<int>(_lists.costumeOnlyCardDataList().size())},
        {&_prearrangedList, static_cast<int>(_lists.prearrangedCardDataList().size())},
        {&_findableList, static_cast<int>(_lists.findableCardDataList().size())},
        {nullptr, 0}};
    for (const auto& [list, count] : below) {
        // Heights come from card counts and not from the widgets, so hidden pool items do not add
        // to them.
        const float height = GetCardListHeight(above->grid.get(), aboveCount);
        y -= aboveCount > 0 ? height + 100 : 0;
        // The last entry has no list and stands for the end line, which closes the stack.
        engine::GameObject* target = list ? list->parent.get() : _endLine.get();
        if (target) {
            engine::Vec3 at = target->localPosition();
            at.y = y;
            target->SetLocalPosition(at);
        }
        if (!list) break;
        above = list;
        aboveCount = count;
    }
}

void DeckInfoView::CloseView() {
    _isDeckNameEditMode = false;
    DeselectCurrentItem();
    if (_scrollView) _scrollView->ResetPosition();
    // The flag keeps the camera from being moved back twice if the view is closed again without
    // having been opened.
    if (!_isDirection) {
        if (DeckViewLobby* lobby = DeckViewLobby::Installed()) lobby->MoveLobbyCamera(false, _lobbyCameraY);
        _isDirection = true;
    }
    ContentsUIBase::CloseView();
}

// Shows the stored name of the current deck and the buttons that fit the edit mode. Text typed but
// not yet stored is overwritten, so a new name has to be saved before this is called.
void DeckInfoView::SetDeckNameUI() {
    if (_deckNameInput) {
        _deckNameInput->SetValue(KROVUtil::GetDeckName(_currentDeckIndex));
        // The collider follows the edit mode, so a tap on the name reaches the input just while
        // editing.
        if (auto* collider = _deckNameInput->gameObject().GetComponent<engine::BoxCollider>())
            collider->SetEnabled(_isDeckNameEditMode);
    }
    if (_deckNameEditButton) _deckNameEditButton->SetActive(!_isDeckNameEditMode);
    if (_deckNameConfirmButton) _deckNameConfirmButton->SetActive(_isDeckNameEditMode);
}

int DeckInfoView::deckCount() const { return static_cast<int>(_deckSelectTabDictionary.size()); }

// Asks for another deck. The shown deck does not change until the reply arrives, and choosing the
// current deck sends nothing.
void DeckInfoView::DeckSelectButtonClick(int deckIndex) {
    if (deckIndex == _lists.currentDeckIndex()) return;
    engine::Ref<DeckInfoView> self(this);
    _requests->SelectDeck(deckIndex, [self](int selected) {
        auto* view = self.get();
        if (!view) return;
        view->_currentDeckIndex = selected;
        // The widgets are about to be bound to another deck's cards, so the old selection would
        // end up on the wrong card.
        view->DeselectCurrentItem();
        view->SetData();
        view->RefreshView(true);
    });
}

// Decks count from 1. With 5 tabs, going back from deck 1 gives 0, which wraps to 5.
void DeckInfoView::PrevDeckChange() {
    int deck = _currentDeckIndex - 1;
    if (deck <= 0) deck = deckCount();
    DeckSelectButtonClick(deck);
}

// With 5 tabs, going on from deck 5 gives 6, which wraps to 1.
void DeckInfoView::NextDeckChange() {
    int deck = _currentDeckIndex + 1;
    if (deck > deckCount()) deck = 1;
    DeckSelectButtonClick(deck);
}

void DeckInfoView::DeckNameEditButtonClick() {
    _isDeckNameEditMode = true;
    SetDeckNameUI();
    // Selecting comes after SetDeckNameUI, which sets the text and enables the input's collider.
    if (_deckNameInput) _deckNameInput->Select();
}

void DeckInfoView::DeckNameSettingButtonClick() {
    const std::string name = _deckNameInput ? _deckNameInput->value() : std::string();
    // Counts characters and not bytes, so an accented letter stored in two UTF-8 bytes counts as
    // one. Both limits are themselves allowed.
    const int length = static_cast<int>(utf8::CharacterCount(name));
    if (length < _deckNameMinLength || length > _deckNameMaxLength) {
        KROVUtil::OnToastMessageAndEffectSound(
            TextFormat::Format(TableUIString::GetUIString(728), {_deckNameMinLength, _deckNameMaxLength},
                               TextFormat::MissingArgument::Empty),
            std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
        // Edit mode stays on and the typed text is left in place, so the user can correct it.
        return;
    }
    _isDeckNameEditMode = false;
    // The name is stored before the redraw, because SetDeckNameUI reads it back from storage.
    KROVUtil::SetDeckName(_currentDeckIndex, name);
    SetDeckNameUI();
}

void DeckInfoView::SortCardDataButtonClick() {
    // After sorting, a widget may show a different card, so the selection is dropped before the
    // redraw. SetData is not needed, as the same cards are shown in a new order.
    DeselectCurrentItem();
    RefreshView(false);
}

// Handles a tap outside placing mode: it moves the selection, shows the card's unit in the lobby
// and scrolls the card into view.
void DeckInfoView::SelectCardItem() {
    DeckInfoItem* tapped = DeckInfoItem::current();
    if (!tapped) return;
    // The old selection is cleared before the new one is set, so tapping the selected item again
    // leaves it selected.
    DeselectCurrentItem();
    _currentSelectItem = tapped;
    tapped->SelectSlot(true);
    const Type type = tapped->currentItemType();
    DeckViewLobby* lobby = DeckViewLobby::Installed();
    // Findable and prearranged cards leave the lobby unit unchanged.
    if (type != Type::kFindable && type != Type::kPrearranged && lobby && tapped->cardData())
        if (const auto* row = tapped->cardData()->cardTableData()) lobby->ShowLobbyUnit(row->no());
    SetScrollPositionByCurrentSelectItem(15);
}

// Also used when nothing is selected or the selected widget is gone; the reference is cleared in
// both cases.
void DeckInfoView::DeselectCurrentItem() {
    if (auto* selected = _currentSelectItem.get()) selected->SelectSlot(false);
    _currentSelectItem.reset();
}

// Scrolls just far enough to show the selected item, or not at all if it is in view. Positions
// fall below zero going down the list, while the panel's own y rises as the list is scrolled.
void DeckInfoView::SetScrollPositionByCurrentSelectItem(float springForce) {
    DeckInfoItem* item = _currentSelectItem.get();
    if (!item) {
        Debug::LogError("[DeckInfoView] SetScrollPositionByCurrentSelectItem, _currentSelectItem is null.");
        return;
    }
    if (!_scrollPanel || !_ownedList.grid) return;
    engine::GameObject& panel = _scrollPanel->gameObject();
    const engine::UIGrid& ownedGrid = *_ownedList.grid;
    const float visible = _scrollPanel->GetViewSize().y;
    const float scrolled = panel.localPosition().y - _firstLinePosY;
    // The owned grid's cell height and scale are applied to items of all lists, so the grids have
    // to share them.
    const float row = ownedGrid.cellHeight * ownedGrid.gameObject().localScale().y;
    engine::GameObject* grid = item->gameObject().parent();
    engine::GameObject* listParent = grid ? grid->parent() : nullptr;
    // Adds up the offsets of list, grid and item. The item's y is scaled because it lies inside
    // the scaled grid. This relies on the item being a child of the grid and the grid a child of
    // the list parent.
    const float at = (listParent ? listParent->localPosition().y : 0) + (grid ? grid->localPosition().y : 0) +
                     item->gameObject().localPosition().y * ownedGrid.gameObject().localScale().y;
    // A deck card below the visible area does not cause a scroll; one above it still does.
    const bool inDeck = item->currentItemType() == Type::kDeck;
    // Stays empty when the item is already in view, and no spring is started. Example for the
    // lower case with _firstLinePosY 0: visible 800, scrolled 0, item at -1000 and row 200 give
    // 800 < 1200, so down is 800 - 1000 - 200 - 100 = -500. The panel springs to 500, its lower
    // edge reaches 1300, and the row ends at 1200.
    std::optional<float> down;
    if (visible + scrolled < -(at - row)) {
        // Below the visible area: lift its lower edge 100 above the bottom.
        if (!inDeck) down = visible + at - _firstLinePosY - row - 100;
    } else if (scrolled > -(row + at)) {
        // With the item at -1000, a row of 200 and 900 scrolled, 900 > 800 holds and the panel
        // springs back to 800, one row above the item's position.
        down = row + at - _firstLinePosY;
    }
    if (!down) return;
    // The sign is turned round because the panel has to rise to show what lies further down.
    engine::SpringPanel::Begin(panel, {0, -*down, 0}, springForce);
}

std::vector<DeckInfoItem*> DeckInfoView::deckItems() const {
    // The items that show the deck's cards, also while the appear sequence hides them.
    std::vector<DeckInfoItem*> items;
    // The pool can hold more widgets than the deck has cards, left over from a larger deck, or
    // fewer if a creation failed. The smaller count covers both.
    const size_t count = std::min(_deckCardList.size(), _lists.deckCardDataList().size());
    for (size_t i = 0; i < count; ++i)
        if (auto* item = _deckCardList[i].get()) items.push_back(item);
    return items;
}

// Starts placing a card: the floating item takes the card, the deck's items become targets and the
// other lists make room.
void DeckInfoView::DeckSettingButtonClickAction(std::shared_ptr<CardData> cardData) {
    if (!_selectCardInfoItem || !cardData) return;
    // Read before the next line moves cardData away.
    const auto slot = StorageUser::instance().GetCardSlotSpecialData(cardData->cardNo());
    // The floating item needs its card before DeckSettingMode runs, which reads it to find a
    // linked card in the deck.
    _selectCardInfoItem->SetData(std::move(cardData), slot, Type::kNone, 0);
    DeckSettingMode(true);
    // The lists come back when the mode ends, as RefreshView fills them again and shows those with
    // cards.
    for (const CardList* list : {&_ownedList, &_costumeOnlyList, &_prearrangedList, &_findableList})
        if (list->parent) list->parent->SetActive(false);
    // The deck comes into view.
    if (_scrollView) engine::SpringPanel::Begin(_scrollView->gameObject(), engine::Vec3{0, 1, 0} * 300.0f, 15);
}

// Switches the deck's items between selecting a card and receiving one. RefreshView calls it with
// false, so a redraw also cancels a placing.
void DeckInfoView::DeckSettingMode(bool isSettingMode) {
    // This part runs even if the mode stays the same, so a floating card that was dragged away
    // returns to its origin.
    if (auto* floating = _selectCardInfoItem.get()) {
        floating->gameObject().SetActive(isSettingMode);
        if (auto* collider = floating->gameObject().GetComponent<engine::BoxCollider>()) collider->SetEnabled(isSettingMode);
        floating->gameObject().SetLocalPosition({0, 0, 0});
        floating->gameObject().SetLocalScale(engine::Vec3::One());
    }
    // The handlers below depend on the mode alone and are left as they are when it does not
    // change.
    if (_isDeckSettingMode == isSettingMode) return;
    _isDeckSettingMode = isSettingMode;
    const auto items = deckItems();
    const CardData* chosen = _selectCardInfoItem ? _selectCardInfoItem->cardData().get() : nullptr;
    // Zero means the chosen card has no linked partner in this deck, and each deck card may then
    // be replaced.
    const uint64_t link =
        chosen ? GetSlotSpecialLinkCardNoByCardTableNoToCardDeckCardList(items, chosen->originTableNo()) : 0;
    engine::Ref<DeckInfoView> self(this);
    for (DeckInfoItem* item : items) {
        // Handlers and marks from the previous mode are removed first, so the branches below start
        // from a plain item and can leave early.
        item->SetSlotEventDelegate(nullptr);
        item->SetDropAction(nullptr);
        item->SetDisableObjectActive(false);
        item->SetDeckSettingDirection(false);
        const engine::EventDelegate event = isSettingMode ? SlotEvent(this, &DeckInfoView::SelectCardItemForChangeDeck)
                                                          : SlotEvent(this, &DeckInfoView::SelectCardItem);
        item->SetSlotEventDelegate(&event);
        if (!isSettingMode) continue;
        if (link != 0 && item->cardData() && item->cardData()->cardNo() != link) {
            // A linked card can only replace the card it is linked to.
            item->SetDisableObjectActive(true);
            // The drop action was already cleared above, so neither a tap nor a drop can pick this
            // card.
            item->SetSlotEventDelegate(nullptr);
            continue;
        }
        item->SetDropAction([self](engine::GameObject* dragged, engine::GameObject* target) {
            if (auto* live = self.get()) live->DeckCardItemDropAction(dragged, target);
        });
        item->SetDeckSettingDirection(true);
    }
    // The list holds still while a card is being placed.
    if (_scrollView) _scrollView->SetEnabled(!isSettingMode);
}

// Compares table numbers but returns the card number of the match, or 0 if there is no row or no
// match. If several deck cards are linked, the first in deck order is returned, whatever the order
// of the link list.
uint64_t DeckInfoView::GetSlotSpecialLinkCardNoByCardTableNoToCardDeckCardList(
    const std::vector<DeckInfoItem*>& deckItems, int cardTableNo) {
    const auto* row = TableCardSlotSpecial::GetData(cardTableNo);
    if (!row) return 0;
    for (DeckInfoItem* item : deckItems) {
        const CardData* card = item ? item->cardData().get() : nullptr;
        if (!card) continue;
        for (int linked : row->specialUnitLinkList())
            if (linked == card->originTableNo()) return card->cardNo();
    }
    return 0;
}

// A tap on a target takes the same path as a drop; the reply redraws the view.
void DeckInfoView::SelectCardItemForChangeDeck() { ChangeDeck(DeckInfoItem::current(), nullptr); }

// A press starts the drag. A release stops it and schedules a refresh that cancels the placing,
// unless a drop on a deck card stops that refresh first.
void DeckInfoView::SelectCardItemPressAction(bool isPress) {
    if (isPress) {
        // Stopping by name first keeps a second press from running two drags on the same card.
        StopRoutine(kSelectItemDrag);
        StartRoutine(SelectItemDragCoroutine(), kSelectItemDrag);
        return;
    }
    StopRoutine(kSelectItemDrag);
    StopRoutine(kWaitForRefreshView);
    StartRoutine(WaitForRefreshView(), kWaitForRefreshView);
}

engine::Routine DeckInfoView::SelectItemDragCoroutine() {
    DeckInfoItem* floating = _selectCardInfoItem.get();
    if (!floating) return {};
    // The filter lets the drag see DeckInfoItem widgets alone; for another kind of card item the
    // cast gives null.
    return DragFloatingCard(*floating, _adjustPixelSize, [](CardInfoItem* under) -> CardInfoItem* { return dynamic_cast<DeckInfoItem*>(under); },
                            _hoveredItem);
}

engine::Routine DeckInfoView::WaitForRefreshView() {
    // A drop on a slot comes after the release within the same frame and cancels this refresh.
    co_await engine::WaitForEndOfFrame();
    // Reached when the card was released away from a target. The refresh ends the placing mode and
    // sends no request.
    DeselectCurrentItem();
    RefreshView(false);
}

// Accepts a drop if the floating card itself was dragged onto a deck item; other objects are
// ignored.
void DeckInfoView::DeckCardItemDropAction(engine::GameObject* dragObject, engine::GameObject* dropObject) {
    if (!_selectCardInfoItem || dragObject != &_selectCardInfoItem->gameObject() || !dropObject) return;
    auto* target = dropObject->GetComponent<DeckInfoItem>();
    if (!target) return;
    // The release has scheduled a refresh that would end the mode now. It is stopped because the
    // reply to ChangeDeck does the redraw.
    StopRoutine(kWaitForRefreshView);
    ChangeDeck(target, nullptr);
}

// Sends the floating card to the target's slot in the current deck. Nothing changes locally until
// the reply, and noReply is handed on to the request. Without a target or a chosen card nothing is
// sent and neither callback runs.
void DeckInfoView::ChangeDeck(DeckInfoItem* target, std::function<void()> endAction, std::function<void()> noReply) {
    if (!target || !_selectCardInfoItem || !_selectCardInfoItem->cardData()) return;
    engine::Ref<DeckInfoView> self(this);
    _requests->SetCardInDeck(
        _lists.currentDeckIndex(), target->slotIndex(), _selectCardInfoItem->cardData()->cardNo(),
        [self, endAction = std::move(endAction)](int deckIdx, int cardIdx, uint64_t cardNo) {
            // The reply counts card places from 1 and the record from 0, so place 3 is written to
            // index 2. This comes before the view check, so the record is updated even if the
            // screen has gone.
            if (auto deck = StorageUser::instance().GetDeckData(deckIdx)) deck->SetCardUnitNoInDeck(int64_t{cardIdx} - 1, cardNo);
            auto* view = self.get();
            if (!view) return;
            view->DeselectCurrentItem();
            // Rebuilds from the record written above; in the other order the old card would be
            // shown.
            view->SetData();
            view->RefreshView(false);
            // Runs after the redraw, and just if the view still exists.
            if (endAction) endAction();
        },
        std::move(noReply));
}

// The popups are found through the popup registry; an unregistered one
// (std::out_of_range) means the lobby has not built its popup layer.
template <class T>
static T* RegisteredPopup(UIPopupNo no) {
    // Turns the missing registration into null, so callers can skip the popup with a plain check.
    // Other exceptions pass through.
    try {
        return PopupBase::GetPopup<T>(no);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

void DeckInfoView::CardInfoPopupOpenAction(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                                           int itemType, bool isSpecialOpen) {
    // A special open goes straight to the special popup, which uses neither the slot data nor the
    // item type.
    if (isSpecialOpen)
        SpecialButtonClickAction(std::move(cardData));
    else
        OpenCardInfoPopup(std::move(cardData), std::move(cardSlotData), itemType);
}

// Shows the card popup and clears the card's new marks.
void DeckInfoView::OpenCardInfoPopup(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                                     int itemType) {
    if (!cardData) return;
    const auto type = static_cast<Type>(itemType);
    auto* popup = RegisteredPopup<UserCardInfoPopup>(type == Type::kFindable ? UIPopupNo::kUserCardInfoPopupWithoutButton
                                                                              : UIPopupNo::kUserCardInfoPopup);
    if (popup) {
        popup->OpenDefaultPopup();
        popup->SetData(cardData, std::move(cardSlotData), type);
        engine::Ref<DeckInfoView> self(this);
        // The actions are matched by position: deck setting, upgrade, special, slot special,
        // fusion special. The first four and the last share one signature, so a swapped pair would
        // still compile.
        popup->SetAction(
            [self](std::shared_ptr<CardData> card) {
                if (auto* live = self.get()) live->DeckSettingButtonClickAction(std::move(card));
            },
            [self](std::shared_ptr<CardData> card) {
                if (auto* live = self.get()) live->UpgradeCardButtonClick(std::move(card));
            },
            [self](std::shared_ptr<CardData> card) {
                if (auto* live = self.get()) live->SpecialButtonClickAction(std::move(card));
            },
            [self](std::shared_ptr<CardData> card) {
                if (auto* live = self.get()) live->SlotButtonclickAction(std::move(card));
            },
            [self](std::shared_ptr<CardData> card) {
                if (auto* live = self.get()) live->FusionSpecialButtonClickAction(std::move(card));
            });
    }
    // The marks are kept per user, with the user number added to the key. They are removed even if
    // the popup was not registered.
    const std::string userNo = std::to_string(StorageUser::instance().userNo());
    QVPlayerPrefs::RemoveList(std::string(QVConst::NEW_CARD_LIST) + userNo, cardData->cardNo());
    QVPlayerPrefs::RemoveList(std::string(QVConst::NEW_CARD_DIRECTING_LIST) + userNo, cardData->cardNo());
}

void DeckInfoView::SpecialButtonClickAction(std::shared_ptr<CardData> cardData) {
    OpenSpecialPopup(std::move(cardData), UIPopupNo::kUserCardSpecialInfoPopup, SpecialType::NormalSpecial);
}

void DeckInfoView::FusionSpecialButtonClickAction(std::shared_ptr<CardData> cardData) {
    OpenSpecialPopup(std::move(cardData), UIPopupNo::kUserCardSpecialInfoPopup, SpecialType::FusionSpecial);
}

void DeckInfoView::SlotButtonclickAction(std::shared_ptr<CardData> cardData) {
    OpenSpecialPopup(std::move(cardData), UIPopupNo::kUserCardSlotSpecialInfoPopup, SpecialType::SlotSpecial);
}

// Shared by the normal, fusion and slot specials, which differ in popup number and special type.
void DeckInfoView::OpenSpecialPopup(std::shared_ptr<CardData> cardData, UIPopupNo popupNo, SpecialType specialType) {
    if (!cardData) return;
    // This list holds table numbers, unlike the new card lists above, which hold card numbers. The
    // mark goes before the popup is looked up, so it is cleared in either case.
    QVPlayerPrefs::RemoveList(std::string(QVConst::NEW_SPECIAL_LIST) + std::to_string(StorageUser::instance().userNo()),
                              cardData->originTableNo());
    auto* popup = RegisteredPopup<CardSpecialInfoPopupBase>(popupNo);
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(std::move(cardData), specialType);
    engine::Ref<DeckInfoView> self(this);
    // The redraw on closing lets the lists show what changed while the popup was open.
    popup->SetCloseAfterFunc([self] {
        if (auto* live = self.get()) live->RefreshView(true);
    });
}

void DeckInfoView::CardRewardReceiveButtonClickAction(DeckInfoItem* item) {
    if (!item || !item->cardData()) return;
    engine::Ref<DeckInfoView> self(this);
    // The position is taken when the request is sent, because the widget may show another card or
    // be gone when the reply comes. The reward animation starts from there.
    _requests->CardReward(item->cardData()->cardNo(), [self, from = item->gameObject().position()] {
        auto* live = self.get();
        if (!live) return;
        live->RefreshView(true);
        if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIDataWithDirection(from);
    });
}

// Checks before a level-up: a card at its maximum level just brings a toast, and a user whose exp
// would pass the limit is asked first. Otherwise the request goes out at once.
void DeckInfoView::UpgradeCardButtonClick(std::shared_ptr<CardData> cardData) {
    if (!cardData) return;
    if (cardData->level() >= cardData->maxLevel()) {
        UpperServices::ShowToast(TableUIString::GetUIString(411), 0.75f, 0);
        return;
    }
    auto& user = StorageUser::instance();
    const auto userData = user.userData();
    if (userData && KROVUtil::IsUserMaxLevelExpOverLimit(userData->level(), user.exp())) {
        engine::Ref<DeckInfoView> self(this);
        // The request is sent from the popup's action, which keeps the card alive through its own
        // shared pointer.
        GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(570),
                                                 TableUIString::GetUIString(764), {}, [self, cardData] {
                                                     if (auto* live = self.get()) live->RequestCardLevelUp(cardData, nullptr);
                                                 });
        return;
    }
    RequestCardLevelUp(std::move(cardData), nullptr);
}

void DeckInfoView::RequestCardLevelUp(std::shared_ptr<CardData> cardData, std::function<void()> endAction,
                                      std::function<void()> noReply) {
    if (!cardData) return;
    // The copy holds the values from before the level-up for the result popup, even if the shared
    // card is updated in place.
    std::shared_ptr<CardData> before = CardData::Copy(*cardData);
    engine::Ref<DeckInfoView> self(this);
    _requests->CardLevelUp(cardData->cardNo(), [self, before, endAction = std::move(endAction)](std::shared_ptr<CardData> after) {
        // Runs on a reply before the checks below, so the caller is told even if the view has gone
        // or no card came back.
        if (endAction) endAction();
        auto* view = self.get();
        if (!view || !after) return;
        // An open card popup gets the new card first; the result popup is then laid over the
        // refreshed view.
        if (auto* info = RegisteredPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopup))
            info->Refresh(after, StorageUser::instance().GetCardSlotSpecialData(after->cardNo()));
        view->RefreshView(true);
        if (auto* levelUp = RegisteredPopup<CardLevelUpPopup>(UIPopupNo::kCardLevelUpPopup)) {
            levelUp->OpenPopup(true, true, false);
            levelUp->SetData(before, after);
            // A static function needs no reference to the view, so the top bar is also updated if
            // the view goes before the popup closes.
            levelUp->SetCloseAfterFunc(&DeckInfoView::RefreshTopBarAfterLevelUp);
        }
    }, std::move(noReply));
}

void DeckInfoView::RefreshTopBarAfterLevelUp() {
    FixedUI* topBar = FixedUI::instance();
    if (!topBar) return;
    auto* info = RegisteredPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopup);
    engine::GameObject* expIcon = info ? info->expIconTransform() : nullptr;
    // Without the icon there is no starting point for the animation, so the whole bar is updated
    // directly.
    if (!expIcon) {
        topBar->UpdateUIData();
        return;
    }
    // The spent exp flies from the popup into the level gauge; the gold only counts down.
    topBar->UpdateUIDataWithDirection(expIcon->position(), {FixedUI::InfoType::kUserInfo});
    topBar->UpdateUIData({FixedUI::InfoType::kGold});
}

void DeckInfoView::OnTrainingButtonClick() {
    // Recorded before the request goes out, so the record is in place when the reply enters the
    // battle.
    StorageUser::instance().SetUserInGameWealthRecordData();
    _requests->TrainingQuestStep(&TrainingBattle::Enter);
}

void DeckInfoView::BackButtonClick() {
    // Goes through the shared back button, so this button and the general back action behave
    // alike.
    if (auto* back = BackButton::instance()) back->RunBackButton();
}

// Opens the page at the Prologue tier and leaves a page that is already open as it is.
void DeckInfoView::OpenMapInfoPage() {
    DeckViewLobby* lobby = DeckViewLobby::Installed();
    if (lobby && _mapInfoPage && !lobby->IsMapInfoPageOpen(*_mapInfoPage))
        lobby->OpenMapInfoPage(*_mapInfoPage, LadderTier::Prologue);
}

void DeckInfoView::OpenRecommendedDeck() {
    if (auto* popup = RegisteredPopup<RecommendedDeckPopup>(UIPopupNo::kRecommendedDeckPopup))
        popup->OpenPopup(true, false, false);
}

// A tap beside the cards cancels a placing: the refresh ends the mode and brings the hidden lists
// back. Outside that mode the tap does nothing, so the selection stays.
void DeckInfoView::BackboardButtonClick() {
    if (!_isDeckSettingMode) return;
    RefreshView(false);
}

}  // namespace krov
