#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/OrderedMap.h"
#include "widgets/ListViewer.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class CountryFlagDisplayer;
class KingdomMarkItem;
class PlayerRankingData;
class TrophyUIComponent;
enum class LadderTier : int;
enum class LogoType : int;

// A ranked player as a list row shows it: a copy of the record's values.
class NormalRankingSimpleInfoData : public DataStructBase {
public:
    using MarkTableNoDictionary = OrderedMap<LogoType, int>;

    explicit NormalRankingSimpleInfoData(const PlayerRankingData& record) { SetData(record); }
    void SetData(const PlayerRankingData& record);

    uint64_t userNo() const { return _userNo; }
    int rank() const { return _rank; }
    int score() const { return _score; }
    const std::string& nickName() const { return _nickName; }
    int level() const { return _level; }
    int location() const { return _location; }
    LadderTier arenaTier() const { return _arenaTier; }
    uint64_t kingdomNo() const { return _kingdomNo; }
    const std::string& kingdomName() const { return _kingdomName; }
    // The record's own map.
    const std::shared_ptr<const MarkTableNoDictionary>& kingdomMarkTableNoDictionary() const { return _kingdomMarkTableNoDictionary; }

private:
    uint64_t _userNo = 0;
    int _rank = 0;
    int _score = 0;
    std::string _nickName;
    int _level = 0;
    int _location = 0;
    LadderTier _arenaTier{};
    uint64_t _kingdomNo = 0;
    std::string _kingdomName;
    std::shared_ptr<const MarkTableNoDictionary> _kingdomMarkTableNoDictionary;
};
using NormalRankingSimpleInfoDataList = std::vector<std::shared_ptr<NormalRankingSimpleInfoData>>;

// One row per record, in the records' order.
NormalRankingSimpleInfoDataList ToRankingRows(const std::vector<std::shared_ptr<PlayerRankingData>>& records);

// The rank-change mark of a row; the lists never show it.
class DeltaRank : public engine::Component {
public:
    enum class DeltaRankType : int { kUp = 1, kStay = 2, kDown = 3 };
    enum class Parts : int { kDeltaIcon = 1, kDeltaRankLabel = 2 };
    // The icon of each kind of change.
    static const char* DELTA_RANK_ICON(DeltaRankType type);

    // Binds its parts and hides itself; nothing shows it again.
    void Initialize();
    void SetData() {}
    void SetListUI() {}

private:
    engine::UIGrid* _grid = nullptr;
    engine::UISprite* _deltaIcon = nullptr;
    engine::UILabel* _deltaRankLabel = nullptr;
    bool _isInitialize = false;
};

// One row of a player ranking list.
class PlayerRankingSimpleInfo : public SimpleInfoBase {
public:
    enum class Parts : int {
        kBaseImage = 1, kRankLabel = 2, kRankMarkSprite = 3, kDeltaRankParent = 4, kKingdomMarkItemParent = 5,
        kKingdomNameLabel = 6, kUserNameLabel = 7, kUserLevelLabel = 8, kScoreLabel = 9, kFlagIcon = 10
    };
    static constexpr int kNoKingdomText = 102;
    // The medal of the first three ranks; none below.
    static const char* TOP_RANK_COUNT_MARK_IMAGE_NAME(int rank);

    // The row tapped last when it is a player ranking row.
    static PlayerRankingSimpleInfo* current();
    uint64_t userNo() const;

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

    TrophyUIComponent* trophyUIComponent() const { return _score; }
    const std::shared_ptr<NormalRankingSimpleInfoData>& playerRankingSimpleInfoData() const { return _playerRankingSimpleInfoData; }

private:
    engine::UILabel* _rankLabel = nullptr;
    engine::UISprite* _rankMark = nullptr;
    DeltaRank* _deltaRankItem = nullptr;
    KingdomMarkItem* _kingdomMarkItem = nullptr;
    engine::UILabel* _kingdomName = nullptr;
    engine::UILabel* _userName = nullptr;
    engine::UILabel* _userLevel = nullptr;
    TrophyUIComponent* _score = nullptr;
    CountryFlagDisplayer* _flag = nullptr;
    std::shared_ptr<NormalRankingSimpleInfoData> _playerRankingSimpleInfoData;
};

// A player ranking row with the picture of the player's league tier.
class ArenaRankingSimpleInfo : public PlayerRankingSimpleInfo {
public:
    enum class ArenaParts : int { kRankTexture = 20 };

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    engine::UITexture* _rankTexture = nullptr;
};

// A row of a world raid ranking: a player row whose score is a plain number.
class RaidRankingSimpleInfo : public SimpleInfoBase {
public:
    enum class Parts : int {
        kRankLabel = 2, kRankMarkSprite = 3, kKingdomMarkItemParent = 5, kKingdomNameLabel = 6, kUserNameLabel = 7,
        kUserLevelLabel = 8, kFlagIcon = 10, kScoreLabel = 12
    };
    static const char* TOP_RANK_COUNT_MARK_IMAGE_NAME(int rank) { return PlayerRankingSimpleInfo::TOP_RANK_COUNT_MARK_IMAGE_NAME(rank); }

    // The row tapped last when it is a raid ranking row.
    static RaidRankingSimpleInfo* current();
    uint64_t userNo() const;

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    engine::UILabel* _rankLabel = nullptr;
    engine::UISprite* _rankMark = nullptr;
    KingdomMarkItem* _kingdomMarkItem = nullptr;
    engine::UILabel* _kingdomName = nullptr;
    engine::UILabel* _userName = nullptr;
    engine::UILabel* _userLevel = nullptr;
    CountryFlagDisplayer* _flag = nullptr;
    engine::UILabel* _score = nullptr;
    std::shared_ptr<NormalRankingSimpleInfoData> _playerRankingSimpleInfoData;
};

// One player's ranking outside a list (the player's own place above a
// ranking list, the top ranks of a ranking); hidden without one.
class RankingTopRankPlayerInfoListItem : public engine::Component {
public:
    enum class Parts : int {
        kBaseImage = 0, kRankLabel = 1, kRankMarkSprite = 2, kKingdomMarkItemParent = 3, kKingdomName = 4,
        kPlayerName = 5, kScore = 6, kPlayerLevel = 7, kFlag = 8
    };
    static const char* TOP_RANK_COUNT_MARK_IMAGE_NAME(int rank) { return PlayerRankingSimpleInfo::TOP_RANK_COUNT_MARK_IMAGE_NAME(rank); }

    virtual void Initialize();
    void SetData(const std::shared_ptr<PlayerRankingData>& data);
    // Its numbered children.
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    void SetListItemClickAction(std::function<void(uint64_t)> action) { _listItemClickAction = std::move(action); }
    void ListItemClick();

    const std::shared_ptr<PlayerRankingData>& playerRankingData() const { return _playerRankingData; }

protected:
    virtual void SetUI();

private:
    bool _isInitialize = false;
    std::map<int, engine::GameObject*> _parts;
    engine::UILabel* _rank = nullptr;
    engine::UISprite* _mark = nullptr;
    KingdomMarkItem* _kingdomMarkItem = nullptr;
    engine::UILabel* _kingdomName = nullptr;
    engine::UILabel* _playerName = nullptr;
    TrophyUIComponent* _score = nullptr;
    engine::UILabel* _level = nullptr;
    CountryFlagDisplayer* _flag = nullptr;
    std::shared_ptr<PlayerRankingData> _playerRankingData;
    std::function<void(uint64_t)> _listItemClickAction;
};

// The top-rank item with the picture of the player's league tier.
class ArenaRankingTopRankPlayerInfoListItem : public RankingTopRankPlayerInfoListItem {
public:
    enum class ArenaParts : int { kRankTexture = 20 };

    void Initialize() override;

protected:
    void SetUI() override;

private:
    engine::UITexture* _rankTexture = nullptr;
};

}  // namespace krov
