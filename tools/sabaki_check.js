#!/usr/bin/env node
// Reads an SGF file with Sabaki's own parser (@sabaki/sgf, installed apart with npm: it is a
// peer's parser, used only as a check) and checks that the properties named in a JSON file
// are there with those values. Node paths are child indices from the root: "" is the root,
// "0.1" the second child of its first child.
//
//   npm install --prefix /tmp/sabaki @sabaki/sgf
//   NODE_PATH=/tmp/sabaki/node_modules node tools/sabaki_check.js FILE.sgf EXPECTED.json
//
// EXPECTED.json: {"": {"AB": ["dd", "pp"], "TR": ["pp"]}, "0": {"B": ["pd"]}}
// Prints every node as Sabaki reads it, then each mismatch; exits 1 when there is one.
'use strict'
const fs = require('fs')
const sgf = require('@sabaki/sgf')

const [file, expectedFile] = process.argv.slice(2)
if (!file || !expectedFile) {
  console.error('usage: sabaki_check.js FILE.sgf EXPECTED.json')
  process.exit(2)
}
const roots = sgf.parseFile(file)
if (roots.length !== 1) {
  console.error(`${roots.length} game trees, not one`)
  process.exit(1)
}
const byPath = new Map()
const walk = (node, path) => {
  byPath.set(path, node)
  console.log(`${path === '' ? '(root)' : path}: ${JSON.stringify(node.data)}`)
  node.children.forEach((child, i) => walk(child, path === '' ? `${i}` : `${path}.${i}`))
}
walk(roots[0], '')

const expected = JSON.parse(fs.readFileSync(expectedFile, 'utf8'))
let failures = 0
for (const [path, props] of Object.entries(expected)) {
  const node = byPath.get(path)
  if (!node) {
    console.log(`MISSING node ${path}`)
    ++failures
    continue
  }
  for (const [name, values] of Object.entries(props)) {
    const got = node.data[name]
    if (JSON.stringify(got) !== JSON.stringify(values)) {
      console.log(`MISMATCH ${path || '(root)'} ${name}: ${JSON.stringify(got)} != ${JSON.stringify(values)}`)
      ++failures
    }
  }
}
console.log(failures === 0 ? 'every property as expected' : `${failures} mismatches`)
process.exit(failures === 0 ? 0 : 1)
