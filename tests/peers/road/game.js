// The game server's answers: one per request path the client sends, each
// built from the signed-in account, as small as the client's reading of the
// reply allows. A path missing here is no request of the game server: it is
// answered with the server's error for an unhandled request.
"use strict";

const { serverNow } = require("./clock");
const { cheatCommands } = require("./cheats");
// MainServerErrorCode: what the server says to a path it does not serve, why
// it refuses a referral (no player of that nickname, a referral already made,
// the account's own nickname) and a coupon code the account has used before.
const kUnhandledRequest = 50000;
const Refused = { UserIsNotExist: 8001, AlreadyAttendEvent: 8002, NoAcceptableSelfReferral: 8003, AlreadyUsedCoupon: 9003 };
// BattleModeType members the answers tell apart: a story world's battles are modes 100 to 189.
const Mode = { LadderAI: 13, GoldRush: 14, WorldRaid: 18 };
// A computer opponent that plays on every lane: the world raid places a guardian on each.
const kEveryLaneAI = 2;
// The stage of the tutorial's first battle, whose steps play the player's cards on the bottom lane: its
// opponent opens every lane.
const kTutorialBattleStage = 100;
const isStoryBattle = (mode) => mode >= 100 && mode <= 189;
// A day in milliseconds.
const kDay = 86400000;

const text = (n) => String(n);
// A week-long season that ended a day ago.
const endedSeason = () => ({ startTime: text(serverNow() - 8 * kDay), endTime: text(serverNow() - kDay) });

// The pieces many replies share.
const kCrystalPack = 145;
const kCardWealth = 3;
// A card revealed as itself; direction 1 is the gold returned for copies beyond the maximum.
const kNoDirection = 0;
// The costume draw of the card costumes (shop item pack 25): the account's costume 801, the special card 115.
const kCostumeDrawPack = 25;
const kSpecialWealth = 6;
const kZorpGameCoin = 303;
// The advert rows of the daily total and of the watch-ad slot, which is the account's slot 1.
const kAdsDailyTotal = 73;
const kAdsSlotOpen = 71;
// The advert that trades an open daily quest for another step (detail 5, begun anew).
const kAdsDailyQuestRefresh = 79;
const kRefreshedQuestDetail = 5;
// The daily gauge (quest 7), which each daily quest's reward fills by its
// step's gauge points; full, it pays the gold pack (shop item 20).
const kDailyGaugeQuest = 7;
const kDailyGaugePack = 20;
// The weekly gauge (quest 8), which each weekly quest's reward fills instead.
const kWeeklyGaugeQuest = 8;
const kWeeklyQuestTypes = [26, 35];
// A shipped table's rows by number, each as its columns' values.
const shippedRows = (sheet) => {
  const [header, ...rows] = require("fs").readFileSync(require("path").join(__dirname, "../../../data/tabledata", sheet),
    "utf8").split("\n").filter(Boolean).map((row) => row.split("\t"));
  return Object.fromEntries(rows.map((cells) => [Number(cells[0]),
    Object.fromEntries(header.map((name, i) => [name, cells[i]]))]));
};
// Each quest step's gauge points, and the gold or candy its reward pays.
const questSteps = shippedRows("602_QuestDetail.txt");
const questRows = shippedRows("601_Quest.txt");
const isWeeklyQuest = (tableNo) => {
  const type = Number((questRows[tableNo] || {}).questType);
  return type >= kWeeklyQuestTypes[0] && type <= kWeeklyQuestTypes[1];
};
const shopItems = shippedRows("801_ShopItem.txt");
// The connection reward ladder: each step's time (seconds) and its reward's shop item pack.
const connectBenefits = shippedRows("831_ConnectBenefits.txt");
// The account's place on that ladder once its current step is paid at `now`: the next step, due its own time
// later, or, after the last step, every step received.
const loginRewardAfter = (record, now) => {
  const next = connectBenefits[Number((connectBenefits[record.tableNo] || {}).linkNo)];
  return next ? { ...record, tableNo: Number(next.no), rewardTime: now + Number(next.limitValue) * 1000 }
    : { ...record, hasReceivedAllRewards: true };
};
// A step's reward count is the amount of gold or candy it pays, as the quest lists show it.
const stepWealth = (step) => {
  const wealthType = Number((shopItems[step?.itemCode1] || {}).wealthType);
  return wealthType === kGold || wealthType === kCandy ? { tableNo: wealthType, quantity: Number(step.questRewardCount1) } : null;
};
// A quest's reward taken from `quests` by an account of `wealth`: the quest
// is done; a daily quest's step pays its gold or candy and adds its points to
// the gauge (a weekly quest's to the weekly gauge), the gauge's own reward is
// its pack's cards. An achievement's step pays likewise and moves the
// achievement on to its next step (done after its last), adding no points;
// so does an arena pass track's, keeping its count.
const kAchievementQuestType = 1;
const isAchievementQuest = (tableNo) => Number((questRows[tableNo] || {}).questType) === kAchievementQuestType;
// A pass track's count is the season's trophies, which its next step goes on counting: taken, a step hands its
// track on to the next threshold, and the track is done after its last.
const kPassQuestTypes = [50, 51];
const isPassQuest = (tableNo) => kPassQuestTypes.includes(Number((questRows[tableNo] || {}).questType));
const nextStep = (quest, count = 0) => {
  const link = Number((questSteps[quest.detailTableNo] || {}).questLinkTableNo);
  return questSteps[link] ? { ...quest, detailTableNo: link, count } : { ...quest, isComplete: true };
};
const questRewarded = (quests, wealth, tableNo) => {
  const taken = quests.find((quest) => quest.tableNo === tableNo);
  const step = taken && tableNo !== kDailyGaugeQuest ? questSteps[taken.detailTableNo] : null;
  const isAchievement = isAchievementQuest(tableNo);
  const isPass = isPassQuest(tableNo);
  const points = step && !isAchievement && !isPass ? Number(step.questClearGauge) : 0;
  const gauge = isWeeklyQuest(tableNo) ? kWeeklyGaugeQuest : kDailyGaugeQuest;
  const moved = (quest) => (isAchievement ? nextStep(quest) : isPass ? nextStep(quest, quest.count) : { ...quest, isComplete: true });
  const after = quests.map((quest) => (quest.tableNo === tableNo ? moved(quest)
    : quest.tableNo === gauge && points ? { ...quest, count: quest.count + points } : quest));
  if (tableNo === kDailyGaugeQuest)
    return { quests: after, shopItemTableNos: [kDailyGaugePack],
      productsFromPack: [{ no: 1001, wealthType: kCardWealth, directionType: kNoDirection, subValue: 101, deltaQuantity: 2 }] };
  const paid = stepWealth(step);
  return { quests: after, wealth: wealth.map((w) => (paid && w.tableNo === paid.tableNo
    ? { ...w, quantity: Number(w.quantity) + paid.quantity } : w)) };
};
// The referral quest's step (target type RegisterforRecommendation), met once
// the account names who invited it; those it may name are its friend and its
// kingdom's knights.
const kReferralTargetType = 23;
const isReferralStep = (quest) => Number((questSteps[quest.detailTableNo] || {}).questTargetType) === kReferralTargetType;
const referralMet = (quest) => ({ ...quest, count: Number(questSteps[quest.detailTableNo].questCount) });
const kFixedAdsSlot = 1;
const costumeDraw = (user) => ({ products: [{ no: 801, wealthType: kSpecialWealth, directionType: 0, subValue: 115,
  deltaQuantity: 1 }], costumes: user.costumes });
// The ten-draw of the card costumes (shop item pack 37): the account's two costumes, 801 and 802, and eight
// costume-coin grants for copies of 801 already held (direction 5, the costume's number as its sub value).
const kCostumeTenDrawPack = 37;
const kCostumeCoin = 3001;
const kCostumeCoinForCopy = 5;
const costumeTenDraw = (user) => ({ products: [
  ...[[801, 115], [802, 150]].map(([no, subValue]) => ({ no, wealthType: kSpecialWealth, directionType: 0, subValue,
    deltaQuantity: 1 })),
  ...Array.from({ length: 8 }, () => ({ no: kCostumeCoin, wealthType: kCostumeCoin, directionType: kCostumeCoinForCopy,
    subValue: 801, deltaQuantity: 5 }))], costumes: user.costumes });
// What each costume draw draws, by its shop item pack.
const costumeDraws = { [kCostumeDrawPack]: costumeDraw, [kCostumeTenDrawPack]: costumeTenDraw };
// The Footman's costume (special card 170 of card 101's special row), sold for gold by shop item pack 32:
// the bought special as a product, its costume record and the gold left after its price.
const kFootmanCostumePack = 32;
// The second win-card coupon pack (shop item pack 35, 20 candy): taken off sale by the server, which answers its
// purchase with the pack disabled and nothing else.
const kWithdrawnPack = 35;
const kGold = 1;
// The shop item that the previous league season's bronze box gives (100 gold).
const kLeagueBoxDraw = 1;
const kLeagueBoxGold = 100;
const kFootmanCostumePrice = 50;
const footmanCostume = { no: 803, tableNo: 101, cardTableNo: 170, slotIdx: 0, used: false };
const footmanCostumeGranted = { products: [{ no: footmanCostume.no, wealthType: kSpecialWealth, directionType: 0,
  subValue: footmanCostume.cardTableNo, deltaQuantity: 1 }], costumes: [footmanCostume] };
const footmanCostumeBought = (user) => ({ ...footmanCostumeGranted,
  wealth: user.wealth.map((w) => (w.tableNo === kGold ? { ...w, quantity: w.quantity - kFootmanCostumePrice } : w)) });
// The same costume traded on the costume trading page (shop item pack 509) for costume coins, which the pack's
// own price takes.
const kFootmanCostumeTradePack = 509;
// The buffs sold by shop item packs 15, 16 and 33 (each of its own shop item) for 30 candy: the bought buff's
// item, in force for a day, and the candy left after the price. The buff is no product of the reply: the
// client announces it from the pack's own contents. The daily-candy buff (shop item 33) is collectable at
// once; each collection grants its daily candy and moves its next collection a day on. `bought` keeps, per
// account, the items bought and the candy held since the first purchase.
const kBuffPacks = [15, 16, 33];
const kCandy = 2;
// Wave deck slots, sold one at a time in the wave panel's slot pack.
const kArenaDeckSlot = 1500;
const kBuffPrice = 30;
const kDailyCandy = 20;
const candyOf = (user, bought) => (bought.candy !== undefined ? bought.candy
  : Number((user.wealth.find((w) => w.tableNo === kCandy) || { quantity: 0 }).quantity));
const withCandy = (user, candy) => user.wealth.map((w) => (w.tableNo === kCandy ? { ...w, quantity: candy } : w));
const buffBought = (user, shopItem, bought) => {
  const item = { no: 900 + shopItem, tableNo: shopItem, quantity: 1, expireTime: text(serverNow() + kDay),
    nextAvailableTime: "0" };
  bought.items = { ...bought.items, [shopItem]: item };
  bought.candy = candyOf(user, bought) - kBuffPrice;
  return { items: [item], wealth: withCandy(user, bought.candy) };
};
const itemUsed = (user, shopItem, bought) => {
  const item = (bought.items || {})[shopItem];
  if (!item) return { wealth: user.wealth, costumes: [], items: [], cards: [] };
  bought.items[shopItem] = { ...item, nextAvailableTime: text(serverNow() + kDay) };
  bought.candy = candyOf(user, bought) + kDailyCandy;
  return { wealth: withCandy(user, bought.candy), costumes: [], items: [bought.items[shopItem]], cards: [] };
};
const granted = (user) => ({ products: [], productsFromPack: [], shopItemTableNos: [], wealth: user.wealth });
// A booster pack's opening: gold, candy and a copy of each of the account's cards 1004 and 1101 to 1107, two
// of card 1001 and the gold returned for its copies beyond the maximum (direction 1, the card's number as its
// sub value): twelve steps and eleven result entries, more than a result page holds. The gold and pack buffs
// (buff rows 1 and 2) were in force; the account's wealth holds the gold and candy gained.
const kCardGoldDirection = 1;
const kPackBuffs = [1, 2];
// A slot pack's unlocking takes three hours; opening it at once costs the init table's 10 candy per started hour.
const kUnlockingHours = 3;
const kUnlockingOpenNowCandy = 10 * kUnlockingHours;
const kPackGold = 100;
const kPackCandy = 20;
const kReturnedGold = 30;
const kPackCards = [[1001, 2], [1004, 1], [1101, 1], [1102, 1], [1103, 1], [1104, 1], [1105, 1], [1106, 1], [1107, 1]];
// Opened at once for candy (`candyPaid`), the pack's price is taken from the candy gained.
const packOpened = (user, candyPaid = 0) => ({ ...granted(user), appliedBuffs: kPackBuffs,
  productsFromPack: [{ no: kGold, wealthType: kGold, directionType: kNoDirection, subValue: 0, deltaQuantity: kPackGold },
    { no: kCandy, wealthType: kCandy, directionType: kNoDirection, subValue: 0, deltaQuantity: kPackCandy },
    ...kPackCards.map(([no, copies]) => ({ no, wealthType: kCardWealth, directionType: kNoDirection, subValue: 0,
      deltaQuantity: copies })),
    { no: kGold, wealthType: kGold, directionType: kCardGoldDirection, subValue: 1001, deltaQuantity: kReturnedGold }],
  wealth: user.wealth.map((w) => (w.tableNo === kGold ? { ...w, quantity: Number(w.quantity) + kPackGold + kReturnedGold }
    : w.tableNo === kCandy ? { ...w, quantity: Number(w.quantity) + kPackCandy - candyPaid } : w)) });
// ---- The shop's goods as the shipped tables make them.
const shopPacks = shippedRows("802_ShopItemPack.txt");
const tierPacks = shippedRows("402_TierPack.txt");
const itemBoxes = shippedRows("806_ItemBox.txt");
const cardRows = shippedRows("51_Card.txt");
const shopCards = shippedRows("804_ShopCardData.txt");
const cheats = cheatCommands({ cards: cardRows, upgradeCosts: shippedRows("53_CardUpgradeCost.txt"),
  specials: shippedRows("58_CardSpecial.txt"), emoticons: shippedRows("820_Emoticon.txt"), shopItems });
// The most of each wealth type an account may hold (-1: no limit).
const wealthLimits = Object.fromEntries(Object.values(shippedRows("807_WealthTypeLimit.txt"))
  .map((row) => [Number(row.wealthTypeLimit), Number(row.wealthTypeLimitValue)]));
const withinLimit = (wealthType, quantity) => {
  const limit = wealthLimits[wealthType];
  return limit === undefined || limit < 0 ? quantity : Math.min(limit, quantity);
};
// The cards of the chosen starter packages, numbered after the account's own cards.
const kStarterCardNo = 1301;
const starterCards = (packNos) => packNos.map((packNo) => shopItems[(shopPacks[packNo] || {}).shopItemLink1])
  .filter((item) => item && Number(item.wealthType) === kCardWealth && Number(item.wealthValue) > 0)
  .map((item, i) => ({ no: kStarterCardNo + i, tableNo: Number(item.wealthValue), level: 1, quantity: 1, rank: 1, trophy: 0 }));
// ShopItemPackType of a pack entry that is an item box; the booster packs' WealthType range.
const kItemBoxEntry = 2;
const isBoosterPack = (wealthType) => wealthType >= 100 && wealthType <= 198;
const numberedCells = (row, name) => Object.keys(row).filter((key) => key.startsWith(name) && /^\d+$/.test(key.slice(name.length)));
// A pack's entries (kind, shop item or item box, count), "-1" and empty entries left out.
const packEntries = (pack) => numberedCells(pack, "shopItemLink").map((key) => key.slice("shopItemLink".length))
  .map((i) => ({ kind: Number(pack[`itemInfo${i}`]), link: Number(pack[`shopItemLink${i}`]), count: Number(pack[`shopItemCount${i}`]) }))
  .filter((entry) => entry.link !== -1 && entry.count > 0);
const wealthProduct = (wealthType, quantity) => ({ no: wealthType, wealthType, directionType: kNoDirection, subValue: 0,
  deltaQuantity: quantity });
// Copies of a card: of the account's own record, else of a new one numbered after the account's cards.
const cardProduct = (user, tableNo, copies) => {
  const held = user.cards.find((card) => Number(card.tableNo) === tableNo);
  const no = held ? held.no : Math.max(0, ...user.cards.map((card) => Number(card.no))) + 1;
  return { no, wealthType: kCardWealth, directionType: kNoDirection, subValue: tableNo, deltaQuantity: copies };
};
// A booster pack opened at the account's tier: its tier pack's least gold and candy, and for each rarity its
// cards as copies of the account's first card of that rarity.
const boosterOpened = (user, item) => {
  const pair = numberedCells(item, "tier").map((key) => key.slice("tier".length))
    .find((i) => Number(item[`tier${i}`]) === Number(user.tier));
  const pack = pair && tierPacks[Number(item[`tierLink${pair}`])];
  if (!pack) return [];
  const rarityOf = (card) => Number((cardRows[Number(card.tableNo)] || {}).rarity);
  const cards = numberedCells(pack, "appearCardCount").map((key) => Number(key.slice("appearCardCount".length)))
    .map((rarity) => [user.cards.find((card) => rarityOf(card) === rarity), Number(pack[`appearCardCount${rarity}`])])
    .filter(([card, copies]) => card && copies > 0).map(([card, copies]) => cardProduct(user, Number(card.tableNo), copies));
  return [wealthProduct(kGold, Number(pack.gainGoldMin)), wealthProduct(kCandy, Number(pack.gainCandyMin)), ...cards]
    .filter((product) => product.deltaQuantity > 0);
};
// One shop item's goods, `count` times: gold, candy and cards granted directly, a booster pack opened.
const itemGoods = (user, tableNo, count) => {
  const item = shopItems[tableNo];
  if (!item) return { products: [], productsFromPack: [] };
  const wealthType = Number(item.wealthType), value = Number(item.wealthValue);
  if (isBoosterPack(wealthType))
    return { products: [], productsFromPack: Array.from({ length: count }, () => boosterOpened(user, item)).flat() };
  if (wealthType === kGold || wealthType === kCandy || wealthType === kArenaDeckSlot)
    return { products: [wealthProduct(wealthType, value * count)], productsFromPack: [] };
  if (wealthType === kCardWealth) return { products: [cardProduct(user, value, count)], productsFromPack: [] };
  return { products: [], productsFromPack: [] };
};
// What buying a shop pack gives the account: its entries' goods (an item box opened as its first reward) or, for a
// draw, the `drawn` products instead, the pack's price paid and the wealth gained added to the account's wealth,
// up to its limits.
const packBought = (user, packNo, price, drawn) => {
  const pack = shopPacks[packNo];
  const goods = drawn ? [{ products: drawn, productsFromPack: [] }] : (pack ? packEntries(pack) : []).map(({ kind, link, count }) => (kind === kItemBoxEntry
    ? { products: [], productsFromPack: itemGoods(user, Number((itemBoxes[link] || {}).rewardLink1), count).products }
    : itemGoods(user, link, count)));
  const products = goods.flatMap((g) => g.products), productsFromPack = goods.flatMap((g) => g.productsFromPack);
  const gained = (wealthType) => [...products, ...productsFromPack].filter((p) => p.wealthType === wealthType && p.no === wealthType)
    .reduce((sum, p) => sum + p.deltaQuantity, 0);
  const paid = price || (pack ? { wealthType: Number(pack.wealthType), value: Number(pack.wealthValue) } : { wealthType: 0, value: 0 });
  const wealth = user.wealth.map((w) => ({ ...w, quantity: withinLimit(Number(w.tableNo), Number(w.quantity)
    - (Number(w.tableNo) === paid.wealthType ? paid.value : 0) + gained(Number(w.tableNo))) }));
  return { products, productsFromPack, wealth };
};
// The booster page's star pack and arena pack (shop items 37 and 38) and the points that open them: star points
// for the account's ladder tier, arena points for its league tier, as many as the tier's row needs.
const kStarPackItem = 37;
const kArenaPackItem = 38;
const kNormalStar = 2000;
const kArenaStar = 2001;
const ladderTiers = Object.values(shippedRows("301_LadderTier.txt"));
const needTilePoint = (tier) => Number((ladderTiers.find((row) => Number(row.ladderTier) === Number(tier)) || {})
  .needTilePointForReward || 0);
// A star or arena pack (of the reply list `listKey`) opened: the pack at the account's ladder tier, its gold and
// candy added, the points of `pointWealth` its `pointTier` needs spent, and the pack due again in a day. Both
// lists go back, each pack the account opened before waiting for its next day (kept in the account's `ledger`
// record by pack number).
// A pack of a shop item opened at the account's tier: its goods, and the account's wealth with their gold and
// candy (up to the limits) and less what the opening `paid` of each wealth type.
const slotPackOpened = (user, pack, paid = {}) => {
  const productsFromPack = pack && shopItems[pack.tableNo] ? boosterOpened(user, shopItems[pack.tableNo]) : [];
  const gained = (wealthType) => productsFromPack.filter((p) => p.wealthType === wealthType && p.no === wealthType)
    .reduce((sum, p) => sum + p.deltaQuantity, 0);
  const wealth = user.wealth.map((w) => ({ ...w, quantity: Math.max(0,
    withinLimit(Number(w.tableNo), Number(w.quantity) + gained(Number(w.tableNo))) - (paid[Number(w.tableNo)] || 0)) }));
  return { productsFromPack, wealth };
};
const starOrArenaPackOpened = (ledger, user, body, listKey, pointWealth, pointTier) => {
  const dueAt = (kingdomRecord(ledger, user).packsDueAt ||= {});
  const pack = (user[listKey] || []).find((p) => p.no === Number(body.packNo));
  if (pack) dueAt[pack.no] = text(serverNow() + kDay);
  const { productsFromPack, wealth } = slotPackOpened(user, pack, { [pointWealth]: needTilePoint(pointTier) });
  const waiting = (packs) => (packs || []).map((p) => (dueAt[p.no] ? { ...p, activateTime: dueAt[p.no] } : p));
  return { ...granted(user), appliedBuffs: [], tableNo: pack ? pack.tableNo : 0, productsFromPack, wealth,
    tilePacks: waiting(user.tilePacks), arenaPacks: waiting(user.arenaPacks) };
};
// The shop's card list: a slot for each card shop row (`cards`), in row order, selling its product's (`packs`)
// first goods (`items`) for the product's price. A row whose product is missing or holds no goods is left out
// of the list and told once on `warn`. The list keeps how often each account bought each slot (by account
// number, then product) until its renewal time, a day after it was made by `now`; at that time the counts
// of the period start again and the next renewal is a day later.
function cardShop({ cards, packs, items, now = serverNow,
  warn = (line) => process.stderr.write(`game.js: ${line}\n`) }) {
  const offers = Object.entries(cards).flatMap(([no, shopCard]) => {
    const pack = packs[no];
    const [entry] = pack ? packEntries(pack) : [];
    const item = entry && items[entry.link];
    if (!item) {
      warn(`card shop row ${no} has no product with goods in 802_ShopItemPack: left out of the card list`);
      return [];
    }
    return [{ tableNo: Number(no), pack, entry, item, rarity: Number(shopCard.shopCardRarityData) }];
  });
  let renewal = now() + kDay;
  let periodBuys = {};
  const allBuys = {};
  const renew = () => {
    if (now() < renewal) return;
    periodBuys = {};
    renewal += (Math.floor((now() - renewal) / kDay) + 1) * kDay;
  };
  const countOf = (buys, userNo, tableNo) => (buys[userNo] || {})[tableNo] || 0;
  const slots = (userNo) => {
    renew();
    return offers.map(({ tableNo, pack, entry, item, rarity }, idx) => ({ tableNo,
      buyCount: countOf(periodBuys, userNo, tableNo), accumulatedBuyCount: countOf(allBuys, userNo, tableNo),
      nextRefreshTime: text(renewal), endExposeTime: text(renewal), idx, count: entry.count,
      priceType: Number(pack.wealthType), price: Number(pack.wealthValue), productType: Number(item.wealthType),
      cardTableNo: Number(item.wealthType) === kCardWealth ? Number(item.wealthValue) : 0, rarity }));
  };
  const bought = (userNo, tableNo) => {
    renew();
    for (const buys of [periodBuys, allBuys]) {
      const own = (buys[userNo] = buys[userNo] || {});
      own[tableNo] = (own[tableNo] || 0) + 1;
    }
  };
  return { slots, bought, isSlot: (tableNo) => offers.some((offer) => offer.tableNo === tableNo) };
}
const shippedCardShop = cardShop({ cards: shopCards, packs: shopPacks, items: shopItems });
const cardSlots = shippedCardShop.slots;
// A card slot bought: its goods for the slot's price, and the shop's card list with the slot bought once more.
const cardSlotBought = (user, tableNo) => {
  const slot = cardSlots(user.userNo).find((s) => s.tableNo === tableNo);
  const bought = packBought(user, tableNo, { wealthType: slot.priceType, value: slot.price });
  shippedCardShop.bought(user.userNo, tableNo);
  return { ...bought, shop: { ...user.shop, items: cardSlots(user.userNo) } };
};
const isCardSlot = shippedCardShop.isSlot;

const kingdomMarks = (user) => [user.kingdomMarkPattern, user.kingdomMarkPatternColor, user.kingdomMarkSymbol,
  user.kingdomMarkSymbolColor, user.kingdomMarkBorder].map((tableNo, i) => ({ type: i + 1, tableNo, used: true }));

// KingdomMemberType members the kingdom's answers use.
const Member = { Wait: 1, ReserveKnight: 2, Duke: 5, King: 6 };
// UnitSummonType and KingdomSkinType of the kingdom's castle and guardian, and the kingdom points' WealthType.
const NonUnit = { Camp: 2, Guardian: 3 };
const Skin = { Camp: 1, Guardian: 2 };
const kKingdomPoint = 8;
// KingdomBattleScheduleType of the period in which the king sets the kingdom's deck.
const kDeckSettingSchedule = 2;
// KingdomBattleScheduleType of a whole season.
const kSeasonSchedule = 3;
// The kingdom season running now, the week after the ended one: what the account's lobby knows of the kingdoms'
// schedule.
const runningSeason = () => ({ type: kSeasonSchedule, no: 2, seasonNo: 2, idx: 0, startTime: text(serverNow() - kDay),
  endTime: text(serverNow() + 6 * kDay) });
const kKingdomPoints = 1000;
// The kingdom's cards: three of the four its first level opens (kingdom info row 1), so that card 104 is for
// sale, each at level 1 with two copies; card 101 is liked by the account and both knights. Its battle deck
// (deck 1) holds the first two; card 103 waits outside it.
const kKingdomCards = [101, 102, 103];
const kKingdomDeck = [101, 102];
const kLikedCard = 101;
// The likes a member may give: a like takes one, its withdrawal and the king's reset give them back.
const kMemberLikes = 3;
// Card 101's specials (card special row 101): 170 in use, 115 not.
const kKingdomSpecials = [{ cardTableNo: 115, used: false }, { cardTableNo: 170, used: true }];
// The castle at level 1, below the two the kingdom's first level allows; the guardian at those two.
const kNonUnitLevels = { [NonUnit.Camp]: 1, [NonUnit.Guardian]: 2 };

// What the game server keeps of each account's kingdom between its replies: the kingdom points spent, the
// kingdom's level and the exp earned towards the next, the like count of each card, the cards the account likes
// and the likes each knight has given, the emblem parts bought and the emblem and settings chosen, the cards
// held (level and copies, by table number), the castle's and guardian's levels, the specials held, the deck's
// slots, and what the account paid of its own wealth (by wealth type) in the kingdom's shop and, net of what
// they granted, in its shop purchases. `ledger` holds one
// plain record per account number, so that it can be kept in a file between runs; a record kept before a part
// was kept gains its start.
function kingdomRecord(ledger, user) {
  const record = (ledger[user.userNo] ||= { spent: 0, likes: [kLikedCard],
    cardLikes: { [kLikedCard]: 1 + kingdomKnights.length }, knightLikes: 1 });
  record.marks ||= [];
  record.level ||= 1;
  record.exp ||= 0;
  record.paid ||= {};
  record.emblem ||= Object.fromEntries(kingdomMarks(user).map((mark) => [mark.type, mark.tableNo]));
  record.setting ||= { joinType: 0, joinConditionLV: 0, joinConditionTier: 0, maxMemberCount: 0,
    location: user.location, description: "Road kingdom" };
  record.knightLikes ??= 1;
  // The player who asked to join the kingdom, until the king accepts or rejects them; an accepted one is a
  // reserve knight from then on.
  record.applicants ||= [kingdomApplicant];
  record.joined ||= [];
  record.cards ||= Object.fromEntries(kKingdomCards.map((tableNo) => [tableNo, { level: 1, quantity: 2 }]));
  record.nonUnits ||= { ...kNonUnitLevels };
  record.specials ||= kKingdomSpecials.map((special) => ({ ...special }));
  record.decks ||= { 1: [...kKingdomDeck] };
  record.donated ||= {};
  record.given ||= 0;
  return record;
}
// A card the kingdom holds as the replies list it; none for a card it does not hold.
const kingdomCard = (record, tableNo) => record.cards[tableNo] &&
  { tableNo: Number(tableNo), ...record.cards[tableNo], like: record.cardLikes[tableNo] || 0 };
const heldCards = (record) => Object.keys(record.cards).map((tableNo) => kingdomCard(record, tableNo));
const kingdomWealth = (record) => [{ tableNo: kKingdomPoint, quantity: kKingdomPoints - record.spent }];
// Whether the kingdom's points left pay that many.
const canSpend = (record, points) => points <= kKingdomPoints - record.spent;
// The points are paid: the kingdom's points left.
const spend = (record, points) => {
  record.spent += points;
  return kingdomWealth(record);
};
// The account's wealth, less what it paid the kingdom's shop and its purchases in the shop changed.
const paidWealth = (ledger, user) => {
  const paid = (ledger[user.userNo] || {}).paid || {};
  return user.wealth.map((w) => (paid[w.tableNo] ? { ...w, quantity: Number(w.quantity) - paid[w.tableNo] } : w));
};
// A reply's wealth kept as the account's: each type's change from the account's wealth `user` before it is
// paid (a gain as a negative payment).
const keepWealth = (ledger, user, reply) => {
  const paid = kingdomRecord(ledger, user).paid;
  for (const w of reply.wealth || []) {
    const change = Number(w.quantity) - held(user, Number(w.tableNo));
    if (change) paid[w.tableNo] = (paid[w.tableNo] || 0) - change;
  }
  return reply;
};
const held = (user, wealthType) => Number((user.wealth.find((w) => w.tableNo === wealthType) || { quantity: 0 }).quantity);
// The kingdom's emblem parts, those of its emblem in use: the account's first emblem and the parts bought.
const kingdomMarkList = (user, record) => [...kingdomMarks(user), ...record.marks]
  .map((mark) => ({ type: mark.type, tableNo: mark.tableNo, used: record.emblem[mark.type] === mark.tableNo }));

// The account's likes of the kingdom's cards, and those it withdrew as not liked.
const kingdomCardLikes = (ledger, user, withdrawn = []) => [
  ...kingdomRecord(ledger, user).likes.map((tableNo) => ({ userNo: user.userNo, tableNo, liked: true })),
  ...withdrawn.map((tableNo) => ({ userNo: user.userNo, tableNo, liked: false }))];

// The copies the account gave: to its kingdom per card (donation type 1) and to members' requests (type 2),
// as the replies list them against the donation limits; the peer's day never ends, so a day's count is all.
const kingdomDonationLimits = (ledger, user) => Object.entries(kingdomRecord(ledger, user).donated)
  .map(([tableNo, quantity]) => ({ userNo: user.userNo, cardTableNo: Number(tableNo), quantity }));
const donationTotal = (user, type, quantity) => ({ userNo: user.userNo, type, dailyQuantity: quantity, totalQuantity: quantity });
const kingdomDonationTotalLimits = (ledger, user) => {
  const record = kingdomRecord(ledger, user);
  const toKingdom = Object.values(record.donated).reduce((sum, quantity) => sum + quantity, 0);
  return [donationTotal(user, 1, toKingdom), donationTotal(user, 2, record.given)];
};
// The account's own lists of its kingdom, which the kingdom's replies carry beside the kingdom.
const kingdomPrivateLists = (ledger, user) => ({ kingdomDonationLimits: kingdomDonationLimits(ledger, user),
  kingdomDonationTotalLimits: kingdomDonationTotalLimits(ledger, user), kingdomCardLikes: kingdomCardLikes(ledger, user) });

// A member of the account's kingdom as its replies list it: the account's likes left follow its likes, a
// knight's follow the one it gave to card 101, until the king's reset takes it back.
function kingdomMember(ledger, user, userNo, nick, type) {
  const record = kingdomRecord(ledger, user);
  const likes = userNo === user.userNo ? record.likes.length : record.knightLikes;
  return { userNo, nick, level: user.level, tier: user.tier, ladderPoint: user.ladderPoint, type, leagueTier: user.tier,
    leaguePoint: user.ladderPoint, joinTime: text(serverNow() - kDay), lastLoginTime: serverNow(), leftLikeCount: kMemberLikes - likes };
}

// The two reserve knights of the account's kingdom, who gave to its card requests.
const kingdomKnights = [{ userNo: 70000092, nick: "Kite" }, { userNo: 70000095, nick: "Moss" }];
// The account's one friend, without a kingdom, whose face picture the client will not fetch (not https).
const kFriend = { userNo: 70002001, level: 4, nick: "Rival2", ladderPoint: 98, kingdomNo: 0,
  kingdomMarkPattern: 1, kingdomMarkPatternColor: 1, kingdomMarkSymbol: 1, kingdomMarkSymbolColor: 1, kingdomMarkBorder: 1,
  facebook: { id: "rival2", picture: "http://127.0.0.1/rival2.png" } };
const knightOf = (userNo) => kingdomKnights.find((knight) => knight.userNo === Number(userNo));
const kingdomApplicant = { userNo: 70000097, nick: "Fern" };
// The applicant the king answers, taken off the waiting list (and, accepted, made a member); the reply names
// them under `key`, with the members as they are after it.
function kingdomJoinAnswered(ledger, user, body, key) {
  const record = kingdomRecord(ledger, user);
  const applicant = record.applicants.find((one) => one.userNo === Number(body.appliedUserNo));
  if (!applicant) return { [key]: { userNo: Number(body.appliedUserNo) } };
  record.applicants = record.applicants.filter((one) => one !== applicant);
  if (key === "acceptedMember") record.joined.push(applicant);
  const answered = kingdomMember(ledger, user, applicant.userNo, applicant.nick,
    key === "acceptedMember" ? Member.ReserveKnight : Member.Wait);
  return { [key]: answered, ...(key === "acceptedMember" ? { kingdomMembers: kingdom(ledger, user).members } : {}) };
}

// The kingdom the road's accounts belong to unless kingdomless, as the account sample names it, and the
// number the game server gives a kingdom an account founds.
const kSharedKingdomName = "Northwind";
const kFoundedKingdomNo = 56;
// A kingdom of other players that anyone may join (join type index 0, Open), which the server recommends and
// finds beside the account's own: its king and one knight, at the first level with no cards of its own.
const kOtherKingdom = { kingdomNo: 57, name: "Southmarch", description: "Open to every traveller", location: 2,
  king: { userNo: 70000201, nick: "Thorn" }, knights: [{ userNo: 70000202, nick: "Wren" }] };
function otherKingdom() {
  const one = kOtherKingdom;
  const member = (who, type) => ({ userNo: who.userNo, nick: who.nick, level: 4, tier: 2, ladderPoint: 80, type,
    leagueTier: 2, leaguePoint: 80, joinTime: text(serverNow() - 10 * kDay), lastLoginTime: serverNow(), leftLikeCount: kMemberLikes });
  return {
    kingdomNo: one.kingdomNo, id: `kingdom-${one.kingdomNo}`, name: one.name, description: one.description,
    createdTime: text(serverNow() - 60 * kDay), level: 1, exp: 0, memberCount: 1 + one.knights.length, roundScore: 0,
    seasonScore: 120, maxRoundScore: 0, maxSeasonScore: 120, joinType: 0, joinConditionLV: 0, joinConditionTier: 0,
    maxMemberCount: 0, location: one.location, marks: [1, 2, 3, 4, 5].map((type) => ({ type, tableNo: 1, used: true })),
    members: [member(one.king, Member.King), ...one.knights.map((knight) => member(knight, Member.ReserveKnight))],
    cards: [], decks: [], costumes: [], nonUnits: [], nonUnitCostume: [], wealth: [], waitMembers: [],
  };
}
// The kingdom search's type (a choice index) that looks for a member's nickname.
const kNicknameSearch = 1;
// The kingdoms the server knows of for the account: its own, when it has one, and the other players'.
const knownKingdoms = (ledger, user) => [...(user.kingdomNo ? [kingdom(ledger, user)] : []), otherKingdom()];

// The account's kingdom, with the account as its king over the two knights.
// A kingdom's words checked as the game server checks them: the name, only when one is sent, for punctuation,
// whitespace, prohibited words, its length and the name of a kingdom that exists (`takenName`); the description
// for punctuation, prohibited words and its length. Only what fails is flagged, with the prohibited words found.
function kingdomWordsVerdict(body, rules, takenName) {
  const found = (words) => rules.prohibited.filter((word) => words.toLowerCase().includes(word.toLowerCase()));
  const length = (words) => Array.from(words).length;
  const verdict = {};
  const flag = (key, value) => { if (value) verdict[key] = value; };
  if (typeof body.name === "string" && body.name !== "") {
    const name = body.name, prohibited = found(name);
    flag("hasNamePunctuation", /\p{P}/u.test(name));
    flag("hasNameWhitespace", /\s/u.test(name));
    flag("hasNameProhibitedWord", prohibited.length > 0);
    flag("prohibitedNameWords", prohibited.join(","));
    flag("invalidNameLength", length(name) < rules.nameMin || length(name) > rules.nameMax);
    flag("nameDuplicated", name === takenName);
  }
  const description = typeof body.description === "string" ? body.description : "";
  const prohibited = found(description);
  flag("hasDescriptionPunctuation", /\p{P}/u.test(description));
  flag("hasDescriptionProhibitedWord", prohibited.length > 0);
  flag("prohibitedDescriptionWords", prohibited.join(","));
  flag("invalidDescriptionLength", length(description) > rules.descriptionMax);
  return verdict;
}

function kingdom(ledger, user) {
  const record = kingdomRecord(ledger, user);
  const member = (userNo, nick, type) => kingdomMember(ledger, user, userNo, nick, type);
  return {
    kingdomNo: user.kingdomNo, id: `kingdom-${user.kingdomNo}`, name: user.kingdomName, description: record.setting.description,
    createdTime: text(serverNow() - 30 * kDay), level: record.level, exp: record.exp, memberCount: 1 + kingdomKnights.length + record.joined.length,
    roundScore: 0, seasonScore: 0, maxRoundScore: 0, maxSeasonScore: 0, joinType: record.setting.joinType,
    joinConditionLV: record.setting.joinConditionLV, joinConditionTier: record.setting.joinConditionTier,
    maxMemberCount: record.setting.maxMemberCount, location: record.setting.location, marks: kingdomMarkList(user, record),
    members: [member(user.userNo, user.nick, Member.King),
      ...[...kingdomKnights, ...record.joined].map((knight) => member(knight.userNo, knight.nick, Member.ReserveKnight))],
    cards: heldCards(record),
    decks: Object.entries(record.decks).flatMap(([deckIdx, slots]) =>
      slots.map((cardTableNo, i) => ({ deckIdx: Number(deckIdx), cardIdx: i + 1, cardTableNo }))),
    costumes: record.specials,
    nonUnits: Object.entries(record.nonUnits).map(([type, level]) => ({ type: Number(type), level })),
    // The skins of kingdom skin row 1, in use on both.
    nonUnitCostume: [Skin.Camp, Skin.Guardian].map((type) => ({ type, tableNo: 1, used: true })),
    wealth: kingdomWealth(record),
    // A kingdom just founded has no applicants yet.
    waitMembers: (record.founded ? [] : record.applicants).map((one) => member(one.userNo, one.nick, Member.Wait)),
  };
}

// KingdomHistoryType members, and the WealthType members a kingdom box gives.
const History = { LevelUp: 1, NonUnitLevelUp: 2, BuyCard: 3, CardLevelUp: 4, Donation: 5, BuySpecial: 6, Box: 7 };
const BoxWealth = { Card: 3, Special: 6, KingdomExp: 7, KingdomPoint: 8 };
// The kingdom's history as its server logs it, the oldest entry first: one entry of every kind, by the account
// (the king) or a knight: the kingdom's level, the castle's and the guardian's, card 104 bought and card 101
// levelled up, Kite's donation of card 101, special 115 of card 101 bought, and a kingdom box of each gift.
function kingdomHistory(user) {
  const entry = (who, memberType, fields) => ({ userNo: who.userNo, nick: who.nick, memberType, cardType: 0,
    cardTableNo: 0, wealthType: 0, beforeLevel: 0, afterLevel: 0, beforeQuantity: 0, afterQuantity: 0, ...fields });
  const king = (fields) => entry(user, Member.King, fields);
  const box = (wealthType, fields) => king({ type: History.Box, wealthType, ...fields });
  return [
    king({ type: History.LevelUp, beforeLevel: 1, afterLevel: 2 }),
    king({ type: History.NonUnitLevelUp, cardType: NonUnit.Camp, beforeLevel: 1, afterLevel: 2 }),
    king({ type: History.NonUnitLevelUp, cardType: NonUnit.Guardian, beforeLevel: 1, afterLevel: 2 }),
    king({ type: History.BuyCard, cardTableNo: 104 }),
    king({ type: History.CardLevelUp, cardTableNo: 101, beforeLevel: 1, afterLevel: 2 }),
    entry(kingdomKnights[0], Member.ReserveKnight, { type: History.Donation, cardTableNo: 101, beforeQuantity: 10,
      afterQuantity: 13 }),
    king({ type: History.BuySpecial, cardTableNo: 115 }),
    box(BoxWealth.Card, { cardTableNo: 102, beforeQuantity: 2, afterQuantity: 4 }),
    box(BoxWealth.Special, { cardTableNo: 170 }),
    box(BoxWealth.KingdomExp, { beforeQuantity: 0, afterQuantity: 1200 }),
    box(BoxWealth.KingdomPoint, { beforeQuantity: 500, afterQuantity: 2000 }),
  ];
}

// The account at the head of every ranking, with two other players below it.
function playerRanking(user, rank) {
  return { userNo: user.userNo, rank, score: 100 - rank, nick: user.nick, level: user.level, location: user.location,
    kingdomNo: user.kingdomNo, kingdomName: user.kingdomName, kingdomMarkPattern: user.kingdomMarkPattern,
    kingdomMarkPatternColor: user.kingdomMarkPatternColor, kingdomMarkSymbol: user.kingdomMarkSymbol,
    kingdomMarkSymbolColor: user.kingdomMarkSymbolColor, kingdomMarkBorder: user.kingdomMarkBorder, leagueTier: user.tier };
}
function rankings(user) {
  const others = [2, 3].map((rank) => ({ ...playerRanking(user, rank), userNo: user.userNo + 1000 * rank,
    nick: `Rival${rank}`, kingdomNo: 0, kingdomName: "" }));
  const mine = playerRanking(user, 1);
  return { rankings: [mine, ...others], topRankings: [mine, ...others], playerRanking: mine };
}
function kingdomRanking(user, rank) {
  return { kingdomNo: user.kingdomNo, rank, score: 50, kingdomName: user.kingdomName, kingdomLocation: user.location,
    kingdomLevel: 1, kingNick: user.nick, kingdomMemberCount: 1, kingdomMaxMemberCount: 0, kingdomMarks: kingdomMarks(user) };
}

// A single battle's start: its token, opponent, rule and stage.
function battleStart(user, body, rules) {
  const rule = rules.rule(body.battleRule) || rules.rule(1);
  const aiTableNo = body.battleType === Mode.GoldRush ? user.goldRushAITableNo || 1
    : body.battleType === Mode.WorldRaid || Number(body.battleRule) === kTutorialBattleStage ? kEveryLaneAI : 1;
  return { products: [], wealth: user.wealth, token: `battle-${body.battleType}-${serverNow().toString(36)}`, aiTableNo,
    battleRule: rule.no, stageNo: rule.stageNo };
}

// What a won battle of each mode pays on top of its gold: gold rush arena coins, the ladder
// against the computer crystal points.
const kPlunderTicket = 300;
const kCrystalPoint = 11;
const kWinArenaCoins = 3;
const kWinCrystalPoints = 2;
function winProducts(body) {
  if (body.battleType === Mode.GoldRush) return [wealthProduct(kPlunderTicket, kWinArenaCoins)];
  if (body.battleType === Mode.LadderAI) return [wealthProduct(kCrystalPoint, kWinCrystalPoints)];
  return [];
}
const isWin = (gameResult) => gameResult === 1 || gameResult === 4;

// The daily rewards of won battles, each counted by the account's limit record of its shop item row and given
// while the count is below the row's gains a day: a player battle's gold (row 1) and booster pack (row 8, the
// ladder against the computer's silver pack), a story battle's gold (row 6) and, for a repeat battle of a stage
// that pays a repeat reward, its booster pack (row 7, the same silver pack).
const kDailyGold = 1;
const kDailyPack = 8;
const kDailyStoryGold = 6;
const kDailyStoryPack = 7;
const kDailyPackItem = 19;
const dailyCount = (user, tableNo) => Number(((user.shopItemLimits || []).find((l) => l.tableNo === tableNo) || {}).count) || 0;
const dailyLeft = (user, tableNo) => dailyCount(user, tableNo) < Number((shopItems[tableNo] || {}).ableToGainCount);
// RepeatType of a stage that may be played again.
const kRepeatStage = 1;
// Whether a battle of the stage whose record is `stage` is a repeat battle that pays the stage's repeat reward: a
// repeatable stage with its three conditions met and its first-clear reward taken, whose row activates a repeat
// reward of a shop item pack.
function paysRepeatReward(stage) {
  const row = stage && subStoryRows[stage.storyNo];
  return Boolean(row && Number(row.repeatType) === kRepeatStage && isComplete(stage) && stage.isCleared
    && Number(row.storyRepeatRewardActivate) >= 1 && Number(row.storyRepeatReward) > 0);
}
// The rows a won single battle of `body` raises: those of its rewards still given today. `stage` is the record of
// a story battle's stage as it stood when the battle began.
function dailyGains(user, body, stage = null) {
  if (!isWin(body.gameResult)) return [];
  const battleType = Number(body.battleType);
  const rows = isStoryBattle(battleType) ? [kDailyStoryGold, ...(paysRepeatReward(stage) ? [kDailyStoryPack] : [])]
    : [kDailyGold, ...(battleType === Mode.LadderAI ? [kDailyPack] : [])];
  return rows.filter((tableNo) => dailyLeft(user, tableNo));
}
// A won battle's daily gold spent, its gold is none: the result shows the gold as full.
const dailyGoldOf = (user, body) => (!isWin(body.gameResult)
  || dailyGains(user, body).includes(isStoryBattle(Number(body.battleType)) ? kDailyStoryGold : kDailyGold) ? 10 : 0);

// A single battle's end: the battle's own mode and figures back, a little gold for it and a won battle's pay.
function battleEnd(user, body, stage = null) {
  const packs = dailyGains(user, body, stage).filter((tableNo) => tableNo === kDailyPack || tableNo === kDailyStoryPack);
  return { battleResults: user.battleResults, battleType: body.battleType,
    shopItemNo: packs.length ? kDailyPackItem : 0, tilePoint: body.tileScore || 0,
    goldRewardQty: dailyGoldOf(user, body), ladderPointDelta: isWin(body.gameResult) ? 5 : 0, additionalTrophyDelta: 0,
    destroyedCount: body.destroyedCount || 0, remainingTime: body.remainingTime || 0, totalScore: body.score || 0,
    products: isWin(body.gameResult) ? winProducts(body) : [] };
}

// ---- The story: what the account's story battles and reward claims leave of its stages. A stage's battle is
// asked for on its own battle rule; its won battle meets the stage's three conditions, and the stage's first-clear
// pack is then claimed once.
const subStoryRows = shippedRows("261_SubStory.txt");
const mainStoryRows = shippedRows("260_MainStory.txt");
// A world's stages, from its first through each stage's link to the next.
const stagesOfWorld = (world) => {
  const stages = [];
  for (let no = Number(world.subStoryInfo); no > 0 && !stages.includes(no); no = Number((subStoryRows[no] || {}).subStoryLink))
    stages.push(no);
  return stages;
};
const isComplete = (stage) => stage.firstCond && stage.secondCond && stage.thirdCond;
function storyBook() {
  // By account: the stage of each story battle started (by its token), and each stage record changed since.
  const books = {};
  const bookOf = (user) => (books[user.userNo] ||= { battles: {}, stages: {} });
  const stageOf = (user, storyNo) => bookOf(user).stages[storyNo] || user.subStorys.find((s) => s.storyNo === storyNo)
    || { userNo: user.userNo, storyNo, firstCond: false, secondCond: false, thirdCond: false, isCleared: false };
  const keep = (user, stage) => (bookOf(user).stages[stage.storyNo] = stage);
  // The account's stage records: its own, each as changed since, then the stages it had none of.
  const subStorys = (user) => {
    const { stages } = bookOf(user);
    const own = user.subStorys.map((s) => stages[s.storyNo] || s);
    return [...own, ...Object.values(stages).filter((s) => !own.some((o) => o.storyNo === s.storyNo))];
  };
  // The account's cleared worlds: its own, then each world whose every stage has its reward taken.
  const mainStorys = (user) => {
    const own = user.mainStorys || [];
    const cleared = Object.values(mainStoryRows).filter((world) => !own.some((o) => o.storyNo === world.no * 1)
      && stagesOfWorld(world).every((no) => stageOf(user, no).isCleared));
    return [...own, ...cleared.map((world) => ({ userNo: user.userNo, storyNo: Number(world.no) }))];
  };
  return {
    // The record of the stage of the story battle `body` ends, as it stood when the battle began; none for
    // another battle.
    stageOfBattle: (user, body) => {
      const storyNo = isStoryBattle(Number(body.battleType)) && bookOf(user).battles[body.token];
      return storyNo ? stageOf(user, storyNo) : null;
    },
    started: (user, body, start) => {
      if (isStoryBattle(body.battleType)) bookOf(user).battles[start.token] = Number(body.battleRule);
      return start;
    },
    ended: (user, body, end) => {
      if (!isStoryBattle(body.battleType)) return end;
      const { battles } = bookOf(user);
      const storyNo = battles[body.token];
      delete battles[body.token];
      if (storyNo && isWin(body.gameResult))
        keep(user, { ...stageOf(user, storyNo), firstCond: true, secondCond: true, thirdCond: true });
      return { ...end, subStorys: subStorys(user) };
    },
    // A tester's command: the stage's three conditions met and its reward taken, without a battle.
    clear: (user, storyNo) => keep(user, { ...stageOf(user, storyNo), firstCond: true, secondCond: true, thirdCond: true,
      isCleared: true }),
    // A complete stage whose reward is not yet taken gives its first-clear pack, free; any other claim gives nothing.
    cleared: (user, body) => {
      const stage = stageOf(user, Number(body.storyNo));
      const pack = Number((subStoryRows[stage.storyNo] || {}).storyFirstClearReward);
      const due = isComplete(stage) && !stage.isCleared && pack > 0;
      if (due) keep(user, { ...stage, isCleared: true });
      return { ...granted(user), tableNo: due ? pack : 0, ...(due ? packBought(user, pack, { wealthType: 0, value: 0 }) : {}),
        decks: [], mainStorys: mainStorys(user), subStorys: subStorys(user) };
    },
  };
}

// The account's level and exp once `gain` exp is earned: each level filled
// moves on to the next one, whose exp starts from what was left over.
function withExp(user, rules, gain) {
  let level = Number(user.level);
  let exp = Number(user.exp) + gain;
  for (let need = rules.levelExp(level); need > 0 && exp >= need; need = rules.levelExp(level)) {
    exp -= need;
    ++level;
  }
  return { level, exp };
}

// Path to answer(user, body): every request of the game server, which keeps each account's kingdom in `ledger`.
// With `buffShop` the buff packs are sold (else their purchase grants nothing).
function answers(rules, buffShop, ledger, story) {
  const buffLedger = {};
  const boughtOf = (user) => (buffLedger[user.userNo] = buffLedger[user.userNo] || {});
  const none = () => ({});
  const withGrant = (extra = () => ({})) => (user, body) => ({ ...granted(user), ...extra(user, body) });
  // The coupon codes each account has used.
  const couponLedger = {};
  const codesOf = (user) => (couponLedger[user.userNo] = couponLedger[user.userNo] || new Set());
  const ranking = (user) => ({ ...rankings(user), leagueSchedules: user.leagueSchedules || [] });
  // Each account's quests as its rewards and refreshes have left them.
  const questLedger = {};
  const questsOf = (user) => questLedger[user.userNo] || user.quests;
  const keepQuests = (user, reply) => ((questLedger[user.userNo] = reply.quests), reply);
  // Each account's cards with the starter cards it was granted, which a later card list still holds.
  const starterLedger = {};
  const cardsOf = (user) => [...user.cards, ...(starterLedger[user.userNo] || [])];
  const keepStarterCards = (user, cards) => ((starterLedger[user.userNo] = cards), cards);
  return {
    // The account.
    // A knight of the account's kingdom is shown as that knight, the account's friend as that friend, without
    // a kingdom; the account's own profile holds the buffs it bought since, and its kingdom's king.
    "get_another_user": (user, body) => {
      const knight = knightOf(body.anotherUserNo);
      const friend = Number(body.anotherUserNo) === kFriend.userNo;
      const bought = Object.values(boughtOf(user).items || {});
      const own = !body.anotherUserNo || String(body.anotherUserNo) === String(user.userNo);
      return { ...user, userNo: body.anotherUserNo || user.userNo,
        ...(own && bought.length ? { items: [...(user.items || []).filter((i) => !bought.some((b) => b.tableNo === i.tableNo)),
          ...bought] } : {}),
        ...(own && user.kingdomNo ? { kingdomMemberType: Member.King } : {}),
        ...(knight ? { nick: knight.nick, kingdomMemberType: Member.ReserveKnight } : {}),
        ...(friend ? { nick: kFriend.nick, ladderPoint: kFriend.ladderPoint, kingdomNo: 0, kingdomName: "" } : {}) };
    },
    "user/wealth": (user) => ({ wealth: user.wealth }),
    "user/player": (user) => ({ player: user.player, battleResults: user.battleResults }),
    "user/nick/change": (user, body) => ({ nick: body.nick, wealth: user.wealth }),
    "user/nick/validation": none,
    "user/nick/set": (user, body) => ({ nick: body.nick }),
    // The server keeps the push state the client asked for.
    "user/push": (user, body) => ({ enablePush: body.enablePush === true || body.enablePush === "true" }),
    "contents": (user) => user.contents,
    "match/plunder": (user) => ({ wealth: user.wealth, host: "", port: 0, token: "" }),
    "emoticon/use": (user, body) => ({ emoticons: user.emoticons.map((e) => ({ ...e, used: e.tableNo === body.tableNo })) }),
    "friend": () => ({ friends: [kFriend] }),
    // The other commands of a tester, each kept with the account's record.
    ...Object.fromEntries(Object.entries(cheats.answers({ quests: { of: questsOf, keep: keepQuests }, story }))
      .map(([path, answer]) => [path, (user, body) => answer(cheatsOf(ledger, user), user, body)])),
    // A tester's command of a build that allows cheats: that much of the wealth type is given, and kept.
    "cheat/wealth": (user, body) => {
      const wealthType = Number(body.wealthType);
      const given = Number(body.quantity);
      const wealth = user.wealth.some((w) => Number(w.tableNo) === wealthType)
        ? user.wealth.map((w) => (Number(w.tableNo) === wealthType ? { ...w, quantity: Number(w.quantity) + given } : w))
        : [...user.wealth, { tableNo: wealthType, quantity: given }];
      return keepWealth(ledger, user, { wealth });
    },
    "exp/max": none,
    "mana/cost": none,
    // Cards and decks.
    "set_card": (user, body) => ({ deckIdx: body.deckIdx, cardIdx: body.cardIdx, cardNo: body.cardNo }),
    "select_deck": (user, body) => ({ deckIdx: body.deckIdx }),
    "card_level_up": (user, body) => {
      const card = user.cards.find((c) => c.no === body.cardNo) || user.cards[0];
      return { card: { ...card, level: Number(card.level) + 1 }, wealth: user.wealth,
        ...withExp(user, rules, rules.upgradeExp(Number(card.tableNo), Number(card.level))) };
    },
    "user/card": (user) => ({ cards: cardsOf(user) }),
    "card/reward": withGrant(),
    // The tutorial's starter choice: each chosen package the shipped sheets hold gives the card of its first
    // shop item, once; a package the client only names (the fixed second one) gives nothing here.
    "product/select": (user, body) => ({ products: [],
      cards: keepStarterCards(user, starterCards(body.rewardTableNos || [])), costumes: [],
      emoticons: [], decks: [], selectedRewards: (body.rewardTableNos || []).map((tableNo) => ({ tableNo })) }),
    "card/unique/equip": (user, body) => ({ lineDeckSlots: body.lineDeckSlots || user.lineDeckSlots }),
    "wave/set": (user, body) => ({ slotIdx: body.slotIdx, waves: body.waves || [] }),
    "wave/slot/idx/select": (user, body) => ({ slotIdx: body.slotIdx }),
    "costume/use": (user) => ({ costumes: user.costumes }),
    // The base card's slot as the request leaves it: its card, or 0 when released.
    "card/slot/equip": (user, body) => ({ cardSlots: [{ baseCardNo: Number(body.baseCardNo),
      equipedCardNo: Number(body.targetCardNo) }] }),
    "card/slot/extend": (user) => ({ wealth: user.wealth }),
    // Packs.
    "user/pack": (user) => ({ packs: user.packs }),
    "user/ads/pack": (user) => ({ adsPacks: user.adsPacks }),
    // A slot's pack unlocked: it opens three hours from now.
    "pack/unlock": (user, body) => ({ pack: { ...(user.packs.find((p) => p.no === Number(body.packNo)) || user.packs[0]),
      unlocked: true, openTime: text(serverNow() + kUnlockingHours * 3600 * 1000) } }),
    // The advert slot's pack unlocked: it opens three hours from now, as a slot's pack does.
    "ads/pack/unlock": (user, body) => ({ adsPacks: user.adsPacks.filter((p) => p.no === Number(body.packNo))
      .map((p) => (advertSlotOf(ledger, user)[p.idx] = { ...p, unlocked: true,
        openTime: text(serverNow() + kUnlockingHours * 3600 * 1000) })) }),
    "pack/free/unlock": (user) => ({ freePacks: user.freePacks[0] }),
    "pack/free/huge/unlock": (user) => ({ freeHugePacks: user.freeHugePacks[0] }),
    "pack/winner/unlock": (user) => ({ tilePacks: user.tilePacks[0] }),
    // A slot's pack opened; the account keeps the gold and candy it gave. Opened at once for candy, it costs
    // the candy of the three hours an unlocking waits here.
    "pack/open": (user, body) => keepWealth(ledger, user, packOpened(user, body.useCandy ? kUnlockingOpenNowCandy : 0)),
    // The advert slot's pack opened to its tier pack's goods; the slot is then empty and closed again. Opened
    // at once for candy, it costs the candy of the three hours its unlocking waits.
    "ads/pack/open": (user, body) => {
      const pack = user.adsPacks.find((p) => p.no === Number(body.packNo));
      if (pack) advertSlotOf(ledger, user)[pack.idx] = { ...pack, tableNo: 0, unlocked: false, openTime: "0", closed: true };
      return keepWealth(ledger, user, { ...granted(user), appliedBuffs: [], shopItemLimits: [],
        ...slotPackOpened(user, pack, body.useCandy ? { [kCandy]: kUnlockingOpenNowCandy } : {}) });
    },
    // The huge free pack: two of card 101, and the pack again after its cool time.
    "pack/free/huge/open": (user, body) => ({ ...granted(user), appliedBuffs: [],
      productsFromPack: [{ no: 1001, wealthType: kCardWealth, directionType: kNoDirection, subValue: 101,
        deltaQuantity: 2 }],
      tableNo: (user.freeHugePacks.find((pack) => pack.no === Number(body.packNo)) || { tableNo: 0 }).tableNo,
      freeHugePacks: user.freeHugePacks.map((pack) => ({ ...pack, activateTime: text(serverNow() + kDay) })) }),
    // The star and arena packs: the pack opened at the account's tier for the points it asks, and its next
    // record a day later. The account keeps the wealth the reply leaves it.
    "pack/winner/open": (user, body) => keepWealth(ledger, user,
      starOrArenaPackOpened(ledger, user, body, "tilePacks", kNormalStar, user.tier)),
    "pack/arena/open": (user, body) => keepWealth(ledger, user, starOrArenaPackOpened(ledger, user, body, "arenaPacks", kArenaStar,
      user.leagueInfo ? user.leagueInfo.leagueTier : 0)),
    // The account's temporary pack: two of card 101 from it, four after the advert.
    "pack/temp/open": (user, body) => ({ ...granted(user), appliedBuffs: [],
      tableNo: (user.tempPacks[user.tempPacks.length - 1] || { tableNo: 0 }).tableNo,
      productsFromPack: [{ no: 1001, wealthType: kCardWealth, directionType: kNoDirection, subValue: 101,
        deltaQuantity: body.hasWatchedAds ? 4 : 2 }] }),
    // The crystal pack (shop item 145): a booster pack's opening, and the pack again after its cool time.
    "pack/free/open": (user) => ({ ...packOpened(user), tableNo: kCrystalPack,
      freePacks: user.freePacks.map((pack) => ({ ...pack, activateTime: text(serverNow() + kDay) })) }),
    "pack/temp/delete": none,
    // The shop.
    // The account keeps the wealth the reply leaves it, for its next purchase and every later reply.
    "shop/buy": (user, body) => body.tableNo === kWithdrawnPack ? { isDisabled: true } : keepWealth(ledger, user, withGrant((buyer) => {
      const draw = costumeDraws[body.tableNo] && costumeDraws[body.tableNo](buyer);
      return { isDisabled: false, costumes: [], items: [], emoticons: [], quests: [], shop: buyer.shop,
        ...(isCardSlot(body.tableNo) ? cardSlotBought(buyer, body.tableNo) : packBought(buyer, body.tableNo, undefined, draw && draw.products)),
        ...(draw ? { costumes: draw.costumes } : {}),
        ...(body.tableNo === kFootmanCostumePack ? footmanCostumeBought(buyer) : {}),
        ...(body.tableNo === kFootmanCostumeTradePack ? footmanCostumeGranted : {}),
        ...(buffShop && kBuffPacks.includes(body.tableNo) ? buffBought(buyer, body.tableNo, boughtOf(buyer)) : {}) };
    })(user, body)),
    "user/shop": (user) => ({ shop: user.shop, shopItemLimits: [] }),
    "user/item/refreshed": () => ({ shopItemLimits: [] }),
    "item/use": (user, body) => itemUsed(user, body.tableNo, boughtOf(user)),
    // Kingdoms.
    // A kingdomless account's words are checked against the kingdom the road's accounts otherwise share.
    "kingdom/words/validation": (user, body) => kingdomWordsVerdict(body, rules.kingdomWords(),
      user.kingdomNo ? user.kingdomName : kSharedKingdomName),
    // A kingdomless account founds its kingdom, with the account as king, for the founding price in gold; a
    // member's request answers its own kingdom as it stands.
    "kingdom/create": (user, body) => {
      if (user.kingdomNo) return { kingdom: kingdom(ledger, user), wealth: user.wealth, ...kingdomPrivateLists(ledger, user) };
      const record = kingdomRecord(ledger, user);
      record.founded = { kingdomNo: kFoundedKingdomNo, name: String(body.name) };
      record.setting = { joinType: Number(body.joinType), joinConditionLV: Number(body.joinConditionLV),
        joinConditionTier: Number(body.joinConditionTier), maxMemberCount: Number(body.maxMemberCount),
        location: Number(body.location), description: String(body.description) };
      record.emblem = { 1: Number(body.markPattern), 2: Number(body.markPatternColor), 3: Number(body.markSymbol),
        4: Number(body.markSymbolColor), 5: Number(body.markBorder) };
      const king = { ...user, kingdomNo: kFoundedKingdomNo, kingdomName: record.founded.name };
      const price = rules.kingdomWords().foundingGold;
      const wealth = user.wealth.map((w) => (Number(w.tableNo) === kGold ? { ...w, quantity: Number(w.quantity) - price } : w));
      return { kingdom: kingdom(ledger, king), ...keepWealth(ledger, user, { wealth }), ...kingdomPrivateLists(ledger, king) };
    },
    // The recommended kingdoms; a search by text finds those whose name (search type 0) or one of whose members'
    // nicknames (type 1) holds it, one by filters all of them.
    "kingdom/list": (user) => ({ list: knownKingdoms(ledger, user) }),
    "kingdom/search": (user, body) => {
      const words = String(body.name || "").toLowerCase();
      const holds = (text) => String(text).toLowerCase().includes(words);
      const found = (one) => (Number(body.type) === kNicknameSearch ? one.members.some((member) => holds(member.nick))
        : holds(one.name));
      return { list: knownKingdoms(ledger, user).filter(found) };
    },
    "kingdom/join": (user) => ({ waitAccept: false, kingdom: kingdom(ledger, user), ...kingdomPrivateLists(ledger, user) }),
    "kingdom/join/accept": (user, body) => kingdomJoinAnswered(ledger, user, body, "acceptedMember"),
    "kingdom/join/reject": (user, body) => kingdomJoinAnswered(ledger, user, body, "rejectedMember"),
    "kingdom/leave": () => ({ kingdomWithdrawTime: text(serverNow()) }),
    "kingdom/disband": () => ({ kingdomWithdrawTime: text(serverNow()) }),
    // The kingdom asked for: the other players' by its number, else the account's own with its own lists.
    "kingdom/info": (user, body) => (Number(body.kingdomNo) === kOtherKingdom.kingdomNo ? { kingdom: otherKingdom() }
      : { kingdom: kingdom(ledger, user), ...kingdomPrivateLists(ledger, user) }),
    "kingdom/history": (user) => ({ kingdomHistory: kingdomHistory(user) }),
    // The kingdom a level up once its exp fills the level (kingdom info row of the next level), the exp left
    // over carried on; short of it, or at the last level, it stays as it is.
    "kingdom/level/up": (user) => {
      const record = kingdomRecord(ledger, user);
      const need = rules.kingdomLevelExp(record.level);
      if (need > 0 && record.exp >= need) {
        record.level += 1;
        record.exp -= need;
      }
      return { kingdomLevel: record.level, kingdomExp: record.exp };
    },
    // The settings as asked, and the emblem of the parts asked for that the kingdom holds (a part it lacks
    // keeps the one in use); the name is never changed.
    "kingdom/change_setting": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const parts = kingdomMarkList(user, record);
      ["markPattern", "markPatternColor", "markSymbol", "markSymbolColor", "markBorder"].forEach((key, i) => {
        const tableNo = Number(body[key]);
        if (parts.some((mark) => mark.type === i + 1 && mark.tableNo === tableNo)) record.emblem[i + 1] = tableNo;
      });
      const position = (key) => (Number.isInteger(body[key]) ? body[key] : record.setting[key]);
      record.setting = { joinType: position("joinType"), joinConditionLV: position("joinConditionLV"),
        joinConditionTier: position("joinConditionTier"), maxMemberCount: position("maxMemberCount"),
        location: position("location"),
        description: typeof body.description === "string" ? body.description : record.setting.description };
      const { location, ...options } = record.setting;
      return { marks: kingdomMarkList(user, record), ...options, kingdomLocation: location };
    },
    // The slot set: the card the king placed there, if the kingdom holds it and the slot follows the deck's.
    "kingdom/deck/set": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const deckIdx = Number(body.deckIdx), cardIdx = Number(body.cardIdx), tableNo = Number(body.tableNo);
      const slots = (record.decks[deckIdx] ||= []);
      if (!kingdomCard(record, tableNo) || !(cardIdx >= 1 && cardIdx <= slots.length + 1)) return { kingdomDecks: [] };
      slots[cardIdx - 1] = tableNo;
      return { kingdomDecks: [{ deckIdx, cardIdx, cardTableNo: tableNo }] };
    },
    // The new rank; the king who hands over the crown becomes a duke.
    "kingdom/member/set_type": (user, body) => ({ targetUserNo: body.targetUserNo, newMemberType: body.memberType,
      playerMemberType: body.memberType === Member.King ? Member.Duke : Member.King }),
    "kingdom/banish": (user, body) => ({ banishedUserNo: body.targetUserNo }),
    // The card a level up, for the copies and points of that level in the upgrade cost table, which also gives
    // the kingdom's exp. A card the kingdom lacks, or without the copies, stays as it is.
    "kingdom/card/level/up": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const tableNo = Number(body.tableNo);
      const card = record.cards[tableNo];
      const { copies, points, exp } = rules.kingdomCardUpgrade(tableNo, card ? card.level : 1);
      if (!card || card.quantity < copies || !canSpend(record, points))
        return { kingdomExp: record.exp, kingdomWealth: kingdomWealth(record) };
      Object.assign(card, { level: card.level + 1, quantity: card.quantity - copies });
      record.exp += exp;
      return { kingdomExp: record.exp, kingdomWealth: spend(record, points), kingdomCards: [kingdomCard(record, tableNo)] };
    },
    // The castle or guardian a level up, for the points of that level in the upgrade cost table, which also
    // gives the kingdom's exp. Another kind, or one the points left do not pay, changes nothing.
    "kingdom/non_unit/level/up": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const type = Number(body.type);
      const level = record.nonUnits[type];
      const { points, exp } = level ? rules.kingdomNonUnitUpgrade(type, level) : {};
      if (!level || !canSpend(record, points))
        return { kingdomExp: record.exp, kingdomNonUnits: [], kingdomWealth: kingdomWealth(record) };
      record.nonUnits[type] = level + 1;
      record.exp += exp;
      return { kingdomExp: record.exp, kingdomNonUnits: [{ type, level: level + 1 }], kingdomWealth: spend(record, points) };
    },
    // A new kingdom card, one copy at level 1, for the points of its rarity, with no special yet; one the
    // kingdom holds, or whose price the points left do not pay, is not sold.
    "kingdom/card/buy": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const tableNo = Number(body.tableNo);
      const price = rules.kingdomCardPrice(tableNo);
      if (record.cards[tableNo] || !canSpend(record, price))
        return { kingdomCards: [], kingdomCostumes: [], kingdomWealth: kingdomWealth(record) };
      record.cards[tableNo] = { level: 1, quantity: 1 };
      return { kingdomCards: [kingdomCard(record, tableNo)], kingdomCostumes: [], kingdomWealth: spend(record, price) };
    },
    // The emblem part bought, not yet applied, for its price in the logo table; one the kingdom holds, that
    // the table does not offer, or whose price the points left do not pay, is not sold.
    "kingdom/mark/buy": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const type = Number(body.type), tableNo = Number(body.tableNo);
      const price = rules.kingdomLogoPrice(tableNo, type);
      const owned = kingdomMarkList(user, record).some((m) => m.type === type && m.tableNo === tableNo);
      const points = price && price.wealthType === kKingdomPoint ? price.value : 0;
      if (!price || owned || !canSpend(record, points)) return { kingdomMarks: [], kingdomWealth: kingdomWealth(record) };
      const mark = { type, tableNo, used: false };
      record.marks.push(mark);
      return { kingdomMarks: [mark], kingdomWealth: spend(record, points) };
    },
    // A like given or withdrawn, as asked: the card's like count, the account's member record with its likes
    // left and the account's likes. A like without one left, of a card liked already, or the withdrawal of
    // one not given, changes nothing.
    "kingdom/card/like": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const tableNo = Number(body.tableNo);
      const liked = record.likes.includes(tableNo);
      if (!kingdomCard(record, tableNo)) return { kingdomCards: [], kingdomCardLikes: kingdomCardLikes(ledger, user) };
      if (body.like && !liked && record.likes.length < kMemberLikes) {
        record.likes.push(tableNo);
        record.cardLikes[tableNo] = (record.cardLikes[tableNo] || 0) + 1;
      } else if (!body.like && liked) {
        record.likes = record.likes.filter((t) => t !== tableNo);
        record.cardLikes[tableNo] -= 1;
      }
      return { kingdomCards: [kingdomCard(record, tableNo)],
        kingdomMembers: [kingdomMember(ledger, user, user.userNo, user.nick, Member.King)],
        kingdomCardLikes: kingdomCardLikes(ledger, user, body.like ? [] : [tableNo]) };
    },
    // The king takes every like back: no card is liked, and the account and its knights have all their likes
    // again.
    "kingdom/card/like/reset": (user) => {
      const record = kingdomRecord(ledger, user);
      const withdrawn = record.likes;
      Object.assign(record, { likes: [], cardLikes: {}, knightLikes: 0 });
      return { kingdomCards: heldCards(record),
        kingdomMembers: [kingdomMember(ledger, user, user.userNo, user.nick, Member.King)],
        kingdomCardLikes: kingdomCardLikes(ledger, user, withdrawn) };
    },
    // Copies of a card the account holds, given to the kingdom: the account's card with the copies left and the
    // kingdom's card with the copies added. A card the kingdom does not hold, or more copies than the account
    // has, is not given.
    "kingdom/donate": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const tableNo = Number(body.tableNo), quantity = Number(body.quantity);
      const card = user.cards.find((c) => c.tableNo === tableNo);
      if (!record.cards[tableNo] || !card || !(quantity >= 1 && quantity <= Number(card.quantity)))
        return { kingdomCards: [], cards: [], wealth: user.wealth };
      card.quantity = Number(card.quantity) - quantity;
      record.cards[tableNo].quantity += quantity;
      record.donated[tableNo] = (record.donated[tableNo] || 0) + quantity;
      return { kingdomExp: record.exp, kingdomCards: [kingdomCard(record, tableNo)], cards: [card], wealth: user.wealth,
        kingdomDonationLimits: kingdomDonationLimits(ledger, user), kingdomDonationTotalLimits: kingdomDonationTotalLimits(ledger, user) };
    },
    "kingdom/individual_donation/register": () => ({ lastDonationRequestTime: text(serverNow()) }),
    // The copies given leave the donor's card and count against the day's donations to requests.
    "kingdom/individual_donation/donate": (user, body) => {
      const record = kingdomRecord(ledger, user);
      record.given += Number(body.donationQuantity) || 0;
      return { wealth: user.wealth, cards: user.cards.filter((card) => card.no === body.cardNo)
        .map((card) => ({ ...card, quantity: Number(card.quantity) - body.donationQuantity })),
      donationTotalLimits: [donationTotal(user, 2, record.given)] };
    },
    // The special bought, not yet in use, for the price of its kind of special: the kingdom's points, or the
    // account's gold or candy, kept as paid, whose wealth comes back beside the kingdom's. A special no price
    // row lists costs nothing (the client never asks for one); one the kingdom holds, or whose price the
    // points or wealth left do not pay, is not sold.
    "kingdom/costume/buy": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const tableNo = Number(body.tableNo);
      const price = rules.kingdomSpecialPrice(tableNo) || { wealthType: kKingdomPoint, value: 0 };
      const byKingdom = price.wealthType === kKingdomPoint;
      const pays = byKingdom ? canSpend(record, price.value) : price.value <= held(user, price.wealthType);
      if (record.specials.some((special) => special.cardTableNo === tableNo) || !pays)
        return { kingdomWealth: kingdomWealth(record), kingdomCostumes: [], wealth: user.wealth };
      const special = { cardTableNo: tableNo, used: false };
      record.specials.push(special);
      if (!byKingdom) record.paid[price.wealthType] = (record.paid[price.wealthType] || 0) + price.value;
      return { kingdomWealth: spend(record, byKingdom ? price.value : 0), kingdomCostumes: [special],
        wealth: byKingdom ? user.wealth : user.wealth.map((w) =>
          (w.tableNo === price.wealthType ? { ...w, quantity: Number(w.quantity) - price.value } : w)) };
    },
    // The special now in use, if the kingdom holds it; the other specials of its card are no longer.
    "kingdom/costume/use": (user, body) => {
      const record = kingdomRecord(ledger, user);
      const origin = Number(body.originalCardTableNo), chosen = Number(body.costumeCardTableNo);
      const ofCard = record.specials.filter((special) => rules.specialOrigin(special.cardTableNo) === origin);
      if (ofCard.some((special) => special.cardTableNo === chosen))
        for (const special of ofCard) special.used = special.cardTableNo === chosen;
      return { kingdomCostumes: ofCard };
    },
    "kingdom/card/slot/extend": () => ({ kingdomWealth: [] }),
    // The deck-setting period of the kingdom battle's first round, running for a day around now.
    "kingdom/schedule": () => ({ kingdomSchedules: [runningSeason(), { type: kDeckSettingSchedule, no: 1, seasonNo: 2,
      idx: 1, startTime: text(serverNow() - kDay / 2), endTime: text(serverNow() + kDay / 2) }], prevKingdomSchedules: [] }),
    // The first place of the previous ranking (number 1) of the type asked for: round reward row 1, whose
    // kingdom box is box 3, and the claim kept so that it is not offered again. What a box holds is drawn
    // by the real server: these boxes hold nothing.
    "kingdom/ranking/reward": (user, body) => ({ tableNo: 1,
      rewards: [{ tableNo: 3, shopItemTableNos: [], products: [], productsFromPack: [] }],
      kingdomExp: kingdomRecord(ledger, user).exp,
      kingdomRankingRewardRecords: [{ kingdomNo: user.kingdomNo, type: Number(body.type), lastRankingNo: 1 }] }),
    "kingdom/ranking/player/reward": withGrant((user, body) => ({ tableNo: 1, items: [],
      kingdomMemberRankingRewardRecords: [{ userNo: user.userNo, type: Number(body.type), lastRankingNo: 1 }] })),
    "kingdom/ranking/daily/reward": withGrant(),
    // Rankings.
    ...Object.fromEntries(["ranking/user", "ranking/league", "ranking/plunder", "ranking/zorp_game"]
      .map((path) => [path, ranking])),
    // The world tour's ranking is long: 30 players, more than its list holds as rows at a time.
    "ranking/story": (user) => {
      const reply = ranking(user);
      const more = Array.from({ length: 27 }, (_, i) => ({ ...playerRanking(user, i + 4), userNo: user.userNo + 1000 * (i + 4),
        nick: `Rival${i + 4}`, kingdomNo: 0, kingdomName: "" }));
      return { ...reply, rankings: [...reply.rankings, ...more] };
    },
    // The gold rush ranking also names the season's computer opponent.
    "ranking/goldrush": (user) => ({ ...ranking(user), goldRushAITableNo: user.goldRushAITableNo }),
    // The raid's ranking also carries the attacks and the damage of all players.
    "ranking/world/raid": (user) => ({ ...ranking(user), worldRaidGlobalInfo: { tryCount: "12345", totalDamage: "9876543" } }),
    // The league's previous season, ended a day ago.
    "ranking/league/prev": (user) => ({ ...rankings(user), leagueSchedules: [{ no: user.leagueInfo.prevLeagueNo,
      ...endedSeason(), quests: [], arenaPassShopItemPackTableNo: 0, rewardLinks: [] }] }),
    // The account's place in each ranking of the ranking hub; it is in no league ranking.
    "ranking/summary": () => ({ normalRanking: 1, leagueRanking: 0, plunderRanking: 2, kingdomRanking: 1, storyRanking: 3 }),
    "ranking/kingdom": (user) => ({ topRankings: [kingdomRanking(user, 1)], rankings: [kingdomRanking(user, 1)],
      playerKingdomRanking: kingdomRanking(user, 1) }),
    // The kingdom battle's previous season, ended a day ago after one round.
    "ranking/kingdom/prev": (user) => ({ kingdomSchedules: [{ type: kSeasonSchedule, no: 1, seasonNo: 1, idx: 0,
      ...endedSeason() }], topRankings: [kingdomRanking(user, 1)], rankings: [kingdomRanking(user, 1)],
      playerKingdomRanking: kingdomRanking(user, 1), roundCount: 1 }),
    "kingdom/ranking/top": () => ({ seasonTopRanks: [], topRankCounts: [] }),
    "kingdom/ranking/top/detail": () => ({ seasonTopRanks: [] }),
    "rank/top/summary": none,
    // Battles.
    "battle/start": (user, body) => story.started(user, body, battleStart(user, body, rules)),
    "battle/end": (user, body) => story.ended(user, body, battleEnd(user, body, story.stageOfBattle(user, body))),
    "battle/battlerule": (user) => ({ battleRuleList: user.battleRuleList }),
    "tutorial/complete": (user) => ({ wealth: user.wealth }),
    "tutorial/result": (user) => ({ wealth: user.wealth, tilePoint: 0 }),
    "story/clear": story.cleared,
    // Replays.
    "replay": (user) => ({ replay: [{ records: user.records || [] }] }),
    "quest/replay/view": none,
    "replay/share": none,
    // Seasons and rewards.
    "league/schedule": (user) => ({ isInLeague: user.isInLeague, leagueInfo: user.leagueInfo,
      leagueSchedules: user.leagueSchedules || [],
      ...(user.prevLeagueSchedules ? { prevLeagueSchedules: user.prevLeagueSchedules } : {}) }),
    "trophy/schedule": (user) => ({ isInTrophy: user.isInTrophy, trophyInfo: user.trophyInfo,
      trophySchedules: user.trophySchedules || [] }),
    "world/raid/schedule": (user) => ({ isInWorldRaid: user.isInWorldRaid, worldRaidInfo: user.worldRaidInfo,
      worldRaidSchedules: user.worldRaidSchedules || [], prevWorldRaidSchedules: user.prevWorldRaidSchedules || [] }),
    // The previous season's box, drawn: its first shop item, 100 gold.
    "league/reward": (user) => ({ ...granted(user), shopItemTableNos: [kLeagueBoxDraw],
      productsFromPack: [{ no: kGold, wealthType: kGold, directionType: kNoDirection, subValue: 0,
        deltaQuantity: kLeagueBoxGold }],
      wealth: user.wealth.map((w) => (w.tableNo === kGold ? { ...w, quantity: Number(w.quantity) + kLeagueBoxGold } : w)),
      isInLeague: user.isInLeague, leagueInfo: user.leagueInfo, leagueSchedules: user.leagueSchedules || [],
      ...(user.prevLeagueSchedules ? { prevLeagueSchedules: user.prevLeagueSchedules } : {}) }),
    // The waiting reward is collected: the account's raid record keeps its previous raid as the last rewarded.
    "world/raid/reward": withGrant((user) => {
      user.worldRaidInfo = { ...user.worldRaidInfo, lastRewardNo: user.worldRaidInfo.prevWorldRaidNo, rewardItemTableNo: 0 };
      return { isInWorldRaid: user.isInWorldRaid, worldRaidInfo: user.worldRaidInfo };
    }),
    "user/quest": (user) => ({ quests: questsOf(user), shopItemLimits: [] }),
    // The reply's quests are those the reward changed; the account keeps them all.
    "quest/reward": withGrant((user, body) => {
      const before = questsOf(user);
      const reply = keepQuests(user, questRewarded(before, user.wealth, body.tableNo));
      return { ...reply, quests: reply.quests.filter((quest) => !before.includes(quest)), level: user.level, exp: user.exp };
    }),
    // The player who invited the account, named by nickname, meets the
    // referral step, which the reply's one quest carries.
    "quest/referral/nickname": (user, body) => {
      const nick = String(body.referNickname ?? "");
      const quests = questsOf(user);
      const referral = quests.find(isReferralStep);
      if (nick === user.nick) return refusal(Refused.NoAcceptableSelfReferral, "the account's own nickname");
      if (![kFriend.nick, ...kingdomKnights.map((knight) => knight.nick)].includes(nick))
        return refusal(Refused.UserIsNotExist, `no player is named ${nick}`);
      if (!referral || referral.isComplete || referral.count >= referralMet(referral).count)
        return refusal(Refused.AlreadyAttendEvent, "the referral is made");
      keepQuests(user, { quests: quests.map((quest) => (quest === referral ? referralMet(quest) : quest)) });
      return { quests: [referralMet(referral)] };
    },
    "quest/done": (user) => ({ quests: user.quests }),
    // The account's current step is paid (its reward's pack named) and the account moves on along the ladder.
    "login/reward": withGrant((user) => {
      const paid = user.loginReward;
      if (!paid) return {};
      const loginReward = (kingdomRecord(ledger, user).loginReward = loginRewardAfter(paid, serverNow()));
      return { tableNo: Number(connectBenefits[paid.tableNo]?.connectReward || 0), loginReward };
    }),
    "patchnote/reward": withGrant((user) => ({ lastRewardPatchNoteNo: user.lastRewardPatchNoteNo })),
    "notice_patchnote": (user) => ({ patchNote: { title: "Road patch", contents: "What changed on the road" },
      currNoticeNo: user.currNoticeNo, currPatchNoteNo: user.currPatchNoteNo }),
    "season1/reward": (user) => ({ products: [], wealth: user.wealth, renewalRewards: user.renewalRewards || [] }),
    "coupon/use": (user, body) => {
      const code = String(body.code ?? "");
      if (codesOf(user).has(code)) return refusal(Refused.AlreadyUsedCoupon, `the code ${code} is used`);
      codesOf(user).add(code);
      return { prefix: code.slice(0, 4), type: "road" };
    },
    "coupon/reward": withGrant(),
    "coupon/list/unprovided": (user) => ({ couponInfos: user.couponInfos || [] }),
    "ads/start": none,
    // A watched advert is counted against its row and the daily total; the
    // watch-ad slot's advert opens the slot, the daily quest's advert trades
    // each open daily quest for a fresh step.
    "ads/reward": withGrant((user, body) => ({
      shopItemLimits: (user.shopItemLimits || []).map((limit) =>
        (limit.tableNo === body.adsTableNo || limit.tableNo === kAdsDailyTotal ? { ...limit, count: limit.count + 1 } : limit)),
      ...(body.adsTableNo === kAdsSlotOpen
        ? { adsPacks: user.adsPacks.map((slot) => (slot.idx === kFixedAdsSlot ? { ...slot, closed: false } : slot)) } : {}),
      ...(body.adsTableNo === kAdsDailyQuestRefresh
        ? keepQuests(user, { quests: questsOf(user).map((quest) => (quest.isComplete || isAchievementQuest(quest.tableNo) ? quest
          : { ...quest, detailTableNo: kRefreshedQuestDetail, count: 0 })) }) : {}),
    })),
    // The mini-game.
    // A round costs one coin.
    "zorp_game/start": (user) => ({ wealth: user.wealth.map((w) => (w.tableNo === kZorpGameCoin ? { ...w, quantity: w.quantity - 1 } : w)),
      quests: user.quests, token: `zorp-${serverNow().toString(36)}` }),
    "zorp_game/end": () => ({ prevScore: 0 }),
  };
}

// The signed-in account as the game server has it: its wealth less what it paid the kingdom's shop, and the shop's
// card list as the account has bought from it.
// The account's advert slots as its unlockings and openings have left them (by slot index).
const advertSlotOf = (ledger, user) => (kingdomRecord(ledger, user).advertSlots ||= {});
const advertSlots = (ledger, user) => {
  const changed = (ledger[user.userNo] || {}).advertSlots || {};
  return user.adsPacks.map((slot) => changed[slot.idx] || slot);
};
// What a tester's commands changed of the account, kept beside its kingdom's record.
const cheatsOf = (ledger, user) => (kingdomRecord(ledger, user).cheats ||= {});
// The signed-in account's place on the connection reward ladder is the one its last receipt left.
const accountState = (ledger, user) => ({ ...cheats.cheated((ledger[user.userNo] || {}).cheats, user),
  wealth: paidWealth(ledger, user),
  ...((ledger[user.userNo] || {}).loginReward ? { loginReward: ledger[user.userNo].loginReward } : {}),
  ...(user.adsPacks ? { adsPacks: advertSlots(ledger, user) } : {}),
  shop: { ...user.shop, items: cardSlots(user.userNo) } });

// The routes of the game server: `userOf(body)` gives the signed-in
// account's state, `reply(res, status, body)` sends an answer; `buffShop` sells the buffs; `ledger` is what the
// server keeps of each account's kingdom (see kingdomRecord). `routes.dailyGains(user, body)` names the daily
// rows the battle end `body` raises, before the end is answered.
function gameRoutes({ userOf, rules, reply, buffShop = false, ledger = {} }) {
  const story = storyBook();
  const table = answers(rules, buffShop, ledger, story);
  const routes = (route) => {
    const answer = table[route.replace(/^\//, "")];
    return answer && ((req, res, body) => {
      const answered = answer(accountState(ledger, userOf(body)), body);
      return answered instanceof Refusal ? reply(res, 400, { code: answered.code, message: answered.message })
        : reply(res, 200, answered);
    });
  };
  routes.dailyGains = (user, body) => dailyGains(user, body, story.stageOfBattle(user, body));
  return routes;
}

// A request the server refuses, answered with its error code instead of a reply.
class Refusal {
  constructor(code, message) {
    this.code = code;
    this.message = message;
  }
}
const refusal = (code, message) => new Refusal(code, message);

// The server's own error for a path it does not serve.
const unknownRequest = (route) => ({ code: kUnhandledRequest, message: `unknown request ${route}` });

module.exports = { gameRoutes, dailyGains, dailyLeft, kDailyGold, kStarPackItem, kArenaPackItem, needTilePoint, runningSeason, knightOf, Member, unknownRequest, accountState, cardShop, kingdom, kingdomCardLikes, kingdomPrivateLists, kAdsDailyTotal, kAdsSlotOpen, kAdsDailyQuestRefresh, kFixedAdsSlot };
