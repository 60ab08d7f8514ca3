/*
 * Lists the players asking to join the member's kingdom and sends an accept or reject for one at a
 * time. The popup copies the kingdom's non-null applicant records into row data and hands that
 * list to the viewer, whose rows talk to the server on their own. When a reply arrives, the row's
 * handler removes the applicant from the kingdom's dictionary and calls back into the popup, which
 * rebuilds rows and title and then tells its owner. The dictionary is the shared state: both rows
 * and title are derived from it again after an answer.
 */
#include "kingdom/views/ApproveKingdomPopup.h"

#include <exception>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/profile/ProfilePopup.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "net/http/UserRequests.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "widgets/DisplayWidgets.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr int kApproveTitleString = 840;
constexpr int kApproveRowGap = 82;

}  // namespace

// The values are copied, so a row stays usable after its applicant leaves the dictionary. Points
// and tier come from two separate records, and either may be null: without the first the points
// are 0, without the second the tier is NONE.
ApproveSignSimpleInfoData::ApproveSignSimpleInfoData(const UserData& applicant)
    : userNo(applicant.userNo()),
      level(applicant.level()),
      location(applicant.location()),
      nickName(applicant.nickName()),
      arenaPoint(applicant.kingdomUserData() ? applicant.kingdomUserData()->leaguePoint() : 0),
      arenaTier(applicant.winCardUserData() ? applicant.winCardUserData()->rankTier() : LadderTier::NONE) {}

void ApproveSignSimpleInfo::OnInitialize() {
    engine::Ref<ApproveSignSimpleInfo> self(this);
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kAccept)), [self] {
        if (self) self->WaitUserAccept();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kDenie)), [self] {
        if (self) self->WaitUserDenie();
    });
}

// Data that is null or of another type clears the stored pointer: userNo() then gives 0 and both
// buttons do nothing, while the widgets keep what they showed before.
void ApproveSignSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    _approveSimpleInfoData = std::dynamic_pointer_cast<ApproveSignSimpleInfoData>(data);
    if (!_approveSimpleInfoData) return;
    if (auto* level = GetPart<engine::UILabel>(Parts::kLevel)) level->SetText(std::to_string(_approveSimpleInfoData->level));
    if (auto* nick = GetPart<engine::UILabel>(Parts::kNickName)) nick->SetText(_approveSimpleInfoData->nickName);
    if (auto* flag = GetPart<CountryFlagDisplayer>(Parts::kFlagIcon)) flag->SetData(_approveSimpleInfoData->location, 1);
    if (auto* trophy = GetPart<engine::GameObject>(Parts::kTrophy)) trophy->SetActive(false);
    SetTierTexture(GetPart<engine::UITexture>(Parts::kRankTexture), _approveSimpleInfoData->arenaTier);
}

void ApproveSignSimpleInfo::SetCallback(Answered acceptCallback, Answered denieCallback) {
    _acceptCallback = std::move(acceptCallback);
    _denieCallback = std::move(denieCallback);
}

void ApproveSignSimpleInfo::WaitUserAccept() { Answer("kingdom/join/accept", "acceptedMember", _acceptCallback); }
void ApproveSignSimpleInfo::WaitUserDenie() { Answer("kingdom/join/reject", "rejectedMember", _denieCallback); }

// replyKey does two jobs: it names the object in the reply that holds the answered userNo, and it
// tells an acceptance from a rejection.
void ApproveSignSimpleInfo::Answer(const char* path, const char* replyKey, const Answered& callback) {
    if (!_approveSimpleInfoData) return;
    auto& net = GameInfoNetManager::instance();
    if (!GameRequestSender::Installed()) return Debug::LogError(std::string("[ApproveSignSimpleInfo] ") + path + ", no game handler");
    HTTPRequest request = net.GetBaseRequest(path);
    request.EncodeUInt64("appliedUserNo", _approveSimpleInfoData->userNo);
    const bool accepting = std::string(replyKey) == "acceptedMember";
    // The handler holds copies and no pointer to the row, so it does not depend on the row still
    // existing or still showing the same applicant.
    GameRequestSender::Call(std::move(request), [callback, replyKey = std::string(replyKey), accepting](const HTTPResponse& res) {
        try {
            auto kingdom = PlayersKingdom();
            if (callback) {
                // The entry is removed before the callback runs, because the popup's callback
                // rebuilds its rows from the player's kingdom.
                const uint64_t userNo = res.DecodeUInt64({replyKey.c_str(), "userNo"});
                if (kingdom) kingdom->kingdomWaitApproveUserDictionary().Remove(userNo);
                callback(userNo);
            }
            // Only an acceptance updates the members, and a reply with an empty kingdomMembers
            // leaves the present list alone.
            if (accepting && kingdom && !res.IsEmpty({"kingdomMembers"}))
                kingdom->SetKingdomMembersDataList(res.At({"kingdomMembers"}), true);
        } catch (const std::exception& e) {
            Debug::LogErrorWithAdditionalData("[ApproveSignSimpleInfo] " + replyKey + ", Decode failed.", e.what());
        }
    });
}

void ApproveKingdomPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    _title = engine::Ref<engine::UILabel>(GetPart<engine::UILabel>(Parts::Title));
    SetSimpleInfoGap(kApproveRowGap, ListViewerLineUpType::Vertical, 1);
    engine::Ref<ApproveKingdomPopup> self(this);
    SetSimpleInfoFunc([self] {
        if (self) self->SimpleInfoSelectAction();
    });
    SetDataListWithRefresh(ListViewerResponsePacketType::ApproveSignSimpleInfo, &_approveSimpleInfoDataList, true);
}

void ApproveKingdomPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupListViewerBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // This has to come before SetUI, since it fetches the _kingdomData whose applicants the title
    // counts.
    MakeSimpleDataWithRefresh();
    SetUI();
}

void ApproveKingdomPopup::ClosePopup() { PopupListViewerBase::ClosePopup(); }

void ApproveKingdomPopup::MakeSimpleDataWithRefresh() {
    _approveSimpleInfoDataList.clear();
    _kingdomData = PlayersKingdom();
    if (_kingdomData)
        for (const auto& [userNo, applicant] : _kingdomData->kingdomWaitApproveUserDictionary())
            if (applicant) _approveSimpleInfoDataList.push_back(std::make_shared<ApproveSignSimpleInfoData>(*applicant));
    // Without a kingdom the emptied list is still handed over, so the viewer is given no rows.
    SetDataListWithRefresh(ListViewerResponsePacketType::ApproveSignSimpleInfo, &_approveSimpleInfoDataList, true);
    if (auto* list = listViewerComponent()) list->SetScrollToStartPosition();
    engine::Ref<ApproveKingdomPopup> self(this);
    // The callbacks are set again on each refresh, after the list is handed over, so that they
    // reach the cells the viewer holds at that point.
    for (const auto& cell : simpleInfoList())
        if (auto* row = dynamic_cast<ApproveSignSimpleInfo*>(cell.get()))
            row->SetCallback([self](uint64_t userNo) { if (self) self->AcceptAction(userNo); },
                             [self](uint64_t userNo) { if (self) self->DenieAction(userNo); });
}

void ApproveKingdomPopup::SetUI() {
    const size_t waiting = _kingdomData ? _kingdomData->kingdomWaitApproveUserDictionary().size() : 0;
    if (_title) _title->SetText(UI(kApproveTitleString) + " (" + std::to_string(waiting) + ")");
}

void ApproveKingdomPopup::AcceptAction(uint64_t userNo) { Answered(userNo); }
void ApproveKingdomPopup::DenieAction(uint64_t userNo) { Answered(userNo); }

void ApproveKingdomPopup::Answered(uint64_t userNo) {
    if (_kingdomData) _kingdomData->kingdomWaitApproveUserDictionary().Remove(userNo);
    MakeSimpleDataWithRefresh();
    SetUI();
    // The owner is told last, when rows and title have already been rebuilt.
    if (_actionCallback) _actionCallback(userNo);
}

void ApproveKingdomPopup::SimpleInfoSelectAction() {
    auto* row = dynamic_cast<ApproveSignSimpleInfo*>(SimpleInfoBase::current());
    // A row without data reports 0, and no profile is requested for it.
    if (!row || row->userNo() == 0) return;
    // The handler captures nothing of this popup, so it does not need it to be open still; if no
    // profile popup is found, the profile is dropped.
    UserRequests::instance().RequestAnotherUserInfo(row->userNo(), [](std::shared_ptr<ProfileData> profile) {
        if (auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup))) {
            popup->OpenPopup(true, true, true);
            popup->SetProfileData(std::move(profile), false, false);
        }
    });
}

}  // namespace krov
