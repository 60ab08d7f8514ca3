/*
 * Drives the button that leads to the waiting applicants and the mark that announces newcomers.
 * Update compares the kingdom's applicants with a list kept in the player preferences, and
 * OpenApprovePopup writes that list back once the member has looked. Until then the stored list
 * stays old, so a newcomer raises the mark again on later updates. Bind must run first, as it
 * finds the objects that the other methods switch on and off.
 */
#include "kingdom/views/KingdomApplicants.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/ui/Controls.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TREE.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/views/ApproveKingdomPopup.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {

// Both keys end in the player's own number, so accounts sharing one device keep separate lists and
// flags.
std::string ShownListKey() {
    return std::string(QVConst::KINGDOM_WAIT_MEMBER) + std::to_string(StorageUser::instance().userNo());
}
std::string WatchedKey() {
    return std::string(QVConst::KINGDOM_IS_WATCH_WAIT_MEMBER_BUTTON) + std::to_string(StorageUser::instance().userNo());
}

// The applicants already shown, stored as numbers joined by '<'; a part
// that is no number is skipped.
std::vector<uint64_t> StoredApplicants(const std::string& stored) {
    std::vector<uint64_t> numbers;
    size_t start = 0;
    // An empty text gives one empty part and no numbers. A part counts only if it is a number to
    // its last character: "12<7a<30" gives 12 and 30. The last part ends at the text's size, so
    // start then passes it and the loop stops.
    while (start <= stored.size()) {
        const size_t end = std::min(stored.find('<', start), stored.size());
        const std::string part = stored.substr(start, end - start);
        uint64_t number = 0;
        const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        if (!part.empty() && error == std::errc() && rest == part.data() + part.size()) numbers.push_back(number);
        start = end + 1;
    }
    return numbers;
}

// The player's own rank decides, whichever kingdom is shown.
bool MayAcceptApplicants(const TableCustomDataManager::KingdomPositionData* rights) {
    auto me = StorageUser::instance().userData();
    auto member = me ? me->kingdomUserData() : nullptr;
    return rights && member &&
           rights->IsAuthorityPermissionPossible(member->memberType(), KingdomAuthorityType::JoinAcceptance);
}

}  // namespace

void KingdomApplicantsButton::Bind(engine::GameObject* part, std::function<void()> onClick) {
    _part = engine::Ref<engine::GameObject>(part);
    auto* button = part ? part->GetComponentInChildren<engine::UIButton>(true) : nullptr;
    if (button) {
        button->onClick.Add(std::move(onClick));
        _newMark = engine::Ref<engine::GameObject>(PartOf<engine::GameObject>(
            TREE::GetChildList<engine::GameObject>(&button->gameObject()), static_cast<int>(Parts::kNewMark)));
    }
    if (part) part->SetActive(false);
}

void KingdomApplicantsButton::SetNewMarkActive(bool active) {
    if (_newMark) _newMark->SetActive(active);
}

void KingdomApplicantsButton::Update(KingdomData* kingdom, uint64_t userNo,
                                     const TableCustomDataManager::KingdomPositionData* rights,
                                     std::vector<uint64_t>& waitUserList) {
    // Without a kingdom or the right to accept, button, mark and waitUserList all stay as they
    // were.
    if (!kingdom || !MayAcceptApplicants(rights)) return;
    waitUserList = StoredApplicants(QVPlayerPrefs::GetString(ShownListKey()));
    // Once dropped from the list, this player counts as new if found among the applicants below.
    waitUserList.erase(std::remove(waitUserList.begin(), waitUserList.end(), userNo), waitUserList.end());
    auto& applicants = kingdom->kingdomWaitApproveUserDictionary();
    if (applicants.empty()) {
        if (_part) _part->SetActive(false);
        SetNewMarkActive(false);
        waitUserList.clear();
        QVPlayerPrefs::SetList(ShownListKey(), waitUserList);
        return;
    }
    if (_part) _part->SetActive(true);
    bool added = false;
    for (const auto& [applicant, record] : applicants)
        if (std::find(waitUserList.begin(), waitUserList.end(), applicant) == waitUserList.end()) {
            // With 5 and 9 stored and 5, 9 and 12 waiting, 12 is appended and raises the mark.
            // Only the caller's list grows here; storage is left for OpenApprovePopup.
            waitUserList.push_back(applicant);
            added = true;
        }
    if (added) {
        SetNewMarkActive(true);
        QVPlayerPrefs::SetBool(WatchedKey(), false);
    } else if (QVPlayerPrefs::GetBool(WatchedKey())) {
        SetNewMarkActive(false);
    }
}

void KingdomApplicantsButton::OpenApprovePopup(std::function<void(uint64_t userNo)> onAnswered,
                                               const std::vector<uint64_t>& waitUserList) {
    auto* popup = dynamic_cast<ApproveKingdomPopup*>(PopupBase::FindPopup(UIPopupNo::kApproveKingdomPopup));
    // Returning before anything is stored keeps the newcomers unseen when the popup cannot be
    // found.
    if (!popup) return;
    popup->OpenPopup(false, true, true);
    popup->SetActionCallBack(std::move(onAnswered));
    SetNewMarkActive(false);
    QVPlayerPrefs::SetList(ShownListKey(), waitUserList);
    QVPlayerPrefs::SetBool(WatchedKey(), true);
}

}  // namespace krov
