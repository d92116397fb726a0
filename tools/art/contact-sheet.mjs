#!/usr/bin/env node
// Draws every asset of a family on the default doll of each gender into PNG sheets.
//   node contact-sheet.mjs --assets <build/assets> --tool <figurio_art_tool> --out <build/art-sheets> [--only family]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const option = (name, fallback) => { const at = process.argv.indexOf(`--${name}`); return at > 0 ? process.argv[at + 1] : fallback; };
const assetsDir = path.resolve(option('assets', 'assets'));
const tool = path.resolve(option('tool', 'figurio_art_tool'));
const outDir = path.resolve(option('out', 'art-sheets'));
const only = option('only', null);
const resources = path.join(assetsDir, 'Resources');

function loadAll(folder) {
  const root = path.join(resources, folder);
  const files = [];
  const walk = (dir) => { for (const e of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    const full = path.join(dir, e.name);
    if (e.isDirectory()) walk(full); else if (e.name.endsWith('.json')) files.push(full);
  } };
  if (fs.existsSync(root)) walk(root);
  return files.sort().map((f) => ({ ...JSON.parse(fs.readFileSync(f, 'utf8')), _path: path.relative(resources, f).replace(/\.json$/, '') }));
}

// The picture paths of an outfit, a sweater or a special earring (the app's own rules).
function outfitPaths(o) {
  const n = o._name, p = `Art/${o._assetsFolder}/${n}/`, a = `${p}${n}_primary/${n}_primary`, s = `${p}${n}_secondary/${n}_secondary`;
  let skin = o._multiplyInsteadOfSkin ? `${p}${n}_multiply` : `${p}${n}_skin`;
  if (o._customSkin) skin = `Art/Outfits/${o._customSkin}_skin`;
  return { skin, still: o._customStill ? `Art/Outfits/${o._customStill}_still` : `${p}${n}_still`,
    main: `${a}_main`, shadows: `${a}_shadows`, darker: `${a}_darker`, highlights: `${a}_highlights`, outlines: `${a}_outlines`,
    sSkin: `${s}_skin`, sMain: `${s}_main`, sShadows: `${s}_shadows`, sDarker: `${s}_darker`, sHighlights: `${s}_highlights`,
    sOutlines: `${s}_outlines`, sStill: `${s}_still` };
}
const load = (p) => JSON.parse(fs.readFileSync(path.join(resources, `${p}.json`), 'utf8'));
const png = (p) => path.join(resources, `${p}.png`);
const tint = (c) => c ? [c.r, c.g, c.b, c.a] : [255, 255, 255, 255];
const tintF = (c) => [c.r * 255, c.g * 255, c.b * 255, c.a * 255];
const forGender = (asset, gender) => gender === 'female' ? asset._femaleObject : asset._maleObject;

// What the default dolls wear on the sheets of the clothes and accessory families.
const WEAR = {
  female: { outfit: 'Outfits/outfit_tee', outfitColor: 'OutfitsColors/outfit_color_09_sky', outfitColor2: 'OutfitsColors/outfit_color_04_cream',
    sweater: null, sweaterColor: 'OutfitsColors/outfit_color_07_mustard', sweaterColor2: 'OutfitsColors/outfit_color_03_black' },
  male: { outfit: 'Outfits/male_outfit_tee', outfitColor: 'OutfitsColors/outfit_color_06_forest', outfitColor2: 'OutfitsColors/outfit_color_04_cream',
    sweater: null, sweaterColor: 'OutfitsColors/outfit_color_02_navy', sweaterColor2: 'OutfitsColors/outfit_color_12_grey' },
};
// The sheets dress the editor's default doll of each gender.
const dollDefaults = (gender, dollPath = `Dolls/Defaults/${gender}_default`) => {
  const doll = load(dollPath);
  return { skin: doll._skin, eyes: doll._eyes, lashes: doll._eyelashes, brows: doll._eyebrowsStyle,
    browColor: doll._eyebrowsColor, mouth: doll._mouth, hair: doll._hairstyle, hairColor: doll._hairstyleColor,
    hatColor: doll._hatColor, beard: gender === 'male' ? doll._beard : null, background: doll._background,
    ...WEAR[gender], ...(doll._outfit ? { outfit: doll._outfit, outfitColor: doll._outfitColor, outfitColor2: doll._secondaryOutfitColor } : {}) };
};
const DEFAULTS = { female: dollDefaults('female'), male: dollDefaults('male') };

const eyesWhitePath = (skin) => {
  const n = skin._name;
  const group = ['006', '007', '008', '009'];
  for (const prefix of ['skin_', 'male_skin_']) {
    if (group.some((g) => n === `${prefix}${g}` || n === `${prefix}${g}_b`)) return `Art/Skin/White/${prefix}006_007_008_009_white`;
  }
  return `Art/Skin/White/${skin._dollEyesWhiteOverride || n}_white`;
};

// The layer stack of one doll, bottom first, as the stage draws it.
function dollLayers(gender, d) {
  const layers = [];
  const add = (p, t, blend) => { if (p && fs.existsSync(png(p))) layers.push({ path: png(p), tint: t || [255, 255, 255, 255], ...(blend ? { blend } : {}) }); };
  const skin = load(d.skin);
  const hair = load(d.hair), hc = load(d.hairColor), hat = load(d.hatColor);
  const N = hair._name, P = `Art/Hairstyles/${N}/${N}`;
  const H = hair._overrideHat || N, Q = `Art/Hairstyles/${H}/${H}`;
  if (d.background) { const bg = load(d.background); add(`Art/Backgrounds/${bg._name}_bg`); }
  const holiday = d.holiday ? load(d.holiday) : null;
  const holidayAt = (position) => { if (holiday && holiday._position === position) add(`Art/Holiday_Filters/${holiday._name}_${holiday._additionalName}`); };
  holidayAt(0);
  if (!(holiday && holiday._hideHair)) add(`${P}_back`, tint(hc._BackBlurDarker));
  add(`Art/Skin/${skin._name}`);
  const necklace = d.necklace ? load(d.necklace) : null;
  if (necklace && necklace._necklaceSprite) { add(necklace._necklaceShadowSprite, null, 'multiply'); add(necklace._necklaceSprite); }
  if (d.freckles) add(load(d.freckles)._frecklesSprite);
  for (const [garment, c1, c2] of [[d.outfit, d.outfitColor, d.outfitColor2], [d.sweater, d.sweaterColor, d.sweaterColor2]]) {
    if (!garment) continue;
    const o = outfitPaths(load(garment)), p = load(c1), q = load(c2);
    add(o.skin, null, 'multiply'); add(o.main, tint(p._main)); add(o.shadows, tint(p._shadows)); add(o.darker, tint(p._BackBlurDarker));
    add(o.highlights, tint(p._highlights)); add(o.outlines, tint(p._outlines)); add(o.still);
    add(o.sSkin, null, 'multiply'); add(o.sMain, tint(q._main)); add(o.sShadows, tint(q._shadows)); add(o.sDarker, tint(q._BackBlurDarker));
    add(o.sHighlights, tint(q._highlights)); add(o.sOutlines, tint(q._outlines)); add(o.sStill);
  }
  add(eyesWhitePath(skin));
  const eye = load(d.eyes), G = gender === 'female' ? 'Female' : 'Male', E = `Art/Eyes/${G}/eyes`;
  for (const side of ['left', 'right']) {
    add(`${E}_base_${side}`, tint(eye._baseColor));
    add(`${E}_highlights_${side}`, tint(eye._highlightColor));
    add(`${E}_reflection_${side}`, tint(eye._reflectionColor));
    add(`${E}_outline_${side}`, tint(eye._outlineColor));
    if (gender === 'male') add(`${E}_shadows_${side}`, tint(eye._outlineColor));
  }
  if (gender === 'female') add(`${E}_shadows`);
  add(`${E}_pupils`);
  add(`${E}_speculars`);
  const lash = load(d.lashes);
  add(lash._eyelashesSprite);
  // The beard sits under the mouth, as in the source design.
  if (d.beard && gender === 'male') {
    const b = load(d.beard), B = `Art/Beards/${b._name}/${b._name}`;
    add(`${B}_skin`, null, 'multiply'); add(`${B}_blur`, tint(hc._BackBlurDarker)); add(`${B}_main`, tint(hc._main));
    add(`${B}_shadows`, tint(hc._shadows)); add(`${B}_darker`, tint(hc._BackBlurDarker));
    add(`${B}_highlights`, tint(hc._highlights)); add(`${B}_outlines`, tint(hc._outlines));
  }
  const mouth = load(d.mouth);
  if (gender === 'female') add(mouth._mouthSprite);
  else {
    const mc = load(skin._mouthColor);
    add(mouth._detailMouthMain, tintF(mc._main)); add(mouth._detailMouthBlack, tintF(mc._black));
    add(mouth._detailMouthHighlights, tintF(mc._highlights)); add(mouth._detailMouthShadows, tintF(mc._shadows));
    add(mouth._detailMouthDarker, tintF(mc._darker)); add(mouth._detailMouthOutlines, tintF(mc._outlines));
  }
  const brows = load(d.brows), bc = load(d.browColor);
  add(brows._eyebrowsShape, tint(bc._eyebrowsShapeColor)); add(brows._eyebrowsShapeShadow, tint(bc._eyebrowsShapeShadowColor));
  add(brows._eyebrowsShapeHighlight, tint(bc._eyebrowsShapeHighlightColor)); add(brows._eyebrowsHairs, tint(bc._eyebrowsHairColor));
  add(brows._eyebrowsHairsShadow, tint(bc._eyebrowsHairsShadowColor)); add(brows._eyebrowsHairsHighlight, tint(bc._eyebrowsHairsHighlightColor));
  holidayAt(1);
  if (d.earrings) {
    const e = load(d.earrings);
    if (e.type === 'OutfitScriptableObject') {
      const o = outfitPaths(e), c = load(d.specialColor || 'OutfitsColors/outfit_color_01_red');
      add(o.skin, null, 'multiply'); add(o.main, tint(c._main)); add(o.darker, tint(c._BackBlurDarker)); add(o.outlines, tint(c._outlines)); add(o.still);
    } else add(e._earringsSprite);
  }
  if (d.glasses) {
    const g = load(d.glasses), G2 = `Art/Glasses/${g._name}/${g._name}`;
    if (!g._dontShow) {
      const shade = load(d.shade || 'Glasses/GlassesShadeColors/shade_color_03_blue')._shadeColor;
      add(`${G2}_multiply`, null, 'multiply'); add(`${G2}_shade`, [shade.r * 255, shade.g * 255, shade.b * 255, 110]);
      add(`Art/Glasses/${g._name}/${d.glasses.split('/').pop()}`);
    }
  }
  if (!(holiday && holiday._hideHair)) {
  add(`${P}_skin`, null, 'multiply'); add(`${P}_blur`, tint(hc._BackBlurDarker)); add(`${P}_main`, tint(hc._main));
  add(`${P}_shadows`, tint(hc._shadows)); add(`${P}_darker`, tint(hc._BackBlurDarker)); add(`${P}_highlights`, tint(hc._highlights));
  add(`${P}_outlines`, tint(hc._outlines)); add(`${P}_still`);
  }
  add(`${Q}_hat_multiply`, null, 'multiply'); add(`${Q}_hat_main`, tint(hat._main)); add(`${Q}_hat_shadows`, tint(hat._shadows));
  add(`${Q}_hat_darker`, tint(hat._BackBlurDarker)); add(`${Q}_hat_highlights`, tint(hat._highlights));
  add(`${Q}_hat_outlines`, tint(hat._outlines)); add(`${Q}_hat_softlight`);
  holidayAt(2);
  if (d.mask) { const m = load(d.mask); add(`Art/Masks/${m._name}${m._additionalName}`); }
  holidayAt(3);
  if (d.funFilter) add(`Art/Filters/${load(d.funFilter)._name}`);
  return layers;
}

const FAMILIES = {
  skins: ['Skins', 'skin'], eyes: ['Eyes', 'eyes'], eyelashes: ['Eyelashes', 'lashes'], eyebrows: ['Eyebrows/EyebrowsStyles', 'brows'],
  eyebrowcolors: ['Eyebrows/EyebrowsColors', 'browColor'], mouths: ['Mouths', 'mouth'], hairstyles: ['Hairstyles', 'hair'],
  haircolors: ['HairstylesColors', 'hairColor'], hatcolors: ['OutfitsColors', 'hatColor'], beards: ['Beards', 'beard'],
  backgrounds: ['Backgrounds', 'background'],
  outfits: ['Outfits', 'outfit'], sweaters: ['Sweaters', 'sweater'], outfitcolors: ['OutfitsColors', 'outfitColor'],
  glasses: ['Glasses/GlassesVariants', 'glasses'], shades: ['Glasses/GlassesShadeColors', 'shade'],
  necklaces: ['Necklaces/NecklaceVariants', 'necklace'], earrings: ['Earrings', 'earrings'], freckles: ['Freckles', 'freckles'],
  filters: ['Filters', 'funFilter'], holiday: ['Holiday_Filters', 'holiday'], masks: ['Masks', 'mask'],
};

// One doll alone, as a picture for the app (the gender window's cards):
//   --portrait <doll resource path> --portrait-out <png> [--size N]
const portrait = option('portrait', null);
if (portrait) {
  const doll = load(portrait);
  const gender = doll._dollGender === 1 ? 'male' : 'female';
  const target = path.resolve(option('portrait-out', 'portrait.png'));
  fs.mkdirSync(path.dirname(target), { recursive: true });
  const sheet = { path: target, cell: Number(option('size', 480)), columns: 1, cells: [{ layers: dollLayers(gender, dollDefaults(gender, portrait)) }] };
  const specFile = `${target}.json`;
  fs.writeFileSync(specFile, JSON.stringify(sheet));
  const result = spawnSync(tool, ['sheet', specFile], { stdio: 'inherit' });
  fs.rmSync(specFile);
  process.exit(result.status === 0 ? 0 : 1);
}

fs.mkdirSync(outDir, { recursive: true });
for (const [family, [folder, slot]] of Object.entries(FAMILIES)) {
  if (only && !only.split(',').includes(family)) continue;
  for (const gender of ['female', 'male']) {
    const base = DEFAULTS[gender];
    let assets = loadAll(folder).filter((a) => forGender(a, gender) && !a.type.endsWith('TypeScriptableObject'));
    if (family === 'eyebrowcolors' || (family === 'mouths' && gender === 'female')) {
      const skin = base.skin;
      assets = assets.filter((a) => a._compatibleSkins.length === 0 || a._compatibleSkins.includes(skin));
    }
    if (assets.length === 0) continue;
    const cells = assets.map((a) => {
      const d = { ...base, [slot]: a._path };
      if (family === 'hatcolors') d.hair = 'Hairstyles/hat_beanie';
      if (family === 'shades') d.glasses = 'Glasses/GlassesVariants/glasses_01_round_black';
      if (family === 'necklaces') d.outfit = gender === 'female' ? 'Outfits/outfit_camisole' : 'Outfits/male_outfit_tank';
      return { layers: dollLayers(gender, d) };
    });
    const cell = Number(option('cell', 216));
    const sheet = { path: path.join(outDir, `${family}_${gender}.png`), cell, columns: Math.max(1, Math.floor(1728 / cell)), cells: cells.slice(0, Number(option('limit', 1000))) };
    const specFile = path.join(outDir, `.${family}_${gender}.json`);
    fs.writeFileSync(specFile, JSON.stringify(sheet));
    const result = spawnSync(tool, ['sheet', specFile], { stdio: 'inherit' });
    fs.rmSync(specFile);
    if (result.status !== 0) process.exit(1);
    console.log(`sheet ${family}_${gender}: ${cells.length} cells`);
  }
}

// Icon sheets: every button picture of a family, on the sheet background.
const ICON_FIELDS = {
  skins: null, eyelashes: ['Eyelashes', (a) => a._eyelashesIcon], eyebrows: ['Eyebrows/EyebrowsStyles', (a) => a._eyebrowsIcon],
  mouths: ['Mouths', (a) => a._mouthIcon], hairstyles: ['Hairstyles', (a) => `Art/Hairstyles/${a._name}/${a._name}_icon`],
  beards: ['Beards', (a) => `Art/Beards/${a._name}/${a._name}_icon`],
  backgrounds: ['Backgrounds', (a) => `Art/Backgrounds/icons/${a._name}_bg_icon`],
  outfits: ['Outfits', (a) => outfitIcon(a)], sweaters: ['Sweaters', (a) => outfitIcon(a)],
  glasses: ['Glasses/GlassesVariants', (a, p) => `Art/Glasses/${a._name}/${p.split('/').pop()}`],
  necklaces: ['Necklaces/NecklaceVariants', (a) => a._necklaceIconSprite], earrings: ['Earrings', (a) => a._earringsIcon || outfitIcon(a)],
  freckles: ['Freckles', (a) => a._frecklesIcon], filters: ['Filters', (a) => `Art/Filters/icons/${a._name}_icon`],
  holiday: ['Holiday_Filters', (a) => `Art/Holiday_Filters/icons/${a._name}_icon`], masks: ['Masks', (a) => `Art/Masks/${a._name}`],
};
function outfitIcon(o) {
  return o._customIcon ? `Art/Outfits/${o._customIcon}_icon` : `Art/${o._assetsFolder}/${o._name}/${o._name}_icon`;
}
for (const [family, fields] of Object.entries(ICON_FIELDS)) {
  if (!fields || (only && !only.split(',').includes(family))) continue;
  const [folder, field] = fields;
  const cells = loadAll(folder).filter((a) => !a.type.endsWith('TypeScriptableObject'))
    .map((a) => ({ layers: fs.existsSync(png(field(a, a._path))) ? [{ path: png(field(a, a._path)) }] : [] }));
  const sheet = { path: path.join(outDir, `icons_${family}.png`), cell: 120, columns: 12, frame: 240, cells };
  const specFile = path.join(outDir, `.icons_${family}.json`);
  fs.writeFileSync(specFile, JSON.stringify(sheet));
  const result = spawnSync(tool, ['sheet', specFile], { stdio: 'inherit' });
  fs.rmSync(specFile);
  if (result.status !== 0) process.exit(1);
  console.log(`sheet icons_${family}: ${cells.length} cells`);
}

// UI sheets: every sprite of a folder under Art/UI at its own size, on the app's background.
const pngSize = (file) => { const b = fs.readFileSync(file); return [b.readUInt32BE(16), b.readUInt32BE(20)]; };
const uiRoot = path.join(resources, 'Art', 'UI');
if (fs.existsSync(uiRoot) && (!only || only.split(',').includes('ui'))) {
  for (const folder of fs.readdirSync(uiRoot).sort()) {
    const files = fs.readdirSync(path.join(uiRoot, folder)).filter((f) => f.endsWith('.png')).sort();
    if (files.length === 0) continue;
    const frame = Math.max(...files.map((f) => Math.max(...pngSize(path.join(uiRoot, folder, f)))));
    const cells = files.map((f) => ({ layers: [{ path: path.join(uiRoot, folder, f) }] }));
    // The sheet tool only scales down.
    const cell = Math.min(frame, frame > 400 ? 360 : 180);
    const sheet = { path: path.join(outDir, `ui_${folder.toLowerCase()}.png`), cell, columns: Math.max(1, Math.floor(1800 / cell)), frame, background: [250, 246, 241], cells };
    const specFile = path.join(outDir, `.ui_${folder}.json`);
    fs.writeFileSync(specFile, JSON.stringify(sheet));
    const result = spawnSync(tool, ['sheet', specFile], { stdio: 'inherit' });
    fs.rmSync(specFile);
    if (result.status !== 0) process.exit(1);
    console.log(`sheet ui_${folder.toLowerCase()}: ${cells.length} cells (${files.join(' ')})`);
  }
}
