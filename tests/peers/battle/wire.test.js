// The battle peer reads a frame's header area exactly as the client must write
// it, so that a road run against it catches a client's header or padding
// fault: a sound area splits the stream at 10 + size, any other is refused
// with what differs, and the peer logs the refusal and ends the connection.
'use strict';
const assert = require('assert');
const net = require('net');
const path = require('path');
const { frame, splitFrames } = require('./wire');
const { BattlePeer } = require('./battle');

const hex = (text) => Buffer.from(text.replace(/ /g, ''), 'hex');

// Two frames in one read, the second still arriving: split at 10 + size.
const whole = Buffer.concat([frame(142, Buffer.alloc(300, 1)), frame(133, hex('08 01'))]);
assert.strictEqual(whole.subarray(0, 10).toString('hex'), '088e0110ac0261616161');
const [frames, rest] = splitFrames(Buffer.concat([whole, hex('08 85 01 10 28 61 61 61 61 61 00')]));
assert.deepStrictEqual(frames.map((f) => [f.type, f.body.length]), [[142, 300], [133, 2]]);
assert.strictEqual(rest.length, 11);

const areas = [
  // The largest header, a size of 2^28: one padding byte is left, and it is sound.
  ['08 85 01 10 80 80 80 80 01 61', null],
  ['08 85 01 10 28 61 61 61 61 00', 'padding byte 9 is 0x00, not 0x61'],
  ['08 85 01 10 28 00 00 00 00 00', 'padding byte 5 is 0x00, not 0x61'],
  ['10 28 08 85 01 61 61 61 61 61', 'byte 0 is 0x10, not the key 0x08 of the packet type'],
  ['08 85 01 61 61 61 61 61 61 61', 'byte 3 is 0x61, not the key 0x10 of the body size'],
  ['00 85 01 10 28 61 61 61 61 61', 'byte 0 is 0x00, not the key 0x08 of the packet type'],
  ['08 85 01 10 80 80 80 80 80 01', 'no padding is left'],
  ['08 85 01 10 80 80 80 80 80 80', 'the body size runs past the area'],
  ['08 85 01 10 00 61 61 61 61 61', 'body size 0'],
  ['08 85 01 10 FF FF FF FF 0F 61', 'body size -1'],
];
for (const [area, error] of areas) {
  const read = () => splitFrames(hex(area));
  if (!error) {
    assert.deepStrictEqual(read(), [[], hex(area)], area);
    continue;
  }
  assert.throws(read, (e) => e.message === `header area ${area.replace(/ /g, '').toLowerCase()}: ${error}`, area);
}

// On the socket: the refusal is logged and the connection ends.
async function refusesOnTheLink() {
  const lines = [];
  const peer = new BattlePeer({ dataDir: path.join(__dirname, '../../../data'), log: (line) => lines.push(line) });
  const port = await peer.listen('127.0.0.1');
  await new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1', () => socket.write(hex('08 80 01 10 02 61 61 61 61 62 08 00')));
    socket.on('error', reject);
    socket.on('close', resolve);
  });
  peer.close();
  assert.deepStrictEqual(lines, ['battle frame refused: header area 08800110026161616162: padding byte 9 is 0x62, not 0x61']);
}

refusesOnTheLink().then(() => console.log(`${areas.length + 2} cases passed`), (e) => {
  console.error(e);
  process.exit(1);
});
