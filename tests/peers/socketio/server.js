// A loopback socket.io server for the client's tests. It listens on a free
// port of 127.0.0.1 and is steered through its standard streams, one JSON
// object per line: it reports what it sees on stdout ({"ev": ...}) and takes
// commands on stdin ({"cmd": ...}). Byte arrays travel as hex text.
"use strict";

const fs = require("fs");
const http = require("http");
const https = require("https");
const readline = require("readline");
const { Server } = require("socket.io");
const { encode, decode } = require("../battle/wire");
const { hostileMessages } = require("./hostile");

const pingInterval = Number(process.env.KROV_PEER_PING_INTERVAL_MS || 25000);
const pingTimeout = Number(process.env.KROV_PEER_PING_TIMEOUT_MS || 20000);

// answerJoin: a "binaryEvent" that is a message-server join request is
// answered with the room it asks for (room 1 where the server is to pick).
// answerChat: a message-server chat line goes back to every connection of
// its namespace, numbered, as the server hands it to the room.
// answerLatency: a message-server heartbeat is answered with its own send
// time; the answer's bytes are the request's, whose layout it shares.
// refusedChat: a chat line of exactly this text is not handed to the room;
// its sender gets the server error of a repeated-chatting ban (55001).
// kingdomOnline: the user numbers of the kingdom's members logged on, whom a
// kingdom room's join answer lists.
const settings = { connectSuccess: true, echoBinary: false, answerJoin: false, answerChat: false, answerLatency: false,
  refusedChat: "", kingdomOnline: [] };
const kRepeatChattingBan = 55001;
const kJoin = 101;
const kChatting = 201;
const kLatency = 1000;
let chatSequence = 0;
const kKingdomTarget = 3;
const kChannelTarget = 2;
const sockets = new Set();
// The kingdom room each socket joined, for the chat lines sent there.
const kingdomRooms = new Map();
// The world chat room each socket joined, for the hostile lines sent there.
const channelRooms = new Map();

function report(event) {
  process.stdout.write(JSON.stringify(event) + "\n");
}

// Buffers become {"hex": "..."} so that the test sees attachments exactly.
function toWire(value) {
  if (Buffer.isBuffer(value)) return { hex: value.toString("hex") };
  if (Array.isArray(value)) return value.map(toWire);
  if (value && typeof value === "object") {
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = toWire(v);
    return out;
  }
  return value;
}

function fromWire(value) {
  if (Array.isArray(value)) return value.map(fromWire);
  if (value && typeof value === "object") {
    if (typeof value.hex === "string" && Object.keys(value).length === 1) return Buffer.from(value.hex, "hex");
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = fromWire(v);
    return out;
  }
  return value;
}

// With a certificate and key the server speaks TLS (wss).
const tlsCert = process.env.KROV_PEER_TLS_CERT;
const tlsKey = process.env.KROV_PEER_TLS_KEY;
const httpServer =
  tlsCert && tlsKey
    ? https.createServer({ cert: fs.readFileSync(tlsCert), key: fs.readFileSync(tlsKey) })
    : http.createServer();
httpServer.on("tlsClientError", (err) => report({ ev: "tlsClientError", message: String(err) }));
const io = new Server(httpServer, { transports: ["websocket"], pingInterval, pingTimeout });

function onConnection(socket) {
  sockets.add(socket);
  report({ ev: "connection", nsp: socket.nsp.name, id: socket.id, query: socket.handshake.query });
  socket.conn.on("packet", (packet) => {
    if (packet.type === "pong") report({ ev: "pong", id: socket.id });
  });
  socket.onAny((event, ...args) => {
    const ack = typeof args[args.length - 1] === "function" ? args.pop() : null;
    report({ ev: "event", nsp: socket.nsp.name, id: socket.id, name: event, args: toWire(args), ack: !!ack });
    if (ack) ack("ack:" + event, ...args);
    if (event === "binaryEvent" && settings.echoBinary) socket.emit("binaryEvent", ...args);
    if (event === "binaryEvent" && settings.answerJoin) answerJoin(socket, args[0]);
    if (event === "binaryEvent" && settings.answerChat) answerChat(socket, args[0]);
    if (event === "binaryEvent" && settings.answerLatency) answerLatency(socket, args[0]);
  });
  socket.on("disconnect", (reason) => {
    sockets.delete(socket);
    kingdomRooms.delete(socket);
    channelRooms.delete(socket);
    report({ ev: "disconnect", nsp: socket.nsp.name, id: socket.id, reason });
  });
  if (settings.connectSuccess) socket.emit("connectSuccess");
}

// A message-server request, or null for bytes that are none.
function messageRequest(bytes) {
  try {
    return decode("MessageRequest", Buffer.from(bytes));
  } catch {
    return null;
  }
}

function answerJoin(socket, bytes) {
  const request = messageRequest(bytes);
  if (request?.PacketType !== kJoin || !request.Join?.JoinGroup) return;
  const group = { ...request.Join.JoinGroup };
  if (request.Join.ChannelAutoAssign && !group.No) group.No = 1;
  const kingdomRoom = group.Target === kKingdomTarget;
  const DonationRecordList = kingdomRoom ? openDonations.map((request) => donationUpdate(request, group)) : [];
  const OnUserNoList = kingdomRoom ? settings.kingdomOnline : [];
  socket.emit("binaryEvent", encode("MessageResponse",
    { PacketType: kJoin, Join: { JoinGroup: group, DonationRecordList, OnUserNoList } }));
  report({ ev: "joinAnswered", id: socket.id, target: group.Target, no: group.No, donations: DonationRecordList.length,
    online: OnUserNoList.length });
  if (kingdomRoom) kingdomRooms.set(socket, group);
  if (group.Target === kChannelTarget) channelRooms.set(socket, group);
}

function sendKingdomChat({ UserNo, Nick, Message }) {
  for (const [socket, group] of kingdomRooms) {
    const Chatting = { Sender: { UserNo, Nick }, ReceiveGroup: group, Message, Sequence: ++chatSequence,
      TimeStamp: Date.now() };
    socket.emit("binaryEvent", encode("MessageResponse", { PacketType: kChatting, Chatting }));
    report({ ev: "kingdomChatSent", id: socket.id, no: group.No, userNo: UserNo });
  }
}

// A battle record {UserNo, Nick, UserId, Comment, BattleModeType, Users, Scores, ...} posted to every kingdom
// room joined.
const kNewKingdomReplay = 701;
function sendKingdomReplay({ cmd, ...record }) {
  for (const [socket, group] of kingdomRooms) {
    const NewKingdomReplay = { TimeStamp: Date.now(), ...record, ReceiveGroup: group, Sequence: ++chatSequence };
    socket.emit("binaryEvent", encode("MessageResponse", { PacketType: kNewKingdomReplay, NewKingdomReplay }));
    report({ ev: "kingdomReplaySent", id: socket.id, no: group.No, roomToken: record.RoomToken });
  }
}

const kIndividualDonationUpdate = 501;
const kIndividualDonation = 2;
// The card requests still open, in the order they were made: every join of a kingdom room lists them again.
const openDonations = [];

// A request's state as the envelope the room receives.
const donationUpdate = (request, group) =>
  ({ PacketType: kIndividualDonationUpdate, IndividualDonationUpdate: { ...request, ReceiveGroup: group } });

// A request's state {Sequence, ...} to every kingdom room joined.
function spreadDonation(request) {
  for (const [socket, group] of kingdomRooms) {
    socket.emit("binaryEvent", encode("MessageResponse", donationUpdate(request, group)));
    report({ ev: "kingdomDonationSent", id: socket.id, no: group.No, userNo: request.DonationRegisterUserNo,
      cardNo: request.ReceiverCardNo, sequence: request.Sequence, given: request.DonationCardQuantity });
  }
}

// A member's card request {UserNo, Nick, Id, CardNo, CardTableNo, CardQuantity, LimitQuantity, Seconds}, with the
// copies members have given to it so far (Donors: [{UserNo, Nick, Quantity}], in the order they first gave).
function sendKingdomDonation({ UserNo, Nick, Id, CardNo, CardTableNo, CardQuantity = 1, LimitQuantity, Seconds, Donors = [] }) {
  const now = Date.now();
  const given = Donors.reduce((sum, donor) => sum + donor.Quantity, 0);
  const request = { DonationType: kIndividualDonation, DonationRegisterUserNo: UserNo, DonationRegisterUserNick: Nick,
    DonationRegisterUserId: Id, Sequence: ++chatSequence, RegisterTime: now, RemainingTime: Seconds * 1000,
    EndTime: now + Seconds * 1000, ChattingMessage: "", DonationCardTableNo: CardTableNo, DonationCardQuantity: given,
    DonationCardLimitQuantity: LimitQuantity, ReceiverCardNo: CardNo, ReceiverCardQuantity: CardQuantity + given,
    DonationProgressList: Donors.map((donor) => ({ ...donor })), TimeStamp: now };
  openDonations.push(request);
  spreadDonation(request);
}

// A member {UserNo, Nick} gives Quantity copies to the open request Sequence: the request's new state goes to the
// room, and a request that is full is no longer open.
function donateToRequest({ Sequence, UserNo, Nick, Quantity }) {
  const at = openDonations.findIndex((request) => request.Sequence === Sequence);
  if (at < 0) return report({ ev: "kingdomDonationUnknown", sequence: Sequence });
  const request = openDonations[at];
  const donor = request.DonationProgressList.find((entry) => entry.UserNo === UserNo);
  if (donor) donor.Quantity += Quantity;
  else request.DonationProgressList.push({ UserNo, Nick, Quantity });
  request.DonationCardQuantity += Quantity;
  request.ReceiverCardQuantity += Quantity;
  request.TimeStamp = Date.now();
  if (request.DonationCardQuantity >= request.DonationCardLimitQuantity) openDonations.splice(at, 1);
  spreadDonation(request);
}

// A king's acts on a member, by the name of their field in the answer.
const kKingdomActions = { KingdomBanish: 713, KingdomMemberPromote: 714, KingdomMasterDelegation: 715,
  KingdomMemberDemote: 716 };

// The king {KingUserNo, KingUserNick} acts on {TargetUserNo, TargetUserNick} in every kingdom room joined: `Kind`
// names the act, and a promotion or demotion carries the member's new type as PromotedMemberType or
// DemotedMemberType.
function sendKingdomAction({ Kind, KingUserNo, KingUserNick, TargetUserNo, TargetUserNick, ...rest }) {
  if (!(Kind in kKingdomActions)) return report({ ev: "kingdomActionUnknown", kind: Kind });
  const { PromotedMemberType, DemotedMemberType } = rest;
  for (const [socket, group] of kingdomRooms) {
    const body = { ReceiveGroup: group, Sequence: ++chatSequence, KingUserNo, KingUserNick, TargetUserNo,
      TargetUserNick, KingdomNo: group.No, TimeStamp: Date.now(),
      ...(PromotedMemberType !== undefined ? { PromotedMemberType } : {}),
      ...(DemotedMemberType !== undefined ? { DemotedMemberType } : {}) };
    socket.emit("binaryEvent", encode("MessageResponse", { PacketType: kKingdomActions[Kind], [Kind]: body }));
    const ev = Kind === "KingdomBanish" ? "kingdomBanishSent" : "kingdomActionSent";
    report({ ev, kind: Kind, id: socket.id, no: group.No, userNo: TargetUserNo });
  }
  // A banished member is no longer of the kingdom's room: logged on, they go off it.
  if (Kind === "KingdomBanish" && settings.kingdomOnline.includes(TargetUserNo)) sendPresence({ UserNo: TargetUserNo, Online: false });
}

const kLogin = 902;
const kLogout = 903;

// A kingdom member {UserNo} logged on (Online true) or off: every kingdom room joined is told, and later joins
// list them or no longer.
function sendPresence({ UserNo, Online }) {
  settings.kingdomOnline = settings.kingdomOnline.filter((no) => no !== UserNo);
  if (Online) settings.kingdomOnline.push(UserNo);
  const field = Online ? "Login" : "Logout";
  for (const [socket, group] of kingdomRooms) {
    socket.emit("binaryEvent", encode("MessageResponse", { PacketType: Online ? kLogin : kLogout,
      [field]: { ReceiveGroup: group, UserNo } }));
    report({ ev: Online ? "loginSent" : "logoutSent", id: socket.id, no: group.No, userNo: UserNo });
  }
}

const kNotice = 1101;

// An operator's banner {Sequence, Message, Seconds[, ShowCount]} to every connection, shown ShowCount times
// (once unless given) over the Seconds from now on.
function sendNotice({ Sequence, Message, Seconds, ShowCount = 1 }) {
  const now = Date.now();
  const NoticeField = [{ Sequence, Message, StartTime: now, EndTime: now + Seconds * 1000, ShowCount, ExposeSeconds: 0 }];
  for (const socket of sockets) socket.emit("binaryEvent", encode("MessageResponse", { PacketType: kNotice, NoticeField }));
  report({ ev: "noticeSent", count: sockets.size, sequence: Sequence });
}

function answerLatency(socket, bytes) {
  if (messageRequest(bytes)?.PacketType === kLatency) socket.emit("binaryEvent", Buffer.from(bytes));
}

function answerChat(socket, bytes) {
  const request = messageRequest(bytes);
  if (request?.PacketType !== kChatting || !request.Chatting) return;
  if (settings.refusedChat && request.Chatting.Message === settings.refusedChat) {
    socket.emit("serverError", { code: kRepeatChattingBan });
    return report({ ev: "chatRefused", id: socket.id, code: kRepeatChattingBan });
  }
  const line = { ...request.Chatting, Sequence: ++chatSequence, TimeStamp: Date.now() };
  const answer = encode("MessageResponse", { PacketType: kChatting, Chatting: line });
  for (const member of sockets) if (member.nsp === socket.nsp) member.emit("binaryEvent", answer);
  report({ ev: "chatAnswered", id: socket.id, target: line.ReceiveGroup?.Target, message: line.Message });
}

io.of("/").on("connection", onConnection);
io.of(/^\/[A-Za-z0-9_]+$/).on("connection", onConnection);

function run(command) {
  switch (command.cmd) {
    case "set":
      for (const key of Object.keys(settings)) if (key in command) settings[key] = command[key];
      report({ ev: "set" });
      break;
    case "emit":
      for (const socket of sockets) socket.emit(command.event, ...fromWire(command.args || []));
      report({ ev: "emitted", count: sockets.size });
      break;
    case "emitWithAck":
      for (const socket of sockets) {
        socket.timeout(5000).emit(command.event, ...fromWire(command.args || []), (err, ...answer) => {
          report({ ev: "ack", id: socket.id, error: err ? String(err) : null, args: toWire(answer) });
        });
      }
      report({ ev: "emitted", count: sockets.size });
      break;
    // A chat line from {UserNo, Nick} in every kingdom room joined.
    case "kingdomChat":
      sendKingdomChat(command);
      break;
    case "kingdomDonation":
      sendKingdomDonation(command);
      break;
    case "kingdomReplay":
      sendKingdomReplay(command);
      break;
    case "kingdomDonate":
      donateToRequest(command);
      break;
    case "presence":
      sendPresence(command);
      break;
    case "notice":
      sendNotice(command);
      break;
    case "kingdomBanish":
      sendKingdomAction({ ...command, Kind: "KingdomBanish" });
      break;
    // A king's promotion, demotion, crowning or banish of a member ({Kind, ...} as sendKingdomAction takes it).
    case "kingdomAction":
      sendKingdomAction(command);
      break;
    // The answers of a faulty server ({kind}, as hostile.js lists them) to every connection.
    case "hostile": {
      let sent = 0;
      for (const socket of sockets) {
        const messages = hostileMessages(command.kind, channelRooms.get(socket) || { Target: kChannelTarget, No: 1 });
        if (!messages) return report({ ev: "hostileUnknown", kind: command.kind });
        for (const [event, ...args] of messages) socket.emit(event, ...args);
        sent += messages.length;
      }
      report({ ev: "hostileSent", kind: command.kind, count: sent });
      break;
    }
    case "disconnectAll":
      for (const socket of [...sockets]) socket.disconnect(true);
      report({ ev: "disconnectedAll" });
      break;
    case "quit":
      io.close();
      process.exit(0);
      break;
    default:
      report({ ev: "unknown", cmd: command.cmd });
  }
}

readline.createInterface({ input: process.stdin }).on("line", (line) => {
  if (!line.trim()) return;
  try {
    run(JSON.parse(line));
  } catch (e) {
    report({ ev: "commandError", message: String(e) });
  }
});
// The test's end closes stdin: the server goes with it.
process.stdin.on("end", () => process.exit(0));

httpServer.listen(0, "127.0.0.1", () => report({ ev: "listening", port: httpServer.address().port }));
