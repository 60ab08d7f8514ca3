/*
 * Declares the deck screen, its part numbers, its button handlers and the state they share. Card
 * data lives in _lists, while five vectors hold the items that show it. A card goes into the deck
 * in two moves: DeckSettingButtonClickAction chooses the card, then ChangeDeck names the slot and
 * sends the request. Deck changes and level-ups take two callbacks, one for an applied reply and
 * one for a request that ends without it. The tutorial steps drive these same handlers, so a
 * change to a handler also changes what the tutorial does.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "cards/deck/DeckCardLists.h"
#include "framework/ContentsUIBase.h"

namespace engine {
class UIGrid;
class UIPanel;
class UIScrollView;
class UIInput;
class UILabel;
}  // namespace engine

namespace krov {

class CardSlotData;
class CardInfoItem;
class DeckInfoItem;
class DeckSlotButton;
class SortCardDataButton;
// The fixed underlying type lets OpenSpecialPopup take a SpecialType by value here without its
// enumerators. The definition has to name the same type, int.
enum class SpecialType : int;

// The full-screen view of the selected deck and the whole collection: five
// card lists, the deck tabs and names, sorting, selection, and editing the
// deck one slot at a time (the chosen card floats above the deck and is
// tapped or dragged onto a slot; the server's reply places it).
class DeckInfoView : public ContentsUIBase {
public:
    // The values are lookup keys: StopDirecting hands kDirectingParent to GetPart to find the
    // object its tween moves. Renumbering one changes which part is found.
    enum class Parts : int { kDirectingParent = 100 };
    enum class DirectingParts : int {
        kScrollPanel = 1, kLoopBackground = 2, kTopButtons = 10, kBackboard = 99, kMapInfoPage = 500
    };
    enum class TopButtons : int { kTraining = 1, kWorldMap = 2, kRecommendedDeck = 3, kBack = 10 };
    enum class ScrollParts : int {
        kUserDeck = 1,
        kDeckList = 2,
        kOwnedList = 3,
        kCostumeOnlyList = 4,
        kPrearrangedList = 5,
        kFindableList = 6,
        kSelectCardParent = 10,
        kScrollTop = 11,
        kEndLine = 12,
    };
    enum class UserDeckParts : int { kDeckTabs = 1, kDeckNameInput = 2, kDeckNameButtons = 3, kManaAverage = 5,
                                     kCollection = 6, kSortButton = 7, kPrevDeck = 21, kNextDeck = 22 };
    enum class DeckNameButtons : int { kEdit = 1, kConfirm = 2 };
    // 16 divided by 9. A 4:3 screen has 1.33 and falls below it; a 2:1 screen has 2.0 and does
    // not.
    static constexpr float NORMAL_ASPECT = 1.7777778f;
    static constexpr float CARD_BUTTON_SIZE = 100;

    // Where the view sends its requests (the game server unless replaced).
    void SetRequests(std::shared_ptr<DeckRequests> requests) { _requests = std::move(requests); }
    void OpenView() override;
    void SetData();
    void RefreshView(bool isSetCardListEffect);
    void SetUI(bool isSetCardListEffect);
    void SetCardListUI(bool isSetCardListEffect);
    void SetDeckNameUI();
    // 0 for no card; else the rows the grid needs times its row height.
    static float GetCardListHeight(const engine::UIGrid* grid, int count);
    void CloseView() override;

    void DeckSelectButtonClick(int deckIndex);
    void PrevDeckChange();
    void NextDeckChange();
    void DeckNameEditButtonClick();
    void DeckNameSettingButtonClick();
    void SortCardDataButtonClick();
    void SelectCardItem();
    void DeselectCurrentItem();
    void SetScrollPositionByCurrentSelectItem(float springForce);
    // The end of a scroll deselects, so a tutorial step that still needs its card afterwards finds
    // it again by table number instead of relying on the selection.
    void ScrollFinish() { DeselectCurrentItem(); }

    void DeckSettingButtonClickAction(std::shared_ptr<CardData> cardData);
    void DeckSettingMode(bool isSettingMode);
    static uint64_t GetSlotSpecialLinkCardNoByCardTableNoToCardDeckCardList(const std::vector<DeckInfoItem*>& deckItems,
                                                                           int cardTableNo);
    void SelectCardItemForChangeDeck();
    void SelectCardItemPressAction(bool isPress);
    void DeckCardItemDropAction(engine::GameObject* dragObject, engine::GameObject* dropObject);
    // `noReply` runs when the request ends without its reply being applied.
    void ChangeDeck(DeckInfoItem* target, std::function<void()> endAction, std::function<void()> noReply = {});
    void BackboardButtonClick();
    void BackButtonClick();
    void OpenMapInfoPage();
    void OpenRecommendedDeck();

    // Card actions: information, level-up.
    void CardInfoPopupOpenAction(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                                 int itemType, bool isSpecialOpen);
    void OpenCardInfoPopup(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData, int itemType);
    void SpecialButtonClickAction(std::shared_ptr<CardData> cardData);
    void FusionSpecialButtonClickAction(std::shared_ptr<CardData> cardData);
    void SlotButtonclickAction(std::shared_ptr<CardData> cardData);
    void CardRewardReceiveButtonClickAction(DeckInfoItem* item);
    void UpgradeCardButtonClick(std::shared_ptr<CardData> cardData);
    // Tutorial row 913 finishes its step in endAction and lowers the input blocker in noReply.
    // noReply defaults to an empty function, which throws std::bad_function_call if it is called
    // untested.
    void RequestCardLevelUp(std::shared_ptr<CardData> cardData, std::function<void()> endAction,
                            std::function<void()> noReply = {});
    void OnTrainingButtonClick();

    // Tutorial: which step to start (0: the current one) and the view's part of each step.
    void ShowTutorialCheck(int nextSectionTutorialTableNo);
    // blockerSettingAction(false) takes the step's input blocker down. processFinishAction ends
    // the step, with true to go on and false on the rows that leave the screen. Steps that wait
    // for the scroll or for a reply call it later, after this method has returned.
    void ProcessTutorialAddtionalAction(int tableNo, bool isSaveConditionSatisfy,
                                        std::function<void(bool)> blockerSettingAction,
                                        std::function<void(bool)> processFinishAction);
    // Looks among the owned cards, not in the deck. When the card is not found, the selection
    // stays as it was.
    void SelectTutorialCard(int originCardTableNo);
    void SelectDeckFirstCard();
    // Null when no owned item shows a card with this origin number, so test the result before use.
    DeckInfoItem* GetTutorialProcessingCardByOwendCardList(int originCardTableNo) const;
    DeckInfoItem* GetTutorialProcessingCardByCurrendDeckList(int originCardTableNo) const;

    DeckCardLists& lists() { return _lists; }
    // Returns a new vector of plain pointers on each call. Hold an engine::Ref instead for an item
    // that is needed in a later frame, as TutorialPointAtCard does.
    std::vector<DeckInfoItem*> deckItems() const;
    const std::vector<engine::Ref<DeckInfoItem>>& ownedItems() const { return _ownedCardList; }
    DeckInfoItem* selectCardInfoItem() const { return _selectCardInfoItem.get(); }
    DeckInfoItem* currentSelectItem() const { return _currentSelectItem.get(); }
    bool isDeckSettingMode() const { return _isDeckSettingMode; }
    bool isDeckNameEditMode() const { return _isDeckNameEditMode; }
    int deckCount() const;
    float lobbyCameraY() const { return _lobbyCameraY; }
    float adjustAspect() const { return _adjustAspect; }

protected:
    void OnInitialize() override;

private:
    struct CardList {
        engine::Ref<engine::GameObject> parent;
        engine::Ref<engine::UIGrid> grid;
    };
    DeckInfoItem* CreateDeckInfoItem(engine::GameObject* parent);
    void SetCardObjectList(const DeckCardLists::CardDataList& data, std::vector<engine::Ref<DeckInfoItem>>& items,
                           const CardList& list, int itemType);
    engine::Routine WaitForRefreshView();
    engine::Routine DeckAppearSequence();
    engine::Routine SelectItemDragCoroutine();
    void StackLists();
    // A screen no wider than 16:9 shows more of the list: the panel grows by its height times the aspect's shortfall.
    void FitScrollPanelToScreen(engine::GameObject* scrollTop);
    static void RefreshTopBarAfterLevelUp();
    // Runs the end action once the list's spring has come to rest.
    engine::Routine WaitScroll(std::function<void()> endAction);
    // The item must not be null, as it is used at once. A larger springForce pulls the list
    // harder: 10000 for an owned card, 15 for the first deck card.
    void TutorialSelect(DeckInfoItem* item, float springForce);
    static void CloseTutorialCardPopups();
    // Ends the parent's slide early by putting it at the tween's end position, so that world
    // positions read afterwards are final.
    void StopDirecting();
    static void TutorialFingerOn(engine::GameObject* target);
    // Finishes at once when isSaveConditionSatisfy is true, else when the reply to the deck change
    // has been applied.
    void TutorialPlaceCard(int originCardTableNo, bool isSaveConditionSatisfy, std::function<void(bool)> finish,
                           std::function<void()> noReply);
    void TutorialPointAtCard(int tableNo, int originCardTableNo, std::function<void(bool)> finish);
    // Serves rows 1362 to 1364; tableNo picks between opening the special popup, sending the
    // request and showing the result on a copy of the card.
    void TutorialShowCostume(int tableNo, int specialCardTableNo, std::function<void(bool)> finish,
                             std::function<void()> noReply);
    void OpenSpecialPopup(std::shared_ptr<CardData> cardData, UIPopupNo popupNo, SpecialType specialType);

    std::shared_ptr<DeckRequests> _requests;
    bool _isDirection = false;
    DeckCardLists _lists;
    CardList _deckList, _ownedList, _costumeOnlyList, _prearrangedList, _findableList;
    // The owned items and the owned data in _lists may differ in number, so the tutorial lookup
    // reads the first min(items, data) items. With 40 items and 32 data entries, items 32 to 39
    // are left out.
    std::vector<engine::Ref<DeckInfoItem>> _deckCardList, _ownedCardList, _costumeOnlyCardList, _prearrangedCardList,
        _findableCardList;
    engine::Ref<engine::GameObject> _endLine;
    engine::Ref<engine::GameObject> _trainingButton;
    engine::Ref<engine::UIPanel> _scrollPanel;
    // WaitScroll looks for a SpringPanel on this view's game object to tell whether the list is
    // still moving.
    engine::Ref<engine::UIScrollView> _scrollView;
    engine::Ref<engine::GameObject> _mapInfoPage;
    float _adjustAspect = 1;
    float _adjustPixelSize = 1;
    float _firstLinePosY = 0;
    float _lobbyCameraY = 0;
    engine::Ref<DeckInfoItem> _selectCardInfoItem;
    // SetScrollPositionByCurrentSelectItem is given a force but no item, so this has to be set
    // before that call.
    engine::Ref<DeckInfoItem> _currentSelectItem;
    engine::Ref<CardInfoItem> _hoveredItem;
    engine::Ref<engine::GameObject> _deckTabParent;
    // The deck tabs by deck number, taken once from the tab parent's numbered children.
    std::map<int, engine::Ref<DeckSlotButton>> _deckSelectTabDictionary;
    engine::Ref<engine::UIInput> _deckNameInput;
    engine::Ref<engine::GameObject> _deckNameEditButton;
    engine::Ref<engine::GameObject> _deckNameConfirmButton;
    engine::Ref<engine::UILabel> _manaAverageLabel;
    engine::Ref<engine::UILabel> _collectionLabel;
    engine::Ref<SortCardDataButton> _sortCardDataButton;
    bool _isDeckSettingMode = false;
    bool _isDeckNameEditMode = false;
    bool _isInitialized = false;
    int _currentDeckIndex = 1;
    int _deckNameMinLength = 0;
    int _deckNameMaxLength = 0;
};

}  // namespace krov
