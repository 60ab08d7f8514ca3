/*
 * Drives the kingdom founding form from opening to the create request. OnInitialize binds widgets
 * and filter rows once, OpenView decides whether the player may found at all, and ResetData then
 * puts the form into its starting state. Marks, options and location live in the view's fields:
 * the click handlers change a field and redraw only what it affects. Pressing create checks the
 * input locally, has the server judge the words, and only after that verdict sends the founding
 * request with the choices as they stood at the press.
 */
#include "kingdom/views/KingdomCreateView.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/UpperServices.h"
#include "framework/Utf8.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/marks/KingdomMarkSettingPopup.h"
#include "kingdom/views/KingdomFormParts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/scene/LobbyMain.h"
#include "net/http/KingdomRequests.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "rules/WealthRules.h"
#include "state/DeckRecords.h"
#include "state/KingdomData.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/LocationTables.h"
#include "widgets/KingdomMarkItem.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

using namespace kingdom_view;

namespace {

// Numbers of the UI texts shown when opening or founding is refused.
constexpr int kLevelTooLowString = 425;
constexpr int kTierTooLowString = 426;
constexpr int kRejoinWaitString = 786;
constexpr int kEmptyNameString = 428;
constexpr int kNameLengthString = 429;
constexpr int kEmptyDescriptionString = 430;
constexpr int kDescriptionLengthString = 431;
constexpr int kNotEnoughString = 702;
// Added to the rejoin wait, so the form opens one second after the table's wait has run out.
constexpr int64_t kRejoinGraceMs = 1000;
constexpr LogoType kLogoTypes[] = {LogoType::Pattern, LogoType::PatternColor, LogoType::Symbol, LogoType::SymbolColor,
                                   LogoType::Border};
// Ordered like OptionButtons: the filter for key k sits at index k - 1, so kRequiredLv (2) reads
// index 1, SettingLV. Reordering one list without the other would attach options to the wrong
// rows.
constexpr KingdomFilterType kOptionFilters[] = {KingdomFilterType::SettingType, KingdomFilterType::SettingLV,
                                                KingdomFilterType::SettingShow, KingdomFilterType::SettingMembers};

// A placeholder left without an argument is formatted as empty text.
std::string UIWith(int no, std::vector<FormatArgument> arguments) {
    return TextFormat::Format(UI(no), arguments, TextFormat::MissingArgument::Empty);
}

}  // namespace

void KingdomCreateView::OnInitialize() {
    // The click handlers below hold this Ref and test it before calling into the view, so a click
    // that outlives the view does nothing.
    engine::Ref<KingdomCreateView> self(this);
    if (auto* mark = GetPart<engine::GameObject>(Parts::kKingdomMark)) _kingdomMarkItem = mark->GetComponentInChildren<KingdomMarkItem>(true);
    _kingdomLocationLabel = GetPart<engine::UILabel>(Parts::kLocationLabel);
    _kingdomNameInput = GetPart<engine::UIInput>(Parts::kNameInput);
    _kingdomDescriptionInput = GetPart<engine::UIInput>(Parts::kDescriptionInput);
    // The price label is looked up among the create button's own children, since its part number 1
    // would mean the kingdom mark among the view's parts.
    auto price = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kCreateButton));
    _kingdomCreateWealthValue = PartOf<engine::UILabel>(price, static_cast<int>(CreateButtonParts::kValue));
    auto rows = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kOptionButtonsParent));
    // Keys run from 1 to 4, as kCount is 5. The same key then finds the filter row, the widgets
    // and the chosen index of an option.
    for (int key = 1; key < static_cast<int>(OptionButtons::kCount); ++key) {
        _kingdomFilterTableDataDictionary[key] = TableKingdomFilter::GetKingdomFilterByFilterType(kOptionFilters[key - 1]);
        auto parts = TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(rows, key));
        OptionButtonPart& row = _kingdomOptionUIDictionary[key];
        row.leftButton = PartOf<engine::GameObject>(parts, static_cast<int>(OptionButtonParts::kLeftButton));
        row.rightButton = PartOf<engine::GameObject>(parts, static_cast<int>(OptionButtonParts::kRightButton));
        row.label = PartOf<engine::UILabel>(parts, static_cast<int>(OptionButtonParts::kLabel));
        // The key is captured by value, so each button keeps the row it was bound for after the
        // loop has moved on.
        Bind(ButtonOf(row.leftButton), [self, key] {
            if (self) self->OptionButtonClick(key, -1);
        });
        Bind(ButtonOf(row.rightButton), [self, key] {
            if (self) self->OptionButtonClick(key, 1);
        });
    }
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kCreateButton)), [self] {
        if (self) self->KingdomCreateButtonClick();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomMarkSettingButton)), [self] {
        if (self) self->KingdomMarkSettingButtonClick();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kLocationBrowseButton)), [self] {
        if (self) self->KingdomLocationBrowserButtonClick();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), [self] {
        if (self) self->BackButtonClick();
    });
}

// Opens the form only when level, tier and rejoin wait all allow it. The checks run in that order
// and the first one that fails shows its toast and ends the call, so the player hears of one
// obstacle at a time.
void KingdomCreateView::OpenView() {
    // The founding rules are kingdom row 1 as the first opening found it.
    if (!_kingdomTableData) _kingdomTableData = TableKingdom::GetData(1);
    auto user = StorageUser::instance().userData();
    const TableKingdomData* rules = _kingdomTableData;
    // Without user data or the rule row there is nothing to check against, and the view stays
    // closed with no message.
    if (!user || !rules) return;
    auto toast = [](const std::string& text) { UpperServices::ShowToast(text, 0.75f, 0.0f); };
    if (user->level() < rules->requiredLV()) return toast(UIWith(kLevelTooLowString, {rules->requiredLV()}));
    if (static_cast<int>(user->tier()) < rules->requiredRank())
        return toast(UIWith(kTierTooLowString, {KROVUtil::GetTierName(static_cast<LadderTier>(rules->requiredRank()))}));
    // An empty withdrawal time means no wait applies.
    const std::string withdrawn = user->privateUserData() ? user->privateUserData()->kingdomWithdrawTime() : "";
    if (!withdrawn.empty()) {
        std::optional<DateTime> rejoin;
        try {
            // The table's wait is in seconds, and the LL suffix makes the product 64-bit before it
            // can overflow an int. A wait of 3600 gives 3,600,000 ms plus 1000 ms, so rejoining is
            // possible 3601 seconds after the withdrawal.
            rejoin = Util::ConvertUnixTimeToDateTime(withdrawn) +
                     TimeSpan::FromMilliseconds(rules->waitTimeForRejoin() * 1000LL + kRejoinGraceMs);
        } catch (const NumberFormatError&) {
            // An unreadable time holds nobody back; the server still judges the founding.
            Debug::LogError("[KingdomCreateView] OpenView, kingdomWithdrawTime is unreadable: " + withdrawn);
        }
        // Server time is compared rather than the device clock, so changing the device's time does
        // not shorten the wait.
        const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
        // At exactly the rejoin moment the form opens; before it, the toast shows the time still
        // left.
        if (rejoin && now < *rejoin)
            return toast(UIWith(kRejoinWaitString, {KROVUtil::GetDisplayTimeString(TimeSpan::Between(now, *rejoin))}));
    }
    ContentsUIBase::OpenView();
    // Reached only after the checks have passed, so a refused opening leaves the lobby units as
    // they were.
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetLobbyUnitActive(false);
    // Marks and location are reset here and not in ResetData, which draws them and so has to run
    // afterwards.
    for (LogoType type : kLogoTypes) _kingdomMarkTableNoDictionary[type] = 1;
    _selectedLocationTableNo = 0;
    ResetData();
}

void KingdomCreateView::CloseView() { ContentsUIBase::CloseView(); }

// Sets option indexes and cost before the draw calls, because those read the fields. The name and
// description typed at an earlier opening are cleared as well.
void KingdomCreateView::ResetData() {
    // Covers the keys OnInitialize filled. An option whose filter row is missing starts at 0.
    for (const auto& [key, filter] : _kingdomFilterTableDataDictionary)
        _kingdomOptionIdxDictionary[key] = filter ? filter->filterBaseValue() : 0;
    for (engine::UIInput* field : {_kingdomNameInput, _kingdomDescriptionInput})
        if (field) field->SetValue("");
    DrawMark();
    _kingdomCreateCost = _kingdomTableData ? _kingdomTableData->requiredGold() : 0;
    for (const auto& [key, filter] : _kingdomFilterTableDataDictionary) DrawOption(key);
    DrawLocation();
    DrawPrice();
}

void KingdomCreateView::DrawMark() {
    if (_kingdomMarkItem)
        _kingdomMarkItem->SetData(Mark(LogoType::Pattern), Mark(LogoType::PatternColor), Mark(LogoType::Symbol),
                                  Mark(LogoType::SymbolColor), Mark(LogoType::Border));
}

void KingdomCreateView::DrawLocation() {
    if (_kingdomLocationLabel)
        _kingdomLocationLabel->SetText(TableCounntyCodeString::GetLocationStringText(_selectedLocationTableNo));
}

// Founding offers the free parts only: the popup works without a kingdom.
void KingdomCreateView::KingdomMarkSettingButtonClick() {
    auto* popup = kingdom_form::OpenMarkSettingPopup();
    if (!popup) return;
    // The popup starts from the marks currently chosen, so opening it again does not lose an
    // earlier choice.
    popup->SetData(Mark(LogoType::Pattern), Mark(LogoType::PatternColor), Mark(LogoType::Symbol),
                   Mark(LogoType::SymbolColor), Mark(LogoType::Border));
    engine::Ref<KingdomCreateView> self(this);
    popup->SetMarkTableNoDataAction([self](const OrderedMap<LogoType, int>& chosen) {
        if (self) self->SetKingdomMarkTableNoData(chosen);
    });
}

// Receives the popup's choice. TakeMarks hands each accepted part to the lambda, which stores it,
// and the mark is redrawn once at the end.
void KingdomCreateView::SetKingdomMarkTableNoData(const OrderedMap<LogoType, int>& chosen) {
    kingdom_form::TakeMarks(
        chosen, [this](LogoType type, int tableNo) { _kingdomMarkTableNoDictionary[type] = tableNo; },
        "KingdomCreateView");
    DrawMark();
}

void KingdomCreateView::KingdomLocationBrowserButtonClick() {
    engine::Ref<KingdomCreateView> self(this);
    // The current location goes in as the starting point, and the pick comes back through
    // SetLocationSelectTableNo.
    kingdom_form::PickLocation(_selectedLocationTableNo, [self](int tableNo) {
        if (self) self->SetLocationSelectTableNo(tableNo);
    });
}

void KingdomCreateView::SetLocationSelectTableNo(int tableNo) {
    // A number without a table row is ignored, which keeps the previous location and its label.
    if (!TableCounntyCodeString::GetData(tableNo)) return;
    _selectedLocationTableNo = tableNo;
    DrawLocation();
}

void KingdomCreateView::DrawOption(int key) {
    if (engine::UILabel* label = _kingdomOptionUIDictionary[key].label)
        label->SetText(kingdom_form::OptionText(_kingdomFilterTableDataDictionary[key], _kingdomOptionIdxDictionary[key]));
}

// Shows the cost in red when the player's gold does not cover it. With a cost of 1000, 999 gold
// gives red and exactly 1000 gives white.
void KingdomCreateView::DrawPrice() {
    engine::UILabel* price = _kingdomCreateWealthValue;
    if (!price) return;
    price->SetText(Util::GetPriceStringFromValue(static_cast<int32_t>(_kingdomCreateCost)));
    // The cost is raised to at least 0 before the unsigned cast; a negative value would otherwise
    // turn into a huge number that no amount of gold could meet.
    const bool short_ = StorageUser::instance().gold() < static_cast<uint64_t>(std::max(0, _kingdomCreateCost));
    price->color = short_ ? engine::Color{1, 0, 0, 1} : engine::Color::White();
}

int KingdomCreateView::optionIndex(OptionButtons key) const {
    // Uses find because operator[] would insert a missing key and is not available on a const map.
    // An unknown option reads as 0.
    auto found = _kingdomOptionIdxDictionary.find(static_cast<int>(key));
    return found != _kingdomOptionIdxDictionary.end() ? found->second : 0;
}

// Moves one option by step, -1 for the left button and 1 for the right. WrapOptionIndex needs the
// filter row, so a key without one is left unchanged.
void KingdomCreateView::OptionButtonClick(int key, int step) {
    auto filter = _kingdomFilterTableDataDictionary.find(key);
    if (filter == _kingdomFilterTableDataDictionary.end() || !filter->second) return;
    _kingdomOptionIdxDictionary[key] = kingdom_form::WrapOptionIndex(filter->second, _kingdomOptionIdxDictionary[key], step);
    DrawOption(key);
}

// Runs the local checks from name to description to gold, stopping at the first failure, so no
// request is sent for input already known to be refused.
void KingdomCreateView::KingdomCreateButtonClick() {
    const TableKingdomData* rules = _kingdomTableData;
    if (!rules) return;
    auto text = [](const engine::UIInput* field) { return field ? field->value() : std::string(); };
    // A copy of the whole form. The server's answer arrives later, and edits made in the meantime
    // must not change what was checked.
    Choice choice{text(_kingdomNameInput), text(_kingdomDescriptionInput), _kingdomMarkTableNoDictionary,
                  _kingdomOptionIdxDictionary, _selectedLocationTableNo};
    // Counts characters rather than bytes, so a name in a multi-byte script is held to the same
    // limits as a Latin one.
    const int nameLength = static_cast<int>(utf8::CharacterCount(choice.name));
    // Tested before the length so that an empty name gets its own message instead of the length
    // one.
    if (choice.name.empty()) return FailureToast(UI(kEmptyNameString));
    if (nameLength < rules->kingdomNameLimitMin() || nameLength > rules->kingdomNameLimitMax())
        return FailureToast(UIWith(kNameLengthString, {rules->kingdomNameLimitMin(), rules->kingdomNameLimitMax()}));
    if (choice.description.empty()) return FailureToast(UI(kEmptyDescriptionString));
    // The description has an upper limit only; its lower bound is the empty check above.
    if (static_cast<int>(utf8::CharacterCount(choice.description)) > rules->kingdomExplanationLimitString())
        return FailureToast(UIWith(kDescriptionLengthString, {rules->kingdomExplanationLimitString()}));
    if (StorageUser::instance().gold() < static_cast<uint64_t>(std::max(0, _kingdomCreateCost)))
        return FailureToast(UIWith(kNotEnoughString, {KROVUtil::GetWealthName(WealthType::Gold)}));
    engine::Ref<KingdomCreateView> self(this);
    KingdomRequests::instance().RequestKingdomWordsValidation(
        choice.name, choice.description,
        [self, choice, rules](bool namePunctuation, bool nameWhitespace, bool nameProhibited, bool nameLength, bool nameUsed,
                       const std::optional<std::string>& nameWords, bool descPunctuation, bool descProhibited,
                       bool descLength, const std::optional<std::string>& descWords) {
            // If the view is gone when the answer arrives, founding stops here and no create
            // request is sent.
            if (!self) return;
            const kingdom_form::WordsVerdict verdict{namePunctuation, nameWhitespace,  nameProhibited,
                                                     nameLength,      nameUsed,        nameWords.value_or(""),
                                                     descPunctuation, descProhibited,  descLength,
                                                     descWords.value_or("")};
            // ReportRefusedWords returns true for words that were refused, and the form then stays
            // open for correction.
            if (!kingdom_form::ReportRefusedWords(verdict, rules)) self->Create(choice);
        });
}

// Sends the founding request from the copied choice alone, without reading the widgets again. A
// mark or option missing from the copy is sent as 0.
void KingdomCreateView::Create(const Choice& choice) {
    auto mark = [&choice](LogoType type) {
        auto found = choice.marks.find(type);
        return found != choice.marks.end() ? found->second : 0;
    };
    auto option = [&choice](OptionButtons key) {
        auto found = choice.options.find(static_cast<int>(key));
        return found != choice.options.end() ? found->second : 0;
    };
    KingdomRequests::instance().RequestCreateKingdom(
        choice.name, mark(LogoType::Pattern), mark(LogoType::PatternColor), mark(LogoType::Symbol),
        mark(LogoType::SymbolColor), mark(LogoType::Border), option(OptionButtons::kJoinType),
        option(OptionButtons::kRequiredLv), option(OptionButtons::kRequiredShow), option(OptionButtons::kMaxMembers),
        choice.description, choice.location, [](const std::shared_ptr<KingdomData>& kingdom) {
            // Without a kingdom in the answer the form stays as it is. The callback captures
            // nothing from the view, so it also works once the view is gone.
            if (!kingdom) return;
            ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(kingdom->kingdomNo()));
            // Called after the new kingdom's page is opened, to drop the founding views from back
            // navigation; going back should not lead to a form for a player who now has a kingdom.
            RemoveKingdomCreateBaseView();
            Debug::LogWarning("kingdomData.kingdomNo : " + std::to_string(kingdom->kingdomNo()));
        });
}

void KingdomCreateView::RemoveKingdomCreateBaseView() {
    BackButton::RemoveView({UIViewNo::kKingdomView, UIViewNo::kKingdomCreateView});
}

void KingdomCreateView::BackButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov
