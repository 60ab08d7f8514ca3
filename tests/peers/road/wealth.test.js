// The road's game server keeps the wealth a purchase leaves the account: the next purchase and the sign-in
// start from it, and a draw's wealth counts the costume coins its own products grant.
'use strict';
const assert = require('assert');
const { accountState } = require('./game');
const { gameAsker } = require('./asker');

const kCostumeCoin = 3001;
// The card costumes' single draw (10 coins) and ten-draw (30 coins, eight copies giving 5 coins each).
const kDraw = 25;
const kTenDraw = 37;
const user = { userNo: 70000002, wealth: [{ tableNo: 1, quantity: 100 }, { tableNo: kCostumeCoin, quantity: 50 }],
  cards: [], costumes: [], shop: {} };
const ledger = {};
const ask = gameAsker(user, ledger);
const coins = (wealth) => wealth.find((w) => w.tableNo === kCostumeCoin).quantity;

assert.strictEqual(coins(ask('shop/buy', { tableNo: kDraw }).wealth), 40, 'the first draw pays its price');
assert.strictEqual(coins(ask('shop/buy', { tableNo: kDraw }).wealth), 30, 'the second starts from what the first left');
const tenDraw = ask('shop/buy', { tableNo: kTenDraw });
const granted = tenDraw.products.filter((p) => p.wealthType === kCostumeCoin).reduce((sum, p) => sum + p.deltaQuantity, 0);
assert.strictEqual(granted, 40);
assert.strictEqual(coins(tenDraw.wealth), 30 - 30 + granted, 'the ten-draw pays its price and counts the coins it grants');
assert.deepStrictEqual(tenDraw.wealth.find((w) => w.tableNo === 1), { tableNo: 1, quantity: 100 }, 'no gold it does not grant');
assert.deepStrictEqual(ask('shop/buy', { tableNo: 35 }), { isDisabled: true }, 'the coupon pack off sale is refused');
assert.strictEqual(coins(accountState(ledger, user).wealth), 40, 'the account signs in with what the purchases left');
assert.strictEqual(coins(ask('user/wealth').wealth), 40, 'and every later reply has it');
const gold = (wealth) => wealth.find((w) => w.tableNo === 1).quantity;
assert.strictEqual(gold(ask('cheat/wealth', { wealthType: 1, quantity: 500 }).wealth), 600, 'a cheat gives the gold asked for');
assert.strictEqual(gold(ask('user/wealth').wealth), 600, 'and the account keeps it');
