/*
 * Declares the starter package popup and the two kinds of tile it fills its grids with. The popup
 * owns the flow: it gives a package slot its number and callbacks, keeps track of the selected
 * slot, and holds the list sent to the server. A slot reports taps through those callbacks and
 * knows nothing of the request, while a starter card tile just displays the card it is given.
 * Widgets are held through Ref and tested before use, so a missing prefab part disables one
 * feature and not the whole popup.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/PopupBase.h"
#include "widgets/SelectionWidgets.h"

namespace engine {
class TweenAlpha;
class UIButton;
class UIGrid;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class CardData;
class InGameCard;
class TableTutorialCardSelectData;

// One starter package to choose: its picture, an info button for its card
// and a select button shown while the slot is selected.
class InitSelectCardEmoticonItem : public SlotItemBase {
public:
    // The values are the keys looked up in parts(), so they must match the numbering of the
    // prefab's children.
    enum class Parts : int { kImage = 1, kInfoButton = 2, kSelectButton = 3 };

    void SetData(int shopItemPackTableNo_);
    // Replaces the earlier action rather than adding to it, so a reused slot confirms once per
    // tap.
    void SetSelectCompleteAction(std::function<void()> action) { _selectCompleteAction = std::move(action); }
    void InfoButtonClick();
    void SelectButtonClick();

    // Gives null when there is no current slot or when it is of another slot type, so callers have
    // to test the result.
    static InitSelectCardEmoticonItem* current() { return dynamic_cast<InitSelectCardEmoticonItem*>(SlotItemBase::current()); }
    int shopItemPackTableNo() const { return _shopItemPackTableNo; }
    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    engine::UIButton* selectButton() const { return _selectButton.get(); }
    engine::UIButton* infoButton() const { return _infoButton.get(); }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool isSelect) override;

private:
    engine::Ref<engine::UITexture> _image;
    engine::Ref<engine::UIButton> _infoButton;
    engine::Ref<engine::UIButton> _selectButton;
    std::function<void()> _selectCompleteAction;
    int _shopItemPackTableNo = 0;
    // Null until SetData finds a card for the package; the info button then has nothing to open.
    std::shared_ptr<CardData> _cardData;
};

// One of the cards every player starts with, fading in.
class TutorialCardInfoItem : public engine::Component {
public:
    enum class Parts : int { kSummonCard = 1, kInfoButton = 2 };

    // Must come before SetData and PlayAlphaWithDelay, which do nothing while the card widget and
    // the tween are unset.
    void Initialize();
    void SetData(std::shared_ptr<CardData> cardData);
    void OnInfoButtonClick();
    void PlayAlphaWithDelay(float delay);
    InGameCard* inGameCard() const { return _inGameCard.get(); }
    engine::TweenAlpha* tweenAlpha() const { return _tweenAlpha.get(); }

private:
    engine::Ref<engine::GameObject> _summonCardParent;
    engine::Ref<engine::UIButton> _infoButton;
    engine::Ref<engine::TweenAlpha> _tweenAlpha;
    engine::Ref<InGameCard> _inGameCard;
    bool _isInitialize = false;
};

// The tutorial's choice of a starter package; the choice goes to the game
// server with a fixed second package, and the reply closes the popup.
class TutorialCardSelectPopup : public PopupBase {
public:
    // Picks which package list of the table row SetMainCardParts reads; OpenPopup asks for the
    // first.
    enum class SelectType : int { FirstSelect = 0, SecondSelect = 1 };
    enum class Parts : int { kExplainLabel = 1, kMainCardPartsGrid = 2, kDefaultCardList = 3, kCloseButton = 4 };
    static constexpr const char* INIT_SELECT_CARD_EMOTICON_ITEM_PREFAB = "ListItem/InitSelectCardEmoticonItem";
    static constexpr const char* TUTORIAL_CARD_INFO_PREFAB_PATH = "ListItem/TutorialCardInfo";
    // Added after the player's choice in the list that is sent, whichever package was chosen.
    static constexpr int SECOND_PACKAGE = 58;
    // Shown after the cards of the init table, as the last starter tile.
    static constexpr int STARTER_EXTRA_CARD = 154;

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void SetMainCardParts(SelectType selectType);
    void SetDefaultCardList();
    void SetAllMainCardListItemActive(bool isActive);
    InitSelectCardEmoticonItem* GetMainCardListItem();
    void DeselectCurrentItem();
    void MainItemSelectAction();
    void MainItemConfirmAction();
    void RequestTutorialCardSelect();
    void ResponseTutorialCardSelect();

    const std::vector<InitSelectCardEmoticonItem*>& mainCardList() const { return _mainCardList; }
    const std::vector<TutorialCardInfoItem*>& defaultCardInfoList() const { return _defaultCardInfoList; }
    const std::vector<int>& selectedItemList() const { return _selectedItemList; }
    bool isSelectComplete() const { return _isSelectComplete; }

protected:
    void OnInitialize() override;

private:
    engine::Ref<engine::UILabel> _explainLabel;
    engine::Ref<engine::UIGrid> _mainCardListParentsGrid;
    // The slot pool, which also keeps the hidden ones. The pointers are plain and used without a
    // test, so a slot must not be destroyed while it is listed.
    std::vector<InitSelectCardEmoticonItem*> _mainCardList;
    engine::Ref<engine::UIGrid> _defaultCardsGrid;
    std::vector<TutorialCardInfoItem*> _defaultCardInfoList;
    engine::Ref<engine::UIButton> _closeButton;
    std::shared_ptr<const TableTutorialCardSelectData> _tableCardSelectData;
    // Empty until the player confirms, then the chosen package followed by SECOND_PACKAGE.
    std::vector<int> _selectedItemList;
    SelectType _currentSelectType = SelectType::FirstSelect;
    engine::Ref<InitSelectCardEmoticonItem> _currentSelectItem;
    // Set just before the request goes out and cleared by the next OpenPopup, so one opening
    // confirms at most once.
    bool _isSelectComplete = false;
};

}  // namespace krov
