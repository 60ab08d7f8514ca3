// The road's card list: a card shop row whose product is missing or holds no goods is told on one error line
// and left out, never a crash; the buy counts of a period start again at the list's renewal time.
'use strict';
const assert = require('assert');
const { cardShop } = require('./game');

const kDay = 86400000;
const kUser = 70000001;
const pack = (link, count) => ({ wealthType: '1', wealthValue: '200', itemInfo1: '1', shopItemLink1: String(link),
  shopItemCount1: String(count) });
const items = { 9: { wealthType: '3', wealthValue: '101' } };

// Rows 8-10 sell nothing (no product, an empty product, goods of no shop item); row 7 is listed as the only slot.
{
  const warned = [];
  const shop = cardShop({ cards: { 7: { shopCardRarityData: '1' }, 8: {}, 9: {}, 10: {} },
    packs: { 7: pack(9, 3), 9: pack(-1, 0), 10: pack(4, 1) }, items, now: () => 0, warn: (line) => warned.push(line) });
  assert.deepStrictEqual(warned, [8, 9, 10].map((no) =>
    `card shop row ${no} has no product with goods in 802_ShopItemPack: left out of the card list`));
  assert.deepStrictEqual(shop.slots(kUser), [{ tableNo: 7, buyCount: 0, accumulatedBuyCount: 0,
    nextRefreshTime: String(kDay), endExposeTime: String(kDay), idx: 0, count: 3, priceType: 1, price: 200,
    productType: 3, cardTableNo: 101, rarity: 1 }]);
  assert.deepStrictEqual([7, 8].map(shop.isSlot), [true, false]);
}

// A buy counts in its period until the renewal time; from it the period's count starts again (the
// accumulated count goes on) and the next renewal is the first day mark past the clock.
{
  let clock = 0;
  const shop = cardShop({ cards: { 7: {} }, packs: { 7: pack(9, 1) }, items, now: () => clock, warn: assert.fail });
  const cases = [
    // [clock, buys first, buy count, accumulated, renewal]
    [kDay - 1, 1, 1, 1, kDay],
    [kDay, 0, 0, 1, 2 * kDay],
    [2 * kDay + 1, 2, 2, 3, 3 * kDay],
    [5 * kDay + 7, 0, 0, 3, 6 * kDay],
  ];
  for (const [at, buys, buyCount, accumulated, renewal] of cases) {
    clock = at;
    for (let i = 0; i < buys; ++i) shop.bought(kUser, 7);
    const [slot] = shop.slots(kUser);
    assert.deepStrictEqual([slot.buyCount, slot.accumulatedBuyCount, slot.nextRefreshTime], [buyCount, accumulated,
      String(renewal)], `at ${at}`);
    assert.strictEqual(shop.slots(kUser + 1)[0].buyCount, 0, 'another account bought nothing');
  }
}
