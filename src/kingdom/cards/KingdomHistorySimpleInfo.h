#pragma once

#include <memory>
#include <string>

#include "widgets/ListViewer.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

class KingdomHistoryData;

// One line of a kingdom's history, its text composed from the entry.
class KingdomHistorySimpleInfoData : public DataStructBase {
public:
    explicit KingdomHistorySimpleInfoData(const KingdomHistoryData& kingdomHistoryData);
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

// A row of the kingdom history list: one label.
class KingdomHistorySimpleInfo final : public SimpleInfoBase {
public:
    enum class Parts : int { kLabel = 1 };
    static KingdomHistorySimpleInfo* current() { return dynamic_cast<KingdomHistorySimpleInfo*>(SimpleInfoBase::current()); }

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    engine::UILabel* _label = nullptr;
    std::shared_ptr<KingdomHistorySimpleInfoData> _kingdomHistorySimpleInfoData;
};

}  // namespace krov
