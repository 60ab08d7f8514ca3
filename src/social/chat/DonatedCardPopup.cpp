/*
 * Shows the donors of one card with their quantities, the total and the card itself. OnInitialize
 * looks up the labels, notes where the history list rests and creates the card view; it must have
 * run before SetData, which writes into these parts. A part missing from the layout stays null and
 * is skipped.
 */
#include "social/chat/DonatedCardPopup.h"

#include <string>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "net/socket/MessageServerManager.h"
#include "state/StorageUser.h"
#include "widgets/InGameCard.h"

namespace krov {

void DonatedCardPopup::OnInitialize() {
    _titleLabel = GetPart<engine::UILabel>(Parts::kTitle);
    _totalLabel = GetPart<engine::UILabel>(Parts::kTotal);
    _historyPanel = GetPart<engine::GameObject>(Parts::kHistoryPanel);
    if (_historyPanel) {
        // Read before any scrolling, since SetData springs the list back to this position for each
        // new content.
        _historyStartPosition = _historyPanel->localPosition();
        const auto history = TREE::GetChildList<engine::UILabel>(_historyPanel);
        if (const auto count = history.find(static_cast<int>(DonateHistoryParts::kCount)); count != history.end())
            _historyCountLabel = count->second;
        if (const auto nick = history.find(static_cast<int>(DonateHistoryParts::kNickName)); nick != history.end())
            _historyNickLabel = nick->second;
    }
    if (engine::GameObject* parent = GetPart<engine::GameObject>(Parts::kCardParent))
        if (engine::GameObject* card = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), parent, false))
            _card = card->GetComponent<InGameCard>();
}

void DonatedCardPopup::SetData(const ShowDonatedData* showDonatedData) {
    InitView();
    if (!showDonatedData) {
        Debug::LogErrorWithAdditionalData("[DonatedCardPopup] SetData, showDonatedData is null...", "");
        return;
    }
    if (showDonatedData->cardNo() == 0) {
        Debug::LogErrorWithAdditionalData("[DonatedCardPopup] SetData, cardData is null... CardNo = 0", "");
        return;
    }
    std::string counts, nicks;
    int total = 0;
    // Both texts get one line per donor in the same order, so the two labels line up row by row. A
    // donor without a nick still adds a line break, or the names below would slip up beside the
    // wrong quantity. Quantities 2 and 3 give "x 2" and "x 3", and the total reads "x 5".
    for (const auto& [donorNo, donor] : showDonatedData->donationProgressDataDic()) {
        counts += "x " + std::to_string(donor.Quantity) + "\n";
        nicks += donor.Nick.value_or("") + "\n";
        total += donor.Quantity;
    }
    if (_historyCountLabel) _historyCountLabel->SetText(counts);
    if (_historyNickLabel) _historyNickLabel->SetText(nicks);
    if (_totalLabel) _totalLabel->SetText("x " + std::to_string(total));
    if (_card) _card->SetData(StorageUser::instance().GetCardData(showDonatedData->cardNo()), nullptr, nullptr);
    if (_historyPanel) engine::SpringPanel::Begin(*_historyPanel, _historyStartPosition, kHistoryReturnStrength);
}

}  // namespace krov
