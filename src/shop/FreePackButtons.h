#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/Math.h"
#include "framework/DateTime.h"
#include "framework/OrderedMap.h"
#include "framework/TimeSpan.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace krov {

class FreeBoosterData;
class KROVTimer;
enum class LadderTier : int;

// A free pack countdown's outline colours: the normal one, and the one for a wait a buff shortened.
struct FreePackLabelColors {
    engine::Color normal = engine::Color::White();
    engine::Color buffApplied = engine::Color::White();
};

// A timed free pack button of the pack page: the pack that activates first,
// its countdown, and the ready mark once it can be opened.
class BundlePack {
public:
    enum BoosterPackParts { kPointValue = 1, kTimerIcon = 2, kTimer = 3, kReady = 4, kLimitLockLabel = 5 };
    using PackDictionary = OrderedMap<uint64_t, std::shared_ptr<FreeBoosterData>>;
    using LabelColors = FreePackLabelColors;

    // Binds the button's click to `clickAction`; the ready mark starts hidden.
    BundlePack(engine::GameObject* packButton, std::function<void()> clickAction, int pushNotificationTableNo,
               LabelColors colors = {});
    virtual ~BundlePack() = default;
    BundlePack(const BundlePack&) = delete;
    BundlePack& operator=(const BundlePack&) = delete;

    // An empty dictionary is logged and keeps the pack shown before.
    void UpdatePackData(const PackDictionary& packDictionary);
    virtual void UpdatePackData(const PackDictionary& packDictionary, int tileCount, LadderTier tier);
    virtual void UpdateUI();
    void StartTimer();
    bool IsTimeOver() const;

    const std::shared_ptr<FreeBoosterData>& boosterPackData() const { return _packData; }

protected:
    void SetTimerAndReady(bool isReady, bool isReadyMarkShown);
    // Outlines the countdown by whether the shown pack's wait was shortened.
    void SetTimerLabelColor();

    engine::GameObject* _packButton = nullptr;
    std::map<int, engine::GameObject*> _partsDictionary;
    engine::GameObject* _packTimerIcon = nullptr;
    engine::UILabel* _packTimerLabel = nullptr;
    engine::GameObject* _packReadyObject = nullptr;
    KROVTimer* _packWaitTimer = nullptr;
    std::function<void()> _clickAction;
    DateTime _packActivateTime;
    std::shared_ptr<FreeBoosterData> _packData;
    engine::Color _buffLabelColor;
    engine::Color _normalLabelColor;
    int _pushNotificationTableNo = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The star or arena pack: ready only with enough points for the tier.
class TileBundlePack : public BundlePack {
public:
    TileBundlePack(engine::GameObject* packButton, std::function<void()> clickAction, int pushNotificationTableNo,
                   LabelColors colors = {});

    void UpdatePackData(const PackDictionary& packDictionary, int tileCount, LadderTier tier) override;
    void UpdateUI() override;
    // The story stage the pack waits for, or no lock.
    void SetLockLimit(bool isLock, int limitStoryNo);

private:
    engine::UILabel* _packPoint = nullptr;
    engine::UILabel* _limitLockLabel = nullptr;
    LadderTier _tier{};
    int _tileCount = -1;
};

}  // namespace krov
