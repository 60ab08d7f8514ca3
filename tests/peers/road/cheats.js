// A tester's commands of a build that allows cheats, as the road's game server answers them. Each command
// changes the account as it says; what it changed is kept in the account's record `kept` (one plain object per
// account, beside its kingdom's in the server's ledger), which every later reply and sign-in of the account
// shows through `cheated`. An answer holds only what the command changed.
"use strict";

const { serverNow } = require("./clock");

const text = (n) => String(n);
// The cards a player may hold (cardPublicType 1) and the slots of the booster packs (init table row 1).
const kPlayerCard = 1;
const kBoosterSlots = 4;

// `tables` holds the shipped rows by number: cards, upgradeCosts (by rarity), specials, emoticons and shopItems.
function cheatCommands(tables) {
  const copiesAtMost = (tableNo) => {
    const rarity = Number((tables.cards[tableNo] || {}).rarity);
    const costs = Object.values(tables.upgradeCosts).find((row) => Number(row.rarity) === rarity);
    return Math.max(1, Number((costs || {}).maxCardValue) || 1);
  };
  // Each special of the card special rows as a costume record: the row, the slot and the special card.
  const allSpecials = () => Object.values(tables.specials).flatMap((row) => Object.keys(row)
    .filter((key) => /^specialUnitLink\d+$/.test(key) && Number(row[key]) > 0)
    .map((key) => ({ tableNo: Number(row.no), cardTableNo: Number(row[key]),
      slotIdx: Number(row[`specialSlotLink${key.slice("specialUnitLink".length)}`]) })));
  // The shop item that sells a booster pack of that wealth type.
  const packItem = (wealthType) => Object.values(tables.shopItems).find((item) => Number(item.wealthType) === wealthType);
  const nextNo = (records, floor) => Math.max(floor, ...records.map((r) => Number(r.no))) + 1;
  // The free or tile booster pack of that number, with the time `key` moved to now.
  const packNow = (kept, user, body, key) => {
    const no = Number(body.packNo);
    const [replyKey, pack] = [["freePack", user.freePacks], ["winnerPack", user.tilePacks]]
      .map(([name, packs]) => [name, (packs || []).find((p) => Number(p.no) === no)]).find(([, p]) => p) || [];
    if (!pack) return {};
    const changed = { unlocked: false, openTimeReduced: false, openTime: "0", ...pack, [key]: text(serverNow()) };
    (kept.packTimes ||= {})[no] = { ...(kept.packTimes[no] || {}), [key]: changed[key] };
    return { [replyKey]: changed };
  };

  // The account as the commands have left it.
  const cheated = (kept, user) => {
    if (!kept) return user;
    const cards = kept.cards || {};
    const withTimes = (packs) => packs && packs.map((p) => ({ ...p, ...((kept.packTimes || {})[p.no] || {}) }));
    return { ...user,
      ...(kept.level !== undefined ? { level: kept.level, exp: kept.exp } : {}),
      ...(kept.tier !== undefined ? { tier: kept.tier } : {}),
      ...(kept.maxTier !== undefined ? { maxTier: kept.maxTier } : {}),
      ...(kept.ladderPoint !== undefined ? { ladderPoint: kept.ladderPoint } : {}),
      cards: [...(user.cards || []).map((card) => cards[card.tableNo] || card),
        ...Object.values(cards).filter((card) => !(user.cards || []).some((held) => held.tableNo === card.tableNo))],
      costumes: [...(user.costumes || []), ...(kept.costumes || [])],
      emoticons: [...(user.emoticons || []), ...(kept.emoticons || [])],
      packs: [...(user.packs || []), ...(kept.packs || [])],
      ...(user.freePacks ? { freePacks: withTimes(user.freePacks) } : {}),
      ...(user.tilePacks ? { tilePacks: withTimes(user.tilePacks) } : {}) };
  };

  // Path to answer(kept, user, body): `user` is the account as the commands have left it; `quests` reads and
  // keeps the account's quests, `story` clears a story stage.
  const answers = ({ quests, story }) => ({
    // Every player card the account lacks, one copy at level 1; asked with the maximum quantity, every player
    // card with as many copies as its rarity lets a player hold.
    "cheat/card/all": (kept, user, body) => {
      const full = body.withMaxQuantity === true;
      let no = nextNo(user.cards, 0);
      const given = Object.values(tables.cards).filter((row) => Number(row.cardPublicType) === kPlayerCard)
        .map((row) => [Number(row.no), user.cards.find((card) => Number(card.tableNo) === Number(row.no))])
        .filter(([, held]) => full || !held)
        .map(([tableNo, held]) => ({ ...(held || { no: no++, tableNo, level: 1, rank: 1, trophy: 0 }),
          quantity: full ? copiesAtMost(tableNo) : 1 }));
      for (const card of given) (kept.cards ||= {})[card.tableNo] = card;
      return { cards: given };
    },
    // Every special of the card special rows the account lacks, not in use.
    "cheat/costume/add": (kept, user) => {
      let no = nextNo(user.costumes, 0);
      const given = allSpecials().filter((s) => !user.costumes.some((held) => Number(held.cardTableNo) === s.cardTableNo))
        .map((s) => ({ no: no++, ...s, used: false }));
      kept.costumes = [...(kept.costumes || []), ...given];
      return { costumes: given };
    },
    // Every emoticon of the emoticon rows: those the account lacks given, not in use, and those it holds as held.
    "cheat/emoticon/add/all": (kept, user) => {
      const all = Object.keys(tables.emoticons).map(Number).map((tableNo) =>
        user.emoticons.find((e) => Number(e.tableNo) === tableNo) || { tableNo, used: false });
      kept.emoticons = [...(kept.emoticons || []), ...all.filter((e) => !user.emoticons.includes(e))];
      return { emoticons: all };
    },
    // A booster pack of that type at that tier in the first empty slot, locked; with every slot full, none.
    "cheat/pack": (kept, user, body) => {
      const item = packItem(Number(body.boosterPackType));
      const idx = Array.from({ length: kBoosterSlots }, (_, i) => i + 1).find((i) => !user.packs.some((p) => p.idx === i));
      if (!item || !idx) return {};
      const pack = { no: nextNo(user.packs, 0), idx, tableNo: Number(item.no), tier: Number(body.tier), unlocked: false,
        openTimeReduced: false, openTime: "0" };
      kept.packs = [...(kept.packs || []), pack];
      return { pack };
    },
    // The ladder tier, and the highest tier too when asked; the points stay.
    "cheat/tier/change": (kept, user, body) => {
      kept.tier = Number(body.tier);
      if (body.changeMaxTier === true) kept.maxTier = kept.tier;
      return { player: { tier: kept.tier, ladderPoint: user.ladderPoint } };
    },
    // The ladder points; the tier stays.
    "cheat/ladder_point/change": (kept, user, body) => {
      kept.ladderPoint = Number(body.ladderPoint);
      return { player: { tier: user.tier, ladderPoint: kept.ladderPoint } };
    },
    // The account level, its exp starting again from none.
    "cheat/level": (kept, user, body) => {
      Object.assign(kept, { level: Number(body.level), exp: 0 });
      return { level: kept.level, exp: kept.exp };
    },
    "cheat/pack/free/activate_time": (kept, user, body) => packNow(kept, user, body, "activateTime"),
    "cheat/pack/free/open_time": (kept, user, body) => packNow(kept, user, body, "openTime"),
    // Every quest of the account begun anew.
    "cheat/quest/reset/all": (kept, user) =>
      quests.keep(user, { quests: quests.of(user).map((quest) => ({ ...quest, count: 0, isComplete: false })) }),
    // The story stage's three conditions met and its reward taken; nothing of it is in the answer.
    "cheat/story/clear": (kept, user, body) => {
      story.clear(user, Number(body.storyNo));
      return {};
    },
  });
  return { cheated, answers };
}

module.exports = { cheatCommands };
