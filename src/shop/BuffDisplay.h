#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Object.h"
#include "framework/DateTime.h"

namespace engine {
class UIGrid;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class BuffData;
class KROVTimer;

// One buff icon of the buff bar, with its countdown; a press shows what
// the buff does and for how long (not in the simple form).
class BuffDisplayObject : public engine::Component {
public:
    enum Parts { kIconTexture = 1, klRemainingTimeLabel = 2, kDescriptionLabel = 3 };
    enum DescriptionLabelParts { kCloseButton = 1 };

    void Initialize();
    void SetData(std::shared_ptr<BuffData> buffData, bool isSimpleMode);
    void OnClickBuff();

    const std::shared_ptr<BuffData>& buffData() const { return buffData_; }

private:
    std::shared_ptr<BuffData> buffData_;
    DateTime expireDateTime_;
    bool isSimpleMode_ = false;
    bool isInitialized_ = false;
    KROVTimer* timer_ = nullptr;
    engine::UITexture* iconTexture_ = nullptr;
    engine::UILabel* remainingTimeLabel_ = nullptr;
    engine::UILabel* descriptionLabel_ = nullptr;
};

// The bar of buff icons: hot-time events in progress, then the buffs in force.
class BuffDisplayParent : public engine::Component {
public:
    enum Parts { kGrid = 1 };
    static constexpr const char* BUFF_DISPLAY_OBJECT_PATH = "UIPrefab/BuffDisplayObject";

    // Without a list: the buffs in force. The simple form leaves out the
    // hot-time events, the remaining times and the descriptions.
    void SetData(const std::vector<std::shared_ptr<BuffData>>* buffDataList, bool isSimpleMode);

    // The icons made so far, in creation order.
    const std::vector<engine::Ref<BuffDisplayObject>>& buffDisplayObjects() const { return pool_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Initialize();
    BuffDisplayObject* GetFreeDisplayObject();

    std::vector<engine::Ref<BuffDisplayObject>> pool_;
    engine::UIGrid* grid_ = nullptr;
    bool isInitialized_ = false;
};

// One buff row with its icon, optional sub icon and a one-line description.
class BuffDetailIconParent : public engine::Component {
public:
    enum Parts { kMainIconTexture = 1, kSubIconTexture = 2, kDescriptionLabel = 3, kDescriptionBackground = 4 };

    void SetData(int buffTableNo, std::optional<DateTime> expireDateTime = std::nullopt);
    void SetSubIconActive(bool isActive);
    void SetDescriptionActive(bool isActive);

private:
    void Initialize();
    void PlaceDescription();

    engine::UITexture* mainIconTexture_ = nullptr;
    engine::UITexture* subIconTexture_ = nullptr;
    engine::UILabel* descriptionLabel_ = nullptr;
    engine::GameObject* descriptionBackground_ = nullptr;
    engine::Vec3 descriptionLabelPosition_{};
    float iconGap_ = 0;
    KROVTimer* timer_ = nullptr;
    bool isInitialized_ = false;
};

}  // namespace krov
