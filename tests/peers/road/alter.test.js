// The road servers' test alteration changes the one member it names as its kind says, and nothing else.
'use strict';
const assert = require('assert');
const { parseAlteration, alterMember, alteredReply } = require('./alter');

const reply = { user: { level: 3, nick: 'Road1', cards: [{ cardNo: 1 }, { cardNo: 2 }], shop: { open: true } } };
const cases = [
  ['user.level', 'drop', { level: undefined }],
  ['user.level', 'null', { level: null }],
  ['user.level', 'zero', { level: 0 }],
  ['user.level', 'minus', { level: -1 }],
  ['user.level', 'big31', { level: 2147483648 }],
  ['user.level', 'big53', { level: 9007199254740992 }],
  ['user.level', 'big64', { level: 18446744073709551616 }],
  ['user.level', 'string', { level: 'not a number' }],
  ['user.nick', 'number', { nick: 7 }],
  ['user.nick', 'empty', { nick: '' }],
  ['user.cards', 'object', { cards: {} }],
  ['user.shop', 'array', { shop: [] }],
  ['user.level', 'unknown', { level: 987654 }],
  ['user.nick', 'unknown', { nick: 'unknown-value' }],
  ['user.cards', 'twice', { cards: [{ cardNo: 1 }, { cardNo: 1 }, { cardNo: 2 }] }],
  ['user.cards.1', 'twice', { cards: [{ cardNo: 1 }, { cardNo: 2 }, { cardNo: 2 }] }],
  ['user.cards.0', 'drop', { cards: [{ cardNo: 2 }] }],
  ['user.cards.1.cardNo', 'zero', { cards: [{ cardNo: 1 }, { cardNo: 0 }] }],
];
for (const [memberPath, kind, changed] of cases) {
  const { body, found } = alterMember(reply, memberPath.split('.'), kind);
  const expected = { user: { ...reply.user, ...changed } };
  if (kind === 'drop' && 'level' in changed) delete expected.user.level;
  assert.ok(found, `${memberPath} ${kind} finds its member`);
  assert.deepStrictEqual(body, expected, `${memberPath} ${kind}`);
}
assert.strictEqual(alterMember(reply, ['user', 'nick'], 'long').body.user.nick.length, 10000, 'a long string');
assert.strictEqual(reply.user.level, 3, 'the reply given is left as it was');
assert.deepStrictEqual(alterMember(reply, ['user', 'gone', 'level'], 'zero'), { body: reply, found: false },
  'a path that leads nowhere changes nothing');

for (const bad of ['user/info', 'user/info:level', 'user/info:level:sideways', 'user/info::zero', 'user/info:level:half',
  'user/info:level:zero:0'])
  assert.ok(parseAlteration(bad).error, `${bad} is refused`);
assert.deepStrictEqual(parseAlteration('/user/info:cards.0.level:zero:2'),
  { route: 'user/info', steps: ['cards', '0', 'level'], kind: 'zero', n: 2 });

// The second reply of the route only, whole-reply kinds on the bytes sent.
const sent = [];
const send = (res, status, body) => sent.push([res.req.url, status, typeof body === 'string' ? body : JSON.stringify(body)]);
const answer = alteredReply(parseAlteration('user/info:level:zero:2'), send, () => {});
const res = (url) => ({ req: { url } });
for (const url of ['/user/info', '/get_user', '/user/info?x=1', '/user/info']) answer(res(url), 200, { level: 3 });
assert.deepStrictEqual(sent.map(([, , body]) => body), ['{"level":3}', '{"level":3}', '{"level":0}', '{"level":3}']);
sent.length = 0;
alteredReply(parseAlteration('get_user::half'), send, () => {})(res('/get_user'), 200, { level: 3 });
alteredReply(parseAlteration('get_user::fault'), send, () => {})(res('/get_user'), 200, { level: 3 });
alteredReply(parseAlteration('get_user::nobody'), send, () => {})(res('/get_user'), 200, { level: 3 });
alteredReply(parseAlteration('get_user::silent'), send, () => {})(res('/get_user'), 200, { level: 3 });
assert.deepStrictEqual(sent, [['/get_user', 200, '{"lev'], ['/get_user', 500, 'server fault'], ['/get_user', 200, '']]);
