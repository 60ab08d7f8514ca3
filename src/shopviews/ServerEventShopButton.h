#pragma once

#include "engine/Object.h"

namespace engine {
class GameObject;
class UIButton;
class UITexture;
}  // namespace engine

namespace krov {

class TableEventShopData;
class TableShopItemPackData;

// The lobby's button for the running event shop: shown while a running
// shop's first product is not bought in this period, with a new mark once
// a lobby day; it opens the event shop popup on that product.
class ServerEventShopButton : public engine::Component {
public:
    enum class Parts : int { kIcon = 1, kNewMark = 2 };
    static constexpr const char* ICON_IMAGE_DUMMY_PATH = "textureshop/shop_server_event_shop";

    void Initialize();
    void SetData();
    void SetUI();
    void ButtonClickAction();

    const TableEventShopData* openedServerEventShopTableData() const { return _openedServerEventShopTableData; }
    const TableShopItemPackData* openedServerEventShopItemPackTableData() const {
        return _openedServerEventShopItemPackTableData;
    }
    engine::GameObject* newMark() const { return _newMark; }

private:
    engine::UIButton* _button = nullptr;
    engine::UITexture* _iconTexture = nullptr;
    engine::GameObject* _newMark = nullptr;
    const TableEventShopData* _openedServerEventShopTableData = nullptr;
    const TableShopItemPackData* _openedServerEventShopItemPackTableData = nullptr;
    bool _isInitialize = false;
};

}  // namespace krov
