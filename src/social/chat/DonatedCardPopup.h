#pragma once

#include <optional>

#include "engine/Math.h"
#include "framework/PopupBase.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

class InGameCard;
class ShowDonatedData;

// Shows the requester who gave copies of one card, and how many.
class DonatedCardPopup : public PopupBase {
public:
    enum class Parts : int { kTitle = 1, kTotal = 2, kHistoryPanel = 3, kCardParent = 10 };
    enum class DonateHistoryParts : int { kCount = 1, kNickName = 2 };
    static constexpr float kHistoryReturnStrength = 100000;

    // Filled after the lobby's popup chain has opened it.
    void SetData(const ShowDonatedData* showDonatedData);

    // The title is the layout's own text.
    const engine::UILabel* titleLabel() const { return _titleLabel; }
    const engine::UILabel* totalLabel() const { return _totalLabel; }
    const engine::UILabel* countLabel() const { return _historyCountLabel; }
    const engine::UILabel* nickLabel() const { return _historyNickLabel; }
    const InGameCard* card() const { return _card; }

protected:
    void OnInitialize() override;

private:
    engine::UILabel* _titleLabel = nullptr;
    engine::UILabel* _totalLabel = nullptr;
    engine::GameObject* _historyPanel = nullptr;
    engine::Vec3 _historyStartPosition;
    engine::UILabel* _historyCountLabel = nullptr;
    engine::UILabel* _historyNickLabel = nullptr;
    InGameCard* _card = nullptr;
};

}  // namespace krov
