// One reply of the login or game server made unusual or wrong, to see the client meet it: the test option
// "--alter ROUTE:PATH:KIND[:N]" of the road's servers. For the Nth reply (from 1; every one without N) of
// ROUTE ("user/info", no leading slash), KIND is applied to the JSON member at PATH, a dotted path whose
// array indices are numbers ("cards.0.level"):
//   drop     the member is left out          null     null
//   zero     0                               minus    -1
//   big31    2^31                            big53    2^53
//   big64    2^64, past what 64 bits hold
//   string   a string that is no number      number   a number where a string was
//   empty    an empty string                 long     a string of 10,000 characters
//   array    an empty array                  object   an empty object
//   twice    the array element at PATH (or an array's first element) given twice
//   unknown  a value no enum holds (a number, or a string where a string was)
// or to the whole reply, PATH then empty ("get_user::half"):
//   nobody   an empty body                   half     the body cut in half
//   fault    HTTP 500                        silent   no reply at all: the client's own time runs out
"use strict";

const kMemberKinds = {
  null: () => null,
  zero: () => 0,
  minus: () => -1,
  big31: () => 2 ** 31,
  big53: () => 2 ** 53,
  big64: () => 2 ** 64,
  string: () => "not a number",
  number: () => 7,
  empty: () => "",
  long: () => "x".repeat(10000),
  array: () => [],
  object: () => ({}),
  unknown: (value) => (typeof value === "string" ? "unknown-value" : 987654),
};
const kWholeKinds = ["nobody", "half", "fault", "silent"];
const kAllKinds = ["drop", "twice", ...Object.keys(kMemberKinds), ...kWholeKinds];

// The alteration `text` asks for, or an error line saying what is wrong with it.
function parseAlteration(text) {
  const [route, memberPath, kind, nth, ...rest] = text.split(":");
  if (!route || memberPath === undefined || !kAllKinds.includes(kind) || rest.length > 0)
    return { error: `--alter ${text}: ROUTE:PATH:KIND[:N], KIND one of ${kAllKinds.join(", ")}` };
  if (kWholeKinds.includes(kind) !== (memberPath === ""))
    return { error: `--alter ${text}: ${kWholeKinds.join(", ")} take no PATH, every other kind one` };
  const n = nth === undefined ? 0 : Number(nth);
  if (!Number.isInteger(n) || n < 1 && nth !== undefined) return { error: `--alter ${text}: N counts from 1` };
  return { route: route.replace(/^\//, ""), steps: memberPath === "" ? [] : memberPath.split("."), kind, n };
}

// `body` (a JSON value) with `kind` applied at `steps`; unchanged where the path leads nowhere.
function alterMember(body, steps, kind) {
  const copy = structuredClone(body);
  let holder = copy;
  for (const step of steps.slice(0, -1)) {
    if (holder === null || typeof holder !== "object" || !(step in holder)) return { body, found: false };
    holder = holder[step];
  }
  const last = steps[steps.length - 1];
  if (holder === null || typeof holder !== "object" || !(last in holder)) return { body, found: false };
  if (kind === "drop") {
    if (Array.isArray(holder)) holder.splice(Number(last), 1);
    else delete holder[last];
  } else if (kind === "twice") {
    if (Array.isArray(holder[last]) && holder[last].length > 0) holder[last].splice(1, 0, structuredClone(holder[last][0]));
    else if (Array.isArray(holder)) holder.splice(Number(last) + 1, 0, structuredClone(holder[last]));
    else return { body, found: false };
  } else {
    holder[last] = kMemberKinds[kind](holder[last]);
  }
  return { body: copy, found: true };
}

// The server's reply function with the alteration applied: `send(res, status, body, headers)` sends a reply,
// `log` notes each alteration made. Without an alteration it is `send` itself.
function alteredReply(alteration, send, log) {
  if (!alteration) return send;
  let seen = 0;
  return (res, status, body, headers = {}) => {
    const route = res && res.req ? res.req.url.split("?")[0].replace(/^\//, "") : "";
    if (route !== alteration.route || (alteration.n && ++seen !== alteration.n)) return send(res, status, body, headers);
    const { kind, steps } = alteration;
    log(`altered reply of ${route}: ${steps.join(".") || "the whole reply"} ${kind}`);
    if (kind === "silent") return undefined;
    if (kind === "fault") return send(res, 500, "server fault", headers);
    const text = Buffer.isBuffer(body) ? body.toString("utf8") : typeof body === "string" ? body : JSON.stringify(body);
    if (kind === "nobody") return send(res, status, "", headers);
    if (kind === "half") return send(res, status, text.slice(0, Math.floor(text.length / 2)), headers);
    let json;
    try { json = JSON.parse(text); } catch { json = undefined; }
    const altered = json === undefined ? { found: false } : alterMember(json, steps, kind);
    if (!altered.found) log(`altered reply of ${route}: no member ${steps.join(".")}`);
    return send(res, status, altered.found ? altered.body : body, headers);
  };
}

module.exports = { parseAlteration, alterMember, alteredReply };
