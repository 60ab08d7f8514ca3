#pragma once

#include <optional>
#include <string>

namespace krov {

class TableKingdomFilterData;

// Pieces the kingdom forms (founding, settings, search) share.
namespace kingdom_form {

// Characters, not bytes: the limits count what the player typed.
int TextLength(const std::string& text);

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
// description); false when nothing was refused.
bool ReportRefusedWords(const WordsVerdict& verdict);

}  // namespace kingdom_form
}  // namespace krov
