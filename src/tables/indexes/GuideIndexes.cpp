/*
 * Indexes tutorial starts, quest sub-checks, game tips and loading pictures from their sheets. The
 * first two are keyed lookups that keep the first row of a key and log repeats. The other two are
 * plain lists from which one entry is drawn at random, through a shared helper that also covers
 * the empty list. InitializeData appends to those lists, so ClearData must come before a refill.
 */
#include "tables/indexes/GuideIndexes.h"

#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GuideEnums.h"
#include "tables/content/GuideTables.h"

namespace krov {

namespace {

// A uniform position in a list of `count`; -1 for an empty list.
int DrawPosition(size_t count, engine::Random& random) {
    // The result is used directly as a subscript, so this relies on Range leaving out its upper
    // bound: a count of 3 must give 0, 1 or 2.
    return count == 0 ? -1 : random.Range(0, static_cast<int>(count));
}

}  // namespace

void TableCustomDataManager::TutorialSectionTableNoData::InitializeData() {
    for (const auto& [no, row] : TableTutorialControl::GetSheet()) {
        if (!_tutorialSectionTableNoDictionary.Add(row->tutorialSkipType(), row->table702StartNo()))
            Debug::LogErrorWithAdditionalData(
                "[TutorialSectionTableNoData] InitializeData, _tutorialSectionTableNoDictionary already conatin key. "
                "key= ",
                EnumName(row->tutorialSkipType()));
    }
}

void TableCustomDataManager::TutorialSectionTableNoData::ClearData() { _tutorialSectionTableNoDictionary.clear(); }

int TableCustomDataManager::TutorialSectionTableNoData::GetTutorialStartTableNo(TutorialSkipType type) const {
    // The -1 marks a skip type without a row, and callers must test for it before using the
    // number.
    const int* no = _tutorialSectionTableNoDictionary.Find(type);
    return no ? *no : -1;
}

// The sheet holds each target type once; a repeated one is data the index
// cannot take, reported rather than letting a later row overwrite the first.
void TableCustomDataManager::QuestData::InitializeData() {
    for (const auto& [no, row] : TableQuestTargetTypeControl::GetSheet()) {
        if (!_questSubCheckTypeList.Add(row->questTargetType(), row->subCheck()))
            Debug::LogErrorWithAdditionalData(
                "[QuestData] InitializeData, _questSubCheckTypeList already contain key. key= ",
                EnumName(row->questTargetType()));
    }
}

void TableCustomDataManager::QuestData::ClearData() { _questSubCheckTypeList.clear(); }

SubCheckType TableCustomDataManager::QuestData::GetSubCheckTypeToQuestTargetType(QuestTargetType targetType) const {
    const SubCheckType* subCheck = _questSubCheckTypeList.Find(targetType);
    // NONE is the answer both for a type without a row and for a row whose sub-check is NONE.
    return subCheck ? *subCheck : SubCheckType::NONE;
}

void TableCustomDataManager::GameTipData::InitializeData() {
    for (const auto& [no, row] : TableGameTip::GetSheet()) _gameTipStringList.push_back(TableGameTip::GetGameTipStringText(no));
}

void TableCustomDataManager::GameTipData::ClearData() { _gameTipStringList.clear(); }

std::string TableCustomDataManager::GameTipData::GetRandomGameTip() const {
    // Draws from the engine's shared generator; the other overload lets the caller supply one, for
    // instance to get a repeatable draw.
    return GetRandomGameTip(engine::Engine::Current().random());
}

std::string TableCustomDataManager::GameTipData::GetRandomGameTip(engine::Random& random) const {
    int at = DrawPosition(_gameTipStringList.size(), random);
    return at < 0 ? std::string() : _gameTipStringList[static_cast<size_t>(at)];
}

void TableCustomDataManager::LoadingImageData::InitializeData() {
    for (const auto& [no, row] : TableLoadingImage::GetSheet()) {
        // Scales colour channels from 0–255 to 0–1, so 51 becomes 0.2 and 255 becomes 1. The float
        // divisor keeps the fraction, and alpha is fixed at fully opaque.
        engine::Color color{row->loadingBackgroundR() / 255.0f, row->loadingBackgroundG() / 255.0f,
                            row->loadingBackgroundB() / 255.0f, 1.0f};
        // Route and name are joined as they are, so the route has to bring its own trailing
        // separator.
        _loadingImageCustimDataList.push_back(
            std::make_shared<LoadingImageCustomData>(row->no(), color, row->imageRoute() + row->loadingImageName()));
    }
}

void TableCustomDataManager::LoadingImageData::ClearData() { _loadingImageCustimDataList.clear(); }

std::shared_ptr<const TableCustomDataManager::LoadingImageData::LoadingImageCustomData>
TableCustomDataManager::LoadingImageData::GetRandomLoadingCustomData() const {
    return GetRandomLoadingCustomData(engine::Engine::Current().random());
}

std::shared_ptr<const TableCustomDataManager::LoadingImageData::LoadingImageCustomData>
TableCustomDataManager::LoadingImageData::GetRandomLoadingCustomData(engine::Random& random) const {
    int at = DrawPosition(_loadingImageCustimDataList.size(), random);
    // The entry is shared, so one that is still on display outlives ClearData.
    return at < 0 ? nullptr : _loadingImageCustimDataList[static_cast<size_t>(at)];
}

}  // namespace krov
