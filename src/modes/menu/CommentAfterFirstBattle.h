#pragma once

#include <functional>
#include <map>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

enum class GameResult : int;

// The comment over the battle menu after the player's first arena battle
// won or lost, with a way to the world tour.
class CommentAfterFirstBattle : public engine::Component {
public:
    enum class Parts : int { WinUIParent = 1, LoseUIParent = 2, ButtonParent = 10 };
    enum class CommentParts : int { CommentLabel = 0 };
    enum class ButtonParts : int { CloseButton = 1, WorldTourLinkButton = 2 };
    static constexpr const char* PREFAB_PATH = "UIPrefab/CommentAfterFirstBattle";

    void Initialize();
    // A win (also by the camp) or a loss; shows the overlay.
    void SetData(GameResult gameResult, std::function<void()> openWorldTourAction);
    void Open();
    void Close();
    void CloseButtonClick() { Close(); }
    void WorldTourLinkButtonClick();

private:
    std::map<int, engine::GameObject*> _parts;
    engine::Ref<engine::GameObject> _winUIParent;
    engine::Ref<engine::GameObject> _loseUIParent;
    engine::Ref<engine::GameObject> _buttonParent;
    engine::Ref<engine::UILabel> _winCommentLabel;
    engine::Ref<engine::UILabel> _loseCommentLabel;
    engine::Ref<engine::UIButton> _closeButton;
    engine::Ref<engine::UIButton> _worldTourLinkButton;
    GameResult _gameResult{};
    std::function<void()> _openWorldTourAction;
    bool _isInitialized = false;
};

}  // namespace krov
