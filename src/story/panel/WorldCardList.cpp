/*
 * Fills a grid with card widgets from a list of card table numbers and answers taps on them. The
 * widgets form a pool that grows to the longest list shown so far; later calls refill them and
 * hide the ones they do not need. A tap leads to a static method that works from the card alone,
 * so other screens can open the same information without a list.
 */
#include "story/panel/WorldCardList.h"

#include <string>

#include "cards/info/UserCardInfoPopup.h"
#include "engine/ui/Containers.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/CardEnums.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {

constexpr int kCardNotReleasedUIString = 401;

}  // namespace

// Widget i stands for entry i. After a list of five, a list of three refills widgets 0 to 2 and
// leaves 3 and 4 hidden. An entry with no row or of type Close leaves its widget hidden too.
void WorldCardList::Show(const std::vector<int>& cardTableNos, bool independent, bool fade,
                         bool progressMarksPrearranged) {
    while (_cards.size() < cardTableNos.size()) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB),
                                                                   _grid ? &_grid->gameObject() : nullptr, false);
        auto* card = created ? created->GetComponent<InGameCard>() : nullptr;
        // Stops the loop when a widget cannot be made, since the size would never reach the
        // target; the remaining entries are not shown.
        if (!card) break;
        created->AddComponent<engine::UIDragScrollView>();
        _cards.emplace_back(card);
    }
    for (size_t i = 0; i < _cards.size(); ++i) {
        InGameCard* card = _cards[i].get();
        if (!card) continue;
        // Hidden first, so that each `continue` below leaves no card from an earlier list on
        // screen.
        card->gameObject().SetActive(false);
        const TableCardData* row = i < cardTableNos.size() ? TableCard::GetData(cardTableNos[i]) : nullptr;
        if (!row || row->cardPublicType() == CardPublicType::Close) continue;
        card->gameObject().SetActive(true);
        engine::Ref<InGameCard> shown(card);
        // The tap action is set on every call, so a reused widget opens with the current
        // `independent` and `fade`.
        card->SetDataForTableNo(0, cardTableNos[i], 1, [shown, independent, fade] {
            if (shown) OpenCardInfoPopup(shown.get(), independent, fade);
        });
        card->SetCostActive(true);
        card->SetProgressParentActive(progressMarksPrearranged &&
                                      row->cardPublicType() == CardPublicType::Prearranged);
    }
    // Laid out last, once it is settled which widgets are active.
    if (_grid) _grid->Reposition();
}

int WorldCardList::ShownCount() const {
    int shown = 0;
    // Counts each widget's own flag, so the result does not depend on whether a parent is hidden.
    for (const auto& card : _cards) shown += card && card->gameObject().activeSelf() ? 1 : 0;
    return shown;
}

void WorldCardList::OpenCardInfoPopup(const InGameCard* card, bool independent, bool fade) {
    if (!card) {
        Debug::LogError("[MapInfoPage] OpenCardInfoPopup, inGameCard is null.");
        return;
    }
    const auto& data = card->cardData();
    const TableCardData* row = data ? TableCard::GetData(data->tableNo()) : nullptr;
    // Checked again here because this method can be called with a card that did not come from
    // Show.
    if (!row || row->cardPublicType() == CardPublicType::Close) return;
    if (row->cardPublicType() == CardPublicType::Prearranged) {
        KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(kCardNotReleasedUIString), "Sound/Se/",
                                               "failure_sound");
        return;
    }
    if (auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton))) {
        popup->OpenPopup(independent, fade, true);
        popup->SetData(data, nullptr, DeckInfoItem::CardInfoItemType::kInfo);
    }
}

}  // namespace krov
