#include "replay/RecordSimpleInfo.h"

#include <string>

#include "cards/deck/DeckInfoItem.h"
#include "cards/info/UserCardInfoPopup.h"
#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AssetBundleLoader.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TimeSpan.h"
#include "framework/enums/BattleModeType.h"
#include "replay/RecordWaveDeckInfoPopup.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/replay/ReplayData.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {

void SetLabel(engine::GameObject* parent, RecordSimpleInfo::RecordUserInfoParts part, const std::string& text) {
    if (!parent) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(parent);
    const auto it = parts.find(static_cast<int>(part));
    if (it == parts.end() || !it->second) return;
    if (auto* label = it->second->GetComponent<engine::UILabel>()) label->SetText(text);
}

}  // namespace

bool IsWatchRefused(const RecordData& record) {
    const AssetBundleLoader* loader = AssetBundleLoader::instance();
    const std::string current = loader ? loader->currentAssetBundleTableKey() : std::string();
    return record.IsExpire() || record.tableKey != current;
}

std::string RecordSimpleInfo::AcquiredPointText(int acquired) {
    return acquired > 0 ? "+" + std::to_string(acquired) : std::to_string(acquired);
}

RecordSimpleInfo::ModeLook RecordSimpleInfo::ModeLookOf(BattleModeType mode) {
    switch (mode) {
        case BattleModeType::Plunder:
        case BattleModeType::PlunderNormal:
        case BattleModeType::PlunderHard:
        case BattleModeType::PlunderHell:
        case BattleModeType::PlunderHero:
        case BattleModeType::PlunderLegend:
            return {"win_game_img", 93};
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
            return {"", 0};
    }
}

void RecordSimpleInfo::OnInitialize() {
    _allies = GetPart<engine::GameObject>(Parts::kAlliesTrans);
    _enemies = GetPart<engine::GameObject>(Parts::kEnemiesTrans);
    _acquiredPoint = GetPart<engine::UILabel>(Parts::kAcquiredPoint);
    _timeLabel = GetPart<engine::UILabel>(Parts::kTimeLabel);
    _battleModeIcon = GetPart<engine::UISprite>(Parts::kBattleModeIcon);
    _battleModeLabel = GetPart<engine::UILabel>(Parts::kBattleModeLabel);
    _watchBtn = GetPart<engine::UIButton>(Parts::kWatchBtn);
    _shareBtn = GetPart<engine::UIButton>(Parts::kShareBtn);
    CreateCardItems(_allies.get(), _alliesUnitCards);
    CreateCardItems(_enemies.get(), _enemiesUnitCards);
    BindWaveButtons(_allies.get(), WaveDeckInfoType::AlliesInfo);
    BindWaveButtons(_enemies.get(), WaveDeckInfoType::EnemiesInfo);
    engine::Ref<RecordSimpleInfo> self(this);
    if (_watchBtn) _watchBtn->onClick.Add([self] {
            if (self) self->WatchBtnClick();
        });
    if (_shareBtn) _shareBtn->onClick.Add([self] {
            if (self) self->ShareBtnClick();
        });
}

void RecordSimpleInfo::CreateCardItems(engine::GameObject* side, std::map<int, engine::Ref<DeckInfoItem>>& items) {
    const auto parts = TREE::GetChildList<engine::GameObject>(side);
    engine::Ref<RecordSimpleInfo> self(this);
    const engine::EventDelegate select([self] {
        if (self) self->CardSlotSelectEvent();
    });
    for (const auto& [position, holder] :
         TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(parts, static_cast<int>(RecordUserInfoParts::kCardsParent)))) {
        engine::GameObject* created =
            ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_FOR_MATCHING_INFO_ITEM_PREFAB), holder, false);
        auto* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
        if (!item) continue;
        item->Initialize();
        item->SetSlotEventDelegate(&select);
        items[position] = item;
    }
}

void RecordSimpleInfo::SetCards(engine::GameObject* side, std::map<int, engine::Ref<DeckInfoItem>>& items,
                                const ReplayUserData* user, bool isWave) {
    if (auto* cards = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(side),
                                                 static_cast<int>(RecordUserInfoParts::kCardsParent)))
        cards->SetActive(!isWave);
    if (isWave) return;
    const InGameDeckData deck = user ? InGameDeckData(user->cards, user->cardSlots) : InGameDeckData();
    for (auto& [position, item] : items) {
        if (!item) continue;
        const auto slot = deck.GetCardBySlotInOrderDeck(position);
        item->gameObject().SetActive(slot && slot->mainCard());
        if (!slot || !slot->mainCard()) continue;
        item->SetData(slot->mainCard(), slot, DeckInfoItem::CardInfoItemType::kNone, 0);
        item->SetCardInfoGaugeParentActive(false);
    }
}

void RecordSimpleInfo::CardSlotSelectEvent() {
    DeckInfoItem* selected = DeckInfoItem::current();
    const auto card = selected ? selected->cardData() : nullptr;
    if (!card) {
        Debug::LogError("[RecordSimpleInfo] CardSlotSelectEvent, currentCardData is null");
        return;
    }
    if (auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton))) {
        popup->OpenPopup(true, false, true);
        popup->SetData(card, selected->cardSlotData(), DeckInfoItem::CardInfoItemType::kInfo);
    }
}

void RecordSimpleInfo::BindWaveButtons(engine::GameObject* side, WaveDeckInfoType infoType) {
    const auto parts = TREE::GetChildList<engine::GameObject>(side);
    engine::Ref<RecordSimpleInfo> self(this);
    for (const auto& [waveNo, button] :
         TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(parts, static_cast<int>(RecordUserInfoParts::kWaveDeckParent)))) {
        if (auto* label = button->GetComponentInChildren<engine::UILabel>(true)) label->SetText(std::to_string(waveNo));
        if (auto* click = button->GetComponent<engine::UIButton>())
            click->onClick.Add([self, infoType, wave = waveNo] {
                if (self) self->WaveDeckInfoButtonClick(infoType, wave);
            });
    }
}

uint64_t RecordSimpleInfo::SideUserNo(WaveDeckInfoType infoType) const {
    const RecordData& data = record()->replayData()->recordData();
    if (infoType == WaveDeckInfoType::AlliesInfo) return data.ownerUserNo;
    for (const auto& [userNo, user] : data.users)
        if (userNo != data.ownerUserNo) return userNo;
    return 0;
}

void RecordSimpleInfo::WaveDeckInfoButtonClick(WaveDeckInfoType infoType, int waveNo) {
    const auto row = record();
    if (!row || !row->replayData()) return;
    const ReplayUserData* user = row->replayData()->recordData().users.Find(SideUserNo(infoType));
    auto* popup = dynamic_cast<RecordWaveDeckInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kRecordWaveDeckInfoPopup));
    if (!user || !popup) return;
    RecordWaveDeckInfoPopup::WaveInfoList waves;
    for (const auto& wave : user->waves) waves[wave.waveNo] = wave.cardNos;
    popup->OpenPopupWithSetData(waveNo, std::make_shared<InGameDeckData>(user->cards, user->cardSlots), std::move(waves));
}

std::shared_ptr<RecordSimpleData> RecordSimpleInfo::record() const {
    return std::dynamic_pointer_cast<RecordSimpleData>(infoData());
}

void RecordSimpleInfo::SetSide(engine::GameObject* side, int score, int castleScore, uint64_t userNo) {
    SetLabel(side, RecordUserInfoParts::kScore, std::to_string(score));
    SetLabel(side, RecordUserInfoParts::kDestroyCount, std::to_string(castleScore));
    const RecordData& data = record()->replayData()->recordData();
    const ReplayUserData* user = data.users.Find(userNo);
    SetLabel(side, RecordUserInfoParts::kUserLv, user ? std::to_string(user->level) : std::string());
    SetLabel(side, RecordUserInfoParts::kUserNick, user ? user->nick : std::string());
}

void RecordSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>&) {
    const auto row = record();
    if (!row || !row->replayData()) return;
    const RecordData& data = row->replayData()->recordData();
    uint64_t enemyNo = 0;
    for (const auto& [userNo, user] : data.users)
        if (userNo != data.ownerUserNo) enemyNo = userNo;
    SetSide(_allies.get(), data.alliesTileScore, data.alliesCastleScore, data.ownerUserNo);
    SetSide(_enemies.get(), data.enemyTileScore, data.enemyCastleScore, enemyNo);
    const bool isWave = data.battleType == BattleModeType::Wave;
    SetCards(_allies.get(), _alliesUnitCards, data.users.Find(data.ownerUserNo), isWave);
    SetCards(_enemies.get(), _enemiesUnitCards, data.users.Find(enemyNo), isWave);
    for (engine::GameObject* side : {_allies.get(), _enemies.get()})
        if (auto* waves = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(side),
                                                    static_cast<int>(RecordUserInfoParts::kWaveDeckParent)))
            waves->SetActive(data.battleType == BattleModeType::Wave);
    const ReplayUserData* owner = data.users.Find(data.ownerUserNo);
    if (_acquiredPoint) _acquiredPoint->SetText(AcquiredPointText(owner ? owner->acquiredTrophy : 0));

    const ModeLook look = ModeLookOf(data.battleType);
    if (_battleModeIcon) _battleModeIcon->spriteName = look.sprite;
    if (_battleModeLabel) _battleModeLabel->SetText(look.uiString ? TableUIString::GetUIString(look.uiString) : "");
    _recordTime = data.timestamp;
    RecordTimer();

    const bool watchRefused = IsWatchRefused(data);
    const std::shared_ptr<UserData> me = StorageUser::instance().userData();
    const bool shareRefused = watchRefused || !me || !me->HasKingdom() || data.battleType == BattleModeType::Wave ||
                              data.battleType == BattleModeType::KingdomFriendshipBattle;
    KROVUtil::SetButtonDisable(_watchBtn.get(), watchRefused);
    KROVUtil::SetButtonDisable(_shareBtn.get(), shareRefused);
}

void RecordSimpleInfo::RecordTimer() {
    _untilRecordTimer = kRecordTimerSeconds;
    if (!_timeLabel) return;
    const TimeSpan elapsed = TimeSpan::Between(DateTime::FromUnixMilliseconds(_recordTime), DateTime::UtcNow());
    _timeLabel->SetText(KROVUtil::GetDisplayElapsedTimeString(elapsed));
}

void RecordSimpleInfo::Update() {
    if (!record()) return;
    _untilRecordTimer -= engine::Time::unscaledDeltaTime();
    if (_untilRecordTimer <= 0) RecordTimer();
}

void RecordSimpleInfo::WatchBtnClick() {
    if (const auto row = record(); row && _watchButtonClickAction) _watchButtonClickAction(row);
}

void RecordSimpleInfo::ShareBtnClick() {
    if (const auto row = record(); row && _shareButtonClickAction) _shareButtonClickAction(row);
}

}  // namespace krov
