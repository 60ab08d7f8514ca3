/*
 * Shows the details of one world at a time in a page that grows open and shrinks shut. Initialize
 * comes first: it binds the widgets, reads the tier limit and leaves the page hidden until
 * OpenPage. _currentInfoTier is the state the rest shares: OpenPage and the two arrows set it and
 * then call SetUI, which redraws the page from that tier's table row. The map popup and the story
 * replay act on the same tier. A replay passes through a question and a request, and starts in the
 * request's callback.
 */
#include "story/panel/MapInfoPage.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/TableText.h"
#include "framework/TREE.h"
#include "framework/enums/LadderTier.h"
#include "modes/rewards/MapInfomationPopup.h"
#include "net/http/RewardRequests.h"
#include "rules/DisplayNames.h"
#include "rules/Feedback.h"
#include "rules/RuleSupport.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "story/panel/WorldCardList.h"
#include "story/synopsis/SynopsisPlayPopup.h"
#include "story/synopsis/SynopsisView.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "widgets/DisplayWidgets.h"

namespace krov {

namespace {

constexpr int kStoryAheadUIString = 932;

// Falls back to the Prologue when there is no user data, so the replay check below then refuses
// the worlds after it.
LadderTier MapPageUsersTier() {
    const auto me = StorageUser::instance().userData();
    return me ? me->tier() : LadderTier::Prologue;
}

}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete WorldCardList
// to delete it, and the header only forward declares that class.
MapInfoPage::MapInfoPage() = default;
MapInfoPage::~MapInfoPage() = default;

// Looks the widgets up by part number. The flag set at the end makes a second call return at once,
// so the clicks are bound and the card list is built a single time.
void MapInfoPage::Initialize() {
    if (_isInitialize) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    const auto part = [&parts](Parts no) { return PartOf<engine::GameObject>(parts, static_cast<int>(no)); };
    _openCardPlayTween = gameObject().GetComponent<engine::UIPlayTween>();
    BindClick(part(Parts::kLeftInfoButton), this, &MapInfoPage::ChangeToPrevInfo);
    BindClick(part(Parts::kRightInfoButton), this, &MapInfoPage::ChangeToNextInfo);
    BindClick(part(Parts::kCloseButton), this, &MapInfoPage::ClosePage);
    BindClick(part(Parts::kCloseBackground), this, &MapInfoPage::ClosePage);
    _worldNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kWorldNameLabel));
    _logoSprite = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kLogoSprite));
    _mapDioramaTexture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kMapDioramaTexture));
    if ((_trophyUIComponent = PartOf<TrophyUIComponent>(parts, static_cast<int>(Parts::kTrophyUIComponent))))
        _trophyUIComponent->Initialize();
    if (engine::GameObject* cards = part(Parts::kOpenCardListParent))
        _openCardList = std::make_unique<WorldCardList>(cards->GetComponentInChildren<engine::UIGrid>(true));
    _maxTrophyLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kMaxTrophyLabel));
    _maxTrophyEntryInfoLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kMaxTrophyEntryInfoLabel));
    // Row 1 supplies both the top ladder point and the tier limit. Without it _limitTier stays at
    // the Prologue, and from there both arrows lead back to the Prologue.
    const TableInitTableData* init = TableInitTable::GetData(1);
    if (_maxTrophyEntryInfoLabel && init) _maxTrophyEntryInfoLabel->SetText(std::to_string(init->maxLadderPoint()));
    if (engine::GameObject* grid = part(Parts::kBottomButtonsGrid)) {
        _bottomButtonGrid = grid->GetComponent<engine::UIGrid>();
        const auto buttons = TREE::GetChildList<engine::GameObject>(grid);
        _mapInformationPopupOpenButton =
            PartOf<engine::GameObject>(buttons, static_cast<int>(BottomButtons::kMapInformationPopupButton));
        BindClick(_mapInformationPopupOpenButton.get(), this, &MapInfoPage::OpenMapInformationPopup);
        _watchingStoryButton = PartOf<engine::GameObject>(buttons, static_cast<int>(BottomButtons::kWatchingStoryButton));
        BindClick(_watchingStoryButton.get(), this, &MapInfoPage::OpenWatchingStoryMessagePopup);
    }
    if (init) _limitTier = init->ladderTierLimit();
    // The saved tier is stored under a key made with the user number, so accounts on one device do
    // not share it. With nothing saved, the user's own tier is used. OpenPage replaces this
    // starting value.
    const std::string saved = QVConst::UserKey(QVConst::SAVE_MAP_TIER, StorageUser::instance().userNo());
    _currentInfoTier = QVPlayerPrefs::HasKey(saved) ? static_cast<LadderTier>(QVPlayerPrefs::GetInt(saved)) : MapPageUsersTier();
    gameObject().SetActive(false);
    _isInitialize = true;
}

// Ignored while the page is open, so a second call does not change the world shown. The flag is
// set before SetUI because SetUI may call ClosePage, which does nothing on a page that is not
// marked open.
void MapInfoPage::OpenPage(LadderTier tier) {
    if (_isOpen) return;
    _isOpen = true;
    gameObject().SetActive(true);
    _currentInfoTier = tier;
    // Starts at a hundredth of full size, the same scale at which ClosePage ends, and grows to
    // full size in half a second.
    gameObject().SetLocalScale({0.01f, 0.01f, 0.01f});
    if (auto* grow = engine::TweenScale::Begin(gameObject(), 0.5f, engine::Vec3::One())) grow->method = engine::Ease::EaseOutSine;
    SetUI();
}

void MapInfoPage::ClosePage() {
    if (!_isOpen) return;
    _isOpen = false;
    // With the object or a parent already inactive there is no shrinking to see, so the page is
    // switched off directly instead of waiting for a tween to finish.
    if (!gameObject().activeInHierarchy()) {
        SetActiveFalse();
        return;
    }
    // Shrinks away, then hides; opening again begins the same scale tween
    // afresh, which drops this end.
    gameObject().SetLocalScale({0.8f, 0.8f, 0.8f});
    auto* shrink = engine::TweenScale::Begin(gameObject(), 0.25f, {0.01f, 0.01f, 0.01f});
    shrink->method = engine::Ease::EaseOutSine;
    // The page may be destroyed during the quarter second of the tween, so the callback holds a
    // Ref and tests it before use.
    engine::Ref<MapInfoPage> self(this);
    shrink->onFinished.Add([self] {
        if (self) self->SetActiveFalse();
    });
}

void MapInfoPage::SetActiveFalse() { gameObject().SetActive(false); }

// Redraws the whole page for _currentInfoTier. A tier without a table row is logged and closes the
// page, so the old world's details are not left under a new tier.
void MapInfoPage::SetUI() {
    const TableLadderTierData* row = TableLadderTier::GetData(ToInt(_currentInfoTier));
    if (!row) {
        Debug::Log("[MapInfoPage] SetUI, ladderTierTableData is null. tableNo= " + std::to_string(ToInt(_currentInfoTier)));
        ClosePage();
        return;
    }
    if (_worldNameLabel) _worldNameLabel->SetText(KROVUtil::GetTierName(_currentInfoTier));
    if (_logoSprite) _logoSprite->spriteName = row->lobbyResourceIPIcon();
    if (_mapDioramaTexture) {
        const std::string path = row->dioramaMapResourceRoute() + row->dioramaMapResourceName();
        Debug::LogWarning("texturePath : " + path);
        _mapDioramaTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(path, true);
    }
    if (_openCardList) _openCardList->Show(row->dioramaCardListList(), false, true, false);
    if (_openCardPlayTween) _openCardPlayTween->Play(true);
    if (_maxTrophyLabel) _maxTrophyLabel->gameObject().SetActive(false);
    if (_maxTrophyEntryInfoLabel) _maxTrophyEntryInfoLabel->gameObject().SetActive(false);
    if (_mapInformationPopupOpenButton)
        _mapInformationPopupOpenButton->SetActive(ToInt(_currentInfoTier) > ToInt(LadderTier::Prologue));
    // The Prologue can be replayed without a scenario prefab, because WatchingStory sends it to
    // the Synopsis scene; another world needs a prefab named in its row.
    if (_watchingStoryButton) {
        const bool replayable =
            _currentInfoTier == LadderTier::Prologue || KROVUtil::HasStringValue(row->scenarioPrefab());
        _watchingStoryButton->SetActive(replayable);
        // Setting the normal, hover and pressed colours alike keeps the button white in those
        // three states. When the story cannot be replayed the pointer is null and the colours are
        // left alone.
        if (auto* button = replayable ? _watchingStoryButton->GetComponent<engine::UIButton>() : nullptr)
            button->defaultColor = button->hoverColor = button->pressedColor = engine::Color::White();
    }
    // Comes last, once both buttons have been switched on or off for this world.
    if (_bottomButtonGrid) _bottomButtonGrid->Reposition();
}

// Both arrows share this time gate. A click at tick 50,000,000 passes and moves the limit to
// 60,000,000; one at 55,000,000 is refused without extending the wait, and one at exactly
// 60,000,000 passes. The field starts at 0, so the first click is let through.
bool MapInfoPage::TakeChangeTurn() {
    const int64_t now = DateTime::UtcNow().ticks;
    if (now < _mapInfoChangePossibleTimeTicks) return false;
    _mapInfoChangePossibleTimeTicks = now + MAP_INFO_CHANGE_GAP;
    return true;
}

// Stepping back from the Prologue lands on the tier limit; from elsewhere the tier number drops by
// one. A refused click leaves both the tier and the page as they are.
void MapInfoPage::ChangeToPrevInfo() {
    if (!TakeChangeTurn()) return;
    _currentInfoTier = _currentInfoTier == LadderTier::Prologue ? _limitTier
                                                                : static_cast<LadderTier>(ToInt(_currentInfoTier) - 1);
    SetUI();
}

// The mirror of ChangeToPrevInfo: with a limit of 5, going on from 4 shows 5, and going on from 5
// shows the Prologue.
void MapInfoPage::ChangeToNextInfo() {
    if (!TakeChangeTurn()) return;
    _currentInfoTier = _currentInfoTier == _limitTier ? LadderTier::Prologue
                                                      : static_cast<LadderTier>(ToInt(_currentInfoTier) + 1);
    SetUI();
}

void MapInfoPage::OpenMapInformationPopup() {
    auto* popup = dynamic_cast<MapInfomationPopup*>(PopupBase::GetPopup(UIPopupNo::kMapInfomation));
    if (!popup) return;
    popup->OpenPopup(false, true, true);
    popup->SetPopup(_currentInfoTier);
}

// A world beyond the user's tier gets a toast and a failure sound. A user at tier 3 is refused
// tier 4, while tier 3 and below lead to the yes or no question.
void MapInfoPage::OpenWatchingStoryMessagePopup() {
    const std::string name = KROVUtil::GetTierName(_currentInfoTier);
    if (ToInt(MapPageUsersTier()) < ToInt(_currentInfoTier)) {
        KROVUtil::OnToastMessageAndEffectSound(rules::FormatUIString("MapInfoPage", kStoryAheadUIString, {name}),
                                               "Sound/Se/", "failure_sound");
        return;
    }
    engine::Ref<MapInfoPage> self(this);
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(404),
        rules::FormatUIString("MapInfoPage", 906, {name}), TableUIString::GetUIString(311),
        [self] {
            if (self) self->WatchingStory();
        },
        TableUIString::GetUIString(312));
}

// Copies the tier before sending the request, so turning the page during the wait does not change
// which story plays. The callback captures nothing else and does not need the page to be alive.
void MapInfoPage::WatchingStory() {
    const LadderTier tier = _currentInfoTier;
    RewardRequests::instance().RequestQuestDone({{kViewStoryQuestTarget, 1, 0}}, [tier] {
        if (tier == LadderTier::Prologue) {
            // The wealth record and the scene to follow are set before the scene change begins,
            // since the Synopsis scene is to lead on to the Lobby.
            StorageUser::instance().SetUserInGameWealthRecordData();
            SynopsisView::SetNextScene(SceneList::Lobby);
            SceneChanger::ChangeScene(SceneList::Synopsis, true);
            return;
        }
        if (auto* popup = dynamic_cast<SynopsisPlayPopup*>(PopupBase::FindPopup(UIPopupNo::kSynopsisPlayPopup)))
            popup->SetDataWithOpenPopup(tier);
    });
}

}  // namespace krov
