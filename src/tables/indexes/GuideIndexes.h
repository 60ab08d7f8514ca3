#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class Random;
}

namespace krov {

enum class QuestTargetType : int;
enum class SubCheckType : int;
enum class TutorialSkipType : int;

// The first tutorial step of each tutorial section.
class TableCustomDataManager::TutorialSectionTableNoData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override;
    void ClearData() override;

    // The section's first row of the tutorial table, or -1.
    int GetTutorialStartTableNo(TutorialSkipType type) const;

private:
    OrderedMap<TutorialSkipType, int> _tutorialSectionTableNoDictionary;
};

// The sub-check of each quest target type.
class TableCustomDataManager::QuestData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override;
    void ClearData() override;

    SubCheckType GetSubCheckTypeToQuestTargetType(QuestTargetType targetType) const;

private:
    OrderedMap<QuestTargetType, SubCheckType> _questSubCheckTypeList;
};

// The tip texts to draw one from, copied in the language of the build.
class TableCustomDataManager::GameTipData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override;
    void ClearData() override;

    // One tip drawn uniformly; empty when there is none.
    std::string GetRandomGameTip() const;
    std::string GetRandomGameTip(engine::Random& random) const;

private:
    std::vector<std::string> _gameTipStringList;
};

// The loading-screen pictures to draw one from.
class TableCustomDataManager::LoadingImageData : public TableCustomDataManager::TableCustomData {
public:
    class LoadingImageCustomData {
    public:
        LoadingImageCustomData(int tableNo, engine::Color color, std::string path)
            : _tableNo(tableNo), _loadingBackgroundColor(color), _loadingImagePath(std::move(path)) {}
        int tableNo() const { return _tableNo; }
        engine::Color loadingBackgroundColor() const { return _loadingBackgroundColor; }
        const std::string& loadingImagePath() const { return _loadingImagePath; }

    private:
        int _tableNo;
        engine::Color _loadingBackgroundColor;
        std::string _loadingImagePath;
    };

    void InitializeData() override;
    void ClearData() override;

    // One entry drawn uniformly; none when there is none.
    std::shared_ptr<const LoadingImageCustomData> GetRandomLoadingCustomData() const;
    std::shared_ptr<const LoadingImageCustomData> GetRandomLoadingCustomData(engine::Random& random) const;
    int GetLoadingCustomDataCount() const { return static_cast<int>(_loadingImageCustimDataList.size()); }
    const std::vector<std::shared_ptr<const LoadingImageCustomData>>& loadingImageCustomDataList() const {
        return _loadingImageCustimDataList;
    }

private:
    std::vector<std::shared_ptr<const LoadingImageCustomData>> _loadingImageCustimDataList;
};

}  // namespace krov
