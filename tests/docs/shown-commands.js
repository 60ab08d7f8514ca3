// Runs every command the user documentation shows and holds it to the output
// shown beside it, so that the documents cannot drift from the client.
//
//   node shown-commands.js KROV BUILD_DIR
//
// A command is a "$ " line of a ```console block; the lines after it, up to
// the next command, are its output as shown: each must appear in the
// command's output (standard output and error together), in that order, and
// the first must be its first line unless the shown output opens with "...";
// "..." in a line stands for what changes from run to run (a hash).
// Every command must exit 0 (a failure is shown with "; echo $?"). Commands
// run from the repository root, with the tested build in place of "build/"
// (in their shown output too);
// "scripts/run" runs what it runs after building: the client alone with
// "-- ARGS", else the road through the local peers. A benchmark that is not
// built (they are outside the default build) is skipped, and said so.
"use strict";

const fs = require("fs");
const path = require("path");
const { spawnSync } = require("child_process");

const [krov, buildDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!krov || !buildDir) {
  process.stderr.write("usage: node shown-commands.js KROV BUILD_DIR\n");
  process.exit(2);
}
const repo = path.resolve(__dirname, "..", "..");
const documents = ["README.md", "docs/development.md", "docs/performance.md"];
const kSecondsPerCommand = 300;

// The commands of one document with the output shown for each.
function shownCommands(file) {
  const commands = [];
  let inConsole = false;
  fs.readFileSync(path.join(repo, file), "utf8").split("\n").forEach((line, i) => {
    if (line.startsWith("```")) {
      inConsole = !inConsole && line.trim() === "```console";
      return;
    }
    if (!inConsole) return;
    if (line.startsWith("$ ")) commands.push({ file, line: i + 1, text: line.slice(2), shown: [] });
    else if (commands.length > 0) commands[commands.length - 1].shown.push(line);
  });
  return commands;
}

// The tested build as commands name it: from the repository root when it
// lies inside, else by its own path.
const build = (() => {
  const relative = path.relative(repo, buildDir);
  return relative.startsWith("..") || path.isAbsolute(relative) ? buildDir : relative || ".";
})();

// A "build/" path of a document, in a command or its shown output, as the tested build.
function inBuild(text) {
  return text.replace(/(^|\s)build\//g, `$1${build}/`);
}

// The command as the shell runs it here: the tested build, no build step.
function asRun(text) {
  const client = `${krov} --data data --user-data ${build}/docs-user-data`;
  return inBuild(text
    .replace(/^scripts\/run$/, `node tests/peers/road/start.js --out ${build}/docs-road -- ` +
             `${krov} --input data/road/Road.txt --log-level error`)
    .replace(/^scripts\/run -- /, `${client} `)
    .replace(/(^|\s)build\/app\/krov\b/g, `$1${krov}`));
}

// Whether an output line is the shown one.
function matches(line, shown) {
  const parts = shown.split("...").map((part) => part.replace(/[.*+?^${}()|[\]\\]/g, "\\$&"));
  return new RegExp(`^${parts.join(".*")}$`).test(line);
}

// Where the shown lines are missing from the output, or "".
function mismatch(shown, output) {
  const lines = output.split("\n");
  const wanted = shown.filter((line) => line !== "" && line !== "...").map(inBuild);
  if (wanted.length > 0 && shown[0] !== "..." && !matches(lines[0], wanted[0]))
    return `its first line is "${lines[0]}", not "${wanted[0]}"`;
  let at = 0;
  for (const line of wanted) {
    while (at < lines.length && !matches(lines[at], line)) ++at;
    if (at === lines.length) return `no line "${line}" where it is shown`;
    ++at;
  }
  return "";
}

// Each run starts as a new user would: no preferences, no replays.
fs.rmSync(path.join(buildDir, "docs-user-data"), { recursive: true, force: true });
let failures = 0;
for (const command of documents.flatMap(shownCommands)) {
  const where = `${command.file}:${command.line}`;
  const benchmark = /^build\/bench\/(\S+)/.exec(command.text);
  if (benchmark && !fs.existsSync(path.join(buildDir, "bench", benchmark[1]))) {
    process.stdout.write(`skipped ${where}: ${benchmark[1]} is not built (target benchmarks)\n`);
    continue;
  }
  const run = spawnSync("bash", ["-c", `(${asRun(command.text)}) 2>&1`],
    { cwd: repo, encoding: "utf8", timeout: kSecondsPerCommand * 1000, maxBuffer: 64 << 20 });
  const fault = run.error ? `did not finish: ${run.error.message}`
    : run.status !== 0 ? `exited ${run.status}` : mismatch(command.shown, run.stdout);
  if (fault) {
    ++failures;
    process.stdout.write(`FAILED ${where}: ${command.text}\n  ${fault}\n${run.stdout || ""}\n`);
  } else {
    process.stdout.write(`ok ${where}: ${command.text}\n`);
  }
}
process.exit(failures > 0 ? 1 : 0);
