#pragma once

#include <map>
#include <memory>

#include "framework/ContentsUIBase.h"
#include "framework/OrderedMap.h"

namespace krov {

enum class LogoType : int;

class KingdomData;
class TableKingdomData;
class TableKingdomFilterData;

// Changing an existing kingdom's emblem (buying parts with its points), join
// options, location and description.
// Nothing is sent when nothing changed; the description's words are checked
// by the server first.
class KingdomSettingView final : public ContentsUIBase {
public:
    enum class Parts : int {
        kKingdomMark = 1,
        kKingdomMarkSettingButton = 2,
        kKingdomLocation = 3,
        kKingdomLocationSettingButton = 4,
        kOptionButtonsParent = 10,
        kKingdomDescriptionInput = 20,
        kSettingButton = 98,
        kBackButton = 99,
    };
    enum class OptionButtons : int { kJoinType = 1, kRequiredLv = 2, kRequiredShow = 3, kMaxMembers = 4, kCount = 5 };
    enum class OptionButtonParts : int { kLeftButton = 1, kRightButton = 2, kLabel = 10 };

    void SetDataWithOpen(std::shared_ptr<KingdomData> kingdomData);
    void OpenView() override;
    void CloseView() override;

    void OptionButtonClick(int key, int step);
    void KingdomMarkSettingButtonClick();
    void SetKingdomMarkTableNoData(const OrderedMap<LogoType, int>& chosen);
    // Buys an emblem part with the kingdom's points; it is not chosen by that.
    void KingdomMarkBuy(int tableNo, LogoType logoType);
    void KingdomLocationSettingButtonClick();
    void SetLocationSelectTableNo(int tableNo);
    const OrderedMap<LogoType, int>& marks() const { return _marks; }
    int location() const { return _location; }
    void SettingButtonClick();
    void BackButtonClick();

protected:
    void OnInitialize() override;

private:
    // What a save sends, taken when the save is pressed.
    struct Setting {
        std::string description;
        int marks[5];  // Pattern, PatternColor, Symbol, SymbolColor, Border
        int options[4];  // in option-key order
        int location;
    };
    void SetUI();
    void SetAllOptionUI();
    void SetOptionUI(int key);
    void SetMarkUI();
    void SetLocationLabelUI();
    int Option(OptionButtons key) const;
    void Save(const Setting& setting);

    std::shared_ptr<KingdomData> _kingdomData;
    OrderedMap<LogoType, int> _marks;
    std::map<int, const TableKingdomFilterData*> _filters;
    // Row 1: the description and name limits.
    const TableKingdomData* _kingdomTableData = nullptr;
    std::map<int, int> _optionIndex;
    int _location = 0;
};

}  // namespace krov
