// Training battles of krov with the sample decks under decks/, judged by the
// player's summon lines: every creation type the unit factory makes a model
// for is played in some battle, through the cards' first linked units.
//
//   node everykind.js KROV DATA_DIR USER_DATA_DIR SOURCE_DIR [SEEDS]
//
// Camps and guardians are not played from a hand: the rule stands them on
// every field before the first step, so their kinds count as seen. Each deck
// plays seeds 1 to SEEDS (12 unless told). A battle that exits
// with an error, has no result or misses a view's layout fails the run too.
// Exit 0 when every kind was played, 1 when one was not.
"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { loadTables } = require("./tables");

// The card summon types of a camp and a guardian.
const kPlacementSummonTypes = [2, 3];

// The creation types by number, as the enum names them.
function creationTypes(sourceDir) {
  const text = fs.readFileSync(path.join(sourceDir, "src", "framework", "enums", "BattleEnums.h"), "utf8");
  const body = /KROV_ENUM_UnitCreateType\(X\)([\s\S]*?)KROV_DECLARE_ENUM/.exec(text)[1];
  return new Map([...body.matchAll(/X\((\w+), (\d+)\)/g)].map((m) => [Number(m[2]), m[1]]));
}

// The types the factory builds a model for: its `case UnitCreateType::Name:` lines.
function madeTypes(sourceDir) {
  const text = fs.readFileSync(path.join(sourceDir, "src", "battle", "field", "UnitFactory.cpp"), "utf8");
  return new Set([...text.matchAll(/case UnitCreateType::(\w+):/g)].map((m) => m[1]));
}

function unitTypes(dataDir) {
  const [header, ...rows] = fs.readFileSync(path.join(dataDir, "tabledata", "110_Unit.txt"), "utf8")
    .split("\n").filter((line) => line.trim());
  const at = header.split("\t").indexOf("createType");
  return new Map(rows.map((row) => row.split("\t")).map((cells) => [Number(cells[0]), Number(cells[at])]));
}

function playedCards(krov, dataDir, userData, deck, seed) {
  const run = spawnSync(krov, ["--battle", "training", "--seed", String(seed), "--deck", deck, "--data", dataDir,
    "--user-data", userData], { encoding: "utf8" });
  const where = `${path.basename(deck)} seed ${seed}`;
  if (run.status !== 0) return { fault: `${where}: krov exited with ${run.status}\n${run.stderr}` };
  const miss = /^.*\[Layout\].*$/m.exec(run.stderr);
  if (miss) return { fault: `${where}: ${miss[0]}` };
  if (!/^result /m.test(run.stdout)) return { fault: `${where}: no result line\n${run.stdout}` };
  const cards = [...run.stdout.matchAll(/^summon [\d.]+s player card (\d+) /gm)].map((m) => Number(m[1]));
  return { cards };
}

function main() {
  const [krov, dataDir, userData, sourceDir, seeds = "12"] = process.argv.slice(2);
  if (!krov || !dataDir || !userData || !sourceDir) {
    process.stderr.write("usage: node everykind.js KROV DATA_DIR USER_DATA_DIR SOURCE_DIR [SEEDS]\n");
    process.exit(2);
  }
  fs.mkdirSync(userData, { recursive: true });
  const tables = loadTables(dataDir);
  const types = creationTypes(sourceDir);
  const units = unitTypes(dataDir);
  const missing = madeTypes(sourceDir);
  const seen = (card) => {
    const first = card?.units[0];
    if (first) missing.delete(types.get(units.get(first.tableNo)));
  };
  for (const no of tables.cardNumbers()) if (kPlacementSummonTypes.includes(tables.card(no).summonType)) seen(tables.card(no));
  const faults = [];
  const deckDir = path.join(__dirname, "decks");
  for (const name of fs.readdirSync(deckDir).filter((file) => file.endsWith(".txt")).sort()) {
    for (let seed = 1; seed <= Number(seeds); ++seed) {
      const { fault, cards } = playedCards(krov, dataDir, userData, path.join(deckDir, name), seed);
      if (fault) {
        faults.push(fault);
        continue;
      }
      for (const no of cards) seen(tables.card(no));
    }
  }
  if (missing.size) faults.push(`no battle played a card of the creation types ${[...missing].join(", ")}`);
  process.stdout.write(faults.length ? faults.join("\n") + "\n" : "every creation type was played\n");
  process.exit(faults.length ? 1 : 0);
}

main();
