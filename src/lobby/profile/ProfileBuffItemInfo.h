#pragma once

#include <memory>

#include "engine/Math.h"
#include "framework/DateTime.h"
#include "framework/ObjectPoolingItem.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class BuffData;
class TableBuffData;

// One buff kind on the profile's user page: lit while the profile has it
// active, with a tooltip of its remaining time and strength.
class ProfileBuffItemInfo final : public ObjectPoolingItemBase {
public:
    enum class Parts : int { kBuffImage = 1, kDescription = 2, kInfoButton = 10 };
    static constexpr const char* PROFILE_BUFF_ITEM_PATH = "ListItem/ProfileBuffItemInfo";
    // The engine's grey: the image of a buff the profile does not have.
    static constexpr engine::Color BUFF_DISABLE_COLOR{0.5f, 0.5f, 0.5f, 1};

    void SetData(const TableBuffData* buffTableData, std::shared_ptr<BuffData> buffData);
    void SetUI();
    void SetBuffImageTexture();
    void SetInfoButtonActive();
    void OpenDescription();
    void CloseDescription();

    const engine::UITexture* buffImageTexture() const { return _buffImageTexture; }
    const engine::UILabel* descriptionLabel() const { return _descriptionLabel; }
    const engine::GameObject* infoButton() const { return _infoButton; }

protected:
    void OnInitialize() override;

private:
    engine::UITexture* _buffImageTexture = nullptr;
    engine::UILabel* _descriptionLabel = nullptr;
    engine::UIButton* _descriptionCloseButton = nullptr;
    engine::GameObject* _infoButton = nullptr;
    const TableBuffData* _buffTableData = nullptr;
    std::shared_ptr<BuffData> _buffData;
    DateTime _buffExpireTime;
};

}  // namespace krov
