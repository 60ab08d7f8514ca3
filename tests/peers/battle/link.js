// A player's battle link for the peer's tests: requests out, answers in, each awaited by its type.
'use strict';
const net = require('net');
const { encode, decode, frame, splitFrames } = require('./wire');

class Link {
  constructor(port) {
    this.answers = [];
    this.waiting = [];
    this.buffer = Buffer.alloc(0);
    this.socket = net.connect(port, '127.0.0.1');
    this.socket.on('data', (data) => {
      const [frames, rest] = splitFrames(Buffer.concat([this.buffer, data]));
      this.buffer = rest;
      for (const f of frames) this.answers.push({ type: f.type, response: decode('Response', f.body) });
      this.settle();
    });
  }

  send(type, name, request) {
    this.socket.write(frame(type, encode('Request', { Seq: 0, Time: Date.now(), [name]: request })));
  }

  // The first answer of that type not yet taken.
  next(type) {
    return new Promise((resolve) => {
      this.waiting.push({ type, resolve });
      this.settle();
    });
  }

  settle() {
    for (const wait of [...this.waiting]) {
      const at = this.answers.findIndex((a) => a.type === wait.type);
      if (at < 0) continue;
      wait.resolve(this.answers.splice(at, 1)[0].response);
      this.waiting.splice(this.waiting.indexOf(wait), 1);
    }
  }
}

module.exports = { Link };
