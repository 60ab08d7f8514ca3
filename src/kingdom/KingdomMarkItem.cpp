/*
 * Draws a kingdom emblem from five logo table rows, or shows a placeholder object in its place.
 * The map form of SetData unpacks the row numbers in the order of kParts and passes them to the
 * five-number form, which looks up a resource name for each row and joins them into three sprite
 * names. Initialize finds the layout's child objects on first use, and the emblem and placeholder
 * objects are switched as opposites.
 */
#include "kingdom/KingdomMarkItem.h"

#include "engine/Layout.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/SocialEnums.h"
#include "tables/content/KingdomTables.h"

namespace krov {

namespace {
// This order is shared: it matches the parameters of the five-number SetData and the positions in
// its names array. Moving an entry means changing both.
constexpr LogoType kParts[] = {LogoType::Pattern, LogoType::PatternColor, LogoType::Symbol, LogoType::SymbolColor,
                               LogoType::Border};
constexpr size_t kPartCount = std::size(kParts);
}  // namespace

void KingdomMarkItem::Initialize() {
    // Both drawing paths call this, so the lookup must run once only. The flag is set before the
    // search, which means that a layout lacking some parts isn't searched again.
    if (_isInitialize) return;
    _isInitialize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _noKingdomMark = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kNoKingdomMark));
    _kingdomMark = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kKingdomMark));
    // Without the emblem object the sprite pointers stay null, and SetData then skips them.
    if (!_kingdomMark) return;
    const auto sprites = TREE::GetChildList<engine::GameObject>(_kingdomMark);
    _patternSprite = PartOf<engine::UISprite>(sprites, static_cast<int>(KingdomMarkParts::kPattern));
    _symbolSprite = PartOf<engine::UISprite>(sprites, static_cast<int>(KingdomMarkParts::kSymbol));
    _frameSprite = PartOf<engine::UISprite>(sprites, static_cast<int>(KingdomMarkParts::kFrame));
}

void KingdomMarkItem::SetKingdomMarkObjectsActive(bool hasKingdomMark) {
    if (_kingdomMark) _kingdomMark->SetActive(hasKingdomMark);
    if (_noKingdomMark) _noKingdomMark->SetActive(!hasKingdomMark);
}

// Also false as long as Initialize hasn't found the emblem object.
bool KingdomMarkItem::isKingdomMarkShown() const { return _kingdomMark && _kingdomMark->activeSelf(); }

void KingdomMarkItem::SetNoKingdomMarkObjectActive() {
    // This may be the first call on the item, before the two objects have been looked up.
    Initialize();
    SetKingdomMarkObjectsActive(false);
}

void KingdomMarkItem::SetData(const OrderedMap<LogoType, int>* kingdomMarkTableNoDictionary) {
    if (!kingdomMarkTableNoDictionary) {
        Debug::LogWarning("[KingdomMarkItem] SetData, kingdomMarkTableNoDictionary is null");
        SetNoKingdomMarkObjectActive();
        return;
    }
    // A short map is treated as having no emblem and isn't logged, unlike a null one. Passing this
    // test doesn't prove that the right five keys are there, so each is still looked up below.
    if (kingdomMarkTableNoDictionary->size() < kPartCount) {
        SetNoKingdomMarkObjectActive();
        return;
    }
    // A part that the map lacks is logged and stays 0, and that 0 goes on to the row lookup like
    // any other number.
    int tableNos[kPartCount] = {};
    for (size_t i = 0; i < kPartCount; ++i) {
        if (const int* no = kingdomMarkTableNoDictionary->Find(kParts[i]))
            tableNos[i] = *no;
        else
            Debug::LogError("[KingdomMarkItem] SetData, kingdomMarkTableNoDictionary not contain LogoType." +
                            EnumName(kParts[i]));
    }
    SetData(tableNos[0], tableNos[1], tableNos[2], tableNos[3], tableNos[4]);
}

bool KingdomMarkItem::SetKingdomLogoResource(int tableNo, LogoType logoType, std::string& resourceName) {
    const auto offer = TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(tableNo, logoType);
    if (!offer) {
        Debug::LogErrorWithAdditionalData("[KingdomMarkItem] SetKingdomLogoResource, tempKingdomLogoUnitData == null. "
                                          "logoType= " + EnumName(logoType) + ", index= ",
                                          std::to_string(tableNo));
        // The caller's string is left untouched on failure.
        return false;
    }
    resourceName = offer->resourceName;
    return true;
}

void KingdomMarkItem::SetData(int patternIndex, int patternColorIndex, int symbolIndex, int symbolColorIndex,
                              int frameIndex) {
    Initialize();
    SetKingdomMarkObjectsActive(true);
    const int tableNos[kPartCount] = {patternIndex, patternColorIndex, symbolIndex, symbolColorIndex, frameIndex};
    // The names are gathered before anything is assigned. If one lookup fails, the fields and
    // sprites keep their earlier values and the whole emblem gives way to the placeholder.
    std::string names[kPartCount];
    for (size_t i = 0; i < kPartCount; ++i)
        if (!SetKingdomLogoResource(tableNos[i], kParts[i], names[i])) {
            SetKingdomMarkObjectsActive(false);
            return;
        }
    // Pattern and symbol sprites are named by shape plus colour: resource names a, b, c, d, e give
    // the sprites "ab", "cd" and "e".
    _patternSpriteName = names[0] + names[1];
    _symbolSpriteName = names[2] + names[3];
    _frameSpriteName = names[4];
    // The names are kept in the fields even where the layout has no sprite, so the getters still
    // report them.
    if (_patternSprite) _patternSprite->spriteName = _patternSpriteName;
    if (_symbolSprite) _symbolSprite->spriteName = _symbolSpriteName;
    if (_frameSprite) _frameSprite->spriteName = _frameSpriteName;
    SetKingdomMarkObjectsActive(true);
}

void RegisterKingdomComponents() { engine::ComponentRegistry::Global().Register<KingdomMarkItem>("KingdomMarkItem"); }

}  // namespace krov
