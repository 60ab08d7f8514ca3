/*
 * Fills one row of the record list from a RecordSimpleData: both players, their decks or wave
 * buttons, the points, the mode and the age of the battle. OnInitialize finds the widgets, builds
 * the card items and binds the clicks once; OnSetSimpleInfo may then run again and again with
 * other records, so it sets or hides what an earlier record left behind. The record's owner is
 * shown as the allies side and the other user as the enemies side. Click handlers read the record
 * and users held at that moment, and a named routine keeps the time label current.
 */
#include "replay/RecordSimpleInfo.h"

#include <string>

#include "cards/deck/DeckInfoItem.h"
#include "cards/info/UserCardInfoPopup.h"
#include "engine/Engine.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AssetBundleLoader.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TimeSpan.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "lobby/profile/ProfilePopup.h"
#include "net/http/UserRequests.h"
#include "replay/BattleResultIconComponent.h"
#include "replay/RecordRoomView.h"
#include "replay/RecordWaveDeckInfoPopup.h"
#include "replay/RecordedDeckSlot.h"
#include "rules/BattleModeRules.h"
#include "rules/BattleUsers.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/replay/ReplayData.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "widgets/KingdomMarkItem.h"

namespace krov {

namespace {

// Id of the UI string SetSide puts in the kingdom name label of a user without a kingdom.
constexpr int kNoKingdomUIString = 102;

// This helper and the three after it skip a null widget, so a part the prefab lacks costs its
// display and nothing else.
void ShowRowObject(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

template <class T>
void ShowRowComponent(T* component, bool isActive) {
    if (component) component->gameObject().SetActive(isActive);
}

void SetRowText(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetRowSprite(engine::UISprite* sprite, const char* name) {
    if (sprite) sprite->spriteName = name;
}

}  // namespace

// Two separate grounds refuse a record: it has expired, or its table key differs from the key
// loaded now. A record that is still within its time is therefore refused once the loaded tables
// change.
bool IsWatchRefused(const RecordData& record) {
    const AssetBundleLoader* loader = AssetBundleLoader::instance();
    const std::string current = loader ? loader->currentAssetBundleTableKey() : std::string();
    return record.IsExpire() || record.tableKey() != current;
}

// to_string writes a minus but no plus, so the plus is added for gains alone: 12 gives "+12", 0
// gives "0" and -5 gives "-5".
std::string RecordSimpleInfo::AcquiredPointText(int acquired) {
    return acquired > 0 ? "+" + std::to_string(acquired) : std::to_string(acquired);
}

RecordSimpleInfo::ModeLook RecordSimpleInfo::ModeLookOf(BattleModeType mode) {
    // Tested before the switch because this check comes from a shared rule and not from one enum
    // value. A mode it accepts never reaches the cases below.
    if (KROVUtil::IsPlunderBattleModeType(mode)) return {"win_game_img", 93};
    switch (mode) {
        case BattleModeType::KingdomBattle:
            return {"kingdom_img", 94};
        case BattleModeType::KingdomFriendshipBattle:
            return {"friendly_game_img", 96};
        case BattleModeType::FriendshipBattle:
            return {"friendly_game_img", 95};
        case BattleModeType::Wave:
            return {"league_img", 1330};
        case BattleModeType::Trophy:
            return {"normal_game_img", 92};
        default:
            // Id 0 marks a mode without a label text; OnSetSimpleInfo then writes an empty string
            // instead of looking the id up.
            return {"", 0};
    }
}

// One side's widgets.
struct RecordSimpleInfo::Side {
    // The children are looked up once and kept by part number, so refilling a row does not search
    // the hierarchy again.
    explicit Side(engine::GameObject* root) : parts(TREE::GetChildList<engine::GameObject>(root)) {
        if (engine::GameObject* icon = Part(RecordUserInfoParts::kKingdomIcon))
            kingdomMark = icon->GetComponentInChildren<KingdomMarkItem>(true);
        // The icon sits below the wave score object and is numbered among that object's own
        // children, hence the second lookup.
        if (engine::GameObject* waveScore = Part(RecordUserInfoParts::kWaveScore))
            waveScoreIcon = PartOf<engine::UISprite>(TREE::GetChildList<engine::GameObject>(waveScore), static_cast<int>(ChildParts::kIcon));
    }
    engine::GameObject* Part(RecordUserInfoParts part) const { return PartOf<engine::GameObject>(parts, static_cast<int>(part)); }
    template <class T>
    T* Widget(RecordUserInfoParts part) const {
        return PartOf<T>(parts, static_cast<int>(part));
    }
    engine::UILabel* Label(RecordUserInfoParts part) const { return Widget<engine::UILabel>(part); }

    std::map<int, engine::GameObject*> parts;
    KingdomMarkItem* kingdomMark = nullptr;
    engine::UISprite* waveScoreIcon = nullptr;
};

// Side is defined in this source file. Destroying a unique_ptr to it needs the full type, so the
// constructor and destructor must stay here, after that definition.
RecordSimpleInfo::RecordSimpleInfo() = default;
RecordSimpleInfo::~RecordSimpleInfo() = default;

void RecordSimpleInfo::OnInitialize() {
    _allies = GetPart<engine::GameObject>(Parts::kAlliesTrans);
    _enemies = GetPart<engine::GameObject>(Parts::kEnemiesTrans);
    // Both sides must exist before the card and wave calls below. SetPoints and OnSetSimpleInfo
    // dereference them without a check, so the row has to be initialized before its first record.
    _alliesSide = std::make_unique<Side>(_allies.get());
    _enemiesSide = std::make_unique<Side>(_enemies.get());
    CreateCardItems(*_alliesSide, _alliesUnitCards);
    CreateCardItems(*_enemiesSide, _enemiesUnitCards);
    BindWaveButtons(*_alliesSide, WaveDeckInfoType::AlliesInfo, _alliesWaveDeckInfoList);
    BindWaveButtons(*_enemiesSide, WaveDeckInfoType::EnemiesInfo, _enemiesWaveDeckInfoList);
    _acquiredPoint = GetPart<engine::UILabel>(Parts::kAcquiredPoint);
    _timeLabel = GetPart<engine::UILabel>(Parts::kTimeLabel);
    _battleModeIcon = GetPart<engine::UISprite>(Parts::kBattleModeIcon);
    _battleModeLabel = GetPart<engine::UILabel>(Parts::kBattleModeLabel);
    _acquiredPointIcon = GetPart<engine::UISprite>(Parts::kAcquiredPointIcon);
    _hotTimeBuffIcon = GetPart<engine::UISprite>(Parts::kHotTimeBuffIcon);
    _hotTimeAdditionalPointLabel = GetPart<engine::UILabel>(Parts::kHotTimeAdditionalPointLabel);
    _enemyMenuParent = GetPart<engine::GameObject>(Parts::kEnemyMenuParent);
    _battleResultIcon = GetPart<BattleResultIconComponent>(Parts::kBattleResultIconParent);
    if (_battleResultIcon) _battleResultIcon->Initialize();

    // The share and watch handlers keep this Ref and test it, so a click that arrives after the
    // row is gone does nothing.
    engine::Ref<RecordSimpleInfo> self(this);
    if ((_shareBtn = GetPart<engine::UIButton>(Parts::kShareBtn))) _shareBtn->onClick.Add([self] {
            if (self) self->ShareBtnClick();
        });
    if ((_watchBtn = GetPart<engine::UIButton>(Parts::kWatchBtn))) _watchBtn->onClick.Add([self] {
            if (self) self->WatchBtnClick();
        });
    BindClick(GetPart<engine::GameObject>(Parts::kEnemyMenuOpenButton), this, &RecordSimpleInfo::EnemyMenuActiveButtonClick);
    // From here on the code concerns the enemy menu alone. A binding for another part belongs
    // above this return, or a row without the menu would lose it.
    if (!_enemyMenuParent) return;
    const auto menuParts = TREE::GetChildList<engine::GameObject>(_enemyMenuParent.get());
    if ((_enemyMenuBackground = PartOf<engine::UISprite>(menuParts, static_cast<int>(EnemyMenuParts::Background))))
        BindClick(&_enemyMenuBackground->gameObject(), this, &RecordSimpleInfo::EnemyMenuBackgroudnButtonClick);
    if ((_enemyMenuButtonGrid = PartOf<engine::UIGrid>(menuParts, static_cast<int>(EnemyMenuParts::ButtonGrid)))) {
        // The buttons are numbered below the grid, not below the menu's parent, so they need their
        // own lookup.
        const auto buttons = TREE::GetChildList<engine::GameObject>(&_enemyMenuButtonGrid->gameObject());
        BindClick(PartOf<engine::GameObject>(buttons, static_cast<int>(EnemyMenuBtnParts::kProfileButton)), this,
                  &RecordSimpleInfo::EnemyProfileButtonClick);
        _enemyKingdomButton = PartOf<engine::GameObject>(buttons, static_cast<int>(EnemyMenuBtnParts::kKingdomButton));
        BindClick(_enemyKingdomButton.get(), this, &RecordSimpleInfo::EnemyKingdomButtonClick);
    }
}

// One card item under each card position 0 .. count-1.
void RecordSimpleInfo::CreateCardItems(const Side& side, std::map<int, engine::Ref<DeckInfoItem>>& items) {
    engine::GameObject* holder = side.Part(RecordUserInfoParts::kCardsParent);
    if (!holder) return;
    const auto positions = TREE::GetChildList<engine::GameObject>(holder);
    // The child count is the bound and the position number is the key. With five children,
    // positions 0 to 4 are tried, and a number that no child carries is passed over.
    for (int position = 0; position < holder->childCount(); ++position) {
        engine::GameObject* at = PartOf<engine::GameObject>(positions, position);
        engine::GameObject* created =
            at ? ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_FOR_MATCHING_INFO_ITEM_PREFAB), at, false) : nullptr;
        auto* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
        // A position without an item gets no map entry, so SetCards has only the created items to
        // go through.
        if (!item) continue;
        item->Initialize();
        items[position] = item;
    }
}

// Every position the deck fills shows the main card of its slot there.
void RecordSimpleInfo::SetCards(const Side& side, std::map<int, engine::Ref<DeckInfoItem>>& items,
                                const ReplayUserData* user, bool isWave) {
    ShowRowObject(side.Part(RecordUserInfoParts::kCardsParent), !isWave);
    ShowRowObject(side.Part(RecordUserInfoParts::kWaveDeckParent), isWave);
    // A wave record leaves the card items as they were; they stay out of sight because their
    // parent was just hidden. The next record of another mode shows the parent and refills them.
    if (isWave) return;
    // A missing user gives an empty deck rather than an early return, so the items still pass
    // through the loop below instead of being left with the previous record's cards unexamined.
    const InGameDeckData deck = user ? InGameDeckData(user->cardList(), user->cardSlotList()) : InGameDeckData();
    engine::Ref<RecordSimpleInfo> self(this);
    // Keyed, so that refilling the row does not add the call twice.
    const engine::EventDelegate select(
        [self] {
            if (self) self->CardSlotSelectEvent();
        },
        "RecordSimpleInfo.CardSlotSelectEvent");
    for (auto& [position, item] : items) {
        // The call both draws the slot and reports whether it did. An item it reports false for
        // gets no click from this pass.
        if (!item || !ShowRecordedDeckSlot(*item, deck.GetCardBySlotInOrderDeck(position))) continue;
        item->SetCardInfoGaugeParentActive(false);
        item->SetSlotEventDelegate(&select);
    }
}

void RecordSimpleInfo::CardSlotSelectEvent() {
    // The items share one delegate that carries no position, so the current item is the way to
    // tell which card was pressed. It has to be read here, while the event is being handled.
    DeckInfoItem* selected = DeckInfoItem::current();
    const auto card = selected ? selected->cardData() : nullptr;
    if (!card) {
        Debug::LogError("[RecordSimpleInfo] CardSlotSelectEvent, currentCardData is null");
        return;
    }
    if (auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton))) {
        popup->OpenPopup(true, false, true);
        popup->SetData(card, selected->cardSlotData(), DeckInfoItem::CardInfoItemType::kInfo);
        popup->SetCardRankGaugeActive(false);
    }
}

// Wave buttons 1 .. count, each labelled with its wave.
void RecordSimpleInfo::BindWaveButtons(const Side& side, WaveDeckInfoType infoType,
                                       std::map<int, engine::Ref<engine::UIButton>>& buttons) {
    engine::GameObject* holder = side.Part(RecordUserInfoParts::kWaveDeckParent);
    if (!holder) return;
    const auto waves = TREE::GetChildList<engine::GameObject>(holder);
    engine::Ref<RecordSimpleInfo> self(this);
    // Waves count from 1, unlike the card positions: three children give buttons 1, 2 and 3. The
    // same number is the label and the value later handed to the popup.
    for (int waveNo = 1; waveNo <= holder->childCount(); ++waveNo) {
        engine::GameObject* button = PartOf<engine::GameObject>(waves, waveNo);
        if (!button) continue;
        if (auto* label = button->GetComponentInChildren<engine::UILabel>(true)) label->SetText(std::to_string(waveNo));
        if (auto* click = button->GetComponent<engine::UIButton>()) {
            // The side and wave number are copied into the handler, so each button keeps its own
            // pair. The record is not captured; it is looked up on the click, so a refilled row
            // needs no new binding.
            click->onClick.Add([self, infoType, waveNo] {
                if (self) self->WaveDeckInfoButtonClick(infoType, waveNo);
            });
            buttons[waveNo] = click;
        }
    }
}

// Gives 0 when the side has no user. The caller looks the number up in the record's user list and
// stops if nothing is found.
uint64_t RecordSimpleInfo::SideUserNo(WaveDeckInfoType infoType) const {
    const std::shared_ptr<UserData>& user = infoType == WaveDeckInfoType::AlliesInfo ? _alliesUser : _enemiesUser;
    return user ? user->userNo() : 0;
}

void RecordSimpleInfo::WaveDeckInfoButtonClick(WaveDeckInfoType infoType, int waveNo) {
    const auto row = record();
    if (!row || !row->replayData()) return;
    // The deck comes from the recorded user, not from the UserData made for display, because the
    // wave list is kept there.
    const ReplayUserData* user = row->replayData()->recordData().userList().Find(SideUserNo(infoType));
    auto* popup = dynamic_cast<RecordWaveDeckInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kRecordWaveDeckInfoPopup));
    if (!user || !popup) return;
    // A user recorded without wave info still opens the popup, with an empty list in its place.
    popup->OpenPopupWithSetData(waveNo, std::make_shared<InGameDeckData>(user->cardList(), user->cardSlotList()),
                                user->waveInfoList().value_or(ReplayUserData::WaveInfoList{}));
}

void RecordSimpleInfo::SetSide(const Side& side, const std::shared_ptr<UserData>& user, const RecordData& data,
                               bool isAllies) {
    const bool isWave = data.battleMode() == BattleModeType::Wave;
    // In this row allies count as blue and enemies as red. With red as the winner, the enemies
    // side gets its win icon and the allies side its lose icon; a winner that is neither makes the
    // flag false on both sides. The flag is used for wave records alone.
    const bool won = data.winnerTeamColor() == (isAllies ? TeamColor::Blue : TeamColor::Red);
    // The wave score and the usual score and destroy count exclude each other. Both groups are
    // switched on every fill, since the row may have shown the other kind before.
    for (RecordUserInfoParts part : {RecordUserInfoParts::kScore, RecordUserInfoParts::kDestroyCount})
        ShowRowObject(side.Part(part), !isWave);
    ShowRowObject(side.Part(RecordUserInfoParts::kWaveScore), isWave);
    const int tileScore = isAllies ? data.alliesTileScore() : data.enemiesTileScore();
    if (isWave) {
        SetRowText(side.Label(RecordUserInfoParts::kWaveScore), std::to_string(tileScore));
        SetRowSprite(side.waveScoreIcon, isAllies ? (won ? WAVE_SCORE_ALLIES_WIN_ICON : WAVE_SCORE_ALLIES_LOSE_ICON)
                                               : (won ? WAVE_SCORE_ENEMIES_WIN_ICON : WAVE_SCORE_ENEMIES_LOSE_ICON));
    } else {
        SetRowText(side.Label(RecordUserInfoParts::kScore), std::to_string(tileScore));
        SetRowText(side.Label(RecordUserInfoParts::kDestroyCount),
                std::to_string(isAllies ? data.alliesCampDestroyCount() : data.enemiesCampDestroyCount()));
    }
    // Without a user the texts are emptied, so the name and level of an earlier record do not
    // remain.
    SetRowText(side.Label(RecordUserInfoParts::kUserLv), user ? std::to_string(user->level()) : std::string());
    SetRowText(side.Label(RecordUserInfoParts::kUserNick), user ? user->nickName() : std::string());

    if (auto* tierIcon = side.Widget<engine::UITexture>(RecordUserInfoParts::kArenaTierIcon)) {
        const auto& winCard = user ? user->winCardUserData() : nullptr;
        // A missing user, win card data or tier row ends in a null tier, and the null texture then
        // clears the icon of the earlier record.
        const TableLadderTierData* tier = winCard ? TableLadderTier::GetData(static_cast<int>(winCard->rankTier())) : nullptr;
        tierIcon->mainTexture =
            tier ? ResourceLoader::LoadResource<engine::Texture>(tier->dioramaMapResourceRoute() + tier->dioramaMapResourceName(), true)
                 : nullptr;
    }

    ShowRowObject(side.Part(RecordUserInfoParts::kKingdomLv), false);
    // With nullptr as the other choice the expression yields a temporary shared_ptr. Binding it to
    // this const reference keeps it alive to the end of the function.
    const std::shared_ptr<KingdomBaseData>& kingdom = user && user->HasKingdom() ? user->kingdomBaseData() : nullptr;
    if (kingdom) {
        if (side.kingdomMark) side.kingdomMark->SetData(*kingdom);
        SetRowText(side.Label(RecordUserInfoParts::kKingdomName), kingdom->kingdomName());
    } else {
        if (side.kingdomMark) side.kingdomMark->SetNoKingdomMarkObjectActive();
        SetRowText(side.Label(RecordUserInfoParts::kKingdomName), TableUIString::GetUIString(kNoKingdomUIString));
    }
    SetRowText(side.Label(RecordUserInfoParts::kPoint), user ? std::to_string(user->ladderPoint()) : std::string());
}

// Sorts the modes into three displays. Trophy shows the points with the trophy icon and hides the
// tier icon, a friendly mode hides both, and a mode accepted by the plunder check shows the tier
// icon alone.
void RecordSimpleInfo::SetPoints(BattleModeType mode) {
    const bool isWinCard = KROVUtil::IsPlunderBattleModeType(mode);
    const bool isKingdom = mode == BattleModeType::KingdomBattle || mode == BattleModeType::KingdomTeamBattle;
    const bool isFriendly = mode == BattleModeType::KingdomFriendshipBattle || mode == BattleModeType::FriendshipBattle;
    const bool pointsShown = !isWinCard && !isFriendly;
    // Modes without points also fall through to the trophy name here. That has no effect, because
    // the name is written only where pointsShown holds.
    const char* icon = isKingdom ? KingdomIconName : mode == BattleModeType::Wave ? LeagueTrophyIconName : TrophyIconName;
    for (const Side* side : {_alliesSide.get(), _enemiesSide.get()}) {
        ShowRowObject(side->Part(RecordUserInfoParts::kPoint), pointsShown);
        ShowRowObject(side->Part(RecordUserInfoParts::kPointIcon), pointsShown);
        if (pointsShown) SetRowSprite(side->Widget<engine::UISprite>(RecordUserInfoParts::kPointIcon), icon);
        ShowRowObject(side->Part(RecordUserInfoParts::kArenaTierIcon), isWinCard);
    }
    ShowRowComponent(_acquiredPoint.get(), pointsShown);
    ShowRowComponent(_acquiredPointIcon.get(), pointsShown);
    if (pointsShown) SetRowSprite(_acquiredPointIcon.get(), icon);
    // This picks the buff icon's sprite and not its visibility, which OnSetSimpleInfo decides
    // later from the owner's additional trophy.
    if (pointsShown && !isKingdom)
        SetRowSprite(_hotTimeBuffIcon.get(), mode == BattleModeType::Wave ? HotTimeBuffLeagueTrophyIconName : HotTimeBuffTrophyIconName);
}

void RecordSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& rowData) {
    _recordSimpleData = std::dynamic_pointer_cast<RecordSimpleData>(rowData);
    const auto row = record();
    // A row without a record or replay returns before a widget is touched, so the display keeps
    // what it had.
    if (!row || !row->replayData()) return;
    const RecordData& data = row->replayData()->recordData();
    // Cleared first because the loop assigns just the users it meets. Otherwise a record without
    // an enemy would leave the previous enemy behind the menu's profile and kingdom buttons.
    _alliesUser.reset();
    _enemiesUser.reset();
    // The conditional picks which member to assign. With owner 7 and users 7 and 9, user 7 becomes
    // the allies user and 9 the enemies user; with more than one non-owner, the last one met
    // stays.
    for (const std::shared_ptr<UserData>& user : KROVUtil::MakeInGameUserDataList(data.userList(), nullptr, nullptr))
        (user->userNo() == data.ownerUserNo() ? _alliesUser : _enemiesUser) = user;
    // SetCards needs the recorded user, found by number, so the enemy's number is taken from the
    // record itself. It stays 0 when the list holds nobody but the owner.
    uint64_t enemyNo = 0;
    for (const auto& [userNo, user] : data.userList())
        if (userNo != data.ownerUserNo()) enemyNo = userNo;
    SetSide(*_alliesSide, _alliesUser, data, true);
    SetSide(*_enemiesSide, _enemiesUser, data, false);
    SetPoints(data.battleMode());
    const bool isWave = data.battleMode() == BattleModeType::Wave;
    SetCards(*_alliesSide, _alliesUnitCards, data.userList().Find(data.ownerUserNo()), isWave);
    SetCards(*_enemiesSide, _enemiesUnitCards, data.userList().Find(enemyNo), isWave);
    if (_battleResultIcon) _battleResultIcon->SetBattleResultIcon(static_cast<int>(data.winnerTeamColor()));

    const ReplayUserData* owner = data.userList().Find(data.ownerUserNo());
    // An owner missing from the user list shows as "0" instead of leaving the earlier record's
    // points.
    if (_acquiredPoint) _acquiredPoint->SetText(AcquiredPointText(owner ? owner->acquiredTrophy() : 0));
    const int additional = owner ? owner->AdditionalTrophy() : 0;
    // The bonus icon and label appear from 1 upwards, so 3 shows "+3". At 0 or below both are
    // hidden and the old text can stay, as nobody sees it.
    ShowRowComponent(_hotTimeBuffIcon.get(), additional >= 1);
    ShowRowComponent(_hotTimeAdditionalPointLabel.get(), additional >= 1);
    if (additional >= 1) SetRowText(_hotTimeAdditionalPointLabel.get(), "+" + std::to_string(additional));

    const ModeLook look = ModeLookOf(data.battleMode());
    if (_battleModeIcon) _battleModeIcon->spriteName = look.sprite;
    if (_battleModeLabel) _battleModeLabel->SetText(look.uiString ? TableUIString::GetUIString(look.uiString) : "");
    // The record stores milliseconds since the Unix epoch. The conversion must come before
    // RestartRecordTimer below, because the routine measures from _recordTime.
    _recordTime = DateTime::FromUnixMilliseconds(data.recordTime());

    const bool enemyHasKingdom = _enemiesUser && _enemiesUser->HasKingdom();
    ShowRowObject(_enemyKingdomButton.get(), enemyHasKingdom);
    // The background is sized for two buttons or one, following the same flag that shows or hides
    // the kingdom button.
    if (_enemyMenuBackground) _enemyMenuBackground->height = enemyHasKingdom ? EnemyMenuTwoBtnBgHeight : EnemyMenuOneBtnBgHeight;
    // Laid out after the kingdom button has been switched, so the grid arranges the buttons this
    // record really has.
    if (_enemyMenuButtonGrid) _enemyMenuButtonGrid->Reposition();
    DeactiveEnemyMenu();

    const bool watchRefused = IsWatchRefused(data);
    const std::shared_ptr<UserData> me = StorageUser::instance().userData();
    // Sharing needs everything watching needs, plus a signed-in user with a kingdom and a mode
    // other than these two. A current wave record can thus be watched but not shared, and a
    // current trophy record can be shared once the user has a kingdom.
    const bool shareRefused = watchRefused || !me || !me->HasKingdom() || data.battleMode() == BattleModeType::Wave ||
                              data.battleMode() == BattleModeType::KingdomFriendshipBattle;
    KROVUtil::SetButtonDisable(_watchBtn.get(), watchRefused);
    KROVUtil::SetButtonDisable(_shareBtn.get(), shareRefused);
    RestartRecordTimer();
}

void RecordSimpleInfo::EnemyMenuActiveButtonClick() {
    // Closing comes first because it includes this row; in the other order the menu just opened
    // would be shut again. Outside the record room view the other rows' menus are left alone.
    if (auto* room = dynamic_cast<RecordRoomView*>(ContentsUIBase::GetView(UIViewNo::kRecordRoomView))) room->AllCloseEnemyMenu();
    ShowRowObject(_enemyMenuParent.get(), true);
}

void RecordSimpleInfo::DeactiveEnemyMenu() { ShowRowObject(_enemyMenuParent.get(), false); }

void RecordSimpleInfo::EnemyProfileButtonClick() {
    if (!_enemiesUser) return;
    // The reply may come after the row has been refilled or destroyed. The callback captures
    // nothing of the row and works from the profile it receives.
    UserRequests::instance().RequestAnotherUserInfo(_enemiesUser->userNo(), [](std::shared_ptr<ProfileData> profile) {
        auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup));
        if (!popup || !profile) return;
        popup->OpenPopup(true, false, true);
        popup->SetProfileData(std::move(profile), true, false);
    });
}

void RecordSimpleInfo::EnemyKingdomButtonClick() {
    // The kingdom is checked again on the click, so the handler does not depend on the button
    // having been hidden.
    if (_enemiesUser && _enemiesUser->HasKingdom())
        ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(_enemiesUser->GetUserKingdomNo()));
}

void RecordSimpleInfo::RestartRecordTimer() {
    // Stopping the old routine first keeps a refilled row from running two timers on one label. An
    // inactive row starts none here; OnEnable does so when it is shown again.
    StopRoutine(kRecordTimerRoutine);
    if (gameObject().activeInHierarchy()) StartRoutine(RecordTimer(), kRecordTimerRoutine);
}

void RecordSimpleInfo::OnEnable() {
    SimpleInfoBase::OnEnable();
    // The row can be enabled before it has its first record, when there is no time to count from.
    if (record()) RestartRecordTimer();
}

engine::Routine RecordSimpleInfo::RecordTimer() {
    // Has no end of its own and runs until it is stopped. The text is written before the wait, so
    // a new record shows its age at once instead of after the first interval.
    while (true) {
        if (_timeLabel) {
            // Recomputed from the clock on each pass rather than counted up, so a late wake-up
            // adds no error. A record ten minutes old gives a span of ten minutes however many
            // passes were made.
            const TimeSpan elapsed = TimeSpan::Between(_recordTime, DateTime::UtcNow());
            _timeLabel->SetText(KROVUtil::GetDisplayElapsedTimeString(elapsed));
        }
        co_await engine::WaitSeconds(kRecordTimerSeconds);
    }
}

void RecordSimpleInfo::WatchBtnClick() {
    // The row does not watch anything itself: it passes its record to the action it was given.
    // Without a record or an action the click does nothing, and the same holds for sharing below.
    if (const auto row = record(); row && _watchButtonClickAction) _watchButtonClickAction(row);
}

void RecordSimpleInfo::ShareBtnClick() {
    if (const auto row = record(); row && _shareButtonClickAction) _shareButtonClickAction(row);
}

}  // namespace krov
