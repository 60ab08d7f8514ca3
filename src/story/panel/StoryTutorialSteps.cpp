// The tutorial on the story panel: which step the panel starts when it is
// shown, what the panel does for each step, and the world tour's one-time
// guides.

#include <algorithm>
#include <optional>

#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/LadderTier.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/BattleRequests.h"
#include "net/http/ShopItemRequests.h"
#include "rules/RuleSupport.h"
#include "shop/ProductDirecting.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "story/help/GameTips.h"
#include "story/panel/BattleMenuPageModeDetailComponentStory.h"
#include "story/panel/StageSelectUI.h"
#include "story/panel/StoryModeSpecialOfferPopup.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/battle/StoryTables.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {

constexpr int kWorldTourSoftTutorial = 130;
constexpr int kWorldTourSecondSoftTutorial = 81;

// Yields -1 when the section table is not available. The first test in ShowTutorial, `cur <
// SectionStart(...)`, is then false for any step from 0 up, so the opening steps are not chosen by
// accident.
int SectionStart(TutorialSkipType section) {
    const auto sections = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::TutorialSectionTableNoData>(
        TableCustomDataManager::kTutorialSectionTableNoData);
    return sections ? sections->GetTutorialStartTableNo(section) : -1;
}

// False covers two cases: the popup cannot be found, or it is found but closed.
bool IsPopupOpen(UIPopupNo no) {
    PopupBase* popup = PopupBase::FindPopup(no);
    return popup && popup->isOpen();
}

void ClosePopupIfOpen(UIPopupNo no) {
    if (PopupBase* popup = PopupBase::FindPopup(no); popup && popup->isOpen()) popup->ClosePopup();
}

// The close action is handed over before the popup opens, so that it is in place however soon the
// player closes it. If the popup cannot be found, nothing opens and the close action does not run.
void OpenGameTips(GameTipPopup::TipCategory category, std::function<void()> closeAction = nullptr) {
    auto* tips = dynamic_cast<GameTipPopup*>(PopupBase::FindPopup(UIPopupNo::kGameTipPopup));
    if (!tips) return;
    if (closeAction) tips->SetCloseAfterFunc(std::move(closeAction));
    tips->OpenPopupToCategory(category);
}

// A step held while a world-open greeting has not been shown: the greeting
// step when the highest tier has just changed, else the step after it.
int StepBesideWorldOpen(int cur, int greeting, int otherwise) {
    // Only the greeting step itself, with the popup closed, can be moved. With 800 and 802: cur
    // 801 stays 801, and cur 800 stays 800 while the popup is open. With the popup closed, 800
    // stays if the highest tier has changed and becomes 802 if not. Missing user data counts as no
    // change.
    if (cur != greeting || IsPopupOpen(UIPopupNo::kWorldOpenPopup)) return cur;
    const auto me = StorageUser::instance().userData();
    return me && me->isChangeMaxTier() ? greeting : otherwise;
}

}  // namespace

// Picks a step from the saved one by the first branch that matches, then starts it. It is run
// again after each claim, purchase, card choice and section end, so it must be able to resume from
// whatever step is current at that moment.
void BattleMenuPageModeDetailComponentStory::ShowTutorial() {
    TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
    if (!tutorial) return;
    const int cur = tutorial->GetNormalTypeCurrentTutorialTableNo();
    // The check takes the upper bound first, so this lambda swaps the two to let the branches
    // below read from low to high.
    auto in = [tutorial](int from, int to) { return tutorial->IsNormalTypeTutorialInclusiveValue(to, from); };
    auto inSections = [&in](TutorialSkipType from, TutorialSkipType to) { return in(SectionStart(from), SectionStart(to)); };
    const StorageUser& user = StorageUser::instance();
    std::optional<int> step;
    if (cur < SectionStart(TutorialSkipType::Section1_1)) {
        // A player who already has the reward card goes straight to 105, past the card choice of
        // step 100. Otherwise a step below the start of ProgressToBeginning is raised to that
        // start, and a later one is kept.
        step = user.hasTutorialSelectedRewardCard() ? 105 : std::max(cur, SectionStart(TutorialSkipType::ProgressToBeginning));
    } else if (inSections(TutorialSkipType::Section2, TutorialSkipType::Section3)) {
        step = cur;
    } else if (inSections(TutorialSkipType::Section3, TutorialSkipType::Section4_1)) {
        // Sub story 100 is the one that step 106 plays and step 304 claims, so its stage is
        // selected before the step starts.
        SelectStageInfoItemWithSubStoryTableNo(LadderTier::Prologue, 100);
        step = cur;
    } else if (inSections(TutorialSkipType::Section5, TutorialSkipType::Section6) ||
               inSections(TutorialSkipType::Section7, TutorialSkipType::Section8) ||
               inSections(TutorialSkipType::Section9, TutorialSkipType::Section10) ||
               inSections(TutorialSkipType::Section11, TutorialSkipType::Section12)) {
        step = cur;
    } else if (inSections(TutorialSkipType::Section12, TutorialSkipType::Section13)) {
        SetData(LadderTier::Prologue, BattleModeType::NormalStory, false);
        step = StepBesideWorldOpen(cur, 800, 802);
    } else if (cur == 1220 && user.IsCardTableNoToCurrentDeckInUse(42)) {
        SetData(LadderTier::Show3, BattleModeType::NormalStory, false);
        step = 1229;
    } else if (in(SectionStart(TutorialSkipType::Section18), 1221)) {
        step = StepBesideWorldOpen(cur, 1199, 1200);
    } else if (cur == 1229) {
        SetData(LadderTier::Show3, BattleModeType::NormalStory, false);
        step = 1229;
    } else if (cur == 1315 && user.IsCardTableNoToCurrentDeckInUse(32)) {
        SetData(LadderTier::Show4, BattleModeType::NormalStory, false);
        step = 1324;
    } else if (in(SectionStart(TutorialSkipType::Section20), 1316)) {
        step = StepBesideWorldOpen(cur, 1299, 1300);
    } else if (cur == 1324) {
        SetData(LadderTier::Show4, BattleModeType::NormalStory, false);
        step = 1324;
    }
    // A current step outside the branches above starts nothing, and the panel stays as it is.
    if (!step) return;
    // The callbacks can run after the panel has gone, so they hold a Ref and test it before each
    // use.
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    tutorial->StartTutorial(
        *step,
        [self](int tableNo, bool isSaveConditionSatisfy, std::function<void(bool)> blocker, std::function<void(bool)> finish) {
            if (self)
                self->ProcessTutorialAddtionalAction(tableNo, isSaveConditionSatisfy, std::move(blocker), std::move(finish));
        },
        [self](int nextSection) {
            if (self) self->TutorialSectionEndAction(nextSection);
        });
}

// The number passed in is ignored: ShowTutorial reads the current step afresh and decides from
// that.
void BattleMenuPageModeDetailComponentStory::TutorialSectionEndAction(int /*nextSectionTutorialTableNo*/) { ShowTutorial(); }

// Each step reports through `finish`. Steps with nothing to wait for pass true at once. Steps that
// hand over to a battle, a popup or the closing of the page pass false. Claims and purchases pass
// false when the reply arrives, and the tutorial is then started again by ShowTutorial.
void BattleMenuPageModeDetailComponentStory::ProcessTutorialAddtionalAction(
    int tableNo, bool isSaveConditionSatisfy, std::function<void(bool)> blockerSettingAction,
    std::function<void(bool isContinue)> processFinishAction) {
    auto finish = [processFinishAction](bool isContinue) {
        if (processFinishAction) processFinishAction(isContinue);
    };
    // A claim or purchase that ends without its reply, or a withdrawn offer, keeps the step waiting, but its
    // blocker goes down: the game handler's popup then leaves the player on a screen that takes input.
    auto noReply = [blockerSettingAction] {
        if (blockerSettingAction) blockerSettingAction(false);
    };
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    auto showTutorialLater = [self] {
        if (self) self->ShowTutorial();
    };
    switch (tableNo) {
        case 100: {
            // With the card already chosen the step has nothing to do. Otherwise it stops here,
            // and closing the popup runs ShowTutorial again, which picks 105 once the card is
            // recorded.
            if (StorageUser::instance().hasTutorialSelectedRewardCard()) return finish(true);
            finish(false);
            PopupBase* popup = PopupBase::FindPopup(UIPopupNo::kTutorialCardSelectPopup);
            if (!popup) return;
            // Set before the open check, so a popup that is already on screen also restarts the
            // tutorial when it closes.
            popup->SetCloseAfterFunc(showTutorialLater);
            if (!popup->isOpen()) popup->OpenDefaultPopup();
            return;
        }
        case 105:
            // `finish` is called twice in this step: false while the tips are on screen, then true
            // when the player closes them.
            finish(false);
            return OpenGameTips(GameTipPopup::TipCategory::InGameBattleRule, [finish] { finish(true); });
        case 106:
            StartTutorialSubStoryBattle(BattleModeType::StoryWorld1, 100);
            return finish(false);
        case 304:
            return ClaimTutorialReward(LadderTier::Prologue, 100, isSaveConditionSatisfy, finish, noReply);
        case 305:
            // Moves the selection from the claimed sub story 100 to 101, which step 307 plays. The
            // buttons are switched after the selection, so the start button ends up enabled
            // whatever the selection did to them.
            SelectStageInfoItemWithSubStoryTableNo(LadderTier::Prologue, 101);
            if (_enabledStartButton) _enabledStartButton->SetActive(true);
            if (_disabledStartButton) _disabledStartButton->SetActive(false);
            return finish(true);
        case 307:
            StartTutorialSubStoryBattle(BattleModeType::StoryWorld1, 101);
            return finish(false);
        // In the first of these worlds the greeting is step 800 and its closing is 801. In the
        // later two, 1199 and 1299 are both the greeting step and the one that closes it.
        case 801: case 1199: case 1299:
            ClosePopupIfOpen(UIPopupNo::kWorldOpenPopup);
            return finish(true);
        case 802:
            return ClaimTutorialReward(LadderTier::Prologue, 101, isSaveConditionSatisfy, finish, noReply);
        case 803:
            SetSpecialOfferButtonActive(true);
            return finish(true);
        case 804:
            // The popup may already be open, and opening it again is skipped. Step 805 then buys
            // the pack this popup shows.
            if (!IsPopupOpen(UIPopupNo::kStoryModeSpecialOfferPopup)) OpenSpecialOfferPopup(_currentTier);
            return finish(true);
        case 805:
            return BuyTutorialSpecialOffer(isSaveConditionSatisfy, finish, noReply);
        // These steps send the player away from the page. After 1220 or 1315, the next
        // ShowTutorial looks for card 42 or 32 in the deck and jumps to the battle step if it is
        // there.
        case 807: case 1220: case 1315:
            finish(false);
            if (closeBattleMenuPageAction()) closeBattleMenuPageAction()();
            return;
        case 1215:
            return ClaimTutorialReward(LadderTier::Show2, 309, isSaveConditionSatisfy, finish, noReply);
        case 1229:
            StartTutorialSubStoryBattle(BattleModeType::StoryWorld4, 400);
            return finish(false);
        case 1311:
            return ClaimTutorialReward(LadderTier::Show3, 409, isSaveConditionSatisfy, finish, noReply);
        case 1324:
            StartTutorialSubStoryBattle(BattleModeType::StoryWorld5, 500);
            return finish(false);
        // Steps without an action of the panel's own simply go on.
        default:
            return finish(true);
    }
}

// A missing row is logged and no battle starts; the calling step still reports false afterwards.
void BattleMenuPageModeDetailComponentStory::StartTutorialSubStoryBattle(BattleModeType battleMode, int subStoryTableNo) {
    const TableSubStoryData* row = TableSubStory::GetData(subStoryTableNo);
    if (!row) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] StartTutorialSubStoryBattle, subStoryTableData is null. "
                   "subStoryTableNo= " + std::to_string(subStoryTableNo));
        return;
    }
    StartStoryBattle(battleMode, row);
}

void BattleMenuPageModeDetailComponentStory::ClaimTutorialReward(LadderTier tier, int subStoryTableNo,
                                                                 bool isSaveConditionSatisfy,
                                                                 const std::function<void(bool)>& finish,
                                                                 std::function<void()> noReply) {
    // The save condition already holds, so the step goes on without sending a second clear
    // request.
    if (isSaveConditionSatisfy) return finish(true);
    // The selection must come before the request: the reply refreshes whichever stage button is
    // selected at that time, and that has to be the one being claimed.
    SelectStageInfoItemWithSubStoryTableNo(tier, subStoryTableNo);
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    BattleRequests::instance().RequestSubStoryClear(
        subStoryTableNo,
        [self, finish](int pack, const GameInfoNetManager::ProductList& products,
                       const GameInfoNetManager::ProductList& fromPack) {
            // Reported before the reply is handled, because the handler can reach ShowTutorial at
            // once when there is no directing component. A later call would come after the new
            // step had started.
            finish(false);
            if (self) self->OnReceiveTutorialSubStoryClear(pack, products, fromPack);
        },
        std::move(noReply));
}

void BattleMenuPageModeDetailComponentStory::OnReceiveTutorialSubStoryClear(
    int shopItemPackTableNo, const GameInfoNetManager::ProductList& products,
    const GameInfoNetManager::ProductList& productsFromPack) {
    if (StoryModeStageInfoItem* selected = _stageSelectUI ? _stageSelectUI->currentStageButton() : nullptr)
        selected->UpdateState();
    SetUIActive();
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    // The top bar is refreshed and the tutorial resumed only when the reward display ends, so the
    // next step does not start over it.
    auto onEnd = [self] {
        if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
        if (self) self->ShowTutorial();
    };
    // Without a directing component the end action runs straight away, so the tutorial goes on
    // either way.
    if (ProductDirectingComponent* directing = productDirectingComponent())
        directing->StartDirecting(shopItemPackTableNo, products, productsFromPack, {}, onEnd);
    else onEnd();
}

void BattleMenuPageModeDetailComponentStory::BuyTutorialSpecialOffer(bool isSaveConditionSatisfy,
                                                                     const std::function<void(bool)>& finish,
                                                                     std::function<void()> noReply) {
    auto* popup = dynamic_cast<StoryModeSpecialOfferPopup*>(PopupBase::FindPopup(UIPopupNo::kStoryModeSpecialOfferPopup));
    // Already bought: the offer is closed if it is still up, and no request is sent.
    if (isSaveConditionSatisfy) {
        if (popup && popup->isOpen()) popup->ClosePopup();
        return finish(true);
    }
    if (!popup) return;
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    // When the tutorial resumes at 805, step 804 has not run and the popup is closed. It is opened
    // and filled here, because the pack to buy is read from the popup just below.
    if (!popup->isOpen()) {
        popup->OpenDefaultPopup();
        popup->SetData(_currentTier, [self](const ShopBuyItemData& item, bool isSpecialPackage) {
            if (self) self->OnPurchaseSpecialOffer(item, isSpecialPackage);
        });
    }
    const TableShopItemPackData* pack = popup->shopItemPackTableData();
    if (!pack) return;
    // The number is copied because the reply comes later; the reply looks the row up again instead
    // of keeping this pointer.
    const int packNo = pack->no();
    engine::Ref<StoryModeSpecialOfferPopup> offer(popup);
    // Bought for the player: a pack the server has withdrawn is only marked,
    // with no message over the tutorial.
    ShopItemRequests::instance().RequestShopBuy(
        packNo,
        [noReply](int disabledPackNo) {
            StorageShop::instance().SetShopDisableItem(disabledPackNo);
            noReply();
        },
        [self, offer, finish, packNo](const GameInfoNetManager::ProductList& products,
                                      const GameInfoNetManager::ProductList& fromPack) {
            // The popup and the panel may each have gone by the time of the reply, so they are
            // tested separately. The step is still finished and the toast shown without them.
            if (offer) offer->ClosePopup();
            if (self) self->SetSpecialOfferButtonActive(false);
            finish(false);
            // If the row is not found, the toast is shown with an empty pack name.
            const TableShopItemPackData* bought = TableShopItemPack::GetData(packNo);
            rules::ShowToast(rules::FormatUIString("BattleMenuPageModeDetailComponentStory", 459,
                                                   {bought ? bought->packageNameText() : std::string()}),
                             0.75f, 0.0f);
            auto onEnd = [self] {
                if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
                if (self) self->ShowTutorial();
            };
            // With the panel gone there is no directing component either; the end action then only
            // refreshes the top bar.
            if (ProductDirectingComponent* directing = self ? self->productDirectingComponent() : nullptr)
                directing->StartDirecting(packNo, products, fromPack, {}, onEnd);
            else onEnd();
            rules::PlayEffectSound("Sound/Se/", "success_sound", 0.0f);
        },
        -1, noReply);
}

// Runs as a chain, each part being the callback of the one before: guide 130, then guide 81, then
// the world tour page of the game tips. The Ref guards against the tutorial object having gone
// between the first two.
void BattleMenuPageModeDetailComponentStory::ShowWorldTourSoftTutorials() {
    TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
    if (!tutorial) return;
    engine::Ref<TutorialProcessInfo> process(tutorial);
    tutorial->ShowSoftTutorial(kWorldTourSoftTutorial, [process] {
        if (process)
            process->ShowSoftTutorial(kWorldTourSecondSoftTutorial,
                                      [] { OpenGameTips(GameTipPopup::TipCategory::WorldTourGuide); });
    });
}

}  // namespace krov
