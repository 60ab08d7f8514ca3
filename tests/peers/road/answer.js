// The game server's answer to one request, as the road's game server gives it
// to the account of the sample state, for tests that hand the client's own
// requests to the road's answers without the servers:
//
//   node answer.js ROUTE BODY_FILE [LEDGER_FILE]
//
// BODY_FILE holds the request's JSON body; the answer is printed as JSON. A
// route the game server does not serve prints its error and exits with 1.
// LEDGER_FILE keeps what the server keeps of the account's kingdom (points
// spent, likes, levels, cards, specials, emblem parts, deck, exp) from one run
// to the next: read when it exists, written after.
"use strict";

const fs = require("fs");
const path = require("path");
const { gameRoutes, unknownRequest } = require("./game");
const { loadTables } = require("../battle/tables");

const repo = path.resolve(__dirname, "..", "..", "..");
const [route, bodyFile, ledgerFile] = process.argv.slice(2);
if (!route || !bodyFile) {
  process.stderr.write("usage: node answer.js ROUTE BODY_FILE\n");
  process.exit(2);
}
const body = JSON.parse(fs.readFileSync(bodyFile, "utf8"));
// The signed-in account is the one that asks, with the sample state's kingdom and an emblem of the shipped logo rows.
const user = { ...JSON.parse(fs.readFileSync(path.join(repo, "tests/state/fixtures/get_user.json"), "utf8")),
  userNo: Number(body.userNo), kingdomMarkPattern: 1, kingdomMarkPatternColor: 1, kingdomMarkSymbol: 1,
  kingdomMarkSymbolColor: 1, kingdomMarkBorder: 1 };
const reply = (res, status, answer) => process.stdout.write(JSON.stringify(answer) + "\n");
const ledger = ledgerFile && fs.existsSync(ledgerFile) ? JSON.parse(fs.readFileSync(ledgerFile, "utf8")) : {};
const answer = gameRoutes({ userOf: () => user, rules: loadTables(path.join(repo, "data")), reply, ledger })(`/${route}`);
if (!answer) {
  process.stdout.write(JSON.stringify(unknownRequest(`/${route}`)) + "\n");
  process.exit(1);
}
answer(null, null, body);
if (ledgerFile) fs.writeFileSync(ledgerFile, JSON.stringify(ledger));
