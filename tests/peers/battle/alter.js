// Hostile but well-formed battle answers for tests: an alteration changes the
// answers of one packet type that the battle peer sends to a player, so that
// the whole client can be walked through a battle whose server says unusual or
// wrong things. An alteration is MESSAGE:FIELD:KIND[:N], several joined by commas;
// N is the answer's number among those of that type the player gets (from 1),
// every one when absent.
//
// FIELD is a path into the answer: Seq, Error and Time are the envelope's,
// anything else lies in the MESSAGE record ("Units.0.UnitSeq": a list entry by
// its index, "Units.UnitSeq": the field of every entry). KIND on a field:
//   zero, minus (-1), huge (2^53 - 1), max32 (2^31 - 1), unknown (987654, an
//   id, seat, lane or tile of nothing the field knows), +D / -D (the value
//   moved by D: a time ahead or behind, a Seq jumping or going back),
//   empty (a list emptied), dup (a list's first entry twice).
// FIELD "*" takes a KIND on the whole answer:
//   repeat (sent twice), drop (not sent), swap (sent after the player's next
//   answer), close (the link closed half-way through the answer), half (the
//   answer cut in half, its header still naming the whole size), unknown-type
//   (a frame of a packet type the protocol has not, sent before the answer).
"use strict";

const { encode, frame, packetTypes } = require("./wire");

const kHuge = Number.MAX_SAFE_INTEGER;
const kMax32 = 2147483647;
const kUnknownId = 987654;
const kUnknownPacketType = 200;
const kFieldKinds = ["zero", "minus", "huge", "max32", "unknown", "empty", "dup"];
const kMessageKinds = ["repeat", "drop", "swap", "close", "half", "unknown-type"];
const kEnvelope = ["Seq", "Error", "Time"];

function parseOne(text) {
  const [message, field, kind, nth, ...rest] = text.split(":");
  const fault = (why) => { throw new Error(`--battle-alter ${text}: ${why}`); };
  if (rest.length > 0 || kind === undefined) fault("MESSAGE:FIELD:KIND[:N]");
  if (message === "Ping") fault("the pings' answers are not altered");
  if (!(message in packetTypes)) fault(`no packet type ${message} (one of ${Object.keys(packetTypes).join(", ")})`);
  if (field === "*" ? !kMessageKinds.includes(kind) : !(kFieldKinds.includes(kind) || /^[+-]\d+$/.test(kind)))
    fault(field === "*" ? `a whole answer takes ${kMessageKinds.join(", ")}`
      : `a field takes ${kFieldKinds.join(", ")} or +D / -D`);
  if (field !== "*" && !field) fault("no field");
  const n = nth === undefined ? 0 : Number(nth);
  if (!Number.isInteger(n) || n < 1 && nth !== undefined) fault(`N ${nth}: a number from 1`);
  return { type: packetTypes[message], message, path: field === "*" ? [] : field.split("."), kind, n };
}

// The value a field kind gives in place of `value`.
function changed(value, kind) {
  if (kind === "zero") return 0;
  if (kind === "minus") return -1;
  if (kind === "huge") return kHuge;
  if (kind === "max32") return kMax32;
  if (kind === "unknown") return kUnknownId;
  if (kind === "empty") return [];
  if (kind === "dup") return Array.isArray(value) && value.length > 0 ? [value[0], ...value] : value;
  return (Number(value) || 0) + Number(kind);
}

// Changes the field at `path` below `record`, every entry of a list the path passes through without an index.
function changeAt(record, path, kind) {
  if (record === null || typeof record !== "object") return false;
  const [head, ...rest] = path;
  if (Array.isArray(record) && !/^\d+$/.test(head)) return record.map((entry) => changeAt(entry, path, kind)).some(Boolean);
  if (rest.length === 0) {
    const value = record[head];
    // A list of numbers has each of them changed, unless the list itself is.
    record[head] = Array.isArray(value) && !["empty", "dup"].includes(kind) ? value.map((v) => changed(v, kind))
      : changed(value, kind);
    return true;
  }
  return changeAt(record[head], rest, kind);
}

class BattleAlteration {
  // option: the option's text; log(line) is told of every answer altered.
  constructor(option, log) {
    this.alterations = option.split(",").map(parseOne);
    this.log = log;
    this.counts = new Map();
    this.held = new Map();
  }

  // What goes out to the player for one answer: a list of { type, answer } (a frame to encode and keep in the
  // room's record) or { bytes, close } (raw bytes on the link, then the link closed when `close`).
  apply(userNo, type, answer) {
    // An answer held back by a swap goes out after this one.
    const held = this.held.get(userNo) || [];
    this.held.delete(userNo);
    const key = `${userNo}/${type}`;
    const count = (this.counts.get(key) || 0) + 1;
    this.counts.set(key, count);
    let out = [{ type, answer }];
    for (const a of this.alterations) {
      if (a.type !== type || (a.n && a.n !== count)) continue;
      this.log(`battle alter: ${a.message} ${count} to ${userNo}: ${a.path.join(".") || "*"} ${a.kind}`);
      out = a.path.length > 0 ? this.alterField(out, a) : this.alterMessage(userNo, out, a);
    }
    return [...out, ...held];
  }

  alterField(out, a) {
    return out.map((o) => {
      if (!o.answer) return o;
      const answer = structuredClone(o.answer);
      const root = kEnvelope.includes(a.path[0]) ? answer : answer[a.message];
      if (!changeAt(root, a.path, a.kind)) this.log(`battle alter: ${a.message} has no ${a.path.join(".")}`);
      return { type: o.type, answer };
    });
  }

  alterMessage(userNo, out, a) {
    const bytesOf = (o) => frame(o.type, encode("Response", o.answer));
    // The frame's header and the first half of its body.
    const half = (o) => bytesOf(o).subarray(0, 10 + Math.ceil(encode("Response", o.answer).length / 2));
    switch (a.kind) {
      case "repeat": return [...out, ...out];
      case "drop": return [];
      case "swap":
        this.held.set(userNo, out);
        return [];
      case "close": return out.map((o) => ({ bytes: half(o), close: true }));
      case "half": return out.map((o) => ({ bytes: half(o) }));
      case "unknown-type": return [{ bytes: bytesOf({ type: kUnknownPacketType, answer: out[0]?.answer || {} }) }, ...out];
      default: return out;
    }
  }
}

module.exports = { BattleAlteration };
