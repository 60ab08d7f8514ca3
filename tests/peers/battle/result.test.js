// The battle peer's answers carry what a server grants: each player's own
// gains in its result (the win's gold with the hot time's buff, none once its daily gold is used up, the tier's
// crystal points, the played cards' trophies, the team scores the fields
// reported), nothing for a doubted result, the copy a final pick moves, and
// a wave round's bonus for a destroyed guardian.
'use strict';
const assert = require('assert');
const path = require('path');
const { packetTypes: T } = require('./wire');
const { Link } = require('./link');
const { BattlePeer } = require('./battle');

const kLeague = 12;
const kWave = 20;
const kWinCard = 6;
const kTraining = 1;
const kWinner = 70000001;
const kLoser = 70000002;
const kGoldBuffItem = 15; // its buff adds a fifth

// A player of tier 3 whose deck holds one card of 0 trophies (number userNo + 1, table 101), with guardians
// on the top and bottom lanes and its camp in the middle.
const user = (userNo) => ({ userNo, nick: `P${userNo}`, tier: 3, selectedDeckIdx: 0,
  cards: [{ no: userNo + 1, tableNo: 101, level: 1, quantity: 1, rank: 1, trophy: 0 }],
  decks: [{ idx: 0, cards: [{ cardNo: userNo + 1 }] }], lineDeckSlots: [[1, 115], [2, 116], [3, 115]].map(([lineType, tableNo]) => ({ lineType, tableNo })) });

// A battle of `mode` in which both play their card, the winner's field holds more tiles, and the winner
// reports `scores` in its result request; then what the case asks for after the result.
async function battle({ mode, doubt = false, scores = [], after, dailyGoldLeft }) {
  const lines = [];
  const peer = new BattlePeer({ dataDir: path.join(__dirname, '../../../data'), log: (line) => lines.push(line),
    goldBuffItem: kGoldBuffItem, doubt, dailyGoldLeft });
  const port = await peer.listen('127.0.0.1');
  const token = peer.openRoom(mode, mode === kWave ? 2 : 1, [user(kWinner), user(kLoser)]);
  const room = [...peer.rooms.values()][0];
  for (const p of room.players) p.mana = 10;
  const links = { [kWinner]: new Link(port), [kLoser]: new Link(port) };
  const both = Object.values(links);
  try {
    for (const [userNo, link] of Object.entries(links)) link.send(T.Matching, 'Matching', { UserNo: Number(userNo), Token: token });
    await Promise.all(both.map((link) => link.next(T.Matching)));
    for (const link of both) link.send(T.GameStart, 'GameStart', {});
    await Promise.all(both.map((link) => link.next(T.GameStart)));
    for (const [userNo, link] of Object.entries(links)) {
      link.send(T.UnitSummon, 'UnitSummon', { CardNo: Number(userNo) + 1, LineIdx: 0, TileIdx: 1 });
      await link.next(T.UnitSummon);
    }
    const mid = after && after.beforeResult ? await after.beforeResult(room, links) : undefined;
    links[kWinner].send(T.BattleHealthCheck, 'BattleHealthCheck', { AlliesTileCount: 5, EnemiesTileCount: 3, PlayTime: 10000 });
    links[kWinner].send(T.GameResult, 'GameResult', { EndType: 2, Scores: scores });
    const [won, lost] = await Promise.all(both.map((link) => link.next(T.GameResult)));
    const picks = after && after.pick ? await after.pick(links) : undefined;
    return { won: won.GameResult, lost: lost.GameResult, picks, mid, lines };
  } finally {
    for (const link of both) link.socket.destroy();
    peer.close();
  }
}

const kinds = (products) => products.map((p) => [p.WealthType, p.SubValue, p.DirectionType, p.DeltaQuantity]);

async function main() {
  // The win's gold (20) with a fifth for the buff, and tier 3's crystal points; the loser gains nothing.
  // Only a trophy mode counts the played cards' trophies, by the outcome.
  const cases = [
    [kLeague, [[kWinner + 1, 30]], [[kLoser + 1, -20]]],
    [kTraining, [], []],
  ];
  for (const [mode, wonTrophies, lostTrophies] of cases) {
    const { won, lost } = await battle({ mode });
    assert.strictEqual(won.WinTeamDir, 1, `mode ${mode}`);
    assert.strictEqual(won.GoldRewardQty, 20);
    assert.deepStrictEqual(kinds(won.Products), [[1, 0, 0, 20], [1, 0, 4, 4], [11, 0, 0, 30]], `mode ${mode}`);
    assert.deepStrictEqual([lost.GoldRewardQty, lost.Products], [0, []], `mode ${mode}`);
    assert.deepStrictEqual(won.CardTrophyRewards.map((c) => [c.CardNo, c.Trophy]), wonTrophies, `mode ${mode}`);
    assert.deepStrictEqual(lost.CardTrophyRewards.map((c) => [c.CardNo, c.Trophy]), lostTrophies, `mode ${mode}`);
  }

  // The winner's daily gold used up: the win pays its crystal points and no gold.
  const spent = await battle({ mode: kLeague, dailyGoldLeft: (userNo) => userNo !== kWinner });
  assert.deepStrictEqual([spent.won.GoldRewardQty, kinds(spent.won.Products)], [0, [[11, 0, 0, 30]]]);

  // The team scores the first field reported: the winner's total first, for both players.
  const scored = await battle({ mode: kWave, scores: [{ TeamDir: 1, Score: 700 }, { TeamDir: 2, Score: 250 }] });
  for (const result of [scored.won, scored.lost]) assert.deepStrictEqual([result.WinScore, result.LoseScore], [700, 250]);
  assert.ok(scored.lines.some((l) => l.endsWith(': 70000001 reports the team scores 1:700 2:250')), scored.lines.join('\n'));

  // A doubted result names its side above 100 and gains nothing; on a draw's terms each side's score comes first.
  const doubted = await battle({ mode: kLeague, doubt: true, scores: [{ TeamDir: 1, Score: 9 }, { TeamDir: 2, Score: 4 }] });
  for (const result of [doubted.won, doubted.lost]) {
    assert.strictEqual(result.WinTeamDir, 101);
    assert.deepStrictEqual([result.GoldRewardQty, result.Products, result.CardTrophyRewards], [0, [], []]);
  }
  assert.deepStrictEqual([doubted.won.WinScore, doubted.won.LoseScore], [9, 4]);
  assert.deepStrictEqual([doubted.lost.WinScore, doubted.lost.LoseScore], [4, 9]);

  // A final pick moves one copy: a gain to the winner, a loss to the loser; a pointing pick moves none.
  const picked = await battle({ mode: kWinCard, after: { pick: async (links) => {
    const answers = [];
    for (const selected of [false, true]) {
      links[kWinner].send(T.PlunderCard, 'PlunderCard', { PlunderCardTableNo: 101, Selected: selected });
      answers.push(await Promise.all([kWinner, kLoser].map((no) => links[no].next(T.PlunderCard))));
    }
    return answers.map((both) => both.map((a) => kinds(a.PlunderCard.Products)));
  } } });
  assert.deepStrictEqual(picked.picks, [[[], []], [[[3, 101, 1, 1]], [[3, 101, 1, -1]]]]);

  // A guardian destroyed in a wave battle gives the destroyer's side the rule's bonus in the round the
  // report names; outside wave battles the answer carries no round.
  const guardianOf = (room, userNo) => room.players.find((p) => p.user.userNo === userNo).placements[0].Unit.UnitSeq;
  const destroyGuardian = async (room, links) => {
    const seq = guardianOf(room, kLoser);
    links[kWinner].send(T.DestroyUnit, 'DestroyUnit', { DestroyUserNo: kWinner, UnitSeq: seq, RoundNo: 1 });
    return (await links[kLoser].next(T.DestroyUnit)).DestroyUnit.BattleRound;
  };
  for (const [mode, round] of [[kWave, { RoundNo: 1, Scores: [[1, 0, 100], [2, 0, 0]] }], [kLeague, undefined]]) {
    const { mid } = await battle({ mode, after: { beforeResult: destroyGuardian } });
    const shown = mid && { RoundNo: mid.RoundNo, Scores: mid.Scores.map((s) => [s.TeamDir, s.Score, s.BonusScore]) };
    assert.deepStrictEqual(shown, round, `mode ${mode}`);
  }
  console.log('result answers hold');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
