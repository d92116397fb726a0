#!/usr/bin/env node
// Builds the resource store: renders every part, splits and trims its layers (cached by the
// hash of their inputs) and writes the data assets.
//   node build.mjs --out <assets dir> --tool <figurio_art_tool> --cache <dir> [--threads N] [--only family]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { hashOf, runJobs } from './lib/runner.mjs';
import { loadCatalog, buildAssets, mouthColorsFor } from './lib/assets.mjs';
import * as F from './lib/families.mjs';
import { stagePrefab, moleTemplatePrefab } from './lib/stage.mjs';
import { MOLE_SIZE } from './lib/accessories.mjs';
import { buildDolls } from './lib/dolls.mjs';
import { uiJobs } from './lib/ui.mjs';
import { hex, lighten, darken, toHex } from './lib/color.mjs';
import { loadWearables, wearableJobs, wearableAssets } from './lib/wearables.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const assetsRoot = path.resolve(here, '../../assets');

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
}

export function collectJobs(catalog, only = null) {
  const jobs = [];
  const wanted = (family) => !only || only.split(',').includes(family);
  const add = (family, job) => { if (wanted(family)) jobs.push({ family, ...job() }); };
  const whiteFor = (skin) => toHex(lighten(hex(skin.color), 0.88)).slice(1).match(/../g).map((x) => parseInt(x, 16));
  for (const skin of catalog.skins) add('skins', () => F.skinJob(assetsRoot, skin));
  // Eye whites: one per skin unless the shared or override rule points elsewhere.
  const shared = new Set(['006', '007', '008', '009']);
  const whites = new Map();
  for (const skin of catalog.skins) {
    if (skin.eyesWhiteOverride) continue;
    const number = skin.name.slice(-3);
    const prefix = skin.gender === 'male' ? 'male_skin_' : 'skin_';
    const name = shared.has(number) ? `${prefix}006_007_008_009_white` : `${skin.name}_white`;
    if (!whites.has(name)) whites.set(name, () => F.eyesWhiteJob(name, skin.gender, whiteFor(skin)));
  }
  for (const job of whites.values()) add('skins', job);
  add('skins', () => F.maskJob(assetsRoot, 'female'));
  add('skins', () => F.maskJob(assetsRoot, 'male'));
  add('eyes', () => F.eyeLayersJob('female'));
  add('eyes', () => F.eyeLayersJob('male'));
  for (const lash of catalog.eyelashes) {
    if (lash.svg) add('eyelashes', () => F.eyelashesJob(assetsRoot, lash));
    else add('eyelashes', () => F.iconJob(assetsRoot, 'icons/none.svg', `Resources/Art/Eyelashes/${lash.name}_icon.png`));
  }
  for (const style of catalog.eyebrowStyles) add('eyebrows', () => F.eyebrowsJob(style, '#4a3024'));
  const designs = catalog.mouths.designs;
  const groupColors = (group) => {
    const skin = catalog.skins.find((s) => s.gender === 'female' && s.group === group);
    return mouthColorsFor(skin.color);
  };
  for (const design of designs) {
    const used = catalog.mouths.assets.filter((m) => m.design === design.name);
    if (used.length === 0) continue;
    const sets = {};
    for (const m of used) {
      if (m.gender === 'female') sets[m.group] = groupColors(m.group);
      else sets.neutral = mouthColorsFor('#e2aa80');
    }
    add('mouths', () => F.mouthJob(design, sets));
  }
  for (const style of catalog.hairstyles) add('hairstyles', () => F.hairstyleJob(assetsRoot, style, ['#6b4430', '#4a3024'], '#2f3f6e'));
  for (const beard of catalog.beards) {
    if (beard.none) add('beards', () => F.iconJob(assetsRoot, 'icons/none.svg', `Resources/Art/Beards/${beard.name}/${beard.name}_icon.png`));
    else add('beards', () => F.beardJob(assetsRoot, beard, '#6b4430'));
  }
  for (const bg of catalog.backgrounds) add('backgrounds', () => F.backgroundJob(assetsRoot, bg));
  for (const job of uiJobs(assetsRoot)) add('ui', () => job);
  wearableJobs(assetsRoot, loadWearables(assetsRoot), add);
  // A direct render of one split part in a known colour, for the asset tests to compare with.
  add('checks', () => F.splitCheckJob(assetsRoot, 'beanie', '#c0622f'));
  return jobs;
}

function listFiles(root) {
  if (!fs.existsSync(root)) return [];
  const out = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full); else out.push(path.relative(root, full));
    }
  };
  walk(root);
  return out;
}

function writeIfChanged(file, text) {
  if (fs.existsSync(file) && fs.readFileSync(file, 'utf8') === text) return false;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, text);
  return true;
}

async function main() {
  const outDir = path.resolve(option('out', 'assets-out'));
  const tool = path.resolve(option('tool', 'figurio_art_tool'));
  const cacheDir = path.resolve(option('cache', path.join(outDir, '..', 'art-cache')));
  const threads = Number(option('threads', 0)) || undefined;
  const only = option('only', null);
  const started = Date.now();
  const catalog = loadCatalog(assetsRoot);
  // The tool's sources, this script and the design package decide the pixels of every job.
  const toolSources = fs.readdirSync(path.join(here, 'src')).sort().map((f) => fs.readFileSync(path.join(here, 'src', f), 'utf8'));
  const lock = fs.readFileSync(path.join(here, 'package-lock.json'), 'utf8');
  const toolHash = hashOf(toolSources, lock, 'rsvg', 1);
  const jobs = collectJobs(catalog, only);
  const { built, reused } = await runJobs(jobs, { tool, toolHash, cacheDir, outDir, threads });
  let written = 0;
  const produced = new Set(jobs.flatMap((job) => job.outputs.map((output) => output.path)));
  const assets = { ...buildAssets(catalog), ...wearableAssets(loadWearables(assetsRoot)) };
  // The dolls come last: they name assets of every family.
  Object.assign(assets, buildDolls(catalog.dolls, assets));
  for (const [relative, object] of Object.entries(assets)) {
    produced.add(relative);
    if (writeIfChanged(path.join(outDir, relative), JSON.stringify(object, null, 1) + '\n')) written++;
  }
  // The stage layer tree, showing the default female doll's face and hair.
  const hairPath = 'Art/Hairstyles/hair_26/hair_26';
  const brows = 'Art/Eyebrows/brows_05/brows_05';
  const stage = stagePrefab({
    background: 'Art/Backgrounds/cream_bg', skin: 'Art/Skin/skin_003', eyesWhite: 'Art/Skin/White/skin_003_white',
    eyes: { Female: 'Art/Eyes/Female', Male: 'Art/Eyes/Male' }, eyelashes: 'Art/Eyelashes/lashes_02',
    mouth: 'Art/Mouths/happy01/happy01_light', hair: hairPath, earsMask: 'Art/Skin/Masks/female_ears_mask',
    dollMask: { Female: 'Art/Skin/Masks/female_mask', Male: 'Art/Skin/Masks/male_mask' },
    molesMask: { Female: 'Art/Moles/Masks/female_moles_mask', Male: 'Art/Moles/Masks/male_moles_mask' },
    brows: { Shape: `${brows}_shape`, ShapeShadow: `${brows}_shape_shadow`, ShapeHighlight: `${brows}_shape_highlight`,
      Hairs: `${brows}_hairs`, HairsShadow: `${brows}_hairs_shadow`, HairsHighlight: `${brows}_hairs_highlight` },
  });
  const stageFile = 'Resources/Prefabs/DollStage.prefab.json';
  produced.add(stageFile);
  if (writeIfChanged(path.join(outDir, stageFile), JSON.stringify(stage, null, 1) + '\n')) written++;
  const moleFile = 'Resources/Prefabs/MoleTemplate.prefab.json';
  produced.add(moleFile);
  const mole = moleTemplatePrefab({ size: MOLE_SIZE, sprite: 'Art/Moles/mole_medium', dark: 'Art/Moles/mole_dark_layer' });
  if (writeIfChanged(path.join(outDir, moleFile), JSON.stringify(mole, null, 1) + '\n')) written++;
  // The template dolls as pictures for the gender window, drawn from the layers just written.
  // Any change of art or dolls redraws them; a build with nothing changed only copies them.
  const portraitKey = hashOf(toolHash, jobs, catalog.dolls, fs.readFileSync(path.join(here, 'contact-sheet.mjs'), 'utf8'));
  for (const gender of only ? [] : ['female', 'male']) {
    const relative = `Resources/Art/UI/Gender/${gender}_template.png`;
    const cached = path.join(cacheDir, 'portraits', portraitKey.slice(0, 2), `${portraitKey}-${gender}.png`);
    if (!fs.existsSync(cached)) {
      fs.mkdirSync(path.dirname(cached), { recursive: true });
      const staging = `${cached}.${process.pid}.png`;
      const result = spawnSync(process.execPath, [path.join(here, 'contact-sheet.mjs'), '--assets', outDir, '--tool', tool,
        '--portrait', `Dolls/Templates/${gender}_template`, '--portrait-out', staging, '--size', '480'], { stdio: 'inherit' });
      if (result.status !== 0) throw new Error(`portrait of the ${gender} template failed`);
      fs.renameSync(staging, cached);
    }
    const target = path.join(outDir, relative);
    produced.add(relative);
    if (!fs.existsSync(target) || !fs.readFileSync(target).equals(fs.readFileSync(cached))) {
      fs.mkdirSync(path.dirname(target), { recursive: true });
      fs.copyFileSync(cached, target);
      written++;
    }
  }
  // Files written by hand (prefabs and the like) are copied as they are.
  const staticRoot = path.join(assetsRoot, 'static');
  for (const relative of listFiles(staticRoot)) {
    produced.add(relative);
    const text = fs.readFileSync(path.join(staticRoot, relative));
    const target = path.join(outDir, relative);
    if (!fs.existsSync(target) || !fs.readFileSync(target).equals(text)) {
      fs.mkdirSync(path.dirname(target), { recursive: true });
      fs.writeFileSync(target, text);
      written++;
    }
  }
  // A renamed or removed asset must not linger: the store would still load it.
  let removed = 0;
  if (!only) {
    for (const relative of listFiles(path.join(outDir, 'Resources'))) {
      if (!produced.has(path.join('Resources', relative))) { fs.rmSync(path.join(outDir, 'Resources', relative)); removed++; }
    }
  }
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  console.log(`art: ${jobs.length} jobs (${built} built, ${reused} from cache), ${written} files written, ${removed} stale removed, ${seconds} s`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  main().catch((error) => { console.error(`art: ${error.message}`); process.exit(1); });
}
