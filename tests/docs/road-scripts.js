// Holds the README to the road: every script of data/road/ is named there,
// so that a reader finds what each one plays.
//
//   node road-scripts.js
"use strict";

const fs = require("fs");
const path = require("path");

const repo = path.resolve(__dirname, "..", "..");
const readme = fs.readFileSync(path.join(repo, "README.md"), "utf8");
const unnamed = fs.readdirSync(path.join(repo, "data", "road"))
  .filter((file) => file.endsWith(".txt") && !readme.includes("`" + file + "`"));
for (const file of unnamed) process.stdout.write(`README.md names no data/road/${file}\n`);
process.exit(unnamed.length > 0 ? 1 : 0);
