/*
 * Gathers the null-tolerant helpers that kingdom views share for buttons, texts, toasts, the
 * player's kingdom, the lobby clock and tier pictures. They keep no state of their own: each call
 * asks the singleton or pool concerned, so callers get the current value every time.
 */
#include "kingdom/views/KingdomViewParts.h"

#include "engine/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/ResourceLoader.h"
#include "framework/UpperServices.h"
#include "framework/enums/ServerType.h"
#include "rules/Feedback.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/battle/LadderTables.h"
#include "wire/http/ServerTimeManager.h"

namespace krov::kingdom_view {

engine::UIButton* ButtonOf(engine::GameObject* object) {
    return object ? object->GetComponentInChildren<engine::UIButton>(true) : nullptr;
}

// A missing button simply drops the action, so a view can bind parts its layout may lack.
void Bind(engine::UIButton* button, std::function<void()> action) {
    if (button) button->onClick.Add(std::move(action));
}

std::string UI(int no) { return UpperServices::UIString(no); }

void Toast(const std::string& text, float seconds) { UpperServices::ShowToast(text, seconds, 0.0f); }

void FailureToast(const std::string& text) { KROVUtil::OnToastMessageAndEffectSound(text, "Sound/Se/", "failure_sound"); }

void OpenRegisteredView(UIViewNo no) {
    if (ContentsUIBase* view = ContentsUIBase::GetView(no)) view->OpenView();
}

std::shared_ptr<KingdomData> PlayersKingdom() {
    auto me = StorageUser::instance().userData();
    // Null before the user data exists; otherwise the pool decides from the user's kingdom number.
    return me ? KingdomDataPoolManager::instance().GetKingdomData(me->GetUserKingdomNo()) : nullptr;
}

DateTime LobbyNow() { return ServerTimeManager::instance().GetServerTime(ServerType::kLobby); }

bool IsLobbyTimeOver(const DateTime& time) { return ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, time); }

void ReturnExpelledToKingdomEntry() {
    constexpr int kExpelledString = 412;
    // Closing comes first, since it would otherwise also close the entry view opened below. The
    // contents view is added before that entry, so it lies beneath it in the back order.
    BackButton::CloseAllOpenView();
    BackButton::AddView(UIViewNo::kContentsMainView);
    OpenRegisteredView(UIViewNo::kKingdomView);
    Toast(UI(kExpelledString));
}

void SetTierTexture(engine::UITexture* texture, LadderTier tier) {
    const auto* row = TableLadderTier::GetData(static_cast<int>(tier));
    // Route and name are joined as they stand, so the route must bring its own separator: "a/" and
    // "b" load "a/b".
    if (texture && row)
        texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true);
}

}  // namespace krov::kingdom_view
