// The road's game server answers each tester's command with what it changed, and keeps the change: every later
// answer and the sign-in show the account as the commands left it.
'use strict';
const assert = require('assert');
const { accountState } = require('./game');
const { gameAsker } = require('./asker');

const fixture = require('../../state/fixtures/get_user.json');
const user = { ...fixture, userNo: 70000004, shop: {}, adsPacks: [] };
const ledger = {};
const ask = gameAsker(user, ledger);
const signedIn = () => accountState(ledger, user);

// The level, the ladder tier (with and without the highest tier) and the ladder points.
assert.deepStrictEqual(ask('cheat/level', { level: 7 }), { level: 7, exp: 0 });
assert.deepStrictEqual(ask('cheat/tier/change', { tier: 5 }), { player: { tier: 5, ladderPoint: 120 } });
assert.strictEqual(signedIn().maxTier, undefined, 'the highest tier stays unless asked');
assert.deepStrictEqual(ask('cheat/tier/change', { tier: 6, changeMaxTier: true }), { player: { tier: 6, ladderPoint: 120 } });
assert.deepStrictEqual(ask('cheat/ladder_point/change', { ladderPoint: 150 }), { player: { tier: 6, ladderPoint: 150 } });
assert.deepStrictEqual([signedIn().level, signedIn().exp, signedIn().tier, signedIn().maxTier, signedIn().ladderPoint],
  [7, 0, 6, 6, 150], 'the account signs in as the commands left it');

// Every player card the account lacks, once; then, with the maximum quantity, every player card full.
const given = ask('cheat/card/all').cards;
assert.ok(given.length > 0 && given.every((card) => card.quantity === 1 && card.level === 1));
assert.ok(!given.some((card) => fixture.cards.some((held) => held.tableNo === card.tableNo)), 'no card held before');
assert.strictEqual(new Set(given.map((card) => card.no)).size, given.length, 'each new card a number of its own');
assert.deepStrictEqual(ask('cheat/card/all').cards, [], 'asked again, nothing is missing');
const full = ask('cheat/card/all', { withMaxQuantity: true }).cards;
assert.strictEqual(full.find((card) => card.tableNo === 101).quantity, 50, 'card 101 as many as its rarity holds');
assert.strictEqual(full.find((card) => card.tableNo === 101).no, 1001, 'a held card keeps its number');
assert.strictEqual(ask('user/card').cards.find((card) => card.tableNo === 101).quantity, 50, 'and the account keeps them');

// Every special the account lacks, and every emoticon (the account holds both of the shipped ones).
const costumes = ask('cheat/costume/add').costumes;
assert.deepStrictEqual(costumes.map((c) => [c.tableNo, c.cardTableNo, c.slotIdx, c.used]), [[101, 116, 1, false], [101, 170, 2, false], [113, 150, 0, false]]);
assert.deepStrictEqual(ask('cheat/costume/add').costumes, []);
assert.deepStrictEqual(ask('cheat/emoticon/add/all').emoticons, fixture.emoticons);

// A silver pack (wealth type 104, shop item 19) in the first empty slot, until the four slots are full.
assert.deepStrictEqual(ask('cheat/pack', { boosterPackType: 104, tier: 4 }).pack,
  { no: 503, idx: 3, tableNo: 19, tier: 4, unlocked: false, openTimeReduced: false, openTime: '0' });
assert.strictEqual(ask('cheat/pack', { boosterPackType: 104, tier: 4 }).pack.idx, 4);
assert.deepStrictEqual(ask('cheat/pack', { boosterPackType: 104, tier: 4 }), {}, 'no slot is left');
assert.strictEqual(ask('user/pack').packs.length, 4);

// A free pack answers as the free pack, a tile booster pack as the winner pack, each with its time moved to now.
const free = ask('cheat/pack/free/activate_time', { packNo: 711 });
assert.ok(Number(free.freePack.activateTime) > Number(fixture.freePacks[0].activateTime));
assert.strictEqual(signedIn().freePacks[0].activateTime, free.freePack.activateTime, 'kept');
const tile = ask('cheat/pack/free/open_time', { packNo: 721 });
assert.deepStrictEqual(Object.keys(tile), ['winnerPack']);
assert.strictEqual(signedIn().tilePacks[0].openTime, tile.winnerPack.openTime, 'kept');
assert.deepStrictEqual(ask('cheat/pack/free/open_time', { packNo: 9 }), {}, 'a pack the account lacks');

// The quests begun anew, and the story stage cleared.
assert.deepStrictEqual(ask('cheat/quest/reset/all').quests.map((q) => [q.tableNo, q.count, q.isComplete]), [[2, 0, false]]);
assert.strictEqual(ask('user/quest').quests[0].count, 0, 'kept');
assert.deepStrictEqual(ask('cheat/story/clear', { storyNo: 11 }), {});
assert.ok(ask('story/clear', { storyNo: 11 }).tableNo === 0, 'its reward counts as taken');
