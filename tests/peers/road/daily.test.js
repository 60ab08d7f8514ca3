// The road's game server pays a won single battle's daily rewards while the account's limit records allow them:
// a player battle's gold, the ladder against the computer's pack besides, a story battle's gold, each against the
// shipped row's gains a day; a spent daily gold pays none, and a lost battle counts nothing.
'use strict';
const assert = require('assert');
const { gameAsker } = require('./asker');
const { dailyGains } = require('./game');

const kWin = 1;
const kLose = 2;
const kLadderAI = 13;
const kLeague = 12;
const kStory = 100;
const limits = (counts) => Object.entries(counts).map(([tableNo, count]) => ({ userNo: 70000001, tableNo: Number(tableNo),
  count, resetTime: '0' }));
const cases = [
  // [what, battle type, result, counts before, rows raised, gold, pack]
  ['a first won ladder battle against the computer', kLadderAI, kWin, {}, [1, 8], 10, 19],
  ['the last daily gold, the packs spent', kLadderAI, kWin, { 1: 9, 8: 3 }, [1], 10, 0],
  ['the daily gold spent', kLadderAI, kWin, { 1: 10 }, [8], 0, 19],
  ['a won league battle, no pack', kLeague, kWin, {}, [1], 10, 0],
  ['a won story battle counts the story gold', kStory, kWin, { 1: 10 }, [6], 10, 0],
  ['a lost battle', kLadderAI, kLose, {}, [], 10, 0],
];
for (const [what, battleType, gameResult, counts, rows, gold, pack] of cases) {
  const user = { userNo: 70000001, wealth: [], battleResults: [], shopItemLimits: limits(counts), subStorys: [], mainStorys: [] };
  const body = { battleType, gameResult, battleRule: 1 };
  assert.deepStrictEqual(dailyGains(user, body), rows, `${what}: the rows counted`);
  const end = gameAsker(user)('battle/end', body);
  assert.strictEqual(end.goldRewardQty, gold, `${what}: the gold`);
  assert.strictEqual(end.shopItemNo, pack, `${what}: the pack`);
}
