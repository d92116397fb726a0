// The catalogue of clothes, accessories and overlays: its art jobs and its data assets.
import fs from 'node:fs';
import path from 'node:path';
import { hex, rgbaF } from './color.mjs';
import { hairRoles } from './assets.mjs';
import * as W from './wardrobe.mjs';
import * as A from './accessories.mjs';

const NAMES = ['outfits', 'sweaters', 'outfit_color_empty', 'glasses', 'shade_colors', 'necklaces', 'earrings', 'freckles',
  'fun_filters', 'holiday_filters', 'masks'];

export function loadWearables(root) {
  const out = {};
  for (const name of NAMES) out[name] = JSON.parse(fs.readFileSync(path.join(root, 'catalog', `${name}.json`), 'utf8'));
  return out;
}

// Garments that lend their details to others through a custom still name.
function sharedStills(catalog) {
  const out = new Map();
  for (const entry of [...catalog.outfits, ...catalog.sweaters]) {
    if (!entry.customStill) continue;
    const resourcePath = `Art/Outfits/${entry.customStill}_still`;
    if (!out.has(resourcePath)) out.set(resourcePath, entry);
  }
  return out;
}

export function wearableJobs(root, catalog, add) {
  const preview = ['#5b7fb8', '#e8c05a'];
  for (const entry of [...catalog.outfits, ...catalog.sweaters]) {
    if (entry.none) {
      add('sweaters', () => A.noneIconJob(root, W.outfitPaths(entry).icon));
      continue;
    }
    add(entry.folder === 'Sweaters' ? 'sweaters' : 'outfits', () => W.garmentJob(root, entry, preview));
  }
  for (const [resourcePath, entry] of sharedStills(catalog)) {
    add('outfits', () => W.sharedStillJob(root, entry.gender, entry.design, resourcePath));
  }
  // A direct render of a two-zone garment in known colours, for the asset tests to compare with.
  const striped = catalog.outfits.find((o) => o.name === 'outfit_tee_stripes');
  add('checks', () => W.garmentCheckJob(root, striped, ['#5b7fb8', '#e8c05a']));
  for (const type of catalog.glasses) add('glasses', () => A.glassesTypeJob(root, type));
  for (const type of catalog.necklaces) {
    for (const variant of type.variants) {
      if (type.none) add('necklaces', () => A.noneIconJob(root, `Art/Necklaces/${type.name}/${variant.name}_icon`));
      else add('necklaces', () => A.necklaceJob(root, type, variant));
    }
  }
  for (const type of catalog.earrings.types) {
    for (const variant of type.variants) {
      if (type.none) add('earrings', () => A.noneIconJob(root, `Art/Earrings/${type.name}/${variant.name}_icon`));
      else add('earrings', () => A.earringsJob(root, type, variant));
    }
  }
  for (const entry of catalog.earrings.specials) add('earrings', () => A.specialEarringJob(root, entry, '#d94a4a'));
  for (const entry of catalog.freckles) add('freckles', () => A.frecklesJob(root, entry));
  add('moles', () => A.molesJob());
  add('moles', () => A.molesMaskJob(root, 'female'));
  add('moles', () => A.molesMaskJob(root, 'male'));
  for (const entry of catalog.fun_filters) {
    const icon = `Art/Filters/icons/${entry.name}_icon`;
    if (!entry.mark && !entry.svg) add('filters', () => A.noneIconJob(root, icon));
    else add('filters', () => A.overlayJob(root, entry, { sprite: `Art/Filters/${entry.name}`, icon }));
  }
  for (const entry of catalog.holiday_filters) {
    const icon = `Art/Holiday_Filters/icons/${entry.name}_icon`;
    if (!entry.svg) add('holiday', () => A.noneIconJob(root, icon));
    else add('holiday', () => A.overlayJob(root, { ...entry, iconCrop: entry.position === 0 ? [0, 0, 1080, 240] : [100, 0, 880, 240] },
      { sprite: `Art/Holiday_Filters/${entry.name}_${entry.additionalName}`, icon }));
  }
  for (const entry of catalog.masks) {
    const icon = `Art/Masks/${entry.name}`;
    if (!entry.svg) add('masks', () => A.noneIconJob(root, icon));
    else add('masks', () => A.overlayJob(root, { ...entry, iconCrop: [330, 300, 500, 240] }, { sprite: `Art/Masks/${entry.name}${entry.additionalName}`, icon }));
  }
}

function base(type, entry, female, male, extra = {}) {
  if (!/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/.test(entry.id || '')) {
    throw new Error(`catalogue entry ${entry.name} has no id; run tools/art/assign-ids.mjs once and commit`);
  }
  return {
    type, _scriptableID: entry.id, _femaleObject: female, _maleObject: male, _name: entry.name,
    _description: '', _coloreable: false, _dontShow: false, _useLegacyNaming: false, ...extra,
  };
}

function outfitAsset(entry, female, male) {
  return base('OutfitScriptableObject', entry, female, male, {
    _coloreable: !entry.none, _outfitOrder: 1, _assetsFolder: entry.folder || 'Outfits', _customIcon: entry.customIcon || '',
    _customSkin: entry.customSkin || '', _customStill: entry.customStill || '', _customSecondarySkin: '', _customSecondaryStill: '',
    _legacyAssociatedOutfits: [], _show: true, _multiplyInsteadOfSkin: !!entry.multiplyInsteadOfSkin,
  });
}

export function wearableAssets(catalog) {
  const out = {};
  const put = (folder, name, object) => { out[`Resources/${folder}/${name}.json`] = object; };
  const gendered = (entry) => [entry.gender !== 'male', entry.gender !== 'female'];
  for (const entry of catalog.outfits) put('Outfits', entry.name, outfitAsset(entry, ...gendered(entry)));
  for (const entry of catalog.sweaters) put('Sweaters', entry.name, outfitAsset(entry, ...gendered(entry)));
  for (const color of catalog.outfit_color_empty) {
    put('OutfitsColorsEmpty', color.name, base('OutfitColorScriptableObject', color, true, true, hairRoles(color.main)));
  }
  for (const type of catalog.glasses) {
    const variants = type.variants.map((v) => `Glasses/GlassesVariants/${v.name}`);
    put('Glasses/GlassesTypes', type.name, base('GlassesTypeScriptableObject', type, true, true, { _glasses: variants }));
    for (const variant of type.variants) {
      // A variant's _name is its frame shape: the lens layers are the shape's, the frame its own.
      put('Glasses/GlassesVariants', variant.name, base('GlassesScriptableObject', { ...variant, name: type.name }, true, true,
        { _dontShow: !!type.none, _coloreable: !type.none }));
    }
  }
  for (const color of catalog.shade_colors) {
    const [r, g, b] = color.color;
    put('Glasses/GlassesShadeColors', color.name, base('ShadeColorScriptableObject', color, true, true, { _shadeColor: { r, g, b, a: 1 } }));
  }
  for (const type of catalog.necklaces) {
    put('Necklaces/NecklaceTypes', type.name, base('NecklaceTypeScriptableObject', type, true, true,
      { _necklaces: type.variants.map((v) => `Necklaces/NecklaceVariants/${v.name}`) }));
    for (const variant of type.variants) {
      const p = `Art/Necklaces/${type.name}/${variant.name}`;
      put('Necklaces/NecklaceVariants', variant.name, base('NecklaceScriptableObject', variant, true, true, {
        _coloreable: !type.none, _necklaceSprite: type.none ? '' : p, _necklaceShadowSprite: type.none ? '' : `${p}_shadow`,
        _necklaceIconSprite: `${p}_icon`, _necklaceColor: rgbaF(hex(variant.color)),
      }));
    }
  }
  for (const type of catalog.earrings.types) {
    put('Earrings/EarringTypes', type.name, base('EarringsTypeScriptableObject', type, true, true,
      { _earrings: type.variants.map((v) => `Earrings/EarringsVariants/${v.name}`) }));
    for (const variant of type.variants) {
      const p = `Art/Earrings/${type.name}/${variant.name}`;
      put('Earrings/EarringsVariants', variant.name, base('EarringsScriptableObject', variant, true, true, {
        _coloreable: !type.none, _earringsSprite: type.none ? '' : p, _earringsIcon: `${p}_icon`,
        _earringColor: rgbaF(hex(variant.color)),
      }));
    }
  }
  for (const entry of catalog.earrings.specials) {
    put('Earrings/EarringTypes', entry.name, outfitAsset({ ...entry, folder: 'Earrings' }, true, true));
  }
  for (const entry of catalog.freckles) {
    const drawn = !!(entry.variant || entry.count);
    put('Freckles', entry.name, base('FrecklesScriptableObject', entry, true, true, {
      _coloreable: drawn, _frecklesSprite: drawn ? `Art/Freckles/${entry.name}` : '', _frecklesIcon: `Art/Freckles/${entry.name}_icon`,
    }));
  }
  for (const entry of catalog.fun_filters) put('Filters', entry.name, base('FunFilterScriptableObject', entry, true, true));
  for (const entry of catalog.holiday_filters) {
    put('Holiday_Filters', entry.name, base('HolidayFilterScriptableObject', entry, true, true, {
      _additionalName: entry.additionalName, _holiday: 0, _position: entry.position, _hideHair: entry.hideHair,
    }));
  }
  for (const entry of catalog.masks) put('Masks', entry.name, base('MaskScriptableObject', entry, true, true, { _additionalName: entry.additionalName }));
  return out;
}

