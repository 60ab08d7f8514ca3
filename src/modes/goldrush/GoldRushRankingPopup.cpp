/*
 * Shows the gold-rush ranking against one computer opponent and lets the player switch opponents
 * on an inner page. Setup builds a button for each usable opponent number in a tier's list; a
 * tapped button sends a ranking request, and the reply stores the ranking, opens the popup, fills
 * the rows and closes the page. The selected opponent number drives both the portrait and the
 * highlighted button, and it changes only when a reply arrives. Two tappable characters run beside
 * this on their own counters, the second waiting for the first to leave.
 */
#include "modes/goldrush/GoldRushRankingPopup.h"

#include <string>

#include "engine/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "modes/menu/RankingRows.h"
#include "modes/preview/AISelectPortrait.h"
#include "net/http/RankingRequests.h"
#include "state/records/social/PlayerRankingData.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/core/TableInitTable.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

constexpr int kGoldRushRowGap = 95;
constexpr float kWembrotLeaveSeconds = 1.0f;
constexpr float kWembrotLeaveDistance = 2000.0f;

// Rewinds before playing, so a tap in the middle of a shake starts it over. A frame without a
// rotation tween is ignored.
void ShakeAgain(engine::UITweener* rotation) {
    if (!rotation) return;
    rotation->ResetToBeginning();
    rotation->PlayForward();
}

}  // namespace

void GoldRushRankingPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    engine::Ref<GoldRushRankingPopup> self(this);
    // The callback outlives this function, so it holds a Ref and tests it before each use.
    SetSimpleInfoFunc([self] {
        if (self) self->PlayerRankingSimpleInfoItemClick();
    });
    SetSimpleInfoGap(kGoldRushRowGap, ListViewerLineUpType::Vertical, 1);

    const TableInitTableData* init = TableInitTable::GetData(1);
    // The opponents come from the tier that init row 1 names as its limit. If either row is
    // missing the list is empty, so the page gets no buttons while the rest of the setup still
    // runs.
    const TableLadderTierData* tier = init ? TableLadderTier::GetData(static_cast<int>(init->ladderTierLimit())) : nullptr;
    const std::vector<int> aiList = tier ? tier->goldRushAIList() : std::vector<int>{};

    if ((_wembrotFrame = GetPart<engine::GameObject>(Parts::kWembrot))) {
        _wembrotRot = _wembrotFrame->GetComponentInChildren<engine::TweenRotation>(true);
        BindClick(_wembrotFrame.get(), this, &GoldRushRankingPopup::ShakeWembrot);
    }
    if ((_eggFrame = GetPart<engine::GameObject>(Parts::kEgg))) {
        _eggRot = _eggFrame->GetComponentInChildren<engine::TweenRotation>(true);
        // The egg takes no taps until ShakeWembrot turns this collider on.
        if ((_eggCollider = _eggFrame->GetComponent<engine::BoxCollider>())) _eggCollider->SetEnabled(false);
        BindClick(_eggFrame.get(), this, &GoldRushRankingPopup::ShakeEgg);
    }
    BindClick(GetPart<engine::GameObject>(Parts::kAISelectButton), this, &GoldRushRankingPopup::OpenAIPage);
    _currentAIPortrait = GetPart<engine::UISprite>(Parts::kAIPortrait);
    engine::GameObject* grid = nullptr;
    if ((_aiSelectPageParent = GetPart<engine::GameObject>(Parts::kAISelectView))) {
        const auto page = TREE::GetChildList<engine::GameObject>(_aiSelectPageParent.get());
        grid = PartOf<engine::GameObject>(page, static_cast<int>(AISelectPagePart::kPageParent));
        BindClick(PartOf<engine::GameObject>(page, static_cast<int>(AISelectPagePart::kPageCloseButton)), this,
                  &GoldRushRankingPopup::CloseAIPage);
    }

    _aiPortraitButtonList.clear();
    std::string listed;
    for (int aiTableNo : aiList) {
        listed += std::to_string(aiTableNo) + " ";
        // A negative number gets no button, though it still appears in the log line below. Without
        // a grid no button is made at all.
        if (aiTableNo < 0 || !grid) continue;
        engine::GameObject* created = ResourceLoader::CreatePrefab(AISelectPortrait::kTemplate, grid, false);
        auto* portrait = created ? created->GetComponent<AISelectPortrait>() : nullptr;
        if (!portrait) continue;
        portrait->Intialize(TableTutorialAI::GetAiNameText(aiTableNo), TableTutorialAI::GetAIFancyicon(aiTableNo), aiTableNo,
                            [self](int selected) {
                                if (self) self->RequestAnotherAIRankList(selected);
                            });
        _aiPortraitButtonList[aiTableNo] = portrait;
        // The selection starts at 0, so before any reply this matches only an entry 0. With no
        // match, the portrait stays as it is until a reply sets it.
        if (aiTableNo != _currentSelectAI) continue;
        portrait->SelectDirection();
        ShowCurrentPortrait();
    }
    Debug::LogWarning("[GoldRushRankingPopup] OnInitialize, goldRushAIList= " + listed + "currentSelectAI= " +
                      std::to_string(_currentSelectAI));
    if (grid)
        if (auto* layout = grid->GetComponent<engine::UIGrid>()) layout->Reposition();
    if (_aiSelectPageParent) _aiSelectPageParent->SetActive(false);
}

void GoldRushRankingPopup::RequestAnotherAIRankList(int aiTableNo) {
    // The action keeps a bare this; that holds because the reply in RequestPlayerRanking tests its
    // own Ref before running the action.
    RequestPlayerRanking(aiTableNo, [this] {
        OpenDefaultPopup();
        SetData();
        CloseAIPage();
    });
}

void GoldRushRankingPopup::RequestPlayerRanking(int aiTableNo, std::function<void()> responseAction) {
    engine::Ref<GoldRushRankingPopup> self(this);
    RankingRequests::instance().RequestPlayerRanking(
        BattleModeType::GoldRush, "", 0,
        [self, aiTableNo, responseAction = std::move(responseAction)](const auto& rankings, const auto&, const auto&, const auto*) {
            if (!self) return;
            self->_playerRankingDataList = std::make_shared<std::vector<std::shared_ptr<PlayerRankingData>>>(rankings);
            // The action runs with the new ranking stored but the previous opponent still
            // selected. An action that needs the new number must carry it itself, since
            // currentSelectAI() changes only on the next line.
            if (responseAction) responseAction();
            self->_currentSelectAI = aiTableNo;
            self->ShowCurrentPortrait();
        },
        aiTableNo);
}

void GoldRushRankingPopup::ShowCurrentPortrait() {
    if (!_currentAIPortrait) return;
    _currentAIPortrait->spriteName = TableTutorialAI::GetAIFancyicon(_currentSelectAI);
}

void GoldRushRankingPopup::SetData() {
    // Null means no reply has stored a ranking yet. An empty ranking is not null: it goes on and
    // replaces the old rows with none.
    if (!_playerRankingDataList) {
        Debug::LogWarning("[GoldRushRankingPopup] SetData, playerRankingDataList is null...");
        return;
    }
    // The list is handed the address of these rows, so they are kept in a member; a local would be
    // gone on return.
    _rows = ToRankingRows(*_playerRankingDataList);
    SetDataListWithRefresh(ListViewerResponsePacketType::GoldRushRankingSimpleInfo, &_rows, true);
    if (ListViewerComponent* viewer = listViewerComponent()) viewer->SetScrollToStartPosition();
}

void GoldRushRankingPopup::OpenAIPage() {
    if (!_aiSelectPageParent) return;
    _aiSelectPageParent->SetActive(true);
    // The marks are set again on each opening, because a reply may have changed the selection
    // since the buttons were built.
    for (auto& [no, portrait] : _aiPortraitButtonList) {
        if (!portrait) continue;
        if (no == _currentSelectAI)
            portrait->SelectDirection();
        else
            portrait->ResetButtonState();
    }
}

void GoldRushRankingPopup::CloseAIPage() {
    if (_aiSelectPageParent) _aiSelectPageParent->SetActive(false);
}

void GoldRushRankingPopup::PlayerRankingSimpleInfoItemClick() {
    const PlayerRankingSimpleInfo* row = PlayerRankingSimpleInfo::current();
    // User number 0 counts as a row without a player, so no profile is requested.
    if (!row || row->userNo() == 0) return;
    RequestPlayerProfile(row->userNo(), [self = engine::Ref<GoldRushRankingPopup>(this)] {
        if (self) self->OpenDefaultPopup();
    });
}

void GoldRushRankingPopup::ShakeWembrot() {
    if (!_wembrotFrame) return;
    // The count rises before the test: taps 1 to 70 shake, and tap 71 goes on to the leaving move.
    if (++_wembrotCount <= kWembrotShakeCount) return ShakeAgain(_wembrotRot.get());
    engine::Vec3 away = _wembrotFrame->localPosition();
    away.y -= kWembrotLeaveDistance;
    if (auto* leave = engine::TweenPosition::Begin(*_wembrotFrame, kWembrotLeaveSeconds, away)) leave->method = engine::Ease::EaseInSine;
    // Wembrot is out of the way from here on, so the egg may now take taps.
    if (_eggCollider) _eggCollider->SetEnabled(true);
}

void GoldRushRankingPopup::ShakeEgg() {
    if (!_eggFrame) return;
    // Reached on the first tap after the egg's tweens were started; it turns the collider off,
    // which ends the tapping.
    if (_isEnableEgg) {
        if (_eggCollider) _eggCollider->SetEnabled(false);
        return;
    }
    // Taps 1 to 31 shake; tap 32 starts the tweens below.
    if (++_eggCount <= kEggShakeCount) return ShakeAgain(_eggRot.get());
    for (engine::UITweener* tween : _eggFrame->GetComponentsInChildren<engine::UITweener>(true)) {
        // Only tweens of this group belong to the final animation; the shake and other tweens
        // under the egg are left alone.
        if (tween->tweenGroup != kEggTweenGroup) continue;
        tween->SetEnabled(true);
        tween->PlayForward();
    }
    _isEnableEgg = true;
}

}  // namespace krov
