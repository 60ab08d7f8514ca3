// scripts/check-coroutines on small trees: each kind of lambda inside a
// co_await operand passes or fails as the compiler's fault makes it matter.
'use strict';
const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const script = path.join(__dirname, '../../scripts/check-coroutines');

function check(source) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'coroutines-'));
  fs.mkdirSync(path.join(root, 'src/area'), { recursive: true });
  fs.writeFileSync(path.join(root, 'src/area/Wait.cpp'), source);
  const run = spawnSync(process.execPath, [script, root], { encoding: 'utf8' });
  return { code: run.status, out: run.stdout + run.stderr };
}

const cases = [
  { name: 'a named lambda', source: 'auto ready = [flag] { return *flag; };\nco_await engine::WaitUntil(ready);\n', fails: false },
  { name: 'a lambda of this alone', source: 'co_await engine::WaitUntil([this] { return done_; });\n', fails: false },
  { name: 'a lambda by reference', source: 'co_await engine::WaitWhile([&] { return busy; });\n', fails: false },
  { name: 'a subscript', source: 'co_await waits[i];\n', fails: false },
  { name: 'a lambda owning a copy', source: '\nco_await engine::WaitUntil([flag] { return *flag; });\n', fails: true },
  { name: 'an init capture', source: 'co_await engine::WaitUntil([flag = watch.closed]() { return *flag; });\n', fails: true },
  { name: 'this and a copy', source: 'co_await engine::WaitUntil([this, flag] { return *flag; });\n', fails: true },
  { name: 'a lambda on the next line',
    source: 'co_await engine::WaitUntil(\n    [replied, failed] { return *replied || *failed; });\n', fails: true },
];

for (const { name, source, fails } of cases) {
  const { code, out } = check(source);
  assert.strictEqual(code, fails ? 1 : 0, `${name}: exit ${code}, ${out}`);
  if (fails) assert.ok(/src\/area\/Wait\.cpp:\d+: a capturing lambda inside a co_await operand/.test(out), `${name}: ${out}`);
}
console.log(`${cases.length} cases passed`);
