/*
 * Turns a kingdom history entry into one line of text and puts it on the label of a list row.
 * KingdomHistorySimpleInfoData composes the text once, in its constructor, and the row later reads
 * the finished string. A history, unit or wealth type without a wording gives an empty string, not
 * an error.
 */
#include "kingdom/cards/KingdomHistorySimpleInfo.h"

#include "engine/ui/Widgets.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "kingdom/views/KingdomViewParts.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/kingdom/KingdomHistoryData.h"
#include "tables/battle/CardTables.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {

using kingdom_view::UI;

// A card number without a table row gives an empty name, so the sentence around it is still
// composed.
std::string CardName(int cardTableNo) {
    const TableCardData* row = TableCard::GetData(cardTableNo);
    return row ? row->nameText() : std::string();
}

// The card a special restyles; none when no special lists it.
std::string OriginCardName(int specialCardTableNo) {
    auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CardSpecialData>(
        TableCustomDataManager::kCardSpecialData);
    return index ? CardName(index->GetOriginCardTableNoBySpecialCardTableNo(specialCardTableNo)) : std::string();
}

std::string Filled(int stringNo, std::vector<FormatArgument> arguments) {
    // Arguments are matched by position, so their order at each call is tied to the wording of
    // that string number.
    return TextFormat::Format(UI(stringNo), std::move(arguments));
}

std::string HistoryText(const KingdomHistoryData& entry) {
    // Two server numbers far apart differ by more than a 32-bit number holds.
    const int64_t gained = static_cast<int64_t>(entry.afterQuantity()) - entry.beforeQuantity();
    // The quantities give a signed change: 100 before and 350 after make gained 250, and a fall
    // from 350 to 100 makes it -250.
    switch (entry.historyType()) {
        case KingdomHistoryType::LevelUp:
            return Filled(49, {entry.beforeLevel(), entry.afterLevel()});
        case KingdomHistoryType::NonUnitLevelUp:
            // Camp and Guardian have a string each; another unit type leaves the line empty.
            if (entry.cardType() == UnitSummonType::Camp) return Filled(50, {entry.beforeLevel(), entry.afterLevel()});
            if (entry.cardType() == UnitSummonType::Guardian) return Filled(51, {entry.beforeLevel(), entry.afterLevel()});
            return "";
        case KingdomHistoryType::BuyCard:
            return Filled(54, {CardName(entry.cardTableNo())});
        case KingdomHistoryType::CardLevelUp:
            return Filled(52, {CardName(entry.cardTableNo()), entry.beforeLevel(), entry.afterLevel()});
        // The empty nickname still takes its place as the first argument. Without it the card name
        // and the amount would each move up one position.
        case KingdomHistoryType::KingdomDonation:
            // A nickname is the player's own words: drawn as typed; no nickname is written as nothing.
            return Filled(53, {entry.nick().value_or(std::string()), CardName(entry.cardTableNo()), gained});
        case KingdomHistoryType::BuySpecial:
            // The table number here is that of the special. The line names the card it belongs to
            // first, then the special itself.
            return Filled(55, {OriginCardName(entry.cardTableNo()), CardName(entry.cardTableNo())});
        case KingdomHistoryType::KingdomBox:
            // For a box the wealth type decides which fields count: a card uses name and amount, a
            // special the name alone, and experience and points the amount alone, written in price
            // form.
            switch (entry.wealthType()) {
                case WealthType::Card: return Filled(57, {CardName(entry.cardTableNo()), gained});
                case WealthType::Special: return Filled(100, {CardName(entry.cardTableNo())});
                case WealthType::KingdomExp: return Filled(98, {Util::GetPriceStringFromValue(gained)});
                case WealthType::KingdomPoint: return Filled(99, {Util::GetPriceStringFromValue(gained)});
                default: return "";
            }
        default:
            return "";
    }
}

}  // namespace

// The entry is read here and not kept, so later changes to it do not reach the text.
KingdomHistorySimpleInfoData::KingdomHistorySimpleInfoData(const KingdomHistoryData& kingdomHistoryData)
    : _text(HistoryText(kingdomHistoryData)) {}

void KingdomHistorySimpleInfo::OnInitialize() { _label = GetPart<engine::UILabel>(Parts::kLabel); }

void KingdomHistorySimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    // Data of another type casts to null; the label is then left untouched.
    _kingdomHistorySimpleInfoData = std::dynamic_pointer_cast<KingdomHistorySimpleInfoData>(data);
    // A row of a layout without its label shows nothing rather than crash.
    if (_kingdomHistorySimpleInfoData && _label) _label->SetText(_kingdomHistorySimpleInfoData->text());
}

}  // namespace krov
