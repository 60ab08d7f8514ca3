// The message-server answers a faulty or hostile server could send, for the
// "hostile" command of the socket peer: each kind is a list of [event, ...args]
// emitted in turn to every connection.
//
//   unknown    an answer of a packet type no client knows, and an event of an unknown name
//   missing    answers of each known packet type without the member their type names
//   wrongtype  members of the wrong wire type, an envelope cut short, a banner whose text is no JSON, and
//              "binaryEvent" carrying a text, a number, an object or nothing in place of bytes
//   long       a chat line, a nickname and a banner of a few hundred thousand characters
//   flood      twenty thousand chat lines at once
"use strict";

const { encode, writeVarint } = require("../battle/wire");

const kJoin = 101;
const kChatting = 201;
const kDonation = 501;
const kKingdomReplay = 701;
const kKingdomBanish = 713;
const kLogin = 902;
const kNotice = 1101;

function varint(value) {
  const out = [];
  writeVarint(out, value);
  return Buffer.from(out);
}
const key = (field, wireType) => varint(field * 8 + wireType);
const packetType = (type) => Buffer.concat([key(1, 0), varint(type)]);
const response = (record) => ["binaryEvent", encode("MessageResponse", record)];

const chatLine = (group, Message, Nick = "Hostile", Sequence = 1) => response({ PacketType: kChatting,
  Chatting: { Sender: { UserNo: 70000999, Nick }, ReceiveGroup: group, Message, Sequence, TimeStamp: Date.now() } });

const kinds = {
  unknown: () => [
    ["binaryEvent", Buffer.concat([packetType(4242), key(4242, 2), varint(3), Buffer.from("odd")])],
    ["mysteryEvent", "what is this", 42],
  ],
  missing: () => [kChatting, kNotice, kJoin, kDonation, kKingdomReplay, kKingdomBanish, kLogin]
    .map((type) => ["binaryEvent", packetType(type)]),
  wrongtype: (group) => [
    // The chat line as a number, the packet type as bytes.
    ["binaryEvent", Buffer.concat([packetType(kChatting), key(kChatting, 0), varint(7)])],
    ["binaryEvent", Buffer.concat([key(1, 2), varint(2), Buffer.from([0xc9, 0x01])])],
    // A chat line whose length runs past the envelope's end.
    ["binaryEvent", Buffer.concat([packetType(kChatting), key(kChatting, 2), varint(500), Buffer.from("short")])],
    response({ PacketType: kNotice, NoticeField: [{ Sequence: 9, Message: "{not json", StartTime: Date.now(),
      EndTime: Date.now() + 60000, ShowCount: 1, ExposeSeconds: 0 }] }),
    response({ PacketType: kNotice, NoticeField: [{ Sequence: 10, Message: JSON.stringify({ message: 5, args: "x" }),
      StartTime: Date.now(), EndTime: Date.now() + 60000, ShowCount: 1, ExposeSeconds: 0 }] }),
    ["binaryEvent", "a text, not bytes"],
    ["binaryEvent", 12345],
    ["binaryEvent", { PacketType: kChatting }],
    ["binaryEvent"],
    chatLine(group, "after the faults"),
  ],
  long: (group) => [
    chatLine(group, "L".repeat(300000)),
    chatLine(group, "a long name", "N".repeat(100000), 2),
    response({ PacketType: kNotice, NoticeField: [{ Sequence: 11, Message: JSON.stringify({ message: "B".repeat(200000),
      args: [] }), StartTime: Date.now(), EndTime: Date.now() + 60000, ShowCount: 1, ExposeSeconds: 0 }] }),
  ],
  flood: (group) => Array.from({ length: 20000 }, (_, i) => chatLine(group, `flood ${i}`, "Hostile", i + 1)),
};

// The messages of `kind` for a connection whose world chat room is `group`, or null for a kind there is none of.
function hostileMessages(kind, group) {
  return kinds[kind] ? kinds[kind](group) : null;
}

module.exports = { hostileMessages, hostileKinds: Object.keys(kinds) };
