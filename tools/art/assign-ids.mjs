#!/usr/bin/env node
// Gives a new random id to every catalogue entry that has none. Ids are written into the
// committed catalogue once and never change; the build refuses entries without one.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../assets/catalog');
let added = 0;
function visit(value) {
  if (Array.isArray(value)) value.forEach(visit);
  else if (value && typeof value === 'object') {
    if ('name' in value && !('variant' in value && 'open' in value) && !value.id) { value.id = crypto.randomUUID(); added++; }
    Object.values(value).forEach(visit);
  }
}
for (const file of fs.readdirSync(root).filter((f) => f.endsWith('.json')).sort()) {
  const full = path.join(root, file);
  const data = JSON.parse(fs.readFileSync(full, 'utf8'));
  const before = added;
  visit(data);
  if (added !== before) fs.writeFileSync(full, JSON.stringify(data, null, 1) + '\n');
}
console.log(`assigned ${added} ids`);
