// The faults of a broken or hostile server for start.js's --serve-fault KIND: the
// resource server's bundles, manifest and ranges, or the message server's
// answers. The bundle faults fall on the "tabledata" bundle.
//
//   bundle_cut       its download ends half-way, the connection closed under the length announced
//   bundle_short     its download is half of it, announced as whole
//   bundle_garbage   its download is bytes of its length that are no bundle
//   bundle_missing   the manifest names a bundle "lostbundle" the server has not got
//   size_wrong       the size probe's range names a total the bundle is not (18446744073709551615)
//   range_whole      the size probe is answered with the whole file and no range
//   range_wrong      the size probe is answered with bytes of another range
//   stall            its download sends its headers and half its bytes, then nothing more
//   manifest_garbage the manifest bundle is bytes that are no bundle
//   tables_cut       every sheet of the bundle is cut at half its bytes, the manifest naming the cut bundle's hash
//   bundle_lying     the bundle's first entry tells a length past its end, the manifest naming its hash
//   socket_KIND      once the client has joined the world chat, the message server sends the hostile
//                    answers of KIND (unknown, missing, wrongtype, long, flood: see ../socketio/hostile.js)
"use strict";

const { hostileKinds } = require("../socketio/hostile");

const kVictim = "tabledata";
const kLostBundle = "lostbundle";
const kBundleKinds = ["bundle_cut", "bundle_short", "bundle_garbage", "bundle_missing", "size_wrong", "range_whole",
  "range_wrong", "stall", "manifest_garbage", "tables_cut", "bundle_lying"];
const kKinds = [...kBundleKinds, ...hostileKinds.map((kind) => `socket_${kind}`)];

const garbage = (length) => Buffer.alloc(length, 0xa5);

// Answers the download of `bytes` as `kind` says; false when the kind leaves it alone.
function alterDownload(kind, res, bytes) {
  const half = bytes.subarray(0, Math.floor(bytes.length / 2));
  switch (kind) {
    case "bundle_cut":
      res.writeHead(200, { "Content-Length": bytes.length });
      res.write(half, () => res.destroy());
      return true;
    case "bundle_short":
      res.writeHead(200, { "Content-Length": half.length });
      res.end(half);
      return true;
    case "bundle_garbage":
      res.writeHead(200, { "Content-Length": bytes.length });
      res.end(garbage(bytes.length));
      return true;
    case "stall":
      res.writeHead(200, { "Content-Length": bytes.length });
      res.write(half);
      return true;
    default:
      return false;
  }
}

// Answers the size probe (a Range request) of `bytes` as `kind` says; false when the kind leaves it alone.
function alterProbe(kind, res, bytes) {
  switch (kind) {
    case "size_wrong":
      res.writeHead(206, { "Content-Length": 2, "Content-Range": "bytes 0-1/18446744073709551615" });
      res.end(bytes.subarray(0, 2));
      return true;
    case "range_whole":
      res.writeHead(200, { "Content-Length": bytes.length });
      res.end(bytes);
      return true;
    case "range_wrong":
      res.writeHead(206, { "Content-Length": 4, "Content-Range": `bytes 8-11/${bytes.length}` });
      res.end(bytes.subarray(8, 12));
      return true;
    default:
      return false;
  }
}

// The alteration `kind` ("" for none), or a quit with the kinds there are.
function alteration(kind, quit) {
  if (kind && !kKinds.includes(kind)) quit(`unknown --serve-fault ${kind}: one of ${kKinds.join(", ")}`, 2);
  return {
    // Replaces the served bundles the kind alters before the manifest lists them; `bundle` makes one of
    // [name, ext, bytes] entries and `entries` gives a data folder's.
    alterBundles(bundles, bundle, entries) {
      if (kind === "tables_cut")
        bundles[kVictim] = bundle(entries(kVictim).map(([name, ext, bytes]) =>
          [name, ext, bytes.subarray(0, Math.floor(bytes.length / 2))]));
      if (kind === "bundle_lying") {
        const bytes = Buffer.from(bundles[kVictim]);
        // KRAB, version, count, then the first entry's name and extension, each after its 16-bit length.
        let at = 12;
        for (let text = 0; text < 2; ++text) at += 2 + bytes.readUInt16LE(at);
        bytes.writeUInt32LE(0xfffffff0, at);
        bundles[kVictim] = bytes;
      }
    },
    // The manifest's lines "name\thash", with the lost bundle's for bundle_missing.
    manifestLines: (lines) => (kind === "bundle_missing" ? [...lines, `${kLostBundle}\t${"0".repeat(32)}`] : lines),
    // Answers a bundle request itself when the kind alters it: true when it has.
    serve(req, res, name, bytes) {
      if (name === "AssetBundle" && kind === "manifest_garbage") {
        res.writeHead(200, { "Content-Length": bytes.length });
        res.end(garbage(bytes.length));
        return true;
      }
      if (name.replace(/_download$/, "") !== kVictim) return false;
      return req.headers.range ? alterProbe(kind, res, bytes) : alterDownload(kind, res, bytes);
    },
    // Once the client has joined the world chat: the message server's hostile answers for socket_KIND.
    joinedWorldChat(messageServer) {
      if (kind.startsWith("socket_"))
        messageServer.stdin.write(JSON.stringify({ cmd: "hostile", kind: kind.slice("socket_".length) }) + "\n");
    },
  };
}

module.exports = { alteration };
