/*
 * Declares the world info page and the small state it keeps between calls: whether it is open,
 * which tier it shows, how far the arrows go and when they may move again. Initialize has to run
 * before OpenPage, since the widget references are empty until then.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "framework/enums/LadderTier.h"

namespace engine {
class UIGrid;
class UIPlayTween;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class TrophyUIComponent;
class WorldCardList;

// One world at a time over the story panel: its name, emblem, diorama and
// cards, with arrows to the neighbouring worlds (at most one change a
// second, wrapping between the Prologue and the tier limit) and a replay of
// the world's story.
class MapInfoPage : public engine::Component {
public:
    // Initialize finds the page's children by these numbers, so a change here has to be matched in
    // the page's layout.
    enum class Parts : int {
        kLeftInfoButton = 1, kRightInfoButton = 2, kWorldNameLabel = 10, kTrophyUIComponent = 11, kLogoSprite = 12,
        kMapDioramaTexture = 13, kOpenCardListParent = 20, kMaxTrophyLabel = 21, kMaxTrophyEntryInfoLabel = 22,
        kBottomButtonsGrid = 30, kCloseButton = 98, kCloseBackground = 99
    };
    enum class BottomButtons : int { kMapInformationPopupButton = 1, kWatchingStoryButton = 2, kSaveMapButton = 3 };
    // In clock ticks of 100 nanoseconds, so 10,000,000 make one second.
    static constexpr int64_t MAP_INFO_CHANGE_GAP = 10'000'000;
    // The quest target WatchingStory reports as done when a replay is confirmed.
    static constexpr int kViewStoryQuestTarget = 85;

    MapInfoPage();
    ~MapInfoPage() override;
    void Initialize();
    void OpenPage(LadderTier tier);
    void ClosePage();
    void SetUI();
    void ChangeToPrevInfo();
    void ChangeToNextInfo();
    void OpenMapInformationPopup();
    void OpenWatchingStoryMessagePopup();
    void WatchingStory();

    bool isOpen() const { return _isOpen; }
    LadderTier currentInfoTier() const { return _currentInfoTier; }
    LadderTier limitTier() const { return _limitTier; }
    engine::GameObject* watchingStoryButton() const { return _watchingStoryButton.get(); }
    engine::GameObject* mapInformationPopupOpenButton() const { return _mapInformationPopupOpenButton.get(); }

private:
    // Not a plain query: a true result also starts the next waiting time, so call it once per
    // click.
    bool TakeChangeTurn();
    void SetActiveFalse();

    engine::Ref<engine::UILabel> _worldNameLabel, _maxTrophyLabel, _maxTrophyEntryInfoLabel;
    engine::Ref<engine::UISprite> _logoSprite;
    engine::Ref<engine::UITexture> _mapDioramaTexture;
    engine::Ref<engine::UIGrid> _bottomButtonGrid;
    std::unique_ptr<WorldCardList> _openCardList;
    engine::Ref<engine::GameObject> _mapInformationPopupOpenButton, _watchingStoryButton;
    engine::Ref<engine::UIPlayTween> _openCardPlayTween;
    engine::Ref<TrophyUIComponent> _trophyUIComponent;
    int64_t _mapInfoChangePossibleTimeTicks = 0;
    // Both the highest world the arrows reach and the point where they wrap.
    LadderTier _limitTier = LadderTier::Prologue;
    LadderTier _currentInfoTier = LadderTier::Prologue;
    // Turns false as soon as closing begins, while the page is still shrinking on screen, so it
    // can be opened again before it has gone.
    bool _isOpen = false;
    bool _isInitialize = false;
};

}  // namespace krov
