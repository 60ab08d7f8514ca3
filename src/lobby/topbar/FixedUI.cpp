/*
 * Fills and animates the bar of user, kingdom and wealth areas that stays on screen over the
 * views. Initialize has to run first: it finds the widgets by part number, binds the taps and sets
 * the starting values, and later calls work on the pointers and maps it filled. Stocks are read
 * from the user and kingdom stores at the time of a refresh, while the widgets remember what they
 * show. A plain refresh counts to the new value at once; a directed one compares shown and stored
 * values, flies icons for a gain and delays the count until they have left.
 */
#include "lobby/topbar/FixedUI.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/SetLayerComponent.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyTexts.h"
#include "lobby/profile/ProfilePopup.h"
#include "lobby/topbar/KingdomLevelInfoGauge.h"
#include "shop/BuffDisplay.h"
#include "shop/ShopView.h"
#include "lobby/topbar/UserArenaLevelInfoGauge.h"
#include "lobby/topbar/UserLevelInfoGauge.h"
#include "widgets/WealthInfoBar.h"
#include "widgets/effects/EffectComponents.h"
#include "net/http/UserRequests.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "tables/battle/TableWinCardLevel.h"
#include "tables/content/KingdomTables.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableUserLevel.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/GainWealthUIDirecting.h"

namespace krov {

namespace {

using InfoType = FixedUI::InfoType;

constexpr int kOpenTutorialTableNo = 899;
constexpr engine::Vec3 kDescriptionOffset{-85, -20, 0};
// The largest gain that flies one icon per unit. Above it WealthDirection takes the square root of
// a quarter of the gain, so 10,000 gives 50 icons and 40,000 gives 100.
constexpr uint64_t kMaxIconsOneByOne = 50;
// The scatter radius equals the icon count up to this cap. A gain of 90,000 gives 150 icons and
// reaches it, so larger gains add icons but spread them no wider.
constexpr float kMaxRadius = 150;
// A gain no reward gives (a reply's 2^53) would fly tens of millions of icons, each a new pooled object, and stall
// the client for good; the icons stop at those of a gain of 100,000,000, just past the gold stock's limit.
constexpr uint64_t kMaxIcons = 5000;

using BarPart = FixedUI::WealthInfoBarParts;
// One row ties a wealth area to its child object and its help text. The table drives finding the
// widgets, binding their taps and setting their first values, so a new bar needs a row here as
// well as a case in BarStock.
struct BarSpec {
    InfoType type;
    BarPart part;
    // The number passed to UIText when the bar is tapped.
    int descriptionNo;
};
constexpr BarSpec kBars[] = {
    {InfoType::kGold, BarPart::kGoldInfoParent, 12},
    {InfoType::kCandy, BarPart::kCandyInfoParnt, 13},
    {InfoType::kKingdomPoint, BarPart::kKingdomPointInfoParent, 72},
    {InfoType::kKingdomBattleTicket, BarPart::kKingdomBattleTicketInfoParent, 81},
    {InfoType::kWinCardCoupon, BarPart::kWinCardCouponInfoParent, 1354},
    {InfoType::kWorldRaidPoint, BarPart::kWorldRaidPointInfoParent, 1353},
    {InfoType::kZorpCoin, BarPart::kZorpCoinInfoParent, 1326},
    {InfoType::kCostumeCoin, BarPart::kCostumeCoinInfoParent, 1178},
};

// The member names of the areas, for log lines.
std::string InfoTypeName(InfoType type) {
    // Names are picked by position, so the list has to follow the order of InfoType. Inserting an
    // enumerator without its name here would mislabel the ones after it.
    static constexpr const char* kNames[] = {"kUserInfo",       "kGold",          "kCandy",    "kKingdomPoint",
                                             "kKingdomBattleTicket", "kWinCardCoupon", "kWorldRaidPoint", "kZorpCoin",
                                             "kCostumeCoin",    "kKingdomInfo",   "kCount"};
    const int index = static_cast<int>(type);
    // The upper bound is inclusive because kCount has a name of its own. A value outside the range
    // is printed as its number instead of reading past the array.
    return index >= 0 && index <= static_cast<int>(InfoType::kCount) ? kNames[index] : std::to_string(index);
}

const std::vector<InfoType>& AllInfoTypes() {
    // Built once on the first call and kept for the life of the program, which is why a reference
    // to it can be returned. The loop stops before kCount, which is a count and not an area.
    static const std::vector<InfoType> all = [] {
        std::vector<InfoType> types;
        for (int i = 0; i < static_cast<int>(InfoType::kCount); ++i) types.push_back(static_cast<InfoType>(i));
        return types;
    }();
    return all;
}

// An empty request means every area. The result may refer to the argument itself, so the argument
// must live as long as the result is used; in the refresh loops it is the caller's own parameter.
const std::vector<InfoType>& OrAll(const std::vector<InfoType>& types) { return types.empty() ? AllInfoTypes() : types; }

// Gives null for a number the prefab does not have, and the helpers below pass that null on, so a
// missing child disables its feature and does not stop the set-up.
engine::GameObject* Part(const std::map<int, engine::GameObject*>& parts, int no) {
    auto it = parts.find(no);
    return it == parts.end() ? nullptr : it->second;
}
// Looks on the numbered object itself, whereas Held searches its children. Choose by where the
// component sits in the prefab.
template <class T, class E>
T* PartComponent(const std::map<int, engine::GameObject*>& parts, E no) {
    engine::GameObject* object = Part(parts, static_cast<int>(no));
    return object ? object->GetComponent<T>() : nullptr;
}
template <class T>
T* Held(engine::GameObject* object) {
    return object ? object->GetComponentInChildren<T>(true) : nullptr;
}

// Adds to the button's click list and replaces nothing, so binding twice would run the action
// twice. The flag in Initialize prevents that.
void Bind(engine::UIButton* button, std::function<void()> action) {
    if (button) button->onClick.Add(std::move(action));
}

// An empty result stands for a type without an entry; WealthDirection reads it as no icon or no
// sound.
std::string MapText(const std::map<WealthType, std::string_view>& map, WealthType type) {
    auto it = map.find(type);
    return it == map.end() ? std::string() : std::string(it->second);
}

StorageUser& Store() { return StorageUser::instance(); }

// Null when nobody is signed in. The shared pointer keeps the record alive while the caller reads
// experience and level from it.
std::shared_ptr<WinCardUserData> WinCard() {
    auto user = Store().userData();
    return user ? user->winCardUserData() : nullptr;
}
int UserLevel() {
    auto user = Store().userData();
    return user ? user->level() : 0;
}

// The stock a wealth bar shows.
uint64_t BarStock(InfoType type) {
    StorageUser& store = Store();
    switch (type) {
        case InfoType::kGold: return store.gold();
        case InfoType::kCandy: return store.candy();
        case InfoType::kKingdomBattleTicket: return store.kingdomBattleTicket();
        case InfoType::kWinCardCoupon: return store.winCardCoupon();
        case InfoType::kWorldRaidPoint: return store.worldRaidPoint();
        case InfoType::kZorpCoin: return store.GetUserWealthQuantity(WealthType::ZorpGameCoin);
        case InfoType::kCostumeCoin: return store.costumeCoin();
        // Kingdom points end up here as 0 because they belong to the kingdom and not to the user.
        // Callers that show them have to go through GetKingdomWealth instead.
        default: return 0;
    }
}

// The wealth type whose icons fly to a bar that takes icons.
std::optional<WealthType> FlyingWealthType(InfoType type) {
    switch (type) {
        case InfoType::kGold: return WealthType::Gold;
        case InfoType::kCandy: return WealthType::Candy;
        // The coupon bar flies under PlunderTicket, so its icon and sound are looked up under that
        // type.
        case InfoType::kWinCardCoupon: return WealthType::PlunderTicket;
        case InfoType::kWorldRaidPoint: return WealthType::WorldRaidPoint;
        case InfoType::kZorpCoin: return WealthType::ZorpGameCoin;
        case InfoType::kCostumeCoin: return WealthType::CostumeCoin;
        // An empty result marks areas that take no flying icons: the two info areas, kingdom
        // points and battle tickets. StartForceDirection refuses them on this basis.
        default: return std::nullopt;
    }
}

// Returns 0 for no maximum, whichever step fails, so the bar can be set up without the caller
// handling errors.
uint64_t ReadKingdomBattleTicketMax() {
    // Missing rules or rows leave the bar without a maximum; the tables log them.
    try {
        auto stages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
            TableCustomDataManager::kBattleModeStageData);
        if (!stages) return 0;
        auto user = Store().userData();
        const int row = stages->GetInitTicket(BattleModeType::KingdomBattle, 0);
        if (row < 0) return 0;  // data without the kingdom battle's rule: no bar maximum to show
        // The rule's value is a row number, not a ticket count; the count is linked to that row by
        // tier. Without a user the lookup runs with the tier NONE.
        const int max = TableShopItem::GetTierLinkByTier(row, user ? user->tier() : LadderTier::NONE);
        // The sign is tested before the cast, since a value such as -1 would turn into a huge
        // unsigned maximum.
        return max > 0 ? static_cast<uint64_t>(max) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

void FixedUI::Initialize() {
    if (_isInitialize) return;
    // Set before any work, so a second call cannot bind the taps or create the pool again. It also
    // means that a call which found no directing parent is not retried.
    _isInitialize = true;
    auto top = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::GameObject* root = Part(top, static_cast<int>(UIAnchorDirectingParentParts::kDirectingParent));
    if (!root) {
        Debug::LogError("[FixedUI] Initialize, the directing parent is missing");
        return;
    }
    FindWidgets(*root);
    BindTaps();
    // Both marks start hidden and are lit by UpdateNewMarks on the next refresh of the user area.
    if (_emoticonNewMark) _emoticonNewMark->SetActive(false);
    if (_placementNewMark) _placementNewMark->SetActive(false);
    if (_description) _description->SetActive(false);

    // FindWidgets entered the wealth bars in this map; these two entries complete it. They must be
    // in place before SetDisplayMode below, which logs an error for an area it cannot find.
    _infoBarParentDictionary[InfoType::kUserInfo] = _userInfo;
    _infoBarParentDictionary[InfoType::kKingdomInfo] = _kingdomInfo;

    auto parts = TREE::GetChildList<engine::GameObject>(root);
    if (engine::GameObject* poolParent = Part(parts, static_cast<int>(Parts::kDirectionObjectPoolParent))) {
        // Without this pool WealthDirection flies no icons but still plays its sound.
        _directingPool = poolParent->AddComponent<GainWealthUIDirectingPoolComponent>();
        _directingPool->Initialize(DIRECTING_OBJECT_NAME, DEFAULT_CREATE_UI_DIRECTING_OBJECT,
                                   DEFAULT_CREATE_UI_DELTA_VALUE_DIRECTING_OBJECT);
        poolParent->AddComponent<SetLayerComponent>()->SetLayer("Popup");
    }

    RefreshUserNickName();
    // The first values go in directly. They become the shown values from which later directed
    // refreshes work out a gain, so the stock a user starts with does not fly in as icons.
    if (_userLevelInfoGauge) _userLevelInfoGauge->SetData(Store().exp(), UserLevel());
    // Without a signed-in user there is no win-card record, and no level 0 to show.
    if (auto winCard = WinCard(); _userArenaLevelInfoGauge && winCard)
        _userArenaLevelInfoGauge->SetData(winCard->exp(), winCard->lv());
    SetWealthBars();
    if (_kingdomLevelInfoGauge) {
        auto kingdom = GetUserKingdomData();
        // With no kingdom the gauge rests at level 1 with no experience.
        _kingdomLevelInfoGauge->SetData(kingdom ? kingdom->kingdomExp() : 0, kingdom ? kingdom->kingdomLevel() : 1);
    }
    // Runs last because it switches areas on and off through the map filled above.
    SetDisplayMode(FixedUIDisplayMode::kNormal, FixedUIUserInfoType::kUserArenaInfo);
}

void FixedUI::FindWidgets(engine::GameObject& root) {
    auto parts = TREE::GetChildList<engine::GameObject>(&root);
    _userInfo = Part(parts, static_cast<int>(Parts::kUserInfo));
    _kingdomInfo = Part(parts, static_cast<int>(Parts::kKingdomInfo));
    _wealthInfoBarParent = Part(parts, static_cast<int>(Parts::kWealthInfoBarParent));
    _description = Part(parts, static_cast<int>(Parts::kDescriptionLabel));

    auto user = TREE::GetChildList<engine::GameObject>(_userInfo);
    _userNickNameBackgroundButton = PartComponent<engine::UIButton>(user, UserInfoParts::kBackground);
    _userNickNameLabel = PartComponent<engine::UILabel>(user, UserInfoParts::kName);
    _userLevelParent = Part(user, static_cast<int>(UserInfoParts::kUserLevelParent));
    _userLevelInfoGauge = Held<UserLevelInfoGauge>(_userLevelParent);
    _arenaLevelParent = Part(user, static_cast<int>(UserInfoParts::kArenaLevelParent));
    // This button sits on the arena level area, although its field is named after the user level.
    _userLevelButton = PartComponent<engine::UIButton>(user, UserInfoParts::kArenaLevelParent);
    _userArenaLevelInfoGauge = Held<UserArenaLevelInfoGauge>(_arenaLevelParent);
    _emoticonNewMark = Part(user, static_cast<int>(UserInfoParts::kEmoticonNewMark));
    _placementNewMark = Part(user, static_cast<int>(UserInfoParts::kPlacementNewMark));
    if (engine::GameObject* icon = Part(user, static_cast<int>(UserInfoParts::kUsingEmoticonIcon))) {
        _usingEmoticonIconButton = icon->GetComponent<engine::UIButton>();
        _usingEmoticonIconSprite = PartComponent<engine::UISprite>(TREE::GetChildList<engine::GameObject>(icon),
                                                                   UsingEmoticonIconParts::kIconSprite);
    }

    auto kingdom = TREE::GetChildList<engine::GameObject>(_kingdomInfo);
    _kingdomNameLabel = PartComponent<engine::UILabel>(kingdom, KingdomInfoParts::kName);
    _kingdomLevelButton = PartComponent<engine::UIButton>(kingdom, KingdomInfoParts::kLevelParent);
    _kingdomLevelInfoGauge = Held<KingdomLevelInfoGauge>(Part(kingdom, static_cast<int>(KingdomInfoParts::kLevelParent)));
    _kingdomMark = Part(kingdom, static_cast<int>(KingdomInfoParts::kKingdomMark));
    _buffDisplayParent = Held<BuffDisplayParent>(Part(parts, static_cast<int>(Parts::kBuffDisplayParent)));

    auto bars = TREE::GetChildList<engine::GameObject>(_wealthInfoBarParent);
    for (const BarSpec& bar : kBars) {
        engine::GameObject* parent = Part(bars, static_cast<int>(bar.part));
        // The parent is stored even when it is null, and SetInfoBarParentActive then reports it as
        // missing. A widget is stored only when found, so GetWealthInfoBar needs no second null
        // test.
        _infoBarParentDictionary[bar.type] = parent;
        if (WealthInfoBar* widget = Held<WealthInfoBar>(parent)) _wealthInfoBars[bar.type] = widget;
    }

    if (_description) {
        _descriptionButton = _description->GetComponent<engine::UIButton>();
        // At rest the box shows its own colours, untinted.
        if (_descriptionButton) _descriptionButton->defaultColor = engine::Color::White();
        _descriptionLabel =
            PartComponent<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_description), DescriptionParts::kLabel);
    }
}

void FixedUI::BindTaps() {
    // The buttons hold these actions, so a tap could come after this object is gone. The reference
    // is tested on each tap before the member function runs.
    engine::Ref<FixedUI> self(this);
    auto call = [self](void (FixedUI::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    // Read the pairs below and not the handler names: the nickname background opens a description,
    // while the arena level area and the emoticon icon open the profile.
    Bind(_userNickNameBackgroundButton, call(&FixedUI::UserLevelButtonClick));
    Bind(_userLevelButton, call(&FixedUI::UserNickNameBackgroundButtonClick));
    Bind(_usingEmoticonIconButton, call(&FixedUI::UserNickNameBackgroundButtonClick));
    Bind(_kingdomLevelButton, call(&FixedUI::KingdomNameBackgroundButtonClick));
    Bind(_descriptionButton, call(&FixedUI::CloseDescription));
    for (const BarSpec& bar : kBars) {
        // The subscript would add a null entry for an unknown type, but FindWidgets has already
        // entered the types of this table.
        engine::GameObject* parent = _infoBarParentDictionary[bar.type];
        engine::UIButton* button = parent ? parent->GetComponent<engine::UIButton>() : nullptr;
        const int textNo = bar.descriptionNo;
        // The area is held by reference object and tested with self on the tap, since the
        // description is placed at its position at that moment.
        engine::Ref<engine::GameObject> target(parent);
        Bind(button, [self, target, textNo] {
            if (self && target) self->OpenDescription(*target, UIText(textNo));
        });
    }
}

void FixedUI::SetWealthBars() {
    // Read before the loop, which hands it to the battle ticket bar.
    _kingdomBattleTicketMaxCount = ReadKingdomBattleTicketMax();
    auto shop = [](ShopView::ShopCategory category) {
        return [category] { ContentsUIBase::OpenViewWithSetData(UIViewNo::kShopView, static_cast<int64_t>(category)); };
    };
    for (const BarSpec& bar : kBars) {
        WealthInfoBar* widget = GetWealthInfoBar(bar.type);
        if (!widget) continue;
        const uint64_t stock = bar.type == InfoType::kKingdomPoint ? GetKingdomWealth(WealthType::KingdomPoint)
                                                                    : BarStock(bar.type);
        // Only battle tickets have a maximum; the other bars get 0.
        widget->SetData(stock, bar.type == InfoType::kKingdomBattleTicket ? _kingdomBattleTicketMaxCount : 0);
        switch (bar.type) {
            case InfoType::kGold: widget->SetPlusButtonAction(shop(ShopView::ShopCategory::kGold)); break;
            case InfoType::kCandy: widget->SetPlusButtonAction(shop(ShopView::ShopCategory::kCandy)); break;
            case InfoType::kWinCardCoupon: widget->SetPlusButtonAction(shop(ShopView::ShopCategory::kCoupon)); break;
            case InfoType::kWorldRaidPoint: widget->SetPlusButtonAction([] {}); break;
            case InfoType::kZorpCoin:
                widget->SetPlusButtonAction([] {
                    // The coin bar opens no shop. It passes the tap to the game's hub view, and
                    // only while that view is active. The cast yields null for a missing hub as
                    // well as for a view without the interface, so testing coinAdd also covers the
                    // use of hub.
                    ContentsUIBase* hub = ContentsUIBase::GetView(UIViewNo::kZorpGameView);
                    auto* coinAdd = dynamic_cast<ContentsCoinAddView*>(hub);
                    if (coinAdd && hub->gameObject().activeSelf()) coinAdd->CoinAddButtonClick();
                });
                break;
            default: break;
        }
    }
}

void FixedUI::SetDisplayMode(FixedUIDisplayMode displayMode, FixedUIUserInfoType userInfoType) {
    // Everything is hidden first, so a mode lists just what it shows. A mode without a case ends
    // with no area visible.
    for (InfoType type : AllInfoTypes()) SetInfoBarParentActive(type, false);
    std::vector<InfoType> shown;
    switch (displayMode) {
        case FixedUIDisplayMode::kNormal:
        case FixedUIDisplayMode::kNormalWinCard:
            shown = {InfoType::kUserInfo, InfoType::kGold, InfoType::kCandy, InfoType::kWinCardCoupon};
            break;
        case FixedUIDisplayMode::kKingdom: {
            auto user = Store().userData();
            // Without a kingdom the user area takes the place of the kingdom area. Kingdom points
            // stay in the list, but SetInfoBarParentActive declines to show them, so the user area
            // stands alone.
            shown = {user && user->HasKingdom() ? InfoType::kKingdomInfo : InfoType::kUserInfo, InfoType::kKingdomPoint};
            break;
        }
        case FixedUIDisplayMode::kNormalWorldRaid:
            shown = {InfoType::kUserInfo, InfoType::kGold, InfoType::kCandy, InfoType::kWorldRaidPoint};
            break;
        case FixedUIDisplayMode::kNormalCostumeCoin:
            shown = {InfoType::kUserInfo, InfoType::kGold, InfoType::kCandy, InfoType::kCostumeCoin};
            break;
        case FixedUIDisplayMode::kZorpGame: shown = {InfoType::kUserInfo, InfoType::kGold, InfoType::kZorpCoin}; break;
        default: break;
    }
    for (InfoType type : shown) SetInfoBarParentActive(type, true);
    // The two level areas share the user area, and at most one matches the requested type.
    if (_userLevelParent) _userLevelParent->SetActive(userInfoType == FixedUIUserInfoType::kUserLevelInfo);
    if (_arenaLevelParent) _arenaLevelParent->SetActive(userInfoType == FixedUIUserInfoType::kUserArenaInfo);
    // A mode change switches the buff display off, so code that wants it visible has to activate
    // it afterwards.
    if (_buffDisplayParent) _buffDisplayParent->gameObject().SetActive(false);
    // Comes after the switching, so the grid is laid out for the final set of bars.
    RepositionGrid();
}

void FixedUI::SetInfoBarParentActive(InfoType infoType, bool isActive) {
    auto it = _infoBarParentDictionary.find(infoType);
    if (it == _infoBarParentDictionary.end() || !it->second) {
        Debug::LogError("[FixedUI] SetInfoBarParentActive, _infoBarParentDictionary not contain type. type= " +
                        InfoTypeName(infoType));
        return;
    }
    // Blocks showing the bar but not hiding it. Since SetDisplayMode hides the areas first,
    // returning here leaves the bar hidden.
    if (infoType == InfoType::kKingdomPoint && isActive) {
        auto user = Store().userData();
        if (!user || !user->HasKingdom()) return;
    }
    it->second->SetActive(isActive);
}

void FixedUI::RepositionGrid() {
    if (!_wealthInfoBarParent) return;
    if (auto* grid = _wealthInfoBarParent->GetComponent<engine::UIGrid>()) grid->Reposition();
}

// Refreshes the listed areas without icons, or all of them for an empty list. It leaves the
// nickname alone, so a rename needs RefreshUserNickName.
void FixedUI::UpdateUIData(const std::vector<InfoType>& refreshTypes) {
    for (InfoType type : OrAll(refreshTypes)) UpdateUISingleData(type);
    RefreshShownBuffDisplay();
}

// Asks for activity in the hierarchy, so a display under a hidden parent also counts as hidden and
// is not refilled.
void FixedUI::RefreshShownBuffDisplay() {
    if (_buffDisplayParent && _buffDisplayParent->gameObject().activeInHierarchy())
        _buffDisplayParent->SetData(nullptr, false);
}

void FixedUI::UpdateUISingleData(InfoType refreshType) {
    switch (refreshType) {
        case InfoType::kUserInfo: {
            UpdateNewMarks();
            UpdateUsingEmoticon();
            // A delay of 0 starts the count at once.
            if (_userLevelInfoGauge) _userLevelInfoGauge->UpdateDataWithDirection(Store().exp(), UserLevel(), 0);
            auto winCard = WinCard();
            if (_userArenaLevelInfoGauge && winCard)
                _userArenaLevelInfoGauge->UpdateDataWithDirection(winCard->exp(), winCard->lv(), 0);
            break;
        }
        case InfoType::kKingdomPoint:
            if (WealthInfoBar* bar = GetWealthInfoBar(refreshType))
                bar->UpdateDataWithDirection(GetKingdomWealth(WealthType::KingdomPoint), 0);
            break;
        case InfoType::kKingdomInfo: {
            auto kingdom = GetUserKingdomData();
            // Called even when there is no kingdom, so that the mark is told number 0 and does not
            // keep an old kingdom.
            UpdateKingdomInfo(kingdom);
            if (kingdom && _kingdomLevelInfoGauge) _kingdomLevelInfoGauge->SetData(kingdom->kingdomExp(), kingdom->kingdomLevel());
            break;
        }
        // Handles the wealth bars that BarStock knows. A type without a widget is passed over.
        default:
            if (WealthInfoBar* bar = GetWealthInfoBar(refreshType)) bar->UpdateDataWithDirection(BarStock(refreshType), 0);
            break;
    }
}

void FixedUI::UpdateUIDataWithDirection(engine::Vec3 startWorldPosition, const std::vector<InfoType>& refreshTypes) {
    for (InfoType type : OrAll(refreshTypes)) UpdateUISingleDataWithDirection(type, startWorldPosition);
    RefreshShownBuffDisplay();
}

void FixedUI::UpdateUISingleDataWithDirection(InfoType refreshType, engine::Vec3 startWorldPosition) {
    // One rule for the three gauges: icons of the gain fly when it is positive,
    // and the gauge counts once they have left. Across a level change the gain
    // is the rest of the shown level up to its size (read only then) plus the
    // new level's exp.
    auto direct = [&](LevelInfoGaugeBase* gauge, WealthType type, int newExp, int newLevel, auto levelSize) {
        // A missing gauge ends the step before any icon is started.
        if (!gauge) return;
        const int shownLevel = gauge->currentLevel();
        const int shownExp = gauge->currentExp();
        // At the same level, going from 30 to 80 is a gain of 50. Across a level, 70 shown of 100
        // with 20 in the new one gives 20 + (100 - 70), also 50. The result may be negative, which
        // the test below turns into an update without icons; that test also keeps the cast to
        // unsigned valid.
        const int gain = shownLevel == newLevel ? newExp - shownExp : newExp + (levelSize() - shownExp);
        float delay = 0;
        if (gain > 0) {
            StartDirection(type, static_cast<uint64_t>(gain), gauge->directionTime(), startWorldPosition,
                           gauge->gameObject().position());
            delay = DIRECTION_TIME;
        }
        gauge->UpdateDataWithDirection(newExp, newLevel, delay);
    };
    // Wraps a table lookup so that it runs only if the level has changed. The 0 is its fallback:
    // with 70 shown and 20 new, a size of 0 gives -50, so no icons fly.
    auto tableValue = [](auto lookup) { return [lookup] { return ReadOr(lookup, 0); }; };
    switch (refreshType) {
        case InfoType::kUserInfo: {
            UpdateNewMarks();
            UpdateUsingEmoticon();
            const int level = UserLevel();
            direct(_userLevelInfoGauge, WealthType::Exp, Store().exp(), level,
                   tableValue([level] { return TableUserLevel::GetNeedExp(level); }));
            // The gauge is tested here as well as in the helper, because its shown level is read
            // before the helper is entered.
            if (auto winCard = WinCard(); winCard && _userArenaLevelInfoGauge) {
                const int shown = _userArenaLevelInfoGauge->currentLevel();
                direct(_userArenaLevelInfoGauge, WealthType::Exp, winCard->exp(), winCard->lv(),
                       tableValue([shown] { return TableWinCardLevel::GetAccuExp(shown); }));
            }
            break;
        }
        case InfoType::kKingdomPoint:
        // These two bars take no flying icons, so they get the plain refresh even in a directed
        // call.
        case InfoType::kKingdomBattleTicket:
            UpdateUISingleData(refreshType);
            break;
        case InfoType::kKingdomInfo: {
            auto kingdom = GetUserKingdomData();
            UpdateKingdomInfo(kingdom);
            // Without a kingdom the gauge keeps what it shows and only the mark is updated.
            if (kingdom) {
                const int level = kingdom->kingdomLevel();
                direct(_kingdomLevelInfoGauge, WealthType::KingdomExp, kingdom->kingdomExp(), level,
                       tableValue([level] { return TableKingdomInfo::GetKingdomExp(level); }));
            }
            break;
        }
        default: {
            WealthInfoBar* bar = GetWealthInfoBar(refreshType);
            auto type = FlyingWealthType(refreshType);
            if (!bar || !type) break;
            const uint64_t stock = BarStock(refreshType);
            float delay = 0;
            // Compared before subtracting because both values are unsigned. A bar at 100 with a
            // stock of 150 flies a gain of 50 and waits; with a stock of 80 the subtraction would
            // wrap, so the bar counts down at once without icons.
            if (bar->currentValue() < stock) {
                StartDirection(*type, stock - bar->currentValue(), bar->directionTime(), startWorldPosition,
                               bar->gameObject().position());
                delay = DIRECTION_TIME;
            }
            bar->UpdateDataWithDirection(stock, delay);
            break;
        }
    }
}

void FixedUI::StartForceDirection(InfoType infoType, WealthType wealthType, uint64_t quantity, float durationTime,
                                  engine::Vec3 startWorldPosition, engine::Vec3 endWorldPosition) {
    // The area decides whether icons may fly, but the icon and sound come from wealthType, which
    // the caller chooses separately.
    if (!FlyingWealthType(infoType)) return;
    WealthInfoBar* bar = GetWealthInfoBar(infoType);
    if (!bar) return;
    // Replays a gain that the stock already contains: with a stock of 500 and a quantity of 200,
    // the bar is set back to 300 and then counts up to 500.
    const uint64_t stock = BarStock(infoType);
    // A quantity above the stock starts the count from nothing.
    bar->SetData(quantity < stock ? stock - quantity : 0, 0);
    // The flight time serves as the delay of the count, so the number starts to move when the
    // flight time is over.
    bar->UpdateDataWithDirection(stock, durationTime);
    StartDirection(wealthType, quantity, durationTime, startWorldPosition, endWorldPosition);
}

// Starts the flight and returns without waiting for it. Callers time their count with a delay of
// their own, and several flights can run side by side.
void FixedUI::StartDirection(WealthType wealthType, uint64_t quantity, float durationTime,
                             engine::Vec3 startWorldPosition, engine::Vec3 endWorldPosition) {
    StartRoutine(WealthDirection(wealthType, quantity, durationTime, startWorldPosition, endWorldPosition));
}

// The parameters are values, not references, because the routine goes on in later frames when the
// caller's variables no longer exist.
engine::Routine FixedUI::WealthDirection(WealthType wealthType, uint64_t quantity, float durationTime,
                                         engine::Vec3 startWorldPosition, engine::Vec3 endWorldPosition) {
    const std::string iconName = MapText(QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME, wealthType);
    const std::string effectSoundName = MapText(QVConst::WEALTH_TYPE_EFFECT_SOUND, wealthType);
    if (!iconName.empty() && _directingPool) {
        // Large gains fly a number of icons that grows with the square root.
        const uint64_t loopCount = std::min(
            kMaxIcons, quantity <= kMaxIconsOneByOne
                           ? quantity
                           : static_cast<uint64_t>(std::sqrt(static_cast<double>(static_cast<float>(quantity) * 0.25f))));
        // A fifth of the icon count, rounded down. With 10 icons it is 2, which divides 10, so the
        // loop waits a frame after each icon; with 11 it is again 2, which does not divide 11, and
        // the icons are placed in one frame. Below 5 icons it is 0, which has to be ruled out
        // before the remainder is taken.
        const uint64_t directionBreakTimeCount = loopCount / 5;
        const float radius = std::min(static_cast<float>(loopCount), kMaxRadius);
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::Log("[FixedUI] WealthDirection, radius= " + std::to_string(static_cast<int>(radius)));
        const float totalDurationTime = durationTime + 0.5f;
        // Spreads the icons over the flight time. The test for zero avoids a division by zero when
        // the quantity is 0.
        const float delayNextObject = loopCount == 0 ? 0 : durationTime / static_cast<float>(loopCount);
        // The pool gets the full quantity here, not the reduced icon count, so the amount stays
        // exact however few icons fly.
        _directingPool->SetUIDeltaDirectingData(quantity, startWorldPosition, radius * 0.5f, totalDurationTime, 0);
        engine::Random& random = engine::Engine::Current().random();
        for (uint64_t i = 0; i < loopCount; ++i) {
            const float angle = random.Range(0.0f, 360.0f);
            // The length may be negative, which places the icon on the opposite side of the start
            // point. Its size stays within the radius either way.
            const float length = random.Range(-radius, radius);
            // Turns an upward unit vector about the z axis, so the icons scatter in the plane of
            // the screen and keep their depth.
            const engine::Vec3 offset = engine::Quat::Euler(0, 0, angle).Rotate(engine::Vec3{0, 1, 0}) * length;
            // The time given to an icon shrinks with its index. For a flight of 1 second and 10
            // icons the first gets 1.5 and the last 1.5 - 0.9, which is 0.6.
            _directingPool->SetUIDirectingData(iconName, startWorldPosition, endWorldPosition, offset,
                                               totalDurationTime - delayNextObject * static_cast<float>(i),
                                               delayNextObject);
            // The test is on the count, not the index: some gains place one icon a frame, others all at once.
            if (directionBreakTimeCount != 0 && loopCount % directionBreakTimeCount == 0) co_await engine::NextFrame();
        }
    }
    // Stands outside the icon block, so a type with a sound but no icon is still heard.
    if (!effectSoundName.empty()) ResourceLoader::PlayEffectSound("effectsound/", effectSoundName, true, 1, 0, 0, 1);
    co_await engine::NextFrame();
}

// Gives a flight its start or end point. An area without a widget yields the zero vector, which a
// caller cannot tell from a widget standing at the origin.
engine::Vec3 FixedUI::GetInfoBarWorldPosition(InfoType infoType) const {
    const engine::GameObject* target = nullptr;
    if (infoType == InfoType::kUserInfo && _userArenaLevelInfoGauge) target = &_userArenaLevelInfoGauge->gameObject();
    else if (infoType == InfoType::kKingdomInfo && _kingdomLevelInfoGauge) target = &_kingdomLevelInfoGauge->gameObject();
    else if (WealthInfoBar* bar = GetWealthInfoBar(infoType)) target = &bar->gameObject();
    return target ? target->position() : engine::Vec3{0, 0, 0};
}

void FixedUI::UpdateNewMarks() {
    // The user number is part of both keys, so accounts used on the same device keep separate
    // marks.
    const std::string userNo = std::to_string(Store().userNo());
    if (_emoticonNewMark)
        _emoticonNewMark->SetActive(QVPlayerPrefs::GetBool(std::string(QVConst::NEW_EMOTICON) + userNo, false));
    if (_placementNewMark)
        _placementNewMark->SetActive(!QVPlayerPrefs::GetList(std::string(QVConst::NEW_PLACEMENT_UNIT_LIST) + userNo).empty());
}

void FixedUI::UpdateUsingEmoticon() {
    if (!_usingEmoticonIconSprite) return;
    const int tableNo = Store().GetUsingEmoticonTableNo();
    // Without a chosen emoticon the sprite object is hidden, and the early return then skips the
    // table lookup for a number that names no row.
    _usingEmoticonIconSprite->gameObject().SetActive(tableNo > 0);
    if (tableNo <= 0) return;
    // A set the table lacks is logged as its lookup logs it, but the sprite
    // keeps its look rather than ending the refresh of the areas after it.
    if (const TableEmoticonData* row = TableEmoticon::GetData(tableNo))
        _usingEmoticonIconSprite->spriteName = row->titleEmotiocnResourceName();
    else
        LogMissingTableKey(tableNo);
}

void FixedUI::UpdateKingdomInfo(const std::shared_ptr<KingdomData>& kingdom) {
    if (_kingdomMark) {
        auto user = Store().userData();
        // The mark gets 0 when either the kingdom or the user is missing. The name below is
        // written only with a kingdom, so its last text stays otherwise.
        TopBarKingdomMark::Call(*_kingdomMark, kingdom && user ? user->GetUserKingdomNo() : 0);
    }
    if (kingdom && _kingdomNameLabel) _kingdomNameLabel->SetText(kingdom->kingdomName());
}

void FixedUI::RefreshUserNickName() {
    auto user = Store().userData();
    // Without a user the label keeps its present text.
    if (_userNickNameLabel && user) _userNickNameLabel->SetText(user->nickName());
}

void FixedUI::SetInfoBarPlusButtonActive(bool isActive) {
    // Just these three bars are switched; the plus buttons of the other bars stay as they are.
    for (InfoType type : {InfoType::kGold, InfoType::kCandy, InfoType::kWinCardCoupon})
        if (WealthInfoBar* bar = GetWealthInfoBar(type)) bar->SetPlusButtonActive(isActive);
}

uint64_t FixedUI::GetKingdomWealth(WealthType wealthType) const {
    const auto kingdom = GetUserKingdomData();
    return kingdom ? kingdom->GetKingdomWealthQuantity(wealthType) : 0;
}

// Kingdom number 0 means that the user has none, and the pool is then not asked. Callers have to
// test for null.
std::shared_ptr<KingdomData> FixedUI::GetUserKingdomData() const {
    auto user = Store().userData();
    const uint64_t kingdomNo = user ? user->GetUserKingdomNo() : 0;
    if (kingdomNo == 0) return nullptr;
    return KingdomDataPoolManager::instance().GetKingdomData(kingdomNo);
}

void FixedUI::OpenDescription(const engine::GameObject& targetTransform, const std::string& message) {
    // Closes an open description first, so tapping another area moves the one shared box and does
    // not show two.
    CloseDescription();
    if (!_description) return;
    _description->SetPosition(targetTransform.position());
    // The box is first put on the target in world space and then shifted in local space, so the
    // offset is measured in the units of its parent. Swapping the two steps would lose the offset.
    _description->SetLocalPosition(_description->localPosition() + kDescriptionOffset);
    // The text and position are set while the box is hidden, so the previous message does not show
    // at the new place.
    if (_descriptionLabel) _descriptionLabel->SetText(message);
    _description->SetActive(true);
}

void FixedUI::CloseDescription() {
    if (_description) _description->SetActive(false);
}

namespace {
bool IsTutorialPassed() {
    // The comparison is strict: step 899 still counts as inside the tutorial and 900 is the first
    // that passes.
    return LobbyLinks::TutorialTableNo() > kOpenTutorialTableNo;
}
}  // namespace

void FixedUI::OpenEmoticonSelectPage() {
    if (IsTutorialPassed()) LobbyLinks::OpenPopup(UIPopupNo::kEmoticonSelectPopup);
}

void FixedUI::UserLevelButtonClick() {
    // Not held back by the tutorial, unlike the profile and emoticon taps.
    if (_arenaLevelParent) OpenDescription(*_arenaLevelParent, UIText(11));
}

// Lets a sender open the emoticon page by name without knowing this class. False tells it that the
// name was not handled here.
bool FixedUI::OnMessage(std::string_view name, const engine::MessageArgs&) {
    if (name != "OpenEmoticonSelectPage") return false;
    OpenEmoticonSelectPage();
    return true;
}

void FixedUI::UserNickNameBackgroundButtonClick() {
    if (!IsTutorialPassed()) return;
    const ContentsUIBase* view = ContentsUIBase::currentView();
    // Decided at the tap and carried into the reply, because the current view may have changed by
    // the time the reply arrives.
    const bool isKingdomView = view && (view->viewNo() == UIViewNo::kKingdomInfoView ||
                                        view->viewNo() == UIViewNo::kKingdomDetailInfoView);
    engine::Ref<FixedUI> self(this);
    UserRequests::instance().RequestAnotherUserInfo(
        Store().userNo(), [self, isKingdomView](std::shared_ptr<ProfileData> profile) {
            // The popup is looked up when the reply arrives, and it is opened before the profile
            // is put in. The cast gives null both for a popup that is not registered and for one
            // of another type.
            if (auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup))) {
                popup->OpenDefaultPopup();
                popup->SetProfileData(std::move(profile), isKingdomView, false);
            } else {
                Debug::LogError("[FixedUI] UserNickNameBackgroundButtonClick, the profile popup is not registered.");
            }
            // The reply may come after this bar is gone, so the reference is tested. The popup
            // part above does not depend on it.
            if (self) self->UpdateNewMarks();
        });
}

void FixedUI::KingdomNameBackgroundButtonClick() {
    auto user = Store().userData();
    // A user without a kingdom gets no reaction to the tap.
    if (user && user->HasKingdom())
        ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(user->GetUserKingdomNo()));
}

WealthInfoBar* FixedUI::GetWealthInfoBar(InfoType infoType) const {
    // Uses find and not the subscript, which works on a const map and does not add empty entries
    // for areas without a bar.
    auto it = _wealthInfoBars.find(infoType);
    return it == _wealthInfoBars.end() ? nullptr : it->second;
}

engine::GameObject* FixedUI::GetInfoBarParent(InfoType infoType) const {
    // Unlike the bar map, this one also covers the user and kingdom areas, and an entry may itself
    // hold null, so the result needs a test in both cases.
    auto it = _infoBarParentDictionary.find(infoType);
    return it == _infoBarParentDictionary.end() ? nullptr : it->second;
}

}  // namespace krov
