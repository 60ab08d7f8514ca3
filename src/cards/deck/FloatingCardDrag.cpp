/*
 * Runs the drag of a lifted card as a per-frame loop that follows the pointer, asks the card which
 * item lies under it, and passes the highlight on.
 */
#include "cards/deck/FloatingCardDrag.h"

#include "cards/info/CardInfoItem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"

namespace krov {

namespace {

// Where the pointer is, or where it was last seen.
engine::Vec2 PointerPosition(engine::Vec2 last) { return CardInfoItem::PointerPosition().value_or(last); }

}  // namespace

// Both references are used on every frame, so the card and the owner's record must outlive the
// routine.
engine::Routine DragFloatingCard(CardInfoItem& floating, float adjustPixelSize,
                                 std::function<CardInfoItem*(CardInfoItem*)> accept, engine::Ref<CardInfoItem>& hovered) {
    engine::GameObject& card = floating.gameObject();
    engine::TweenScale::Begin(card, 0.1f, {1.05f, 1.05f, 1.05f})->method = engine::Ease::EaseOutBack;
    // The drop reaches the slot beneath only while the floating card takes no ray.
    if (auto* collider = card.GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    engine::Vec2 pointer = PointerPosition({});
    hovered.reset();
    while (true) {
        co_await engine::NextFrame();
        const engine::Vec2 now = PointerPosition(pointer);
        const engine::Vec3 at = card.localPosition();
        // With adjustPixelSize 0.5, a pointer going from (100, 200) to (110, 190) shifts the card
        // by (5, -5).
        card.SetLocalPosition({at.x + (now.x - pointer.x) * adjustPixelSize, at.y + (now.y - pointer.y) * adjustPixelSize, at.z});
        pointer = now;
        CardInfoItem* under = accept(floating.UpdatePressed());
        // Shrinking comes before enlarging, so an item hovered two frames running still ends at
        // 1.2.
        if (auto* previous = hovered.get()) previous->gameObject().SetLocalScale(engine::Vec3::One());
        hovered = under;
        if (under) under->gameObject().SetLocalScale({1.2f, 1.2f, 1.2f});
    }
}

}  // namespace krov
