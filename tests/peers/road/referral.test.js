// The road's game server takes the nickname of the player who invited the account: a player it knows, other than
// the account, meets the account's referral step, which every later quest list keeps; the account's own
// nickname, a nickname no player has, and a second referral are refused with the server's error codes.
'use strict';
const assert = require('assert');
const { gameAsker } = require('./asker');

const kReferralQuest = 18;
const kReferralStep = 24;
const otherQuest = { tableNo: 2, detailTableNo: 4, count: 1, isComplete: false, nextRefreshTime: "0" };
const accountOf = (userNo) => ({ userNo, nick: "Tester", wealth: [], cards: [], shop: {},
  quests: [otherQuest, { tableNo: kReferralQuest, detailTableNo: kReferralStep, count: 0, isComplete: false, nextRefreshTime: "0" }] });
const referralOf = (quests) => quests.find((quest) => quest.tableNo === kReferralQuest);

// Nicknames the server refuses, each with its code; the account keeps its referral step unmet.
for (const [nick, code] of [["Tester", 8003], ["Nobody", 8001], ["", 8001], ["rival2", 8001]]) {
  const ask = gameAsker(accountOf(70000301));
  assert.strictEqual(ask('quest/referral/nickname', { referNickname: nick }).code, code, `"${nick}" is refused with ${code}`);
  assert.strictEqual(referralOf(ask('user/quest').quests).count, 0, `"${nick}" leaves the referral unmet`);
}

// The account's friend and its kingdom's knights may be named, once.
for (const nick of ["Rival2", "Kite"]) {
  const ask = gameAsker(accountOf(70000302));
  const answered = ask('quest/referral/nickname', { referNickname: nick });
  assert.strictEqual(answered.code, undefined, `"${nick}" is accepted`);
  assert.deepStrictEqual(answered.quests, [{ tableNo: kReferralQuest, detailTableNo: kReferralStep, count: 1,
    isComplete: false, nextRefreshTime: "0" }], `"${nick}" meets the referral step, the one quest answered`);
  const kept = ask('user/quest').quests;
  assert.strictEqual(referralOf(kept).count, 1, 'the quest list keeps the referral met');
  assert.deepStrictEqual(kept.find((quest) => quest.tableNo === otherQuest.tableNo), otherQuest, 'and another quest as it was');
  assert.strictEqual(ask('quest/referral/nickname', { referNickname: nick }).code, 8002, 'a second referral is refused');
}
