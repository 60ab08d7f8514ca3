#pragma once

#include <string>

#include "KingdomViewFixture.h"
#include "kingdom/views/KingdomInfoListView.h"
#include "state/KingdomData.h"

namespace kingdomtest {

// The kingdom information view, shown on kingdom 1 whose record the game
// server answers with the object the test gives (the tests' handlers read
// `kingdomObject`).
class KingdomInfoFixture : public KingdomViewFixture {
protected:
    using KingdomViewFixture::KingdomViewFixture;

    krov::KingdomInfoListView* Show(const std::string& object) {
        kingdomObject = object;
        if (auto pooled = krov::KingdomDataPoolManager::instance().GetKingdomData(1)) pooled->SetDataAvailableTimeToNow();
        BuildViews(R"({"name": "20_KingdomInfoView", "layout": "UIPrefab/KingdomInfoListView"})");
        auto* view = krov::ContentsUIBase::GetView<krov::KingdomInfoListView>(krov::UIViewNo::kKingdomInfoView);
        view->OpenViewWithSetData(1);
        return view;
    }

    std::string kingdomObject;
};

}  // namespace kingdomtest
