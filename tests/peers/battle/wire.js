// The client's protocol records for the local peers: base-128 varints,
// little-endian floats and length-delimited records, each message a table of
// [field number, name, kind, label] ("bytes" decodes to the field's bytes). Labels: "a" always written (zero when
// missing), "o" written when present, "r" repeated, one key per element.
// Numbers are JavaScript numbers (exact to 2^53, enough for user numbers and
// milliseconds); negative values travel as ten-byte varints.
"use strict";

const schemas = {
  // The battle server's frames.
  PacketHeader: [[1, "Type", "varint", "a"], [2, "Size", "varint", "a"]],
  Unit: [[1, "UnitSeq", "varint", "a"], [2, "TableNo", "varint", "a"], [3, "Level", "varint", "a"],
    [4, "UnitLinkStat", "varint", "a"], [5, "SummonType", "varint", "a"]],
  PlacementUnit: [[1, "CardTableNo", "varint", "a"], [2, "Unit", "Unit", "o"]],
  PlacementUnitStat: [[1, "UnitSeq", "varint", "a"], [2, "Hp", "varint", "a"]],
  Line: [[1, "LineIdx", "varint", "a"], [2, "TileIdxs", "varint", "r"]],
  Card: [[1, "CardNo", "varint", "a"], [2, "TableNo", "varint", "a"], [3, "Level", "varint", "a"],
    [4, "Qty", "varint", "a"], [6, "Rank", "varint", "a"], [7, "Trophy", "varint", "a"]],
  User: [[1, "UserNo", "varint", "a"], [2, "Nick", "string", "o"], [3, "Level", "varint", "a"],
    [4, "Tier", "varint", "a"], [5, "LadderPoint", "varint", "a"], [6, "Cards", "Card", "r"],
    [7, "Location", "varint", "a"], [8, "Emoticon", "varint", "a"], [9, "PlacementUnits", "PlacementUnit", "r"],
    [10, "KingdomNo", "varint", "a"], [11, "UserType", "varint", "a"], [12, "Team", "varint", "a"],
    [18, "Waves", "WaveInfo", "r"], [19, "MapEffectUnit", "Unit", "o"], [20, "WinningStreakCount", "varint", "a"], [21, "PlunderAbleCards", "PlunderAbleCard", "r"],
    [22, "WinCardLevel", "varint", "a"], [23, "WinCardPoint", "varint", "a"]],
  // The emblem's fields come symbol first, unlike the order of its parts.
  Kingdom: [[1, "KingdomNo", "varint", "a"], [2, "KingdomName", "string", "o"], [3, "KingdomLevel", "varint", "a"],
    [6, "RoundScore", "varint", "a"], [7, "SeasonScore", "varint", "a"], [8, "KingdomMarkSymbol", "varint", "a"],
    [9, "KingdomMarkSymbolColor", "varint", "a"], [10, "KingdomMarkPattern", "varint", "a"],
    [11, "KingdomMarkPatternColor", "varint", "a"], [12, "KingdomMarkBorder", "varint", "a"]],
  PlunderAbleCard: [[1, "CardNo", "varint", "a"], [2, "TableNo", "varint", "a"], [3, "Level", "varint", "a"],
    [4, "Qty", "varint", "a"]],
  WaveInfo: [[1, "WaveNo", "varint", "a"], [2, "CardNos", "varint", "r"]],
  TeamScore: [[1, "TeamDir", "varint", "a"], [2, "Score", "varint", "a"]],
  Product: [[1, "No", "varint", "a"], [2, "WealthType", "varint", "a"], [3, "SubValue", "varint", "a"],
    [4, "DirectionType", "varint", "a"], [5, "DeltaQuantity", "varint", "a"]],
  CardTrophyReward: [[1, "CardNo", "varint", "a"], [2, "Trophy", "varint", "a"], [3, "AdditionalTrophy", "varint", "a"]],

  PingReq: [[1, "HandShake", "bool", "a"]],
  MatchingReq: [[1, "UserNo", "varint", "a"], [2, "Token", "string", "o"], [3, "GameDataVersion", "string", "o"],
    [4, "ProtocolVersion", "string", "o"]],
  LeaveReq: [[1, "LeaveTime", "varint", "a"]],
  GameStartReq: [[1, "StartTime", "varint", "a"], [2, "LastPacketSeq", "varint", "a"]],
  GameResultReq: [[1, "EndTime", "varint", "a"], [2, "EndType", "varint", "a"], [3, "Scores", "TeamScore", "r"]],
  UnitSummonReq: [[1, "CardNo", "varint", "a"], [2, "TableNo", "varint", "a"], [3, "BaseTableNo", "varint", "a"],
    [4, "LineIdx", "varint", "a"], [5, "TileIdx", "varint", "a"]],
  TileChangeReq: [[1, "OwnerUserNo", "varint", "a"], [2, "LineIdx", "varint", "a"], [3, "TileIdx", "varint", "a"],
    [4, "ChangeTime", "varint", "a"], [5, "PlayTime", "varint", "a"]],
  DestroyUnitReq: [[1, "DestroyUserNo", "varint", "a"], [2, "UnitSeq", "varint", "a"], [3, "DestroyType", "varint", "a"],
    [4, "DestroyTime", "varint", "a"], [5, "PlayTime", "varint", "a"], [6, "RoundNo", "varint", "a"]],
  FreezeReq: [[1, "Freeze", "bool", "a"]],
  PlunderCardReq: [[1, "PlunderCardTableNo", "varint", "a"], [2, "Selected", "bool", "a"]],
  EmoticonReq: [[1, "SendUserNo", "varint", "r"], [2, "EmoticonIdx", "varint", "a"], [3, "EmoticonTableNo", "varint", "a"]],
  PlunderCardFlipReq: [[1, "CardGrade", "varint", "a"]],
  ResyncReq: [[1, "Requests", "RequestData", "r"]],
  BattleHealthCheckReq: [[1, "AlliesTileCount", "varint", "a"], [2, "EnemiesTileCount", "varint", "a"],
    [3, "PlacementUnitStats", "PlacementUnitStat", "r"], [4, "PlayTime", "varint", "a"]],
  Request: [[1, "Seq", "varint", "a"], [2, "Time", "varint", "a"], [3, "Ping", "PingReq", "o"],
    [4, "Matching", "MatchingReq", "o"], [5, "Leave", "LeaveReq", "o"], [6, "GameStart", "GameStartReq", "o"],
    [7, "GameResult", "GameResultReq", "o"], [8, "UnitSummon", "UnitSummonReq", "o"],
    [9, "TileChange", "TileChangeReq", "o"], [10, "DestroyUnit", "DestroyUnitReq", "o"],
    [11, "Freeze", "FreezeReq", "o"], [12, "PlunderCard", "PlunderCardReq", "o"], [13, "Emoticon", "EmoticonReq", "o"], [14, "Resync", "ResyncReq", "o"],
    [16, "BattleHealthCheck", "BattleHealthCheckReq", "o"], [17, "PlunderCardFlip", "PlunderCardFlipReq", "o"]],
  RequestData: [[1, "Type", "varint", "a"], [2, "Data", "Request", "o"]],

  PingAck: [[1, "HandShake", "bool", "a"]],
  MatchingAck: [[1, "RoomNo", "varint", "a"], [2, "Users", "User", "r"], [3, "Kingdoms", "Kingdom", "r"],
    [4, "LastPacketSeq", "varint", "a"],
    [5, "StageNo", "varint", "a"], [6, "Status", "varint", "a"], [7, "BattleType", "varint", "a"]],
  LeaveAck: [[1, "UserNo", "varint", "a"]],
  BattleRoundScore: [[1, "TeamDir", "varint", "a"], [2, "Score", "float", "a"], [3, "BonusScore", "float", "a"]],
  BattleRound: [[1, "RoundNo", "varint", "a"], [2, "StartTime", "varint", "a"], [3, "Scores", "BattleRoundScore", "r"],
    [4, "EndTime", "varint", "a"]],
  GameStartAck: [[1, "StartTime", "varint", "a"], [2, "UserNo", "varint", "a"], [3, "Mana", "float", "a"],
    [4, "Team", "varint", "a"], [5, "Status", "varint", "a"], [6, "AlliesUnits", "PlacementUnit", "r"],
    [7, "EnemiesUnits", "PlacementUnit", "r"], [8, "AlliesLines", "Line", "r"], [9, "EnemiesLines", "Line", "r"],
    [10, "AlliesFixedLines", "Line", "r"], [11, "EnemiesFixedLines", "Line", "r"],
    [12, "TotalPauseDuration", "varint", "a"], [13, "Responses", "ResponseData", "r"],
    [14, "SyncTicks", "varint", "a"], [15, "TotalPlayTime", "varint", "a"], [16, "BattleRounds", "BattleRound", "r"],
    [17, "AlliesMapEffectUnit", "Unit", "o"], [18, "EnemiesMapEffectUnit", "Unit", "o"]],
  GameResultAck: [[1, "EndTime", "varint", "a"], [2, "Status", "varint", "a"], [3, "WinTeamDir", "varint", "a"],
    [4, "WinScore", "varint", "a"], [5, "LoseScore", "varint", "a"], [6, "EndType", "varint", "a"],
    [7, "BattleType", "varint", "a"], [8, "TilePoint", "varint", "a"], [9, "ShopItemNo", "varint", "a"],
    [10, "LadderPointDelta", "varint", "a"], [11, "GoldRewardQty", "varint", "a"], [12, "Products", "Product", "r"],
    [13, "CardTrophyRewards", "CardTrophyReward", "r"], [14, "BattleRule", "varint", "a"],
    [15, "ServerEndTime", "varint", "a"], [16, "AddtionalTrophyDelta", "varint", "a"]],
  UnitSummonAck: [[1, "UserNo", "varint", "a"], [2, "CardNo", "varint", "a"], [3, "TableNo", "varint", "a"],
    [4, "Units", "Unit", "r"], [5, "LineIdx", "varint", "a"], [6, "TileIdx", "varint", "a"],
    [7, "SpawnTime", "varint", "a"], [8, "CurrMana", "float", "a"]],
  TileChangeAck: [[1, "OwnerUserNo", "varint", "a"], [2, "LineIdx", "varint", "a"], [3, "TileIdx", "varint", "a"],
    [4, "ChangedTime", "varint", "a"]],
  DestroyUnitAck: [[1, "DestroyUserNo", "varint", "a"], [2, "UnitSeq", "varint", "a"], [3, "SummonType", "varint", "a"],
    [4, "ReturnUserNo", "varint", "a"], [5, "ReturnMana", "float", "a"], [6, "DestroyType", "varint", "a"],
    [7, "BattleRound", "BattleRound", "o"]],
  FreezeAck: [[1, "Freeze", "bool", "a"], [2, "TotalPauseDuration", "varint", "a"], [3, "Mana", "float", "a"]],
  PlunderCardAck: [[1, "PlunderCardTableNo", "varint", "a"], [2, "PlunderCardQty", "varint", "a"],
    [3, "ExchangeGold", "varint", "a"], [4, "Selected", "bool", "a"], [5, "Products", "Product", "r"]],
  EmoticonAck: [[1, "UserNo", "varint", "a"], [2, "EmoticonIdx", "varint", "a"], [3, "EmoticonTableNo", "varint", "a"]],
  ResyncNotice: [],
  PlunderCardFlipAck: [[1, "Check", "varint", "a"], [2, "RemainPlunderTicket", "varint", "a"]],
  Response: [[1, "Seq", "varint", "a"], [2, "Error", "varint", "a"], [3, "Time", "varint", "a"],
    [4, "Ping", "PingAck", "o"], [5, "Matching", "MatchingAck", "o"], [6, "Leave", "LeaveAck", "o"],
    [7, "GameStart", "GameStartAck", "o"], [8, "GameResult", "GameResultAck", "o"],
    [9, "UnitSummon", "UnitSummonAck", "o"], [10, "TileChange", "TileChangeAck", "o"],
    [11, "DestroyUnit", "DestroyUnitAck", "o"], [12, "Freeze", "FreezeAck", "o"], [13, "PlunderCard", "PlunderCardAck", "o"],
    [14, "Emoticon", "EmoticonAck", "o"],
    [15, "Resync", "ResyncNotice", "o"], [16, "PlunderCardFlip", "PlunderCardFlipAck", "o"]],
  ResponseData: [[1, "Type", "varint", "a"], [2, "Data", "Response", "o"]],

  // A replay file's task: the record read in part, the battle kept as its bytes.
  ReplayCard: [[1, "CardNo", "varint", "a"], [2, "TableNo", "varint", "a"], [3, "Level", "varint", "a"],
    [6, "Rank", "varint", "a"], [7, "Trophy", "varint", "a"]],
  ReplayUser: [[1, "UserNo", "varint", "a"], [4, "Tier", "varint", "a"], [5, "Nick", "string", "o"],
    [12, "TeamColor", "varint", "a"], [13, "Cards", "ReplayCard", "r"], [15, "Level", "varint", "a"],
    [19, "Location", "varint", "a"], [20, "CardSlots", "ReplayCardSlot", "r"]],
  ReplayCardSlot: [[1, "BaseCardNo", "varint", "a"], [2, "EquipedCardNo", "varint", "a"]],
  ReplayScore: [[1, "TeamColor", "varint", "a"], [2, "Score", "varint", "a"], [3, "CastleScore", "varint", "a"]],
  ReplayRecord: [[7, "BattleType", "varint", "a"], [9, "WinnerTeamColor", "varint", "a"], [10, "Users", "ReplayUser", "r"],
    [11, "Scores", "ReplayScore", "r"], [17, "BattleRule", "varint", "a"]],
  ReplayTask: [[1, "Record", "ReplayRecord", "o"], [2, "Battle", "bytes", "o"]],
  // A recorded battle, the body of a replay file.
  ReplayMana: [[1, "UserNo", "varint", "a"], [2, "Mana", "float", "a"]],
  ReplayManas: [[1, "Team", "varint", "a"], [2, "Manas", "ReplayMana", "r"]],
  ReplayLine: [[1, "LineIdx", "varint", "a"], [2, "TileIdxs", "varint", "r"]],
  ReplayLines: [[1, "Team", "varint", "a"], [2, "ScoreLines", "ReplayLine", "r"], [3, "FixedLines", "ReplayLine", "r"]],
  ReplayCamp: [[1, "LineIdx", "varint", "a"], [2, "UnitSeq", "varint", "a"], [3, "TableNo", "varint", "a"],
    [4, "Level", "varint", "a"], [5, "UnitLinkStat", "varint", "a"], [6, "SummonType", "varint", "a"],
    [7, "CardTableNo", "varint", "a"]],
  ReplayCamps: [[1, "Team", "varint", "a"], [2, "Camps", "ReplayCamp", "r"]],
  ReplayUnit: [[1, "SpawnTime", "varint", "a"], [2, "LineIdx", "varint", "a"], [3, "TileIdx", "varint", "a"],
    [4, "UnitSeq", "varint", "a"], [5, "TableNo", "varint", "a"], [6, "UserNo", "varint", "a"]],
  ReplayUnits: [[1, "Team", "varint", "a"], [3, "Units", "ReplayUnit", "r"]],
  ReplayEmoticon: [[1, "UseTime", "varint", "a"], [2, "UserNo", "varint", "a"], [3, "EmoticonTableNo", "varint", "a"],
    [4, "EmoticonIdx", "varint", "a"]],
  ReplayEmoticons: [[1, "Team", "varint", "a"], [3, "Emoticons", "ReplayEmoticon", "r"]],
  ReplayBattleRoundScore: [[1, "Team", "varint", "a"], [2, "Score", "float", "a"], [3, "BonusScore", "float", "a"]],
  ReplayBattleRound: [[1, "RoundNo", "varint", "a"], [2, "StartTime", "varint", "a"], [3, "EndTime", "varint", "a"],
    [4, "Scores", "ReplayBattleRoundScore", "r"]],
  ReplayBattle: [[1, "SuffleSeedID", "varint", "a"], [2, "StageNo", "varint", "a"], [3, "RoomToken", "string", "o"],
    [4, "ManasByTeams", "ReplayManas", "r"], [5, "LinesByTeams", "ReplayLines", "r"], [6, "CampsByTeam", "ReplayCamps", "r"],
    [7, "UnitsByTeam", "ReplayUnits", "r"], [8, "EmoticonsByTeam", "ReplayEmoticons", "r"],
    [9, "MapEffectUnitsByTeam", "ReplayCamps", "r"], [10, "BattleRounds", "ReplayBattleRound", "r"]],

  // The matchmaking server's envelopes: the packet type, then the record of
  // that type in the field of the same number.
  HostInfo: [[1, "Host", "string", "o"], [2, "AddressFamily", "varint", "a"]],
  GroupInfo: [[1, "Target", "varint", "a"], [2, "No", "varint", "a"]],
  Join: [[2, "JoinGroup", "GroupInfo", "o"], [3, "CurrentSequence", "varint", "a"], [5, "ChannelAutoAssign", "bool", "a"]],
  JoinAck: [[2, "JoinGroup", "GroupInfo", "o"]],
  // A matchmaking room's join, with the records the server keeps for the room (its open invitations).
  MatchmakingJoinAck: [[2, "JoinGroup", "GroupInfo", "o"], [9, "MatchmakingRecordList", "MatchmakingResponse", "r"]],
  RequestOfficialMatch: [[1, "BattleModeType", "varint", "a"], [2, "BattleRule", "varint", "a"],
    [99, "CurrentLatency", "varint", "a"]],
  CancelOfficialMatch: [[1, "BattleModeType", "varint", "a"]],
  Latency: [[1, "SendTime", "varint", "a"]],
  RequestOfficialMatchAck: [[1, "BattleModeType", "varint", "a"], [2, "BattleRule", "varint", "a"],
    [6, "WaitingTime", "varint", "a"], [7, "ActiveAICancel", "bool", "a"]],
  SuccessMatchmaking: [[1, "BattleModeType", "varint", "a"], [2, "BattleRule", "varint", "a"],
    [5, "Sequence", "varint", "a"], [11, "PvpHost", "string", "o"], [12, "PvpPort", "varint", "a"],
    [13, "PvpAuthToken", "string", "o"], [14, "PvpHosts", "HostInfo", "r"]],
  AiBattleRecommend: [[1, "BattleModeType", "varint", "a"], [2, "AiBattleToken", "string", "o"], [3, "AiTableNo", "varint", "a"],
    [4, "BattleRule", "varint", "a"], [7, "AlertAIBattle", "bool", "a"], [11, "GainLadderPoint", "bool", "a"]],
  EnterAiBattle: [[1, "SendTime", "varint", "a"]],
  ExceptAiBattle: [[1, "SendTime", "varint", "a"]],
  ExceptAiBattleAck: [[1, "SendTime", "varint", "a"], [2, "IsExcept", "bool", "a"]],
  // A custom match (a kingdom's or a friend's): opened to a room, attended or closed by its sequence and token.
  OpenCustomizeMatch: [[1, "BattleModeType", "varint", "a"], [2, "ReceiveGroup", "GroupInfo", "o"], [3, "Message", "string", "o"],
    [4, "BattleRule", "varint", "a"], [11, "Tier", "varint", "a"], [99, "CurrentLatency", "varint", "a"]],
  CustomizeMatch: [[1, "BattleModeType", "varint", "a"], [2, "ReceiveGroup", "GroupInfo", "o"], [5, "Sequence", "varint", "a"],
    [6, "MatchmakingToken", "string", "o"], [11, "Tier", "varint", "a"], [99, "CurrentLatency", "varint", "a"]],
  OpenCustomizeMatchAck: [[1, "BattleModeType", "varint", "a"], [2, "ReceiveGroup", "GroupInfo", "o"],
    [3, "Message", "string", "o"], [4, "OpenUserId", "string", "o"], [5, "Sequence", "varint", "a"],
    [6, "OpenUserNo", "varint", "a"], [7, "OpenUserNick", "string", "o"], [8, "EntryUserCount", "varint", "a"],
    [9, "MatchmakingToken", "string", "o"], [10, "BattleRule", "varint", "a"], [11, "Tier", "varint", "a"],
    [12, "SenderUserNo", "varint", "a"], [99, "TimeStamp", "varint", "a"]],
  AttendCustomizeMatchAck: [[1, "BattleModeType", "varint", "a"], [2, "ReceiveGroup", "GroupInfo", "o"],
    [5, "Sequence", "varint", "a"], [6, "OpenUserNo", "varint", "a"], [7, "OpenUserNick", "string", "o"],
    [8, "EntryUserCount", "varint", "a"], [9, "MatchmakingToken", "string", "o"], [12, "SenderUserNo", "varint", "a"]],
  CloseCustomizeMatchAck: [[1, "BattleModeType", "varint", "a"], [2, "ReceiveGroup", "GroupInfo", "o"],
    [5, "Sequence", "varint", "a"], [6, "MatchmakingToken", "string", "o"], [11, "Tier", "varint", "a"]],
  MatchmakingRequest: [[1, "PacketType", "varint", "a"], [101, "Join", "Join", "o"], [501, "RequestOfficialMatch", "RequestOfficialMatch", "o"],
    [502, "CancelOfficialMatch", "CancelOfficialMatch", "o"], [505, "ExceptAiBattle", "ExceptAiBattle", "o"],
    [506, "EnterAiBattle", "EnterAiBattle", "o"], [601, "OpenCustomizeMatch", "OpenCustomizeMatch", "o"],
    [602, "AttendCustomizeMatch", "CustomizeMatch", "o"], [603, "CloseCustomizeMatch", "CustomizeMatch", "o"],
    [1000, "Latency", "Latency", "o"]],
  MatchmakingResponse: [[1, "PacketType", "varint", "a"], [101, "Join", "MatchmakingJoinAck", "o"], [501, "RequestOfficialMatch", "RequestOfficialMatchAck", "o"],
    [502, "CancelOfficialMatch", "CancelOfficialMatch", "o"], [601, "OpenCustomizeMatch", "OpenCustomizeMatchAck", "o"],
    [602, "AttendCustomizeMatch", "AttendCustomizeMatchAck", "o"], [603, "CloseCustomizeMatch", "CloseCustomizeMatchAck", "o"],
    [701, "SuccessMatchmaking", "SuccessMatchmaking", "o"], [703, "AiBattleRecommend", "AiBattleRecommend", "o"],
    [505, "ExceptAiBattle", "ExceptAiBattleAck", "o"], [1000, "Latency", "Latency", "o"]],

  // The message server's envelopes, as far as its room joins and chat lines go: shaped as the matchmaking server's.
  ChatUser: [[1, "UserNo", "varint", "a"], [2, "Nick", "string", "o"], [3, "Level", "varint", "a"],
    [4, "Tier", "varint", "a"], [5, "LadderPoint", "varint", "a"], [6, "Id", "string", "o"]],
  ChatRequest: [[1, "Sender", "ChatUser", "o"], [2, "ReceiveGroup", "GroupInfo", "o"], [4, "Message", "string", "o"]],
  ChatLine: [[1, "Sender", "ChatUser", "o"], [2, "ReceiveGroup", "GroupInfo", "o"], [4, "Message", "string", "o"],
    [5, "Sequence", "varint", "a"], [99, "TimeStamp", "varint", "a"]],
  MessageRequest: [[1, "PacketType", "varint", "a"], [101, "Join", "Join", "o"], [201, "Chatting", "ChatRequest", "o"]],
  // A card request as the message server spreads it to the kingdom room.
  DonationProgress: [[1, "UserNo", "varint", "a"], [2, "Nick", "string", "o"], [3, "Quantity", "varint", "a"]],
  IndividualDonationUpdate: [[1, "DonationType", "varint", "a"], [2, "ReceiveGroup", "GroupInfo", "o"],
    [3, "DonationRegisterUserNo", "varint", "a"], [4, "DonationRegisterUserNick", "string", "o"],
    [6, "DonationRegisterUserId", "string", "o"], [5, "Sequence", "varint", "a"], [7, "RegisterTime", "varint", "a"],
    [8, "RemainingTime", "varint", "a"], [9, "EndTime", "varint", "a"], [20, "ChattingMessage", "string", "o"],
    [21, "DonationCardTableNo", "varint", "a"], [23, "DonationCardQuantity", "varint", "a"],
    [24, "DonationCardLimitQuantity", "varint", "a"], [22, "ReceiverCardNo", "varint", "a"],
    [25, "ReceiverCardQuantity", "varint", "a"], [26, "DonationProgressList", "DonationProgress", "r"],
    [99, "TimeStamp", "varint", "a"]],
  // An operator's banner: Message is a JSON object {"message": ..., "args": [...]}.
  Notice: [[1, "Sequence", "varint", "a"], [2, "Message", "string", "o"], [3, "StartTime", "varint", "a"],
    [4, "EndTime", "varint", "a"], [5, "ShowCount", "varint", "a"], [6, "ExposeSeconds", "varint", "a"]],
  // A king's act on a member of the kingdom room.
  KingdomMemberAction: [[2, "ReceiveGroup", "GroupInfo", "o"], [5, "Sequence", "varint", "a"],
    [11, "KingUserNo", "varint", "a"], [12, "KingUserNick", "string", "o"], [13, "TargetUserNo", "varint", "a"],
    [14, "TargetUserNick", "string", "o"], [16, "KingdomNo", "varint", "a"], [99, "TimeStamp", "varint", "a"]],
  // A king's promotion or demotion of a member, with the member's new type.
  KingdomPromote: [[2, "ReceiveGroup", "GroupInfo", "o"], [5, "Sequence", "varint", "a"],
    [11, "KingUserNo", "varint", "a"], [12, "KingUserNick", "string", "o"], [13, "TargetUserNo", "varint", "a"],
    [14, "TargetUserNick", "string", "o"], [15, "PromotedMemberType", "varint", "a"], [16, "KingdomNo", "varint", "a"],
    [99, "TimeStamp", "varint", "a"]],
  KingdomDemote: [[2, "ReceiveGroup", "GroupInfo", "o"], [5, "Sequence", "varint", "a"],
    [11, "KingUserNo", "varint", "a"], [12, "KingUserNick", "string", "o"], [13, "TargetUserNo", "varint", "a"],
    [14, "TargetUserNick", "string", "o"], [15, "DemotedMemberType", "varint", "a"], [16, "KingdomNo", "varint", "a"],
    [99, "TimeStamp", "varint", "a"]],
  // A battle record shared to the kingdom room: its sides, their cards and scores, and where its file is.
  ReplayUserInfo: [[1, "UserNo", "varint", "a"], [2, "Nick", "string", "o"], [10, "TeamColor", "varint", "a"],
    [11, "Tier", "varint", "a"], [12, "Level", "varint", "a"], [13, "Cards", "Card", "r"],
    [18, "Location", "varint", "a"], [19, "CardSlots", "ReplayCardSlot", "r"]],
  NewKingdomReplay: [[2, "ReceiveGroup", "GroupInfo", "o"], [5, "Sequence", "varint", "a"],
    [7, "WinnerTeamColor", "varint", "a"], [11, "UserNo", "varint", "a"], [12, "KingdomNo", "varint", "a"], [13, "Nick", "string", "o"],
    [15, "BattleModeType", "varint", "a"], [16, "Comment", "string", "o"], [17, "Users", "ReplayUserInfo", "r"],
    [18, "Scores", "ReplayScore", "r"], [19, "DownloadURL", "string", "o"], [20, "BattleRule", "varint", "a"],
    [99, "TimeStamp", "varint", "a"], [100, "RoomToken", "string", "o"], [101, "TableKey", "string", "o"],
    [102, "UserId", "string", "o"]],
  // A room's join answer, with the card requests open in it and the users logged on in it.
  MessageJoinAck: [[2, "JoinGroup", "GroupInfo", "o"], [7, "DonationRecordList", "MessageResponse", "r"],
    [13, "OnUserNoList", "varint", "r"]],
  // A user of a room who logged on or off.
  Presence: [[2, "ReceiveGroup", "GroupInfo", "o"], [5, "UserNo", "varint", "a"]],
  MessageResponse: [[1, "PacketType", "varint", "a"], [101, "Join", "MessageJoinAck", "o"], [201, "Chatting", "ChatLine", "o"],
    [501, "IndividualDonationUpdate", "IndividualDonationUpdate", "o"], [701, "NewKingdomReplay", "NewKingdomReplay", "o"],
    [713, "KingdomBanish", "KingdomMemberAction", "o"], [714, "KingdomMemberPromote", "KingdomPromote", "o"],
    [715, "KingdomMasterDelegation", "KingdomMemberAction", "o"], [716, "KingdomMemberDemote", "KingdomDemote", "o"],
    [902, "Login", "Presence", "o"], [903, "Logout", "Presence", "o"], [1101, "NoticeField", "Notice", "r"]],
};

const packetTypes = {
  Ping: 128, Matching: 129, Leave: 130, GameStart: 131, GameResult: 132, UnitSummon: 133, TileChange: 134,
  DestroyUnit: 135, Freeze: 136, PlunderCard: 137, Emoticon: 138, Resync: 139, BattleHealthCheck: 141,
  PlunderCardFlip: 142,
};
const typeNames = Object.fromEntries(Object.entries(packetTypes).map(([name, no]) => [no, name]));

function writeVarint(out, value) {
  let v = BigInt.asUintN(64, BigInt(Math.trunc(value)));
  do {
    let byte = Number(v & 0x7fn);
    v >>= 7n;
    if (v) byte |= 0x80;
    out.push(byte);
  } while (v);
}

function encode(name, record) {
  const out = [];
  for (const [no, field, kind, label] of schemas[name]) {
    const value = record[field];
    const values = label === "r" ? value || [] : value === undefined || value === null ? (label === "a" ? [0] : []) : [value];
    for (const one of values) {
      if (kind === "varint" || kind === "bool") {
        writeVarint(out, no * 8);
        writeVarint(out, kind === "bool" ? (one ? 1 : 0) : one);
      } else if (kind === "float") {
        writeVarint(out, no * 8 + 5);
        const b = Buffer.alloc(4);
        b.writeFloatLE(one);
        out.push(...b);
      } else {
        const bytes = kind === "string" ? Buffer.from(one, "utf8") : encode(kind, one);
        writeVarint(out, no * 8 + 2);
        writeVarint(out, bytes.length);
        out.push(...bytes);
      }
    }
  }
  return Buffer.from(out);
}

function decode(name, bytes) {
  const fields = new Map(schemas[name].map((f) => [f[0], f]));
  const record = {};
  for (const [, field, kind, label] of schemas[name]) {
    if (label === "r") record[field] = [];
    else if (label === "a") record[field] = kind === "bool" ? false : 0;
  }
  let at = 0;
  const varint = () => {
    let v = 0n;
    for (let shift = 0n; ; shift += 7n) {
      if (at >= bytes.length) throw new Error(`${name}: truncated varint`);
      const byte = bytes[at++];
      v |= BigInt(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return Number(BigInt.asIntN(64, v));
    }
  };
  while (at < bytes.length) {
    const key = varint();
    const no = Math.floor(key / 8);
    const wire = key % 8;
    let value;
    if (wire === 0) value = varint();
    else if (wire === 5) value = bytes.readFloatLE((at += 4) - 4);
    else if (wire === 1) value = Number(bytes.readBigInt64LE((at += 8) - 8));
    else if (wire === 2) {
      const length = varint();
      value = bytes.subarray(at, at + length);
      at += length;
    } else throw new Error(`${name}: wire type ${wire}`);
    const entry = fields.get(no);
    if (!entry) continue;
    const [, field, kind, label] = entry;
    if (kind === "bool") value = value !== 0;
    else if (kind === "string") value = value.toString("utf8");
    else if (schemas[kind]) value = decode(kind, value);
    if (label === "r") record[field].push(value);
    else record[field] = value;
  }
  return record;
}

// A battle frame: the encoded header padded with "a" to ten bytes, then the body.
const kHeaderSize = 10;
const kHeaderPadding = 0x61;
function frame(type, body) {
  const header = Buffer.alloc(kHeaderSize, kHeaderPadding);
  encode("PacketHeader", { Type: type, Size: body.length }).copy(header);
  return Buffer.concat([header, body]);
}

// The header of a 10-byte header area exactly as the client writes it: the
// key of field 1 and the packet type, the key of field 2 and the body size,
// then 0x61 up to the end of the area. Anything else throws, naming what differs.
function readHeaderArea(area) {
  let at = 0;
  const hex = area.toString("hex");
  const fail = (what) => { throw new Error(`header area ${hex}: ${what}`); };
  const byte = (b) => `0x${b.toString(16).padStart(2, "0")}`;
  const varint = (name) => {
    let value = 0n;
    for (let shift = 0n; at < area.length; shift += 7n) {
      const b = area[at++];
      value |= BigInt(b & 0x7f) << shift;
      if (!(b & 0x80)) return Number(BigInt.asIntN(32, value));
    }
    return fail(`the ${name} runs past the area`);
  };
  const field = (key, name) => {
    if (at >= area.length) fail(`no key of the ${name}`);
    if (area[at] !== key) fail(`byte ${at} is ${byte(area[at])}, not the key ${byte(key)} of the ${name}`);
    at += 1;
    return varint(name);
  };
  const Type = field(0x08, "packet type");
  const Size = field(0x10, "body size");
  if (at >= kHeaderSize) fail("no padding is left");
  for (; at < kHeaderSize; ++at)
    if (area[at] !== kHeaderPadding) fail(`padding byte ${at} is ${byte(area[at])}, not 0x61`);
  if (Size <= 0) fail(`body size ${Size}`);
  return { Type, Size };
}

// Splits the whole frames off the front of `buffer`: [frames, rest].
function splitFrames(buffer) {
  const frames = [];
  while (buffer.length >= kHeaderSize) {
    const { Type, Size } = readHeaderArea(buffer.subarray(0, kHeaderSize));
    if (buffer.length < kHeaderSize + Size) break;
    frames.push({ type: Type, body: buffer.subarray(kHeaderSize, kHeaderSize + Size) });
    buffer = buffer.subarray(kHeaderSize + Size);
  }
  return [frames, buffer];
}

module.exports = { encode, decode, frame, splitFrames, packetTypes, typeNames, writeVarint };
