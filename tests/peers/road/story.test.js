// The road's game server keeps what a story battle and a reward claim change: a won battle meets the played
// stage's conditions (its reward still waiting), a lost one changes nothing, and the stage's first-clear pack
// is granted once, after which the stage shows its reward taken.
'use strict';
const assert = require('assert');
const path = require('path');
const { gameRoutes } = require('./game');
const { loadTables } = require('../battle/tables');

const rules = loadTables(path.join(path.resolve(__dirname, '..', '..', '..'), 'data'));
const kGold = 1;
const kStoryWorld1 = 100;
// The shipped hard Prologue's stage: battle rule 3, first-clear pack 3 (1,000 gold).
const kStage = 3;
const user = { userNo: 70000001, wealth: [{ tableNo: kGold, quantity: 100 }],
  subStorys: [{ userNo: 70000001, storyNo: 1, firstCond: true, secondCond: true, thirdCond: true, isCleared: true }] };

function server() {
  const routes = gameRoutes({ userOf: () => user, rules, reply: (res, status, body) => { res.body = body; } });
  return (route, body = {}) => {
    const res = {};
    routes(`/${route}`)(null, res, { userNo: user.userNo, ...body });
    return res.body;
  };
}
const stage = (answer, storyNo) => answer.subStorys.find((s) => s.storyNo === storyNo);
const battle = (ask, gameResult) => {
  const { token, battleRule } = ask('battle/start', { battleType: kStoryWorld1, battleRule: kStage });
  assert.strictEqual(battleRule, kStage);
  return ask('battle/end', { token, battleType: kStoryWorld1, gameResult });
};

{
  const ask = server();
  assert.strictEqual(stage(battle(ask, 2), kStage), undefined, 'a lost battle meets no condition');
  const won = battle(ask, 4);
  assert.deepStrictEqual(stage(won, kStage), { userNo: user.userNo, storyNo: kStage, firstCond: true, secondCond: true,
    thirdCond: true, isCleared: false }, 'a won battle completes the stage, its reward waiting');
  assert.deepStrictEqual(stage(won, 1), user.subStorys[0], 'the other stages stay as they were');

  const claimed = ask('story/clear', { storyNo: kStage });
  assert.strictEqual(claimed.tableNo, 3);
  assert.deepStrictEqual(claimed.products.map((p) => [p.wealthType, p.deltaQuantity]), [[kGold, 1000]]);
  assert.strictEqual(claimed.wealth.find((w) => w.tableNo === kGold).quantity, 1100, 'the pack is free');
  assert.deepStrictEqual(claimed.decks, []);
  assert.strictEqual(stage(claimed, kStage).isCleared, true);
  // The hard Prologue's only stage taken clears its world; the normal Prologue's stage 2 is still to claim.
  assert.deepStrictEqual(claimed.mainStorys, [{ userNo: user.userNo, storyNo: 2 }]);

  // Taken once: a second claim, and one on a stage whose conditions are not met, give nothing.
  for (const storyNo of [kStage, 2]) {
    const again = ask('story/clear', { storyNo });
    assert.deepStrictEqual([again.tableNo, again.products, again.productsFromPack], [0, [], []], `stage ${storyNo}`);
  }
  // A replay of the rewarded stage keeps its reward taken.
  assert.strictEqual(stage(battle(ask, 1), kStage).isCleared, true);
}

// The tutorial's starter choice grants the chosen package's card; the fixed second package, which the shipped
// sheets do not hold, grants nothing, and both are recorded as chosen.
{
  const ask = server();
  const chosen = ask('product/select', { tableNo: 1, rewardTableNos: [13, 58] });
  assert.deepStrictEqual(chosen.cards, [{ no: 1301, tableNo: 107, level: 1, quantity: 1, rank: 1, trophy: 0 }]);
  assert.deepStrictEqual(chosen.selectedRewards, [{ tableNo: 13 }, { tableNo: 58 }]);
}

// The tutorial's first stage, whose steps summon the player's cards on the bottom lane, is fought against the
// opponent that opens every lane; another stage against the first, which holds the middle lane only.
{
  const ask = server();
  const tutorial = ask('battle/start', { battleType: kStoryWorld1, battleRule: 100 });
  assert.deepStrictEqual([tutorial.battleRule, tutorial.stageNo, tutorial.aiTableNo], [100, 1, 2]);
  assert.strictEqual(ask('battle/start', { battleType: kStoryWorld1, battleRule: kStage }).aiTableNo, 1);
}
