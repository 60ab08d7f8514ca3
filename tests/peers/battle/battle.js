// The battle server on loopback: rooms that the matchmaking peer opens for
// two players, reached over TCP in the client's 10-byte frames. It is a relay
// with the server's rules: it answers the matching request with the room, starts
// the battle once both players asked for it (the room seed's number, the step
// length, the battle clock, the pre-placed units and tiles), stamps each card
// played with the battle time at which both fields make its units, passes the
// removals, tile changes and emoticons on to both, keeps the mana of each player
// and a wave battle's round scores, decides the result and tells each player
// its own gains (gold, crystal points, its cards' trophies, the team scores the
// fields reported), puts each player's deck cards at stake in a win-card
// battle, relays the winner's pick of the loser's, sells the winner the flip of
// the offered cards for win-card coins, answers pings, replays the room's
// answers to a player who rejoins, and ends the battle for the one who stays
// when the other never comes back. It runs no battle of its own; in a
// one-player mode its own opponent plays the units of its deck in turn.
//
// For tests it can cut a player's link: the connection is reset and whatever
// the player sends next goes unanswered until the cut is over. It can also
// stop a room's clock while a player has frozen the battle (as a paused
// application does): the battle time leaves the frozen time out, and the
// freeze and game-start answers carry the total; and it can doubt every
// result, which then counts for neither side.
"use strict";

const fs = require("fs");
const net = require("net");
const path = require("path");
const { encode, decode, frame, splitFrames, packetTypes: T, typeNames } = require("./wire");
const { loadTables } = require("./tables");

const GameStatus = { WAIT: 1, CANCEL: 2, SUCCEED: 3, RECONN: 4 };
const EndType = { COLDGAME: 1, TIMEOUT: 2 };
const ErrorCode = { ROOM_NOT_EXIST: 1004, CLOSE_BY_ANORMAL_ACTIVITY: 1006, SUMMON_FAILED: 1201, SUMMON_NOT_ENOUGH_MANA: 1202,
  TILECHANGE_FAILED: 1301 };
// How long after the refused tile change of `errors` the room is closed.
const kErrorsCloseAfterMs = 3000;
const SummonType = { Unit: 1, Camp: 2, Guardian: 3 };
const kStepTicks = 500000;
// A card's units come into play this long after the server took it, so that
// both fields hear of it before their clocks get there.
const kSpawnDelayMs = 400;
// The clock of a normal battle runs this much past its length.
const kClockExtraMs = 3000;
// How far a field's clock may be from the room's when it reports.
const kClockToleranceMs = 1000;
// How long a player may be away before the battle ends without them.
const kRejoinGraceMs = 8000;
// The tile the server's opponent plays on, counted from its own end: the first one past its camp.
const kBotTile = 1;
// BattleModeType of a wave battle, whose wave decks come onto the field wave by wave.
const kWaveMode = 20;
// BattleModeType of the win-card battles, in which the loser's deck cards are at stake in the winner's pick.
const kWinCardModes = [2, 6, 7, 8, 16, 17];
// WealthType of the win-card coins.
const kPlunderTicket = 300;
const WealthType = { Gold: 1, Card: 3, CrystalPoint: 11 };
const DirectionType = { NONE: 0, Card: 1, BuffWinGoldUp: 4 };
// The gold a won battle gives, before the hot time's buff.
const kWinGold = 20;
// Battle modes whose cards earn trophies.
const kTrophyModes = [12, kWaveMode];
// A winner above this marks a result the server doubts.
const kDoubtTeamStart = 100;
// How long a matching kept waiting waits for its room's answer.
const kMatchingWaitMs = 2000;

class BattlePeer {
  // options: dataDir, log(line), battleSeconds (0: the rule's), cut {userNo, atSeconds, forSeconds},
  // recordDir (where each room's answers are kept), freezeClock (a freeze stops the room's clock),
  // mapEffectCard (the card whose first unit is the battle map's effect each player brings; none when 0),
  // goldBuffItem (the shop item of the hot time's buff on a won battle's gold), doubt (every result doubted),
  // dailyGoldLeft(userNo) (whether the player's daily gold still pays a won battle's gold; always when absent),
  // alter (a BattleAlteration that changes the answers sent to the players),
  // matchingAnswers (how the first matchings of the run are answered, in order: "cancel" calls the
  // battle off, "wait" keeps the player waiting for the room's answer a while longer)
  // resync {userNo, atSeconds} (the server orders that player's field to resynchronise at that second)
  // errors {userNo, atSeconds} (the player's first summon request is refused as short of mana; at that
  // second the server refuses a tile change of that player's, a toast in battle, and three seconds later
  // closes the room for unusual activity, which ends the battle)
  constructor(options) {
    this.options = options;
    this.matchingAnswers = [...(options.matchingAnswers || [])];
    this.tables = loadTables(options.dataDir);
    this.rooms = new Map();
    this.log = options.log;
    this.listeners = [];
    this.endListeners = [];
  }

  listen(host) {
    this.server = net.createServer((socket) => this.accept(socket));
    return new Promise((resolve, reject) => {
      this.server.once("error", reject);
      this.server.listen(0, host, () => resolve(this.server.address().port));
    });
  }

  close() {
    for (const room of this.rooms.values()) clearInterval(room.timer);
    this.server?.close();
  }

  // Called at every change of a room's battle time (the whole seconds).
  onBattleSecond(listener) { this.listeners.push(listener); }

  // Called once a room's result is set, with the room.
  onBattleEnd(listener) { this.endListeners.push(listener); }

  // A room for the two players (account states); its token.
  openRoom(mode, ruleNo, users) {
    const rule = this.tables.rule(ruleNo) || this.tables.rule(1);
    const no = 1000 + this.rooms.size + 1;
    const token = `room-${no}-${Date.now().toString(36)}`;
    const room = {
      no, token, mode, rule, seq: 0, unitSeq: 1, answers: [], startTime: 0, result: null, destroyed: new Set(),
      units: new Map(), reports: new Map(), lastSecond: -1, pausedMs: 0, frozenAt: 0, frozenBy: null,
      teamScores: new Map(), productNo: 0,
      totalPlayMs: (this.options.battleSeconds || rule.battleSeconds) * 1000,
      players: users.map((user, i) => ({ user, team: i === 0 ? 1 : 2, socket: null, wantsStart: Boolean(user.bot),
        mana: rule.baseMana, manaAt: 0, placements: [], lostAt: null, gone: false, bot: Boolean(user.bot), turn: 0,
        played: new Map(),
        winCardCoins: Number((user.wealth || []).find((w) => w.tableNo === kPlunderTicket)?.quantity) || 0 })),
    };
    for (const player of room.players) player.placements = this.placements(room, player.user);
    for (const player of room.players) player.mapEffect = this.mapEffect(room, player.user);
    room.rounds = this.rounds(room);
    this.rooms.set(token, room);
    room.timer = setInterval(() => this.tick(room), 100);
    this.log(`battle room ${no} opened for ${users.map((u) => u.userNo).join(", ")}, token ${token}`);
    return token;
  }

  // The camp and guardians of one player, lanes top to bottom, as its lane deck names them.
  placements(room, user) {
    return [1, 2, 3].map((lane) => {
      const slot = (user.lineDeckSlots || []).find((s) => s.lineType === lane);
      const card = slot && this.tables.card(slot.tableNo);
      if (!card || card.units.length === 0) return { CardTableNo: 0 };
      const unit = { UnitSeq: room.unitSeq++, TableNo: card.units[0].tableNo, Level: 1,
        UnitLinkStat: card.units[0].stat, SummonType: card.summonType };
      room.units.set(unit.UnitSeq, { owner: user.userNo, summonType: card.summonType, returnMana: 0 });
      return { CardTableNo: card.no, Unit: unit };
    });
  }

  // The battle map's effect a player brings (mapEffectCard, the card whose first unit it is); none when not asked for.
  mapEffect(room, user) {
    const card = this.options.mapEffectCard && this.tables.card(this.options.mapEffectCard);
    if (!card || card.units.length === 0) return undefined;
    const unit = { UnitSeq: room.unitSeq++, TableNo: card.units[0].tableNo, Level: 1,
      UnitLinkStat: card.units[0].stat, SummonType: card.summonType };
    room.units.set(unit.UnitSeq, { owner: user.userNo, summonType: card.summonType, returnMana: 0 });
    return unit;
  }

  accept(socket) {
    socket.setNoDelay(true);
    const link = { socket, room: null, player: null, buffer: Buffer.alloc(0), held: [] };
    socket.on("data", (data) => {
      link.buffer = Buffer.concat([link.buffer, data]);
      let frames;
      try {
        [frames, link.buffer] = splitFrames(link.buffer);
      } catch (e) {
        this.log(`battle frame refused: ${e.message}`);
        socket.destroy();
        return;
      }
      for (const f of frames) this.receive(link, f);
    });
    socket.on("error", () => {});
    socket.on("close", () => {
      const { room, player } = link;
      if (!room || !player || player.socket !== socket) return;
      player.socket = null;
      player.lostAt = Date.now();
      this.log(`battle room ${room.no}: ${player.user.userNo} lost its link at ${this.battleMs(room)} ms`);
    });
  }

  // A player of the room whose link is gone from now on, as if it had been
  // lost: back within the grace time, it plays on; else the other wins.
  drop(room, player) {
    player.socket?.destroy();
    player.socket = null;
    player.lostAt = Date.now();
    this.log(`battle room ${room.no}: ${player.user.userNo} dropped out at ${this.battleMs(room)} ms`);
  }

  // The room's battle time: the time since its start, less the time it was frozen.
  battleMs(room) {
    if (!room.startTime) return 0;
    const frozenNow = room.frozenAt ? Date.now() - room.frozenAt : 0;
    return Date.now() - room.startTime - room.pausedMs - frozenNow;
  }

  cutActive(userNo) {
    const cut = this.options.cut;
    return cut && cut.userNo === userNo && cut.startedAt && Date.now() < cut.startedAt + cut.forSeconds * 1000;
  }

  receive(link, f) {
    let request;
    try {
      request = decode("Request", f.body);
    } catch (e) {
      this.log(`battle request undecodable (${typeNames[f.type]}): ${e.message}`);
      return;
    }
    const userNo = link.player ? link.player.user.userNo : request.Matching?.UserNo;
    if (link.held.length > 0 || this.cutActive(userNo)) {
      link.held.push(f);
      if (link.held.length === 1) this.releaseAfterCut(link);
      return;
    }
    this.handle(link, f.type, request);
  }

  // What a cut player sent is answered once the cut is over, in order.
  releaseAfterCut(link) {
    const cut = this.options.cut;
    setTimeout(() => {
      const held = link.held;
      link.held = [];
      if (link.socket.destroyed) return;
      this.log(`battle cut of ${cut.userNo} over: ${held.length} requests answered now`);
      for (const f of held) this.handle(link, f.type, decode("Request", f.body));
    }, Math.max(0, cut.startedAt + cut.forSeconds * 1000 - Date.now()));
  }

  send(socket, type, response) {
    if (!socket || socket.destroyed) return;
    socket.write(frame(type, encode("Response", { Seq: 0, Error: 0, Time: Date.now(), ...response })));
  }

  // An answer to a player of the room, kept in the room's record (when asked
  // for) as the player's field took it: "userNo battle-ms type body-hex".
  // With `alter` the answer goes out as the alteration makes it.
  sendTo(room, player, type, response) {
    const answer = { Seq: 0, Error: 0, Time: Date.now(), ...response };
    const sent = this.options.alter ? this.options.alter.apply(player.user.userNo, type, answer) : [{ type, answer }];
    for (const out of sent) {
      if (!player.socket || !player.socket.writable) return;
      if (out.bytes) {
        if (out.close) player.socket.end(out.bytes);
        else player.socket.write(out.bytes);
        continue;
      }
      const body = encode("Response", out.answer);
      if (this.options.recordDir && out.type !== T.Ping)
        fs.appendFileSync(path.join(this.options.recordDir, `battle-room-${room.no}.txt`),
          `${player.user.userNo} ${this.battleMs(room)} ${out.type} ${body.toString("hex")}\n`);
      player.socket.write(frame(out.type, body));
    }
  }

  // An answer of the room's ordered stream: numbered, kept for rejoins, sent to every player present.
  broadcast(room, type, response) {
    const answer = { ...response, Seq: ++room.seq, Time: Date.now() };
    room.answers.push({ Type: type, Data: answer });
    for (const player of room.players) this.sendTo(room, player, type, answer);
  }

  // One answer of the ordered stream under one number, told to each player in its own words (its own gains).
  broadcastEach(room, type, responseOf) {
    const seq = ++room.seq;
    for (const player of room.players) {
      const answer = { ...responseOf(player), Seq: seq, Time: Date.now() };
      room.answers.push({ Type: type, Data: answer, userNo: player.user.userNo });
      this.sendTo(room, player, type, answer);
    }
  }

  handle(link, type, request) {
    if (type === T.Matching) return this.matching(link, request.Matching || {});
    const { room, player } = link;
    if (type === T.Ping) return this.send(link.socket, T.Ping, { Ping: { HandShake: request.Ping?.HandShake || false } });
    if (!room || !player) return this.log(`battle ${typeNames[type]} before matching: dropped`);
    switch (type) {
      case T.GameStart: return this.gameStart(room, player, request.GameStart || {});
      case T.UnitSummon: return this.summon(room, player, request.UnitSummon || {});
      case T.DestroyUnit: return this.destroy(room, player, request.DestroyUnit || {});
      case T.TileChange: {
        const change = request.TileChange || {};
        this.log(`battle room ${room.no}: ${player.user.userNo} reports tile ${change.LineIdx}/${change.TileIdx} to ${change.OwnerUserNo} at ${change.PlayTime} ms`);
        return this.broadcast(room, T.TileChange, { TileChange: { OwnerUserNo: change.OwnerUserNo, LineIdx: change.LineIdx,
          TileIdx: change.TileIdx, ChangedTime: change.PlayTime } });
      }
      case T.Freeze: return this.freeze(room, player, request.Freeze?.Freeze || false);
      case T.GameResult: return this.resultRequest(room, player, request.GameResult || {});
      case T.PlunderCard: return this.plunder(room, player, request.PlunderCard || {});
      case T.PlunderCardFlip: return this.flip(room, player, request.PlunderCardFlip || {});
      case T.BattleHealthCheck: return this.report(room, player, request.BattleHealthCheck || {}, !link.replaying);
      case T.Emoticon: {
        const e = request.Emoticon || {};
        return this.broadcast(room, T.Emoticon, { Emoticon: { UserNo: player.user.userNo, EmoticonIdx: e.EmoticonIdx,
          EmoticonTableNo: e.EmoticonTableNo } });
      }
      case T.Leave: return this.broadcast(room, T.Leave, { Leave: { UserNo: player.user.userNo } });
      case T.Resync:
        // The requests the player made while catching up, in the order made.
        this.log(`battle room ${room.no}: ${player.user.userNo} resyncs with ${(request.Resync?.Requests || []).length} held requests at ${this.battleMs(room)} ms`);
        link.replaying = true;
        for (const held of request.Resync?.Requests || []) if (held.Data) this.handle(link, held.Type, held.Data);
        link.replaying = false;
        return;
      default: return this.log(`battle ${typeNames[type] || type} from ${player.user.userNo}: not handled`);
    }
  }

  matching(link, matching, answerNow = false) {
    const room = this.rooms.get(matching.Token || "");
    const player = room && room.players.find((p) => p.user.userNo === matching.UserNo);
    if (!player || player.gone) {
      this.log(`battle matching of ${matching.UserNo} refused: no such room`);
      return this.send(link.socket, T.Matching, { Error: ErrorCode.ROOM_NOT_EXIST });
    }
    if (player.socket && player.socket !== link.socket) player.socket.destroy();
    link.room = room;
    link.player = player;
    player.socket = link.socket;
    player.lostAt = null;
    const rejoining = room.startTime > 0;
    const scripted = rejoining || answerNow ? undefined : this.matchingAnswers.shift();
    if (scripted === "cancel") {
      this.log(`battle room ${room.no}: matching of ${player.user.userNo} cancelled`);
      return this.sendTo(room, player, T.Matching, { Matching: { RoomNo: room.no, Status: GameStatus.CANCEL, BattleType: room.mode } });
    }
    if (scripted === "wait") {
      this.log(`battle room ${room.no}: matching of ${player.user.userNo} kept waiting`);
      this.sendTo(room, player, T.Matching, { Matching: { RoomNo: room.no, Status: GameStatus.WAIT, BattleType: room.mode } });
      return setTimeout(() => { if (!link.socket.destroyed) this.matching(link, matching, true); }, kMatchingWaitMs);
    }
    this.log(`battle room ${room.no}: ${player.user.userNo} ${rejoining ? "rejoined" : "joined"}, last seq ${room.seq}`);
    this.sendTo(room, player, T.Matching, { Matching: {
      RoomNo: room.no,
      Users: room.players.map((p) => this.userRecord(room, p)),
      Kingdoms: this.kingdomRecords(room),
      LastPacketSeq: rejoining ? room.seq : 0,
      StageNo: room.rule.stageNo,
      Status: rejoining ? GameStatus.RECONN : GameStatus.SUCCEED,
      BattleType: room.mode,
    } });
  }

  userRecord(room, p) {
    const u = p.user;
    const cards = this.givenCards(room, u).map((c) => ({ CardNo: c.no, TableNo: c.tableNo, Level: Number(c.level), Qty: Number(c.quantity), Rank: Number(c.rank),
        Trophy: Number(c.trophy) }));
    const emoticon = (u.emoticons || []).find((e) => e.used);
    return { UserNo: u.userNo, Nick: u.nick, Level: u.level || 1, Tier: u.tier || 0, LadderPoint: u.trophyInfo?.point || 0,
      Cards: cards, Location: u.location || 0, Emoticon: emoticon ? emoticon.tableNo : 0,
      PlacementUnits: p.placements, MapEffectUnit: p.mapEffect, KingdomNo: Number(u.kingdomNo) || 0, UserType: 2, Team: p.team,
      Waves: room.mode === kWaveMode ? this.waveCards(u) : [], WinningStreakCount: Number(u.winningStreakCount) || 0,
      PlunderAbleCards: kWinCardModes.includes(room.mode) ? cards.map(({ CardNo, TableNo, Level, Qty }) => ({ CardNo, TableNo, Level, Qty })) : [],
      WinCardLevel: Number(u.winCardLevel) || 0, WinCardPoint: Number(u.winCardPoint) || 0 };
  }

  // The kingdoms of the room's players, one record each, as their accounts name them.
  kingdomRecords(room) {
    const kingdoms = new Map();
    for (const { user: u } of room.players) {
      const no = Number(u.kingdomNo) || 0;
      if (no === 0 || kingdoms.has(no)) continue;
      kingdoms.set(no, { KingdomNo: no, KingdomName: u.kingdomName || "", KingdomLevel: Number(u.kingdomLevel) || 1,
        RoundScore: Number(u.kingdomRoundScore) || 0, SeasonScore: 0,
        KingdomMarkSymbol: Number(u.kingdomMarkSymbol) || 0, KingdomMarkSymbolColor: Number(u.kingdomMarkSymbolColor) || 0,
        KingdomMarkPattern: Number(u.kingdomMarkPattern) || 0, KingdomMarkPatternColor: Number(u.kingdomMarkPatternColor) || 0,
        KingdomMarkBorder: Number(u.kingdomMarkBorder) || 0 });
    }
    return [...kingdoms.values()];
  }

  // A player's wave deck as the fields list it: the card numbers of each wave.
  waveCards(user) {
    const waveNos = [...new Set((user.waves || []).map((w) => w.waveNo))].sort((a, b) => a - b);
    return waveNos.map((WaveNo) => ({ WaveNo, CardNos: user.waves.filter((w) => w.waveNo === WaveNo).map((w) => w.cardNo) }));
  }

  gameStart(room, player, request) {
    player.wantsStart = true;
    if (room.startTime === 0) {
      if (!room.players.every((p) => p.wantsStart)) return;
      if (this.options.cancelStart) {
        // The game is called off before it starts: the players are told so and the room is closed.
        this.log(`battle room ${room.no} cancelled`);
        for (const p of room.players) this.sendTo(room, p, T.GameStart, { GameStart: { Status: GameStatus.CANCEL } });
        return;
      }
      room.startTime = Date.now();
      this.log(`battle room ${room.no} started: ${room.totalPlayMs} ms, seed ${room.no + room.players.reduce((s, p) => s + p.user.userNo, 0)} + ${room.startTime}`);
      for (const p of room.players) this.sendGameStart(room, p, 0);
      return;
    }
    this.sendGameStart(room, player, request.LastPacketSeq || 0);
  }

  sendGameStart(room, player, lastSeq) {
    const other = room.players.find((p) => p !== player);
    const lines = (side) => room.rule.lanes.map((lane, i) => ({ LineIdx: i, TileIdxs: lane.tiles[side] }));
    const fixed = (side) => room.rule.lanes.map((lane, i) => ({ LineIdx: i, TileIdxs: lane.fixed[side] }));
    // The tiles are those of the battle's start: a rejoining field builds its
    // battle again from the start with the room's answers.
    this.sendTo(room, player, T.GameStart, { GameStart: {
      StartTime: room.startTime, UserNo: player.user.userNo, Mana: this.manaNow(room, player), Team: player.team,
      Status: GameStatus.SUCCEED,
      AlliesUnits: player.placements, EnemiesUnits: other.placements,
      AlliesMapEffectUnit: player.mapEffect, EnemiesMapEffectUnit: other.mapEffect,
      AlliesLines: lines(0), EnemiesLines: lines(1), AlliesFixedLines: fixed(0), EnemiesFixedLines: fixed(1),
      TotalPauseDuration: room.pausedMs,
      // Of the answers told to each player in its own words, only its own.
      Responses: lastSeq ? room.answers.filter((a) => a.Data.Seq <= lastSeq &&
        (a.userNo === undefined || a.userNo === player.user.userNo)) : [],
      SyncTicks: kStepTicks, TotalPlayTime: room.totalPlayMs, BattleRounds: this.rounds(room),
    } });
  }

  // A wave battle's rounds, one a wave of its rule, in battle milliseconds, each team's score still 0.
  rounds(room) {
    if (room.mode !== kWaveMode) return [];
    return this.tables.waves(room.rule.no).map((wave) => ({ RoundNo: wave.no, StartTime: wave.startSeconds * 1000,
      EndTime: wave.endSeconds * 1000, Scores: [1, 2].map((TeamDir) => ({ TeamDir, Score: 0, BonusScore: 0 })) }));
  }

  // Mana grows with the battle clock as on the field: faster in the burning
  // time at the end, never above the rule's most.
  manaNow(room, player) {
    const now = this.battleMs(room);
    const rule = room.rule;
    const burningFrom = room.totalPlayMs + kClockExtraMs - rule.burningSeconds * 1000;
    const grow = (from, to, rate) => (to > from ? ((to - from) / 1000) * rate : 0);
    const at = player.manaAt;
    player.mana = Math.min(rule.maxMana, player.mana +
      grow(at, Math.min(now, burningFrom), rule.increaseMana) + grow(Math.max(at, burningFrom), now, rule.burningIncreaseMana));
    player.manaAt = now;
    return player.mana;
  }

  // The battle clock stops here only when asked to (freezeClock); otherwise
  // both fields keep to the server's running time. The player who froze the
  // battle runs it again; the answer carries the time frozen so far.
  freeze(room, player, frozen) {
    const userNo = player.user.userNo;
    if (this.options.freezeClock && room.startTime && !room.result) {
      if (frozen && !room.frozenAt) {
        room.frozenAt = Date.now();
        room.frozenBy = player;
        this.log(`battle room ${room.no}: ${userNo} freezes the battle at ${this.battleMs(room)} ms`);
      } else if (!frozen && room.frozenBy === player) {
        room.pausedMs += Date.now() - room.frozenAt;
        room.frozenAt = 0;
        room.frozenBy = null;
        this.log(`battle room ${room.no}: ${userNo} resumes the battle at ${this.battleMs(room)} ms, ` +
          `${room.pausedMs} ms frozen in all`);
      }
    }
    this.sendTo(room, player, T.Freeze, { Freeze: { Freeze: frozen, TotalPauseDuration: room.pausedMs,
      Mana: this.manaNow(room, player) } });
  }

  summon(room, player, request) {
    const deckCard = (player.user.cards || []).find((c) => c.no === request.CardNo);
    const card = deckCard && this.tables.card(deckCard.tableNo);
    if (!card || room.result) return this.sendTo(room, player, T.UnitSummon, { Error: ErrorCode.SUMMON_FAILED });
    const mana = this.manaNow(room, player);
    const errors = this.options.errors;
    if (errors && errors.userNo === player.user.userNo && !errors.summonRefused) {
      errors.summonRefused = true;
      this.log(`battle room ${room.no}: a summon of ${errors.userNo} refused at ${this.battleMs(room)} ms`);
      return this.sendTo(room, player, T.UnitSummon, { Error: ErrorCode.SUMMON_NOT_ENOUGH_MANA });
    }
    if (mana < card.cost) return this.sendTo(room, player, T.UnitSummon, { Error: ErrorCode.SUMMON_NOT_ENOUGH_MANA });
    this.play(room, player, deckCard, card, request.LineIdx, request.TileIdx);
  }

  // A card paid for (a wave deck's cards are not) and its units made, told to every field.
  play(room, player, deckCard, card, lineIdx, tileIdx, paid = true) {
    const userNo = player.user.userNo;
    player.played.set(deckCard.no, deckCard);
    player.mana = this.manaNow(room, player) - (paid ? card.cost : 0);
    const units = card.units.map((u) => {
      const unit = { UnitSeq: room.unitSeq++, TableNo: u.tableNo, Level: Number(deckCard.level), UnitLinkStat: u.stat,
        SummonType: card.summonType };
      room.units.set(unit.UnitSeq, { owner: userNo, summonType: card.summonType, returnMana: u.returnMana });
      return unit;
    });
    this.log(`battle room ${room.no}: ${userNo} plays card ${card.no} on lane ${lineIdx} tile ${tileIdx} at ${this.battleMs(room)} ms`);
    this.broadcast(room, T.UnitSummon, { UnitSummon: {
      UserNo: userNo, CardNo: deckCard.no, TableNo: card.no, Units: units, LineIdx: lineIdx,
      TileIdx: tileIdx, SpawnTime: this.battleMs(room) + kSpawnDelayMs, CurrMana: player.mana,
    } });
  }

  // The server's own opponent of a one-player mode: it plays the units of its
  // deck in turn, lane after lane, on its first placeable tile, whenever its
  // mana pays for the next one.
  botTurn(room, bot) {
    const deck = this.deckCards(bot.user).map((c) => ({ deckCard: c, card: this.tables.card(c.tableNo) }))
      .filter(({ card }) => card && card.summonType === SummonType.Unit && card.units.length > 0);
    if (deck.length === 0) return;
    const next = deck[bot.turn % deck.length];
    if (this.manaNow(room, bot) < next.card.cost) return;
    this.play(room, bot, next.deckCard, next.card, bot.turn % room.rule.lanes.length, kBotTile);
    bot.turn += 1;
  }

  // A wave battle's wave starts: every player's wave deck of that wave comes
  // onto its lanes and tiles.
  waveTurn(room, second) {
    const wave = this.tables.waves(room.rule.no).find((w) => w.startSeconds === second);
    if (!wave) return;
    this.log(`battle room ${room.no}: wave ${wave.no} starts at ${second} s`);
    for (const player of room.players)
      for (const placed of (player.user.waves || []).filter((w) => w.waveNo === wave.no)) {
        // Only a card the player's record listed: the field drops any other.
        const deckCard = this.givenCards(room, player.user).find((c) => c.no === placed.cardNo);
        const card = deckCard && this.tables.card(deckCard.tableNo);
        if (card) this.play(room, player, deckCard, card, placed.lineIdx, placed.tileIdx, false);
      }
  }

  // The cards a player's record gives it: its deck, and in a wave battle the
  // cards of its wave deck too.
  givenCards(room, user) {
    const cards = this.deckCards(user);
    if (room.mode !== kWaveMode) return cards;
    const waveNos = new Set((user.waves || []).map((w) => w.cardNo));
    const waveCards = (user.cards || []).filter((c) => waveNos.has(c.no) && !cards.includes(c));
    return [...cards, ...waveCards];
  }

  deckCards(user) {
    const deck = (user.decks || []).find((d) => d.idx === user.selectedDeckIdx) || (user.decks || [])[0] || { cards: [] };
    return deck.cards.map(({ cardNo }) => (user.cards || []).find((c) => c.no === cardNo)).filter(Boolean);
  }

  // Both fields report each removal; the first report counts.
  destroy(room, player, request) {
    const unit = room.units.get(request.UnitSeq);
    if (!unit || room.destroyed.has(request.UnitSeq)) return;
    room.destroyed.add(request.UnitSeq);
    unit.destroyedBy = request.DestroyUserNo;
    unit.destroyedAt = request.PlayTime;
    let returnMana = 0;
    const owner = room.players.find((p) => p.user.userNo === unit.owner);
    if (request.DestroyType === 1 && unit.returnMana > 0 && owner) {
      owner.mana = Math.min(room.rule.maxMana, this.manaNow(room, owner) + unit.returnMana);
      returnMana = owner.mana;
    }
    this.broadcast(room, T.DestroyUnit, { DestroyUnit: {
      DestroyUserNo: request.DestroyUserNo, UnitSeq: request.UnitSeq, SummonType: unit.summonType,
      ReturnUserNo: unit.owner, ReturnMana: returnMana, DestroyType: request.DestroyType,
      BattleRound: this.scoreRound(room, unit, request),
    } });
  }

  // A wave battle's round with its scores after a removal: a guardian destroyed gives the destroying side
  // the wave rule's bonus in the round the report names (else the round running now). None outside wave
  // battles.
  scoreRound(room, unit, request) {
    if (room.mode !== kWaveMode) return undefined;
    const now = this.battleMs(room);
    const round = room.rounds.find((r) => r.RoundNo === request.RoundNo) ||
      room.rounds.find((r) => r.StartTime <= now && now <= r.EndTime) || room.rounds.filter((r) => r.StartTime <= now).pop();
    if (!round) return undefined;
    const destroyer = room.players.find((p) => p.user.userNo === request.DestroyUserNo);
    if (unit.summonType === SummonType.Guardian && destroyer) {
      const score = round.Scores.find((s) => s.TeamDir === destroyer.team);
      score.BonusScore += this.tables.waveGuardianBonus(room.rule.no);
      this.log(`battle room ${room.no}: round ${round.RoundNo} scores ` +
        round.Scores.map((s) => `${s.TeamDir}:${s.Score}+${s.BonusScore}`).join(" "));
    }
    return round;
  }

  // A field's report of its battle at a time of its clock (sent live, not in a
  // resync's held requests, when `live`): the clock is checked against the room's.
  report(room, player, check, live) {
    const at = check.PlayTime;
    const behindMs = Math.round(this.battleMs(room) - at / 10000);
    if (live && Math.abs(behindMs) > kClockToleranceMs)
      this.log(`battle room ${room.no}: the clock of ${player.user.userNo} is ${Math.abs(behindMs)} ms ` +
        `${behindMs > 0 ? "behind" : "ahead of"} the room's at ${at / 10000} ms`);
    const seen = room.reports.get(at);
    const mine = { userNo: player.user.userNo, team: player.team, allies: check.AlliesTileCount,
      enemies: check.EnemiesTileCount, hp: check.PlacementUnitStats.map((s) => `${s.UnitSeq}:${s.Hp}`).sort().join(",") };
    if (!seen) return room.reports.set(at, mine);
    if (seen.userNo === mine.userNo) return;
    // The two fields at one battle time: the same tiles seen from each side, the same pre-placed units.
    if (seen.allies !== mine.enemies || seen.enemies !== mine.allies || seen.hp !== mine.hp)
      this.log(`battle room ${room.no}: the fields disagree at ${at / 10000} ms: ${JSON.stringify([seen, mine])}`);
  }

  // The side that took more of the other's pre-placed units wins a battle
  // that ran out of time; then the side with more tiles; else a draw.
  timeoutWinner(room) {
    const lost = new Map(room.players.map((p) => [p.team, 0]));
    for (const seq of room.destroyed) {
      const unit = room.units.get(seq);
      if (unit.summonType !== SummonType.Camp && unit.summonType !== SummonType.Guardian) continue;
      const owner = room.players.find((p) => p.user.userNo === unit.owner);
      lost.set(owner.team, lost.get(owner.team) + 1);
    }
    if (lost.get(1) !== lost.get(2)) return lost.get(1) < lost.get(2) ? 1 : 2;
    const last = [...room.reports.values()].pop();
    if (last && last.allies !== last.enemies) return last.allies > last.enemies ? last.team : 3 - last.team;
    return 0;
  }

  resultRequest(room, player, request) {
    if (room.result) return;
    // The sides' wave scores as the first field to end reported them.
    if (room.teamScores.size === 0 && (request.Scores || []).length > 0) {
      for (const score of request.Scores) room.teamScores.set(score.TeamDir, score.Score);
      this.log(`battle room ${room.no}: ${player.user.userNo} reports the team scores ` +
        request.Scores.map((s) => `${s.TeamDir}:${s.Score}`).join(" "));
    }
    if (request.EndType === EndType.COLDGAME) {
      const camp = [...room.destroyed].map((seq) => room.units.get(seq)).find((u) => u.summonType === SummonType.Camp);
      if (!camp) return this.log(`battle room ${room.no}: a cold-game result without a fallen camp: refused`);
      const loser = room.players.find((p) => p.user.userNo === camp.owner);
      return this.endBattle(room, 3 - loser.team, EndType.COLDGAME, camp.destroyedAt);
    }
    this.endBattle(room, this.timeoutWinner(room), EndType.TIMEOUT, room.totalPlayMs + kClockExtraMs);
  }

  // A win-card battle's pick after its result: the winner's choice goes to
  // both fields, and a final one ends the pick for good. The server's own opponent
  // takes nothing, so a player who lost to it hears so when its time is up.
  plunder(room, player, pick) {
    const userNo = player.user.userNo;
    if (!room.result) return this.log(`battle room ${room.no}: a pick of ${userNo} before the result: dropped`);
    const won = player.team === room.result.winnerTeam;
    if (!won && !room.players.some((p) => p.bot && p.team === room.result.winnerTeam))
      return this.log(`battle room ${room.no}: ${userNo} waits for the winner's pick`);
    if (room.pickDone) return this.log(`battle room ${room.no}: a pick of ${userNo} after the final one: dropped`);
    const tableNo = won ? pick.PlunderCardTableNo || 0 : 0;
    const selected = won ? Boolean(pick.Selected) : true;
    room.pickDone = selected;
    this.log(`battle room ${room.no}: the winner ${selected ? "takes" : "points at"} card ${tableNo}`);
    const qty = selected && tableNo > 0 ? 1 : 0;
    // A final pick moves one copy of the card from the loser's holdings to the winner's.
    this.broadcastEach(room, T.PlunderCard, (p) => ({ PlunderCard: { PlunderCardTableNo: tableNo, PlunderCardQty: qty,
      ExchangeGold: 0, Selected: selected, Products: qty === 0 || p.bot ? [] : [this.product(room, WealthType.Card, tableNo,
        DirectionType.Card, p.team === room.result.winnerTeam ? qty : -qty)] } }));
  }

  product(room, wealthType, subValue, directionType, delta) {
    return { No: ++room.productNo, WealthType: wealthType, SubValue: subValue, DirectionType: directionType,
      DeltaQuantity: delta };
  }

  // What one player's result tells it: the team scores as the fields gave them (the winner's first, on a
  // draw its own), and its gains: gold and crystal points for a win (the gold with the hot time's buff, none
  // once the player's daily gold is used up) and its played cards' trophies in the modes that count them. A
  // doubted result grants nothing.
  gains(room, player) {
    const { winnerTeam, doubted } = room.result;
    const outcome = winnerTeam === player.team ? "win" : winnerTeam === 3 - player.team ? "lose" : "draw";
    const scoreOf = (team) => room.teamScores.get(team) || 0;
    const scoredTeam = winnerTeam === 1 || winnerTeam === 2 ? winnerTeam : player.team;
    const gains = { WinScore: scoreOf(scoredTeam), LoseScore: scoreOf(3 - scoredTeam), GoldRewardQty: 0, Products: [],
      CardTrophyRewards: [] };
    if (doubted || player.bot) return gains;
    if (outcome === "win") {
      if (!this.options.dailyGoldLeft || this.options.dailyGoldLeft(player.user.userNo)) {
        const buffGold = Math.floor(kWinGold * this.tables.buffShare(this.options.goldBuffItem || 0));
        gains.GoldRewardQty = kWinGold;
        gains.Products.push(this.product(room, WealthType.Gold, 0, DirectionType.NONE, kWinGold));
        if (buffGold > 0) gains.Products.push(this.product(room, WealthType.Gold, 0, DirectionType.BuffWinGoldUp, buffGold));
      }
      const crystals = this.tables.crystalPoints(Number(player.user.tier) || 0);
      if (crystals > 0) gains.Products.push(this.product(room, WealthType.CrystalPoint, 0, DirectionType.NONE, crystals));
    }
    if (kTrophyModes.includes(room.mode))
      gains.CardTrophyRewards = [...player.played.values()].map((c) => ({ CardNo: c.no,
        Trophy: this.tables.cardTrophy(Number(c.trophy) || 0, outcome), AdditionalTrophy: 0 }));
    return gains;
  }

  // The flip of the offered cards, once a pick and only the winner's, while
  // the pick is open: paid with the winner's win-card coins at the mode's
  // price. The answer goes to the one who asked: the coins left, or Check 0
  // for a flip refused.
  flip(room, player, request) {
    const userNo = player.user.userNo;
    const price = this.tables.ticketsUsed(room.mode);
    const refusal = !room.result ? "before the result" : player.team !== room.result.winnerTeam ? "not the winner's"
      : room.pickDone ? "after the pick" : room.flipped ? "a second flip" : price < 0 ? "no win-card mode"
      : player.winCardCoins < price ? `${player.winCardCoins} coins for a price of ${price}` : "";
    if (refusal) {
      this.log(`battle room ${room.no}: the flip of ${userNo} (grade ${request.CardGrade}) refused: ${refusal}`);
      return this.sendTo(room, player, T.PlunderCardFlip, { PlunderCardFlip: { Check: 0, RemainPlunderTicket: 0 } });
    }
    room.flipped = true;
    player.winCardCoins -= price;
    this.log(`battle room ${room.no}: ${userNo} flips the offered cards (grade ${request.CardGrade}) for ${price}, ` +
      `${player.winCardCoins} coins left`);
    this.sendTo(room, player, T.PlunderCardFlip, { PlunderCardFlip: { Check: 1,
      RemainPlunderTicket: player.winCardCoins } });
  }

  // The answers of `errors` that carry an error code, outside the room's ordered stream (Seq 0): a refused
  // tile change, then the room closed.
  sendErrors(room, now) {
    const errors = this.options.errors;
    const player = errors && room.players.find((p) => p.user.userNo === errors.userNo);
    if (!player || !player.socket) return;
    if (!errors.refusedAt && now >= errors.atSeconds * 1000) {
      errors.refusedAt = now;
      this.log(`battle room ${room.no}: a tile change of ${errors.userNo} refused at ${now} ms`);
      this.sendTo(room, player, T.TileChange, { Error: ErrorCode.TILECHANGE_FAILED });
    }
    if (errors.refusedAt && !errors.closedAt && now >= errors.refusedAt + kErrorsCloseAfterMs) {
      errors.closedAt = now;
      this.log(`battle room ${room.no}: closed for ${errors.userNo} after unusual activity at ${now} ms`);
      this.sendTo(room, player, T.UnitSummon, { Error: ErrorCode.CLOSE_BY_ANORMAL_ACTIVITY });
    }
  }

  endBattle(room, decidedTeam, endType, endTime) {
    const doubted = Boolean(this.options.doubt);
    // A doubted result names the side it would have given, above the start of the doubtful range.
    const winnerTeam = doubted ? kDoubtTeamStart + (decidedTeam || 1) : decidedTeam;
    room.result = { winnerTeam, endType, endTime, doubted };
    this.log(`battle room ${room.no} ended: winner team ${winnerTeam}, end type ${endType}, end time ${endTime} ms`);
    const serverEndTime = Date.now();
    this.broadcastEach(room, T.GameResult, (player) => {
      const gains = this.gains(room, player);
      if (!player.bot)
        this.log(`battle room ${room.no}: ${player.user.userNo} gains gold ${gains.GoldRewardQty}, products ` +
          `${gains.Products.map((p) => `${p.WealthType}/${p.DirectionType}:${p.DeltaQuantity}`).join(" ") || "none"}, ` +
          `card trophies ${gains.CardTrophyRewards.map((c) => `${c.CardNo}:${c.Trophy}`).join(" ") || "none"}, ` +
          `scores ${gains.WinScore}/${gains.LoseScore}`);
      return { GameResult: { EndTime: endTime, Status: GameStatus.SUCCEED, WinTeamDir: winnerTeam, EndType: endType,
        BattleType: room.mode, BattleRule: room.rule.no, ServerEndTime: serverEndTime, ...gains } };
    });
    clearInterval(room.timer);
    for (const listener of this.endListeners) listener(room);
  }

  tick(room) {
    const cut = this.options.cut;
    const now = this.battleMs(room);
    if (!room.startTime || room.result) return;
    const second = Math.floor(now / 1000);
    if (second !== room.lastSecond) {
      room.lastSecond = second;
      for (const listener of this.listeners) listener(room, second);
      if (room.mode === kWaveMode) this.waveTurn(room, second);
      for (const bot of room.players.filter((p) => p.bot && p.lostAt === null)) this.botTurn(room, bot);
    }
    if (cut && !cut.startedAt && now >= cut.atSeconds * 1000) {
      const player = room.players.find((p) => p.user.userNo === cut.userNo);
      if (player && player.socket) {
        cut.startedAt = Date.now();
        this.log(`battle room ${room.no}: the link of ${cut.userNo} cut at ${now} ms for ${cut.forSeconds} s`);
        player.socket.resetAndDestroy();
      }
    }
    // The server's order to resynchronise, once: the field rebuilds itself
    // from the battle's start with the answers it has applied. It goes out
    // twice under one Seq, as a resent answer does; the field drops the repeat.
    const resync = this.options.resync;
    if (resync && !resync.sentAt && now >= resync.atSeconds * 1000) {
      const player = room.players.find((p) => p.user.userNo === resync.userNo);
      if (player && player.socket) {
        resync.sentAt = Date.now();
        this.log(`battle room ${room.no}: ${resync.userNo} is told to resync at ${now} ms`);
        const order = { Resync: {}, Seq: ++room.seq, Time: Date.now() };
        this.sendTo(room, player, T.Resync, order);
        this.sendTo(room, player, T.Resync, order);
      }
    }
    this.sendErrors(room, now);
    // A player away past the grace time has left: the other wins.
    for (const player of room.players) {
      if (player.gone || player.lostAt === null || Date.now() - player.lostAt < kRejoinGraceMs) continue;
      player.gone = true;
      this.broadcast(room, T.Leave, { Leave: { UserNo: player.user.userNo } });
      const stayer = room.players.find((p) => !p.gone);
      if (stayer) this.endBattle(room, stayer.team, EndType.COLDGAME, now);
      return;
    }
    // A battle whose players both stopped asking ends with the clock.
    if (now > room.totalPlayMs + kClockExtraMs + kRejoinGraceMs)
      this.endBattle(room, this.timeoutWinner(room), EndType.TIMEOUT, room.totalPlayMs + kClockExtraMs);
  }
}

module.exports = { BattlePeer, kWinCardModes };
