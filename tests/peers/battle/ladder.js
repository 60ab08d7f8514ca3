// Two krov clients in one ladder battle through the road's peers, end to
// end: each case runs the road with two clients on the ladder script and
// checks what they print at the end of the battle.
//
//   node ladder.js KROV OUT_DIR lockstep   both fields agree, again with one link cut for 3 s, and again
//                                          with one field told by the server to resynchronise
//   node ladder.js KROV OUT_DIR vanish     one client ends for good: the other gets the server's result
//
// Exit 0 when every case holds, 1 when one does not, 77 (skipped) without
// the socket peer's modules.
"use strict";

const fs = require("fs");
const path = require("path");
const { spawn } = require("child_process");

const [krov, outDir, suite] = process.argv.slice(2);
const peers = path.resolve(__dirname, "..");
const repo = path.resolve(peers, "..", "..");
if (!krov || !outDir || !["lockstep", "vanish"].includes(suite)) {
  process.stderr.write("usage: node ladder.js KROV OUT_DIR lockstep|vanish\n");
  process.exit(2);
}
if (!fs.existsSync(path.join(peers, "socketio", "node_modules", "socket.io"))) {
  process.stdout.write("the socket peer's modules are not installed (scripts/setup --test-peers): skipped\n");
  process.exit(77);
}

const kBattleSeconds = 25;
const cases = {
  lockstep: [
    { name: "lockstep", args: [] },
    { name: "cut", args: ["--cut-at", "10", "--cut-for", "3"] },
    { name: "resync", args: ["--resync-at", "10"] },
  ],
  vanish: [{ name: "vanish", args: ["--vanish-at", "10"] }],
}[suite];

// One road with two clients; its exit code, the lines each client printed and the peers' log.
function run({ name, args }) {
  const out = path.join(outDir, name);
  fs.rmSync(out, { recursive: true, force: true });
  const road = spawn(process.execPath, [path.join(peers, "road", "start.js"), "--out", out, "--clients", "2",
    "--battle-seconds", String(kBattleSeconds), ...args, "--", krov, "--input",
    path.join(repo, "data", "road", "LadderBattle.txt"), "--log-level", "error"], { stdio: ["ignore", "pipe", "inherit"] });
  let printed = "";
  road.stdout.on("data", (data) => { printed += data; });
  return new Promise((resolve) => road.on("exit", (code) => {
    const lines = (n) => printed.split("\n").filter((l) => l.startsWith(`[${n}] `)).map((l) => l.slice(4));
    const read = (file) => (fs.existsSync(path.join(out, file)) ? fs.readFileSync(path.join(out, file), "utf8") : "");
    resolve({ name, code, first: lines(1), second: lines(2), log: read("peers.log"), secondLog: read("client-2.log"),
      printed });
  }));
}

const resultOf = (lines) => lines.find((l) => l.startsWith("battle result "));

function check({ name, code, first, second, log, secondLog, printed }) {
  const faults = [];
  if (code !== 0) faults.push(`the road ended with ${code}`);
  const mine = resultOf(first);
  if (!mine) faults.push("the first client printed no battle result");
  if (name === "vanish") {
    if (mine && !/ \(COLDGAME\) /.test(mine)) faults.push(`the staying client's result is not the server's early end: ${mine}`);
    if (!/ended for good/.test(log)) faults.push("the second client was not ended");
  } else {
    const theirs = resultOf(second);
    if (!theirs) faults.push("the second client printed no battle result");
    else if (mine && mine !== theirs) faults.push(`the clients disagree:\n  ${mine}\n  ${theirs}`);
    if (name === "cut" && !/rejoined/.test(log)) faults.push("the cut client did not rejoin");
    // Once caught up, the rejoined client hands in what it held back in one resync request.
    if (name === "cut" && !/ 70000002 rejoined[^]* 70000002 resyncs with \d+ held requests/.test(log))
      faults.push("the rejoined client sent no resync request");
    // Told to resynchronise, the field rebuilds the battle from its start and,
    // once caught up, hands in what it held back in one resync request.
    if (name === "resync" && !/ 70000002 is told to resync at [^]* 70000002 resyncs with \d+ held requests/.test(log))
      faults.push("the client told to resynchronise sent no resync request");
    // The order came twice under one Seq: the field dropped the repeat.
    if (name === "resync" && (secondLog.match(/_gainSeqList contain seq\. Seq= /g) || []).length !== 1)
      faults.push("the repeated resync order was not dropped once");
  }
  if (faults.length === 0) {
    process.stdout.write(`${name}: ${mine}\n`);
    return true;
  }
  process.stdout.write(`${name} failed: ${faults.join("; ")}\n${printed}\n`);
  return false;
}

Promise.all(cases.map(run)).then((results) => process.exit(results.map(check).every(Boolean) ? 0 : 1));
