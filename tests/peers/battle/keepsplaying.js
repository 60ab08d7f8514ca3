// Training battles of krov over many seeds, judged by their summon lines:
// both sides keep placing cards until the battle ends. A side that sits at
// full mana for 20 s or more has found no tile for any card in its hand.
//
//   node keepsplaying.js KROV DATA_DIR USER_DATA_DIR [FIRST_SEED LAST_SEED]
//
// The mana of each side is worked out from the lines as the field grows it:
// the battle's starting mana, its rate per second (the burning rate at the
// end), capped at 10, less each card's cost when it lands. Exit 0 when every
// battle holds, 1 when one does not.
"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { loadTables } = require("./tables");

const kFullMana = 10;
const kLongestWaitSeconds = 20;

// The rows of the battle, as krov logs them when it sets the battle up.
function battleRows(log) {
  const rule = /SetBattleModeAndRule, Mode= \w+, BattleRule= (\d+)/.exec(log);
  const ai = /SetAIData, AI TableNo= (\d+)/.exec(log);
  return { rule: rule ? Number(rule[1]) : 1, ai: ai ? Number(ai[1]) : 1 };
}

// "summon 7.15s opponent card 106 line Top tile 1" and "result ... at 173.07s".
function parse(printed) {
  const summons = [];
  let end = null;
  for (const line of printed.split("\n")) {
    const summon = /^summon ([\d.]+)s (player|opponent) card (\d+) /.exec(line);
    if (summon) summons.push({ at: Number(summon[1]), side: summon[2], card: Number(summon[3]) });
    const result = /^result .* at ([\d.]+)s,/.exec(line);
    if (result) end = Number(result[1]);
  }
  return { summons, end };
}

// The longest time a side spent at full mana, and when it began; the mana
// grows in steps of a tenth of a second, close enough to the field's steps.
function longestFullMana(summons, end, mana) {
  const kStep = 0.1;
  let current = mana.start;
  let fullSince = null;
  let longest = { seconds: 0, from: 0 };
  let at = 0;
  const advance = (to) => {
    for (; at < to; at = Math.min(to, at + kStep)) {
      const step = Math.min(to, at + kStep) - at;
      if (current >= kFullMana) {
        fullSince ??= at;
        if (at + step - fullSince > longest.seconds) longest = { seconds: at + step - fullSince, from: fullSince };
      }
      current = Math.min(kFullMana, current + mana.rateAt(at) * step);
    }
  };
  for (const summon of summons) {
    advance(summon.at);
    current = Math.max(0, current - mana.cost(summon.card));
    fullSince = null;
  }
  advance(end);
  return longest;
}

function battleOf(tables, rows, dataDir) {
  const rule = tables.rule(rows.rule);
  const ai = aiRow(dataDir, rows.ai);
  const length = ai ? ai.limitTime : rule.battleSeconds;
  return {
    startMana: ai ? ai.initMana : rule.baseMana,
    rate: rule.increaseMana,
    burningRate: rule.burningIncreaseMana,
    burningFrom: length - rule.burningSeconds,
    opponentSpeed: ai ? ai.costSpeed : 1,
  };
}

function aiRow(dataDir, no) {
  const [header, ...rows] = fs.readFileSync(path.join(dataDir, "tabledata", "703_TutorialAI.txt"), "utf8")
    .split("\n").filter((line) => line.trim());
  const columns = header.split("\t");
  const cells = rows.map((row) => row.split("\t")).find((row) => Number(row[0]) === no);
  if (!cells) return undefined;
  const cell = (name) => Number(cells[columns.indexOf(name)]);
  return { initMana: cell("initMana"), limitTime: cell("limitTime"), costSpeed: cell("aICostSpeed") };
}

function checkSeed(krov, dataDir, userData, seed, tables) {
  const run = spawnSync(krov, ["--battle", "training", "--seed", String(seed), "--data", dataDir, "--user-data", userData],
    { encoding: "utf8" });
  if (run.status !== 0) return [`seed ${seed}: krov exited with ${run.status}\n${run.stderr}`];
  const { summons, end } = parse(run.stdout);
  if (end === null) return [`seed ${seed}: no result line\n${run.stdout}`];
  const battle = battleOf(tables, battleRows(run.stderr), dataDir);
  const faults = [];
  for (const side of ["player", "opponent"]) {
    const mine = summons.filter((s) => s.side === side);
    // The scripted opponent's mana grows by its own speed.
    const speed = side === "opponent" ? battle.opponentSpeed : 1;
    const longest = longestFullMana(mine, end, { start: battle.startMana, cost: (no) => tables.card(no).cost,
      rateAt: (t) => (t >= battle.burningFrom ? battle.burningRate : battle.rate) * speed });
    if (longest.seconds >= kLongestWaitSeconds)
      faults.push(`seed ${seed}: the ${side} sat at full mana for ${longest.seconds.toFixed(1)} s from ` +
        `${longest.from.toFixed(1)} s (battle end ${end} s, ${mine.length} cards played)`);
  }
  return faults;
}

function main() {
  const [krov, dataDir, userData, first = "1", last = "20"] = process.argv.slice(2);
  if (!krov || !dataDir || !userData) {
    process.stderr.write("usage: node keepsplaying.js KROV DATA_DIR USER_DATA_DIR [FIRST_SEED LAST_SEED]\n");
    process.exit(2);
  }
  fs.mkdirSync(userData, { recursive: true });
  const tables = loadTables(dataDir);
  const faults = [];
  for (let seed = Number(first); seed <= Number(last); ++seed) faults.push(...checkSeed(krov, dataDir, userData, seed, tables));
  process.stdout.write(faults.length ? faults.join("\n") + "\n" : `seeds ${first} to ${last}: both sides kept playing\n`);
  process.exit(faults.length ? 1 : 0);
}

main();
