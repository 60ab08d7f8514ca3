// The road's game server fills the advert slot's pack, unlocks and opens it: the unlocking answers that pack
// alone, waiting three hours; the opening gives its tier pack's goods, takes the candy of an opening at once,
// and leaves the slot empty and closed for every later answer.
'use strict';
const assert = require('assert');
const { accountState, kFixedAdsSlot } = require('./game');
const { gameAsker } = require('./asker');
const { serverNow } = require('./clock');

const kGold = 1;
const kCandy = 2;
const kSilverPack = 19;
const silverPack = { no: 601, idx: kFixedAdsSlot, tableNo: kSilverPack, tier: 3, closed: false, unlocked: false, openTime: "0" };
const user = { userNo: 70000003, tier: 3, wealth: [{ tableNo: kGold, quantity: 100 }, { tableNo: kCandy, quantity: 50 }],
  cards: require('../../state/fixtures/get_user.json').cards, shop: {}, adsPacks: [silverPack, { no: 602, idx: 2, tableNo: 21, closed: false }] };
const ledger = {};
const ask = gameAsker(user, ledger);
const held = (wealth, type) => wealth.find((w) => w.tableNo === type).quantity;

const unlocked = ask('ads/pack/unlock', { packNo: 601 }).adsPacks;
assert.deepStrictEqual(unlocked.map((p) => [p.no, p.unlocked]), [[601, true]], 'only the pack asked for, unlocked');
const waits = Number(unlocked[0].openTime) - serverNow();
assert.ok(waits > 3 * 3600000 - 60000 && waits <= 3 * 3600000, `it opens in three hours (${waits} ms)`);
assert.strictEqual(accountState(ledger, user).adsPacks[0].unlocked, true, 'the account keeps it unlocking');

const opened = ask('ads/pack/open', { packNo: 601, useCandy: true });
const fromPack = (type) => opened.productsFromPack.filter((p) => p.no === type).reduce((sum, p) => sum + p.deltaQuantity, 0);
assert.ok(fromPack(kGold) > 0 && opened.productsFromPack.some((p) => p.wealthType === 3), 'the tier pack\'s gold and cards');
assert.strictEqual(held(opened.wealth, kGold), 100 + fromPack(kGold));
assert.strictEqual(held(opened.wealth, kCandy), 50 + fromPack(kCandy) - 30, 'the candy of three hours is paid');
const after = accountState(ledger, user);
assert.deepStrictEqual([after.adsPacks[0].tableNo, after.adsPacks[0].closed], [0, true], 'the slot is empty and closed');
assert.strictEqual(held(after.wealth, kCandy), held(opened.wealth, kCandy), 'and the account keeps the wealth it left');
assert.deepStrictEqual(after.adsPacks[1], user.adsPacks[1], 'another slot stays as it was');
