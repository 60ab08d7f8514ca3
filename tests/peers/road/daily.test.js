// The road's game server pays a won single battle's daily rewards while the account's limit records allow them:
// a player battle's gold, the ladder against the computer's pack besides, a story battle's gold, each against the
// shipped row's gains a day; a spent daily gold pays none, and a lost battle counts nothing.
'use strict';
const assert = require('assert');
const { gameAsker } = require('./asker');
const path = require('path');
const { dailyGains, gameRoutes } = require('./game');
const { loadTables } = require('../battle/tables');

const tablesForPeers = loadTables(path.join(path.resolve(__dirname, '..', '..', '..'), 'data'));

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

// A won story battle pays the daily pack only as the repeat battle of a stage that pays a repeat reward: the
// stage's three conditions met and its first-clear reward taken (stage 1 of the shipped sheet), while row 7's
// count is below its three a day; the stage is the one the battle began on.
const stage = (storyNo, isCleared) => ({ userNo: 70000001, storyNo, firstCond: true, secondCond: true, thirdCond: true,
  isCleared });
const storyCases = [
  // [what, stage record, counts before, rows raised, pack]
  ['a repeat battle', stage(1, true), {}, [6, 7], 19],
  ['a repeat battle with the daily packs spent', stage(1, true), { 7: 3 }, [6], 0],
  ['a complete stage whose first-clear reward waits', stage(1, false), {}, [6], 0],
  ['a stage played for the first time', null, {}, [6], 0],
];
for (const [what, record, counts, rows, pack] of storyCases) {
  const user = { userNo: 70000001, wealth: [], battleResults: [], shopItemLimits: limits(counts),
    subStorys: record ? [record] : [], mainStorys: [] };
  const routes = gameRoutes({ userOf: () => user, rules: tablesForPeers, reply: (res, status, body) => { res.body = body; } });
  const ask = (route, body) => { const res = {}; routes(`/${route}`)(null, res, { userNo: user.userNo, ...body }); return res.body; };
  const { token } = ask('battle/start', { battleType: kStory, battleRule: 1 });
  const body = { battleType: kStory, gameResult: kWin, token };
  assert.deepStrictEqual(routes.dailyGains(user, body), rows, `${what}: the rows counted`);
  assert.strictEqual(ask('battle/end', body).shopItemNo, pack, `${what}: the pack`);
  // A lost repeat battle pays nothing.
  const lost = ask('battle/start', { battleType: kStory, battleRule: 1 }).token;
  assert.deepStrictEqual(routes.dailyGains(user, { battleType: kStory, gameResult: kLose, token: lost }), [], what);
}
