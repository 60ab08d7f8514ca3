// The matchmaking server on loopback (socket.io, as the socket peer beside
// this one): it greets each client with "connectSuccess", lets it join its
// channel rooms, answers latency checks, and pairs the players who ask for a trophy match of the same
// rule; a player of any other mode meets the battle peer's own opponent. The players get the battle
// peer's address and their room's token.
"use strict";

const http = require("http");
const path = require("path");
const { Server } = require(path.join(__dirname, "..", "socketio", "node_modules", "socket.io"));
const { encode, decode } = require("./wire");

const PacketType = { join: 101, requestOfficialMatch: 501, cancelOfficialMatch: 502, enterAiBattle: 506,
  successMatchmaking: 701, aiBattleRecommend: 703, latency: 1000 };
const kEstimatedWaitMs = 5000;
// Trophy matches pair two players, gold rush is played against the scripted opponent the server
// names, and every other mode meets the server's own opponent at once.
const kModesBetweenPlayers = [22];
const kModesAgainstTheScript = [14];
const kServerOpponentUserNo = 69000001;

class MatchmakingPeer {
  // options: log(line), battle (BattlePeer), battleHost, battlePort, userOf(userNo) -> account state
  constructor(options) {
    this.options = options;
    this.waiting = [];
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
      this.options.log(`matchmaking disconnect ${socket.id}`);
    });
    socket.emit("connectSuccess");
  }

  answer(socket, response) { socket.emit("binaryEvent", encode("MatchmakingResponse", response)); }

  handle(socket, userNo, request) {
    switch (request.PacketType) {
      case PacketType.join:
        // The channel's room, with no earlier records.
        return this.answer(socket, { PacketType: PacketType.join, Join: { JoinGroup: request.Join?.JoinGroup } });
      case PacketType.latency:
        return this.answer(socket, { PacketType: PacketType.latency, Latency: { SendTime: request.Latency?.SendTime || 0 } });
      case PacketType.requestOfficialMatch: {
        const { BattleModeType: mode, BattleRule: rule } = request.RequestOfficialMatch || {};
        this.options.log(`matchmaking ${userNo} asks for mode ${mode} rule ${rule}`);
        this.answer(socket, { PacketType: PacketType.requestOfficialMatch,
          RequestOfficialMatch: { BattleModeType: mode, BattleRule: rule, WaitingTime: kEstimatedWaitMs, ActiveAICancel: false } });
        if (kModesAgainstTheScript.includes(mode)) return this.recommendScriptedOpponent(socket, userNo, mode, rule);
        if (!kModesBetweenPlayers.includes(mode)) return this.pairWithServer(mode, rule, { socket, userNo });
        const partner = this.waiting.find((w) => w.mode === mode && w.rule === rule && w.userNo !== userNo);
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
      default:
        return this.options.log(`matchmaking packet ${request.PacketType} from ${userNo}: not handled`);
    }
  }

  // A battle the client plays on its own against a row of the scripted-opponent table.
  recommendScriptedOpponent(socket, userNo, mode, rule) {
    const aiTableNo = this.options.userOf(userNo).goldRushAITableNo || 1;
    this.options.log(`matchmaking ${userNo} is offered scripted opponent ${aiTableNo} in mode ${mode}`);
    this.answer(socket, { PacketType: PacketType.aiBattleRecommend, AiBattleRecommend: { BattleModeType: mode,
      AiBattleToken: `ai-${userNo}-${Date.now().toString(36)}`, AiTableNo: aiTableNo, BattleRule: rule,
      AlertAIBattle: false, GainLadderPoint: true } });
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
