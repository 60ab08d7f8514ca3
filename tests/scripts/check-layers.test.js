// scripts/check-layers on small trees: a clean one passes, and each kind of
// include that points up a floor fails naming its file and line.
'use strict';
const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const script = path.join(__dirname, '../../scripts/check-layers');

function tree(files) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'layers-'));
  const all = {
    'src/CMakeLists.txt': 'add_subdirectory(low)\nadd_subdirectory(high/one)\nadd_subdirectory(high/two)\n',
    'src/low/Low.h': '#pragma once\n',
    'src/high/one/One.h': '#pragma once\n#include "low/Low.h"\n',
    'src/high/two/Two.h': '#pragma once\n#include "high/one/One.h"\n',
    ...files,
  };
  for (const [name, text] of Object.entries(all)) {
    fs.mkdirSync(path.dirname(path.join(root, name)), { recursive: true });
    fs.writeFileSync(path.join(root, name), text);
  }
  return root;
}

function check(files) {
  const run = spawnSync(process.execPath, [script, tree(files)], { encoding: 'utf8' });
  return { code: run.status, out: run.stdout + run.stderr };
}

const cases = [
  { name: 'a clean tree', files: { 'tests/low/LowTest.cpp': '#include "low/Low.h"\n' }, fails: null },
  { name: 'a source including upwards', files: { 'src/low/Low.cpp': '#include "low/Low.h"\n#include "high/one/One.h"\n' },
    fails: 'src/low/Low.cpp:2: includes high/one/One.h (high/one) from low' },
  { name: 'an area including a later area of its own folder', files: { 'src/high/one/One.cpp': '#include "high/two/Two.h"\n' },
    fails: 'src/high/one/One.cpp:1: includes high/two/Two.h (high/two) from high/one' },
  { name: 'a test including upwards', files: { 'tests/low/LowTest.cpp': '\n#include "high/two/Two.h"\n' },
    fails: 'tests/low/LowTest.cpp:2: includes high/two/Two.h (high/two) from low' },
  { name: 'a test reaching upwards through a shared helper',
    files: { 'tests/support/Helper.h': '#include "high/one/One.h"\n', 'tests/low/LowTest.cpp': '#include "support/Helper.h"\n' },
    fails: 'tests/low/LowTest.cpp:1: includes support/Helper.h (high/one) from low' },
  { name: 'a shared helper used from high enough', files: { 'tests/support/Helper.h': '#include "high/one/One.h"\n',
    'tests/high/two/TwoTest.cpp': '#include "support/Helper.h"\n' }, fails: null },
  { name: 'a folder whose areas are not consecutive',
    files: { 'src/CMakeLists.txt': 'add_subdirectory(high/one)\nadd_subdirectory(low)\nadd_subdirectory(high/two)\n' },
    fails: 'the areas of high/ are not consecutive' },
];

for (const { name, files, fails } of cases) {
  const { code, out } = check(files);
  if (fails === null) {
    assert.strictEqual(code, 0, `${name}: ${out}`);
  } else {
    assert.strictEqual(code, 1, `${name}: exit ${code}, ${out}`);
    assert.ok(out.includes(fails), `${name}: ${out}`);
  }
}
console.log(`${cases.length} cases passed`);
