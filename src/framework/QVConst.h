/*
 * Holds the constants in two forms, plus a few static functions. Numbers, strings and 8-bit
 * colours are constexpr and have their values here, so they can be used in constant expressions;
 * the maps and the float colours are only declared here and get their contents in QVConst.cpp. The
 * functions keep no state: they build preference keys from the key constants and convert
 * LastPlayedStoryRecord to and from text. The enums are declared without their members, so code
 * that names a member must include that enum's own header.
 */
#pragma once

// The fixed values the whole client shares: preference keys and how they are
// composed, template, texture and sound paths, sprite names, colours, special
// table rows and a few limits. Every value binds: stored preferences written
// by one version must be found by the next, and the paths and sprite names
// must match the resources that the application and its bundles carry.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AnimationHash.h"
#include "engine/Math.h"

namespace krov {

// Declared with the language tables; the values are all this header needs.
enum class BattleModeType : int;
// The ": int" must match the full definition of each enum, or a source file that sees both will
// not compile.
enum class CardRarity : int;
enum class IPType : int;
enum class LadderTier : int;
enum class LocalizingNations : int;
enum class SpecialRarityType : int;
enum class UnitAddStatType : int;
enum class UnitSummonType : int;
enum class WealthType : int;

// An 8-bit colour; divide by 255 for the engine's float colour.
struct Color32 {
    // Alpha defaults to opaque, so {r, g, b} is enough for a solid colour.
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(Color32, Color32) = default;
    // The float divisor matters: with an integer 255 every channel below 255 would become 0. {56,
    // 240, 253, 255} gives about 0.22, 0.94, 0.99 and 1.
    engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// The four fields of the last-played-stage record, stored joined by
// STORY_FLAG_SEPARATOR, e.g. "Prologue,NormalStory,3,12".
struct LastPlayedStoryRecord {
    // The empty braces give the value 0, whether or not the enum has a member with that number.
    LadderTier tier{};
    BattleModeType battleMode{};
    int mainStoryNo = 0;
    int subStoryNo = 0;
    // Compares all four fields, so a record can be checked against the result of a format and
    // parse round trip.
    friend bool operator==(const LastPlayedStoryRecord&, const LastPlayedStoryRecord&) = default;
};

class QVConst {
public:
    // All members are static, so there is nothing to construct; an attempt to create an object
    // fails to compile.
    QVConst() = delete;

    // Table rows and counts.
    static constexpr int DAILY_GOLD_REWARD_DATA = 1;
    static constexpr int DAILY_PACK_REWARD_DATA = 8;
    static constexpr int DAILY_GOLD_STORY_REWARD_DATA = 6;
    static constexpr int DAILY_PACK_STORY_REWARD_DATA = 7;
    // The constants named TABLE_KEY or TABLE_NO identify rows and are not amounts: 508 here does
    // not mean 508 slots. They have to agree with the data tables, so renumbering a row means
    // changing its constant too.
    static constexpr int ARENA_DECK_SLOT_BUY_TABLE_KEY = 508;
    static constexpr int NORMAL_ONE_GACHA_TABLE_KEY = 40100;
    static constexpr int FREE_GACHA_SHOP_ITEM_PACK_TABLE_KEY = 60;
    // A limit and not a row number, although it stands among them.
    static constexpr int MAX_BOOSTER_PACK_SLOT = 4;
    static constexpr int FIXED_ADS_SLOT_IDX = 1;
    // The ADS row numbers have gaps (68, 70, 71, 72, 75, 79), so none of them can be worked out
    // from another.
    static constexpr int ADS_PACK_DOUBLE_REWARD_TABLE_NO = 68;
    static constexpr int ADS_PACK_OPEN_TABLE_NO = 70;
    static constexpr int ADS_SLOT_OPEN_TABLE_NO = 71;
    static constexpr int ADS_CARD_RESET_TABLE_NO = 72;
    static constexpr int ADS_ZORP_LIFE_TABLE_NO = 75;
    static constexpr int ADS_DAILY_QUEST_REFRESH_TABLE_NO = 79;
    // These four rows run from 90 to 93, but GOLDRUSH_TICKET_CHARGE_KEY, just below, is 19 and
    // lies outside that run.
    static constexpr int GOLD_RUSH_BATTLE_TICKET_TABLE_NO = 90;
    static constexpr int GOLD_RUSH_BATTLE_TILE_REWARD_TABLE_NO = 91;
    static constexpr int GOLD_RUSH_BATTLE_DESTROYED_COUNT_REWARD_TABLE_NO = 92;
    static constexpr int GOLD_RUSH_BATTLE_REMANING_TIME_REWARD_TABLE_NO = 93;
    static constexpr int GOLDRUSH_TICKET_CHARGE_KEY = 19;
    static constexpr int SHOP_WIN_CARD_COUPONE_TABLE_NO = 900;
    static constexpr int SHOP_ZORP_GAME_COIN_TABLE_NO = 504;
    static constexpr int SpecialCardItemDisplayMaxCount = 3;
    static constexpr int STAR_MAX_PER_SINGLE_SUB_STORY = 3;
    static constexpr int PLUNDER_POSSIBLE_MAX_COUNT = 16;
    static constexpr int DEFAULT_WAVE_NO = 1;
    static constexpr int FUSION_DESTROY_STATUS_EFFECT_STAT_NO = 521;
    static constexpr float SPELL_STRIKE_RANGE_ADD_VALUE = 0.9f;
    // An int, so dividing an integer stat by it drops the remainder: 250 / 100 is 2. Convert the
    // stat to float first where 2.5 is wanted.
    static constexpr int UNIT_STAT_DIVISION_VALUE = 100;
    static constexpr float UNIT_RANGER_REACH_VALUE = 6.0f;
    // For short spans only. A float holds whole numbers exactly up to 16,777,216, which is about
    // 4.7 hours in milliseconds; beyond that, use the 64-bit constant below.
    static constexpr float MillisecondPerSecond = 1000.0f;
    static constexpr int64_t MillisecondPerSecondLong = 1000;
    // Already in milliseconds, three seconds in all, and 64-bit, so it can be added to a
    // millisecond time without a conversion.
    static constexpr int64_t AddTotalTimeMilisecond = 3000;
    // Shared by FormatLastPlayedStory and ParseLastPlayedStory. No enum member name may contain
    // it. If it changed, records already stored with commas would no longer split into four fields
    // and would be read as none.
    static constexpr char STORY_FLAG_SEPARATOR = ',';
    static constexpr std::string_view LOBBY_ATTACK_ANIMATION_NAME = "lobby_attack";
    // Computed from the name at compile time, so the hash cannot drift from the text; change only
    // the name above.
    static constexpr int32_t LOBBY_ATTACK_ANIMATION_HASH = engine::AnimationNameHash(LOBBY_ATTACK_ANIMATION_NAME);

    // Preference keys (the preference file unless noted). Most are per
    // account: compose them with UserKey.
    static constexpr std::string_view REPLAY_BATTLE_DATA_LIST = "replayBattleDataList";  // ReplayBattleDataListKey
    // UserKey appends the number directly, giving "newCardList42" for user 42. A new key must
    // therefore not equal an existing key followed by digits, or two settings could share one
    // entry.
    static constexpr std::string_view NEW_CARD_LIST = "newCardList";
    static constexpr std::string_view NEW_PLACEMENT_UNIT_LIST = "newPlacementUnitList";
    static constexpr std::string_view NEW_CARD_DIRECTING_LIST = "newCardDirectingList";
    // The trailing underscore belongs to the stored key, giving "newSpecialList_42". Adding or
    // removing one, here or in another key, makes saved values unfindable.
    static constexpr std::string_view NEW_SPECIAL_LIST = "newSpecialList_";
    static constexpr std::string_view NEW_EMOTICON = "newEmoticon";
    static constexpr std::string_view KINGDOM_SEASON = "kingdomSeason";
    static constexpr std::string_view SHOP_ENTRANCE_DAY = "shopEntranceDay";
    static constexpr std::string_view EVENT_SHOP_OPEN_DAY = "eventShopOpenDay";
    static constexpr std::string_view SERVER_EVENT_SHOP_OPEN_DAY = "serverEventShopOpenDay";
    // Five battle kinds, five keys, so that storing the start time of one does not overwrite
    // another's.
    static constexpr std::string_view PLUNDER_BATTLE_START_TIME = "plunderBattleStartTime";
    static constexpr std::string_view LEAGUE_BATTLE_START_TIME = "leagueBattleStartTime";
    static constexpr std::string_view WAVE_BATTLE_START_TIME = "waveBattleStartTime";
    static constexpr std::string_view WORLD_RAID_BATTLE_START_TIME = "worldRaidBattleStartTime";
    static constexpr std::string_view TROPHY_BATTLE_START_TIME = "trophyBattleStartTime";
    static constexpr std::string_view BGM_SAVE = "bgmSave";
    // Used as it stands, without a user number, so all accounts on the device share the value.
    static constexpr std::string_view DID_AGREE_TERMS = "AgreeTerms";         // per device
    // Kept in another store than most keys, so looking for it in the preference file finds
    // nothing. The value is paired with an integrity value, and both have to be written together.
    static constexpr std::string_view LOGIN_PLATFORM_KEY = "LOGIN_PLATFORM";  // engine store, with integrity value
    // Not for UserKey, which would leave out the deck index.
    static constexpr std::string_view DECK_NAME_PREFIX = "Deck";              // DeckNameKey
    static constexpr std::string_view SOFT_TUTORIAL_KEY = "RENEWAL_SOFT_TUTO_";  // engine store, with integrity value
    static constexpr std::string_view STORY_TYPE_TUTORIAL_KEY = "STORY_TYPE_TUTORIAL_";
    static constexpr std::string_view ZORP_GAME_TUTORIAL_KEY = "ZORP_GAME_TUTO";  // per device
    // The fallback for a missing value is DEFAULT_LAST_BATTLE_MENU_PAGE below; the next key has
    // its own, DEFAULT_LAST_ENTERED_BATTLE_MODE.
    static constexpr std::string_view LAST_BATTLE_MENU_PAGE_KEY = "LastBattleMenuPage_";
    static constexpr std::string_view LAST_ENTERED_BATTLE_MODE = "LastEnteredBattleMode";
    static constexpr std::string_view PATCH_NO = "PATCH_NO";    // per device
    static constexpr std::string_view NOTICE_NO = "NOTICE_NO";  // per device
    // The stored text differs from the constant's name. Renaming the constant is harmless, but
    // changing the text loses what players have saved. The same goes for
    // LAST_SELETED_WINCARD_DIFFICULTY_KEY.
    static constexpr std::string_view LAST_PLAYED_REPEAT_STORY_KEY = "last_played_story";
    static constexpr std::string_view LATEST_SUB_STORY_TABLE_NO_KEY = "LatestSubStoryTableNo_";
    static constexpr std::string_view LATEST_SUB_STORY_TRY_COUNT_KEY = "LatestSubStoryTryCount_";
    static constexpr std::string_view SAVE_MAP_TIER = "SaveMapTier_";
    static constexpr std::string_view SAVE_UNIT = "SaveUnitTableNo_";
    static constexpr std::string_view SHOP_SPECIAL_NEXT_TIME_KEY = "shopSpecialOfferNextTime";
    static constexpr std::string_view LAST_SELETED_WINCARD_DIFFICULTY_KEY = "last_played_wincard";
    // Close to EVENT_SHOP_OPEN_DAY and SERVER_EVENT_SHOP_OPEN_DAY above, but a separate entry;
    // take care to use the same one for writing and reading.
    static constexpr std::string_view EVENT_SHOP_DISPLAY_DAY = "eventShopDisplayDay";
    // Also the beginning of "newPlacementUnitList". The two cannot collide, because UserKey
    // follows this text with a digit and the other goes on with a letter.
    static constexpr std::string_view NEW_PLACEMENT = "newPlacement";
    static constexpr std::string_view EVENT_QUEST_OPEN_DAY = "eventQuestOpenDay";
    // Win and lose are recorded apart, so having stored one says nothing about the other.
    static constexpr std::string_view FIRST_BATTLE_WIN_COMMENT_KEY = "ShowedFirstBattleWinComment";
    static constexpr std::string_view FIRST_BATTLE_LOSE_COMMENT_KEY = "ShowedFirstBattleLoseComment";

    // Defaults of some stored values.
    static constexpr std::string_view DEFAULT_START_TIME_TEXT = "0";  // kingdom season and schedule start times
    // A number, while the start-time default above is text; the default has to match the type
    // under which the value is stored.
    static constexpr int DEFAULT_BGM_SAVE = 1;
    static constexpr int DEFAULT_LAST_BATTLE_MENU_PAGE = 0;
    // Use the same default wherever a key is read, so that a missing preference means the same
    // thing throughout the client.
    static constexpr int DEFAULT_LAST_ENTERED_BATTLE_MODE = 99;
    static constexpr int DEFAULT_LAST_SELETED_WINCARD_DIFFICULTY = 11;

    // "<key><userNo>": the key of a per-account preference.
    static std::string UserKey(std::string_view key, uint64_t userNo);
    // "<userNo>replayBattleDataList": the one per-account key that puts the number first.
    static std::string ReplayBattleDataListKey(uint64_t userNo);
    // "Deck<deckIndex>_<userNo>": a deck's name.
    static std::string DeckNameKey(int deckIndex, uint64_t userNo);
    // The reverse of ParseLastPlayedStory. Both enum values must have names that EnumFromName
    // accepts, or the stored text cannot be read back.
    static std::string FormatLastPlayedStory(const LastPlayedStoryRecord& record);
    // None for an empty record, one that does not split into exactly four
    // fields, or one whose fields are no member names or numbers; for the
    // last, `failure` (when given) tells which field did not parse.
    static std::optional<LastPlayedStoryRecord> ParseLastPlayedStory(std::string_view text, std::string* failure = nullptr);

    // Template paths.
    static constexpr std::string_view ARENA_LEAGUE_INFO_PREFAB = "ListItem/ArenaLeagueCardInfo";
    static constexpr std::string_view SUMMON_CARD_PREFAB = "UIUnitCard/SummonCard";
    // These paths carry no file extension and are matched as text, so a moved or renamed prefab
    // needs its constant changed as well.
    static constexpr std::string_view HAND_CARD_PREFAB = "UIUnitCard/InGameHandCard";
    static constexpr std::string_view CARD_INFO_GAUGE_PREFAB = "UIComponentPrefab/CardInfoGauge";
    static constexpr std::string_view CARD_RANK_GAUGE_PREFAB = "UIComponentPrefab/CardRankGauge";
    static constexpr std::string_view WAVE_DECK_CARD_INFO_PREFAB_PATH = "ListItem/WaveCardItem";
    static constexpr std::string_view DECK_CARD_INFO_ITEM_PREFAB = "ListItem/DeckCardInfo";
    static constexpr std::string_view DECK_CARD_FOR_KINGDOM_INFO_ITEM_PREFAB = "ListItem/DeckCardInfoForKingdom";
    static constexpr std::string_view DECK_CARD_FOR_MATCHING_INFO_ITEM_PREFAB = "ListItem/DeckCardInfoForMatchingPopup";
    static constexpr std::string_view KINGDOM_WAIT_MEMBER = "Kingdom/WaitMember_NEW";
    static constexpr std::string_view KINGDOM_IS_WATCH_WAIT_MEMBER_BUTTON = "Kingdom/IsWatchWaitMember";
    static constexpr std::string_view FIELD_RETURN_MANA_RESOURCE_PATH = "FX_Prefab/ReturnManaField";
    static constexpr std::string_view UI_RETURN_MANA_RESOURCE_PATH = "InGameUI/ReturnManaUI";
    static constexpr std::string_view UNIT_SUMMON_GRID_RESOURCE_PATH = "FX_Prefab/UnitSummonGrid";
    // A path and the bare name of the same effect are kept as two literals, here and in the pair
    // below. The name is the last part of the path, and nothing ties them together, so edit both
    // at once.
    static constexpr std::string_view NORMAL_CARD_SUMMON_PATH = "Directing/FX_Common_Card_Summon";
    static constexpr std::string_view NORMAL_CARD_SUMMON = "FX_Common_Card_Summon";
    static constexpr std::string_view VILLAIN_CARD_SUMMON_PATH = "Directing/FX_Common_Card_Summon2";
    static constexpr std::string_view VILLAIN_CARD_SUMMON = "FX_Common_Card_Summon2";
    static constexpr std::string_view HP_PROGRESS_PATH = "InGameUI/HPProgress";
    static constexpr std::string_view HP_PROGRESS_GUARDIAN_PATH = "InGameUI/HPProgressGuardian";
    static constexpr std::string_view HP_PROGRESS_CAMP_PATH = "InGameUI/HPProgressCamp";
    static constexpr std::string_view GET_CARD_ANIMATION_DIRECTING_PREFAB_PATH = "UIPrefab/GetCardAnimationDirecting";
    static constexpr std::string_view UNIT_ATTACK_POSSIBLE_MARK = "InGameUI/AttackPossibleMark";
    static constexpr std::string_view UNIT_FUSION_POSSIBLE_MARK = "InGameUI/FusionPossibleMark";
    static constexpr std::string_view MAP_INFO_TILE_LIST_ITEM_PATH = "ListItem/MapInfoTileListItem";
    static constexpr std::string_view WAVE_MAP_INFO_TILE_LIST_ITEM_PATH = "ListItem/WaveMapInfoTileListItem";
    static constexpr std::string_view WIN_CARD_DIFFICULTY_ITEM = "ListItem/WinCardDifficultyItem";
    // The start effects lack the "_success" ending that the effects below have; mixing them up
    // still gives an existing path, so the mistake would not show as a failed load.
    static constexpr std::string_view UNIT_WARF_START_EFFECT_BLUE_PATH = "FX_Prefab/UnitRevert_blue";
    static constexpr std::string_view UNIT_WARF_START_EFFECT_RED_PATH = "FX_Prefab/UnitRevert_red";
    static constexpr std::string_view UNIT_WARF_EFFECT_BLUE_PATH = "FX_Prefab/UnitRevert_blue_success";
    static constexpr std::string_view UNIT_WARF_EFFECT_RED_PATH = "FX_Prefab/UnitRevert_red_success";
    // Must stay equal to the last part of UNIT_WARF_EFFECT_BLUE_PATH; the red name follows its own
    // path in the same way.
    static constexpr std::string_view UNIT_WARF_EFFECT_BLUE = "UnitRevert_blue_success";
    static constexpr std::string_view UNIT_WARF_EFFECT_RED = "UnitRevert_red_success";
    static constexpr std::string_view UNIT_TYPE_ITEM_PATH = "ListItem/RecommendedDeckUnitTypeItem";
    // A folder with its slash, to be completed with a name; the same holds for EMOTICON_PATH
    // below.
    static constexpr std::string_view INGAME_MAPEFFECT_PATH = "InGameMapEffect/";
    static constexpr std::string_view EMOTICON_PATH = "emoticons/";
    // {0} is a placeholder to be filled before loading: 7 gives "emoticons/7_menu". Passed on as
    // it is, the braces would become part of the path.
    static constexpr std::string_view EMOTICON_MENU_PATH = "emoticons/{0}_menu";
    static constexpr std::string_view CONNECTION_REWARD_INFO_ITEM_PATH = "ListItem/ConnectionRewardItem";
    static constexpr std::string_view SIMPLE_REWARD_INFO_ITEM_PATH = "ListItem/RewardInfoItem";
    static constexpr std::string_view IN_GAME_OPTION_SETTING_PATH = "UIPrefab/InGameOptionSettingComponent";
    static constexpr std::string_view PACK_IPTYPE_ICON_UI_PEFAB_PATH = "UIPrefab/PackIpTypeIconListUIComponent";
    static constexpr std::string_view PRODUCT_ITEM_INFO_PREFAB_PATH = "ListItem/ProductItemInfo";
    static constexpr std::string_view BOOSTER_PACK_PREFAB_PATH = "ListItem/BoosterPackItem";
    static constexpr std::string_view EVENT_QUEST_BUTTON_PREFAB = "ListItem/EventQuestButton";
    static constexpr std::string_view EVENT_SHOP_BUTTON_PREFAB = "ListItem/EventShopButton";
    // By language; the login view takes the ENG entry for any other language.
    static const std::map<LocalizingNations, std::string_view> TITLE_LOGO_FX_PREFAB_NAME;

    // Texture paths.
    static constexpr std::string_view SPECIAL_BACKGROUND_PATH_PREFIX = "texturespecial/special_background_";
    static constexpr std::string_view SPECIAL_ICON_PATH_PREFIX = "texturespecial/special_icon_";
    // Ends without an underscore, unlike the two prefixes above, so anything appended would run
    // straight into "empty".
    static constexpr std::string_view SPECIAL_ICON_EMPTY_PATH_PREFIX = "texturespecial/special_slot_empty";
    // Lies in the folder named by the next constant. It already includes that folder, so the two
    // must not be joined.
    static constexpr std::string_view TUTORIAL_BUILDING_TEXTURE_PATH_PREFIX = "texturetutorial/tutorial_building_";
    static constexpr std::string_view TUTORIAL_TEXTURE_PATH_PREFIX = "texturetutorial/";
    // Covers fewer wealth types than WEALTH_TYPE_SPRITE_IMAGE_NAME; Cash and Exp, for instance,
    // have a sprite but no texture path here.
    static const std::map<WealthType, std::string_view> WEALTH_TYPE_TEXTURE_PATH;

    // Sprite names.
    static constexpr std::string_view UNIT_TYPE_BUILDING_IMG_NAME = "ingame_card_type_building";
    static constexpr std::string_view UNIT_TYPE_SPELL_IMG_NAME = "ingame_card_type_spell";
    // Ground and air units each have three variants: ranged, melee and mixed. A new attack kind
    // needs a name in both groups.
    static constexpr std::string_view UNIT_TYPE_UNIT_GROUND_IMG_RANGER_NAME = "ingame_card_type_unit_ground_ranged";
    static constexpr std::string_view UNIT_TYPE_UNIT_GROUND_IMG_MELEE_NAME = "ingame_card_type_unit_ground_melee";
    static constexpr std::string_view UNIT_TYPE_UNIT_GROUND_IMG_MIXED = "ingame_card_type_unit_ground_melee_ranged";
    static constexpr std::string_view UNIT_TYPE_UNIT_AIR_IMG_RANGER_NAME = "ingame_card_type_unit_air_ranged";
    static constexpr std::string_view UNIT_TYPE_UNIT_AIR_IMG_MELEE_NAME = "ingame_card_type_unit_air_melee";
    static constexpr std::string_view UNIT_TYPE_UNIT_AIR_IMG_MIXED = "ingame_card_type_unit_air_melee_ranged";
    // Goes at the end of a complete name: "ingame_card_type_spell" becomes
    // "ingame_card_type_spell_special".
    static constexpr std::string_view UNIT_TYPE_SPECIAL_MARK_POSTFIX = "_special";
    static constexpr std::string_view UNIT_TYPE_CASTLE_IMG_NAME = "ingame_card_type_castle";
    static constexpr std::string_view UNIT_TYPE_GUARDIAN_IMG_NAME = "ingame_card_type_guardian";
    static constexpr std::string_view CARD_FRAME_PREFIX = "ingame_Card_Frame_";
    // Repeats the text of CARD_FRAME_PREFIX around a placeholder, so a change to the prefix has to
    // be made here too. Filling in "fusion" gives "ingame_Card_Frame_fusion_bg".
    static constexpr std::string_view CARD_BACK_NAME_FRAME = "ingame_Card_Frame_{0}_bg";
    static constexpr std::string_view CARD_QUESTION_MARK = "ingame_Card_Back_";
    // Brings its own underscore, while FRAME_FUSION does not. Joined to CARD_FRAME_PREFIX,
    // "fusion" gives one underscore, but this would give two.
    static constexpr std::string_view FRAME_CORAVEX = "_coravex";
    static constexpr std::string_view FRAME_FUSION = "fusion";
    // Needs its placeholder filled as well: 3 would give "battle_deck_3_lv_bg".
    static constexpr std::string_view CARD_LEVEL_BACKGROUND_FRAME = "battle_deck_{0}_lv_bg";
    static constexpr std::string_view FILLED_STAR_SPRITE_NAME = "story_mode_star_on";
    static constexpr std::string_view EMPTY_STAR_SPRITE_NAME = "story_mode_star_off";
    static constexpr std::string_view GACHA_ONE_BUTTON_SPRITE = "btn_3";
    static constexpr std::string_view GACHA_MULTI_BUTTON_SPRITE = "btn_7";
    static constexpr std::string_view LOBBY_ATLAS_STAR_PACK_SAMLL_2 = "star_pack_small_2";
    static constexpr std::string_view LOBBY_ATLAS_STAR_PACK_SMALL_1 = "star_pack_small_1";
    static constexpr std::string_view LOBBY_ATLAS_WORLD_2_SMALL = "world_2_small";
    static constexpr std::string_view LOBBY_ATLAS_MAX_EXP_GAUGE = "max_exp_progress";

    // Sprite dictionaries; a key not listed is absent.
    static const std::map<WealthType, std::string_view> WEALTH_TYPE_SPRITE_IMAGE_NAME;
    // Look entries up with find. A const map has no operator[], and at() throws for a key that is
    // not listed.
    static const std::map<BattleModeType, std::string_view> BATTLE_MODE_DIFFICULTY_ICON;
    static const std::map<BattleModeType, std::string_view> WIN_CARD_MODE_IMAGE_DICTIONARY;
    static const std::map<UnitAddStatType, std::string_view> UNIT_ADDITIONAL_STAT_ICON;
    static const std::map<UnitAddStatType, std::string_view> UNIT_ADDITIONAL_STAT_ICON_WITH_VALUE;
    static const std::map<IPType, std::string_view> IP_TYPE_SHOP_ICON_SPRITE_NAME;
    static const std::map<UnitSummonType, std::string_view> UNIT_TYPE_SHOP_ICON_SPRITE_NAME;
    // Keep this and the castle table below in step: a new rarity needs an entry in both, and in
    // the three colour tables that follow.
    static const std::map<SpecialRarityType, std::string_view> STAT_SPECIAL_RARITY_TYPE_BACKGROUND_SPRITE_NAME;
    static const std::map<SpecialRarityType, std::string_view> CASTLE_STAT_SPECIAL_RARITY_TYPE_BACKGROUND_SPRITE_NAME;

    // Colours: inline label colour codes, 8-bit colours and float colours.
    static const std::map<SpecialRarityType, std::string_view> STAT_SPECIAL_RARITY_TYPE_VALUE_COLOR_STRING;
    static const std::map<SpecialRarityType, Color32> STAT_SPECIAL_RARITY_TYPE_VALUE_OUTLINE_COLOR;
    static const std::map<SpecialRarityType, Color32> STAT_SPECIAL_RARITY_TYPE_NAME_COLOR;
    static const std::map<LadderTier, std::string_view> WINCARD_TIER_NAME_COLOR_CODE;
    // Defined in QVConst.cpp, so these three cannot be used in constant expressions, and
    // initialisers of globals elsewhere should not rely on them being ready.
    static const engine::Color WAVE_SCORE_POSITIVE_INTERVAL_COLOR;
    static const engine::Color WAVE_SCORE_NEGATIVE_INTERVAL_COLOR;
    static const engine::Color WAVE_SCORE_SAME_INTERVAL_COLOR;
    // The value is known at compile time, but ToColor is not constexpr, so the conversion to the
    // engine's colour happens at run time.
    static constexpr Color32 GACHA_ONE_WEALTH_COLOR{175, 62, 0, 255};
    static constexpr Color32 GACHA_MULTI_WEALTH_COLOR{107, 13, 142, 255};
    static constexpr Color32 GACHA_ONE_COUNT_COLOR{255, 255, 255, 255};
    static constexpr Color32 GACHA_MULTI_COUNT_COLOR{255, 227, 74, 255};

    // Effect sounds: a folder and a name, or a full path.
    static constexpr std::string_view EFFECT_SOUND_PATH = "Sound/Se/";
    // Both folders end in a slash and take a bare sound name: this one with FAIL_SOUND gives
    // "effectsound/failure_sound".
    static constexpr std::string_view EFFECT_SOUND_BUNDLE_PATH = "effectsound/";
    static constexpr std::string_view FAIL_SOUND = "failure_sound";
    static constexpr std::string_view SUCCESS_SOUND = "success_sound";
    // Already complete. Putting EFFECT_SOUND_BUNDLE_PATH in front would double the folder to
    // "effectsound/effectsound/cost_return_sound".
    static constexpr std::string_view RETURN_MANA_EFFECT_SOUND_PATH = "effectsound/cost_return_sound";
    // Bare names without a folder, here and in the next table, so a folder has to be added before
    // loading.
    static const std::map<CardRarity, std::string_view> CARD_RARITY_EFFECT_SOUND;
    static const std::map<WealthType, std::string_view> WEALTH_TYPE_EFFECT_SOUND;
};

}  // namespace krov
