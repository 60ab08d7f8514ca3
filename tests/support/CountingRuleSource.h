#pragma once

#include <functional>
#include <memory>

#include "state/records/modes/BattleRuleDataManager.h"

namespace testsupport {

// The battle rule store's source as a count of its requests; each is answered
// at once unless `answers` is false. Installed while it lives.
struct CountingRuleSource : krov::BattleRuleSource {
    static std::shared_ptr<CountingRuleSource> Install(bool answers = true) {
        auto source = std::make_shared<CountingRuleSource>();
        source->answers = answers;
        krov::BattleRuleSource::Install(source);
        return source;
    }
    void RequestBattleRule(std::function<void()> stored) override {
        ++requests;
        if (answers && stored) stored();
    }
    int requests = 0;
    bool answers = true;
};

}  // namespace testsupport
