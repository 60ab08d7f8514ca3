// The battle peer sells the flip of the offered cards only to the winner of a
// win-card battle, once, while the pick is open and the winner's coins pay the
// mode's price: each other flip is answered with Check 0 and its reason logged.
'use strict';
const assert = require('assert');
const path = require('path');
const { packetTypes: T } = require('./wire');
const { Link } = require('./link');
const { BattlePeer } = require('./battle');

const kWinCardMode = 6;   // its flip costs one coin
const kNoWinCardMode = 9; // a mode the mode table has no row for
const kHellMode = 8;
const kHeroMode = 16;
const kLegendMode = 17;
const kPlunderTicket = 300;
const kWinner = 70000001;
const kLoser = 70000002;

const user = (userNo, coins) => ({ userNo, nick: `P${userNo}`, wealth: [{ tableNo: kPlunderTicket, quantity: coins }] });

// The battle of one case up to the flip it asks about, then that flip's answer and the peer's log.
async function flipAfter({ mode = kWinCardMode, coins = 5, steps, by = kWinner }) {
  const lines = [];
  const peer = new BattlePeer({ dataDir: path.join(__dirname, '../../../data'), log: (line) => lines.push(line) });
  const port = await peer.listen('127.0.0.1');
  const token = peer.openRoom(mode, 1, [user(kWinner, coins), user(kLoser, coins)]);
  const links = { [kWinner]: new Link(port), [kLoser]: new Link(port) };
  const both = Object.values(links);
  const winner = links[kWinner];
  try {
    for (const [userNo, link] of Object.entries(links)) link.send(T.Matching, 'Matching', { UserNo: Number(userNo), Token: token });
    await Promise.all(both.map((link) => link.next(T.Matching)));
    for (const link of both) link.send(T.GameStart, 'GameStart', {});
    await Promise.all(both.map((link) => link.next(T.GameStart)));
    const flips = [];
    for (const step of steps) {
      if (step === 'result') {
        // The winner's field holds more tiles when the time is up.
        winner.send(T.BattleHealthCheck, 'BattleHealthCheck', { AlliesTileCount: 5, EnemiesTileCount: 3, PlayTime: 10000 });
        winner.send(T.GameResult, 'GameResult', { EndType: 2 });
        const results = await Promise.all(both.map((link) => link.next(T.GameResult)));
        assert.deepStrictEqual(results.map((r) => r.GameResult.WinTeamDir), [1, 1]);
      } else if (step === 'pick') {
        winner.send(T.PlunderCard, 'PlunderCard', { PlunderCardTableNo: 101, Selected: true });
        await winner.next(T.PlunderCard);
      } else if (step === 'repick') {
        // A provisional pick after the final one, which the peer drops unanswered.
        winner.send(T.PlunderCard, 'PlunderCard', { PlunderCardTableNo: 102, Selected: false });
      } else if (step === 'flip') {
        winner.send(T.PlunderCardFlip, 'PlunderCardFlip', { CardGrade: 2 });
        flips.push((await winner.next(T.PlunderCardFlip)).PlunderCardFlip);
      }
    }
    links[by].send(T.PlunderCardFlip, 'PlunderCardFlip', { CardGrade: 2 });
    const answer = (await links[by].next(T.PlunderCardFlip)).PlunderCardFlip;
    return { flips, answer, lines };
  } finally {
    for (const link of both) link.socket.destroy();
    peer.close();
  }
}

const refusals = [
  ['before the result', { steps: [] }],
  ["not the winner's", { steps: ['result'], by: kLoser }],
  ['after the pick', { steps: ['result', 'pick'] }],
  ['after the pick', { steps: ['result', 'pick', 'repick'] }],
  ['a second flip', { steps: ['result', 'flip'] }],
  ['0 coins for a price of 1', { steps: ['result'], coins: 0 }],
  ['no win-card mode', { steps: ['result'], mode: kNoWinCardMode }],
];

async function main() {
  for (const [reason, battle] of refusals) {
    const { flips, answer, lines } = await flipAfter(battle);
    assert.deepStrictEqual(answer, { Check: 0, RemainPlunderTicket: 0 }, reason);
    const by = battle.by || kWinner;
    assert.ok(lines.some((line) => line.endsWith(`: the flip of ${by} (grade 2) refused: ${reason}`)), `${reason}: ${lines.join('\n')}`);
    // The one flip a battle sells: paid with one of the winner's five coins.
    for (const flip of flips) assert.deepStrictEqual(flip, { Check: 1, RemainPlunderTicket: 4 }, reason);
    if (battle.steps.includes('repick'))
      assert.ok(lines.some((line) => line.endsWith(`: a pick of ${kWinner} after the final one: dropped`)), lines.join('\n'));
  }
  const { answer, lines } = await flipAfter({ steps: ['result'], coins: 1 });
  assert.deepStrictEqual(answer, { Check: 1, RemainPlunderTicket: 0 }, 'the last coin pays');
  assert.ok(lines.some((line) => line.endsWith(`: ${kWinner} flips the offered cards (grade 2) for 1, 0 coins left`)), lines.join('\n'));
  // The higher difficulties' flips cost their modes' prices in the shipped mode table.
  const prices = [[kHellMode, 2], [kHeroMode, 2], [kLegendMode, 3]];
  for (const [mode, price] of prices) {
    const paid = await flipAfter({ steps: ['result'], mode });
    assert.deepStrictEqual(paid.answer, { Check: 1, RemainPlunderTicket: 5 - price }, `mode ${mode}`);
    const short = await flipAfter({ steps: ['result'], mode, coins: price - 1 });
    assert.deepStrictEqual(short.answer, { Check: 0, RemainPlunderTicket: 0 }, `mode ${mode} short of coins`);
    assert.ok(short.lines.some((line) => line.endsWith(`refused: ${price - 1} coins for a price of ${price}`)), short.lines.join('\n'));
  }
  console.log(`${refusals.length + 1 + prices.length} cases passed`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
