/*
 * Stands in for the battle interface and the tutorial driver, so that a test can see what its
 * subject asked of them. Most calls append to public vectors in call order, while the queries
 * answer from public fields that the test sets beforehand or with fixed values. Nothing is drawn
 * or played, and the records are not cleared between calls.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/field/BattleFieldInterface.h"
#include "battle/field/BattleTutorialDriver.h"
#include "state/CardRecords.h"

namespace testsupport {

// The battle interface's side as a record of what the field root asked.
class RecordingFieldInterface : public krov::BattleFieldInterface {
public:
    // Hand calls of different kinds share this one list, so their relative order can be checked
    // too.
    std::vector<std::string> handCalls;
    std::vector<int64_t> progressSpawnTicks;
    std::vector<int> shownCosts;
    int warningsShown = 0;
    // The widget root and the count and time each middle-line warning was made with.
    std::vector<std::tuple<engine::GameObject*, int, int>> warningsCreated;
    bool emoticonMenuOpen = false;

    bool IsEmoticonMenuOpen(engine::GameObject*) override { return emoticonMenuOpen; }
    void SetCardPositionToZero(engine::GameObject*, const krov::CardData& c) override { Hand("zero", c); }
    void HideReservationCard(engine::GameObject*, const krov::CardData& c) override { Hand("hide", c); }
    void ReservationSummon(engine::GameObject*, const krov::CardData& c) override { Hand("summon", c); }
    void ReservationCancel(engine::GameObject*, const krov::CardData& c) override { Hand("cancel", c); }
    // The number here is a position in the hand, whereas the entries made through Hand carry a
    // card's table number.
    void SelectCard(engine::GameObject*, int handIndex) override { handCalls.push_back("select " + std::to_string(handIndex)); }
    void WaveHandStartDirectionSkip(engine::GameObject*) override { handCalls.push_back("wave start skip"); }
    bool IsBattleMapEffectActivated() override { return false; }
    std::unique_ptr<SummonUnitInfo> CreateSummonUnitInfo(engine::GameObject*) override { return nullptr; }
    // The arguments are the only trace left: the caller owns nothing and gets a null pointer.
    std::unique_ptr<SummonWarning> CreateSummonWarning(engine::GameObject* widgetRoot, int maxCount, int time) override {
        warningsCreated.emplace_back(widgetRoot, maxCount, time);
        return nullptr;
    }
    void ShowSummonCost(engine::GameObject*, engine::Vec3, int cost) override { shownCosts.push_back(cost); }
    void StartSummonProgress(engine::GameObject*, engine::Vec3, int64_t spawnTimeTicks, const krov::TableCardData&) override {
        progressSpawnTicks.push_back(spawnTimeTicks);
    }

private:
    // Builds the entry from verb, space and table number: hiding a card whose tableNo() is 7
    // records "hide 7".
    void Hand(const char* call, const krov::CardData& card) {
        handCalls.push_back(std::string(call) + " " + std::to_string(card.tableNo()));
    }
};

// A tutorial whose normal track stands at `current`: it records the steps
// the field root starts and keeps the last step's actions.
class RecordingTutorialDriver : public krov::BattleTutorialDriver {
public:
    int current = 0;
    bool playing = false;
    std::vector<int> started;
    AdditionalAction additionalAction;
    SectionEndAction sectionEndAction;

    bool isPlayTutorial() const override { return playing; }
    int GetNormalTypeCurrentTutorialTableNo() const override { return current; }
    // The upper bound comes first and is excluded: with maxValue 5 and minValue 3, a current of 3
    // or 4 matches but 5 does not.
    bool IsNormalTypeTutorialInclusiveValue(int maxValue, int minValue) const override {
        return minValue <= current && current < maxValue;
    }
    // Neither callback runs here; a test invokes the stored ones itself. A second start replaces
    // both, while started keeps each number. current and playing stay as the test set them.
    void StartTutorial(int tutorialTableNo, AdditionalAction action, SectionEndAction sectionEnd) override {
        started.push_back(tutorialTableNo);
        additionalAction = std::move(action);
        sectionEndAction = std::move(sectionEnd);
    }
};

}  // namespace testsupport
