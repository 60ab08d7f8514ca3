#pragma once

#include <memory>

#include "widgets/ListViewer.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// A row of the ended-season list; the record carries nothing yet.
struct EndedSeasonSimpleData : DataStructBase {};

// One ended season's row: season, term, emblem, kingdom, country, leader and
// score. Its record has no fields, so it draws nothing.
class EndedSeasonSimpleInfo : public SimpleInfoBase {
public:
    enum class Parts : int {
        kSeason = 1, kSeasonTerm = 2, kKingdomMark = 3, kKingdomName = 4, kCountry = 5, kLeaderName = 6, kSeasonScore = 7
    };

    void SetSimpleInfoFuncUnit(const engine::EventDelegate* del) override { SimpleInfoBase::SetSimpleInfoFuncUnit(del); }
    static EndedSeasonSimpleInfo* current() { return dynamic_cast<EndedSeasonSimpleInfo*>(SimpleInfoBase::current()); }
    const std::shared_ptr<EndedSeasonSimpleData>& endedSeasonSimpleData() const { return _endedSeasonSimpleData; }

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override {
        _endedSeasonSimpleData = std::dynamic_pointer_cast<EndedSeasonSimpleData>(data);
    }

private:
    engine::UILabel* _seasonLabel = nullptr;
    engine::UILabel* _seasonTermLabel = nullptr;
    engine::UISprite* _kingdomMarkSprite = nullptr;
    engine::UILabel* _kingdomNameLabel = nullptr;
    engine::UILabel* _countryLabel = nullptr;
    engine::UILabel* _leaderNameLabel = nullptr;
    engine::UILabel* _seasonScoreLabel = nullptr;
    std::shared_ptr<EndedSeasonSimpleData> _endedSeasonSimpleData;
};

}  // namespace krov
