/*
 * Supplies the checks, refusal messages and popup plumbing that several kingdom forms use. It
 * holds no state of its own: a caller passes in the table rows, the typed text or a callback, and
 * gets back a value, a toast or a later call. Refusals end in a failure toast or a message popup,
 * while the bool result tells the form whether to go on. Popups are looked up by number and may be
 * absent.
 */
#include "kingdom/views/KingdomFormParts.h"

#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/TextFormat.h"
#include "framework/UpperServices.h"
#include "framework/Utf8.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/marks/KingdomMarkSettingPopup.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/options/SelectListPopups.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/LocationTables.h"
#include "tables/core/TableInitTable.h"

namespace krov::kingdom_form {

using kingdom_view::FailureToast;

namespace {

constexpr int kWordsTitleString = 405;
constexpr int kWordsString = 902;
constexpr int kNameLengthString = 429;
constexpr int kNickLengthString = 468;
constexpr int kNameUsedString = 584;
constexpr int kDescriptionLengthString = 431;
// Put straight before the refused words with no closing code after them, so the colour runs to the
// end of the text.
constexpr const char* kProhibitedWordColor = "[F42020FF]";

// An argument the string asks for but does not get is filled with empty text, so a wrong argument
// count shows as a gap in the sentence.
std::string UIWith(int no, std::vector<FormatArgument> arguments) {
    return TextFormat::Format(UpperServices::UIString(no), arguments, TextFormat::MissingArgument::Empty);
}

// The refused words drawn red, as the player typed them; without any, the plain notice.
void ReportWords(const std::string& words) {
    if (words.empty()) return FailureToast(UpperServices::UIString(kWordsString));
    GlobalMessagePopup::instance().OpenDescriptionPopup(GlobalMessagePopup::PopupType::Yes,
                                                        UpperServices::UIString(kWordsTitleString),
                                                        UpperServices::UIString(kWordsString),
                                                        kProhibitedWordColor + words);
}

}  // namespace

// The value list sets the range, and running over an end goes to the other end without carrying
// the rest of the step. With 4 values, index 3 and step 1 give 4, which becomes 0; index 0 and
// step -1 give -1, which becomes 3.
int WrapOptionIndex(const TableKingdomFilterData* filter, int index, int step) {
    const int count = filter ? static_cast<int>(filter->filterValueList().size()) : 0;
    int next = index + step;
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    return next;
}

std::string OptionText(const TableKingdomFilterData* filter, int index) {
    // An empty list must leave here, because back() and front() below are undefined on one.
    if (!filter || filter->kingdomFilterStringTextList().empty()) return "";
    const auto& texts = filter->kingdomFilterStringTextList();
    if (index < 0) return texts.back();
    // The negative case is already gone, so the cast to size_t cannot turn it into a huge
    // position.
    if (static_cast<size_t>(index) >= texts.size()) return texts.front();
    return texts[static_cast<size_t>(index)];
}

bool ReportRefusedWords(const WordsVerdict& verdict, const TableKingdomData* rules) {
    // The limits only fill in the message text; the verdict itself is already settled, so a null
    // row changes the numbers shown and not the outcome.
    const int nameMin = rules ? rules->kingdomNameLimitMin() : 0;
    const int nameMax = rules ? rules->kingdomNameLimitMax() : 0;
    const int descriptionMax = rules ? rules->kingdomExplanationLimitString() : 0;
    // One message per call: the order of this chain is the order of importance, and a later fault
    // shows up only once the earlier ones are mended. Punctuation reports the same word list as
    // prohibited words, and an empty list falls back to the plain notice.
    if (verdict.hasNamePunctuation)
        ReportWords(verdict.prohibitedNameWords);
    else if (verdict.hasNameWhitespace)
        FailureToast(UpperServices::UIString(kWordsString));
    else if (verdict.hasNameProhibitedWord)
        ReportWords(verdict.prohibitedNameWords);
    else if (verdict.invalidNameLength)
        FailureToast(UIWith(kNameLengthString, {nameMin, nameMax}));
    else if (verdict.nameDuplicated)
        FailureToast(UpperServices::UIString(kNameUsedString));
    else if (verdict.hasDescPunctuation || verdict.hasDescProhibitedWord)
        ReportWords(verdict.prohibitedDescWords);
    else if (verdict.invalidDescLength)
        FailureToast(UIWith(kDescriptionLengthString, {descriptionMax}));
    else
        return false;
    return true;
}

SearchTextLimits SearchTextLimits::FromTables() { return {TableKingdom::GetData(1), TableInitTable::GetData(1)}; }

bool SearchTextAccepted(const std::string& text, int searchType, int emptyStringNo, const SearchTextLimits& limits) {
    if (text.empty()) {
        FailureToast(UpperServices::UIString(emptyStringNo));
        return false;
    }
    // A nickname is measured as the nickname rules measure it, in UTF-16 units;
    // a kingdom name in characters, as the kingdom forms count it.
    const int length = searchType == 1 ? utf8::Utf16Length(text) : static_cast<int>(utf8::CharacterCount(text));
    // Both bounds are allowed: with limits 2 and 8, lengths 2 and 8 pass while 1 and 9 are toasted
    // with both numbers.
    auto within = [length](int stringNo, int minimum, int maximum) {
        if (length >= minimum && length <= maximum) return true;
        FailureToast(UIWith(stringNo, {minimum, maximum}));
        return false;
    };
    if (searchType == 1) {
        const TableInitTableData* init = limits.initTableData;
        // Without the row there is nothing to measure against, so the length is accepted
        // unchecked.
        return !init || within(kNickLengthString, init->nickNameLimitMin(), init->nickNameLimitMax());
    }
    if (searchType == 0) {
        const TableKingdomData* rules = limits.kingdomTableData;
        return !rules || within(kNameLengthString, rules->kingdomNameLimitMin(), rules->kingdomNameLimitMax());
    }
    // Other search types have no length rule here; being non-empty is enough.
    return true;
}

// If the popup is not found, nothing opens and `take` is never called, so a caller must not wait
// for an answer.
void PickLocation(int current, std::function<void(int tableNo)> take) {
    auto* popup = dynamic_cast<LocationSelectPopup*>(PopupBase::FindPopup(UIPopupNo::kLocationSelectPopup));
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetLocationSelectAction([take = std::move(take)](int tableNo) {
        // The test of `take` matters because calling an empty std::function throws.
        if (TableCounntyCodeString::GetData(tableNo) && take) take(tableNo);
    });
    popup->SetSelected(current);
}

// Parts are handed over in the fixed order below, whatever the order in `chosen`. `take` is called
// without a test, so it must hold a function.
void TakeMarks(const OrderedMap<LogoType, int>& chosen, const std::function<void(LogoType, int)>& take, const char* viewName) {
    for (LogoType type : {LogoType::Pattern, LogoType::PatternColor, LogoType::Symbol, LogoType::SymbolColor, LogoType::Border}) {
        if (const int* tableNo = chosen.Find(type)) take(type, *tableNo);
        else Debug::LogErrorOnLocal(std::string("[") + viewName + "] SetKingdomMarkTableNoData, No data. logoType= " + EnumName(type));
    }
}

KingdomMarkSettingPopup* OpenMarkSettingPopup() {
    auto* popup = dynamic_cast<KingdomMarkSettingPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomMarkSettingPopup));
    // Opened before it is returned, so the caller only has to test for null and then fill it in.
    if (popup) popup->OpenDefaultPopup();
    return popup;
}

}  // namespace krov::kingdom_form
