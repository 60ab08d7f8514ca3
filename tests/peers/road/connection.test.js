// The road's game server pays the account's current connection reward step and moves it along the shipped
// ladder (831_ConnectBenefits: steps 1, 2 and 3, of 600, 1800 and 3600 seconds): the next step is due its own
// time after the receipt, the last leaves every step received, and the sign-in has the place the receipt left.
'use strict';
const assert = require('assert');
const { accountState } = require('./game');
const { gameAsker } = require('./asker');
const { serverNow } = require('./clock');

const kResetTime = 1900000000000;
const user = { userNo: 70000004, wealth: [], cards: [], shop: {},
  loginReward: { tableNo: 1, hasReceivedAllRewards: false, rewardTime: 0, nextResetTime: kResetTime } };
const ledger = {};
const ask = gameAsker(user, ledger);

const before = serverNow();
const first = ask('login/reward');
const after = serverNow();
assert.strictEqual(first.tableNo, 1, "the first step's reward pack");
assert.strictEqual(first.loginReward.tableNo, 2, 'the account is on the second step');
assert.strictEqual(first.loginReward.hasReceivedAllRewards, false);
assert.ok(first.loginReward.rewardTime >= before + 1800 * 1000 && first.loginReward.rewardTime <= after + 1800 * 1000,
  "the second step is due its own time after the receipt");
assert.strictEqual(first.loginReward.nextResetTime, kResetTime, 'the ladder starts again when it would have');
assert.deepStrictEqual(accountState(ledger, user).loginReward, first.loginReward, 'the sign-in has the new place');

assert.strictEqual(ask('login/reward').tableNo, 4, "the second step's reward pack");
const last = ask('login/reward');
assert.strictEqual(last.tableNo, 18, "the last step's reward pack");
assert.strictEqual(last.loginReward.tableNo, 3, 'the last step stays the record');
assert.strictEqual(last.loginReward.hasReceivedAllRewards, true, 'after the last step every step is received');
