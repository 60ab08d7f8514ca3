// The game's servers on loopback, for walking the client's road end to end:
// the login and game HTTP servers, the resource server with the bundles
// (Range answered), a socket.io server (the socket peer beside this one) for
// messages, and the matchmaking and battle servers (the battle peer beside
// this one).
//
//   node start.js --out DIR [--fail get_user|socket|bundle_hash|no_login|banish|game_start|review_file|maintenance|old_client]
//                 [--clients N] [--battle-seconds S] [--cut-at S --cut-for S] [--vanish-at S] [--resync-at S]
//                 [--battle-errors-at S] [--league-reward 1]
//                 [--replay FILE --tls-cert PEM --tls-key PEM] [--tutorial-done ROW] [--top-tier TIER]
//                 [--first-nick 1] [--donations 1] [--kingdom-invitation 1] [--temp-pack SHOP_ITEM] [--temp-pack-ad 1]
//                 [--buff-shop 1] [--wincard-level LEVEL] [--wincard-events TYPE,...] [--wincard-ends-in S] [--gold N]
//                 [--ladder-ai 1] [--notices 1] [--freeze-clock 1] [--doubt 1] [--server-clock-offset MS]
//                 [--resume 1] [--story-reached STAGE]
//                 [--matching-answers cancel|wait,...] [--server-error CODE] [--coupons 1]
//                 [--renewal-reward 1] [--kingdomless 1] [--kingdom-replays 1] [--packs-due 1]
//                 [--ads-pack SHOP_ITEM] [--arena-pass-claim 1] [--daily-gold N] [--developer 1] [--serve-fault KIND]
//                 [--clock-edges KEYS=MOMENT,...]
//                 [--battle-alter MESSAGE:FIELD:KIND[:N],...] (the battle server's answers altered as ../battle/alter.js says)
//                 [--alter ROUTE:PATH:KIND[:N]]
//                 [--map-effect CARD] (each battle's players bring the battle map's effect of that card)
//                 [-- COMMAND ARGS...]
//
// DIR receives a data folder (the built-in data with a development
// "qvconfig" naming these servers), an empty user-data folder and
// "peers.log" (every request), "requests.tsv" (each request's time and
// route), and "battle-room-N.txt" for each battle (the
// answers each player's field took). With a command, it runs with "--data
// DIR/data --user-data DIR/user-data" appended and its exit code is ours;
// without one the servers run until stdin closes. Every guest sign-in makes
// a new account, which keeps the cards it puts into its cards' slots. With N clients the command runs N times, each with its own
// user-data folder (DIR/user-data-1 ...), the next one started once the one
// before has signed in, so that client i plays account i; their lines are
// printed with "[i] " in front (what it writes to standard output on our
// standard output, its log on our standard error) and kept in
// DIR/client-i.log, and ours is the
// first failing exit code. Battles last S seconds (--battle-seconds, else
// the battle rule's time); the second account's battle link is cut at battle
// second S for S seconds (--cut-at, --cut-for); --vanish-at ends the second
// client for good at that battle second (its exit is then not counted), or
// with one client drops the server's own opponent out of the battle then, so
// that the account wins once the rejoin grace time is over. --resync-at has
// the battle server order the second account's field (with one client, the
// account's) to resynchronise at that battle second, the order sent twice
// under one Seq. --battle-errors-at has the battle server refuse the account's
// first summon request as short of mana (its deck then holds no building),
// and a tile change of that account's at that battle second (an answer with an error code the
// field shows as a toast) and close the room three seconds later (one the
// field ends the battle on). The winner of a
// win-card battle goes up one win-card level, which the lobby's next
// "user/info" reports.
// With --replay the account's record room lists that replay file (one a
// "krov --record" wrote), downloaded from an https replay host on 127.0.0.1
// with the certificate and key given: the command must trust the certificate.
// Its second row is a Wave battle of the same two decks, which the host serves too.
// With --tutorial-done the accounts have completed the tutorial up to that row
// of "tabledata/702_Tutorial" and own the card its deck steps place (table 2);
// without it they are past the tutorial's end. With --top-tier the lobby's
// account reply names that tier as the account's highest, as once a battle
// has taken it into a new world. With --first-nick 1 the login server asks
// every account to choose its first nickname. With --donations 1 the
// account's kingdom room holds two open card requests when the account
// joins it: one of the account's own that two members have given to, and
// one of a member for a card the account holds.
// With --coupons 1 each account has used a coupon whose reward is still to be
// given, until it asks for the coupon's reward. With --renewal-reward 1 each
// account has renewal rewards to receive, 12,345 gold for its payments and 70 for its
// battles, acquired once asked for.
// With --notices 1 the message server sends the operator's banners of the
// notices road in place of the one every road sees, and the game server's
// patch note is one newer than the one whose reward the accounts took, until
// an account collects its reward.
// With --packs-due 1 the booster page's star pack and arena pack are both due,
// the accounts holding the star points of their ladder tier and the arena
// points of their league tier that opening them asks (else the star pack is
// due three points short and the arena pack waits a day).
// With --ads-pack the accounts' advert slot is open, an advert watched, and
// holds a pack of that shop item at the account's tier, not yet unlocking
// (else the slot is closed and holds a pack of no shop item); opened, the
// slot is empty and closed again.
// With --arena-pass-claim 1 the season's free pass track (quest 6) stands at
// 12 trophies on its first step of 10, whose reward waits to be claimed.
// With --kingdom-replays 1 the message server posts two battle records to the
// account's kingdom room after its greeting: members Moss and Kite's kingdom
// friendly battle, played with the tables in use, and a league draw that Moss
// shares with a comment, played with older tables.
// With --kingdom-invitation 1 a member of the accounts' kingdom has invited
// its matchmaking room to a friendly battle before the first account joins it.
// With --temp-pack the accounts hold a temporary pack of that shop item, which
// the lobby offers on entry (else they hold only packs of no shop item);
// with --temp-pack-ad 1 besides, the accounts may watch the temporary pack's
// advert (number 68) and the pack carries a time stamp whose draw offers it.
// With --buff-shop 1 the accounts hold candy enough for a buff, and the game
// server sells the buffs of shop item packs 15 and 16 (else it grants nothing).
// With --wincard-level the accounts start at that win-card level (else 1), and
// with --wincard-events the win-card events of those event types run (else the
// normal one, 11); with --wincard-ends-in S they end S seconds after the
// servers start (else they run on around the clock).
// With --ladder-ai 1 a trophy matching that finds no one waiting is offered a
// computer opponent instead, with the warning that the battle counts trophies.
// With --doubt 1 the battle server doubts every result: it counts for neither side.
// With --story-reached STAGE the accounts have reached that story stage and
// cleared the stages before it (else stage 3, the first world's two cleared).
// With --resume 1 the sign-in's account state names a league battle still running on the battle server, whose
// room the battle server no longer holds: it refuses the resume.
// With --matching-answers the battle server answers the first matchings of the run so, in order: cancel
// calls the battle off, wait keeps the player waiting two seconds before the room's answer.
// With --server-error the matchmaking server refuses the first official-match
// request with that main-server error code (the "serverError" event).
// With --kingdomless 1 the accounts belong to no kingdom and are at level 5,
// as founding one asks, until "kingdom/create" founds theirs: from then on
// they are its king, under the name and settings they chose.
// With --league-reward 1 the accounts ended the previous league season (1) in
// tier 100, whose reward (the bronze box) waits until "league/reward" is asked.
// With --gold the accounts hold that much gold. An account keeps the
// nicknames it takes: its first change is free, each later one costs the
// price of the init table's name-change shop item. A tester's commands (the
// "cheat/..." requests) change the account as they say, kept from then on.
// An account's won battles count against their daily rewards (the gold of
// player and story battles, the pack of the ladder against the computer and of
// a story stage's repeat battle), sent
// as its limit records; with --daily-gold the accounts have had the daily gold
// of player battles N times today.
// With --developer 1 the data folder keeps the shipped build configuration,
// a development build whose login screen chooses its server set, takes a
// typed server address and signs in by nickname ("login/nick", one account
// per nickname); "{host}" in the command's --input script becomes the login
// and game servers' address, as a developer would type it.
// With --serve-fault the resource or message server answers with the fault KIND names (serving-faults.js lists them).
// With --clock-edges the times the game server sends under those member names
// stand at those moments (a second or years past, now, a frame ahead, a few
// seconds ahead, 0, the far future): edges.js tells the words.
// With --alter one reply of a login or game route is made unusual or wrong, as alter.js says.
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const https = require("https");
const path = require("path");
const readline = require("readline");
const zlib = require("zlib");
const { spawn } = require("child_process");
const { BattlePeer, kWinCardModes } = require("../battle/battle");
const { BattleAlteration } = require("../battle/alter");
const { setServerClockOffset, serverNow } = require("./clock");
const { parseEdges, placeEdges } = require("./edges");
const { MatchmakingPeer } = require("../battle/matchmaking");
const { loadTables } = require("../battle/tables");
const { decode, encode } = require("../battle/wire");
const { parseAlteration, alteredReply } = require("./alter");
const { gameRoutes: gameServerRoutes, kStarPackItem, kArenaPackItem, needTilePoint, knightOf, Member, unknownRequest, accountState, kingdom, kingdomCardLikes, kingdomPrivateLists, kAdsDailyTotal, kAdsSlotOpen,
  kAdsDailyQuestRefresh, kFixedAdsSlot, runningSeason, dailyLeft, kDailyGold } = require("./game");

// A fault of the command or of the machine (a folder that cannot be made, a
// port taken) is one line, not a stack trace.
const quit = (line, code) => {
  process.stderr.write(`start.js: ${line}\n`);
  process.exit(code);
};
process.on("uncaughtException", (e) => quit(e.message || String(e), 1));

const repo = path.resolve(__dirname, "..", "..", "..");
const args = process.argv.slice(2);
const dash = args.indexOf("--");
const command = dash >= 0 ? args.slice(dash + 1) : [];
const own = dash >= 0 ? args.slice(0, dash) : args;
// Every option takes a value; a misspelt one must not run the road without what it asked for.
const kOptions = ["--out", "--fail", "--clients", "--battle-seconds", "--cut-at", "--cut-for", "--vanish-at", "--resync-at",
  "--battle-errors-at", "--league-reward",
  "--replay", "--tls-cert", "--tls-key", "--tutorial-done", "--top-tier", "--first-nick", "--donations", "--notices",
  "--kingdom-invitation", "--temp-pack", "--temp-pack-ad", "--buff-shop", "--wincard-level", "--wincard-events", "--wincard-ends-in", "--gold", "--ladder-ai",
  "--freeze-clock", "--doubt", "--server-clock-offset", "--matching-answers",
  "--server-error", "--coupons", "--renewal-reward", "--kingdomless", "--kingdom-replays", "--packs-due",
  "--ads-pack", "--arena-pass-claim", "--daily-gold", "--developer", "--serve-fault", "--clock-edges", "--battle-alter",
  "--alter", "--map-effect", "--resume", "--story-reached"];
const given = new Map();
for (let i = 0; i < own.length; i += 2) {
  if (!kOptions.includes(own[i])) quit(`unknown option ${own[i]} (the options are ${kOptions.join(", ")}; the command follows --)`, 2);
  if (i + 1 >= own.length || own[i + 1].startsWith("--")) quit(`${own[i]} needs a value`, 2);
  given.set(own[i], own[i + 1]);
}
const option = (name) => given.get(name);
const out = path.resolve(option("--out") || fs.mkdtempSync("/tmp/krov-road-"));
const fail = option("--fail") || "";
const servingFault = require("./serving-faults").alteration(option("--serve-fault") || "", quit);
const numberOption = (name, fallback) => {
  const text = option(name);
  if (text === undefined) return fallback;
  const value = Number(text);
  if (!Number.isFinite(value) || value < 0) {
    process.stderr.write(`${name} ${text}: a number of 0 or more\n`);
    process.exit(2);
  }
  return value;
};
const clientCount = Math.max(1, Math.floor(numberOption("--clients", 1)));
const battleSeconds = numberOption("--battle-seconds", 0);
const cutAt = numberOption("--cut-at", -1);
const cutFor = numberOption("--cut-for", 3);
const vanishAt = numberOption("--vanish-at", -1);
const resyncAt = numberOption("--resync-at", -1);
const battleErrorsAt = numberOption("--battle-errors-at", -1);
// A player's freeze stops the battle room's clock until that player runs it again.
const freezeClock = numberOption("--freeze-clock", 0) > 0;
// Each player of a battle brings the battle map's effect of this card (0: none).
const mapEffectCard = numberOption("--map-effect", 0);
const replayFile = option("--replay");
const tlsCert = option("--tls-cert");
const tlsKey = option("--tls-key");
// Row 60 ends the tutorial: its next link is none.
const tutorialDone = Math.floor(numberOption("--tutorial-done", 60));
const topTier = Math.floor(numberOption("--top-tier", 0));
const storyReached = Math.max(1, Math.floor(numberOption("--story-reached", 3)));
// With --server-clock-offset MS the game server's clock runs MS milliseconds
// ahead of the machine's (behind when negative).
const serverClockOffset = Number(option("--server-clock-offset") || 0);
if (!Number.isFinite(serverClockOffset)) quit(`--server-clock-offset ${option("--server-clock-offset")}: a number of milliseconds`, 2);
setServerClockOffset(Math.trunc(serverClockOffset));
const clockEdges = option("--clock-edges") ? parseEdges(option("--clock-edges")) : { rules: [] };
if (clockEdges.error) quit(clockEdges.error, 2);
const firstNick = numberOption("--first-nick", 0) > 0;
const resume = numberOption("--resume", 0) > 0;
const developer = numberOption("--developer", 0) > 0;
const donations = numberOption("--donations", 0) > 0;
const notices = numberOption("--notices", 0) > 0;
const kingdomReplays = numberOption("--kingdom-replays", 0) > 0;
const leagueReward = numberOption("--league-reward", 0) > 0;
const kingdomInvitation = numberOption("--kingdom-invitation", 0) > 0;
const tempPack = Math.floor(numberOption("--temp-pack", 0));
const tempPackAd = numberOption("--temp-pack-ad", 0) > 0;
// The temporary pack's advert, and a time stamp (2026-12-26 12:00 UTC) whose seeded draw offers it at the
// shipped probability.
const kAdsTemporaryPack = 68;
const kTempPackAdOpenTime = 1798286400000;
const buffShop = numberOption("--buff-shop", 0) > 0;
const packsDue = numberOption("--packs-due", 0) > 0;
const adsPack = Math.floor(numberOption("--ads-pack", 0));
const arenaPassClaim = numberOption("--arena-pass-claim", 0) > 0;
const startWinCardLevel = Math.max(1, Math.floor(numberOption("--wincard-level", 1)));
// The event types of the win-card difficulties that run: normal 11, hard 12, hell 13, hero 18, legend 19.
const kWinCardEventTypes = [11, 12, 13, 18, 19];
const winCardEvents = (option("--wincard-events") || "11").split(",").map(Number);
if (winCardEvents.some((type) => !kWinCardEventTypes.includes(type)))
  quit(`--wincard-events ${option("--wincard-events")}: event types among ${kWinCardEventTypes.join(", ")}`, 2);
const winCardEndsIn = numberOption("--wincard-ends-in", -1);
const gold = Math.floor(numberOption("--gold", -1));
const kingdomless = numberOption("--kingdomless", 0) > 0;
const doubt = numberOption("--doubt", 0) > 0;
const ladderAI = numberOption("--ladder-ai", 0) > 0;
const dailyGoldUsed = Math.max(0, Math.floor(numberOption("--daily-gold", 0)));
const matchingAnswers = option("--matching-answers") ? option("--matching-answers").split(",") : [];
if (matchingAnswers.some((answer) => !["cancel", "wait"].includes(answer)))
  quit(`--matching-answers ${option("--matching-answers")}: cancel or wait, separated by commas`, 2);
const serverError = Math.floor(numberOption("--server-error", 0));
const battleAlteration = (() => {
  try {
    return option("--battle-alter") ? new BattleAlteration(option("--battle-alter"), (line) => log(line)) : null;
  } catch (e) {
    return quit(e.message, 2);
  }
})();
const alteration = option("--alter") ? parseAlteration(option("--alter")) : null;
if (alteration && alteration.error) quit(alteration.error, 2);
// The tutorial's row of the starter card choice.
const kStarterChoiceRow = 100;
if (replayFile && !(tlsCert && tlsKey)) {
  process.stderr.write("--replay needs --tls-cert and --tls-key: replays download over https only\n");
  process.exit(2);
}
const failures = ["", "get_user", "socket", "bundle_hash", "no_login", "banish", "game_start", "review_file", "maintenance",
  "old_client"];
if (!failures.includes(fail)) {
  process.stderr.write(`unknown --fail ${fail}: one of ${failures.filter(Boolean).join(", ")}\n`);
  process.exit(2);
}

// The folder is emptied for each run: only one that is empty or that an
// earlier run made (its "peers.log" is there), never a folder of the user's.
if (fs.existsSync(out) && fs.readdirSync(out).length > 0 && !fs.existsSync(path.join(out, "peers.log"))) {
  process.stderr.write(`${out} is neither empty nor a folder of an earlier run: not touched\n`);
  process.exit(2);
}
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(path.join(out, "data"), { recursive: true });
fs.mkdirSync(path.join(out, "user-data"), { recursive: true });
const logFile = fs.openSync(path.join(out, "peers.log"), "w");
const log = (line) => fs.writeSync(logFile, line + "\n");
// Each request with its time, in milliseconds since the peers started: how often the client asks.
const startedAt = Date.now();
const requestsFile = fs.openSync(path.join(out, "requests.tsv"), "w");
const logRequest = (line) => fs.writeSync(requestsFile, `${Date.now() - startedAt}\t${line}\n`);

// ---- The bundle set: our own "KRAB" archive, a manifest bundle naming each.
function bundle(entries) {
  const parts = [Buffer.from("KRAB"), u32(1), u32(entries.length)];
  for (const [name, ext, data] of entries) {
    for (const text of [name, ext]) {
      const bytes = Buffer.from(text, "utf8");
      parts.push(u16(bytes.length), bytes);
    }
    const bytes = Buffer.isBuffer(data) ? data : Buffer.from(data, "utf8");
    parts.push(u32(bytes.length), bytes);
  }
  return Buffer.concat(parts);
}
function u16(n) { const b = Buffer.alloc(2); b.writeUInt16LE(n); return b; }
function u32(n) { const b = Buffer.alloc(4); b.writeUInt32LE(n); return b; }
const md5 = (bytes) => crypto.createHash("md5").update(bytes).digest("hex");

// Once bundles are loaded, what the game reads as bundle assets comes from
// them: one bundle per folder of the sample data (scenes are built in).
function folderEntries(folder) {
  const dir = path.join(repo, "data", folder);
  // A folder's own files: the client loads what lies below them by path, not from a bundle.
  return fs.readdirSync(dir).sort().filter((file) => fs.statSync(path.join(dir, file)).isFile()).map((file) => {
    const ext = path.extname(file);
    return [path.basename(file, ext), ext, fs.readFileSync(path.join(dir, file))];
  });
}
const folderBundle = (folder) => bundle(folderEntries(folder));
const kTableKey = "road-1";
const bundles = { tablekey: bundle([["key", ".txt", kTableKey]]) };
for (const entry of fs.readdirSync(path.join(repo, "data"), { withFileTypes: true }).sort((a, b) => a.name < b.name ? -1 : 1))
  if (entry.isDirectory() && entry.name !== "scenes") bundles[entry.name] = folderBundle(entry.name);
// The pictures the tables name by bundle route ("card/" then "card_footman")
// or by full path ("event/event_desc_01"), and the client by its texture
// bundles ("textureshop/Shop_Gold_small"), are placeholders of one pixel, one
// bundle per route.
const pictures = {};
const addPicture = (route, name) => (pictures[route] ??= new Set()).add(name);
function collectNamedAssets(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) { collectNamedAssets(file); continue; }
    const text = fs.readFileSync(file, "utf8");
    for (const m of text.matchAll(/"(texture[a-z]+)\/(\w+)"/g)) addPicture(m[1], m[2]);
  }
}
for (const dir of ["data/tabledata", "src"]) collectNamedAssets(path.join(repo, dir));
// The game tips' pictures, named in their layout below "texturetutorial/".
for (const m of fs.readFileSync(path.join(repo, "data/UIPrefab/GameTipPopup.json"), "utf8").matchAll(/"imageTextureName": "(\w+)"/g))
  addPicture("texturetutorial", m[1]);
// The special pictures, named by a prefix and a card's thumbnail or an IP's name; and a card's
// illustration, beside its thumbnails in the card's route.
for (const row of fs.readFileSync(path.join(repo, "data/tabledata/51_Card.txt"), "utf8").split("\n").slice(1)) {
  const cells = row.split("\t");
  const [route, thumbnail, illustration] = [cells[55], cells[56], cells[58]];
  if (/^[A-Za-z]\w*$/.test(thumbnail ?? "")) addPicture("texturespecial", `special_icon_${thumbnail}`);
  const folder = /^([a-z]+)\/$/.exec(route ?? "");
  if (folder && /^[A-Za-z]\w*$/.test(illustration ?? "")) addPicture(folder[1], illustration);
}
// A fusion form's source units, pictured by the unit's resource name.
for (const row of fs.readFileSync(path.join(repo, "data/tabledata/110_Unit.txt"), "utf8").split("\n").slice(1)) {
  const resource = row.split("\t")[37];
  if (/^[A-Za-z]\w*$/.test(resource ?? "")) addPicture("texturespecial", `special_icon_${resource}`);
}
addPicture("texturespecial", "special_slot_empty");
// A quest step's first item picture under its event route: the calendar's last day shows it.
for (const row of fs.readFileSync(path.join(repo, "data/tabledata/602_QuestDetail.txt"), "utf8").split("\n").slice(1)) {
  const cells = row.split("\t");
  const route = /^([a-z]+)\/$/.exec(cells[10] ?? "");
  if (route && /^[A-Za-z]\w*$/.test(cells[14] ?? "")) addPicture(route[1], cells[14]);
}
for (const ip of ["none", "glimmerfall", "coravex", "quenmara", "halvendor", "tessivane", "ombrellin", "pockarran",
  "vantimore", "ystralund", "harrowmark", "tumbrick", "all"])
  for (const suffix of ["", "_castle"]) addPicture("texturespecial", `special_background_${ip}${suffix}`);
const pixel = Buffer.concat([Buffer.from("89504e470d0a1a0a0000000d49484452", "hex"), u32be(1), u32be(1)]);
function u32be(n) { const b = Buffer.alloc(4); b.writeUInt32BE(n); return b; }
for (const file of fs.readdirSync(path.join(repo, "data/tabledata")))
  for (const row of fs.readFileSync(path.join(repo, "data/tabledata", file), "utf8").split("\n")) {
    const cells = row.split("\t");
    cells.forEach((cell, i) => {
      const full = /^([a-z]+)\/([A-Za-z]\w*)$/.exec(cell);
      if (full && !bundles[full[1]]) addPicture(full[1], full[2]);
      const route = /^([a-z]+)\/$/.exec(cell);
      if (!route || bundles[route[1]]) return;
      for (const name of cells.slice(i + 1, i + 3))
        if (/^[A-Za-z]\w*$/.test(name)) addPicture(route[1], name);
    });
  }
// A route the sample data has a folder for keeps that folder's pictures.
for (const [route, names] of Object.entries(pictures)) {
  const own = fs.existsSync(path.join(repo, "data", route)) ? folderEntries(route) : [];
  const ownNames = new Set(own.map(([name]) => name));
  const placeholders = [...names].filter((name) => !ownNames.has(name)).map((name) => [name, ".png", pixel]);
  bundles[route] = bundle([...own, ...placeholders].sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0)));
}
servingFault.alterBundles(bundles, bundle, folderEntries);
const listed = servingFault.manifestLines(Object.entries(bundles).map(([name, bytes]) =>
  `${name}\t${fail === "bundle_hash" && name === "tabledatalocalize" ? md5(Buffer.from("other bytes")) : md5(bytes)}`));
bundles.AssetBundle = bundle([["AssetBundleManifest", ".txt", listed.join("\n")]]);

// ---- The accounts, from the sample state of the tests: one per guest sign-in.
// The fixture also holds the faults its own test looks for (slots of cards
// that do not exist, a camp on the bottom line, an item that is no buff): the
// road's accounts keep only what a sound server would send.
const accounts = [];
const newAccount = () => {
  const n = accounts.length + 1;
  const account = { id: `road-guest-${n}`, userNo: 70000000 + n, key: `road-key-${n}`, nick: `Road${n}`,
    daily: dailyGoldUsed > 0 ? { [kDailyGold]: dailyGoldUsed } : {} };
  accounts.push(account);
  signIns.emit("account", account);
  return account;
};
const signIns = new (require("events"))();
const accountOf = (userNo) => accounts.find((a) => a.userNo === Number(userNo)) || accounts[0];
// The daily rewards' day ends four hours after the first of them.
let dailyResetTime = "";
const dailyReset = () => (dailyResetTime ||= String(serverNow() + 4 * 3600000));
const raiseDaily = (account, tableNo) => {
  account.daily[tableNo] = (account.daily[tableNo] || 0) + 1;
  log(`daily reward ${tableNo} of ${account.userNo} counted ${account.daily[tableNo]} times`);
};
// What the game server keeps of each account's kingdom: points spent, likes, levels, cards,
// specials, emblem parts, deck and exp.
const kingdomLedger = {};
// The level the kingdom table asks of a founder, which a kingdomless account has.
const kKingdomFoundingLevel = 5;
// The shop item row of a gold rush ticket, and the gold rush battle mode.
const kGoldRushTicket = 90;
const kGoldRushMode = 14;
// The sample data's cards and battle rules, which battle starts name.
const battleTables = loadTables(path.join(repo, "data"));
// The rule of each battle mode, as the mode table names it, valid for a day:
// trophy, league, win-card and each of its difficulties, gold rush, world raid and wave.
// The kingdom battle and the friendly battles: the kingdom's friendly battle, which the mode table has no row
// for, is played on the kingdom battle's rule.
const kKingdomFriendshipBattle = [4, 2];
const kBattleRules = [[22, 1], [12, 3], [2, 1], [6, 1], [7, 2], [8, 3], [16, 3], [17, 3], [14, 2], [18, 3], [20, 2], [3, 2], kKingdomFriendshipBattle, [5, 1]]
  .map(([battleMode, battleRule]) =>
  ({ battleMode, battleRule, endTime: String(serverNow() + 86400000) }));
// A season or event that runs for a day around now.
const aroundNow = () => ({ startTime: String(serverNow() - 43200000), endTime: String(serverNow() + 43200000) });
const winCardEnd = winCardEndsIn >= 0 ? serverNow() + winCardEndsIn * 1000 : undefined;
const winCardWindow = () => (winCardEnd === undefined ? aroundNow() : { ...aroundNow(), endTime: String(winCardEnd) });
// ContentsOnType, EventType and WealthType members the account's modes need.
const Contents = { Plunder: 2, HotTime: 9, EventSpecialOffer: 10, EventQuest: 12, League: 13, WorldRaid: 14, Wave: 15,
  Trophy: 16 };
const Event = { GoldUp: 6, EventSpecialOffer: 9, EventAchievement: 14 };
// The event shop row the server event shop offers and its first-purchase pack,
// the event shop open to all (three packs for candy), and the shop item of the
// hot time's buff.
const kServerEventShop = 2;
const kFirstPurchasePack = 4;
const kCandyEventShop = 1;
const kGoldBuff = 15;
// The mini-game coins an account starts with; each round started spends one for good.
const kZorpGameCoins = 3;
const Wealth = { Gold: 1, Candy: 2, ArenaDeckSlot: 1500, NormalStar: 2000, ArenaStar: 2001, CrystalPoint: 11, PlunderTicket: 300, WorldRaidTicket: 304, ZorpGameCoin: 303, CostumeCoin: 3001,
  WorldRaidPoint: 3000 };
// The wave deck of slot 1, the account's one slot: as few cards in each wave
// as the wave rule allows (two, three and four), each card on its own tile of a lane.
const kWaveDeckSlot = 1;
const kWaveDeck = [[1, [1001, 1004]], [2, [1101, 1102, 1103]], [3, [1104, 1105, 1106, 1107]]];
const waveDeck = (userNo) => kWaveDeck.flatMap(([waveNo, cardNos]) => cardNos.map((cardNo, i) =>
  ({ userNo, slotIdx: kWaveDeckSlot, waveNo, idx: i, lineIdx: i % 3, tileIdx: 1 + Math.floor(i / 3), cardNo, unitSummonType: 1 })));
// The previous league season, ended a day ago in tier 100: its reward waits until the account asks for it.
function previousLeagueSeason(user, account) {
  const rewarded = Boolean(account.leagueRewarded);
  return {
    leagueInfo: { ...user.leagueInfo, prevLeagueTier: 100, ableToRequestReward: !rewarded,
      lastRewardLeagueNo: rewarded ? user.leagueInfo.prevLeagueNo : 0 },
    prevLeagueSchedules: [{ no: user.leagueInfo.prevLeagueNo, startTime: String(serverNow() - 8 * 86400000),
      endTime: String(serverNow() - 86400000), quests: [], arenaPassShopItemPackTableNo: 0,
      rewardLinks: [{ tier: 100, reward: 1 }] }],
  };
}

function userState(account = accountOf(0)) {
  const user = JSON.parse(fs.readFileSync(path.join(repo, "tests/state/fixtures/get_user.json"), "utf8"));
  // The server's patch note: the sample's collected one, or its successor for --notices until collected.
  const patchNoteNo = user.lastRewardPatchNoteNo + (notices ? 1 : 0);
  if (account.patchNoteRewarded) user.lastRewardPatchNoteNo = patchNoteNo;
  // The slots the account has filled or released since take the place of the sample's.
  const slotsSet = account.cardSlots || {};
  user.cardSlots = [...user.cardSlots.filter((slot) => slot.baseCardNo < 9000 && slot.equipedCardNo < 8000
    && !(slot.baseCardNo in slotsSet)), ...Object.values(slotsSet)];
  user.lineDeckSlots = user.lineDeckSlots.map((slot) => (slot.lineType === 3 ? { ...slot, tableNo: 115 } : slot));
  user.completedTutorial = tutorialDone;
  // Before the tutorial's starter card choice the account has chosen nothing.
  if (given.has("--tutorial-done") && tutorialDone < kStarterChoiceRow) user.selectedRewards = [];
  // The names the account has taken since its first: the first change is free, each later one is paid for.
  user.nickChangeCount = account.nickChanges || 0;
  const nickPrice = battleTables.nickChangePrice();
  const paidNickChanges = Math.max(0, (account.nickChanges || 0) - 1);
  // A few exp short of the next level (400 at level 4): the level-up of the
  // deck's first card (10 exp) raises the account, the tutorial card's (5) not.
  user.exp = 392;
  if (given.has("--wincard-level")) user.winCardLevel = account.winCardLevel || startWinCardLevel;
  if (given.has("--coupons") && !account.couponRewarded) user.couponInfos = [{ prefix: "ROAD", type: "road" }];
  if (given.has("--renewal-reward"))
    user.renewalRewards = [[1, 12345], [2, 70]].map(([rewardType, quantity]) => ({ rewardType, wealthType: 1, quantity,
      hasAcquired: Boolean(account.renewalReceived) }));
  // A deck of eight, as a ladder player brings: units, a building and a spell.
  const extra = [103, 104, 105, 106, 107, 109].map((tableNo, i) => ({ no: 1101 + i, tableNo, level: 1, quantity: 1, rank: 1, trophy: 0 }));
  // Another unit for the wave deck.
  const waveOnly = { no: 1107, tableNo: 112, level: 1, quantity: 1, rank: 1, trophy: 0 };
  // The card the tutorial's deck steps put into the deck.
  const tutorialCard = given.has("--tutorial-done") ? [{ no: 1108, tableNo: 2, level: 1, quantity: 10, rank: 1, trophy: 0 }] : [];
  // A card's arena rank is a row of the card arena trophy table, which starts at rank 1 (0 to 100 trophies):
  // the sample's unranked cards stand in its first band.
  user.cards = [...user.cards, ...extra, waveOnly, ...tutorialCard].map((card) => (card.rank >= 1 ? card : { ...card, rank: 1 }));
  // Decks are numbered from 1, as the deck tabs are; the account plays deck 1.
  // A battle that refuses the first summon plays a deck of cards that all stand on the player's tiles: the
  // wave unit in place of the building, so that whichever card comes first in the hand can be let go there.
  const deckCards = battleErrorsAt >= 0 ? extra.map((c) => (c.tableNo === 107 ? waveOnly : c)) : extra;
  user.decks = [{ idx: 1, cards: [1001, 1004, ...deckCards.map((c) => c.no)].map((cardNo) => ({ cardNo })) }];
  user.selectedDeckIdx = 1;
  // A slot the account has saved since takes the place of the sample's.
  user.waves = account.waves || waveDeck(account.userNo);
  user.selectedWaveIdx = kWaveDeckSlot;
  user.wealth = [...user.wealth, { tableNo: Wealth.ArenaDeckSlot, quantity: 1 }, { tableNo: Wealth.PlunderTicket, quantity: 5 }, { tableNo: Wealth.WorldRaidTicket, quantity: 5 },
    // The crystal points that open the free pack at the account's tier.
    { tableNo: Wealth.CrystalPoint, quantity: 30 },
    // Two card costume draws and a ten-draw (10, 10 and 30 coins).
    { tableNo: Wealth.CostumeCoin, quantity: 50 },
    // Enough raid points for the cheapest pack of the raid point shop, not for the dearest.
    { tableNo: Wealth.WorldRaidPoint, quantity: 150 },
    { tableNo: Wealth.ZorpGameCoin, quantity: kZorpGameCoins - (account.zorpGameRounds || 0) }];
  // Every season mode is on; the win-card events, a gold hot time, the
  // server event shop, the candy event shop and an event quest run.
  user.contents = {
    on: Object.values(Contents).map((contentsType) => ({ contentsType, ...aroundNow() })),
    events: [...winCardEvents.map((type) => [Contents.Plunder, type, 0]), [Contents.HotTime, Event.GoldUp, kGoldBuff],
      [Contents.EventSpecialOffer, Event.EventSpecialOffer, kServerEventShop],
      [Contents.EventSpecialOffer, Event.EventSpecialOffer, kCandyEventShop], [Contents.EventQuest, Event.EventAchievement, 1],
      // The weekly page's event: its gauge (quest 8) and the weekly quests.
      [Contents.EventQuest, Event.EventAchievement, 2],
      // Four more pages over one chain of three steps: its strip, its step
      // buttons, its calendar and its seven-day strip (quests 10 to 13).
      [Contents.EventQuest, Event.EventAchievement, 3], [Contents.EventQuest, Event.EventAchievement, 4],
      [Contents.EventQuest, Event.EventAchievement, 5], [Contents.EventQuest, Event.EventAchievement, 6],
      // A league to reach (quest 14): the account's League 1 meets it.
      [Contents.EventQuest, Event.EventAchievement, 7],
      // An arena to reach, league trophies to earn and friends to recommend (quests 15 to 17).
      [Contents.EventQuest, Event.EventAchievement, 8], [Contents.EventQuest, Event.EventAchievement, 9],
      [Contents.EventQuest, Event.EventAchievement, 10],
      // The referral to make, battles, trophy battles and plunders to play,
      // event trophies to earn, gold rush battles to play and the team's gift (quests 18 to 24).
      ...[11, 12, 13, 14, 15, 16, 17].map((row) => [Contents.EventQuest, Event.EventAchievement, row])]
      .map(([contentsType, eventType, increase]) => ({ contentsType, eventType, increase,
        ...(contentsType === Contents.Plunder ? winCardWindow() : aroundNow()) })),
  };
  // The daily quests, which change a day and half an hour from now: one in
  // progress and one whose target is reached, and the daily gauge ten points
  // short of full; the event quest's one step (quest 4, step 7: three
  // battles) is done and waits for its reward; the achievement (quest 1) has
  // reached the target of the first of its three steps.
  user.quests = [{ tableNo: 2, detailTableNo: 4, count: 1 }, { tableNo: 3, detailTableNo: 6, count: 1 },
    { tableNo: 7, detailTableNo: 12, count: 10 }, { tableNo: 4, detailTableNo: 7, count: 3 },
    { tableNo: 1, detailTableNo: 1, count: 2 }].map((quest) => ({ ...quest, isComplete: false,
    nextRefreshTime: String(serverNow() + 86400000 + 1800000) }));
  // The weekly gauge five points into its first threshold of 10, and a
  // weekly quest done and not yet claimed, worth 30 gauge points; both
  // change in a week.
  user.quests = [...user.quests, ...[{ tableNo: 8, detailTableNo: 13, count: 5 }, { tableNo: 9, detailTableNo: 16, count: 1 }]
    .map((quest) => ({ ...quest, isComplete: false, nextRefreshTime: String(serverNow() + 7 * 86400000) }))];
  // The four pages' quests on the second step of their chain, one battle of three in.
  user.quests = [...user.quests, ...[10, 11, 12, 13].map((tableNo) => ({ tableNo, detailTableNo: 18, count: 1, isComplete: false,
    nextRefreshTime: String(serverNow() + 7 * 86400000) }))];
  // The league quest's one step (step 20), counted as met.
  user.quests = [...user.quests, { tableNo: 14, detailTableNo: 20, count: 1, isComplete: false,
    nextRefreshTime: String(serverNow() + 7 * 86400000) }];
  // The arena quest not yet met (step 21), two league trophies of five (step
  // 22) and the three friends' recommendations all made (step 23).
  user.quests = [...user.quests, ...[{ tableNo: 15, detailTableNo: 21, count: 0 }, { tableNo: 16, detailTableNo: 22, count: 2 },
    { tableNo: 17, detailTableNo: 23, count: 3 }].map((quest) => ({ ...quest, isComplete: false,
    nextRefreshTime: String(serverNow() + 7 * 86400000) }))];
  // The referral not yet made (step 24); the battles' first step done, its
  // second due in two days and five and a half hours (step 25); one trophy
  // battle of three (step 27); the plunders' first step reached, its second
  // due a day and three and a half hours after it is received (step 28); two
  // event trophies of five (step 30), one gold rush battle of three (step 31)
  // and the gift not yet sent (step 32).
  const inDays = (days) => String(serverNow() + Math.round(days * 86400000));
  user.quests = [...user.quests, { tableNo: 18, detailTableNo: 24, count: 0 },
    { tableNo: 19, detailTableNo: 25, count: 3, isComplete: true, nextRefreshTime: inDays(2 + 5.5 / 24) },
    { tableNo: 20, detailTableNo: 27, count: 1 }, { tableNo: 21, detailTableNo: 28, count: 3, nextRefreshTime: inDays(1 + 3.5 / 24) },
    { tableNo: 22, detailTableNo: 30, count: 2 }, { tableNo: 23, detailTableNo: 31, count: 1 }, { tableNo: 24, detailTableNo: 32, count: 0 }]
    .map((quest) => ({ isComplete: false, nextRefreshTime: inDays(7), ...quest }));
  // With its four trophy wins, a win against the computer makes the five
  // battles won that the referral asks for.
  user.battleResults = [...user.battleResults, { battleType: 13, resultType: 1, count: 1 }];
  if (arenaPassClaim)
    user.quests = [...user.quests, { tableNo: 6, detailTableNo: 10, count: 12, isComplete: false, nextRefreshTime: "0" }];
  // The connection reward's first step is due.
  user.loginReward = { tableNo: 1, hasReceivedAllRewards: false, rewardTime: serverNow() - 60000,
    nextResetTime: serverNow() + 86400000 };
  // A pack-opening buff bought a day ago (shop item 16), in force for another day.
  user.items = [{ no: 901, tableNo: 16, quantity: 1, expireTime: String(serverNow() + 86400000), nextAvailableTime: "0" }];
  // The shop keeps that purchase as the buff pack's (shop item pack 16) bought count.
  // The server event shop's first-purchase pack (shop item pack 4) is on the account's event-shop records, not yet
  // bought: the first-purchase page shows a pack's contents only from the record the server keeps of it.
  user.shop = { ...user.shop, itemPacks: [{ tableNo: 16, buyCount: 1, accumulatedBuyCount: 1, nextRefreshTime: "0",
    endExposeTime: "" }], eventShopItems: [{ tableNo: kFirstPurchasePack, buyCount: 0, accumulatedBuyCount: 0,
    nextRefreshTime: "0", endExposeTime: "" }] };
  if (buffShop) user.wealth = user.wealth.map((w) => (w.tableNo === Wealth.Candy ? { ...w, quantity: 100 } : w));
  if (gold >= 0) user.wealth = user.wealth.map((w) => (w.tableNo === Wealth.Gold ? { ...w, quantity: gold } : w));
  if (nickPrice) user.wealth = user.wealth.map((w) => (w.tableNo === nickPrice.wealthType
    ? { ...w, quantity: Math.max(0, Number(w.quantity) - paidNickChanges * nickPrice.value) } : w));
  if (tempPack > 0) user.tempPacks = [{ idx: 0, tableNo: tempPack, tier: user.tier, unlocked: true, openTimeReduced: false,
    openTime: String(tempPackAd ? kTempPackAdOpenTime : serverNow()) }];
  // The two booster slots hold silver packs of the account's tier: the first openable, the second held.
  user.packs = user.packs.map((pack) => ({ ...pack, tableNo: 19, tier: user.tier }));
  if (adsPack > 0) user.adsPacks = user.adsPacks.map((slot) => (slot.idx === kFixedAdsSlot
    ? { ...slot, tableNo: adsPack, tier: user.tier, closed: false, unlocked: false, openTime: "0" } : slot));
  // The star pack (shop item 37), due since the sample's time; the arena's pack (shop item 38), waiting for its
  // next day unless --packs-due. The star points held are the sample's, three short of the tier's 15, unless
  // --packs-due gives the points each pack asks.
  user.tilePacks = user.tilePacks.map((pack) => ({ ...pack, tableNo: kStarPackItem }));
  user.arenaPacks = [{ no: 731, tableNo: kArenaPackItem, openTime: "0",
    activateTime: String(serverNow() + (packsDue ? -3600000 : 86400000)) }];
  if (packsDue) {
    user.wealth = user.wealth.filter((w) => w.tableNo !== Wealth.NormalStar);
    user.wealth.push({ tableNo: Wealth.NormalStar, quantity: needTilePoint(user.tier) },
      { tableNo: Wealth.ArenaStar, quantity: needTilePoint(user.leagueInfo.leagueTier) });
  }
  // A castle and a guardian skin besides the saved ones, so that the placement popup has a choice to save on
  // the middle lane and on the guardians' lanes.
  user.uniqueCards = [...user.uniqueCards, { userNo: user.userNo, tableNo: 154 }, { userNo: user.userNo, tableNo: 155 }];
  // A costume of a card the account does not hold, which the deck view lists on its own.
  user.costumes = [...user.costumes, { no: 802, tableNo: 113, cardTableNo: 150, slotIdx: 0, used: false }];
  // The costumes the account has worn since take the place of the sample's choice for their cards.
  const worn = account.wornCostumes || {};
  user.costumes = user.costumes.map((costume) => (costume.tableNo in worn
    ? { ...costume, used: costume.cardTableNo === worn[costume.tableNo] } : costume));
  // An emblem of the logo rows the shipped data holds.
  Object.assign(user, { kingdomMarkPattern: 1, kingdomMarkPatternColor: 1, kingdomMarkSymbol: 1, kingdomMarkSymbolColor: 1,
    kingdomMarkBorder: 1 });
  if (kingdomless) {
    const founded = (kingdomLedger[account.userNo] || {}).founded;
    Object.assign(user, { level: kKingdomFoundingLevel, kingdomNo: founded ? founded.kingdomNo : 0,
      kingdomName: founded ? founded.name : "" });
  }
  return {
    ...user,
    userNo: account.userNo,
    id: account.id,
    nick: account.nick,
    battleRuleList: kBattleRules,
    // The first world's two stages cleared, which opens the costume shop and coupons; the
    // ladder's trophy mode in a season that runs for a day around now.
    availableSubStoryNo: storyReached,
    couponActive: true,
    subStorys: Array.from({ length: storyReached - 1 }, (_, i) => i + 1).map((storyNo) => ({ userNo: account.userNo, storyNo, firstCond: true, secondCond: true,
      thirdCond: true, isCleared: true })),
    mainStorys: [{ userNo: account.userNo, storyNo: 1 }],
    maxTier: user.tier,
    isInTrophy: true,
    trophySchedules: [{ no: 1, ...aroundNow() }],
    isInLeague: true,
    // The season's pass: its season and free tracks (quests 5 and 6) and the pack that sells it; the
    // account's league tier and the next one are rewarded with the bronze and the silver box.
    leagueSchedules: [{ no: user.leagueInfo.currLeagueNo, ...aroundNow(), quests: [5, 6], arenaPassShopItemPackTableNo: 29,
      rewardLinks: [{ tier: 100, reward: 1 }, { tier: 101, reward: 2 }] }],
    ...(leagueReward ? previousLeagueSeason(user, account) : {}),
    isInWorldRaid: true,
    // The raid ranked the account fourth in the previous raid (1), whose reward (shop item 26) waits.
    worldRaidInfo: { prevRank: 4, prevWorldRaidNo: 1, currWorldRaidNo: 2, playPrev: true, playCurr: false, lastRewardNo: 0,
      rewardItemTableNo: 26, score: 0 },
    // The current raid (2) is sent twice, first with times that have passed: its last entry holds.
    worldRaidSchedules: [{ no: 2, startTime: String(serverNow() - 172800000), endTime: String(serverNow() - 86400000) },
      { no: 2, ...aroundNow() }],
    prevWorldRaidSchedules: [{ no: 1, startTime: String(serverNow() - 691200000), endTime: String(serverNow() - 86400000) }],
    // Three gold rush tickets (reset times in milliseconds), charged an hour ago; a ticket spent in a
    // gold rush battle charges again an hour after that battle.
    shopItemActLimits: [0, 1, 2].map((i) => ({ userNo: account.userNo, tableNo: kGoldRushTicket, count: 1,
      resetTime: String(i < (account.goldRushSpent || []).length ? account.goldRushSpent[i] + 3600000
        : serverNow() - 3600000) })),
    // The adverts of the day: none watched yet, the watch-ad slot's and the daily quest's adverts
    // offered since an hour ago.
    shopItemLimits: [...[kAdsDailyTotal, kAdsSlotOpen, kAdsDailyQuestRefresh, ...(tempPackAd ? [kAdsTemporaryPack] : [])].map((tableNo) => ({ userNo: account.userNo, tableNo, count: 0,
      resetTime: String(serverNow() - 3600000) })),
      // The daily rewards the account has had today, until the day ends.
      ...Object.entries(account.daily || {}).map(([tableNo, count]) => ({ userNo: account.userNo, tableNo: Number(tableNo), count,
        resetTime: dailyReset() }))],
    goldRushAITableNo: 2,
    // The notice and patch note the server has now; the patch note is the one whose reward the account took,
    // but for --notices, whose patch note is newer.
    currNoticeNo: 1,
    currPatchNoteNo: patchNoteNo,
    records: replayTask ? [replayRecord(), waveRecord()] : [],
    serverTime: String(serverNow()),
    messageServerHost: addresses.message,
    matchmakingServerHost: addresses.matchmaking,
  };
}

// ---- The record room: the replay file is the gzip of a replay task; its
// record is listed, its battle alone is what the replay host serves.
const kReplayToken = "road-replay-1";
const kShareToKingdom = 2;
const replayTask = replayFile ? decode("ReplayTask", zlib.gunzipSync(fs.readFileSync(replayFile))) : null;
if (replayTask && !(replayTask.Record && replayTask.Battle)) quit(`${replayFile}: no replay task`, 2);
const replayBattle = replayTask ? zlib.gzipSync(replayTask.Battle) : null;
function replayRecord() {
  const { Record: r } = replayTask;
  return { battleType: r.BattleType, winnerTeamColor: r.WinnerTeamColor, battleRule: r.BattleRule,
    users: r.Users.map((u) => ({ userNo: u.UserNo, nick: u.Nick || "", level: u.Level, tier: u.Tier, location: u.Location,
      teamColor: u.TeamColor, cardSlots: u.CardSlots.map((s) => ({ baseCardNo: s.BaseCardNo, equipedCardNo: s.EquipedCardNo })),
      cards: u.Cards.map((c) => ({ cardNo: c.CardNo, tableNo: c.TableNo, level: c.Level, rank: c.Rank, trophy: c.Trophy })) })),
    scores: r.Scores.map((c) => ({ teamColor: c.TeamColor, score: c.Score, castleScore: c.CastleScore })),
    timestamp: serverNow() - 3600000, downloadURL: `${addresses.replay}replays/${kReplayToken}`, roomToken: kReplayToken,
    tableKey: kTableKey, expireTime: 0 };
}

// A Wave battle of the same two decks, listed after the replay, in the wave
// rule the lobby holds. Each side placed its first two cards in wave 1 and the
// next three in wave 2; its battle, which the replay host serves, has each
// side's guardians and camp in the lanes of the account's lane deck, and each
// wave's cards played a second into the wave, one a lane.
const kWaveMode = 20;
const kWaveRule = 2;
const kWaveRecordToken = "road-wave-record-1";
const waveDecks = (cards) => [{ waveNo: 1, cards: cards.slice(0, 2) }, { waveNo: 2, cards: cards.slice(2, 5) }];
function waveRecord() {
  const record = replayRecord();
  return { ...record, battleType: kWaveMode, battleRule: kWaveRule, roomToken: kWaveRecordToken,
    timestamp: record.timestamp - 60000, downloadURL: `${addresses.replay}replays/${kWaveRecordToken}`,
    users: record.users.map((u) => ({ ...u, waves: waveDecks(u.cards).map((w) => ({ waveNo: w.waveNo,
      cardNos: w.cards.map((c) => c.cardNo) })) })) };
}
function waveBattle() {
  const { Record: r } = replayTask;
  const rule = battleTables.rule(kWaveRule);
  const rounds = battleTables.waves(kWaveRule);
  const laneCards = userState().lineDeckSlots.sort((a, b) => a.lineType - b.lineType).map((s) => battleTables.card(s.tableNo));
  let seq = 1;
  const camps = r.Users.map((u) => ({ Team: u.TeamColor, Camps: laneCards.map((card, lane) => ({ LineIdx: lane,
    UnitSeq: seq++, TableNo: card.units[0].tableNo, Level: 1, UnitLinkStat: card.units[0].stat, SummonType: card.summonType,
    CardTableNo: card.no })) }));
  const units = r.Users.map((u) => ({ Team: u.TeamColor, Units: waveDecks(u.Cards).flatMap((w) => w.cards.map((c, i) => ({
    SpawnTime: (rounds[w.waveNo - 1].startSeconds + 1) * 1000, LineIdx: i % 3, TileIdx: 1, UnitSeq: seq++,
    TableNo: c.TableNo, UserNo: u.UserNo }))) }));
  const lines = (side) => rule.lanes.map((lane, i) => ({ LineIdx: i, TileIdxs: lane.tiles[side] }));
  const fixed = (side) => rule.lanes.map((lane, i) => ({ LineIdx: i, TileIdxs: lane.fixed[side] }));
  return encode("ReplayBattle", { SuffleSeedID: 1, StageNo: rule.stageNo, RoomToken: kWaveRecordToken,
    ManasByTeams: r.Users.map((u) => ({ Team: u.TeamColor, Manas: [{ UserNo: u.UserNo, Mana: rule.baseMana }] })),
    LinesByTeams: [1, 2].map((Team) => ({ Team, ScoreLines: lines(Team - 1), FixedLines: fixed(Team - 1) })),
    CampsByTeam: camps, UnitsByTeam: units, EmoticonsByTeam: [], MapEffectUnitsByTeam: [],
    BattleRounds: rounds.map((w) => ({ RoundNo: w.no, StartTime: w.startSeconds * 1000, EndTime: w.endSeconds * 1000,
      Scores: [] })) });
}

// ---- HTTP
function sendReply(res, status, body, headers = {}) {
  if (clockEdges.rules.length && body && typeof body === "object" && !Buffer.isBuffer(body)) body = placeEdges(body, clockEdges.rules);
  const bytes = Buffer.isBuffer(body) ? body : Buffer.from(typeof body === "string" ? body : JSON.stringify(body));
  res.writeHead(status, { "Content-Length": bytes.length, ...headers });
  res.end(bytes);
}
const reply = alteredReply(alteration, sendReply, log);

// A whole bundle goes out in pieces, as over a real line, so that the
// client's download progress is there to be seen for a moment.
function stream(res, bytes) {
  res.writeHead(200, { "Content-Length": bytes.length });
  let at = 0;
  const next = () => {
    if (res.destroyed) return;
    const piece = bytes.subarray(at, at + 64 * 1024);
    at += piece.length;
    if (at >= bytes.length) return res.end(piece);
    res.write(piece);
    setTimeout(next, 40);
  };
  next();
}

function serveBundle(req, res, name) {
  const bytes = bundles[name.replace(/_download$/, "")];
  if (!bytes) return reply(res, 404, "no such bundle");
  if (servingFault.serve(req, res, name, bytes)) return;
  const range = /^bytes=\s*(\d+)-(\d*)$/.exec(req.headers.range || "");
  if (!range) return stream(res, bytes);
  const first = Number(range[1]);
  const last = Math.min(range[2] === "" ? bytes.length - 1 : Number(range[2]), bytes.length - 1);
  if (first > last) return reply(res, 416, "", { "Content-Range": `bytes */${bytes.length}` });
  reply(res, 206, bytes.subarray(first, last + 1), { "Content-Range": `bytes ${first}-${last}/${bytes.length}` });
}

function makeServer(name, routes, tls = null) {
  const handle = (req, res) => {
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", () => {
      const route = req.url.split("?")[0];
      const body = Buffer.concat(chunks).toString("utf8");
      let json = {};
      try { json = body ? JSON.parse(body) : {}; } catch { json = {}; }
      const handler = routes(route);
      log(`${name} ${req.method} ${route}${req.headers.range ? " " + req.headers.range : ""} -> ${handler ? "answered" : "unknown request"}`);
      logRequest(`${name} ${req.method} ${route}`);
      if (!handler) return reply(res, 400, unknownRequest(route));
      handler(req, res, json, route);
    });
  };
  return tls ? https.createServer(tls, handle) : http.createServer(handle);
}

const replayRoutes = (route) => (route === `/replays/${kReplayToken}` ? (req, res) => reply(res, 200, replayBattle)
  : route === `/replays/${kWaveRecordToken}` ? (req, res) => reply(res, 200, zlib.gzipSync(waveBattle())) : undefined);

let addresses = {};
let socketPeers = {};
const kChannelTarget = 2;
// The kingdom room's Target, and the user numbers of the kingdom's two knights.
const kKingdomTarget = 3;
const kingdomKnights = { kite: 70000092, moss: 70000095 };
let mossLoggedOn = false;
let noticeSent = false;
let droppedInLobby = false;

const loginRoutes = (route) => ({
  // "--fail old_client": the lowest version allowed is above every client's.
  "/version": (req, res) => reply(res, 200, { version: fail === "old_client" ? "99.0.0" : "0.0.0",
    url: "https://store.example/krov" }),
  "/signin/guest": (req, res) => reply(res, 200, { id: newAccount().id }),
  "/login/guest": (req, res, body) => {
    const account = accounts.find((a) => a.id === body.id);
    if (!account) return reply(res, 200, { error: "unknown guest" });
    reply(res, 200, { userNo: account.userNo, key: account.key, requireToSetNick: firstNick, showBundleSize: true });
  },
  "/login/nick": (req, res, body) => {
    const nick = String(body.nick ?? "");
    const account = accounts.find((a) => a.developerNick === nick) || Object.assign(newAccount(), { developerNick: nick });
    if (nick) account.nick = nick;
    log(`developer ${JSON.stringify(nick)} signed in as ${account.userNo}`);
    reply(res, 200, { userNo: account.userNo, key: account.key, requireToSetNick: firstNick, showBundleSize: true });
  },
  "/version/bundle": (req, res) => reply(res, 200, { url: addresses.resource + "bundles/" }),
}[route]);

// The sign-in's account state, the failures asked for, then every other request of the game server.
const gameRoutes = (route) => ({
  "/get_user": (req, res, body) => {
    if (fail === "get_user") return reply(res, 500, "server fault");
    const account = accountOf(body.userNo);
    if (donations && !account.requestsOpened) {
      account.requestsOpened = true;
      openKingdomRequests(account);
    }
    // A league battle to resume, in a room that the battle server has already closed.
    const running = resume ? { isRestart: true, port: Number(addresses.battle.split(":")[1]),
      hosts: [{ host: "127.0.0.1", addressFamily: 1 }], roomNo: 1, token: "closed-room", battleModeType: 12, battleRule: 1 } : {};
    reply(res, 200, { ...accountState(kingdomLedger, userState(account)), ...running });
  },
  // The account's kingdom comes with it, with the account's likes of its cards: the account is its king.
  "/user/info": (req, res, body) => {
    const account = accountOf(body.userNo);
    const user = accountState(kingdomLedger, userState(account));
    // The account's win-card level: the one it started at, or as a won win-card battle has raised it.
    const winCardLevel = account.winCardLevel || (given.has("--wincard-level") ? startWinCardLevel : 0);
    const winCard = winCardLevel ? { winCardLevel, winCardPoint: user.winCardPoint } : {};
    const promoted = topTier > 0 || winCardLevel
      ? { player: { ...user, ...(topTier > 0 ? { maxTier: topTier, winCardLevel: 1, winCardPoint: 0 } : {}), ...winCard } } : {};
    reply(res, 200, { ...user, kingdom: kingdom(kingdomLedger, user), ...kingdomPrivateLists(kingdomLedger, user),
      kingdomSchedules: [runningSeason()], ...promoted });
  },
  // A gold rush battle's end spends one of the account's tickets. The battle's quest counts are logged as the
  // client sent them.
  "/battle/end": (req, res, body) => {
    const account = accountOf(body.userNo);
    log(`battle end of ${account.userNo} in mode ${body.battleType} brings ${questCounts(body.questTargetTypes)}`);
    if (Number(body.battleType) === kGoldRushMode) account.goldRushSpent = [...(account.goldRushSpent || []), serverNow()];
    const gains = otherGameRoutes.dailyGains(userState(account), body);
    otherGameRoutes(route)(req, res, body);
    for (const tableNo of gains) raiseDaily(account, tableNo);
  },
  "/season1/reward": (req, res, body) => {
    accountOf(body.userNo).renewalReceived = true;
    otherGameRoutes(route)(req, res, body);
  },
  "/league/reward": (req, res, body) => {
    accountOf(body.userNo).leagueRewarded = true;
    otherGameRoutes(route)(req, res, body);
  },
  "/coupon/reward": (req, res, body) => {
    accountOf(body.userNo).couponRewarded = true;
    otherGameRoutes(route)(req, res, body);
  },
  "/coupon/list/unprovided": (req, res, body) => {
    // Asked once the lobby has the account's kingdom: a line of the account's own in its kingdom room.
    const account = accountOf(body.userNo);
    if (!account.greeted) {
      account.greeted = true;
      socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "kingdomChat", UserNo: account.userNo,
        Nick: account.nick, Message: "Hello, kingdom" }) + "\n");
      if (kingdomReplays) postKingdomReplays();
    }
    // A request of the lobby: the moment to drop the message server's connection, once.
    if (fail === "socket" && !droppedInLobby) {
      droppedInLobby = true;
      socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "disconnectAll" }) + "\n");
    }
    otherGameRoutes(route)(req, res, body);
  },
  // A card request: the message server spreads it to the account's kingdom room, where it shows as a request.
  // Failing as "banish", the kingdom's king banishes the account instead.
  "/kingdom/individual_donation/register": (req, res, body) => {
    const account = accountOf(body.userNo);
    if (fail === "banish") {
      socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "kingdomBanish", KingUserNo: 70000099,
        KingUserNick: "King", TargetUserNo: account.userNo, TargetUserNick: account.nick }) + "\n");
      return otherGameRoutes(route)(req, res, body);
    }
    const card = userState(account).cards.find((c) => c.no === body.cardNo);
    socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "kingdomDonation", UserNo: account.userNo, Nick: account.nick,
      Id: account.id, CardNo: body.cardNo, CardTableNo: card ? card.tableNo : 0, CardQuantity: card ? Number(card.quantity) : 0,
      LimitQuantity: 3, Seconds: 3600 }) + "\n");
    otherGameRoutes(route)(req, res, body);
  },
  // The king's change of a member's rank: the message server tells the kingdom room, as a promotion or a
  // demotion from the rank the member held (a knight starts as a reserve knight), or as the crown handed over.
  "/kingdom/member/set_type": (req, res, body) => {
    const account = accountOf(body.userNo);
    const targetUserNo = Number(body.targetUserNo), memberType = Number(body.memberType);
    const ranks = (account.memberRanks ||= {});
    const before = ranks[targetUserNo] || Member.ReserveKnight;
    ranks[targetUserNo] = memberType;
    const knight = knightOf(targetUserNo);
    const act = { KingUserNo: account.userNo, KingUserNick: account.nick, TargetUserNo: targetUserNo,
      TargetUserNick: knight ? knight.nick : "" };
    const kind = memberType === Member.King ? { Kind: "KingdomMasterDelegation" }
      : memberType > before ? { Kind: "KingdomMemberPromote", PromotedMemberType: memberType }
        : { Kind: "KingdomMemberDemote", DemotedMemberType: memberType };
    socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "kingdomAction", ...act, ...kind }) + "\n");
    otherGameRoutes(route)(req, res, body);
  },
  // The king's banish of a member: the message server tells the kingdom room.
  "/kingdom/banish": (req, res, body) => {
    const account = accountOf(body.userNo);
    const knight = knightOf(body.targetUserNo);
    socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "kingdomAction", Kind: "KingdomBanish",
      KingUserNo: account.userNo, KingUserNick: account.nick, TargetUserNo: Number(body.targetUserNo),
      TargetUserNick: knight ? knight.nick : "" }) + "\n");
    otherGameRoutes(route)(req, res, body);
  },
  // A card put into a card's slot, or the slot released (card 0): the account keeps it from then on.
  "/card/slot/equip": (req, res, body) => {
    const account = accountOf(body.userNo);
    account.cardSlots = { ...account.cardSlots,
      [Number(body.baseCardNo)]: { baseCardNo: Number(body.baseCardNo), equipedCardNo: Number(body.targetCardNo) } };
    otherGameRoutes(route)(req, res, body);
  },
  // A costume worn: the account keeps it in use, in place of the other specials of its card, when it holds it.
  "/costume/use": (req, res, body) => {
    const account = accountOf(body.userNo);
    const chosen = Number(body.cardTableNo);
    const worn = userState(account).costumes.find((costume) => costume.cardTableNo === chosen);
    if (worn) account.wornCostumes = { ...account.wornCostumes, [worn.tableNo]: chosen };
    otherGameRoutes(route)(req, res, body);
  },
  // A wave deck slot saved: the account keeps its placements from then on.
  "/wave/set": (req, res, body) => {
    const account = accountOf(body.userNo);
    const slotIdx = Number(body.slotIdx);
    account.waves = [...userState(account).waves.filter((w) => w.slotIdx !== slotIdx), ...(body.waves || [])];
    otherGameRoutes(route)(req, res, body);
  },
  // A new nickname: the account takes it and counts it before the reply, whose wealth then shows the price
  // of a change after the first paid.
  "/user/nick/change": (req, res, body) => {
    const account = accountOf(body.userNo);
    account.nickChanges = (account.nickChanges || 0) + 1;
    account.nick = String(body.nick);
    otherGameRoutes(route)(req, res, body);
  },
  // The current patch note's reward, collected once: the account's collected patch note is the current one.
  "/patchnote/reward": (req, res, body) => {
    const account = accountOf(body.userNo);
    account.patchNoteRewarded = true;
    otherGameRoutes(route)(req, res, body);
  },
  // A round of the mini-game: answered from the coins held, then one of them is spent.
  "/zorp_game/start": (req, res, body) => {
    otherGameRoutes(route)(req, res, body);
    const account = accountOf(body.userNo);
    account.zorpGameRounds = (account.zorpGameRounds || 0) + 1;
  },
  // The record room's battle shared to the kingdom: the message server posts it, with the comment, to the room.
  "/replay/share": (req, res, body) => {
    const account = accountOf(body.userNo);
    if (replayTask && body.roomToken === kReplayToken && Number(body.shareType) === kShareToKingdom) {
      const r = replayRecord();
      socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "kingdomReplay", UserNo: account.userNo,
        Nick: account.nick, UserId: account.id, Comment: String(body.comment), BattleModeType: r.battleType,
        WinnerTeamColor: r.winnerTeamColor, BattleRule: r.battleRule, DownloadURL: r.downloadURL,
        RoomToken: r.roomToken, TableKey: r.tableKey,
        Users: r.users.map((u) => ({ UserNo: u.userNo, Nick: u.nick, Level: u.level, Tier: u.tier, Location: u.location,
          TeamColor: u.teamColor, Cards: u.cards.map((c) => ({ CardNo: c.cardNo, TableNo: c.tableNo, Level: c.level,
            Rank: c.rank, Trophy: c.trophy })),
          CardSlots: u.cardSlots.map((c) => ({ BaseCardNo: c.baseCardNo, EquipedCardNo: c.equipedCardNo })) })),
        Scores: r.scores.map((c) => ({ TeamColor: c.teamColor, Score: c.score, CastleScore: c.castleScore })) }) + "\n");
    }
    otherGameRoutes(route)(req, res, body);
  },
  // A copy given to a member's request: the message server spreads the request's new state to the room.
  "/kingdom/individual_donation/donate": (req, res, body) => {
    const account = accountOf(body.userNo);
    socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "kingdomDonate", Sequence: Number(body.sequence),
      UserNo: account.userNo, Nick: account.nick, Quantity: Number(body.donationQuantity) }) + "\n");
    otherGameRoutes(route)(req, res, body);
  },
}[route] || otherGameRoutes(route));
// The battle records of --kingdom-replays, an hour old, each with Moss on the blue side and Kite on the red.
function postKingdomReplays() {
  const sides = [{ UserNo: 70000095, Nick: "Moss", TeamColor: 1, Tier: 3, Level: 7 },
    { UserNo: 70000092, Nick: "Kite", TeamColor: 2, Tier: 4, Level: 9 }];
  const post = (record) => socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "kingdomReplay", UserNo: 70000095,
    Nick: "Moss", UserId: "road-member-95", Users: sides, BattleRule: 1, TimeStamp: serverNow() - 3600000,
    DownloadURL: "", ...record }) + "\n");
  post({ BattleModeType: 4, WinnerTeamColor: 1, Comment: "", RoomToken: "road-kingdom-replay-1", TableKey: kTableKey,
    Scores: [{ TeamColor: 1, Score: 14, CastleScore: 2 }, { TeamColor: 2, Score: 9, CastleScore: 1 }] });
  post({ BattleModeType: 12, WinnerTeamColor: 0, Comment: "A close one!", RoomToken: "road-kingdom-replay-2",
    TableKey: "road-0", Scores: [{ TeamColor: 1, Score: 11, CastleScore: 1 }, { TeamColor: 2, Score: 11, CastleScore: 1 }] });
}
// A battle's quest list as "type:value/subValue" entries, or the list as it came when it is none.
const questCounts = (list) => {
  if (!Array.isArray(list)) return `quest list ${JSON.stringify(list ?? null)}`;
  const entries = list.map((entry) => `${entry?.questTargetType}:${entry?.value}/${entry?.subValue}`);
  return `quest counts ${entries.join(" ") || "none"}`;
};

// The requests of --donations, in the room before the account joins it: its own for card 1001 (table 101), which
// Moss and then Kite have given to since the account last looked, and Moss's for a card of table 103.
function openKingdomRequests(account) {
  const member = { UserNo: 70000095, Nick: "Moss", Id: "road-member-95" };
  const write = (command) => socketPeers.message.child.stdin.write(JSON.stringify(command) + "\n");
  write({ cmd: "kingdomDonation", UserNo: account.userNo, Nick: account.nick, Id: account.id, CardNo: 1001,
    CardTableNo: 101, CardQuantity: 5, LimitQuantity: 10, Seconds: 3600,
    Donors: [{ UserNo: member.UserNo, Nick: member.Nick, Quantity: 1 }, { UserNo: 70000092, Nick: "Kite", Quantity: 2 }] });
  write({ cmd: "kingdomDonation", ...member, CardNo: 5001, CardTableNo: 103, CardQuantity: 0, LimitQuantity: 10, Seconds: 3600 });
}
const otherGameRoutes = gameServerRoutes({ userOf: (body) => userState(accountOf(body.userNo)), rules: battleTables, reply,
  buffShop, ledger: kingdomLedger });

const resourceRoutes = (route) => {
  if (route === "/res/review.txt")
    return (req, res) => (fail === "review_file" ? reply(res, 500, "server fault") : reply(res, 200, "0.0.1"));
  // "--fail maintenance": a maintenance under way that ends eight seconds after it is asked about.
  if (/^\/res\/maintenance_[A-Z]+\.json$/.test(route))
    return (req, res) => reply(res, 200, fail === "maintenance"
      ? { startDate: String(Date.now() - 60000), endDate: String(Date.now() + 8000), title: "Maintenance",
        mention: "The arena opens again in a moment." }
      : { startDate: "0", endDate: "1000", title: "", mention: "" });
  const m = /^\/res\/bundles\/([A-Za-z0-9_]+)$/.exec(route);
  if (m) return (req, res) => serveBundle(req, res, m[1]);
  return undefined;
};

function listen(server, port, host) {
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server.address().port));
  });
}

// The client reaches the login and game servers at fixed ports of one
// address: a loopback address of its own is free where 127.0.0.1 may not be.
async function listenOnFreeLoopback(login, game) {
  for (let attempt = 0; attempt < 50; ++attempt) {
    const host = `127.${1 + crypto.randomInt(254)}.${crypto.randomInt(256)}.${1 + crypto.randomInt(254)}`;
    try {
      await listen(login, 8181, host);
    } catch { continue; }
    try {
      await listen(game, 8184, host);
      return host;
    } catch { login.close(); }
  }
  throw new Error("no free loopback address for the login and game servers");
}

// The socket peer beside this one, run as it is in the socket tests.
function startSocketPeer(name) {
  const child = spawn(process.execPath, [path.join(__dirname, "..", "socketio", "server.js")], {
    stdio: ["pipe", "pipe", "inherit"],
  });
  return new Promise((resolve) => {
    readline.createInterface({ input: child.stdout }).on("line", (line) => {
      let event;
      try { event = JSON.parse(line); } catch { return; }
      log(`${name} ${line}`);
      if (event.ev === "listening") resolve({ child, port: event.port });
      // An operator's banner as soon as the client has joined the world chat, which it does in the start-up
      // scene: it waits there and shows once at the top of the lobby.
      // Once the account is in its kingdom's room, the knight Moss logs on.
      if (name === "message" && event.ev === "joinAnswered" && event.target === kKingdomTarget && !mossLoggedOn) {
        mossLoggedOn = true;
        child.stdin.write(JSON.stringify({ cmd: "presence", UserNo: kingdomKnights.moss, Online: true }) + "\n");
      }
      if (name === "message" && event.ev === "joinAnswered" && event.target === kChannelTarget && !noticeSent) {
        noticeSent = true;
        servingFault.joinedWorldChat(child);
        const notice = (Sequence, message, args, Seconds, ShowCount) => child.stdin.write(JSON.stringify({ cmd: "notice",
          Sequence, Message: JSON.stringify({ message, args }), Seconds, ShowCount }) + "\n");
        if (!notices) notice(1, "The road is open", [], 600, 1);
        // With --notices: notice 7 sent twice, the second a template of UI string 118 with the stage's name and the
        // notice's own time; an untitled notice (0); notice 8 shown twice over a minute.
        if (notices) {
          notice(7, "Stale news", [], 600, 1);
          notice(7, "[LANG:118]", ["[STAGE:1]", "[REMAINING_TIME]"], 600, 1);
          notice(0, "A quiet word", [], 600, 1);
          notice(8, "Twice told", [], 60, 2);
        }
      }
    });
  });
}

function writeData(host) {
  const data = path.join(out, "data");
  for (const entry of fs.readdirSync(path.join(repo, "data")))
    if (entry !== "qvconfig.txt") fs.symlinkSync(path.join(repo, "data", entry), path.join(data, entry));
  const ours = developer ? /^(RESOURCESERVER|REPLAYHOST)\t/ : /^(DEVMODE|DEBUGMODE|IP|RESOURCESERVER|REPLAYHOST)\t/;
  const sample = fs.readFileSync(path.join(repo, "data", "qvconfig.txt"), "utf8")
    .split("\n").filter((line) => line && !ours.test(line));
  // Unless --developer: a manual build that is no debug build, the player's own sign-in road, not the
  // developers' nickname one.
  const build = developer ? [] : ["DEVMODE\t7", "DEBUGMODE\tFalse", `IP\t${host}`];
  const config = [...sample, ...build, `RESOURCESERVER\t${addresses.resource}`,
    ...(replayFile ? ["REPLAYHOST\t127.0.0.1"] : [])];
  fs.writeFileSync(path.join(data, "qvconfig.txt"), config.join("\n") + "\n");
}

// The command's input script with the servers' address where it says "{host}", kept in DIR.
function addressScript(host) {
  const at = command.indexOf("--input");
  if (at < 0 || at + 1 >= command.length) return;
  const script = path.join(out, "input.txt");
  fs.writeFileSync(script, fs.readFileSync(command[at + 1], "utf8").replaceAll("{host}", host));
  command[at + 1] = script;
}

async function main() {
  const login = makeServer("login", loginRoutes);
  const game = makeServer("game", gameRoutes);
  const resource = makeServer("resource", resourceRoutes);
  const host = await listenOnFreeLoopback(login, game);
  const resourcePort = await listen(resource, 0, host);
  const message = await startSocketPeer("message");
  // The chat line "Again and again" is refused as chatting too often. Of the kingdom's knights Kite is logged
  // on when the account joins the kingdom's room.
  message.child.stdin.write(JSON.stringify({ cmd: "set", answerJoin: true, answerChat: true, answerLatency: true,
    refusedChat: "Again and again", kingdomOnline: [kingdomKnights.kite] }) + "\n");
  socketPeers = { message };
  const second = 70000002;
  const battle = new BattlePeer({
    dataDir: path.join(repo, "data"), log, battleSeconds, recordDir: out, cancelStart: fail === "game_start",
    freezeClock, mapEffectCard, goldBuffItem: kGoldBuff, doubt, matchingAnswers,
    alter: battleAlteration,
    dailyGoldLeft: (userNo) => dailyLeft(userState(accountOf(userNo)), kDailyGold),
    cut: cutAt >= 0 ? { userNo: second, atSeconds: cutAt, forSeconds: cutFor } : null,
    resync: resyncAt >= 0 ? { userNo: clientCount > 1 ? second : second - 1, atSeconds: resyncAt } : null,
    errors: battleErrorsAt >= 0 ? { userNo: clientCount > 1 ? second : second - 1, atSeconds: battleErrorsAt } : null,
  });
  // A won battle's gold counts against the winner's daily gold.
  battle.onBattleEnd((room) => {
    if (room.result.doubted) return;
    for (const player of room.players.filter((p) => !p.bot && p.team === room.result.winnerTeam)) {
      const account = accountOf(player.user.userNo);
      if (dailyLeft(userState(account), kDailyGold)) raiseDaily(account, kDailyGold);
    }
  });
  // The winner of a win-card battle goes up one win-card level.
  battle.onBattleEnd((room) => {
    if (!kWinCardModes.includes(room.mode)) return;
    for (const player of room.players.filter((p) => !p.bot && p.team === room.result.winnerTeam)) {
      const account = accountOf(player.user.userNo);
      account.winCardLevel = (account.winCardLevel || startWinCardLevel) + 1;
      log(`win-card level of ${account.userNo} raised to ${account.winCardLevel}`);
    }
  });
  const battlePort = await battle.listen("127.0.0.1");
  const [invitationMode, invitationRule] = kKingdomFriendshipBattle;
  const matchmaking = new MatchmakingPeer({ log, battle, battleHost: "127.0.0.1", battlePort,
    userOf: (userNo) => userState(accountOf(userNo)),
    invitation: kingdomInvitation ? { userNo: 70000098, nick: "Squire", mode: invitationMode, rule: invitationRule } : null,
    ladderAI, serverError });
  const matchmakingPort = await matchmaking.listen("127.0.0.1");
  const replayHost = replayFile
    ? makeServer("replay", replayRoutes, { cert: fs.readFileSync(tlsCert), key: fs.readFileSync(tlsKey) }) : null;
  const replayPort = replayHost ? await listen(replayHost, 0, "127.0.0.1") : 0;
  addresses = {
    login: `http://${host}:8181/`,
    game: `http://${host}:8184/`,
    resource: `http://${host}:${resourcePort}/res/`,
    message: `http://127.0.0.1:${message.port}`,
    matchmaking: `http://127.0.0.1:${matchmakingPort}`,
    battle: `127.0.0.1:${battlePort}`,
    ...(replayHost ? { replay: `https://127.0.0.1:${replayPort}/` } : {}),
  };
  if (fail === "no_login") login.close();
  writeData(host);
  if (developer) addressScript(host);
  fs.writeFileSync(path.join(out, "peers.json"), JSON.stringify(addresses, null, 2) + "\n");

  const stop = (code) => {
    message.child.kill();
    battle.close();
    matchmaking.close();
    process.exit(code);
  };
  if (command.length === 0) {
    process.stdout.write(`peers ready: ${JSON.stringify(addresses)}\ndata ${out}/data, user data ${out}/user-data\n`);
    process.stdin.resume();
    process.stdin.on("end", () => stop(0));
    for (const signal of Object.keys(stopSignals)) process.on(signal, () => stop(0));
    return;
  }
  if (clientCount === 1) {
    if (vanishAt >= 0)
      battle.onBattleSecond((room, second) => {
        const opponent = room.players.find((p) => p.bot && p.lostAt === null && !p.gone);
        if (second >= vanishAt && opponent) battle.drop(room, opponent);
      });
    const client = spawn(command[0], [...command.slice(1), "--data", path.join(out, "data"), "--user-data",
      path.join(out, "user-data")], { stdio: "inherit", env: clientEnvironment });
    client.on("error", (e) => {
      process.stderr.write(`start.js: ${command[0]} did not start: ${e.message}\n`);
      stop(127);
    });
    forwardStops(() => (client.exitCode === null && client.pid ? [client] : []), stop);
    client.on("exit", (code, signal) => stop(exitCodeOf(code, signal)));
    return;
  }
  runClients(battle, stop);
}

// The road scripts check the client's English texts: a client that takes its
// language from the locale runs them under the C locale, whatever the caller's.
const clientEnvironment = { ...process.env, LC_ALL: "C" };

const stopSignals = { SIGHUP: 1, SIGINT: 2, SIGTERM: 15 };
const exitCodeOf = (code, signal) => (code === null ? 128 + (stopSignals[signal] || 15) : code);

// A stop signal goes on to the running clients, which quit as the client's own
// stop does; with none running the servers stop at once.
function forwardStops(running, stop) {
  for (const [signal, number] of Object.entries(stopSignals))
    process.on(signal, () => {
      const clients = running();
      if (clients.length === 0) stop(128 + number);
      for (const c of clients) c.kill(signal);
    });
}

// The clients one after the other, each once the one before has signed in.
function runClients(battle, stop) {
  const clients = [];
  const codes = [];
  const start = () => {
    const n = clients.length + 1;
    const userData = path.join(out, `user-data-${n}`);
    fs.mkdirSync(userData, { recursive: true });
    const child = spawn(command[0], [...command.slice(1), "--data", path.join(out, "data"), "--user-data", userData],
      { stdio: ["ignore", "pipe", "pipe"], env: clientEnvironment });
    const file = fs.openSync(path.join(out, `client-${n}.log`), "w");
    // The client's job lines stay on standard output and its log on standard error, each marked.
    for (const [stream, ours] of [[child.stdout, process.stdout], [child.stderr, process.stderr]])
      readline.createInterface({ input: stream }).on("line", (line) => {
        fs.writeSync(file, line + "\n");
        ours.write(`[${n}] ${line}\n`);
      });
    const client = { n, child, vanished: false, exited: false };
    clients.push(client);
    child.on("error", (e) => {
      process.stderr.write(`[${n}] ${command[0]} did not start: ${e.message}\n`);
      client.unstarted = true;
      child.emit("close", 127, null);
    });
    // Once its output is read to the end, so that no line of it is lost when the servers stop.
    child.on("close", (code, signal) => {
      if (client.exited) return;
      client.exited = true;
      codes[n - 1] = client.vanished ? 0 : exitCodeOf(code, signal);
      // A client that ends before the next one starts never lets it start: it signs in no more.
      const waiting = clients.length < clientCount;
      if (waiting && !client.unstarted)
        process.stderr.write(`start.js: client ${n} ended before client ${n + 1} started\n`);
      if (waiting || clients.every((c) => c.exited)) stop(codes.find((c) => c !== 0) || (waiting ? 1 : 0));
    });
  };
  signIns.on("account", () => { if (clients.length < clientCount) start(); });
  if (vanishAt >= 0)
    battle.onBattleSecond((room, second) => {
      const client = clients[1];
      if (second < vanishAt || !client || client.vanished || !room.players.some((p) => p.user.userNo === 70000002)) return;
      client.vanished = true;
      log(`client 2 ended for good at battle second ${second}`);
      client.child.kill("SIGKILL");
    });
  forwardStops(() => clients.filter((c) => !c.exited).map((c) => c.child), stop);
  start();
}

main().catch((e) => quit(e.message || String(e), 1));
