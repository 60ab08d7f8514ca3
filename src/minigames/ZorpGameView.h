/*
 * Declares the view that owns the flow of a mini-game play and the enum that numbers its pages.
 * Other classes reach it through the page, game and popup callbacks set in OnInitialize. The
 * pointers it holds refer to objects in the view's scene tree, and its own state is the current
 * game, the page history, the server token and the progress flag.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/ContentsUIBase.h"

namespace engine {
class Animation;
class TweenPosition;
class UIButton;
class UISprite;
}  // namespace engine

namespace krov {

// Declared with its underlying type, which makes it complete enough to be a map key and a
// parameter without including the header that lists its values.
enum class ZorpGameType : int;

class TableZorpGameData;
class ZorpGameBase;
class ZorpGameContinuePopup;
class ZorpGameHelpPage;
class ZorpGamePopup;
class ZorpGameResultPopup;
class ZorpGameSelectPage;
class ZorpGameViewMenuBase;
class ZorpGameViewTopUI;

// The values 1 to 4 equal the child numbers under which OnInitialize looks the pages up. NONE has
// no page, and OpenMenuPage refuses it.
enum class ZorpGamePageMenu : int { NONE = 0, SelectMode = 1, Help = 2, Continue = 3, Result = 4 };

// The lobby's mini-game view: the game is chosen on the select page, a play
// costs a coin and is opened and closed by the game server around the game
// itself, the first play ever is preceded by the help pages, and the result
// counts the score up.
class ZorpGameView : public ContentsUIBase, public ContentsCoinAddView {
public:
    // Numbers of the view's child objects, as GetPart looks them up; a changed value must match
    // the number in the scene.
    enum class Parts : int {
        ZorpGameMenuParent = 1, ZorpGameListParent = 2, ZorpGamePopup = 3, AnimationParent = 4, TopUI = 5,
        Background = 999
    };
    static constexpr const char* START_ANIMATION_CLIP_NAME = "ZORP_Game_Start";
    static const std::map<ZorpGameType, std::string> ZORP_GAME_START_SOUND;
    static constexpr const char* ZORP_GAME_START = "zorp_game_start_sound";
    static constexpr const char* FAILURE_SOUND = "failure_sound";
    static constexpr int SOFT_TUTORIAL_NO = 3;

    // True: plays go through the game server and cost a coin; false: they start and end locally.
    bool _testOnServer = true;

    void OpenView() override;
    void CloseView() override;

    void StartButtonClick(ZorpGameType zorpGameType);
    void UpdateCurrentGame(ZorpGameType zorpGameType);
    void OpenHelpPage(const TableZorpGameData* row);
    void RequestGameStart();
    void ResponseGameStart(const std::string& token);
    void StartCurrentGame();
    void RequestGameEnd();
    void ResponseGameEnd(int prevScore);
    void EndCurrentGame();
    void OpenContinuePopup();
    void ContinueCurrentGame();
    void ShowResultOnPopup();
    void CoinAddButtonClick() override;
    void SetShopDisableItem(int shopItemPackTableNo);
    void BackButtonClick();
    void OnExitButtonClick();
    void OpenMenuPage(ZorpGamePageMenu menu, bool closeOthers);
    void CloseCurrentMenuPage();
    void CloseAllPages();
    void ReturnToSelectPage();
    void InactiveGames();
    void PlayAnimation(const std::string& clipName);
    void SkipCurrentAnimation();
    void PlayZorpGameViewBGM();
    bool HasEnoughZorpCoin() const;
    void RefreshUI();

    ZorpGameBase* currentGame() const { return _currentGame; }
    ZorpGameBase* Game(ZorpGameType type) const;
    ZorpGameViewMenuBase* Page(ZorpGamePageMenu menu) const;
    ZorpGamePageMenu currentMenu() const { return _currentMenu; }
    ZorpGamePageMenu lastMenu() const { return _lastMenu; }
    const std::string& token() const { return _token; }
    bool isGameProgressing() const { return _isGameProgressing; }
    ZorpGamePopup* popup() const { return _popup; }
    ZorpGameViewTopUI* topUI() const { return _zorpGameViewTopUI; }
    ZorpGameSelectPage* selectGamePage() const { return _selectGamePage; }
    ZorpGameHelpPage* helpPage() const { return _helpPage; }
    ZorpGameContinuePopup* continuePopup() const { return _continuePopup; }
    ZorpGameResultPopup* resultPopup() const { return _resultPopup; }
    engine::Animation* animation() const { return _animation; }

protected:
    void OnInitialize() override;

private:
    engine::TweenPosition* _tweenPosition = nullptr;
    engine::UISprite* _background = nullptr;
    engine::GameObject* _zorpGameMenuParent = nullptr;
    engine::GameObject* _zorpGameListParent = nullptr;
    ZorpGameViewTopUI* _zorpGameViewTopUI = nullptr;
    engine::Animation* _animation = nullptr;
    engine::UIButton* _animationSkipButton = nullptr;
    ZorpGamePopup* _popup = nullptr;
    ZorpGameSelectPage* _selectGamePage = nullptr;
    ZorpGameHelpPage* _helpPage = nullptr;
    ZorpGameContinuePopup* _continuePopup = nullptr;
    ZorpGameResultPopup* _resultPopup = nullptr;
    // Holds one game per type, including games without a usable table row.
    std::map<ZorpGameType, ZorpGameBase*> _zorpGameList;
    // Null until a game is selected or started; it stays set after a play so the score can still
    // be read.
    ZorpGameBase* _currentGame = nullptr;
    std::map<ZorpGamePageMenu, ZorpGameViewMenuBase*> _zorpGameViewMenuObjList;
    // The page opened last; it is not reset when pages close, so ask the page's isOpend to learn
    // whether it is showing.
    ZorpGamePageMenu _currentMenu = ZorpGamePageMenu::NONE;
    // The page that was current before it, one step deep; CloseCurrentMenuPage returns to it.
    ZorpGamePageMenu _lastMenu = ZorpGamePageMenu::NONE;
    // Comes with the server's start reply and goes back with the end request; empty as long as no
    // server play has started.
    std::string _token;
    // Raised in StartCurrentGame, lowered in EndCurrentGame and kept through CloseView, so a play
    // can be resumed.
    bool _isGameProgressing = false;
};

}  // namespace krov
