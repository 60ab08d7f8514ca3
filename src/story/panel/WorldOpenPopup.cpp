#include "story/panel/WorldOpenPopup.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "state/StorageUser.h"
#include "story/panel/WorldCardList.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

void SetBackKeyLock(bool isLock) {
    if (BackButton* back = BackButton::instance()) back->SetLock(isLock);
}

}  // namespace

WorldOpenPopup::WorldOpenPopup() = default;
WorldOpenPopup::~WorldOpenPopup() = default;

void WorldOpenPopup::OnInitialize() {
    if ((_normalWorldOpenPart = GetPart<engine::GameObject>(Parts::kNormalWorld))) {
        const auto parts = TREE::GetChildList<engine::GameObject>(_normalWorldOpenPart.get());
        _dioramaTexture = PartOf<engine::UITexture>(parts, static_cast<int>(BaseParts::kDioramaTexture));
        _dioramaShadowTexture = PartOf<engine::UITexture>(parts, static_cast<int>(BaseParts::kDioramaShadowTexture));
        _logoSprite = PartOf<engine::UISprite>(parts, static_cast<int>(BaseParts::kLogoSprite));
        _worldNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(NormalWorldOpenParts::kWorldNameLabel));
        if (auto* cards = PartOf<engine::GameObject>(parts, static_cast<int>(NormalWorldOpenParts::kOpenCardListParent)))
            _openCardList = std::make_unique<WorldCardList>(cards->GetComponentInChildren<engine::UIGrid>(true));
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
    if (_openCardList) _openCardList->Show(row.dioramaCardListList(), true, false);
}

int WorldOpenPopup::ShownCardCount() const { return _openCardList ? _openCardList->ShownCount() : 0; }

void WorldOpenPopup::ClosePopup() {
    SetBackKeyLock(false);
    PopupBase::ClosePopup();
}

}  // namespace krov
