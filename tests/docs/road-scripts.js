// Holds the README to the road and the decks: every script of data/road/ and
// every deck of data/decks/ is named there, so that a reader finds what each
// one plays.
//
//   node road-scripts.js
"use strict";

const fs = require("fs");
const path = require("path");

const repo = path.resolve(__dirname, "..", "..");
const readme = fs.readFileSync(path.join(repo, "README.md"), "utf8");
const unnamed = ["road", "decks"].flatMap((folder) =>
  fs.readdirSync(path.join(repo, "data", folder))
    .filter((file) => file.endsWith(".txt") && !readme.includes("`" + file + "`"))
    .map((file) => `data/${folder}/${file}`));
for (const file of unnamed) process.stdout.write(`README.md names no ${file}\n`);
process.exit(unnamed.length > 0 ? 1 : 0);
