#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cards/specials/ScrollListParts.h"
#include "engine/Routine.h"
#include "framework/PopupBase.h"
#include "tables/indexes/CardIndexes.h"

namespace krov {

class CardData;
class CardSlotData;
class InGameUnitPreviewComponent;
class SpecialListItemBase;
class TableCardData;
enum class SpecialType : int;

using CardSpecialLinkData = TableCustomDataManager::SpecialCardListData::CardSpecialLinkData;

// One scrolling list page of a special popup: the special card numbers of
// one kind, a pool of list items, the selected item and the scroll arrows.
class CardSpecialInfoPopupAddonBase : public engine::Component {
public:
    using ChangeCharacterAction = std::function<void(int cardTableNo)>;
    // Card table number in; owned and used flags out.
    using SetSpecialInfo = std::function<void(int cardTableNo, bool& isOwnedSpecial, bool& isUsed)>;
    using ApplySpecialAction = std::function<void(int specialCardTableNo)>;
    using InfoButtonClickAction = std::function<void(std::shared_ptr<CardData>)>;

    virtual void Initailize();
    virtual void SetData(std::shared_ptr<CardSpecialLinkData> specialLinkData, std::shared_ptr<CardData> currentCardData) = 0;
    void SetChangeCharacterAction(ChangeCharacterAction action) { _changeCharacterAction = std::move(action); }
    void SetSpecialInfoDelegate(SetSpecialInfo delegate) { _setSpecialInfoDelegate = std::move(delegate); }
    void SetApplySpecialAction(ApplySpecialAction action) { _applySpecialAction = std::move(action); }
    void SetInfoButtonClickAction(InfoButtonClickAction action) { _infoButtonClickAction = std::move(action); }
    void SetSpecialSettingAble(bool isAble) { _isSpecialSettingAble = isAble; }
    SpecialListItemBase* GetSpecialListItemBase();
    void DeselectCurrentSpecialListItem();
    void SetSpecialListItemArrowUI() const { _scroll.UpdateArrows(); }

    const std::map<int, engine::GameObject*>& parts() const { return _scroll.parts; }
    const std::vector<engine::Ref<SpecialListItemBase>>& specialListItemBaseList() const {
        return _specialListItemBaseList;
    }
    const std::vector<int>& specialCardTableNoList() const { return _specialCardTableNoList; }
    SpecialListItemBase* currentSelectedListItem() const { return _currentSelectedListItem.get(); }
    const SetSpecialInfo& setSpecialInfoDelegate() const { return _setSpecialInfoDelegate; }
    const ApplySpecialAction& applySpecialAction() const { return _applySpecialAction; }
    bool isSpecialSettingAble() const { return _isSpecialSettingAble; }

protected:
    void OnEnable() override;
    // Leaves out the Close specials that the player owns no card of.
    virtual void ReconstructionDataList();
    virtual SpecialListItemBase* CreateSpecialListItemBase() = 0;
    virtual void SetUI();
    virtual void SetSpecialListItem();
    virtual void SlotClickEvent();
    virtual int GetCardTableNoForChangeCharacterAction();
    // A new item from the kind's template under the grid.
    template <class T>
    T* CreateItemFrom(const char* path) {
        engine::GameObject* created = CreateItemObject(path);
        return created ? created->GetComponent<T>() : nullptr;
    }
    engine::GameObject* CreateItemObject(const char* path) const;
    void RepositionGrid() const;

    ScrollListParts _scroll;
    std::vector<engine::Ref<SpecialListItemBase>> _specialListItemBaseList;
    std::vector<int> _specialCardTableNoList;
    std::shared_ptr<CardData> _currentCardData;
    engine::Ref<SpecialListItemBase> _currentSelectedListItem;
    ChangeCharacterAction _changeCharacterAction;
    SetSpecialInfo _setSpecialInfoDelegate;
    ApplySpecialAction _applySpecialAction;
    InfoButtonClickAction _infoButtonClickAction;
    bool _isSpecialSettingAble = false;
    bool _isInitalize = false;

private:
    engine::Routine WaitListUpdate();
};

// A card with its specials: the unit preview of the card or of the special
// picked, and list pages of specials. The owner (the player or a kingdom)
// says which specials are owned and in use and what applying one does.
class CardSpecialInfoPopupBase : public PopupBase {
public:
    enum class Parts : int { kInGameUnitPreview = 1 };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    virtual void SetSpecialDataList() = 0;
    virtual void SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) = 0;
    virtual void ApplySpecial(int specialCardTableNo) = 0;
    virtual PopupBase* OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData,
                                                std::shared_ptr<CardSlotData> cardSlotData) = 0;
    virtual bool GetSpecialSettingAble() = 0;
    virtual void SetData(std::shared_ptr<CardData> cardData, SpecialType specialType);
    // 0 stands for the card's own current form.
    virtual void SetUI(int tableNo);
    void ResetInGameUnitByCardTableNo(int cardTableNo);
    void SpecialListItemInfoButtonAction(std::shared_ptr<CardData> cardData);
    void SetUnitParentActive(bool isActive);
    void RenderCameraOn();
    void RenderCameraOff();
    void SetSpecialType(SpecialType specialType) { _currentSpecialType = specialType; }

    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    SpecialType currentSpecialType() const { return _currentSpecialType; }
    const std::shared_ptr<CardSpecialLinkData>& specialLinkData() const { return _specialLinkData; }
    const TableCardData* currentCardTableData() const { return _currentCardTableData; }
    InGameUnitPreviewComponent* preview() const { return _inGameUnitPreviewComponent.get(); }

protected:
    void OnInitialize() override;
    // Gives a page the popup's own answers, through the virtual operations.
    void WirePage(CardSpecialInfoPopupAddonBase& page);

    engine::Ref<InGameUnitPreviewComponent> _inGameUnitPreviewComponent;
    std::shared_ptr<TableCustomDataManager::SpecialCardListData> _specialCardListData;
    std::shared_ptr<CardData> _cardData;
    std::shared_ptr<CardSpecialLinkData> _specialLinkData;
    SpecialType _currentSpecialType{};
    const TableCardData* _currentCardTableData = nullptr;
};

}  // namespace krov
