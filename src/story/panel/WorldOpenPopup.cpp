/*
 * Builds and runs the greeting for a newly reached world. Initialization collects the parts of the
 * popup and hides the rating prompt; SetData then fills the normal world part from the tier's
 * table row, saves the world and its music for the user, starts the greeting music and locks the
 * back key. ClosePopup releases that lock, so closing has to go through it. Parts missing from the
 * prefab stay null and are skipped.
 */
#include "story/panel/WorldOpenPopup.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AppsFlyerManager.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/FirebaseController.h"
#include "framework/PlatformInfoManager.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "lobby/login/LoginServices.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "story/panel/WorldCardList.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

void SetBackKeyLock(bool isLock) {
    if (BackButton* back = BackButton::instance()) back->SetLock(isLock);
}

}  // namespace

// Children are found by number, using the Parts values as keys. The members are tested before use
// in SetData, so a part may be absent.
WorldOpenPopup::BaseWorldOpenPart::BaseWorldOpenPart(engine::GameObject* root)
    : _root(root), _parts(TREE::GetChildList<engine::GameObject>(root)) {
    _dioramaTexture = PartOf<engine::UITexture>(_parts, static_cast<int>(Parts::kDioramaTexture));
    _dioramaShawdowTexture = PartOf<engine::UITexture>(_parts, static_cast<int>(Parts::kDioramaShadowTexture));
    _logoSprite = PartOf<engine::UISprite>(_parts, static_cast<int>(Parts::kLogoSprite));
}

void WorldOpenPopup::BaseWorldOpenPart::SetData(const TableLadderTierData& row) {
    // Route and name are joined as they stand, so any separator must already be in the table
    // values. The same texture serves both the diorama and its shadow.
    const auto picture =
        ResourceLoader::LoadResource<engine::Texture>(row.dioramaMapResourceRoute() + row.dioramaMapResourceName(), true);
    if (_dioramaTexture) _dioramaTexture->mainTexture = picture;
    if (_dioramaShawdowTexture) _dioramaShawdowTexture->mainTexture = picture;
    if (_logoSprite) _logoSprite->spriteName = row.lobbyResourceIPIcon();
}

WorldOpenPopup::NormalWorldOpenPart::NormalWorldOpenPart(engine::GameObject* root) : BaseWorldOpenPart(root) {
    _worldNameLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(NormalWorldOpenParts::kWorldNameLabel));
    if (auto* cards = PartOf<engine::GameObject>(parts(), static_cast<int>(NormalWorldOpenParts::kOpenCardListParent)))
        _openCardList = std::make_unique<WorldCardList>(cards->GetComponentInChildren<engine::UIGrid>(true));
}

// Defined here, where WorldCardList is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
WorldOpenPopup::NormalWorldOpenPart::~NormalWorldOpenPart() = default;

void WorldOpenPopup::NormalWorldOpenPart::SetData(const TableLadderTierData& row) {
    BaseWorldOpenPart::SetData(row);
    if (_worldNameLabel) _worldNameLabel->SetText(std::to_string(row.no()));
    // The flags match those of WorldOpenPopup::OpenCardInfoPopup: independent, without a fade. The
    // last one turns on the progress mark for prearranged cards.
    if (_openCardList) _openCardList->Show(row.dioramaCardListList(), true, false, true);
}

int WorldOpenPopup::NormalWorldOpenPart::ShownCardCount() const { return _openCardList ? _openCardList->ShownCount() : 0; }

WorldOpenPopup::WorldOpenPopup() = default;
WorldOpenPopup::~WorldOpenPopup() = default;

void WorldOpenPopup::OnInitialize() {
    if (engine::GameObject* normal = GetPart<engine::GameObject>(Parts::kNormalWorld))
        _normalWorldOpenPart = std::make_unique<NormalWorldOpenPart>(normal);
    if (engine::GameObject* league = GetPart<engine::GameObject>(Parts::kLeagueWorld))
        _leagueWorldOpenPart = std::make_unique<LeagueWorldOpenPart>(league);
    // The assignment inside the condition is intended: it keeps the part and tests it in one go.
    if ((_appRatingPopupParent = GetPart<engine::GameObject>(Parts::kAppRatingPopup))) {
        const auto rating = TREE::GetChildList<engine::GameObject>(_appRatingPopupParent.get());
        BindClick(PartOf<engine::GameObject>(rating, static_cast<int>(AppRatingPopupParts::kRatingButton)), this,
                  &WorldOpenPopup::AppRatingButtonClick);
        BindClick(PartOf<engine::GameObject>(rating, static_cast<int>(AppRatingPopupParts::kCloseButton)), this,
                  &WorldOpenPopup::AppRatingCloseButtonClick);
        // Nothing in the lobby asks for the rating here; the prompt stays hidden.
        _appRatingPopupParent->SetActive(false);
    }
    // Without row 1 both values keep their defaults, 0 and NONE.
    if (TableInitTable::GetData(1)) {
        _maxTrophyLimitValue = TableInitTable::GetMaxLadderPoint(1);
        _appRatingTier = TableInitTable::GetReviewActivateCondition(1);
    }
}

// The new highest world goes to the analytics and the attribution of live builds.
void WorldOpenPopup::ReportMaxTier(LadderTier tier) {
    const int tierNo = ToInt(tier);
    FirebaseController::instance().analyticksMng().LadderMaxTier(tierNo);
    const auto me = StorageUser::instance().userData();
    // A level of 0 is sent when there is no user data.
    AppsFlyerManager::instance().SendMaxTierTrackingData(tierNo, me ? me->level() : 0);
    AppsFlyerManager::instance().SendMaxTierTrackingSubData(tierNo);
}

void WorldOpenPopup::SetData(LadderTier tier) {
    const TableLadderTierData* row = TableLadderTier::GetData(ToInt(tier));
    // An unknown tier closes the popup before anything is saved, reported or locked.
    if (!row) {
        Debug::Log("[WorldOpenPopup] SetData, _ladderTierTableData is null. tier= " + std::to_string(ToInt(tier)));
        ClosePopup();
        return;
    }
    _currentTier = tier;
    if (_normalWorldOpenPart) {
        _normalWorldOpenPart->root()->SetActive(true);
        _normalWorldOpenPart->SetData(*row);
    }
    // The normal part is used for whatever tier is passed, so the league part is switched off each
    // time.
    if (_leagueWorldOpenPart) _leagueWorldOpenPart->root()->SetActive(false);
    if (QVConfigHandler::instance().IsLive()) ReportMaxTier(tier);
    const uint64_t userNo = StorageUser::instance().userNo();
    // Only the first linked sound is saved. With an empty list the user's earlier choice stays,
    // and calling `front()` on it would be undefined.
    if (!row->soundTableLinkList().empty())
        QVPlayerPrefs::SetInt(QVConst::UserKey(QVConst::BGM_SAVE, userNo), row->soundTableLinkList().front());
    // Both keys include the user number, so accounts on one device do not overwrite each other's
    // map and music.
    QVPlayerPrefs::SetInt(QVConst::UserKey(QVConst::SAVE_MAP_TIER, userNo), ToInt(tier));
    // Plays the greeting track now; the world's own music was only saved above.
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(WORLD_OPEN_BGM, false, 1, true);
    // Comes last, after the early return, so the key is locked only for a popup that has been
    // filled.
    SetBackKeyLock(true);
}

void WorldOpenPopup::OpenCardInfoPopup(const InGameCard* card) { WorldCardList::OpenCardInfoPopup(card, true, false); }

void WorldOpenPopup::AppRatingButtonClick() {
    SystemBrowser::Open(PlatformInfoManager::storeURL);
    // The prompt goes away as soon as the store has been opened, without waiting for a rating.
    if (_appRatingPopupParent) _appRatingPopupParent->SetActive(false);
}

void WorldOpenPopup::AppRatingCloseButtonClick() {
    if (_appRatingPopupParent) _appRatingPopupParent->SetActive(false);
}

// The lock is released before the base class closes the popup. This also runs for an unknown tier,
// where no lock was set by SetData.
void WorldOpenPopup::ClosePopup() {
    SetBackKeyLock(false);
    PopupBase::ClosePopup();
}

}  // namespace krov
