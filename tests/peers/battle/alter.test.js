// The battle peer's alterations of its answers: a field changed where its
// path points (one entry or every entry of a list), only in the Nth answer
// when one is named; whole answers repeated, dropped, swapped with the next
// one, cut or preceded by a frame of an unknown type; an alteration that names no
// packet type, field or kind refused with what it lacks.
'use strict';
const assert = require('assert');
const { BattleAlteration } = require('./alter');
const { splitFrames, decode, packetTypes: T } = require('./wire');

const summon = (seq) => ({ Seq: seq, Error: 0, Time: 5, UnitSummon: { UserNo: 7, LineIdx: 1, SpawnTime: 400,
  Units: [{ UnitSeq: 10, Stats: [4, 5] }, { UnitSeq: 11, Stats: [6] }] } });
const alter = (text) => new BattleAlteration(text, () => {});
// The answers one alteration sends for three summons in a row, as [Seq, the changed field].
const sent = (text, pick) => {
  const a = alter(text);
  return [1, 2, 3].flatMap((seq) => a.apply(7, T.UnitSummon, summon(seq))).map((o) => [o.answer.Seq, pick(o.answer)]);
};

const fields = [
  ['UnitSummon:LineIdx:unknown', (r) => r.UnitSummon.LineIdx, [[1, 987654], [2, 987654], [3, 987654]]],
  ['UnitSummon:LineIdx:minus:2', (r) => r.UnitSummon.LineIdx, [[1, 1], [2, -1], [3, 1]]],
  ['UnitSummon:SpawnTime:-600000:3', (r) => r.UnitSummon.SpawnTime, [[1, 400], [2, 400], [3, -599600]]],
  ['UnitSummon:Seq:+5:1', (r) => r.Seq, [[6, 6], [2, 2], [3, 3]]],
  ['UnitSummon:Units.1.UnitSeq:zero:1', (r) => r.UnitSummon.Units.map((u) => u.UnitSeq), [[1, [10, 0]], [2, [10, 11]], [3, [10, 11]]]],
  ['UnitSummon:Units.UnitSeq:huge:1', (r) => r.UnitSummon.Units.map((u) => u.UnitSeq),
    [[1, [2 ** 53 - 1, 2 ** 53 - 1]], [2, [10, 11]], [3, [10, 11]]]],
  ['UnitSummon:Units.Stats:minus:1', (r) => r.UnitSummon.Units.map((u) => u.Stats), [[1, [[-1, -1], [-1]]], [2, [[4, 5], [6]]],
    [3, [[4, 5], [6]]]]],
  ['UnitSummon:Units.0.Stats:dup:1', (r) => r.UnitSummon.Units[0].Stats, [[1, [4, 4, 5]], [2, [4, 5]], [3, [4, 5]]]],
  ['UnitSummon:Units:empty:1', (r) => r.UnitSummon.Units.length, [[1, 0], [2, 2], [3, 2]]],
  ['UnitSummon:Units:dup:1', (r) => r.UnitSummon.Units.map((u) => u.UnitSeq), [[1, [10, 10, 11]], [2, [10, 11]], [3, [10, 11]]]],
];
for (const [text, pick, expected] of fields) assert.deepStrictEqual(sent(text, pick), expected, text);

const messages = [
  ['UnitSummon:*:repeat:2', [1, 2, 2, 3]],
  ['UnitSummon:*:drop:2', [1, 3]],
  ['UnitSummon:*:swap:1', [2, 1, 3]],
  // Another type's alteration leaves the summons alone.
  ['GameResult:*:drop', [1, 2, 3]],
];
for (const [text, seqs] of messages) assert.deepStrictEqual(sent(text, () => 0).map(([seq]) => seq), seqs, text);

// The stream kinds: raw bytes on the link. Half an answer keeps its header's whole size; closed, the link ends
// after it; an unknown type's frame decodes and comes first.
const [half] = alter('UnitSummon:*:half').apply(7, T.UnitSummon, summon(1));
assert.deepStrictEqual(splitFrames(half.bytes)[0], [], 'half a frame is no whole frame');
assert.ok(!half.close);
const [closed] = alter('UnitSummon:*:close:1').apply(7, T.UnitSummon, summon(1));
assert.ok(closed.close);
assert.deepStrictEqual(closed.bytes, half.bytes);
const [unknown, answer] = alter('UnitSummon:*:unknown-type').apply(7, T.UnitSummon, summon(1));
const [[frame]] = splitFrames(unknown.bytes);
assert.strictEqual(frame.type, 200);
assert.strictEqual(decode('Response', frame.body).UnitSummon.LineIdx, 1);
assert.strictEqual(answer.answer.Seq, 1);

const refused = [
  ['Nothing:LineIdx:zero', /no packet type Nothing/],
  ['UnitSummon:LineIdx', /MESSAGE:FIELD:KIND\[:N\]/],
  ['UnitSummon:LineIdx:sideways', /a field takes/],
  ['UnitSummon:*:zero', /a whole answer takes/],
  ['UnitSummon:LineIdx:zero:0', /N 0: a number from 1/],
  ['Ping:*:drop', /pings' answers are not altered/],
];
for (const [text, why] of refused) assert.throws(() => alter(text), why, text);
process.stdout.write('alterations hold\n');
