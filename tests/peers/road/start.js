// The game's servers on loopback, for walking the client's road end to end:
// the login and game HTTP servers, the resource server with the bundles
// (Range answered), and two socket.io servers (the socket peer beside this
// one) for messages and matchmaking.
//
//   node start.js --out DIR [--fail get_user|socket|bundle_hash|no_login] [-- COMMAND ARGS...]
//
// DIR receives a data folder (the built-in data with a development
// "qvconfig" naming these servers), an empty user-data folder and
// "peers.log" (every request). With a command, it runs with "--data
// DIR/data --user-data DIR/user-data" appended and its exit code is ours;
// without one the servers run until stdin closes.
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const path = require("path");
const readline = require("readline");
const { spawn } = require("child_process");

const repo = path.resolve(__dirname, "..", "..", "..");
const args = process.argv.slice(2);
const dash = args.indexOf("--");
const command = dash >= 0 ? args.slice(dash + 1) : [];
const own = dash >= 0 ? args.slice(0, dash) : args;
const option = (name) => {
  const i = own.indexOf(name);
  return i >= 0 ? own[i + 1] : undefined;
};
const out = path.resolve(option("--out") || fs.mkdtempSync("/tmp/krov-road-"));
const fail = option("--fail") || "";
const failures = ["", "get_user", "socket", "bundle_hash", "no_login"];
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
function folderBundle(folder) {
  const dir = path.join(repo, "data", folder);
  return bundle(fs.readdirSync(dir).sort().map((file) => {
    const ext = path.extname(file);
    return [path.basename(file, ext), ext, fs.readFileSync(path.join(dir, file))];
  }));
}
const bundles = { tablekey: bundle([["key", ".txt", "road-1"]]) };
for (const entry of fs.readdirSync(path.join(repo, "data"), { withFileTypes: true }).sort((a, b) => a.name < b.name ? -1 : 1))
  if (entry.isDirectory() && entry.name !== "scenes") bundles[entry.name] = folderBundle(entry.name);
// The sample data carries no sound: the music bundle holds silent clips of the tunes the road plays.
bundles.bgm = bundle(["bgm_lobby_01", "BGM_Start_1", "BGM_Main_1"].map((name) => [name, ".clip", "length=60"]));
const listed = Object.entries(bundles).map(([name, bytes]) =>
  `${name}\t${fail === "bundle_hash" && name === "tabledatalocalize" ? md5(Buffer.from("other bytes")) : md5(bytes)}`);
bundles.AssetBundle = bundle([["AssetBundleManifest", ".txt", listed.join("\n")]]);

// ---- The account, from the sample state of the tests.
// The fixture also holds the faults its own test looks for (slots of cards
// that do not exist, a camp on the bottom line, an item that is no buff): the
// road's account keeps only what a sound server would send.
const account = { id: "road-guest-1", userNo: 70000001, key: "road-key-1" };
function userState() {
  const user = JSON.parse(fs.readFileSync(path.join(repo, "tests/state/fixtures/get_user.json"), "utf8"));
  user.cardSlots = user.cardSlots.filter((slot) => slot.baseCardNo < 9000 && slot.equipedCardNo < 8000);
  user.lineDeckSlots = user.lineDeckSlots.map((slot) => (slot.lineType === 3 ? { ...slot, tableNo: 115 } : slot));
  user.completedTutorial = 60;
  user.items = [];
  return {
    ...user,
    userNo: account.userNo,
    id: account.id,
    serverTime: String(Date.now()),
    messageServerHost: addresses.message,
    matchmakingServerHost: addresses.matchmaking,
  };
}

// ---- HTTP
function reply(res, status, body, headers = {}) {
  const bytes = Buffer.isBuffer(body) ? body : Buffer.from(typeof body === "string" ? body : JSON.stringify(body));
  res.writeHead(status, { "Content-Length": bytes.length, ...headers });
  res.end(bytes);
}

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
  const range = /^bytes=\s*(\d+)-(\d*)$/.exec(req.headers.range || "");
  if (!range) return stream(res, bytes);
  const first = Number(range[1]);
  const last = Math.min(range[2] === "" ? bytes.length - 1 : Number(range[2]), bytes.length - 1);
  if (first > last) return reply(res, 416, "", { "Content-Range": `bytes */${bytes.length}` });
  reply(res, 206, bytes.subarray(first, last + 1), { "Content-Range": `bytes ${first}-${last}/${bytes.length}` });
}

function makeServer(name, routes) {
  return http.createServer((req, res) => {
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", () => {
      const route = req.url.split("?")[0];
      const body = Buffer.concat(chunks).toString("utf8");
      let json = {};
      try { json = body ? JSON.parse(body) : {}; } catch { json = {}; }
      const handler = routes(route);
      log(`${name} ${req.method} ${route}${req.headers.range ? " " + req.headers.range : ""} -> ${handler ? "answered" : "404"}`);
      if (!handler) return reply(res, 404, { error: "unknown request " + route });
      handler(req, res, json, route);
    });
  });
}

let addresses = {};
let socketPeers = {};
let droppedInLobby = false;

const loginRoutes = (route) => ({
  "/version": (req, res) => reply(res, 200, { version: "0.0.0", url: "https://store.example/krov" }),
  "/signin/guest": (req, res) => reply(res, 200, { id: account.id }),
  "/login/guest": (req, res, body) =>
    body.id === account.id
      ? reply(res, 200, { userNo: account.userNo, key: account.key, requireToSetNick: false, showBundleSize: true })
      : reply(res, 200, { error: "unknown guest" }),
  "/version/bundle": (req, res) => reply(res, 200, { url: addresses.resource + "bundles/" }),
}[route]);

const gameRoutes = (route) => ({
  "/get_user": (req, res) => {
    if (fail === "get_user") return reply(res, 500, "server fault");
    reply(res, 200, userState());
  },
  "/user/info": (req, res) => reply(res, 200, userState()),
  "/quest/done": (req, res) => reply(res, 200, { quests: userState().quests }),
  "/coupon/list/unprovided": (req, res) => {
    // A request of the lobby: the moment to drop the message server's connection, once.
    if (fail === "socket" && !droppedInLobby) {
      droppedInLobby = true;
      socketPeers.message.child.stdin.write(JSON.stringify({ cmd: "disconnectAll" }) + "\n");
    }
    reply(res, 200, { couponInfos: [] });
  },
}[route]);

const resourceRoutes = (route) => {
  if (route === "/res/review.txt") return (req, res) => reply(res, 200, "0.0.1");
  if (/^\/res\/maintenance_[A-Z]+\.json$/.test(route))
    return (req, res) => reply(res, 200, { startDate: "0", endDate: "1000", title: "", mention: "" });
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
    });
  });
}

function writeData(host) {
  const data = path.join(out, "data");
  for (const entry of fs.readdirSync(path.join(repo, "data")))
    if (entry !== "qvconfig.txt") fs.symlinkSync(path.join(repo, "data", entry), path.join(data, entry));
  const sample = fs.readFileSync(path.join(repo, "data", "qvconfig.txt"), "utf8")
    .split("\n").filter((line) => line && !/^(DEVMODE|DEBUGMODE|IP|RESOURCESERVER)\t/.test(line));
  // A manual build that is no debug build: the player's own sign-in road, not the developers' nickname one.
  const config = [...sample, "DEVMODE\t7", "DEBUGMODE\tFalse", `IP\t${host}`, `RESOURCESERVER\t${addresses.resource}`];
  fs.writeFileSync(path.join(data, "qvconfig.txt"), config.join("\n") + "\n");
}

async function main() {
  const login = makeServer("login", loginRoutes);
  const game = makeServer("game", gameRoutes);
  const resource = makeServer("resource", resourceRoutes);
  const host = await listenOnFreeLoopback(login, game);
  const resourcePort = await listen(resource, 0, host);
  const message = await startSocketPeer("message");
  const matchmaking = await startSocketPeer("matchmaking");
  socketPeers = { message, matchmaking };
  addresses = {
    login: `http://${host}:8181/`,
    game: `http://${host}:8184/`,
    resource: `http://${host}:${resourcePort}/res/`,
    message: `http://127.0.0.1:${message.port}`,
    matchmaking: `http://127.0.0.1:${matchmaking.port}`,
  };
  if (fail === "no_login") login.close();
  writeData(host);
  fs.writeFileSync(path.join(out, "peers.json"), JSON.stringify(addresses, null, 2) + "\n");

  const stop = (code) => {
    for (const peer of [message, matchmaking]) peer.child.kill();
    process.exit(code);
  };
  if (command.length === 0) {
    process.stdout.write(`peers ready: ${JSON.stringify(addresses)}\ndata ${out}/data, user data ${out}/user-data\n`);
    process.stdin.resume();
    process.stdin.on("end", () => stop(0));
    process.on("SIGTERM", () => stop(0));
    process.on("SIGINT", () => stop(0));
    return;
  }
  const client = spawn(command[0], [...command.slice(1), "--data", path.join(out, "data"), "--user-data",
    path.join(out, "user-data")], { stdio: "inherit" });
  const forward = (signal) => client.kill(signal);
  process.on("SIGTERM", forward);
  process.on("SIGINT", forward);
  client.on("exit", (code, signal) => stop(code === null ? (signal === "SIGINT" ? 130 : 143) : code));
}

main().catch((e) => {
  process.stderr.write(String(e.stack || e) + "\n");
  process.exit(1);
});
