#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/OrderedMap.h"

namespace krov {

enum class LogoType : int;

class KingdomData;
class KingdomMarkSettingPopup;
class TableInitTableData;
class TableKingdomData;
class TableKingdomFilterData;

// Pieces the kingdom forms (founding, settings, search) share.
namespace kingdom_form {

// A filter row's position after an arrow: below 0 the last, past the end the first.
int WrapOptionIndex(const TableKingdomFilterData* filter, int index, int step);
// The label of a position: below 0 the last, past the end the first.
std::string OptionText(const TableKingdomFilterData* filter, int index);

// The server's verdict on a kingdom's name and description.
struct WordsVerdict {
    bool hasNamePunctuation = false;
    bool hasNameWhitespace = false;
    bool hasNameProhibitedWord = false;
    bool invalidNameLength = false;
    bool nameDuplicated = false;
    std::string prohibitedNameWords;
    bool hasDescPunctuation = false;
    bool hasDescProhibitedWord = false;
    bool invalidDescLength = false;
    std::string prohibitedDescWords;
};
// Tells the player the first reason the words were refused (punctuation
// before white space before prohibited words, the name before the
// description), with the length limits of `rules` (kingdom row 1 as the
// view read it); false when nothing was refused.
bool ReportRefusedWords(const WordsVerdict& verdict, const TableKingdomData* rules);

// The rows holding the kingdom-name and nickname length limits.
struct SearchTextLimits {
    const TableKingdomData* kingdomTableData = nullptr;
    const TableInitTableData* initTableData = nullptr;
    // Both rows as the tables hold them now.
    static SearchTextLimits FromTables();
};

// A name or nickname to look for: not empty (else toast `emptyStringNo`)
// and within the kingdom-name limits (search type 0) or the nickname limits
// (search type 1); a refusal is toasted with the failure sound.
bool SearchTextAccepted(const std::string& text, int searchType, int emptyStringNo, const SearchTextLimits& limits);

// Opens the country list with `current` marked; `take` gets the picked
// country only when the country table has it.
void PickLocation(int current, std::function<void(int tableNo)> take);

// Hands each of the five emblem parts the popup answered to `take`; a part
// it left out is logged under `viewName` and keeps its value.
void TakeMarks(const OrderedMap<LogoType, int>& chosen, const std::function<void(LogoType, int)>& take, const char* viewName);

// The emblem popup, opened; none when the scene lacks it.
KingdomMarkSettingPopup* OpenMarkSettingPopup();

}  // namespace kingdom_form
}  // namespace krov
