#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace krov {

class KingdomData;

// The button of the players waiting for approval, with its "new" mark, for
// members who may accept them. Its view keeps the applicants the member has
// been shown, so that only newcomers raise the mark.
class KingdomApplicantsButton {
public:
    enum class Parts : int { kNewMark = 1 };

    // `part` holds the button; its child 1 is the mark. Starts hidden.
    void Bind(engine::GameObject* part, std::function<void()> onClick);
    // `userNo` leaves the applicants already shown (0: nobody), which
    // `waitUserList` holds; `rights` says who may accept them.
    void Update(KingdomData* kingdom, uint64_t userNo, const TableCustomDataManager::KingdomPositionData* rights,
                std::vector<uint64_t>& waitUserList);
    // The approval popup, which calls `onAnswered` with each applicant
    // answered; `waitUserList` is stored as seen.
    void OpenApprovePopup(std::function<void(uint64_t userNo)> onAnswered, const std::vector<uint64_t>& waitUserList);

private:
    void SetNewMarkActive(bool active);

    engine::Ref<engine::GameObject> _part;
    engine::Ref<engine::GameObject> _newMark;
};

}  // namespace krov
