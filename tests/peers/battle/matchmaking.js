// The matchmaking server on loopback (socket.io, as the socket peer beside
// this one): it greets each client with "connectSuccess", puts it in its own
// USER room and lets it join its kingdom's room, answers latency checks, and pairs the players who ask for a
// trophy match of the same rule; a player of any other mode meets the battle peer's own opponent. Custom
// matches (a kingdom's friendly battle, a friend's battle) are opened to a room, kept there until attended
// or closed, and played once a second player attends. The players get the battle peer's address and their
// room's token.
"use strict";

const http = require("http");
const path = require("path");
const { Server } = require(path.join(__dirname, "..", "socketio", "node_modules", "socket.io"));
const { encode, decode } = require("./wire");

const PacketType = { join: 101, requestOfficialMatch: 501, cancelOfficialMatch: 502, exceptAiBattle: 505,
  enterAiBattle: 506, openCustomizeMatch: 601, attendCustomizeMatch: 602, closeCustomizeMatch: 603,
  successMatchmaking: 701, aiBattleRecommend: 703, latency: 1000 };
const Target = { KINGDOM: 3, USER: 5 };
const kEstimatedWaitMs = 5000;
// Trophy matches pair two players, gold rush is played against the scripted opponent the server
// names, and every other mode meets the server's own opponent at once.
const kModesBetweenPlayers = [22];
const kModesAgainstTheScript = [14];
// With `ladderAI`, a trophy matching that finds no one waiting meets a computer opponent of this mode.
const kLadderAI = 13;
// Only a trophy matching may be asked to leave computer opponents out.
const kModesWithoutComputerOpponents = [22];
const kServerOpponentUserNo = 69000001;
// The players a custom match takes: the one who opened it and one who attends.
const kCustomMatchEntries = 2;
// A room's records and the message server's lines share the room's sequences: the invitations count on from here.
const kFirstInvitationSequence = 1000000;

class MatchmakingPeer {
  // options: log(line), battle (BattlePeer), battleHost, battlePort, userOf(userNo) -> account state,
  // invitation (a member of the kingdom's room who invites it to a battle: {userNo, nick, mode, rule}, or none),
  // ladderAI (a lone trophy matching is recommended a computer opponent that is played for trophies),
  // serverError (a main-server error code that refuses the first official-match request, or 0)
  constructor(options) {
    this.options = options;
    this.waiting = [];
    // Room key ("target:no") -> the sockets in it.
    this.rooms = new Map();
    // Open custom matches by token: {record (the open answer), opener ({socket, userNo} or the member), room}.
    this.invitations = new Map();
    this.sequence = kFirstInvitationSequence;
    this.kingdomInvitationMade = false;
  }

  listen(host) {
    const httpServer = http.createServer();
    this.io = new Server(httpServer, { transports: ["websocket"] });
    this.io.of("/").on("connection", (socket) => this.accept(socket));
    this.io.of(/^\/[A-Za-z0-9_]+$/).on("connection", (socket) => this.accept(socket));
    return new Promise((resolve) => httpServer.listen(0, host, () => resolve(httpServer.address().port)));
  }

  close() { this.io?.close(); }

  accept(socket) {
    const userNo = Number(socket.handshake.query.userNo || socket.handshake.query.userno || 0);
    this.options.log(`matchmaking connection ${socket.id} ${JSON.stringify(socket.handshake.query)}`);
    socket.on("binaryEvent", (bytes) => {
      let request;
      try {
        request = decode("MatchmakingRequest", Buffer.from(bytes));
      } catch (e) {
        return this.options.log(`matchmaking request undecodable: ${e.message}`);
      }
      this.handle(socket, userNo, request);
    });
    socket.on("disconnect", () => {
      this.waiting = this.waiting.filter((w) => w.socket !== socket);
      for (const sockets of this.rooms.values()) sockets.delete(socket);
      this.options.log(`matchmaking disconnect ${socket.id}`);
    });
    socket.emit("connectSuccess");
    // The player's own room, which friend battles are opened to and attended in.
    this.enterRoom(socket, { Target: Target.USER, No: userNo });
    this.answer(socket, { PacketType: PacketType.join, Join: { JoinGroup: { Target: Target.USER, No: userNo } } });
  }

  enterRoom(socket, group) {
    const key = `${group.Target}:${group.No}`;
    if (!this.rooms.has(key)) this.rooms.set(key, new Set());
    this.rooms.get(key).add(socket);
    return key;
  }

  // Every socket in the room, and the sender even when it is not in it.
  spread(roomKey, response, sender = null) {
    const sockets = new Set(this.rooms.get(roomKey) || []);
    if (sender) sockets.add(sender);
    for (const socket of sockets) this.answer(socket, response);
  }

  // The records kept for a room: the open answers of its invitations still open.
  recordsOf(roomKey) {
    return [...this.invitations.values()].filter((i) => i.room === roomKey).map((i) => i.record);
  }

  answer(socket, response) { socket.emit("binaryEvent", encode("MatchmakingResponse", response)); }

  handle(socket, userNo, request) {
    switch (request.PacketType) {
      case PacketType.join: {
        const group = request.Join?.JoinGroup;
        if (!group) return this.options.log(`matchmaking join from ${userNo} without its room`);
        const room = this.enterRoom(socket, group);
        if (group.Target === Target.KINGDOM) this.openMembersInvitation(group);
        return this.answer(socket, { PacketType: PacketType.join,
          Join: { JoinGroup: group, MatchmakingRecordList: this.recordsOf(room) } });
      }
      case PacketType.latency:
        return this.answer(socket, { PacketType: PacketType.latency, Latency: { SendTime: request.Latency?.SendTime || 0 } });
      case PacketType.requestOfficialMatch: {
        const { BattleModeType: mode, BattleRule: rule } = request.RequestOfficialMatch || {};
        this.options.log(`matchmaking ${userNo} asks for mode ${mode} rule ${rule}`);
        if (this.options.serverError && !this.serverErrorSent) {
          this.serverErrorSent = true;
          this.options.log(`matchmaking refuses ${userNo} with server error ${this.options.serverError}`);
          return socket.emit("serverError", { code: this.options.serverError });
        }
        this.answer(socket, { PacketType: PacketType.requestOfficialMatch,
          RequestOfficialMatch: { BattleModeType: mode, BattleRule: rule, WaitingTime: kEstimatedWaitMs,
            ActiveAICancel: kModesWithoutComputerOpponents.includes(mode) } });
        if (kModesAgainstTheScript.includes(mode)) return this.recommendScriptedOpponent(socket, userNo, mode, rule);
        if (!kModesBetweenPlayers.includes(mode)) return this.pairWithServer(mode, rule, { socket, userNo });
        const partner = this.waiting.find((w) => w.mode === mode && w.rule === rule && w.userNo !== userNo);
        if (!partner && this.options.ladderAI)
          return this.recommendScriptedOpponent(socket, userNo, kLadderAI, rule, true);
        if (!partner) return this.waiting.push({ socket, userNo, mode, rule });
        this.waiting = this.waiting.filter((w) => w !== partner);
        return this.pair(mode, rule, [partner, { socket, userNo }]);
      }
      case PacketType.enterAiBattle:
        return this.options.log(`matchmaking ${userNo} enters the battle against the scripted opponent`);
      case PacketType.cancelOfficialMatch:
        this.waiting = this.waiting.filter((w) => w.socket !== socket);
        return this.answer(socket, { PacketType: PacketType.cancelOfficialMatch,
          CancelOfficialMatch: { BattleModeType: request.CancelOfficialMatch?.BattleModeType || 0 } });
      case PacketType.exceptAiBattle: {
        const entry = this.waiting.find((w) => w.socket === socket);
        const except = Boolean(entry && kModesWithoutComputerOpponents.includes(entry.mode));
        this.options.log(`matchmaking ${userNo} asks for no computer opponent: ${except ? "granted" : "no trophy matching"}`);
        return this.answer(socket, { PacketType: PacketType.exceptAiBattle,
          ExceptAiBattle: { SendTime: request.ExceptAiBattle?.SendTime || 0, IsExcept: except } });
      }
      case PacketType.openCustomizeMatch:
        return this.openCustomMatch(socket, userNo, request.OpenCustomizeMatch || {});
      case PacketType.attendCustomizeMatch:
        return this.attendCustomMatch(socket, userNo, request.AttendCustomizeMatch || {});
      case PacketType.closeCustomizeMatch:
        return this.closeCustomMatch(socket, userNo, request.CloseCustomizeMatch || {});
      default:
        return this.options.log(`matchmaking packet ${request.PacketType} from ${userNo}: not handled`);
    }
  }

  // An invitation opened to the room it names, kept there and spread to everyone in it.
  openCustomMatch(socket, userNo, open) {
    const group = open.ReceiveGroup;
    if (!group) return this.options.log(`matchmaking custom match from ${userNo} without its room`);
    const player = this.options.userOf(userNo);
    const invitation = this.keepInvitation({ socket, userNo }, player.nick || "", String(userNo), group,
      open.BattleModeType, open.BattleRule, open.Message || "", open.Tier || 0);
    this.options.log(`matchmaking ${userNo} opens custom match ${invitation.record.OpenCustomizeMatch.Sequence} ` +
      `in mode ${open.BattleModeType} to room ${invitation.room}`);
    this.spread(invitation.room, invitation.record, socket);
  }

  keepInvitation(opener, nick, id, group, mode, rule, message, tier) {
    const sequence = ++this.sequence;
    const token = `custom-${sequence}-${Date.now().toString(36)}`;
    const room = `${group.Target}:${group.No}`;
    const record = { PacketType: PacketType.openCustomizeMatch, OpenCustomizeMatch: { BattleModeType: mode,
      ReceiveGroup: group, Message: message, OpenUserId: id, Sequence: sequence, OpenUserNo: opener.userNo,
      OpenUserNick: nick, EntryUserCount: kCustomMatchEntries, MatchmakingToken: token, BattleRule: rule, Tier: tier,
      SenderUserNo: opener.userNo, TimeStamp: Date.now() } };
    const invitation = { record, opener, room, token };
    this.invitations.set(token, invitation);
    return invitation;
  }

  // The kingdom member the road names invites the room once, before the first player joins it.
  openMembersInvitation(group) {
    const member = this.options.invitation;
    if (!member || this.kingdomInvitationMade) return;
    this.kingdomInvitationMade = true;
    this.keepInvitation({ userNo: member.userNo, member }, member.nick, `member-${member.userNo}`, group, member.mode,
      member.rule, "730", 0);
    this.options.log(`matchmaking member ${member.userNo} invites kingdom room ${group.No}`);
  }

  // The second player: everyone in the room hears the attendance, the invitation leaves the room and the
  // two meet in a battle room.
  attendCustomMatch(socket, userNo, attend) {
    const invitation = this.invitations.get(attend.MatchmakingToken || "");
    if (!invitation || invitation.opener.userNo === userNo)
      return this.closed(socket, userNo, attend, "no such invitation open to another player");
    this.invitations.delete(invitation.token);
    const open = invitation.record.OpenCustomizeMatch;
    this.spread(invitation.room, { PacketType: PacketType.attendCustomizeMatch, AttendCustomizeMatch: {
      BattleModeType: open.BattleModeType, ReceiveGroup: attend.ReceiveGroup || open.ReceiveGroup, Sequence: open.Sequence,
      OpenUserNo: open.OpenUserNo, OpenUserNick: open.OpenUserNick, EntryUserCount: kCustomMatchEntries,
      MatchmakingToken: invitation.token, SenderUserNo: userNo } }, socket);
    this.options.log(`matchmaking ${userNo} attends custom match ${open.Sequence} of ${open.OpenUserNo}`);
    const attender = { socket, userNo };
    const { BattleModeType: mode, BattleRule: rule } = open;
    if (invitation.opener.member) {
      const player = this.options.userOf(userNo);
      const member = { ...player, userNo: open.OpenUserNo, nick: open.OpenUserNick, bot: true };
      return this.openRoom(mode, rule, [attender], [member, player]);
    }
    this.pair(mode, rule, [invitation.opener, attender]);
  }

  // The opener takes the invitation back: everyone in the room hears it closed.
  closeCustomMatch(socket, userNo, close) {
    const invitation = this.invitations.get(close.MatchmakingToken || "");
    if (!invitation || invitation.opener.userNo !== userNo)
      return this.closed(socket, userNo, close, "no invitation of this player");
    this.invitations.delete(invitation.token);
    this.options.log(`matchmaking ${userNo} closes custom match ${close.Sequence}`);
    this.spread(invitation.room, this.closeRecord(close), socket);
  }

  // An invitation that is not (or no longer) open: the asking player hears it closed.
  closed(socket, userNo, request, why) {
    this.options.log(`matchmaking custom match ${request.Sequence || 0} of ${userNo}: ${why}`);
    this.answer(socket, this.closeRecord(request));
  }

  closeRecord(request) {
    return { PacketType: PacketType.closeCustomizeMatch, CloseCustomizeMatch: { BattleModeType: request.BattleModeType || 0,
      ReceiveGroup: request.ReceiveGroup || { Target: 0, No: 0 }, Sequence: request.Sequence || 0,
      MatchmakingToken: request.MatchmakingToken || "", Tier: 0 } };
  }

  // A battle the client plays on its own against a row of the scripted-opponent table; `alert` warns that
  // it is played for trophies.
  recommendScriptedOpponent(socket, userNo, mode, rule, alert = false) {
    const aiTableNo = this.options.userOf(userNo).goldRushAITableNo || 1;
    this.options.log(`matchmaking ${userNo} is offered scripted opponent ${aiTableNo} in mode ${mode}`);
    this.answer(socket, { PacketType: PacketType.aiBattleRecommend, AiBattleRecommend: { BattleModeType: mode,
      AiBattleToken: `ai-${userNo}-${Date.now().toString(36)}`, AiTableNo: aiTableNo, BattleRule: rule,
      AlertAIBattle: alert, GainLadderPoint: true } });
  }

  // The server's own opponent, with the player's deck under another name.
  pairWithServer(mode, rule, entry) {
    const player = this.options.userOf(entry.userNo);
    const bot = { ...player, userNo: kServerOpponentUserNo, nick: "Sentinel", bot: true };
    this.options.log(`matchmaking ${entry.userNo} meets the server's opponent in mode ${mode}`);
    this.openRoom(mode, rule, [entry], [player, bot]);
  }

  pair(mode, rule, entries) {
    this.openRoom(mode, rule, entries, entries.map((e) => this.options.userOf(e.userNo)));
  }

  openRoom(mode, rule, entries, users) {
    const { battle, battleHost, battlePort } = this.options;
    const token = battle.openRoom(mode, rule, users);
    for (const { socket } of entries)
      this.answer(socket, { PacketType: PacketType.successMatchmaking, SuccessMatchmaking: {
        BattleModeType: mode, BattleRule: rule, Sequence: 0, PvpHost: battleHost, PvpPort: battlePort,
        PvpAuthToken: token, PvpHosts: [{ Host: battleHost, AddressFamily: 1 }],
      } });
  }
}

module.exports = { MatchmakingPeer };
