#include "story/panel/WorldOpenPopup.h"

#include "cards/info/UserCardInfoPopup.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/KROVUtil.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/CardEnums.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {

constexpr int kNotReleasedCardUIString = 401;

void SetBackKeyLock(bool isLock) {
    if (BackButton* back = BackButton::instance()) back->SetLock(isLock);
}

}  // namespace

void WorldOpenPopup::OnInitialize() {
    if ((_normalWorldOpenPart = GetPart<engine::GameObject>(Parts::kNormalWorld))) {
        const auto parts = TREE::GetChildList<engine::GameObject>(_normalWorldOpenPart.get());
        _dioramaTexture = PartOf<engine::UITexture>(parts, static_cast<int>(BaseParts::kDioramaTexture));
        _dioramaShadowTexture = PartOf<engine::UITexture>(parts, static_cast<int>(BaseParts::kDioramaShadowTexture));
        _logoSprite = PartOf<engine::UISprite>(parts, static_cast<int>(BaseParts::kLogoSprite));
        _worldNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(NormalWorldOpenParts::kWorldNameLabel));
        if (auto* cards = PartOf<engine::GameObject>(parts, static_cast<int>(NormalWorldOpenParts::kOpenCardListParent)))
            _openCardListGrid = cards->GetComponentInChildren<engine::UIGrid>(true);
    }
    _leagueWorldOpenPart = GetPart<engine::GameObject>(Parts::kLeagueWorld);
    // The rating prompt stays hidden: nothing in the lobby asks for it here.
    if ((_appRatingPopupParent = GetPart<engine::GameObject>(Parts::kAppRatingPopup))) _appRatingPopupParent->SetActive(false);
}

void WorldOpenPopup::SetData(LadderTier tier) {
    const TableLadderTierData* row = TableLadderTier::GetData(ToInt(tier));
    if (!row) {
        Debug::LogError("[WorldOpenPopup] SetData, _ladderTierTableData is null. tier= " + std::to_string(ToInt(tier)));
        ClosePopup();
        return;
    }
    _currentTier = tier;
    if (_normalWorldOpenPart) _normalWorldOpenPart->SetActive(true);
    if (_leagueWorldOpenPart) _leagueWorldOpenPart->SetActive(false);
    SetNormalWorld(*row);
    const uint64_t userNo = StorageUser::instance().userNo();
    if (!row->soundTableLinkList().empty())
        QVPlayerPrefs::SetInt(QVConst::UserKey("bgmSave", userNo), row->soundTableLinkList().front());
    QVPlayerPrefs::SetInt(QVConst::UserKey("SaveMapTier_", userNo), ToInt(tier));
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(WORLD_OPEN_BGM, false, 1, true);
    SetBackKeyLock(true);
}

void WorldOpenPopup::SetNormalWorld(const TableLadderTierData& row) {
    const auto picture = ResourceLoader::LoadResource<engine::Texture>(
        row.dioramaMapResourceRoute() + row.dioramaMapResourceName(), true);
    if (_dioramaTexture) _dioramaTexture->mainTexture = picture;
    if (_dioramaShadowTexture) _dioramaShadowTexture->mainTexture = picture;
    if (_logoSprite) _logoSprite->spriteName = row.lobbyResourceIPIcon();
    if (_worldNameLabel) _worldNameLabel->SetText(std::to_string(row.no()));
    const auto& cards = row.dioramaCardListList();
    while (_openCardList.size() < cards.size()) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(
            std::string(QVConst::SUMMON_CARD_PREFAB), _openCardListGrid ? &_openCardListGrid->gameObject() : nullptr, false);
        auto* card = created ? created->GetComponent<InGameCard>() : nullptr;
        if (!card) break;
        created->AddComponent<engine::UIDragScrollView>();
        _openCardList.emplace_back(card);
    }
    engine::Ref<WorldOpenPopup> self(this);
    for (size_t i = 0; i < _openCardList.size(); ++i) {
        InGameCard* card = _openCardList[i].get();
        if (!card) continue;
        card->gameObject().SetActive(false);
        const TableCardData* cardRow = i < cards.size() ? TableCard::GetData(cards[i]) : nullptr;
        if (!cardRow || cardRow->cardPublicType() == CardPublicType::Close) continue;
        card->gameObject().SetActive(true);
        engine::Ref<InGameCard> shown(card);
        card->SetDataForTableNo(0, cards[i], 1, [self, shown] {
            if (self && shown) self->OpenCardInfoPopup(shown.get());
        });
        card->SetCostActive(true);
    }
    if (_openCardListGrid) _openCardListGrid->Reposition();
}

int WorldOpenPopup::ShownCardCount() const {
    int shown = 0;
    for (const auto& card : _openCardList) shown += card && card->gameObject().activeSelf() ? 1 : 0;
    return shown;
}

void WorldOpenPopup::OpenCardInfoPopup(const InGameCard* card) {
    const auto& data = card ? card->cardData() : nullptr;
    const TableCardData* row = data ? TableCard::GetData(data->tableNo()) : nullptr;
    if (!row) return;
    if (row->cardPublicType() == CardPublicType::Prearranged) {
        KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(kNotReleasedCardUIString), "Sound/Se/",
                                               "failure_sound");
        return;
    }
    if (auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton))) {
        popup->OpenPopup(true, false, true);
        popup->SetData(data, nullptr, DeckInfoItem::CardInfoItemType::kInfo);
    }
}

void WorldOpenPopup::ClosePopup() {
    SetBackKeyLock(false);
    PopupBase::ClosePopup();
}

}  // namespace krov
