#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "framework/OrderedMap.h"
#include "framework/PopupBase.h"
#include "tables/content/KingdomTables.h"

namespace engine {
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

enum class LogoType : int;

class KingdomData;
class KingdomMarkItem;
class WealthInfoBar;

// The emblem editor: one paged choice list per emblem part and a preview.
// With a kingdom the parts it owns may be chosen and the others bought with
// kingdom points; without one (founding) only the free parts.
class KingdomMarkSettingPopup final : public PopupBase {
public:
    enum class Parts : int { kMarkSettingListParent = 1, kMarkPreviewParent = 2, kKingdomPointInfoBar = 90, kOkButton = 98 };
    enum class MarkSettingList : int { kPattern = 1, kPatternColor = 2, kSymbol = 3, kSymbolColor = 4, kFrame = 5 };
    enum class MarkSettingListParts : int { kValueLabel = 1, kGrid = 2, kLeftButton = 10, kRightButton = 11, kSelectEffect = 20 };
    enum class MarkPreviewParts : int { kMarkParent = 1 };
    static constexpr const char* KINGDOM_SELECT_POSTFIX = "_select";
    using MarkTableNoDictionary = OrderedMap<LogoType, int>;

    // One choice button of a grid: `value` is its place on the page.
    class SettingItem {
    public:
        enum class Parts : int { kLabel = 1, kLock = 2 };
        explicit SettingItem(engine::GameObject& root);
        void SetActive(bool active);
        void SetText(const std::string& text);
        void SetButtonSprite(const std::string& spriteName);
        void SetColor(engine::Color color);
        void SetLock(bool locked);
        void SetData(int type, int value);
        void SetButtonClickAction(std::function<void(int type, int value)> action) { _clickAction = std::move(action); }
        void ButtonClick();
        engine::UIButton* rootButton() const { return _button; }
        engine::GameObject& root() const { return *_root; }

    private:
        engine::GameObject* _root;
        engine::UIButton* _button = nullptr;
        engine::UILabel* _label = nullptr;
        engine::GameObject* _lock = nullptr;
        int _type = 0;
        int _value = 0;
        std::function<void(int, int)> _clickAction;
    };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    // Starts from the kingdom's applied emblem; parts are owned or bought.
    void SetData(std::shared_ptr<KingdomData> kingdomData);
    // Starts from these parts (a missing one counts as none).
    void SetData(const MarkTableNoDictionary* kingdomMarkTableNoDictionary);
    void SetData(int patternIndex, int patternColorIndex, int symbolIndex, int symbolColorIndex, int frameIndex);
    // Set after opening, which clears them.
    void SetMarkTableNoDataAction(std::function<void(const MarkTableNoDictionary&)> action) { _markTableNoDataAction = std::move(action); }
    void SetMarkBuyAction(std::function<void(int tableNo, LogoType logoType)> action) { _markBuyAction = std::move(action); }
    // Redraws the lists and the point bar after a purchase.
    void RefreshUI();

    void PageButtonClick(int type, int delta);
    void SettingItemClick(int type, int value);
    void OkButtonClick();

    int currentPage(LogoType type) const;
    int chosenTableNo(LogoType type) const;
    int pageCount(LogoType type) const;
    const std::vector<std::shared_ptr<SettingItem>>* settingItems(LogoType type) const;

protected:
    void OnInitialize() override;

private:
    struct KingdomMarkSettingListPart {
        engine::UILabel* valueLabel = nullptr;
        engine::GameObject* grid = nullptr;
        std::vector<std::shared_ptr<SettingItem>> settingItemList;
        engine::UIButton* leftButton = nullptr;
        engine::UIButton* rightButton = nullptr;
        engine::GameObject* selectEffect = nullptr;
    };
    using Offers = std::vector<TableKingdomLogo::KingdomLogoUnitData>;

    void SetAllSettingListUI(bool isAnimated);
    void SetSettingListUI(LogoType type);
    void SetSettingItemsUI(LogoType type);
    void SetPointBar(bool isAnimated);
    void SetPreview();
    bool Owns(const TableKingdomLogo::KingdomLogoUnitData& offer) const;
    int KingdomLevel() const;
    const Offers& OffersOf(LogoType type) const;
    MarkTableNoDictionary ChosenMap() const;

    std::shared_ptr<KingdomData> _kingdomData;
    std::map<LogoType, KingdomMarkSettingListPart> _lists;
    std::map<LogoType, int> _kingdomMarkSettingListCurrentPageIndexDictionary;
    std::map<LogoType, int> _kingdomMarkSettingCurrentTableNoDictionary;
    std::map<LogoType, Offers> _kingdomLogoUnitDataListDictionary;
    std::optional<TableKingdomLogo::KingdomLogoUnitData> _currentKingdomLogoUnitData;
    std::function<void(const MarkTableNoDictionary&)> _markTableNoDataAction;
    std::function<void(int, LogoType)> _markBuyAction;
    KingdomMarkItem* _preview = nullptr;
    WealthInfoBar* _pointBar = nullptr;
    bool _isInitialized = false;
};

}  // namespace krov
