#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Routine.h"
#include "framework/OrderedMap.h"
#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"

namespace engine {
class UIGrid;
class UIPlayTween;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class ChoiceList;
class HTTPResponse;
class KingdomMarkItem;
enum class LadderTier : int;
enum class LogoType : int;

// One friend as the game server lists them.
struct FriendSimpleInfoData : public DataStructBase {
    using MarkTableNoDictionary = OrderedMap<LogoType, int32_t>;

    FriendSimpleInfoData(std::string facebookID, std::string imageURL, int32_t orderNo, bool onlineState,
                         MarkTableNoDictionary kingdomMarkTableNoDictionary, uint64_t userNo, int32_t level,
                         std::string nickName, uint64_t kingdomNo, std::string kingdomName, int32_t ladderPoint)
        : facebookID(std::move(facebookID)),
          facePicURL(std::move(imageURL)),
          orderNo(orderNo),
          onlineState(onlineState),
          userNo(userNo),
          level(std::to_string(level)),
          nickName(std::move(nickName)),
          kingdomNo(kingdomNo),
          kingdomName(std::move(kingdomName)),
          ladderPoint(ladderPoint),
          kingdomMarkTableNoDictionary(std::move(kingdomMarkTableNoDictionary)) {}

    std::string facebookID;
    std::string facePicURL;
    int32_t orderNo = 0;
    bool onlineState = false;
    uint64_t userNo = 0;
    std::string level;  // decimal text
    std::string nickName;
    uint64_t kingdomNo = 0;
    std::string kingdomName;
    int32_t ladderPoint = 0;
    MarkTableNoDictionary kingdomMarkTableNoDictionary;
};

// A face picture is fetched only from https addresses, and used only when
// the reply is a small PNG or JPEG image; otherwise the default picture.
class FacePicture {
public:
    static constexpr size_t kMaxBytes = 512 * 1024;
    static bool IsAllowedAddress(const std::string& url);
    // The picture the downloaded body holds, or none when it holds no image
    // the client reads.
    static std::shared_ptr<engine::Texture> FromReply(const std::string& url, const std::string& body);
};

// One friend row; its face picture arrives when its download is done.
class FriendSimpleInfo : public SimpleInfoBase {
public:
    enum class Parts : int {
        kNo = 1, kOnlineState = 2, kPicture = 3, kKingdomMarkParent = 4, kLevel = 5, kNickName = 6, kKingdomName = 7,
        kLadderPoint = 8
    };
    static constexpr const char* KINGDOM_MARK_ITEM = "UIComponentPrefab/KingdomMarkItem";

    static FriendSimpleInfo* current();
    const std::shared_ptr<FriendSimpleInfoData>& data() const { return _friendSimpleInfoData; }
    // The friend's id at the outside social service; empty before the first fill.
    std::string facebookID() const { return _friendSimpleInfoData ? _friendSimpleInfoData->facebookID : std::string(); }
    const engine::UITexture* facePicture() const { return _facePicture; }

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    // Waits for the picture's download, then shows it.
    engine::Routine UpdateFacePicture(std::string facePicUrl);

    engine::UILabel* _orderNo = nullptr;
    engine::UISprite* _onlineState = nullptr;
    engine::UITexture* _facePicture = nullptr;
    engine::GameObject* _kingdomMarkParent = nullptr;
    engine::UILabel* _level = nullptr;
    engine::UILabel* _nickName = nullptr;
    engine::UILabel* _kingdomName = nullptr;
    engine::UILabel* _ladderPoint = nullptr;
    KingdomMarkItem* _kingdomMarkItem = nullptr;
    std::shared_ptr<FriendSimpleInfoData> _friendSimpleInfoData;
};

// The friends popup: the friend list, its sorting and a menu on a friend.
class SocialPopup : public PopupListViewerBase {
public:
    enum class FriendSortingType : int { kNone = 0, kLoggedIn = 1, kLadderPoint = 2, kCount = 3 };
    enum class Parts : int { kOnlineCountParent = 1, kSortingButton = 2, kFacebookLogin = 21, kPopMenu = 31 };
    enum class PopMenuTransParts : int { Grid = 1, Close = 99 };
    enum class PopMenuParts : int { kProfile = 1, kKingdom = 2, kFriendMatching = 3 };
    static constexpr int32_t FACEBOOK_LOGIN_BLOCKER_KEY = 170909;
    static constexpr int POP_MENU_ONE_BTN_BG_HEIGHT = 100;
    static constexpr int POP_MENU_TWO_BTN_BG_HEIGHT = 170;
    static constexpr int64_t FRIEND_UPDATE_TIME_GAP = 10'000'000;

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    // "RequestFriendList" and "UpdateFriendList", for the controls a layout binds to them.
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;
    void RequestFriendList();
    // `param` is the request's parameter array; the friend list sends none.
    void ResponseFriendList(const HTTPResponse& reply, const std::vector<std::any>& param);
    void UpdateFriendList();
    void SetOnlineFriendLabel();
    void SortButtonClick(int selectedValue);
    // Whether x comes before y in the current sorting.
    bool SortFriendList(const FriendSimpleInfoData& x, const FriendSimpleInfoData& y) const;
    void SimpleInfoClickAction();
    void ActivePopMenu();
    void DeActivePopMenu();
    void OpenProfile();
    void OpenKingdom();
    // Opens the friend battle form on the selected friend (no control shows it).
    void FriendlyMatching();
    // A three-way comparison: ascending, or descending when `isOrderBy`.
    static int Sort(int x, int y, bool isOrderBy);
    // The game runs while it is shown and stands still otherwise.
    static void OnGameShown(bool isGameShown);

    const std::vector<std::shared_ptr<FriendSimpleInfoData>>& friends() const { return _friendSimpleInfoDataList; }

protected:
    void OnInitialize() override;

private:
    void ShowList();

    FriendSortingType _currentDaraSortingType = FriendSortingType::kLoggedIn;
    std::vector<std::shared_ptr<FriendSimpleInfoData>> _friendSimpleInfoDataList;
    std::vector<std::shared_ptr<DataStructBase>> _shownList;
    engine::GameObject* _onlineCountParent = nullptr;
    engine::UILabel* _onlineCount = nullptr;
    ChoiceList* _choiceList = nullptr;
    OrderedMap<int, std::string> _choiceListValueDictionary;
    engine::GameObject* _popMenuParent = nullptr;
    // The pop menu opens where the row was pressed: the pointer's screen
    // position shifted to the screen's centre, in UI units.
    engine::Vec3 _adjustPosition{};
    float _adjustPixelSize = 1;
    engine::UISprite* _popMenuBG = nullptr;
    engine::UIGrid* _popMenuGrid = nullptr;
    engine::GameObject* _popMenuClose = nullptr;
    engine::GameObject* _popProfile = nullptr;
    engine::GameObject* _popKingdom = nullptr;
    engine::GameObject* _popMatching = nullptr;
    std::shared_ptr<FriendSimpleInfoData> _selectedSimpleInfo;
    int64_t _lastFriendUpdateTime = 0;
};

// The friendly match form: the inviter picks the arena and sends the
// invitation; the invited player accepts it.
class FriendBattleFormPopup : public PopupBase {
public:
    enum class FriendBattlePopupType : int { kNONE = 0, kRequestPopup = 1, kReceivePopup = 2 };
    enum class Parts : int {
        kInputBox = 1, kBattleMessage = 2, kWorldName = 3, kBattleButton = 11, kMapDiorama = 21, kLogo = 22, kTo = 31,
        kFrom = 32, kLeftMapButton = 41, kRightMapButton = 42
    };
    static constexpr double kRequestLockSeconds = 3;

    void SetPopup(FriendBattlePopupType type, const std::string& toNick, const std::string& fromNick, LadderTier tier,
                  LadderTier maxTier);
    void SetTokenData(std::string token, uint64_t sequence);
    void RefreshDioramaMap();
    void MapChangeLeft();
    void MapChangeRight();
    void RequestFriendMatching();
    // Marks an invitation as sent and clears the mark 3 s later.
    void ActivateRequestBattle();

    LadderTier currentSelectTier() const { return _currentSelectTier; }
    bool isRequestBattle() const { return _isRequestBattle; }

protected:
    void OnInitialize() override;
    // Hiding the form stops the routine that clears the mark; showing it
    // again waits out what is left of the lock, which would else hold for good.
    void OnEnable() override;

private:
    engine::GameObject* _inputBox = nullptr;
    engine::GameObject* _battleMessage = nullptr;
    engine::UILabel* _worldName = nullptr;
    engine::UITexture* _dioramaMap = nullptr;
    engine::UISprite* _logoSprite = nullptr;
    engine::UILabel* _toNickName = nullptr;
    engine::UILabel* _fromNickName = nullptr;
    engine::GameObject* _leftButton = nullptr;
    engine::GameObject* _rightButton = nullptr;
    engine::UIPlayTween* _playTween = nullptr;
    LadderTier _currentSelectTier{};
    LadderTier _maxTier{};
    FriendBattlePopupType _popupType = FriendBattlePopupType::kNONE;
    std::string _receivedToken;
    uint64_t _receivedSequence = 0;
    bool _isRequestBattle = false;
    double _requestBattleEndTime = 0;  // scaled engine time the lock ends

    engine::Routine ClearRequestBattleAtLockEnd();
};

void RegisterFriendComponents();

}  // namespace krov
