#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/TimeSpan.h"

namespace engine {
class UILabel;
class UITexture;
class UITweener;
}  // namespace engine

namespace krov {

class BoosterData;
class BoosterPackContainInfo;
class KROVTimer;
enum class LadderTier : int;

// A pack picture: the shop item's image (route + name) on the texture of
// its own object; the head texture flag is kept for the template's look.
class PackUIComponent : public engine::Component {
public:
    virtual void Initialize();
    // Nothing for a shop item the table lacks.
    void SetPackImagePath(int packShopItemTableNo, bool isSetHeadTexture);
    void SetPackImagePath(const std::string& packImageName, bool isSetHeadTexture);

    const std::string& packImagePath() const { return _packImagePath; }
    bool isSetHeadTexture() const { return _isSetHeadTexture; }

private:
    void Redraw();

    engine::UITexture* _texture = nullptr;
    std::string _packImagePath;
    bool _isSetHeadTexture = false;
    bool _isInitialize = false;
};

// The duration text of a pack opening: whole hours, else whole minutes, else seconds, else "-".
std::string GetDisplayPackOpenTimeString(TimeSpan duration);

// One booster slot of the pack page: a held pack with its opening duration,
// an unlocking pack with its countdown and candy price, or an openable pack.
class BoosterPackItem : public engine::Component {
public:
    enum Parts {
        kBackboardButton = 0,
        kBoosterPackImageParent = 1,
        kBoosterPackSeasonName = 2,
        kBoosterNormal = 10,
        kBoosterWaiting = 11,
        kBoosterOpen = 12
    };
    enum NormalParts { kOpenSpendTime = 1 };
    enum WaitingParts { kCashArrow = 1, kRemainingTime = 2 };
    enum CashArrowParts { kCost = 1 };
    enum class BoosterPackState { kNormal = 0, kWaiting = 1, kOpen = 2 };
    using PackAction = std::function<void(std::shared_ptr<BoosterData>)>;

    void Initialize(PackAction boosterPackUnlockAction, PackAction boosterPackInfoPopupOpenAction,
                    PackAction boosterPackOpenAction);
    // None, or a pack whose shop item the table lacks, hides the widget.
    void SetData(std::shared_ptr<BoosterData> boosterData);
    void BackboardButtonClick();

    const std::shared_ptr<BoosterData>& boosterData() const { return _boosterData; }
    BoosterPackState currentStatus() const { return _currentStatus; }

private:
    void SetBoosterPackState();
    void SetBoosterPackUI();
    void TimerAction(TimeSpan remaining);

    PackUIComponent* _packUIComponent = nullptr;
    engine::UITweener* _boosterPackImageTweener = nullptr;
    engine::UILabel* _boosterPackSeasonNameLabel = nullptr;
    engine::GameObject* _boosterPackNormalParent = nullptr;
    engine::GameObject* _boosterPackWaitingParent = nullptr;
    engine::GameObject* _boosterPackOpenParent = nullptr;
    engine::UILabel* _boosterPackNormalOpenSpendTime = nullptr;
    engine::UILabel* _boosterPackWaitingRightOffOpenCost = nullptr;
    engine::UILabel* _boosterPackWaitingOpenRemainingTime = nullptr;
    KROVTimer* _boosterPackWaitingTimer = nullptr;
    BoosterPackState _currentStatus = BoosterPackState::kNormal;
    std::shared_ptr<BoosterData> _boosterData;
    DateTime _openTime;
    int _tableNo = 0;
    PackAction _boosterPackUnlockAction;
    PackAction _boosterPackInfoPopupOpenAction;
    PackAction _boosterPackOpenAction;
    bool _isInitialize = false;
};

// A pack's name and contents for a tier.
class BoosterPackDetailInfoTooltip : public engine::Component {
public:
    enum Parts { PackNameLabel = 1, TierLabel = 2, ContainInfo = 11 };

    // True when it bound now, false when bound before.
    virtual bool Initialize();
    virtual void SetData(int shopItemTableNo, LadderTier tier);

private:
    engine::UILabel* _packName = nullptr;
    engine::UILabel* _tier = nullptr;
    BoosterPackContainInfo* _containInfo = nullptr;
    bool _isInitialize = false;
};

}  // namespace krov
