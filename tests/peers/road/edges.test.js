// The road's clock edges: each moment lands in the members named, in the form
// the member had, and stays where the first reply put it; other members, the
// client's clock sync and members holding no time stamp are left alone.
'use strict';
const assert = require('assert');
const { parseEdges, placeEdges } = require('./edges');
const { serverNow, setServerClockOffset } = require('./clock');

const kDay = 86400000;
const reply = { shop: { items: [{ tableNo: 3, nextRefreshTime: String(serverNow() + kDay), count: 2 }] },
  limits: [{ resetTime: serverNow() + kDay, tableNo: 73 }], serverTime: String(serverNow()), openTime: "0" };

const cases = [
  ['past-second', -1000], ['past-days', -3 * kDay], ['past-years', -5 * 365 * kDay], ['now', 0], ['frame', 33], ['in-5', 5000],
];
for (const [moment, ahead] of cases) {
  const { rules } = parseEdges(`nextRefreshTime|resetTime=${moment}`);
  const before = serverNow();
  const placed = placeEdges(reply, rules);
  const refresh = placed.shop.items[0].nextRefreshTime;
  assert.strictEqual(typeof refresh, 'string', `${moment}: text stays text`);
  assert.strictEqual(typeof placed.limits[0].resetTime, 'number', `${moment}: a number stays a number`);
  const at = Number(refresh) - ahead;
  assert.ok(at >= before && at <= serverNow(), `${moment}: ${ahead} ms from now (${Number(refresh) - before})`);
  assert.strictEqual(placed.limits[0].resetTime, Number(refresh), `${moment}: every member named`);
  setServerClockOffset(60000);
  assert.strictEqual(placeEdges(reply, rules).shop.items[0].nextRefreshTime, refresh, `${moment}: a later reply, the same time`);
  setServerClockOffset(0);
  assert.strictEqual(placed.shop.items[0].count, 2, `${moment}: other members as they were`);
}
for (const [moment, at] of [['zero', '0'], ['far-future', '253402300799000'], ['out-of-range', '100000000000000000'],
  ['beyond-64-bit', '100000000000000000000']])
  assert.strictEqual(placeEdges(reply, parseEdges(`nextRefreshTime=${moment}`).rules).shop.items[0].nextRefreshTime, at, moment);

const every = placeEdges(reply, parseEdges('*=zero').rules);
assert.deepStrictEqual([every.shop.items[0].nextRefreshTime, every.limits[0].resetTime], ['0', 0], 'every time stamp');
assert.strictEqual(every.serverTime, reply.serverTime, 'the clock sync is no moment to place');
assert.strictEqual(every.openTime, '0', 'nor a member holding no time stamp');
assert.strictEqual(reply.shop.items[0].count, 2, 'the reply itself is left as it was');
assert.notStrictEqual(reply.limits[0].resetTime, 0);

for (const text of ['resetTime', 'resetTime=soon', 'resetTime=now=1', '=now'])
  assert.match(parseEdges(text).error || '', /KEYS=MOMENT/, `${text} does not read`);
