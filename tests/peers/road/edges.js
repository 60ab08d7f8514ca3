// The clock's edges placed in the game server's replies: "--clock-edges
// KEYS=MOMENT,..." sets every member named one of KEYS ("|" between names, "*"
// for every member whose name ends in "Time" and that holds a time stamp) of
// every reply to MOMENT, judged on the server's clock when the first reply that
// carries it leaves; later replies carry the same time, as a server that has
// not yet moved on does:
//   past-second, past-days, past-years   a second, three days, five years ago
//   now                                  this very millisecond
//   frame                                one frame (33 ms) ahead
//   in-S                                 S seconds ahead: it passes while the screen is open
//   zero                                 1970-01-01 00:00:00
//   far-future                           9999-12-31 23:59:59
//   out-of-range                         10^17 ms, past the calendar's last day
//   beyond-64-bit                        10^20 ms, more than a 64-bit count of milliseconds holds
// A member keeps its form: text stays text, a number a number.
"use strict";

const { serverNow } = require("./clock");

const kDay = 86400000;
const kFixed = { "past-second": -1000, "past-days": -3 * kDay, "past-years": -5 * 365 * kDay, now: 0, frame: 33 };
const kAbsolute = { zero: 0, "far-future": 253402300799000, "out-of-range": 1e17, "beyond-64-bit": 1e20 };
// Times of the client's own clock sync and a battle's time left are no moments to place.
const kNever = new Set(["serverTime", "remainingTime"]);
// A time stamp, as the game server writes them: milliseconds since 1970, 2001 or later.
const kStampFloor = 978307200000;

function momentOf(text) {
  if (text in kFixed || text in kAbsolute) return text;
  const ahead = /^in-(\d+(?:\.\d+)?)$/.exec(text);
  if (ahead) return text;
  return undefined;
}

// The rules of the option's text, or an error line naming what does not read.
function parseEdges(text) {
  const rules = [];
  for (const part of text.split(",")) {
    const [keys, moment, extra] = part.split("=");
    if (!keys || extra !== undefined || !momentOf(moment || ""))
      return { error: `--clock-edges ${part}: KEYS=MOMENT, MOMENT one of ${[...Object.keys(kFixed), ...Object.keys(kAbsolute), "in-S"].join(", ")}` };
    rules.push({ keys: new Set(keys.split("|")), moment, at: undefined });
  }
  return { rules };
}

function placeAt(moment) {
  if (moment in kAbsolute) return kAbsolute[moment];
  if (moment in kFixed) return serverNow() + kFixed[moment];
  return serverNow() + Math.round(Number(moment.slice(3)) * 1000);
}
const placedAt = (rule) => (rule.at ??= placeAt(rule.moment));

const isStamp = (value) => (typeof value === "number" || (typeof value === "string" && /^\d+$/.test(value))) &&
  Number(value) >= kStampFloor;

function ruleFor(rules, key, value) {
  if (kNever.has(key)) return undefined;
  return rules.find((rule) => rule.keys.has(key) || (rule.keys.has("*") && key.endsWith("Time") && isStamp(value)));
}

// The reply with the moments placed; the reply itself is left as it was.
function placeEdges(body, rules) {
  if (Array.isArray(body)) return body.map((item) => placeEdges(item, rules));
  if (!body || typeof body !== "object") return body;
  const placed = {};
  for (const [key, value] of Object.entries(body)) {
    const rule = value === null || typeof value === "object" ? undefined : ruleFor(rules, key, value);
    if (!rule) {
      placed[key] = placeEdges(value, rules);
      continue;
    }
    const at = placedAt(rule);
    placed[key] = typeof value === "string" ? String(at) : at;
  }
  return placed;
}

module.exports = { parseEdges, placeEdges };
