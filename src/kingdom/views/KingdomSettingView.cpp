/*
 * Edits a kingdom's description, emblem, join conditions, member limit and location, and sends
 * them to the server in one request. SetDataWithOpen copies the saved values into _marks,
 * _optionIndex and _location; the buttons change these copies, so opening the view again through
 * it drops what was not sent. SettingButtonClick checks the form, leaves at once if nothing
 * differs, and otherwise has the description validated by request before Save sends the form.
 * Buying an emblem part stands apart: it is a request of its own and does not wait for the setting
 * button.
 */
#include "kingdom/views/KingdomSettingView.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UpperServices.h"
#include "framework/Utf8.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/marks/KingdomMarkSettingPopup.h"
#include "kingdom/views/KingdomFormParts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/KingdomCardRequests.h"
#include "net/http/KingdomRequests.h"
#include "rules/WealthRules.h"
#include "state/KingdomData.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/LocationTables.h"
#include "widgets/KingdomMarkItem.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr int kEmptyDescriptionString = 450;
constexpr int kDescriptionLengthString = 451;
constexpr int kTooManyMembersString = 452;
// SettingButtonClick compares the saved and the chosen emblem over this list, so a part left out
// here could change without being noticed.
constexpr LogoType kLogoTypes[] = {LogoType::Pattern, LogoType::PatternColor, LogoType::Symbol, LogoType::SymbolColor,
                                   LogoType::Border};
// Entry key - 1 belongs to option key: key 1 is the join type, key 4 the member limit.
// SetDataWithOpen fills _optionIndex by the same keys, so both orders must agree.
constexpr KingdomFilterType kOptionFilters[] = {KingdomFilterType::SettingType, KingdomFilterType::SettingLV,
                                                KingdomFilterType::SettingShow, KingdomFilterType::SettingMembers};

}  // namespace

void KingdomSettingView::OnInitialize() {
    engine::Ref<KingdomSettingView> self(this);
    _kingdomTableData = TableKingdom::GetData(1);
    auto rows = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kOptionButtonsParent));
    // With four entries in kOptionFilters, kCount may be at most 5, or the read at key - 1 would
    // pass the array's end.
    for (int key = 1; key < static_cast<int>(OptionButtons::kCount); ++key) {
        _filters[key] = TableKingdomFilter::GetKingdomFilterByFilterType(kOptionFilters[key - 1]);
        auto parts = TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(rows, key));
        Bind(ButtonOf(PartOf<engine::GameObject>(parts, static_cast<int>(OptionButtonParts::kLeftButton))), [self, key] {
            if (self) self->OptionButtonClick(key, -1);
        });
        Bind(ButtonOf(PartOf<engine::GameObject>(parts, static_cast<int>(OptionButtonParts::kRightButton))), [self, key] {
            if (self) self->OptionButtonClick(key, 1);
        });
    }
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kSettingButton)), [self] {
        if (self) self->SettingButtonClick();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomMarkSettingButton)), [self] {
        if (self) self->KingdomMarkSettingButtonClick();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomLocationSettingButton)), [self] {
        if (self) self->KingdomLocationSettingButtonClick();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), [self] {
        if (self) self->BackButtonClick();
    });
}

// Both refusals come before a member is changed, so a failed call leaves the view and its earlier
// data as they were.
void KingdomSettingView::SetDataWithOpen(std::shared_ptr<KingdomData> kingdomData) {
    if (!kingdomData) {
        Debug::LogError("[KingdomSettingPopup] SetDataWithOpen, kingdomData is null");
        return;
    }
    auto marks = kingdomData->GetKingdomCurrentMarkTableNoDictionary();
    if (!marks) {
        Debug::LogError("[KingdomSettingPopup] SetDataWithOpen, _kingdomMarkTableNoDictionary is null");
        return;
    }
    _kingdomData = std::move(kingdomData);
    // A copy, because choices made here must not alter the saved emblem that SettingButtonClick
    // later compares them with.
    _marks = *marks;
    // These are indexes into each filter's choices, not values: a member limit index of 2 means
    // the third entry of filterValueList.
    _optionIndex = {{1, _kingdomData->kingdomJoinTypeIndex()},
                    {2, _kingdomData->kingdomJoinConditionLvIndex()},
                    {3, _kingdomData->kingdomJoinConditionTierIndex()},
                    {4, _kingdomData->kingdomMaxMemberCountIndex()}};
    _location = _kingdomData->kingdomLocationIndex();
    OpenView();
    if (auto* input = GetPart<engine::UIInput>(Parts::kKingdomDescriptionInput))
        input->SetValue(_kingdomData->kingdomDescription());
    SetMarkUI();
    SetUI();
}

void KingdomSettingView::OpenView() { ContentsUIBase::OpenView(); }

// Also runs after a purchase, when the top bar has to show the kingdom points anew. The emblem is
// drawn apart, by SetMarkUI.
void KingdomSettingView::SetUI() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData({FixedUI::InfoType::kKingdomPoint});
    SetAllOptionUI();
    SetLocationLabelUI();
}

void KingdomSettingView::SetAllOptionUI() {
    for (const auto& [key, filter] : _filters) SetOptionUI(key);
}

void KingdomSettingView::SetMarkUI() {
    if (auto* mark = GetPart<engine::GameObject>(Parts::kKingdomMark))
        if (auto* item = mark->GetComponentInChildren<KingdomMarkItem>(true)) item->SetData(&_marks);
}

void KingdomSettingView::SetLocationLabelUI() {
    if (auto* location = GetPart<engine::UILabel>(Parts::kKingdomLocation))
        location->SetText(TableCounntyCodeString::GetLocationStringText(_location));
}

// The popup starts from the kingdom's saved emblem, not from a choice here not yet sent.
void KingdomSettingView::KingdomMarkSettingButtonClick() {
    auto* popup = kingdom_form::OpenMarkSettingPopup();
    if (!popup) return;
    popup->SetData(_kingdomData);
    engine::Ref<KingdomSettingView> self(this);
    // A chosen emblem is kept in this view until the settings are sent, while a purchase, through
    // the second callback, goes out as a request at once.
    popup->SetMarkTableNoDataAction([self](const OrderedMap<LogoType, int>& chosen) {
        if (self) self->SetKingdomMarkTableNoData(chosen);
    });
    popup->SetMarkBuyAction([self](int tableNo, LogoType logoType) {
        if (self) self->KingdomMarkBuy(tableNo, logoType);
    });
}

void KingdomSettingView::SetKingdomMarkTableNoData(const OrderedMap<LogoType, int>& chosen) {
    // Parts are stored one by one, so a part TakeMarks does not hand over keeps its former table
    // number.
    kingdom_form::TakeMarks(chosen, [this](LogoType type, int tableNo) { _marks.Set(type, tableNo); }, "KingdomSettingPopup");
    SetMarkUI();
}

// Tests the purchase before sending it. An unknown part, a kingdom level below the part's limit or
// a part already owned ends it silently; too little wealth shows a toast.
void KingdomSettingView::KingdomMarkBuy(int tableNo, LogoType logoType) {
    const auto offer = TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(tableNo, logoType);
    if (!offer || !_kingdomData || _kingdomData->kingdomLevel() < offer->kingdomLvLimit ||
        _kingdomData->HasMark(offer->logoType, offer->tableNo))
        return;
    // A negative value is raised to 0 before the cast, since -1 as an unsigned 64-bit number would
    // be a price no kingdom could pay. Wealth type NONE means a price of 0.
    const uint64_t price = offer->wealthType != WealthType::NONE ? static_cast<uint64_t>(std::max(offer->wealthValue, 0)) : 0;
    if (_kingdomData->GetKingdomWealthQuantity(offer->wealthType) < price)
        return FailureToast(TextFormat::Format(UpperServices::UIString(kLackOfWealthString), {KROVUtil::GetWealthName(offer->wealthType)},
                                               TextFormat::MissingArgument::Empty));
    engine::Ref<KingdomSettingView> self(this);
    KingdomCardRequests::instance().RequestKingdomMarkBuy(_kingdomData->kingdomNo(), offer->logoType, offer->tableNo, [self] {
        // The popup is looked up again when the answer comes, as it may have been closed
        // meanwhile. Its refresh and the sound do not depend on this view still being there.
        if (auto* popup = dynamic_cast<KingdomMarkSettingPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomMarkSettingPopup)))
            popup->RefreshUI();
        if (self) self->SetUI();
        ResourceLoader::PlayEffectSound("Sound/Se/", "success_sound", false, 1, 0, 0, 1);
    });
}

void KingdomSettingView::KingdomLocationSettingButtonClick() {
    engine::Ref<KingdomSettingView> self(this);
    // The picker starts from the location chosen here, which may not be saved yet.
    kingdom_form::PickLocation(_location, [self](int tableNo) {
        if (self) self->SetLocationSelectTableNo(tableNo);
    });
}

void KingdomSettingView::SetLocationSelectTableNo(int tableNo) {
    if (!TableCounntyCodeString::GetData(tableNo)) return;
    _location = tableNo;
    SetLocationLabelUI();
}

void KingdomSettingView::CloseView() { ContentsUIBase::CloseView(); }

void KingdomSettingView::SetOptionUI(int key) {
    auto rows = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kOptionButtonsParent));
    auto parts = TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(rows, key));
    if (auto* label = PartOf<engine::UILabel>(parts, static_cast<int>(OptionButtonParts::kLabel)))
        label->SetText(kingdom_form::OptionText(_filters[key], _optionIndex[key]));
}

void KingdomSettingView::OptionButtonClick(int key, int step) {
    auto index = _optionIndex.find(key);
    // Without a stored index there is nothing to step, and the press does nothing.
    if (index == _optionIndex.end()) return;
    auto filter = _filters.find(key);
    index->second = kingdom_form::WrapOptionIndex(filter != _filters.end() ? filter->second : nullptr, index->second, step);
    SetOptionUI(key);
}

int KingdomSettingView::Option(OptionButtons key) const {
    auto found = _optionIndex.find(static_cast<int>(key));
    return found != _optionIndex.end() ? found->second : 0;
}

// The local checks run first, so a request goes out only for a form that passes them and differs
// from the saved state. A failed check shows its own toast and keeps the view open.
void KingdomSettingView::SettingButtonClick() {
    if (!_kingdomData) return;
    auto* input = GetPart<engine::UIInput>(Parts::kKingdomDescriptionInput);
    const std::string description = input ? input->value() : "";
    const int limit = _kingdomTableData ? _kingdomTableData->kingdomExplanationLimitString() : 0;
    if (description.empty()) return Toast(UpperServices::UIString(kEmptyDescriptionString));
    // Counted in characters, not bytes: ten letters "é" can take 20 bytes in UTF-8 but count as
    // 10.
    if (static_cast<int>(utf8::CharacterCount(description)) > limit)
        return Toast(TextFormat::Format(UpperServices::UIString(kDescriptionLengthString), {limit},
                                        TextFormat::MissingArgument::Empty));
    const TableKingdomFilterData* members = _filters[static_cast<int>(OptionButtons::kMaxMembers)];
    const int memberIndex = Option(OptionButtons::kMaxMembers);
    // The new limit must not lie below the present number of members: with 42 members a choice of
    // 30 is refused and one of 42 passes. The index is tested against the list before it is read;
    // outside it, this check is skipped.
    if (members && memberIndex >= 0 && static_cast<size_t>(memberIndex) < members->filterValueList().size() &&
        members->filterValueList()[static_cast<size_t>(memberIndex)] < _kingdomData->kingdomMemberCount())
        return Toast(UpperServices::UIString(kTooManyMembersString));

    auto current = _kingdomData->GetKingdomCurrentMarkTableNoDictionary();
    // Without a saved emblem this starts as false, and testing it first in the loop prevents a
    // read through the null pointer. A part missing on either side counts as a difference.
    bool sameMarks = current != nullptr;
    for (LogoType type : kLogoTypes)
        if (sameMarks && (!current->Find(type) || !_marks.Find(type) || *current->Find(type) != *_marks.Find(type)))
            sameMarks = false;
    const bool unchanged = sameMarks && Option(OptionButtons::kJoinType) == _kingdomData->kingdomJoinTypeIndex() &&
                           Option(OptionButtons::kRequiredLv) == _kingdomData->kingdomJoinConditionLvIndex() &&
                           Option(OptionButtons::kRequiredShow) == _kingdomData->kingdomJoinConditionTierIndex() &&
                           memberIndex == _kingdomData->kingdomMaxMemberCountIndex() &&
                           _location == _kingdomData->kingdomLocationIndex() &&
                           description == _kingdomData->kingdomDescription();
    // Comes after the text checks, so even an untouched form with an empty description gets the
    // toast instead of closing.
    if (unchanged) return BackButtonClick();

    auto mark = [this](LogoType type) {
        // A part with no table number is sent as 0.
        const int* tableNo = _marks.Find(type);
        return tableNo ? *tableNo : 0;
    };
    // Holds the form as it stood at the press. The callback below keeps its own copy, so a button
    // pressed while validation runs does not change what is saved. Save reads marks and options by
    // position, so their order must match its arguments.
    const Setting setting{description,
                          {mark(LogoType::Pattern), mark(LogoType::PatternColor), mark(LogoType::Symbol),
                           mark(LogoType::SymbolColor), mark(LogoType::Border)},
                          {Option(OptionButtons::kJoinType), Option(OptionButtons::kRequiredLv),
                           Option(OptionButtons::kRequiredShow), memberIndex},
                          _location};
    engine::Ref<KingdomSettingView> self(this);
    // The name is left empty because this form edits the description alone; the answer still
    // carries flags for a name, and the verdict takes them in.
    KingdomRequests::instance().RequestKingdomWordsValidation(
        "", description,
        [self, setting](bool namePunctuation, bool nameWhitespace, bool nameProhibited, bool nameLength,
                            bool nameUsed, const std::optional<std::string>& nameWords, bool descPunctuation,
                            bool descProhibited, bool descLength, const std::optional<std::string>& descWords) {
            if (!self) return;
            const kingdom_form::WordsVerdict verdict{namePunctuation, nameWhitespace,  nameProhibited,
                                                     nameLength,      nameUsed,        nameWords.value_or(""),
                                                     descPunctuation, descProhibited,  descLength,
                                                     descWords.value_or("")};
            // A true result stops here, so the view stays open with the entered values.
            if (!kingdom_form::ReportRefusedWords(verdict, self->_kingdomTableData)) self->Save(setting);
        });
}

// Sends the stored form rather than the view's present choices; just the kingdom number is read
// from _kingdomData at this point.
void KingdomSettingView::Save(const Setting& setting) {
    if (!_kingdomData) return;
    engine::Ref<KingdomSettingView> self(this);
    KingdomRequests::instance().RequestSettingKingdom(
        _kingdomData->kingdomNo(), setting.description, setting.marks[0], setting.marks[1], setting.marks[2], setting.marks[3],
        setting.marks[4], setting.options[0], setting.options[1], setting.options[2], setting.options[3], setting.location, [self] {
            // The view is left when the answer arrives, not when the request is sent.
            if (self) self->BackButtonClick();
        });
}

void KingdomSettingView::BackButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov
