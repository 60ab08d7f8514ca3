/*
 * Declares the founding form's view, its part numbers and the state kept between opening and
 * founding. Widget pointers and filter rows are filled in OnInitialize, while the chosen marks,
 * options and location are reset at each successful opening and changed by the click handlers.
 * Choice carries a copy of that state through the server's word check to Create.
 */
#pragma once

#include <map>
#include <string>

#include "framework/ContentsUIBase.h"
#include "framework/OrderedMap.h"

namespace engine {
class GameObject;
class UIInput;
class UILabel;
}  // namespace engine

namespace krov {

enum class LogoType : int;

class KingdomMarkItem;

class TableKingdomData;
class TableKingdomFilterData;

// Founding a kingdom: join options, name and description, and the price in
// gold. The words are checked by the server before the kingdom is made.
class KingdomCreateView final : public ContentsUIBase {
public:
    // The numbers GetPart finds the view's widgets by; they have to match the numbering in the
    // view's layout.
    enum class Parts : int {
        kKingdomMark = 1,
        kKingdomMarkSettingButton = 2,
        kLocationLabel = 3,
        kLocationBrowseButton = 4,
        kOptionButtonsParent = 10,
        kNameInput = 21,
        kDescriptionInput = 22,
        kCreateButton = 31,
        kBackButton = 99,
    };
    // The values are the keys of the option maps. kCount ends the loop in OnInitialize, so a new
    // option needs a value below it and a filter in the matching place.
    enum class OptionButtons : int { kJoinType = 1, kRequiredLv = 2, kRequiredShow = 3, kMaxMembers = 4, kCount = 5 };
    enum class OptionButtonParts : int { kLeftButton = 1, kRightButton = 2, kLabel = 10 };
    enum class CreateButtonParts : int { kValue = 1, kWealthType = 2 };
    // The widgets of one option row.
    struct OptionButtonPart {
        engine::GameObject* leftButton = nullptr;
        engine::GameObject* rightButton = nullptr;
        engine::UILabel* label = nullptr;
    };

    // May return without opening, after a toast that gives the reason.
    void OpenView() override;
    void CloseView() override;

    void OptionButtonClick(int key, int step);
    void KingdomCreateButtonClick();
    void KingdomMarkSettingButtonClick();
    void SetKingdomMarkTableNoData(const OrderedMap<LogoType, int>& chosen);
    void KingdomLocationBrowserButtonClick();
    void SetLocationSelectTableNo(int tableNo);
    int selectedLocationTableNo() const { return _selectedLocationTableNo; }
    void BackButtonClick();
    // Static, so the create request's callback can call it without a live view.
    static void RemoveKingdomCreateBaseView();

    // The chosen position of an option in its filter row's list.
    int optionIndex(OptionButtons key) const;

protected:
    void OnInitialize() override;

private:
    // The form's contents at the moment create was pressed.
    struct Choice {
        std::string name;
        std::string description;
        std::map<LogoType, int> marks;
        std::map<int, int> options;
        int location = 0;
    };
    void ResetData();
    void DrawOption(int key);
    void DrawPrice();
    void DrawMark();
    void DrawLocation();
    void Create(const Choice& choice);
    // Returns a reference into the map, so a type not yet present is inserted with 0.
    int& Mark(LogoType type) { return _kingdomMarkTableNoDictionary[type]; }

    KingdomMarkItem* _kingdomMarkItem = nullptr;
    engine::UILabel* _kingdomLocationLabel = nullptr;
    std::map<int, OptionButtonPart> _kingdomOptionUIDictionary;
    engine::UIInput* _kingdomNameInput = nullptr;
    engine::UIInput* _kingdomDescriptionInput = nullptr;
    engine::UILabel* _kingdomCreateWealthValue = nullptr;
    // Shares its keys, 1 to 4, with the widget and index maps. A row can be null when the table
    // has no such filter.
    std::map<int, const TableKingdomFilterData*> _kingdomFilterTableDataDictionary;
    std::map<int, int> _kingdomOptionIdxDictionary;
    std::map<LogoType, int> _kingdomMarkTableNoDictionary;
    // Stays 0 until the player picks a location that has a table row.
    int _selectedLocationTableNo = 0;
    const TableKingdomData* _kingdomTableData = nullptr;  // kingdom row 1, read at the first opening
    // In gold, taken from the rule row by ResetData; 0 without a row.
    int _kingdomCreateCost = 0;
};

}  // namespace krov
