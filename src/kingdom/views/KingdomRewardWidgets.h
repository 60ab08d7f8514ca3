#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"

namespace engine {
class Texture;
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

// A reward's icon with its count; a tap shows its description, if any.
class KingdomRewardIcon : public engine::Component {
public:
    enum class Parts : int { kIconTexture = 1, kCountLabel = 2 };

    void Initialize();
    void SetData(const std::string& imagePath, int quantity, const std::string& description);
    void IconClickAction();
    const std::string& description() const { return _description; }

private:
    engine::UITexture* _icon = nullptr;
    engine::UILabel* _count = nullptr;
    std::string _description;
    bool _isInitialize = false;
};

// A reward box of a claim that is opened on its own button; its info
// button shows the box's contents, when it has a text.
class KingdomRewardObject : public engine::Component {
public:
    enum class Parts : int { kIconTexture = 1, kLabel = 2, kOpenButton = 3, kInfoButton = 4 };

    void Initialize();
    void SetData(std::shared_ptr<engine::Texture> iconTexture, const std::string& labelText, const std::string& tooltipText,
                 int tableNo);
    void SetOpenButtonActive(bool active);
    // Runs with this entry when its open button is pressed.
    void SetOpenButtonAction(std::function<void(KingdomRewardObject&)> action) { _openAction = std::move(action); }
    void OpenButtonClick();
    void InfoButtonClick();
    int tableNo() const { return _tableNo; }

private:
    engine::UITexture* _icon = nullptr;
    engine::UILabel* _label = nullptr;
    engine::GameObject* _openButton = nullptr;
    engine::GameObject* _infoButton = nullptr;
    std::string _tooltipText;
    int _tableNo = 0;
    std::function<void(KingdomRewardObject&)> _openAction;
    bool _isInitialize = false;
};

}  // namespace krov
