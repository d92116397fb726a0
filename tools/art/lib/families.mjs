// Art jobs per feature family: which SVGs are rendered and how their planes become layers.
import fs from 'node:fs';
import path from 'node:path';
import * as L from './lorelei.mjs';
import { toHex } from './color.mjs';

const W = '#ffffff', K = '#000000';
export const HEADS = {
  // The design leaves a gap in each head's far cheek line for an eye that overlaps it; ours
  // stay inside the face, so a stroke of ours closes the line (frame coordinates).
  female: { head: 'variant02', nose: 'variant01', eyes: 'variant05', cheekLine: 'M765.5 400 C764.5 410 763 419 761.5 429' },
  male: { head: 'variant03', nose: 'variant04', eyes: 'variant21', cheekLine: 'M756 460 C755.5 470 755 480 754 491' },
};

export function readSvg(root, relative) {
  return fs.readFileSync(path.join(root, 'svg', relative), 'utf8');
}

// Our own SVG files are whole 1080 documents; their inner markup joins the frame.
export const innerSvg = (doc) => doc.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');

const doc = (frameMarkup) => `<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1080" viewBox="0 0 1080 1080" fill="none">${frameMarkup}</svg>`;
const placed = (fragment) => `<g transform="${L.DOLL_TRANSFORM}">${fragment}</g>`;

const ch = (out, image, c = 'a') => ({ out, op: 'channel', image, ch: c });
const op = (out, name, args) => ({ out, op: name, ...args });

// Exact split of a one-colour part (tint white and black renders): "w" is the tintable
// coverage, "s" the fixed ink coverage, "t" the tintable layer's alpha above which the ink sits.
function splitSteps(white, black) {
  return [
    ch('wg', white, 'g'), ch('bg', black, 'g'), op('w', 'sub', { a: 'wg', b: 'bg' }),
    ch('a', black), op('s', 'sub', { a: 'a', b: 'w' }), op('ns', 'invert', { a: 's' }),
    op('t', 'div', { a: 'w', b: 'ns' }),
  ];
}

// The width of the hair's and beards' outline band: the face's ink strokes are eight to ten
// pixels in the frame, and a thinner band reads as a pencil line beside them.
const HAIR_LINE = 8;

// Derived shading inside a silhouette plane m (hair, beards, hats).
// The outline is a band inside the silhouette's edge, as wide as the face's ink, so hair and
// beards hold their own against the face and stay apart from a skin of their own tone.
function shadingSteps(m, { shadow = [-10, -16], highlightBand = [0.1, 0.22, 0.28, 0.4], strands = false, outline = HAIR_LINE } = {}) {
  return [
    op('edge', 'erode', { a: m, r: outline }), op('outl', 'sub', { a: m, b: 'edge' }),
    op('sh0', 'shift', { a: m, dx: shadow[0], dy: shadow[1] }), op('sh1', 'blur', { a: 'sh0', r: 4 }),
    op('sh2', 'invert', { a: 'sh1' }), op('shad', 'mul', { a: m, b: 'sh2' }),
    op('dk0', 'shift', { a: m, dx: Math.round(shadow[0] / 2), dy: Math.round(shadow[1] / 2) }),
    op('dk1', 'blur', { a: 'dk0', r: 2 }), op('dk2', 'invert', { a: 'dk1' }), op('dark', 'mul', { a: m, b: 'dk2' }),
    op('hb0', 'ramp', { a: m, dir: 'd', from: highlightBand[0], to: highlightBand[1] }),
    op('hb1', 'ramp', { a: m, dir: 'd', from: highlightBand[2], to: highlightBand[3] }),
    op('hb2', 'invert', { a: 'hb1' }), op('hb3', 'mul', { a: 'hb0', b: 'hb2' }),
    ...(strands
      // Light catches the crown along the hair's own upper edge, broken into strands of uneven
      // width by two soft stripe sets, instead of one regular hatch across a band.
      ? [op('rim0', 'shift', { a: m, dx: 10, dy: 18 }), op('rim1', 'blur', { a: 'rim0', r: 7 }), op('rim2', 'invert', { a: 'rim1' }),
         op('rim3', 'ramp', { a: m, dir: 'd', from: 0.0, to: 0.55 }), op('rim4', 'invert', { a: 'rim3' }),
         op('rim', 'mul', { a: 'rim2', b: 'rim4' }),
         op('sa0', 'stripes', { period: 19, line: 8, angle: 68 }), op('sa1', 'blur', { a: 'sa0', r: 3 }),
         op('sb0', 'stripes', { period: 57, line: 34, angle: 52 }), op('sb1', 'blur', { a: 'sb0', r: 9 }),
         op('sc0', 'mul', { a: 'sa1', b: 'sb1' }), op('sc1', 'scale', { a: 'sb1', k: 0.35 }), op('sc', 'add', { a: 'sc0', b: 'sc1' }),
         op('hb4', 'mul', { a: 'rim', b: 'sc' }), op('hb5', 'scale', { a: 'hb4', k: 2.4 })]
      : [op('st0', 'stripes', { period: 44, line: 24, angle: 62 }), op('st1', 'blur', { a: 'st0', r: 6 }),
         op('hb5', 'mul', { a: 'hb3', b: 'st1' })]),
    op('he', 'erode', { a: m, r: 6 }), op('hl', 'mul', { a: 'he', b: 'hb5' }),
  ];
}

// Skin pictures: head, nose and our shoulders in the skin tone, ink on top.
export function skinJob(root, skin) {
  const heads = HEADS[skin.gender];
  const body = innerSvg(readSvg(root, `body/${skin.gender}.svg`));
  const cheek = heads.cheekLine ? `<path d="${heads.cheekLine}" stroke="${L.INK}" stroke-width="6" stroke-linecap="round" fill="none"/>` : '';
  const svg = doc(body + placed(L.headPart(heads.head, heads.nose)) + cheek);
  return {
    name: `skin ${skin.name}`,
    renders: { S: L.paint(svg, skin.color, K) },
    outputs: [{ path: `Resources/Art/Skin/${skin.name}.png`, image: 'S' }],
  };
}

// The eyes are ours over the design's ink: a round iris per eye, clipped by the eye's white,
// which stays inside the face's outline. Shapes cut by square windows (openings, erosions) leave
// straight edges across an iris, so the iris is a disc and the cuts are blurred thresholds.
function eyeSteps(gender) {
  const sides = (plane) => ['left', 'right'].map((side) => op(`${plane}_${side}`, 'side', { a: plane, left: side === 'left' }));
  const irisOf = (opening, scale, dy) => ['left', 'right'].flatMap((side) => [
    op(`iris_${side}_d`, 'disc', { a: `${opening}_${side}`, scale, dy }),
    op(`iris_${side}`, 'mul', { a: `iris_${side}_d`, b: `whites_${side}` }),
  ]);
  return [
    ...splitSteps('EW', 'EB'),
    // The skin's own fill, inside the head's ink: the far eye's white may not cover its cheek line.
    ch('hwg', 'HW', 'g'), ch('hbg', 'HB', 'g'), op('face0', 'sub', { a: 'hwg', b: 'hbg' }), op('face', 'erode', { a: 'face0', r: 1 }),
    ...(gender === 'female'
      // The design's eye is one ink shape with the white inside it beside a sideways iris: the
      // white becomes the whole inside, a rounded inset of the shape, the upper lid heavier.
      ? [op('ob', 'blur', { a: 'a', r: 5 }), op('o0', 'threshold', { a: 'ob', t: 0.86, w: 0.1 }), op('o1', 'shift', { a: 'o0', dx: 0, dy: 3 }),
         op('o2', 'min', { a: 'o0', b: 'o1' }), op('whites', 'mul', { a: 'o2', b: 'face' }), ...sides('whites'),
         op('lid', 'sub', { a: 'a', b: 'whites' }), ...irisOf('whites', 0.78, 0.04)]
      // This design has no whites: they are the closing of the lid arc over its iris blob,
      // which gives way to a disc of the blob's size. The lid is the ink outside that disc.
      // A lower threshold gives fuller whites; nothing of them may show above the lid line.
      : [op('io', 'open', { a: 's', r: 8 }), op('iris0', 'mul', { a: 'io', b: 's' }), ...sides('iris0'),
         ...['left', 'right'].map((side) => op(`blob_${side}`, 'disc', { a: `iris0_${side}`, scale: 1.0, dy: 0.12 })),
         op('blob', 'max', { a: 'blob_left', b: 'blob_right' }), op('nblob', 'invert', { a: 'blob' }), op('lid', 'mul', { a: 's', b: 'nblob' }),
         op('cb', 'blur', { a: 'a', r: 16 }), op('cd', 'threshold', { a: 'cb', t: 0.08, w: 0.05 }),
         op('cb2', 'blur', { a: 'cd', r: 16 }), op('wf', 'threshold', { a: 'cb2', t: 0.78, w: 0.05 }),
         op('lidiris', 'max', { a: 'lid', b: 'iris0' }), op('lidlow', 'shift', { a: 'lidiris', dx: 0, dy: 3 }), ...fillUpSteps('lidlow', 'lidup'), op('belowlid', 'invert', { a: 'lidup' }),
         ...fillDownSteps('lidiris', 'underlid'), op('wl', 'mul', { a: 'wf', b: 'belowlid' }), op('whites0', 'mul', { a: 'wl', b: 'underlid' }),
         op('bu', 'mul', { a: 'blob', b: 'underlid' }), op('whites1', 'max', { a: 'whites0', b: 'bu' }), op('whites', 'mul', { a: 'whites1', b: 'face' }),
         ...sides('whites'), ...['left', 'right'].flatMap((side) => [op(`iris_${side}`, 'mul', { a: `blob_${side}`, b: `whites_${side}` })])]),
  ];
}

// The pupil (`<iris>_p`) and the two glints (`<iris>_g`) of one iris plane.
function pupilSteps(i) {
  return [
    op(`${i}_p0`, 'disc', { a: i, scale: 0.42 }), op(`${i}_p`, 'mul', { a: `${i}_p0`, b: i }),
    op(`${i}_g0`, 'disc', { a: i, scale: 0.2, dx: -0.3, dy: -0.36 }), op(`${i}_g1`, 'disc', { a: i, scale: 0.09, dx: 0.32, dy: 0.3 }),
    op(`${i}_g2`, 'max', { a: `${i}_g0`, b: `${i}_g1` }), op(`${i}_g`, 'mul', { a: `${i}_g2`, b: i }),
  ];
}

// The eye design and the head it sits on, for the eye jobs' renders.
function eyeRenders(gender) {
  const eyes = L.frameSvg(L.eyesPart(HEADS[gender].eyes));
  const head = L.frameSvg(headOnly(gender, W));
  return { EW: L.paint(eyes, W, K), EB: L.paint(eyes, K, K), HW: head, HB: L.paint(L.frameSvg(headOnly(gender, K)), K, K) };
}

export function eyesWhiteJob(name, gender, whiteColor) {
  return {
    name: `eyes white ${name}`,
    renders: eyeRenders(gender),
    steps: eyeSteps(gender),
    outputs: [{ path: `Resources/Art/Skin/White/${name}.png`, alpha: 'whites', color: whiteColor }],
  };
}

// The fixed eye sprites of one gender; the eye colour assets only tint them.
export function eyeLayersJob(gender) {
  const folder = `Resources/Art/Eyes/${gender === 'female' ? 'Female' : 'Male'}`;
  const steps = eyeSteps(gender);
  const outputs = [];
  const pupils = [];
  const speculars = [];
  for (const side of ['left', 'right']) {
    const i = `iris_${side}`;
    steps.push(
      op(`${i}_e`, 'erode', { a: i, r: 3 }), op(`${i}_o`, 'sub', { a: i, b: `${i}_e` }),
      op(`${i}_hr`, 'ramp', { a: i, dir: 'd', from: 0.5, to: 1.0 }), op(`${i}_h`, 'mul', { a: `${i}_e`, b: `${i}_hr` }),
      op(`${i}_d1`, 'disc', { a: i, scale: 0.74, dy: 0.05 }), op(`${i}_d2`, 'disc', { a: i, scale: 0.56, dy: 0.05 }),
      op(`${i}_ring`, 'sub', { a: `${i}_d1`, b: `${i}_d2` }), op(`${i}_rr`, 'ramp', { a: i, dir: 'd', from: 0.45, to: 0.75 }),
      op(`${i}_r0`, 'mul', { a: `${i}_ring`, b: `${i}_rr` }), op(`${i}_r`, 'mul', { a: `${i}_r0`, b: `${i}_e` }),
      op(`${i}_sr`, 'ramp', { a: i, dir: 'd', from: 0.0, to: 0.45 }), op(`${i}_sri`, 'invert', { a: `${i}_sr` }),
      op(`${i}_s`, 'mul', { a: i, b: `${i}_sri` }),
      ...pupilSteps(i),
    );
    outputs.push(
      { path: `${folder}/eyes_base_${side}.png`, alpha: i },
      { path: `${folder}/eyes_outline_${side}.png`, alpha: `${i}_o` },
      { path: `${folder}/eyes_highlights_${side}.png`, alpha: `${i}_h`, opacity: 0.9 },
      { path: `${folder}/eyes_reflection_${side}.png`, alpha: `${i}_r`, opacity: 0.8 },
    );
    if (gender === 'male') outputs.push({ path: `${folder}/eyes_shadows_${side}.png`, alpha: `${i}_s`, opacity: 0.55 });
    pupils.push(`${i}_p`);
    speculars.push(`${i}_g`);
  }
  steps.push(op('pupils0', 'max', { a: pupils[0], b: pupils[1] }), op('pupils', 'max', { a: 'pupils0', b: 'lid' }),
    op('glints', 'max', { a: speculars[0], b: speculars[1] }),
    op('esr', 'ramp', { a: 'whites', dir: 'd', from: 0.0, to: 0.5 }), op('esi', 'invert', { a: 'esr' }),
    op('eshadow', 'mul', { a: 'whites', b: 'esi' }));
  outputs.push(
    { path: `${folder}/eyes_pupils.png`, alpha: 'pupils', color: [0, 0, 0] },
    { path: `${folder}/eyes_speculars.png`, alpha: 'glints', color: [255, 255, 255] },
  );
  if (gender === 'female') outputs.push({ path: `${folder}/eyes_shadows.png`, alpha: 'eshadow', color: [96, 60, 70], opacity: 0.35 });
  return { name: `eye layers ${gender}`, renders: eyeRenders(gender), steps, outputs };
}

const ICON = (image, crop) => ({ image, crop });

function headOnly(gender, skin = '#f3d3bd') {
  const heads = HEADS[gender];
  return L.paint(L.headPart(heads.head, heads.nose), skin, K);
}

// Into plane `out`: "anything of plane a at or below this pixel", the running maximum from the
// bottom up, in doubling shifts.
function fillUpSteps(a, out) {
  const steps = [];
  let last = a;
  for (let k = 1, i = 1; k < 1080; k *= 2, i++) {
    const next = k * 2 < 1080 ? `${out}${i}` : out;
    steps.push(op(`${out}S${i}`, 'shift', { a: last, dx: 0, dy: -k }), op(next, 'max', { a: last, b: `${out}S${i}` }));
    last = next;
  }
  return steps;
}

// Into plane `out`: "anything of plane a at or above this pixel".
function fillDownSteps(a, out) {
  const steps = [];
  let last = a;
  for (let k = 1, i = 1; k < 1080; k *= 2, i++) {
    const next = k * 2 < 1080 ? `${out}${i}` : out;
    steps.push(op(`${out}S${i}`, 'shift', { a: last, dx: 0, dy: k }), op(next, 'max', { a: last, b: `${out}S${i}` }));
    last = next;
  }
  return steps;
}

// Hair under a hat may not show above it: everything in a column above the lowest point of
// the hat (its brim) is cut from the front and back hair. Locks below the brim stay.
function hatClipSteps(root, style, renders) {
  renders.HS = L.paint(doc(innerSvg(readSvg(root, `hats/${style.hat}.svg`))), W, W);
  // The cut starts three pixels above the hat's lower edge: the hair reaches just under the
  // hat, which draws over it, so no seam of skin shows along the edge.
  const steps = [ch('hs', 'HS'), ...fillUpSteps('hs', 'up1'), op('up', 'shift', { a: 'up1', dx: 0, dy: -3 })];
  let last = 'up';
  // Widened sideways, so the tips of locks just beside the crown go too.
  for (const dx of [-28, -21, -14, -7, 7, 14, 21, 28]) {
    steps.push(op(`upW${dx}`, 'shift', { a: last, dx, dy: 0 }), op(`upX${dx}`, 'max', { a: last, b: `upW${dx}` }));
    last = `upX${dx}`;
  }
  steps.push(
    // The widening only reaches the columns beside the hat: under the hat the hair is cut at
    // the hat's own lower edge in each column, so that no skin shows between the hat and the
    // hair where the brim curves.
    ...fillDownSteps('hs', 'down'), op('cols0', 'max', { a: 'up1', b: 'down' }), op('cols1', 'threshold', { a: 'cols0', t: 0.5, w: 0.02 }),
    op('beside0', 'invert', { a: 'cols1' }), op('beside', 'mul', { a: last, b: 'beside0' }),
    op('under', 'max', { a: 'up', b: 'beside' }),
    // The button picture draws the uncut hair under the hat: what the cut removes goes from it too.
    op('cut0', 'max', { a: 'f', b: 'b' }), op('cut1', 'mul', { a: 'cut0', b: 'under' }), op('nhat', 'invert', { a: 'hs' }),
    op('cut2', 'mul', { a: 'cut1', b: 'nhat' }), op('cut', 'threshold', { a: 'cut2', t: 0.5, w: 0.02 }), op('iconKeep', 'invert', { a: 'cut' }),
    ch('ia', 'I'), op('iconAlpha', 'mul', { a: 'ia', b: 'iconKeep' }),
    op('keep', 'invert', { a: 'under' }), op('f', 'mul', { a: 'f', b: 'keep' }), op('b', 'mul', { a: 'b', b: 'keep' }));
  return steps;
}

// One hairstyle: back, front and derived layers; optionally the hat layers of its own hat.
export function hairstyleJob(root, style, hairPreview, hatPreview) {
  const name = style.name;
  const folder = `Resources/Art/Hairstyles/${name}`;
  // Our own parts replace or complete the design's: a long back behind its front, or a
  // whole cut of ours.
  const designParts = style.variant ? L.hairParts(style.variant) : { front: '', back: '' };
  const ours = (file) => `</g>${innerSvg(readSvg(root, `hair/${file}.svg`))}<g transform="${L.DOLL_TRANSFORM}">`;
  const parts = {
    front: style.frontSvg ? ours(style.frontSvg) : designParts.front,
    back: style.backSvg ? ours(style.backSvg) + designParts.back : designParts.back,
  };
  const gender = style.male && !style.female ? 'male' : 'female';
  const hat = style.hat && !style.overrideHat ? innerSvg(readSvg(root, `hats/${style.hat}.svg`)) : '';
  const renders = {
    F: L.paint(L.frameSvg(parts.front), W, K),
    B: L.paint(L.frameSvg(parts.back), W, K),
    H: L.paint(L.frameSvg(headOnly(gender, W)), W, W),
  };
  const iconHat = style.hat ? innerSvg(readSvg(root, `hats/${style.hat}.svg`)) : '';
  renders.I = doc(L.paint(placed(parts.back), hairPreview[1], K) + placed(headOnly(gender)) +
    L.paint(placed(parts.front), hairPreview[0], K) + L.paint(iconHat, hatPreview, K));
  const steps = [
    ...(style.frontSvg
      ? [ch('f0', 'F'), ch('h', 'H'), op('hd', 'dilate', { a: 'h', r: 3 }), op('f', 'mul', { a: 'f0', b: 'hd' })]
      : [ch('f', 'F'), ch('h', 'H')]),
    ch('b', 'B'),
    ...(style.hat ? hatClipSteps(root, style, renders) : []),
    ...shadingSteps('f', { strands: true }),
    op('bedge', 'erode', { a: 'b', r: HAIR_LINE }), op('boutl', 'sub', { a: 'b', b: 'bedge' }),
    op('bl0', 'blur', { a: 'f', r: 6 }), op('bl1', 'sub', { a: 'bl0', b: 'f' }), op('blur', 'mul', { a: 'bl1', b: 'h' }),
    op('sk0', 'shift', { a: 'f', dx: 6, dy: 14 }), op('sk1', 'blur', { a: 'sk0', r: 9 }),
    op('sk2', 'sub', { a: 'sk1', b: 'f' }), op('skin', 'mul', { a: 'sk2', b: 'h' }),
  ];
  const outputs = [
    // The back hair has no layer of its own for its outline: its picture carries a dark band
    // along its edge, which the back's tint darkens to ink.
    { path: `${folder}/${name}_back.png`, optional: true,
      layers: [{ alpha: 'b', color: [255, 255, 255] }, { alpha: 'boutl', color: [38, 38, 38] }] },
    { path: `${folder}/${name}_main.png`, alpha: 'f' },
    { path: `${folder}/${name}_shadows.png`, alpha: 'shad', opacity: 0.85 },
    { path: `${folder}/${name}_darker.png`, alpha: 'dark', opacity: 0.6 },
    { path: `${folder}/${name}_highlights.png`, alpha: 'hl', opacity: 0.4 },
    { path: `${folder}/${name}_outlines.png`, alpha: 'outl' },
    { path: `${folder}/${name}_blur.png`, alpha: 'blur', opacity: 0.45, optional: true },
    { path: `${folder}/${name}_skin.png`, alpha: 'skin', color: [176, 120, 110], opacity: 0.5, optional: true },
    { path: `${folder}/${name}_icon.png`, ...ICON('I', style.hat ? [140, -50, 800, 240] : [180, 10, 720, 240]),
      ...(style.hat ? { alpha: 'iconAlpha' } : {}) },
  ];
  if (hat) {
    renders.TW = L.paint(doc(hat), W, K);
    renders.TB = L.paint(doc(hat), K, K);
    renders.TK = L.paint(doc(hat), K, W);
    steps.push(
      ch('tw', 'TW', 'g'), ch('tb', 'TB', 'g'), ch('tk', 'TK', 'g'), ch('m', 'TB'),
      op('hw', 'sub', { a: 'tw', b: 'tb' }), op('hk', 'sub', { a: 'tk', b: 'tb' }), op('hnk', 'invert', { a: 'hk' }),
      op('hmain', 'div', { a: 'hw', b: 'hnk' }),
      op('hs0', 'shift', { a: 'm', dx: -8, dy: -14 }), op('hs1', 'blur', { a: 'hs0', r: 4 }), op('hs2', 'invert', { a: 'hs1' }),
      op('hshad', 'mul', { a: 'hw', b: 'hs2' }),
      op('hd0', 'ramp', { a: 'm', dir: 'd', from: 0.78, to: 1.0 }), op('hdark', 'mul', { a: 'hw', b: 'hd0' }),
      op('hh0', 'shift', { a: 'm', dx: 8, dy: 10 }), op('hh1', 'blur', { a: 'hh0', r: 3 }), op('hh2', 'invert', { a: 'hh1' }),
      op('hh3', 'erode', { a: 'hw', r: 3 }), op('hhl', 'mul', { a: 'hh3', b: 'hh2' }),
      op('hm0', 'shift', { a: 'm', dx: 0, dy: 14 }), op('hm1', 'blur', { a: 'hm0', r: 10 }), op('hmul', 'sub', { a: 'hm1', b: 'm' }),
      op('hf0', 'ramp', { a: 'm', dir: 'u', from: 0.55, to: 1.0 }), op('hf1', 'erode', { a: 'hw', r: 5 }), op('hsoft', 'mul', { a: 'hf0', b: 'hf1' }),
    );
    outputs.push(
      { path: `${folder}/${name}_hat_main.png`, alpha: 'hmain' },
      { path: `${folder}/${name}_hat_outlines.png`, alpha: 'hk' },
      { path: `${folder}/${name}_hat_shadows.png`, alpha: 'hshad', opacity: 0.8 },
      { path: `${folder}/${name}_hat_darker.png`, alpha: 'hdark', opacity: 0.6 },
      { path: `${folder}/${name}_hat_highlights.png`, alpha: 'hhl', opacity: 0.6 },
      { path: `${folder}/${name}_hat_multiply.png`, alpha: 'hmul', color: [150, 118, 118], opacity: 0.55 },
      { path: `${folder}/${name}_hat_softlight.png`, alpha: 'hsoft', color: [255, 255, 255], opacity: 0.25 },
    );
  }
  return { name: `hairstyle ${name}`, renders, steps, outputs };
}

export function beardJob(root, beard, preview) {
  const name = beard.name;
  const folder = `Resources/Art/Beards/${name}`;
  const fragment = beard.variant ? placed(L.beardPart(beard.variant)) : innerSvg(readSvg(root, `beards/${name}.svg`));
  const renders = {
    F: L.paint(doc(fragment), W, K),
    H: L.paint(L.frameSvg(headOnly('male', W)), W, W),
    I: doc(placed(headOnly('male')) + L.paint(fragment, preview, K)),
  };
  const steps = [
    // The design's beards were drawn for its other heads: keep them on this face and neck.
    ch('fr', 'F'), ch('h', 'H'), op('hd', 'dilate', { a: 'h', r: 2 }), op('f0', 'mul', { a: 'fr', b: 'hd' }),
    ...(beard.stubble
      // The dots are large and strong enough to darken a dark skin as well as a light one.
      ? [op('dots', 'stripes', { period: 5, line: 2.8, angle: 35 }), op('dots2', 'stripes', { period: 5, line: 2.8, angle: 125 }),
         // Stubble grows on the jaw, chin and upper lip: it fades out up the cheeks, where the
         // design's full shapes reach almost to the eyes.
         op('d3', 'mul', { a: 'dots', b: 'dots2' }), op('f1', 'mul', { a: 'f0', b: 'd3' }),
         op('cheek', 'ramp', { a: 'f0', dir: 'd', from: 0.14, to: 0.46 }), op('f2', 'mul', { a: 'f1', b: 'cheek' }),
         op('f', 'scale', { a: 'f2', k: 0.85 }), op('fb', 'mul', { a: 'f0', b: 'cheek' })]
      : [op('f', 'scale', { a: 'f0', k: 1 }), op('fb', 'scale', { a: 'f0', k: 1 })]),
    ...shadingSteps('f', { shadow: [-6, -12], highlightBand: [0.05, 0.15, 0.22, 0.34] }),
    op('bl0', 'blur', { a: 'fb', r: 5 }), op('bl1', 'sub', { a: 'bl0', b: 'fb' }), op('blur', 'mul', { a: 'bl1', b: 'h' }),
    op('sk0', 'blur', { a: 'fb', r: 8 }), op('skin', 'mul', { a: 'sk0', b: 'h' }),
  ];
  const outputs = [
    { path: `${folder}/${name}_main.png`, alpha: 'f' },
    { path: `${folder}/${name}_shadows.png`, alpha: 'shad', opacity: 0.8 },
    { path: `${folder}/${name}_darker.png`, alpha: 'dark', opacity: 0.5 },
    { path: `${folder}/${name}_highlights.png`, alpha: 'hl', opacity: 0.55 },
    // Stubble has no outline: its dots take the dark outline tint over the main one, which
    // reads on a dark skin as well as on a light one.
    { path: `${folder}/${name}_outlines.png`, alpha: beard.stubble ? 'f' : 'outl', opacity: beard.stubble ? 0.55 : 1 },
    { path: `${folder}/${name}_blur.png`, alpha: 'blur', opacity: 0.4 },
    { path: `${folder}/${name}_skin.png`, alpha: 'skin', color: [170, 140, 135], opacity: beard.stubble ? 0.45 : 0.3 },
    { path: `${folder}/${name}_icon.png`, ...ICON('I', [330, 400, 520, 240]) },
  ];
  return { name: `beard ${name}`, renders, steps, outputs };
}

// The middle of the brow styles' bounds in the frame: the eyebrow buttons are centred on it.
const BROW_ICON = { x: 598, y: 350 };

export function eyebrowsJob(style, preview) {
  const name = style.name;
  const folder = `Resources/Art/Eyebrows/${name}`;
  const fragment = placed(L.browsPart(style.variant));
  const renders = {
    F: L.paint(doc(fragment), W, K),
    // A round patch of skin behind the button picture, like the other round buttons; the pair
    // of brows is drawn smaller about the middle of all the styles, so the widest stays on it.
    I: doc(`<circle cx="${BROW_ICON.x}" cy="${BROW_ICON.y}" r="150" fill="#f3d3bd"/>` +
      `<g transform="translate(${BROW_ICON.x} ${BROW_ICON.y}) scale(0.8) translate(${-BROW_ICON.x} ${-BROW_ICON.y})">${L.paint(fragment, preview, K)}</g>`),
  };
  const steps = [
    ch('f', 'F'),
    op('ssr', 'ramp', { a: 'f', dir: 'd', from: 0.35, to: 1.0 }), op('sshad', 'mul', { a: 'f', b: 'ssr' }),
    op('she', 'erode', { a: 'f', r: 2 }), op('shr', 'ramp', { a: 'f', dir: 'd', from: 0.1, to: 0.5 }),
    op('shri', 'invert', { a: 'shr' }), op('shl', 'mul', { a: 'she', b: 'shri' }),
    op('st', 'stripes', { period: 6, line: 1.8, angle: 72 }), op('hairs', 'mul', { a: 'she', b: 'st' }),
    op('hhr', 'ramp', { a: 'f', dir: 'd', from: 0.0, to: 0.6 }), op('hhri', 'invert', { a: 'hhr' }),
    op('hhl', 'mul', { a: 'hairs', b: 'hhri' }), op('hsh', 'mul', { a: 'hairs', b: 'ssr' }),
  ];
  const outputs = [
    { path: `${folder}/${name}_shape.png`, alpha: 'f' },
    { path: `${folder}/${name}_shape_shadow.png`, alpha: 'sshad', opacity: 0.8 },
    { path: `${folder}/${name}_shape_highlight.png`, alpha: 'shl', opacity: 0.6 },
    { path: `${folder}/${name}_hairs.png`, alpha: 'hairs', opacity: 0.9 },
    { path: `${folder}/${name}_hairs_highlight.png`, alpha: 'hhl', opacity: 0.7 },
    { path: `${folder}/${name}_hairs_shadow.png`, alpha: 'hsh', opacity: 0.7 },
    { path: `${folder}/${name}_icon.png`, ...ICON('I', [BROW_ICON.x - 170, BROW_ICON.y - 170, 340, 200]) },
  ];
  return { name: `eyebrows ${name}`, renders, steps, outputs };
}

const MOUTH_ROLES = ['main', 'black', 'highlights', 'shadows', 'darker', 'outlines'];
const mouthPlane = { main: 'inner', black: 'cav', highlights: 'mhl', shadows: 'msh', darker: 'mdk', outlines: 'k' };
const mouthOpacity = { main: 1, black: 1, highlights: 0.7, shadows: 0.4, darker: 0.6, outlines: 1 };
// Teeth are the highlights role, whose colour is a tooth white for every skin: a grin's cells
// between the tooth lines take it whole, over the lips' tone.
const teethOpacity = { ...mouthOpacity, highlights: 1 };

// The middle of the mouth designs' bounds in the frame: the mouth buttons are centred on it.
const MOUTH_ICON = { x: 616, y: 588 };

// A mouth design: the male detail layers, and baked female sprites for each colour set.
export function mouthJob(design, colorSets) {
  const name = design.name;
  const folder = `Resources/Art/Mouths/${name}`;
  const renders = { M: L.paint(L.frameSvg(L.mouthPart(design.variant)), K, W) };
  const opacity = design.teeth ? teethOpacity : mouthOpacity;
  const steps = [
    ch('k', 'M'), op('fh', 'fillholes', { a: 'k', t: 0.5 }), op('inner', 'sub', { a: 'fh', b: 'k' }),
    op('ce', 'erode', { a: 'inner', r: 3 }), op('cr', 'ramp', { a: 'inner', dir: 'd', from: 0.35, to: 0.7 }),
    op('cav', 'mul', { a: 'ce', b: 'cr' }),
    ...(design.teeth
      ? [op('mhl', 'scale', { a: 'inner', k: 1 })]
      : [op('hr', 'ramp', { a: 'inner', dir: 'd', from: 0.0, to: 0.4 }), op('hri', 'invert', { a: 'hr' }), op('mhl', 'mul', { a: 'inner', b: 'hri' })]),
    op('sd', 'dilate', { a: 'k', r: 7 }), op('sdb', 'blur', { a: 'sd', r: 3 }), op('s0', 'sub', { a: 'sdb', b: 'fh' }),
    op('sr', 'ramp', { a: 'k', dir: 'd', from: 0.55, to: 1.0 }), op('msh', 'mul', { a: 's0', b: 'sr' }),
    op('dk0', 'shift', { a: 'k', dx: 0, dy: 2 }), op('mdk', 'mul', { a: 'dk0', b: 'sr' }),
    op('sq', 'rect', { x: MOUTH_ICON.x - 120, y: MOUTH_ICON.y - 120, w: 240, h: 240 }), op('disc', 'disc', { a: 'sq', scale: 0.85 }),
  ];
  const outputs = [];
  for (const role of MOUTH_ROLES) {
    if (role === 'black' && !design.open) continue;
    outputs.push({ path: `${folder}/${name}_${role}.png`, alpha: mouthPlane[role], opacity: opacity[role] });
  }
  for (const [suffix, colors] of Object.entries(colorSets)) {
    const layers = MOUTH_ROLES.filter((r) => r !== 'black' || design.open)
      .map((role) => ({ alpha: mouthPlane[role], color: colors[role], opacity: opacity[role] }));
    outputs.push({ path: `${folder}/${name}_${suffix}.png`, layers });
    // The button picture: the mouth on a disc of the lips' skin, as the male buttons show it.
    outputs.push({ path: `${folder}/${name}_${suffix}_icon.png`, layers: [{ alpha: 'disc', color: colors.circle }, ...layers],
      crop: [MOUTH_ICON.x - 140, MOUTH_ICON.y - 140, 280, 160] });
  }
  return { name: `mouth ${name}`, renders, steps, outputs };
}

// Eyelashes are our drawings, one sprite per gender frame; untinted ink.
// The button picture shows the lashes on the doll's own eyes (brown), on a round patch of skin.
export function eyelashesJob(root, lash) {
  const svg = lash.svg ? readSvg(root, `eyelashes/${lash.svg}.svg`) : null;
  const steps = [
    ...eyeSteps('female'), ...pupilSteps('iris_left'), ...pupilSteps('iris_right'), ch('lash', 'E'),
    op('irises', 'max', { a: 'iris_left', b: 'iris_right' }), op('pupils', 'max', { a: 'iris_left_p', b: 'iris_right_p' }),
    op('glints', 'max', { a: 'iris_left_g', b: 'iris_right_g' }),
    op('sq', 'rect', { x: 440, y: 262, w: 360, h: 360 }), op('patch', 'disc', { a: 'sq', scale: 0.84 }),
  ];
  const layers = [
    { alpha: 'patch', color: [243, 211, 189] }, { alpha: 'whites', color: [255, 255, 255] }, { alpha: 'irises', color: [122, 84, 58] },
    { alpha: 'pupils', color: [0, 0, 0] }, { alpha: 'glints', color: [255, 255, 255] }, { alpha: 'lid', color: [0, 0, 0] },
    { alpha: 'lash', color: [0, 0, 0] },
  ];
  return {
    name: `eyelashes ${lash.name}`,
    renders: { E: L.paint(svg, K, K), ...eyeRenders('female') },
    steps,
    outputs: [
      { path: `Resources/Art/Eyelashes/${lash.name}.png`, image: 'E' },
      { path: `Resources/Art/Eyelashes/${lash.name}_icon.png`, layers, crop: [440, 262, 360, 200] },
    ],
  };
}

export function iconJob(root, svgFile, outPath) {
  return {
    name: `icon ${outPath}`,
    renders: { I: readSvg(root, svgFile) },
    outputs: [{ path: outPath, image: 'I', crop: [0, 0, 1080, 240] }],
  };
}

export function backgroundJob(root, background) {
  const name = background.name;
  const svg = readSvg(root, `backgrounds/${background.svg || name}.svg`);
  const icon = background.icon ? readSvg(root, `backgrounds/${background.icon}.svg`) : svg;
  return {
    name: `background ${name}`,
    renders: { B: svg, I: icon },
    outputs: [
      { path: `Resources/Art/Backgrounds/${name}_bg.png`, image: 'B', trim: name === 'transparent' },
      { path: `Resources/Art/Backgrounds/icons/${name}_bg_icon.png`, image: 'I', crop: [0, 0, 1080, 240] },
    ],
  };
}

// The doll's silhouette (for clipping skin-bound layers) and the ear, per gender.
export function maskJob(root, gender) {
  const heads = HEADS[gender];
  const body = innerSvg(readSvg(root, `body/${gender}.svg`));
  // The visible ear is the bulge of the head's outline left of the line where it joins the
  // face (the design's heads are turned, so the other ear is hidden).
  const join = gender === 'female' ? '371,440 414,580 290,590 290,440' : '377,440 415,580 295,590 295,440';
  const head = placed(L.headPart(heads.head, heads.nose));
  const ear = `<defs><clipPath id="ear"><polygon points="${join}"/></clipPath></defs><g clip-path="url(#ear)">${head}</g>`;
  return {
    name: `masks ${gender}`,
    renders: { S: L.paint(doc(body + head), W, W), E: L.paint(doc(ear), W, W) },
    // A closing seals the hairline seams where the outline and the fill paths meet. The ear is
    // then grown by two pixels, so that hair drawn inside it covers the soft edge of its ink.
    steps: [ch('s', 'S'), ch('e0', 'E'), op('e1', 'dilate', { a: 'e0', r: 2 }), op('e2', 'erode', { a: 'e1', r: 2 }),
      op('ear', 'dilate', { a: 'e2', r: 2 })],
    outputs: [
      { path: `Resources/Art/Skin/Masks/${gender}_mask.png`, alpha: 's' },
      { path: `Resources/Art/Skin/Masks/${gender}_ears_mask.png`, alpha: 'ear' },
    ],
  };
}

export function splitCheckJob(root, hat, color) {
  const svg = doc(innerSvg(readSvg(root, `hats/${hat}.svg`)));
  return {
    name: 'split check',
    renders: { R: L.paint(svg, color, K) },
    outputs: [{ path: `Checks/split_reference_${hat}_${color.slice(1)}.png`, image: 'R', trim: false }],
  };
}

export { toHex };
