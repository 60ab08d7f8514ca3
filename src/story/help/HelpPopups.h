/*
 * Declares the help index, the detail view of one topic and the component that opens the detail
 * view from elsewhere. Both popups look up their template children once in OnInitialize and refill
 * them from tables afterwards. They lead to each other: the index passes a table row number, and
 * the detail view returns through its back button.
 */
#pragma once

#include <vector>

#include "engine/Math.h"
#include "framework/PopupBase.h"

namespace engine {
class SpringPanel;
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// The index of help topics: one button per help-index row, in table order.
class HelpPopup : public PopupBase {
public:
    // The values are keys into parts(), so they must match the numbers of the template's children.
    enum class Parts : int { kHelpListParent = 1 };
    enum class ButtonParts : int { name = 1, icon = 2 };
    // Within HelpPopup this name hides the component HelpButton declared further down.
    struct HelpButton {
        engine::Ref<engine::UIButton> button;
        engine::Ref<engine::UILabel> name;
        engine::Ref<engine::UISprite> icon;
        // Stays -1 until RefreshData gives the button a table row.
        int tableNo = -1;
    };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    // Closes the index before the detail popup opens.
    void OpenDetailPopup(int tableNo);
    void ClosePopup() override;
    const std::vector<HelpButton>& helpButtonList() const { return _helpButtonList; }

protected:
    void OnInitialize() override;

private:
    void RefreshData();

    std::vector<HelpButton> _helpButtonList;
};

// The entries of one help topic with the selected entry's explanation.
class HelpDetailPopup : public PopupBase {
public:
    enum class Parts : int { kName = 2, kHelpList = 3, kDetailsContentParent = 4, kBackKey = 5 };
    enum class DetailItemChildParts : int { kSelectObj = 1, kMenuName = 2 };
    static constexpr const char* HELP_DETAIL_MENU_PREFAB = "SimpleInfo/HelpDetailButton";
    // Channels run from 0 to 1, so 226 / 255 is about 0.886.
    static constexpr engine::Color SELECTED_OUTLINE{226 / 255.0f, 133 / 255.0f, 0, 1};
    static constexpr engine::Color UNSELECTED_OUTLINE{8 / 255.0f, 62 / 255.0f, 137 / 255.0f, 1};
    struct HelpDetailItem {
        // Keeps its old value when the entry is hidden for a shorter topic; SelectMenu therefore
        // also checks that the button is active.
        int tableNo = -1;
        engine::Ref<engine::UIButton> button;
        engine::Ref<engine::GameObject> selectObject;
        engine::Ref<engine::UILabel> name;
    };

    // A negative order, or one past the end, leaves entry 0 selected.
    void SetPopup(int helpControlTableNo, int order, bool isBackbuttonActive);
    // Counts positions in the list, hidden entries included; values outside the list are ignored.
    void SelectMenu(int order);
    void OpenHelpPopup();
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;

    const std::vector<HelpDetailItem>& helpDetailItemList() const { return _helpDetailItemList; }
    engine::UILabel* pageName() const { return _pageName.get(); }
    engine::UILabel* detailText() const { return _detailText.get(); }
    engine::UIButton* backButton() const { return _backButton.get(); }
    int currentMenuCount() const { return _currentMenuCount; }

protected:
    void OnInitialize() override;

private:
    // Grows to the longest topic shown and is never shortened.
    std::vector<HelpDetailItem> _helpDetailItemList;
    engine::Ref<engine::UILabel> _pageName;
    engine::Ref<engine::UIGrid> _helpListParentGrid;
    engine::Ref<engine::UILabel> _detailText;
    engine::Ref<engine::UIButton> _backButton;
    engine::Vec3 _helpListOriginPosition{};
    engine::Vec3 _detailOriginPosition{};
    engine::Ref<engine::SpringPanel> _helpListSpringPanel;
    engine::Ref<engine::SpringPanel> _detailSpringPanel;
    // Number of entries the topic's row asks for, which can differ from the list's size.
    int _currentMenuCount = 0;
};

// A button on any template that opens a help topic at one entry; it keeps
// its own object hidden.
class HelpButton : public engine::Component {
public:
    void ButtonClick();
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    int _helpTableNo = -1;
    // Position of the entry to open; a negative value is treated as 0.
    int _detailHelpOrder = 0;
};

}  // namespace krov
