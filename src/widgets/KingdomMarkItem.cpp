/*
 * Turns five logo table numbers into three sprite names and shows either the emblem or the
 * placeholder. The SetData overloads for a kingdom hand their map to the map overload, which
 * checks it and calls the one taking five numbers. That one resolves the names through
 * SetKingdomLogoResource and lets SetUI apply them. Both outcomes run Initialize before they touch
 * the child objects.
 */
#include "widgets/KingdomMarkItem.h"

#include <array>

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/SocialEnums.h"
#include "state/KingdomData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "tables/content/KingdomTables.h"

namespace krov {

namespace {
// The order is a contract: it matches the parameters of the five-number SetData, and the same
// index is used for table numbers and names.
constexpr std::array<LogoType, 5> kMarkParts{LogoType::Pattern, LogoType::PatternColor, LogoType::Symbol,
                                             LogoType::SymbolColor, LogoType::Border};
// Every emblem has one entry per part.
constexpr size_t kFullMarkEntryCount = kMarkParts.size();
}  // namespace

void KingdomMarkItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _noKingdomMarkObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kNoKingdomMark));
    _kingdomMarkObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kKingdomMark));
    // The emblem's parts are numbered in a map of their own, so kSymbol = 2 is distinct from
    // kKingdomMark = 2.
    auto markParts = TREE::GetChildList<engine::GameObject>(_kingdomMarkObject);
    _patternSprite = PartOf<engine::UISprite>(markParts, static_cast<int>(KingdomMarkParts::kPattern));
    _symbolSprite = PartOf<engine::UISprite>(markParts, static_cast<int>(KingdomMarkParts::kSymbol));
    _frameSprite = PartOf<engine::UISprite>(markParts, static_cast<int>(KingdomMarkParts::kFrame));
}

void KingdomMarkItem::SetData(const MarkTableNoDictionary* kingdomMarkTableNoDictionary) {
    if (!kingdomMarkTableNoDictionary) {
        Debug::LogWarning("[KingdomMarkItem] SetData, kingdomMarkTableNoDictionary is null");
        SetNoKingdomMarkObjectActive();
        return;
    }
    // Only the number of entries is tested here; which parts they are for is found out in the loop
    // below.
    if (kingdomMarkTableNoDictionary->size() < kFullMarkEntryCount) {
        SetNoKingdomMarkObjectActive();
        return;
    }
    // A part that the map lacks is logged, keeps the number 0 and is still looked up, so the logo
    // table decides whether an emblem can be shown.
    std::array<int, kFullMarkEntryCount> tableNos{};
    for (size_t i = 0; i < kMarkParts.size(); ++i) {
        if (const int* tableNo = kingdomMarkTableNoDictionary->Find(kMarkParts[i]))
            tableNos[i] = *tableNo;
        else
            Debug::LogError("[KingdomMarkItem] SetData, kingdomMarkTableNoDictionary not contain LogoType." +
                            EnumName(kMarkParts[i]));
    }
    SetData(tableNos[0], tableNos[1], tableNos[2], tableNos[3], tableNos[4]);
}

// The getter's result lives until the end of the full expression, so the raw pointer stays valid
// during the call.
void KingdomMarkItem::SetData(const KingdomData& kingdom) { SetData(kingdom.GetKingdomCurrentMarkTableNoDictionary().get()); }

void KingdomMarkItem::SetData(const KingdomBaseData& kingdom) {
    SetData(kingdom.kingdomMarkTableNoDictionary().get());
}

void KingdomMarkItem::SetData(int patternIndex, int patternColorIndex, int symbolIndex, int symbolColorIndex,
                              int frameIndex) {
    Initialize();
    SetKingdomMarkObjectsActive(true);
    const std::array<int, kFullMarkEntryCount> tableNos{patternIndex, patternColorIndex, symbolIndex, symbolColorIndex,
                                                        frameIndex};
    // Names are gathered locally first. If one of the five fails, the placeholder appears and the
    // stored sprite names keep their earlier values, never a mix of two emblems.
    std::array<std::string, kFullMarkEntryCount> names;
    for (size_t i = 0; i < kMarkParts.size(); ++i) {
        if (!SetKingdomLogoResource(tableNos[i], kMarkParts[i], names[i])) {
            SetKingdomMarkObjectsActive(false);
            return;
        }
    }
    // A shape and its colour form one sprite name: "a", "b", "c", "d", "e" become "ab", "cd" and
    // "e".
    _patternSpriteName = names[0] + names[1];
    _symbolSpriteName = names[2] + names[3];
    _frameSpriteName = names[4];
    SetUI();
}

// On false, resourceName is left untouched.
bool KingdomMarkItem::SetKingdomLogoResource(int tableNo, LogoType logoType, std::string& resourceName) {
    auto offer = TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(tableNo, logoType);
    if (!offer) {
        Debug::LogErrorWithAdditionalData(
            "[KingdomMarkItem] SetKingdomLogoResource, tempKingdomLogoUnitData == null. logoType= " +
                EnumName(logoType) + ", index= ",
            std::to_string(tableNo));
        return false;
    }
    resourceName = offer->resourceName;
    return true;
}

void KingdomMarkItem::SetUI() {
    if (_patternSprite) _patternSprite->spriteName = _patternSpriteName;
    if (_symbolSprite) _symbolSprite->spriteName = _symbolSpriteName;
    if (_frameSprite) _frameSprite->spriteName = _frameSpriteName;
    SetKingdomMarkObjectsActive(true);
}

void KingdomMarkItem::SetNoKingdomMarkObjectActive() {
    // This can be the first call on the item, when the object pointers are still null.
    Initialize();
    SetKingdomMarkObjectsActive(false);
}

// Keeps the two objects exclusive: one is shown exactly when the other is hidden.
void KingdomMarkItem::SetKingdomMarkObjectsActive(bool hasMark) {
    if (_kingdomMarkObject) _kingdomMarkObject->SetActive(hasMark);
    if (_noKingdomMarkObject) _noKingdomMarkObject->SetActive(!hasMark);
}

// Reads the placeholder's own flag, so a hidden ancestor does not change the answer. Before
// Initialize the pointer is null and the result is false.
bool KingdomMarkItem::isNoKingdomMarkShown() const {
    return _noKingdomMarkObject && _noKingdomMarkObject->activeSelf();
}

}  // namespace krov
