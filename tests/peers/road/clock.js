// The game server's clock: the machine's, moved by the offset the road asks
// for, so that a road can tell times judged on the server's clock from times
// judged on the device's. Every time the game server sends is read from it.
let offsetMs = 0;

function setServerClockOffset(ms) {
  offsetMs = ms;
}

function serverNow() {
  return Date.now() + offsetMs;
}

module.exports = { setServerClockOffset, serverNow };
