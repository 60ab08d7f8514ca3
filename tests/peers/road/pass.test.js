// The road's game server takes an arena pass track's reward as the server does: the track moves on to its next
// threshold still counting the season's trophies, is done after its last, and pays no quest gauge points.
'use strict';
const assert = require('assert');
const { gameAsker } = require('./asker');

const kFreePass = 6;  // the free track: steps 10 (10 trophies) and 11 (20), the last
const kDailyGauge = 7;
const user = { userNo: 70000003, wealth: [{ tableNo: 1, quantity: 0 }],
  quests: [{ tableNo: kFreePass, detailTableNo: 10, count: 12, isComplete: false, nextRefreshTime: '0' },
    { tableNo: kDailyGauge, detailTableNo: 7, count: 0, isComplete: false, nextRefreshTime: '0' }] };
const ask = gameAsker(user);

const first = ask('quest/reward', { tableNo: kFreePass });
assert.deepStrictEqual(first.quests, [{ tableNo: kFreePass, detailTableNo: 11, count: 12, isComplete: false,
  nextRefreshTime: '0' }], 'the first threshold taken: the track at its second, the trophies kept');
const kept = ask('user/quest').quests;
assert.strictEqual(kept.find((quest) => quest.tableNo === kDailyGauge).count, 0, 'no gauge points');
assert.deepStrictEqual(kept.find((quest) => quest.tableNo === kFreePass), first.quests[0], 'the track kept');

const last = ask('quest/reward', { tableNo: kFreePass });
assert.strictEqual(last.quests[0].isComplete, true, 'the last threshold taken: the track done');
