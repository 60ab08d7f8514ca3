// The road's game server pays a quest step's gold or candy as the quest lists show it: the step's reward count,
// whatever the amount of its shop item, added to what the account holds.
'use strict';
const assert = require('assert');
const { gameAsker } = require('./asker');

const kGold = 1;
const kCandy = 2;
const cases = [
  // [what, quest, its step, wealth paid, amount paid]
  ['a daily quest step of the 100-gold item counting 100', 1, 1, kGold, 100],
  ['a daily quest step of the 10-candy item counting 10', 1, 9, kCandy, 10],
];
for (const [what, tableNo, detailTableNo, wealthType, amount] of cases) {
  const user = { userNo: 70000004, wealth: [{ tableNo: kGold, quantity: 7 }, { tableNo: kCandy, quantity: 3 }],
    quests: [{ tableNo, detailTableNo, count: 99, isComplete: false, nextRefreshTime: '0' }] };
  const held = (wealth, type) => wealth.find((w) => w.tableNo === type).quantity;
  const paid = gameAsker(user)('quest/reward', { tableNo });
  assert.strictEqual(held(paid.wealth, wealthType), (wealthType === kGold ? 7 : 3) + amount, what);
  assert.strictEqual(held(paid.wealth, wealthType === kGold ? kCandy : kGold), wealthType === kGold ? 3 : 7,
    `${what}: no other wealth`);
}
