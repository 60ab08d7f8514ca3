#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/enums/LadderTier.h"
#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

class KingdomData;
class UserData;

// One player asking to join, taken from the applicant's pooled record.
struct ApproveSignSimpleInfoData : DataStructBase {
    explicit ApproveSignSimpleInfoData(const UserData& applicant);
    uint64_t userNo = 0;
    int level = 0;
    int location = 0;
    std::string nickName;
    int arenaPoint = 0;
    LadderTier arenaTier = LadderTier::NONE;  // from the applicant's win-card rank
};

// An applicant's row: level, nickname and flag, and the accept and reject
// buttons, which answer the server themselves.
class ApproveSignSimpleInfo final : public SimpleInfoBase {
public:
    enum class Parts : int { kBackground = 0, kLevel = 1, kNickName = 2, kFlagIcon = 3, kTrophy = 4,
                             kApplicationTime = 5, kRankTexture = 6, kAccept = 10, kDenie = 11 };
    using Answered = std::function<void(uint64_t userNo)>;

    void SetCallback(Answered acceptCallback, Answered denieCallback);
    void WaitUserAccept();
    void WaitUserDenie();
    uint64_t userNo() const { return _approveSimpleInfoData ? _approveSimpleInfoData->userNo : 0; }

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    void Answer(const char* path, const char* replyKey, const Answered& callback);

    Answered _acceptCallback;
    Answered _denieCallback;
    std::shared_ptr<ApproveSignSimpleInfoData> _approveSimpleInfoData;
};

// The players waiting for approval of the member's kingdom, answered one by one.
class ApproveKingdomPopup final : public PopupListViewerBase {
public:
    enum class Parts : int { Title = 1 };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    // Runs with the number of each applicant accepted or rejected.
    void SetActionCallBack(std::function<void(uint64_t userNo)> callback) { _actionCallback = std::move(callback); }
    void MakeSimpleDataWithRefresh();
    void SetUI();
    void AcceptAction(uint64_t userNo);
    void DenieAction(uint64_t userNo);
    void SimpleInfoSelectAction();

    const std::vector<std::shared_ptr<ApproveSignSimpleInfoData>>& rows() const { return _approveSimpleInfoDataList; }

protected:
    void OnInitialize() override;

private:
    void Answered(uint64_t userNo);

    engine::Ref<engine::UILabel> _title;
    std::shared_ptr<KingdomData> _kingdomData;
    std::vector<std::shared_ptr<ApproveSignSimpleInfoData>> _approveSimpleInfoDataList;
    std::function<void(uint64_t userNo)> _actionCallback;
};

}  // namespace krov
