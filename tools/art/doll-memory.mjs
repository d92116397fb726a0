#!/usr/bin/env node
// Prints the memory that the layer sprites of one doll take once decoded (RGBA8, trimmed as
// stored): every picture its feature assets draw on the stage, button icons left out.
//   node doll-memory.mjs --assets <build/assets> <doll resource path> [<overrides as slot=path> ...]
// e.g. node doll-memory.mjs --assets build/assets Dolls/Defaults/male_default _beard=Beards/beard_full
import fs from 'node:fs';
import path from 'node:path';

const args = process.argv.slice(2);
const at = args.indexOf('--assets');
const resources = path.join(path.resolve(at >= 0 ? args[at + 1] : 'assets'), 'Resources');
const rest = args.filter((_, i) => at < 0 || (i !== at && i !== at + 1));
const [dollPath, ...overrides] = rest;
if (!dollPath) { console.error('usage: doll-memory.mjs --assets <dir> <doll> [slot=path ...]'); process.exit(2); }

const load = (p) => JSON.parse(fs.readFileSync(path.join(resources, `${p}.json`), 'utf8'));
const pngSize = (file) => { const b = fs.readFileSync(file); return [b.readUInt32BE(16), b.readUInt32BE(20)]; };
const doll = load(dollPath);
for (const o of overrides) { const [slot, value] = o.split('='); doll[slot] = value; }
const gender = doll._dollGender === 1 ? 'Male' : 'Female';

const sprites = new Set();
const addSprite = (p) => { if (p && !/_icon$/.test(p) && fs.existsSync(path.join(resources, `${p}.png`))) sprites.add(p); };
const addFolder = (folder) => {
  const dir = path.join(resources, folder);
  if (!fs.existsSync(dir)) return;
  const walk = (d) => { for (const e of fs.readdirSync(d, { withFileTypes: true })) {
    const full = path.join(d, e.name);
    if (e.isDirectory()) walk(full);
    else if (e.name.endsWith('.png')) addSprite(path.relative(resources, full).replace(/\.png$/, ''));
  } };
  walk(dir);
};
// Folders that the path rules of a kind build from its name.
const RULE_FOLDERS = {
  HairstyleScriptableObject: (a) => [`Art/Hairstyles/${a._name}`, a._overrideHat ? `Art/Hairstyles/${a._overrideHat}` : null],
  BeardScriptableObject: (a) => [`Art/Beards/${a._name}`],
  OutfitScriptableObject: (a) => [`Art/${a._assetsFolder || 'Outfits'}/${a._name}`],
};

const visit = (value, depth) => {
  if (depth > 3 || value === null) return;
  if (typeof value === 'string') {
    if (value.startsWith('Art/')) addSprite(value);
    else if (fs.existsSync(path.join(resources, `${value}.json`))) visit(load(value), depth + 1);
    return;
  }
  if (Array.isArray(value)) { value.forEach((v) => visit(v, depth)); return; }
  if (typeof value !== 'object') return;
  const rule = RULE_FOLDERS[value.type];
  if (rule) for (const folder of rule(value)) if (folder) addFolder(folder);
  if (value.type === 'SkinScriptableObject') {
    addSprite(`Art/Skin/${value._name}`);
    const shared = /^(male_)?skin_00[6-9](_b)?$/.test(value._name);
    addSprite(shared ? `Art/Skin/White/${value._name.startsWith('male_') ? 'male_' : ''}skin_006_007_008_009_white`
      : `Art/Skin/White/${value._dollEyesWhiteOverride || value._name}_white`);
  }
  // A female doll shows the mouth's one sprite, a male doll its detail layers.
  const skip = value.type === 'MouthScriptableObject'
    ? (key) => (gender === 'Female' ? key.startsWith('_detailMouth') : key === '_mouthSprite') : () => false;
  if (value.type === 'BackgroundScriptableObject') addSprite(`Art/Backgrounds/${value._name}_bg`);
  for (const [key, field] of Object.entries(value)) {
    // Colours list the skins they suit; those are not drawn.
    if (key !== '_compatibleSkins' && key !== 'type' && !skip(key)) visit(field, depth);
  }
};
// A special earring is drawn only while the doll uses it, a beard only on a male doll.
const unused = new Set([...(doll._usingSpecialEarring ? [] : ['_specialEarring']), ...(gender === 'Male' ? [] : ['_beard'])]);
for (const [key, value] of Object.entries(doll)) if (!unused.has(key)) visit(value, 0);
// The stage's own eye sprites and the doll's silhouette masks.
addFolder(`Art/Eyes/${gender}`);
addSprite(`Art/Skin/Masks/${gender.toLowerCase()}_mask`);
addSprite(`Art/Skin/Masks/${gender.toLowerCase()}_ears_mask`);

let bytes = 0;
for (const p of sprites) { const [w, h] = pngSize(path.join(resources, `${p}.png`)); bytes += w * h * 4; }
console.log(`${dollPath}${overrides.length ? ' with ' + overrides.join(' ') : ''}: ${sprites.size} sprites, ${(bytes / 1048576).toFixed(1)} MiB decoded`);
