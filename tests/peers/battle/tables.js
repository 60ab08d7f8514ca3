// The few rows of the sample game data that the battle server's rules read:
// cards (cost, summon type, linked units, returned mana), battle rules
// (battle length, mana, lanes, pre-placed units, starting tiles), the
// waves of a wave rule and its guardian's bonus, the win-card coins a battle
// mode's flip costs, the crystal points of a ladder tier and the trophies a
// card earns by its own trophy count, the share a buff adds; and
// for the game server, the account exp a card's level-up earns, the exp each
// account level needs, and what a kingdom pays for a card, for its castle's or
// guardian's next level and for a special of a card, the price of a
// nickname change after the first, and what a kingdom's name and description
// are checked against.
"use strict";

const fs = require("fs");
const path = require("path");

function readTable(dataDir, name) {
  const [header, ...rows] = fs.readFileSync(path.join(dataDir, "tabledata", name + ".txt"), "utf8")
    .split("\n").filter((line) => line.trim() && !line.startsWith("#"));
  const columns = header.split("\t").map((c) => c.trim());
  const table = new Map();
  for (const row of rows) {
    const cells = row.split("\t");
    const record = Object.fromEntries(columns.map((c, i) => [c, (cells[i] || "").trim()]));
    table.set(Number(record.no), record);
  }
  return table;
}

const listed = (record, prefix, count) => {
  const values = [];
  for (let i = 1; i <= count; ++i) {
    const v = Number(record[prefix + i]);
    if (record[prefix + i] === undefined || v === -1) continue;
    values.push(v);
  }
  return values;
};

function loadTables(dataDir) {
  const cards = readTable(dataDir, "51_Card");
  const rules = readTable(dataDir, "250_BattleRule");
  const tileInit = readTable(dataDir, "221_StageTileInit");
  const fixedInit = readTable(dataDir, "222_StageFixedTIleInit");
  const waveRows = readTable(dataDir, "241_Wave");
  const upgradeCosts = readTable(dataDir, "53_CardUpgradeCost");
  const userLevels = readTable(dataDir, "901_UserLevel");
  const modes = readTable(dataDir, "240_BattleMode");
  const kingdomCosts = [...readTable(dataDir, "512_KingdomUpgradeCost").values()];
  const specials = [...readTable(dataDir, "58_CardSpecial").values()];
  const specialPrices = [...readTable(dataDir, "522_KingdomSpecialPurchase").values()];
  const logos = readTable(dataDir, "518_KingdomLogo");
  const kingdomLevels = readTable(dataDir, "511_KingdomInfo");
  const initRow = readTable(dataDir, "902_InitTable").get(1) || {};
  const shopItems = readTable(dataDir, "801_ShopItem");
  const ladderTiers = [...readTable(dataDir, "301_LadderTier").values()];
  const cardTrophies = [...readTable(dataDir, "60_CardArenaTrophy").values()];
  const buffs = [...readTable(dataDir, "810_Buff").values()];
  const kingdomRow = readTable(dataDir, "510_Kingdom").get(1) || {};
  const prohibited = [...readTable(dataDir, "1301_Prohibited").values()].map((row) => row.prohibitedString).filter(Boolean);
  const card = (no) => {
    const row = cards.get(no);
    if (!row) return undefined;
    const units = [];
    for (let i = 1; i <= 8; ++i) {
      const link = Number(row["unitLink" + i]);
      if (!(link > 0)) continue;
      units.push({ tableNo: link, stat: Number(row["unitLinkStat" + i]) || 0, returnMana: Number(row["returnMana" + i]) || 0 });
    }
    return { no, summonType: Number(row.unitSummonType), cost: Number(row.summonCost), units };
  };
  const rule = (no) => {
    const row = rules.get(no);
    if (!row) return undefined;
    const lanes = [];
    for (let i = 1; i <= 3; ++i) {
      const init = tileInit.get(Number(row["tileInitTable" + i]));
      const fixed = fixedInit.get(Number(row["fixedTileI" + i]));
      lanes.push({
        tiles: init ? [listed(init, "team1TileNo", 20), listed(init, "team2TileNo", 20)] : [[], []],
        fixed: fixed ? [listed(fixed, "team1FixedTileNo", 20), listed(fixed, "team2FixedTileNo", 20)] : [[], []],
      });
    }
    return {
      no,
      stageNo: Number(row.mapData),
      battleSeconds: Number(row.inGameBattleTime),
      baseMana: Number(row.baseMana),
      maxMana: Number(row.maxMana),
      increaseMana: Number(row.increaseMana),
      burningSeconds: Number(row.inGameBattleBurningTime),
      burningIncreaseMana: Number(row.burningIncreaseMana),
      lanes,
    };
  };
  // A wave rule's waves in battle seconds: the first after its wait, each
  // next one after the pause between waves.
  const waves = (ruleNo) => {
    const row = waveRows.get(ruleNo);
    if (!row) return [];
    const out = [];
    let at = Number(row.firstWaveStartWaitTime);
    for (let no = 1; no <= Number(row.waveCount); ++no) {
      const period = Number(row["period" + no]);
      if (!(period > 0)) break;
      out.push({ no, startSeconds: at, endSeconds: at + period });
      at += period + Number(row.nextWaveStartWaitTime);
    }
    return out;
  };
  // The bonus score a side gets in a wave rule's round for a guardian it destroys.
  const waveGuardianBonus = (ruleNo) => Math.max(0, Number((waveRows.get(ruleNo) || {}).guardianDestroyBonusPoint) || 0);
  // The crystal points a battle won at a ladder tier gives; 0 for a tier without its row.
  const crystalPoints = (tier) =>
    Math.max(0, Number((ladderTiers.find((t) => Number(t.ladderTier) === tier) || {}).crystalPointReward) || 0);
  // The trophies a card with `trophy` of its own earns by the outcome ("win", "lose" or "draw"): the
  // points of the rank whose range holds it; 0 past every range.
  const cardTrophy = (trophy, outcome) => {
    const rank = cardTrophies.find((r) => trophy >= Number(r.trophyMin) && trophy < Number(r.trophyMax));
    return rank ? Number(rank[outcome + "TrophyPoint"]) || 0 : 0;
  };
  // The share a buff adds to what it raises, by the shop item that grants it; 0 for an item of no buff.
  const buffShare = (shopItemNo) =>
    Math.max(0, Number((buffs.find((b) => Number(b.shopItemLink) === shopItemNo) || {}).buffContinueImmediatelyValue) || 0);
  // The account exp a card's level-up from `level` earns, by its rarity.
  const upgradeExp = (tableNo, level) => {
    const row = cards.get(tableNo);
    const costs = row && upgradeCosts.get(Number(row.rarity));
    return Math.max(0, Number(costs && costs["upgradeEXP" + level]) || 0);
  };
  // The exp a kingdom fills at a level to reach the next one (the kingdom info row of the next level); 0 past
  // the last level.
  const kingdomLevelExp = (level) => Math.max(0, Number((kingdomLevels.get(level + 1) || {}).kingdomExp) || 0);
  // The exp an account fills at a level to reach the next one; 0 at the init table's highest level, which no
  // account passes (the row above it only tells when the gauge at the top is full), and past the last row.
  const maxLevel = Number(initRow.userMaxLvLimit) || Infinity;
  const levelExp = (level) => level >= maxLevel ? 0 : Math.max(0, Number((userLevels.get(level + 1) || {}).needExp) || 0);
  // The win-card coins of the first row of the battle mode: what a flip of its pick costs.
  const ticketsUsed = (modeType) => {
    const row = [...modes.values()].find((m) => Number(m.modeType) === modeType);
    return row ? Number(row.countOfTicketsUsed) : -1;
  };
  // The kingdom upgrade cost row of a kingdom card (by the card's rarity) or of the castle (summon type 2) or
  // guardian (3).
  const cardCosts = (tableNo) => {
    const row = cards.get(tableNo);
    return row && kingdomCosts.find((c) => Number(c.kingdomCardType) === Number(row.rarity));
  };
  const nonUnitCosts = (summonType) => kingdomCosts.find((c) => Number(c.kingdomInfoType) === summonType);
  // What the level-up from `level` takes (copies, kingdom points) and gives (kingdom exp).
  const upgrade = (costs, level) => {
    const value = (key) => Math.max(0, Number(costs && costs[key + level]) || 0);
    return { copies: value("nextUpgradeCardCount"), points: value("nextUpgradePoint"), exp: value("upgradeKingdomEXP") };
  };
  const kingdomCardPrice = (tableNo) => Math.max(0, Number((cardCosts(tableNo) || {}).cardPurchasePoint) || 0);
  const kingdomCardUpgrade = (tableNo, level) => upgrade(cardCosts(tableNo), level);
  const kingdomNonUnitUpgrade = (summonType, level) => upgrade(nonUnitCosts(summonType), level);
  // The card special row that links a special card, with the slot of the link; none when no row links it.
  const specialLink = (specialCardTableNo) => {
    for (const row of specials)
      for (let i = 1; i <= 10; ++i)
        if (Number(row["specialUnitLink" + i]) === specialCardTableNo) return { row, slot: i };
    return undefined;
  };
  // What a kingdom pays for a special card ({wealthType, value}): the price of the kind of special of the
  // slot whose link names it in its card special row; none when no row names it or no price lists its kind.
  const kingdomSpecialPrice = (specialCardTableNo) => {
    const link = specialLink(specialCardTableNo);
    if (!link) return undefined;
    const kind = Number(link.row["specialType" + (Number(link.row["specialSlotLink" + link.slot]) + 1)]);
    const price = specialPrices.find((p) => Number(p.kingdomSpecialBuyType) === kind);
    return price && { wealthType: Number(price.kingdomSpecialPurchaseType), value: Number(price.kingdomSpecialPurchaseValue) };
  };
  // The card a special card restyles: the number of the card special row that links it; 0 when none does.
  const specialOrigin = (specialCardTableNo) => Number((specialLink(specialCardTableNo) || { row: {} }).row.no) || 0;
  // What an emblem part costs ({wealthType, value}): the price in the slot of its logo row that offers its
  // type; none when the row offers no such part.
  const kingdomLogoPrice = (tableNo, logoType) => {
    const row = logos.get(tableNo);
    for (let i = 1; row && i <= 5; ++i)
      if (Number(row["logoType" + i]) === logoType)
        return { wealthType: Number(row["kingdomLogoPurchaseType" + i]), value: Math.max(0, Number(row["purchaseCount" + i]) || 0) };
    return undefined;
  };
  // What a nickname change after the first costs ({wealthType, value}): the shop item row that the init
  // table's nickNameChangeCandy names; none when there is no such row.
  const nickChangePrice = () => {
    const row = shopItems.get(Number(initRow.nickNameChangeCandy));
    return row && { wealthType: Number(row.wealthType), value: Math.max(0, Number(row.wealthValue) || 0) };
  };
  // What a kingdom's words are checked against: kingdom row 1's name and description lengths (in characters)
  // and the prohibited words.
  const kingdomWords = () => ({ nameMin: Number(kingdomRow.kingdomNameLimitMin) || 0,
    nameMax: Number(kingdomRow.kingdomNameLimitMax) || 0,
    descriptionMax: Number(kingdomRow.kingdomExplanationLimitString) || 0, prohibited,
    foundingGold: Number(kingdomRow.requiredGold) || 0 });
  return { card, cardNumbers: () => [...cards.keys()], rule, waves, waveGuardianBonus, crystalPoints, cardTrophy, buffShare,
    upgradeExp, levelExp, kingdomLevelExp, ticketsUsed, kingdomCardPrice,
    kingdomCardUpgrade, kingdomNonUnitUpgrade, kingdomSpecialPrice, specialOrigin, kingdomLogoPrice, nickChangePrice,
    kingdomWords };
}

module.exports = { loadTables };
