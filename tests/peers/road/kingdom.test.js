// The road's game server keeps what a kingdom request changes: a level-up
// needs the level's exp and carries the rest on, no spending goes past the
// kingdom's points or the account's wealth, a special paid in gold stays paid
// in every later reply, and the settings and emblem asked for are those the
// next replies give back.
'use strict';
const assert = require('assert');
const path = require('path');
const { gameRoutes } = require('./game');
const { loadTables } = require('../battle/tables');

const repo = path.resolve(__dirname, '..', '..', '..');
const tables = loadTables(path.join(repo, 'data'));
const kGold = 1;
const kKingdomPoint = 8;
// A special sold for gold, beside the shipped prices (all in kingdom points).
const kGoldSpecial = 115;
const rules = { ...tables,
  kingdomSpecialPrice: (tableNo) => (tableNo === kGoldSpecial ? { wealthType: kGold, value: 60 } : tables.kingdomSpecialPrice(tableNo)) };
const user = { userNo: 70000001, nick: 'Road', level: 5, tier: 3, ladderPoint: 100, location: 7, kingdomNo: 55,
  kingdomName: 'Road', wealth: [{ tableNo: kGold, quantity: 100 }, { tableNo: 2, quantity: 25 }],
  kingdomMarkPattern: 1, kingdomMarkPatternColor: 1, kingdomMarkSymbol: 1, kingdomMarkSymbolColor: 1, kingdomMarkBorder: 1 };

// One server whose answers share `ledger`; ask(path, body) gives the answer. `kept(changes)` changes what the
// server keeps of the account's kingdom, once it keeps it.
function server(ledger = {}) {
  const routes = gameRoutes({ userOf: () => user, rules, reply: (res, status, body) => { res.body = body; }, ledger });
  const ask = (route, body = {}) => {
    const res = {};
    routes(`/${route}`)(null, res, { userNo: user.userNo, ...body });
    return res.body;
  };
  ask('kingdom/info');
  return { ask, kept: (changes) => Object.assign(ledger[user.userNo], changes) };
}
const points = (answer) => (answer.kingdomWealth || answer.wealth).find((w) => w.tableNo === kKingdomPoint).quantity;
const gold = (answer) => Number(answer.wealth.find((w) => w.tableNo === kGold).quantity);

// The level rises only once its exp is filled (at level 1, kingdom info row 2's 2,000), the rest carried on,
// and the kingdom's information says so.
{
  const { ask, kept } = server();
  kept({ exp: 1999 });
  assert.deepStrictEqual(ask('kingdom/level/up'), { kingdomLevel: 1, kingdomExp: 1999 }, 'short of the level\'s exp');
  kept({ exp: 2500 });
  assert.deepStrictEqual(ask('kingdom/level/up'), { kingdomLevel: 2, kingdomExp: 500 });
  assert.strictEqual(ask('kingdom/info').kingdom.level, 2);
  assert.strictEqual(ask('kingdom/info').kingdom.exp, 500);
  // At the last level of the table nothing rises, whatever the exp.
  kept({ level: 5, exp: 99999 });
  assert.deepStrictEqual(ask('kingdom/level/up'), { kingdomLevel: 5, kingdomExp: 99999 });
}

// A spending the points left do not pay changes nothing; one they pay is taken from them.
{
  const { ask, kept } = server();
  kept({ spent: 995 });
  const refused = [
    ['kingdom/card/buy', { tableNo: 104 }, 'kingdomCards', []],              // 200
    ['kingdom/non_unit/level/up', { type: 2 }, 'kingdomNonUnits', []],       // 25
    ['kingdom/card/level/up', { tableNo: 101 }, 'kingdomCards', undefined],  // 10
    ['kingdom/mark/buy', { type: 1, tableNo: 8 }, 'kingdomMarks', []],       // 100
    ['kingdom/costume/buy', { tableNo: 116 }, 'kingdomCostumes', []],        // 300
  ];
  for (const [route, body, key, nothing] of refused) {
    const answer = ask(route, body);
    assert.deepStrictEqual(answer[key], nothing, route);
    assert.strictEqual(points(answer), 5, route);
  }
  kept({ spent: 900 });
  assert.strictEqual(points(ask('kingdom/non_unit/level/up', { type: 2 })), 75);
  assert.strictEqual(points(ask('kingdom/card/level/up', { tableNo: 101 })), 65);
  assert.deepStrictEqual(ask('kingdom/mark/buy', { type: 1, tableNo: 8 }).kingdomMarks, [], 'the 65 left do not pay 100');
  assert.strictEqual(points(ask('kingdom/info').kingdom), 65);
}

// A special paid in gold stays paid: every later reply has the gold less its price, and gold short of the price
// buys nothing.
{
  const { ask, kept } = server();
  kept({ specials: [] });
  const bought = ask('kingdom/costume/buy', { tableNo: kGoldSpecial });
  assert.deepStrictEqual(bought.kingdomCostumes, [{ cardTableNo: kGoldSpecial, used: false }]);
  assert.strictEqual(gold(bought), 40);
  assert.strictEqual(points(bought), 1000, 'the kingdom pays nothing');
  assert.strictEqual(gold(ask('user/wealth')), 40, 'kept for the next reply');
  kept({ specials: [] });
  const again = ask('kingdom/costume/buy', { tableNo: kGoldSpecial });
  assert.deepStrictEqual(again.kingdomCostumes, [], 'the 40 left do not pay 60');
  assert.strictEqual(gold(again), 40);
}

// The settings and emblem asked for are answered and kept; a part the kingdom lacks keeps the one in use.
{
  const { ask } = server();
  ask('kingdom/mark/buy', { type: 1, tableNo: 8 });
  const set = ask('kingdom/change_setting', { markPattern: 8, markPatternColor: 1, markSymbol: 6, markSymbolColor: 1,
    markBorder: 1, joinType: 1, joinConditionLV: 2, joinConditionTier: 3, maxMemberCount: 1, description: 'Open to all',
    location: 12 });
  assert.deepStrictEqual(set.marks.filter((m) => m.type === 1), [{ type: 1, tableNo: 1, used: false }, { type: 1, tableNo: 8, used: true }]);
  assert.deepStrictEqual(set.marks.filter((m) => m.type === 3), [{ type: 3, tableNo: 1, used: true }], 'symbol 6 is not held');
  assert.deepStrictEqual({ ...set, marks: undefined }, { marks: undefined, joinType: 1, joinConditionLV: 2,
    joinConditionTier: 3, maxMemberCount: 1, description: 'Open to all', kingdomLocation: 12 });
  const kingdom = ask('kingdom/info').kingdom;
  assert.deepStrictEqual(kingdom.marks, set.marks);
  assert.deepStrictEqual([kingdom.joinType, kingdom.joinConditionLV, kingdom.joinConditionTier, kingdom.maxMemberCount,
    kingdom.location, kingdom.description], [1, 2, 3, 1, 12, 'Open to all']);
}

// The words are checked as the game server checks them: a name only when one is sent, and only what fails is
// flagged (kingdom row 1: names of 2 to 12 characters, descriptions up to 60; prohibited words "forbidden" and
// "banned").
{
  const { ask } = server();
  const cases = [
    [{ description: 'Road kingdom' }, {}],
    [{ name: '', description: 'Road kingdom' }, {}, 'an empty name is not checked'],
    [{ name: 'Road', description: 'New' }, { nameDuplicated: true }],
    [{ name: 'A', description: 'New' }, { invalidNameLength: true }],
    [{ name: 'Big Land', description: 'New' }, { hasNameWhitespace: true }],
    [{ name: 'Land!', description: 'New' }, { hasNamePunctuation: true }],
    [{ name: 'Bannedland', description: 'New' }, { hasNameProhibitedWord: true, prohibitedNameWords: 'banned' }],
    [{ description: 'Hello, all' }, { hasDescriptionPunctuation: true }],
    [{ description: 'a forbidden and banned place' }, { hasDescriptionProhibitedWord: true,
      prohibitedDescriptionWords: 'forbidden,banned' }],
    [{ description: 'x'.repeat(61) }, { invalidDescriptionLength: true }],
    [{ description: 'x'.repeat(60) }, {}],
  ];
  for (const [body, verdict, why] of cases)
    assert.deepStrictEqual(ask('kingdom/words/validation', body), verdict, why || JSON.stringify(body));
}

// The search finds the account's kingdom and the other players' one: recommended both, by name or by a member's
// nickname only the one that holds the text; the other players' kingdom's information is asked for by its number.
{
  const { ask } = server();
  const names = (answer) => answer.list.map((one) => one.name);
  const cases = [
    ['kingdom/list', {}, ['Road', 'Southmarch']],
    ['kingdom/search', { type: 0, name: 'south' }, ['Southmarch']],
    ['kingdom/search', { type: 0, name: 'Road' }, ['Road']],
    ['kingdom/search', { type: 1, name: 'Thorn' }, ['Southmarch']],
    ['kingdom/search', { type: 1, name: 'Southmarch' }, []],
    ['kingdom/search', { type: 0, name: '' }, ['Road', 'Southmarch']],
  ];
  for (const [route, body, found] of cases) assert.deepStrictEqual(names(ask(route, body)), found, JSON.stringify(body));
  assert.strictEqual(ask('kingdom/info', { kingdomNo: 57 }).kingdom.name, 'Southmarch');
  assert.strictEqual(ask('kingdom/info', { kingdomNo: 55 }).kingdom.name, 'Road');
}

console.log('kingdom ledger: ok');
