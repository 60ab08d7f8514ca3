/*
 * Names the error numbers in two enums, one for what servers send and one for what the client
 * refuses by itself. Each list is a macro that applies a given X to (name, number) pairs, and
 * KROV_DECLARE_ENUM builds the enum from it. The two number ranges overlap: 6 is HTTPRequestFailed
 * from a server but NotEnoughCard in the client, so a bare number means nothing without its enum.
 * Both lists start with NONE at 0. In the client list a ClientErrorCode entry has the value of its
 * suffix plus 10, so 00025 is 35.
 */
#pragma once

#include "framework/Enum.h"

namespace krov {

// Error codes that the game, login, message and matchmaking servers send;
// the row numbers of the main-server error table.
#define KROV_ENUM_MainServerErrorCode(X) X(NONE, 0) X(UnknownError, 1) X(ServerInternalError, 2) \
    X(DatabaseError, 3) X(MySQLError, 4) X(RedisError, 5) X(HTTPRequestFailed, 6) X(QVTableError, 7) X(LogError, 8) \
    X(S3UploadFail, 9) X(S3DownloadFail, 10) X(InvalidContentType, 11) X(MainServerCommonError, 1000) \
    X(UserNoRequired, 1001) X(InvalidUserNo, 1002) X(AnotherUsersKey, 1003) X(KeyRequired, 1004) \
    X(InvalidKey, 1005) X(KeyExpired, 1006) X(ContentsNotAvailable, 1007) X(ContentsOff, 1008) \
    X(EventDataRequired, 1009) X(InvalidEventData, 1010) X(NotStartedEvent, 1011) X(NickHasProhibitedWord, 1012) \
    X(NotSetNickYet, 1013) X(SameAsCurrentNick, 1014) X(LevelRequired, 1015) X(InvalidLevel, 1016) \
    X(NotEnoughTier, 1017) X(HashKeyRequired, 1018) X(DifferentHashKey, 1019) X(ServerInMaintenanceMode, 1020) \
    X(EventIsntInProgress, 1021) X(LoginServerError, 2000) X(GoogleAuthCodeRequired, 2001) \
    X(GoogleIDTokenRequired, 2002) X(GoogleAuthFailed, 2003) X(FacebookIDRequired, 2004) \
    X(FacebookAccessTokenRequired, 2005) X(FacebookAuthFailed, 2006) X(AppleGameCenterIDRequired, 2007) \
    X(PublicKeyURLRequired, 2008) X(SignatureRequired, 2009) X(SaltRequired, 2010) X(TimestampRequired, 2011) \
    X(AppleGameCenterAuthFailed, 2012) X(UDIDRequired, 2013) X(LoginTypeDifferent, 2014) X(NicknameRequired, 2015) \
    X(DuplicateNickname, 2016) X(NicknameTooLong, 2017) X(AlreadySetNickname, 2018) X(UserIDRequired, 2019) \
    X(InvalidUserID, 2020) X(OSTypeRequired, 2021) X(InvalidOSType, 2022) X(InvalidPushType, 2023) \
    X(InvalidPushStatus, 2024) X(PushRegIDRequired, 2025) X(NotSignedUser, 2026) X(PermanentlyBlockedUser, 2027) \
    X(BlockedUser, 2028) X(ForceBindRequired, 2029) X(IsntGuestUser, 2030) X(LobbyServerError, 4000) \
    X(CallGetUserFirst, 4001) X(AnotherUserNoRequired, 4002) X(InvalidAnotherUserNo, 4003) X(NotEnoughLevel, 4004) \
    X(NotEnoughLadderPoint, 4005) X(NotEnoughGold, 4006) X(NotEnoughWealthQuantity, 4007) X(InvalidTier, 4008) \
    X(TierRequired, 4009) X(ResultTypeRequired, 4010) X(MatchingTokenRequired, 4011) X(TilePointRequired, 4012) \
    X(InvalidResultType, 4013) X(InvalidTilePoint, 4014) X(CantUseCheat, 4015) X(CardContentsError, 4100) \
    X(CardNoRequired, 4101) X(InvalidCardNo, 4102) X(MaxCardLevel, 4103) X(NotEnoughCardQuantity, 4104) \
    X(InvalidCardTableNo, 4105) X(InvalidCardLevel, 4106) X(InvalidCardQuantity, 4107) X(NotHasCard, 4108) \
    X(UnitSummonTypeRequired, 4109) X(InvalidUnitSummonType, 4110) X(ExceedMaxCardQuantity, 4111) \
    X(HasMaxQuantity, 4112) X(DeckContentsError, 4200) X(DeckIndexRequired, 4201) X(CardIndexRequired, 4202) \
    X(InvalidCardIndex, 4203) X(InvalidDeckIndex, 4204) X(AlreadySetInDeck, 4205) X(KingdomContentsError, 4300) \
    X(KingdomNoRequired, 4301) X(InvalidKingdomNo, 4302) X(KingdomNameRequired, 4303) X(KingdomNameTooLong, 4304) \
    X(KingdomJoinTypeRequired, 4305) X(InvalidKingdomJoinType, 4306) X(KingdomLocationRequired, 4307) \
    X(InvalidKingdomLocation, 4308) X(AlreadyInAnotherKingdom, 4309) X(ClosedKingdom, 4310) \
    X(MaxKingdomMember, 4311) X(BanishmemtPenaltyTimeNotOver, 4312) X(NotJoinedKingdom, 4313) \
    X(MemberTypeNotAuthorized, 4314) X(BanishedUserNoRequired, 4315) X(AppliedUserNoRequired, 4316) \
    X(NotApliedUser, 4317) X(AppliedAnotherKingdom, 4318) X(AlreadyAcceptedUser, 4319) \
    X(InvitedUserNoRequired, 4320) X(NotInvitedUser, 4321) X(AlreadyInvitedUser, 4322) \
    X(KingdomMemberTypeRequired, 4323) X(InvalidKingdomMemberType, 4324) X(DisbandedKingdom, 4325) \
    X(MaxWaitMemberCount, 4326) X(KingdomDescriptionHasProhibitedWord, 4327) X(BoosterPackContentsError, 4400) \
    X(PackNoRequired, 4401) X(InvalidPackNo, 4402) X(OtehrPackUnlocked, 4403) X(AlreadyUnlockedPack, 4404) \
    X(AlreadyOpenedPack, 4405) X(NotUnlockedPack, 4406) X(NotBeenOpenTimeYet, 4407) X(NotEnoughTilePoint, 4408) \
    X(NotActivatedYet, 4409) X(FullBoosterPackSlot, 4410) X(UseCandyRequired, 4411) X(RankingContentsError, 4500) \
    X(LocationTypeRequired, 4501) X(InvalidLocationType, 4502) X(SortTypeRequired, 4503) X(InvalidSortType, 4504) \
    X(WealthContentsError, 4600) X(InvalidWealthType, 4601) X(InvalidWealthQuantity, 4602) \
    X(WealthTypeRequired, 4603) X(WealthQuantityRequired, 4604) X(MaxGoldQuantity, 4605) X(MaxCandyQuantity, 4606) \
    X(MaxWealthQuantity, 4607) X(QuestContentsError, 4700) X(QuestTableNoRequired, 4701) \
    X(InvalidQuestTableNo, 4702) X(NotAttainObjective, 4703) X(AlreadyCompletedQuest, 4704) \
    X(ShopContentsError, 4800) X(CanNotBuy, 4801) X(DifferentCardTableNo, 4802) X(CantNotBuyInThisTier, 4803) \
    X(ShopItemPackTableNoRequired, 4804) X(InvalidShopItemPackTableNo, 4805) X(CountRequired, 4806) \
    X(CardTableNoRequired, 4807) X(NotExposedItem, 4808) X(CantNotBuyUsingCash, 4809) X(CantBuyDirectly, 4810) \
    X(InvalidOrderID, 4811) X(ShopItemTableNoRequired, 4812) X(InvalidShopItemTableNo, 4813) \
    X(ItemLimitReached, 4814) X(TimeToRefresh, 4815) X(InvalidShopCardIdx, 4816) X(DisabledProduct, 4817) \
    X(CostumeContentsError, 4900) X(CanNotUseCostume, 4901) X(NotHasCostume, 4902) \
    X(CanNotuseCostumeForThisCard, 4903) X(AlreadyUsedCostume, 4904) X(MaxSlotCount, 4905) X(SlotIdxRequired, 4906) \
    X(InvalidSlotIdx, 4907) X(TutorialContentsError, 5000) X(TutorialTableNoRequired, 5001) \
    X(InvalidTutorialTableNo, 5002) X(AlreadyCompletedTutorial, 5003) X(NotCompletePreviousTutorial, 5004) \
    X(ExceedTutorialWinCount, 5005) X(TutorialNotReached, 5006) X(LobbyServerPlunderError, 6000) \
    X(NotAvailableCardSeason, 6001) X(NotAvailableCardRarity, 6002) X(NotAvailableCardLevel, 6003) \
    X(ReplayContentsError, 7000) X(ReplayFileRequired, 7001) X(ReplayTokenRequired, 7002) \
    X(InvalidReplayFileContentType, 7003) X(InvalidReplayTokenContentType, 7004) X(InvalidReplayToken, 7005) \
    X(ReplayFileNameRequired, 7006) X(InvalidReplayFileName, 7007) X(ReplaySharingTypeRequired, 7008) \
    X(BattleTypeRequired, 7009) X(ReplayUserInfoListRequired, 7010) X(ReplayScoreInfoListRequired, 7011) \
    X(ReplayCommentRequired, 7012) X(InvalidReplayType, 7013) X(InvalidBattleType, 7014) \
    X(TargetUserNoRequired, 7015) X(InvalidReplayData, 7016) X(EmoticonContentsError, 7100) \
    X(EmoticonTableNoRequired, 7101) X(InvalidEmoticonTableNo, 7102) X(NotHasEmoticon, 7103) \
    X(AlreadyUsingEmoticon, 7104) X(ItemContentsError, 7200) X(NotAvailableThisTime, 7201) X(CantUseThisItem, 7202) \
    X(ItemTableNoRequired, 7203) X(InvalidItemTableNo, 7204) X(NewKingdomContentsError, 7300) \
    X(MarkPatternRequired, 7301) X(MarkPatternColorRequired, 7302) X(MarkSymbolRequired, 7303) \
    X(MarkSymbolColorRequired, 7304) X(MarkBorderRequired, 7305) X(KingdomJoinConditionLVRequired, 7306) \
    X(KingdomJoinConditionTierRequired, 7307) X(KingdomMaxMemberCountRequired, 7308) \
    X(KingdomDescriptionRequired, 7309) X(InvalidKingdomJoinConditionLV, 7310) \
    X(InvalidKingdomJoinConditionTier, 7311) X(InvalidKingdomMaxMemberCount, 7312) X(InvalidMarkPattern, 7313) \
    X(CantUseMarkPatternInThisLevel, 7314) X(CantUseMarkPatternWhenCreateKingdom, 7315) \
    X(InvalidMarkPatternColor, 7316) X(CantUseMarkPatternColorInThisLevel, 7317) \
    X(CantUseMarkPatternColorWhenCreateKingdom, 7318) X(InvalidMarkSymbol, 7319) \
    X(CantUseMarkSymbolInThisLevel, 7320) X(CantUseMarkSymbolWhenCreateKingdom, 7321) \
    X(InvalidMarkSymbolColor, 7322) X(CantUseMarkSymbolColorInThisLevel, 7323) \
    X(CantUseMarkSymbolColorWhenCreateKingdom, 7324) X(InvalidMarkBorder, 7325) \
    X(CantUseMarkBorderInThisLevel, 7326) X(CantUseMarkBorderWhenCreateKingdom, 7327) \
    X(KingdomNameHasProhibitedWord, 7328) X(KingdomDescriptionTooLong, 7329) X(NotReachedRejoinTimeYet, 7330) \
    X(KingdomMemberUserNoRequired, 7331) X(DifferentKingdom, 7332) X(InvalidInvitedUserNo, 7333) \
    X(KingdomSearchTypeRequired, 7334) X(InvalidKingdomSearchType, 7335) X(KingdomLevelRequired, 7336) \
    X(KingdomScoreRequired, 7337) X(KingdomMemberCountRequired, 7338) X(OnlyCanJoinRequired, 7339) \
    X(InvalidKingdomLevel, 7340) X(InvalidKingdomScore, 7341) X(InvalidKingdomMemberCount, 7342) \
    X(LowerThanCurrentKingdomMemberCount, 7343) X(NotHasThisMarkPattern, 7344) X(NotHasThisMarkPatternColor, 7345) \
    X(NotHasThisMarkSymbol, 7346) X(NotHasThisMarkSymbolColor, 7347) X(NotHasThisMarkBorder, 7348) \
    X(CantOpenedInThisLevel, 7349) X(AlreadyOpenedKingdomCard, 7350) X(NotEnoughKingdomWealthQuantity, 7351) \
    X(NotOpenedKingdomCard, 7352) X(MaxKingdomCardLevel, 7353) X(NotEnoughKingdomCardQuantity, 7354) \
    X(AlreadyCancelLikeToThisCard, 7355) X(AlreadyLikedKingdomCard, 7356) X(NotLeftAnyLikeCount, 7357) \
    X(IgnoreScheduleRequired, 7358) X(AlreadySetToKingdomDeck, 7359) X(ExceedKingdomCardMaxQuantity, 7360) \
    X(CantDonateToKingdomYet, 7361) X(CantDonateCardInThisRarity, 7362) X(ExceedKingdomDonationLimit, 7363) \
    X(ExceedKingdomDonationTotalLimit, 7364) X(MaxKingdomNonUnitCardLevel, 7365) X(KingdomSkinTypeRequired, 7366) \
    X(KingdomSkinTableNoRequired, 7367) X(InvalidKingdomSkinType, 7368) X(InvalidKingdomSkinTableNo, 7369) \
    X(AlreadyBoughtKingdomSkin, 7370) X(NotEnoughKingdomLevel, 7371) X(NotHasKingdomKingdomSkin, 7372) \
    X(AlreadyUsedKingdomSkin, 7373) X(MaxKingdomLevel, 7374) X(NotEnoughKingdomExp, 7375) \
    X(KingdomLogoTypeRequired, 7376) X(KingdomLogoTableNoRequired, 7377) X(InvalidKingdomLogoType, 7378) \
    X(InvalidKingdomTableNo, 7379) X(AlreadyHadKingdomMark, 7380) X(NotOpenedOriginalKingdomCard, 7381) \
    X(AlreadyHadKingdomCostume, 7382) X(InvalidKingdomCardTableNo, 7383) X(AlreadyUsedKingdomCostume, 7384) \
    X(AlreayGainedAllRewards, 7385) X(AlreadyGainedDailyReward, 7386) X(NotSatisfyKingdomBattleCount, 7387) \
    X(KingdomScheduleTypeRequired, 7388) X(InvalidKingdomScheduleType, 7389) X(NotFoundPrevRankingSchedule, 7390) \
    X(AlreadyGainedPrevRankingReward, 7391) X(NotSatisfyKingdomRanking, 7392) X(DonationAlreadyExist, 7393) \
    X(DonationQuantityRequired, 7394) X(DonationSequenceRequired, 7395) X(InvalidDonationSequence, 7396) \
    X(UserTierRarityDonateAnymore, 7397) X(DailyLimitDonateAnymore, 7398) X(CantDonateToKingdomMemberYet, 7399) \
    X(KingdomEXPRequired, 7400) X(DeckNameRequired, 7401) X(DeckNameHasProhibitedWord, 7402) \
    X(DeckNameTooLong, 7403) X(SeasonNoRequired, 7404) X(DuplicateKingdomName, 7405) \
    X(ReceiversCardExceedMaximumQuantity, 7406) X(CantDisbandKingdom, 7407) X(AdsContentsError, 7500) \
    X(ClosedAdsBoosterPackNotExist, 7501) X(StartAdsFirst, 7502) X(StartDifferentAds, 7503) X(ClosedPackSlot, 7504) \
    X(UserIsNotExist, 8001) X(AlreadyAttendEvent, 8002) X(NoAcceptableSelfReferral, 8003) X(InvalidCoupon, 9001) \
    X(CantUseCouponYet, 9002) X(AlreadyUsedCoupon, 9003) X(UnhandledRequest, 50000) X(InvalidTarget, 50001) \
    X(InvalidMatchingToken, 53000) X(BattleTicketRequired, 53001) X(CantEnterKingdomBattleYet, 53002) \
    X(MatchingIsInProgress, 53003) X(BadNetwork, 53004) X(CantFindOppenent, 53005) X(DuplicateLogin, 55000) \
    X(RepeatChattingBan, 55001) X(ContentsEnded, 55002) X(CantReceiveRewardYet, 55003) \
    X(NotSatisfiyCondition, 55004) X(ChattingBanUser, 55005) X(ChattingBanKingdom, 55006) \
    X(BlockMessageFromAdmin, 55007)
// The list must be defined above this line, where it is expanded. Each number is written out, so
// adding an entry does not renumber the others, but changing one breaks its match with the servers
// and the table row. Don't derive a group from the hundreds: the kingdom codes that open at 7300
// run on to 7407. NONE is also what TableMainServerError::GetErrorCode answers for a missing row.
// The list is one logical line, so every line but the last needs its backslash, and a `//` comment
// inside would swallow the rest.
KROV_DECLARE_ENUM(MainServerErrorCode)

// The client's own refusals; the row numbers of the client error table.
#define KROV_ENUM_ContentsClientError(X) X(NONE, 0) X(GoldError, 1) X(CandyError, 2) X(TileBoosterError, 3) \
    X(FreeBoosterError, 4) X(LVError, 5) X(NotEnoughCard, 6) X(LimitEmoticon, 7) X(SummonCostNotEnough, 8) \
    X(FreeBoosterHugeError, 9) X(ClientErrorCode00000, 10) X(ClientErrorCode00001, 11) X(ClientErrorCode00002, 12) \
    X(ClientErrorCode00003, 13) X(ClientErrorCode00004, 14) X(ClientErrorCode00005, 15) X(ClientErrorCode00006, 16) \
    X(ClientErrorCode00007, 17) X(ClientErrorCode00008, 18) X(ClientErrorCode00009, 19) X(ClientErrorCode00010, 20) \
    X(ClientErrorCode00011, 21) X(ClientErrorCode00012, 22) X(ClientErrorCode00013, 23) X(ClientErrorCode00014, 24) \
    X(ClientErrorCode00015, 25) X(ClientErrorCode00016, 26) X(ClientErrorCode00017, 27) X(ClientErrorCode00018, 28) \
    X(ClientErrorCode00019, 29) X(ClientErrorCode00020, 30) X(ClientErrorCode00021, 31) X(ClientErrorCode00022, 32) \
    X(ClientErrorCode00023, 33) X(ClientErrorCode00024, 34) X(ClientErrorCode00025, 35) X(ArenaStarError, 36)
KROV_DECLARE_ENUM(ContentsClientError)

}  // namespace krov
