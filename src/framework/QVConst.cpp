/*
 * Builds the composed preference keys, converts the last-played-story record to text and back, and
 * defines the tables that map enum values to resource names, sounds and colours.
 * FormatLastPlayedStory and ParseLastPlayedStory are a pair and must change together. The maps are
 * built during static initialisation, so initialisers of globals in other source files must not
 * read them. Their string views point at literals and stay valid for the whole run. The enum
 * headers are included here because QVConst.h only declares the enums.
 */
#include "framework/QVConst.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"

#include <charconv>
#include <vector>

namespace krov {

namespace {

// Lets the logo table use raw language numbers as keys; any int is a valid value because the enum
// is declared with int as its underlying type.
LocalizingNations Nation(int value) { return static_cast<LocalizingNations>(value); }

// Scales each channel from 0..255 to 0..1: 45 becomes about 0.18 and 255 becomes 1.
constexpr engine::Color Color8(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Strict by design of from_chars: no leading blanks and no plus sign, and a number too large for
// int is an error. It works on a pointer range, so it can read a slice of a longer text that has
// no terminating zero.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The second test rejects leftovers: "12" gives 12, but "12a" stops at the "a" and gives none.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Adds no separator: "newEmoticon" for user 42 becomes "newEmoticon42". Keys that want an
// underscore carry it in their own text, as "SaveMapTier_" does.
std::string QVConst::UserKey(std::string_view key, uint64_t userNo) {
    return std::string(key) + std::to_string(userNo);
}

// User 42 gets "42replayBattleDataList", so UserKey would look under a different key and find
// nothing.
std::string QVConst::ReplayBattleDataListKey(uint64_t userNo) {
    return std::to_string(userNo) + std::string(REPLAY_BATTLE_DATA_LIST);
}

// The underscore keeps the two numbers apart. Without it, deck 1 of user 23 and deck 12 of user 3
// would both be "Deck123".
std::string QVConst::DeckNameKey(int deckIndex, uint64_t userNo) {
    return std::string(DECK_NAME_PREFIX) + std::to_string(deckIndex) + "_" + std::to_string(userNo);
}

// The enums are stored by name, so their numbers may change without harming saved records, while
// renaming a member makes older records unreadable.
std::string QVConst::FormatLastPlayedStory(const LastPlayedStoryRecord& record) {
    const char sep = STORY_FLAG_SEPARATOR;
    return EnumName(record.tier) + sep + EnumName(record.battleMode) + sep + std::to_string(record.mainStoryNo) + sep +
           std::to_string(record.subStoryNo);
}

// An empty text or a wrong field count returns without touching failure, so a caller that wants to
// tell the cases apart should pass in an empty string.
std::optional<LastPlayedStoryRecord> QVConst::ParseLastPlayedStory(std::string_view text, std::string* failure) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string_view> fields;
    // Splits at each separator, keeping empty pieces: n separators give n + 1 fields. A text
    // ending in a comma, such as "A,B,3,", still has four fields; it passes the count test and
    // fails later, on the empty number.
    for (size_t start = 0;;) {
        size_t sep = text.find(STORY_FLAG_SEPARATOR, start);
        // The fields are views into text, not copies, so they are valid only while the caller's
        // text is.
        fields.push_back(text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start));
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    if (fields.size() != 4) return std::nullopt;
    auto tier = EnumFromName<LadderTier>(fields[0]);
    auto mode = EnumFromName<BattleModeType>(fields[1]);
    auto mainNo = ParseInt(fields[2]);
    auto subNo = ParseInt(fields[3]);
    if (tier && mode && mainNo && subNo) return LastPlayedStoryRecord{*tier, *mode, *mainNo, *subNo};
    if (failure) {
        // Picks the first field that failed, from left to right. For "Prologue,NormalStory,x,12"
        // that is "x", and the message becomes "Input string 'x' was not in a correct format."
        const std::string_view bad = !tier ? fields[0] : !mode ? fields[1] : !mainNo ? fields[2] : fields[3];
        *failure = (!tier || !mode) ? "Requested value '" + std::string(bad) + "' was not found."
                                    : "Input string '" + std::string(bad) + "' was not in a correct format.";
    }
    return std::nullopt;
}

// The keys jump from 5 to 13, so a language number in between has no entry.
const std::map<LocalizingNations, std::string_view> QVConst::TITLE_LOGO_FX_PREFAB_NAME = {
    {Nation(1), "UIPrefab/Fx_Main_Logo_kor"}, {Nation(2), "UIPrefab/Fx_Main_Logo_eng"},
    {Nation(3), "UIPrefab/Fx_Main_Logo_chn"}, {Nation(4), "UIPrefab/Fx_Main_Logo_jpn"},
    {Nation(5), "UIPrefab/Fx_Main_Logo_twn"}, {Nation(13), "UIPrefab/Fx_Main_Logo_vnm"},
};

// Paths with a folder, unlike the bare sprite names in the next table. The two are not
// interchangeable: KingdomPoint uses icon 1 here and icon 2 there.
const std::map<WealthType, std::string_view> QVConst::WEALTH_TYPE_TEXTURE_PATH = {
    {WealthType::Gold, "texturewealthicon/gold_icon"},
    {WealthType::Candy, "texturewealthicon/candy_icon"},
    {WealthType::KingdomPoint, "texturewealthicon/kingdom_point_icon_1"},
    {WealthType::PlunderTicket, "texturewealthicon/wincard_coupon_icon"},
    {WealthType::CostumeCoin, "texturewealthicon/costume_coin_icon"},
};

const std::map<WealthType, std::string_view> QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME = {
    {WealthType::NONE, ""},
    {WealthType::Gold, "gold_icon"},
    {WealthType::Candy, "candy_icon"},
    {WealthType::Cash, "show_price_dollar"},
    {WealthType::Exp, "user_level_bg"},
    {WealthType::KingdomPoint, "kingdom_point_icon_2"},
    {WealthType::KingdomExp, "kingdom_exp_icon"},
    {WealthType::PlunderTicket, "wincard_coupon_icon"},
    {WealthType::WorldRaidPoint, "raid_point"},
    {WealthType::ZorpGameCoin, "zorp_coin_icon"},
    {WealthType::CostumeCoin, "costume_coin"},
};

// The three highest difficulties share one icon. Plain Plunder has no entry here, though the next
// table has one for it.
const std::map<BattleModeType, std::string_view> QVConst::BATTLE_MODE_DIFFICULTY_ICON = {
    {BattleModeType::PlunderNormal, "difficulty_normal_icon"},
    {BattleModeType::PlunderHard, "difficulty_hard_icon"},
    {BattleModeType::PlunderHell, "difficulty_hell_icon"},
    {BattleModeType::PlunderHero, "difficulty_hell_icon"},
    {BattleModeType::PlunderLegend, "difficulty_hell_icon"},
};

const std::map<BattleModeType, std::string_view> QVConst::WIN_CARD_MODE_IMAGE_DICTIONARY = {
    {BattleModeType::Plunder, "arena_card_normal_icon"},
    {BattleModeType::PlunderNormal, "arena_card_normal_icon"},
    {BattleModeType::PlunderHard, "arena_card_rare_icon"},
    {BattleModeType::PlunderHell, "arena_card_ultimate_icon"},
    {BattleModeType::PlunderHero, "arena_card_hero_icon"},
    {BattleModeType::PlunderLegend, "arena_card_legend_icon"},
};

const std::map<UnitAddStatType, std::string_view> QVConst::UNIT_ADDITIONAL_STAT_ICON = {
    {UnitAddStatType::BaseHp, "hit_points_icon"},
    {UnitAddStatType::ShieldHP, "shield_hp_icon"},
    {UnitAddStatType::Attack, "damage_icon"},
    {UnitAddStatType::BuildingAttack, "building_damage_icon"},
};

// Both health kinds share one name and both attack kinds another; each ends in an underscore,
// unlike the icons above.
const std::map<UnitAddStatType, std::string_view> QVConst::UNIT_ADDITIONAL_STAT_ICON_WITH_VALUE = {
    {UnitAddStatType::BaseHp, "info_hit_points_"},
    {UnitAddStatType::ShieldHP, "info_hit_points_"},
    {UnitAddStatType::Attack, "info_attack_"},
    {UnitAddStatType::BuildingAttack, "info_attack_"},
};

// Tessivane breaks the naming pattern, so these names cannot be built from the enum member's name.
const std::map<IPType, std::string_view> QVConst::IP_TYPE_SHOP_ICON_SPRITE_NAME = {
    {IPType::Glimmerfall, "pack_info_glimmerfall"}, {IPType::Coravex, "pack_info_coravex"},
    {IPType::Quenmara, "pack_info_quenmara"},       {IPType::Halvendor, "pack_info_halvendor"},
    {IPType::Tessivane, "pack_info_coravex_tessivane"}, {IPType::Ombrellin, "pack_info_ombrellin"},
    {IPType::Pockarran, "pack_info_pockarran"},     {IPType::Harrowmark, "pack_info_harrowmark"},
    {IPType::Tumbrick, "pack_info_tumbrick"},
};

const std::map<UnitSummonType, std::string_view> QVConst::UNIT_TYPE_SHOP_ICON_SPRITE_NAME = {
    {UnitSummonType::Spell, "pack_info_spell"},
    {UnitSummonType::Building, "pack_info_building"},
    {UnitSummonType::Unit, "pack_info_unit"},
};

// The sprite numbers do not follow the enum: Special has 6 and Limited has 5. The castle table
// below differs from this one only in its NONE entry.
const std::map<SpecialRarityType, std::string_view> QVConst::STAT_SPECIAL_RARITY_TYPE_BACKGROUND_SPRITE_NAME = {
    {SpecialRarityType::NONE, "battle_deck_info_text_bg"},
    {SpecialRarityType::Normal, "status_bg_4"},
    {SpecialRarityType::Special, "status_bg_6"},
    {SpecialRarityType::Limited, "status_bg_5"},
};

const std::map<SpecialRarityType, std::string_view> QVConst::CASTLE_STAT_SPECIAL_RARITY_TYPE_BACKGROUND_SPRITE_NAME = {
    {SpecialRarityType::NONE, "status_bg_1"},
    {SpecialRarityType::Normal, "status_bg_4"},
    {SpecialRarityType::Special, "status_bg_6"},
    {SpecialRarityType::Limited, "status_bg_5"},
};

// Eight hex digits, alpha last: 38F0FDFF is 56, 240, 253, 255, the same colour that
// STAT_SPECIAL_RARITY_TYPE_NAME_COLOR gives Special and Limited. Change them together if they are
// to match.
const std::map<SpecialRarityType, std::string_view> QVConst::STAT_SPECIAL_RARITY_TYPE_VALUE_COLOR_STRING = {
    {SpecialRarityType::NONE, ""},
    {SpecialRarityType::Normal, ""},
    {SpecialRarityType::Special, "[38F0FDFF]"},
    {SpecialRarityType::Limited, "[38F0FDFF]"},
};

const std::map<SpecialRarityType, Color32> QVConst::STAT_SPECIAL_RARITY_TYPE_VALUE_OUTLINE_COLOR = {
    {SpecialRarityType::NONE, {100, 64, 15, 255}},
    {SpecialRarityType::Normal, {29, 99, 182, 255}},
    {SpecialRarityType::Special, {35, 13, 103, 255}},
    {SpecialRarityType::Limited, {35, 13, 103, 255}},
};

const std::map<SpecialRarityType, Color32> QVConst::STAT_SPECIAL_RARITY_TYPE_NAME_COLOR = {
    {SpecialRarityType::NONE, {146, 96, 26, 255}},
    {SpecialRarityType::Normal, {29, 99, 182, 255}},
    {SpecialRarityType::Special, {56, 240, 253, 255}},
    {SpecialRarityType::Limited, {56, 240, 253, 255}},
};

// The three steps of a gem share one colour and Crown stands alone. These codes have six digits
// and no alpha, unlike the value colours above. A tier outside these thirteen has no entry.
const std::map<LadderTier, std::string_view> QVConst::WINCARD_TIER_NAME_COLOR_CODE = {
    {LadderTier::Ruby1, "[fbde88]"},     {LadderTier::Ruby2, "[fbde88]"},     {LadderTier::Ruby3, "[fbde88]"},
    {LadderTier::Sapphire1, "[58e4ff]"}, {LadderTier::Sapphire2, "[58e4ff]"}, {LadderTier::Sapphire3, "[58e4ff]"},
    {LadderTier::Pearl1, "[ffccc9]"},    {LadderTier::Pearl2, "[ffccc9]"},    {LadderTier::Pearl3, "[ffccc9]"},
    {LadderTier::Garnet1, "[ff5895]"},   {LadderTier::Garnet2, "[ff5895]"},   {LadderTier::Garnet3, "[ff5895]"},
    {LadderTier::Crown, "[ff3333]"},
};

const engine::Color QVConst::WAVE_SCORE_POSITIVE_INTERVAL_COLOR = Color8(45, 255, 85, 255);
const engine::Color QVConst::WAVE_SCORE_NEGATIVE_INTERVAL_COLOR = Color8(235, 28, 28, 255);
const engine::Color QVConst::WAVE_SCORE_SAME_INTERVAL_COLOR = engine::Color::White();

// NONE maps to the word "none" and not to a missing entry, so a lookup succeeds and the caller has
// to recognise that name itself.
const std::map<CardRarity, std::string_view> QVConst::CARD_RARITY_EFFECT_SOUND = {
    {CardRarity::NONE, "none"},
    {CardRarity::Normal, "normal_card_add_sound"},
    {CardRarity::Rare, "rare_card_add_sound"},
    {CardRarity::Unique, "ultimate_card_add_sound"},
    {CardRarity::Hero, "hero_card_add_sound"},
    {CardRarity::Legend, "legend_card_add_sound"},
};

// A wealth type without a sound, such as Cash, has no entry. The names follow no single pattern,
// so a new type needs its own line here.
const std::map<WealthType, std::string_view> QVConst::WEALTH_TYPE_EFFECT_SOUND = {
    {WealthType::Gold, "gold_increasel_sound"},
    {WealthType::Candy, "candy_increasel_sound"},
    {WealthType::Exp, "exp_add_sound"},
    {WealthType::KingdomExp, "kingdomexp_add_sound"},
    {WealthType::PlunderTicket, "ticket_sound"},
    {WealthType::CostumeCoin, "costume_effect_sound_10"},
};

}  // namespace krov
