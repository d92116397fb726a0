// Writes the data assets (one JSON object per asset) from the committed catalogue.
import fs from 'node:fs';
import path from 'node:path';
import { hex, mix, darken, lighten, rgba8, rgbaF } from './color.mjs';

export function loadCatalog(root) {
  const read = (name) => JSON.parse(fs.readFileSync(path.join(root, 'catalog', `${name}.json`), 'utf8'));
  return {
    skins: read('skins'), mouthColors: read('mouth_colors'), eyes: read('eyes'), eyelashes: read('eyelashes'),
    eyebrowStyles: read('eyebrow_styles'), eyebrowColors: read('eyebrow_colors'), mouths: read('mouths'),
    hairstyles: read('hairstyles'), hairColors: read('hair_colors'), outfitColors: read('outfit_colors'),
    beards: read('beards'), backgrounds: read('backgrounds'), dolls: read('dolls'),
  };
}

// The white of teeth: a warm off-white that stays apart from every skin and lip tone.
export const TOOTH_WHITE = [246, 242, 234];

// The mouth colours of a skin tone: lips and mouth interior follow the skin; the highlights
// role is the teeth's, the same white on every skin.
export function mouthColorsFor(skinHex) {
  const skin = hex(skinHex);
  const main = mix(skin, [196, 92, 104], 0.55);
  return {
    main, black: mix(darken(skin, 0.75), [60, 20, 30], 0.5), highlights: TOOTH_WHITE,
    shadows: darken(skin, 0.35), darker: darken(mix(skin, [120, 40, 50], 0.4), 0.45),
    outlines: mix(darken(skin, 0.8), [40, 16, 18], 0.5), circle: lighten(skin, 0.25),
  };
}

// The five roles of a colour from its main tone. Hair colours draw their outlines nearly as
// dark as the face's ink (pOutline 0.85); garment and hat colours keep softer lines.
export function hairRoles(mainHex, pOutline = 0.62) {
  const main = hex(mainHex);
  return {
    _outlines: rgba8(darken(main, pOutline)), _highlights: rgba8(lighten(main, 0.32)), _main: rgba8(main),
    _shadows: rgba8(darken(main, 0.22)), _BackBlurDarker: rgba8(darken(main, 0.34)),
  };
}

export function eyeRoles(baseHex) {
  const base = hex(baseHex);
  return {
    _baseColor: rgba8(base), _highlightColor: rgba8(lighten(base, 0.35)),
    _outlineColor: rgba8(darken(base, 0.6)), _reflectionColor: rgba8(lighten(base, 0.65)),
  };
}

// Relative luminance and contrast ratio of sRGB colours (as in WCAG).
const luminance = (c) => c.map((v) => { const x = v / 255; return x <= 0.04045 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4; })
  .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
const contrast = (a, b) => { const [la, lb] = [luminance(a), luminance(b)]; return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05); };

// The brow colour the dark skins show. A colour darker than the lightest of those skins (the
// browns, black, auburn) takes its lightest shade that stands out from every skin of the group
// by BROW_CONTRAST, or failing that the shade that stands out most, so brown brows stay apart
// from a skin of their own tone; lighter colours (blonde, grey, white) keep their own tone.
// Brows are thin strokes with lighter hairs on them, so they need more than a hair's mass
// (the template dolls' hair colours stand out from every skin by 1.5; the asset tests hold both).
const BROW_CONTRAST = 1.8;
function browTone(colorHex, groupSkins) {
  const c = hex(colorHex);
  const lightest = Math.max(...groupSkins.map((skin) => luminance(hex(skin))));
  if (!groupSkins.length || luminance(c) >= lightest) return darken(c, 0.18);
  let best = c, bestScore = -1;
  for (const t of [0.18, 0.35, 0.5, 0.6, 0.7]) {
    const shade = darken(c, t);
    const score = Math.min(...groupSkins.map((skin) => contrast(shade, hex(skin))));
    if (score >= BROW_CONTRAST) return shade;
    if (score > bestScore) { best = shade; bestScore = score; }
  }
  return best;
}

export function browRoles(colorHex, group, darkSkins = []) {
  const c = group === 'dark' ? browTone(colorHex, darkSkins) : hex(colorHex);
  return {
    _eyebrowsHairColor: rgba8(darken(c, 0.25)), _eyebrowsHairsHighlightColor: rgba8(lighten(c, 0.25)),
    _eyebrowsHairsShadowColor: rgba8(darken(c, 0.45)), _eyebrowsShapeColor: rgba8(c),
    _eyebrowsShapeHighlightColor: rgba8(lighten(c, 0.18)), _eyebrowsShapeShadowColor: rgba8(darken(c, 0.3)),
  };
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

// Returns { relativePath: object } for every data asset.
export function buildAssets(catalog) {
  const out = {};
  const put = (folder, name, object) => { out[`Resources/${folder}/${name}.json`] = object; };
  const skinPath = (name) => `Skins/${name}`;
  const skinsOf = (group) => catalog.skins.filter((s) => s.group === group).map((s) => skinPath(s.name));

  for (const skin of catalog.skins) {
    put('Skins', skin.name, base('SkinScriptableObject', skin, skin.gender === 'female', skin.gender === 'male', {
      _skinColor: rgba8(hex(skin.color)), _mouthColor: `MouthColors/mouth_color_${skin.name}`,
      _dollEyesWhiteOverride: skin.eyesWhiteOverride || '',
    }));
  }
  for (const entry of catalog.mouthColors) {
    const skin = catalog.skins.find((s) => s.name === entry.skin);
    const colors = mouthColorsFor(skin.color);
    const fields = {};
    for (const role of ['darker', 'outlines', 'highlights', 'shadows', 'main', 'black', 'circle']) fields[`_${role}`] = rgbaF(colors[role]);
    put('MouthColors', entry.name, base('DollMouthColorScriptableObject', entry, true, true, fields));
  }
  for (const eye of catalog.eyes) put('Eyes', eye.name, base('EyesScriptableObject', eye, true, true, eyeRoles(eye.base)));
  for (const lash of catalog.eyelashes) {
    put('Eyelashes', lash.name, base('EyelashesScriptableObject', lash, true, true, {
      _eyelashesSprite: lash.svg ? `Art/Eyelashes/${lash.name}` : '', _eyelashesIcon: `Art/Eyelashes/${lash.name}_icon`,
    }));
  }
  for (const style of catalog.eyebrowStyles) {
    const p = `Art/Eyebrows/${style.name}/${style.name}`;
    put('Eyebrows/EyebrowsStyles', style.name, base('EyebrowsStyleScriptableObject', style, true, true, {
      _coloreable: true, _eyebrowsIcon: `${p}_icon`, _eyebrowsHairs: `${p}_hairs`, _eyebrowsHairsHighlight: `${p}_hairs_highlight`,
      _eyebrowsHairsShadow: `${p}_hairs_shadow`, _eyebrowsShape: `${p}_shape`, _eyebrowsShapeHighlight: `${p}_shape_highlight`,
      _eyebrowsShapeShadow: `${p}_shape_shadow`,
    }));
  }
  for (const color of catalog.eyebrowColors) {
    put('Eyebrows/EyebrowsColors', color.name, base('EyebrowsColorScriptableObject', color, true, true, {
      _compatibleSkins: skinsOf(color.group),
      ...browRoles(color.color, color.group, catalog.skins.filter((skin) => skin.group === 'dark').map((skin) => skin.color)),
    }));
  }
  const designs = Object.fromEntries(catalog.mouths.designs.map((d) => [d.name, d]));
  for (const mouth of catalog.mouths.assets) {
    const design = designs[mouth.design];
    const p = `Art/Mouths/${design.name}/${design.name}`;
    const female = mouth.gender === 'female';
    const look = female ? mouth.group : 'neutral';
    put(`Mouths/${mouth.gender}`, mouth.name, base('MouthScriptableObject', mouth, female, !female, {
      _mouthSprite: `${p}_${look}`, _mouthIcon: `${p}_${look}_icon`,
      _compatibleSkins: female ? skinsOf(mouth.group).filter((s) => !s.startsWith('Skins/male_')) : [],
      _detailMouthDarker: `${p}_darker`, _detailMouthOutlines: `${p}_outlines`, _detailMouthHighlights: `${p}_highlights`,
      _detailMouthShadows: `${p}_shadows`, _detailMouthMain: `${p}_main`, _detailMouthBlack: design.open ? `${p}_black` : '',
    }));
  }
  for (const style of catalog.hairstyles) {
    put('Hairstyles', style.name, base('HairstyleScriptableObject', style, style.female, style.male, {
      _coloreable: true, _overrideHat: style.overrideHat || '', _overrideIcon: '', _hideEars: style.hideEars,
      _placeGlassesBehindStill: style.placeGlassesBehindStill, _earringsUnderHairMain: style.earringsUnderHairMain,
      _leftEarringOn: style.leftEarringOn, _rightEarringOn: style.rightEarringOn,
    }));
  }
  for (const color of catalog.hairColors) {
    put('HairstylesColors', color.name, base('HairstyleColorScriptableObject', color, true, true, hairRoles(color.main, 0.85)));
  }
  for (const color of catalog.outfitColors) {
    put('OutfitsColors', color.name, base('OutfitColorScriptableObject', color, true, true, hairRoles(color.main)));
  }
  for (const beard of catalog.beards) put('Beards', beard.name, base('BeardScriptableObject', beard, false, true, { _coloreable: !beard.none }));
  for (const bg of catalog.backgrounds) put('Backgrounds', bg.name, base('BackgroundScriptableObject', bg, bg.female, bg.male));
  return out;
}
