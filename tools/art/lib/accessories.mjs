// Accessories and overlays: glasses, necklaces, earrings (normal and special), freckles,
// moles, fun filters, holiday overlays and masks. Glasses frames and one freckles pattern
// come from the design package; the rest are our drawings.
import * as L from './lorelei.mjs';
import { HEADS, innerSvg, readSvg } from './families.mjs';
import { outfitPaths } from './wardrobe.mjs';
import { hex, lighten, darken } from './color.mjs';

const W = '#ffffff', K = '#000000';
const comps = await import(new URL('../node_modules/@dicebear/lorelei/lib/components/index.js', import.meta.url).href);

const doc = (inner, size = 1080) => `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}" fill="none">${inner}</svg>`;
const placed = (fragment) => `<g transform="${L.DOLL_TRANSFORM}">${fragment}</g>`;
const ch = (out, image, c = 'a') => ({ out, op: 'channel', image, ch: c });
const op = (out, name, args) => ({ out, op: name, ...args });
const ink = (w) => `stroke="__INK__" stroke-width="${w}" stroke-linejoin="round" stroke-linecap="round"`;
const rgb = (value) => (typeof value === 'string' ? hex(value) : value);

// A skin-toned bust and head under an accessory, for its button picture.
function dollPreview(root, gender, skin = '#f3d3bd') {
  const heads = HEADS[gender];
  const body = L.paint(innerSvg(readSvg(root, `body/${gender}.svg`)), skin, K);
  return body + placed(L.paint(L.headPart(heads.head, heads.nose), skin, K) + L.paint(L.eyesPart(heads.eyes), W, K));
}

// Glasses frames in the doll frame: the design's five and our own.
const OUR_FRAMES = {
  square: `<path d="M452 378 H 622 Q 634 378 632 392 L 622 470 Q 620 488 602 488 H 470 Q 452 488 450 470 L 440 392 Q 438 378 452 378 Z M 468 398 L 476 464 Q 478 470 486 470 H 594 Q 602 470 604 462 L 612 398 Z" fill-rule="evenodd" fill="__TINT__"/>` +
    `<path d="M662 384 H 770 Q 782 384 780 398 L 774 462 Q 772 480 756 480 H 680 Q 662 480 660 462 L 652 398 Q 650 384 662 384 Z M 672 402 L 678 458 Q 680 462 686 462 H 750 Q 756 462 758 456 L 762 402 Z" fill-rule="evenodd" fill="__TINT__"/>` +
    `<path d="M 628 410 Q 642 398 656 410 L 656 424 Q 642 414 628 424 Z M 444 400 L 372 430 L 376 446 L 446 420 Z" fill="__TINT__"/>`,
  cateye: `<path d="M 430 372 C 500 350 600 360 640 380 C 640 450 610 500 540 500 C 480 500 446 460 430 372 Z M 454 392 C 470 452 500 480 540 480 C 596 480 618 446 620 396 C 580 380 510 374 454 392 Z" fill-rule="evenodd" fill="__TINT__"/>` +
    `<path d="M 652 384 C 700 362 770 360 800 372 C 790 450 760 494 716 494 C 676 494 656 450 652 384 Z M 670 398 C 676 450 692 476 716 476 C 748 476 770 446 780 388 C 750 382 706 384 670 398 Z" fill-rule="evenodd" fill="__TINT__"/>` +
    `<path d="M 634 404 Q 646 394 658 404 L 658 418 Q 646 410 634 418 Z M 436 392 L 370 426 L 376 440 L 440 410 Z" fill="__TINT__"/>`,
};

export function glassesFrame(type) {
  if (type.variant) return placed(comps.glasses[type.variant]({}, { glasses: '__TINT__' }));
  return OUR_FRAMES[type.frame];
}

// One glasses type: a frame picture per colour variant, and the four lens layers the variants share.
export function glassesTypeJob(root, type) {
  const n = type.name, folder = `Resources/Art/Glasses/${n}`;
  if (type.none) {
    // Never drawn on the doll; the type button shows it, so it sits where frames sit.
    const none = `<g transform="translate(480 300) scale(0.22)">${innerSvg(readSvg(root, 'icons/none.svg'))}</g>`;
    return { name: `glasses ${n}`, renders: { I: doc(none) }, outputs: [{ path: `${folder}/${type.variants[0].name}.png`, image: 'I' }] };
  }
  const frame = glassesFrame(type);
  const renders = { F: doc(L.paint(frame, W, K)) };
  // A shape drawn solid (sunglasses) keeps a rim as its frame and the inside as its lens.
  const steps = type.solid
    ? [ch('s', 'F'), op('fh', 'fillholes', { a: 's', t: 0.5 }), op('lens0', 'erode', { a: 'fh', r: 9 }),
       op('f', 'sub', { a: 'fh', b: 'lens0' }), op('lens', 'scale', { a: 'lens0', k: 1 })]
    : [ch('f', 'F'), op('fh', 'fillholes', { a: 'f', t: 0.5 }), op('lens0', 'sub', { a: 'fh', b: 'f' }),
       op('lens', 'erode', { a: 'lens0', r: 1 })];
  steps.push(
    op('fe', 'erode', { a: 'f', r: 2 }), op('fr', 'ramp', { a: 'f', dir: 'd', from: 0.0, to: 0.6 }), op('fri', 'invert', { a: 'fr' }),
    op('fhl', 'mul', { a: 'fe', b: 'fri' }),
    op('g0', 'stripes', { period: 70, line: 18, angle: 58 }), op('g1', 'blur', { a: 'g0', r: 4 }),
    op('g2', 'erode', { a: 'lens', r: 6 }), op('glare', 'mul', { a: 'g1', b: 'g2' }),
    op('le', 'erode', { a: 'lens', r: 6 }), op('rim', 'sub', { a: 'lens', b: 'le' }),
    op('m0', 'shift', { a: 'f', dx: 5, dy: 14 }), op('m1', 'blur', { a: 'm0', r: 4 }), op('m2', 'sub', { a: 'm1', b: 'fh' }),
  );
  const outputs = [
    { path: `${folder}/${n}_shade.png`, alpha: 'lens' },
    { path: `${folder}/${n}_softlight.png`, alpha: 'glare', opacity: 0.55 },
    { path: `${folder}/${n}_linearlight.png`, alpha: 'rim', opacity: 0.22 },
    { path: `${folder}/${n}_multiply.png`, alpha: 'm2', color: [120, 96, 96], opacity: 0.45 },
  ];
  for (const variant of type.variants) {
    const c = rgb(variant.color);
    outputs.push({ path: `${folder}/${variant.name}.png`, layers: [
      { alpha: 'f', color: c }, { alpha: 'fhl', color: lighten(c, 0.45), opacity: 0.55 },
    ] });
  }
  return { name: `glasses ${n}`, renders, steps, outputs };
}

// Necklaces hang around the neck of either bust; the chain's curve is shared.
const CHAIN = 'M 404 736 C 428 816 640 826 652 728';
function bezierPoints(count, [p0, p1, p2, p3] = [[404, 736], [428, 816], [640, 826], [652, 728]]) {
  const out = [];
  for (let i = 0; i < count; i++) {
    const t = (i + 0.5) / count, u = 1 - t;
    out.push([0, 1].map((k) => u * u * u * p0[k] + 3 * u * u * t * p1[k] + 3 * u * t * t * p2[k] + t * t * t * p3[k]));
  }
  return out;
}
const chain = (w = 5) => `<path d="${CHAIN}" ${ink(w + 4)} fill="none"/><path d="${CHAIN}" stroke="__TINT__" stroke-width="${w}" stroke-linecap="round" fill="none"/>`;
const NECKLACES = {
  heart: () => chain() + `<path d="M 545 852 C 515 832 512 802 530 798 C 540 796 545 804 545 810 C 545 804 550 796 560 798 C 578 802 575 832 545 852 Z" fill="__TINT__" ${ink(4)}/>`,
  pearls: () => bezierPoints(17).map(([x, y]) => `<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="9" fill="__TINT__" ${ink(3)}/>`).join(''),
  choker: () => `<path d="M 436 712 C 480 738 610 738 648 708" ${ink(24)} fill="none"/><path d="M 436 712 C 480 738 610 738 648 708" stroke="__TINT__" stroke-width="16" stroke-linecap="round" fill="none"/>` +
    `<path d="M 545 736 L 556 750 L 545 766 L 534 750 Z" fill="__TINT__" ${ink(4)}/>`,
  beads: () => bezierPoints(11).map(([x, y], i) => `<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="${i % 2 ? 8 : 13}" fill="__TINT__" ${ink(3)}/>`).join(''),
  bar: () => chain(4) + `<rect x="505" y="808" width="82" height="14" rx="5" fill="__TINT__" ${ink(4)}/>`,
  star: () => chain(4) + `<path d="M 545 798 L 553 818 L 574 819 L 558 832 L 563 853 L 545 841 L 527 853 L 532 832 L 516 819 L 537 818 Z" fill="__TINT__" ${ink(4)}/>`,
};

export function necklaceJob(root, type, variant) {
  const folder = `Resources/Art/Necklaces/${type.name}`;
  const c = rgb(variant.color);
  const art = NECKLACES[type.design]().replaceAll('__TINT__', variant.color).replaceAll('__INK__', `rgb(${darken(c, 0.6).join(',')})`);
  return {
    name: `necklace ${variant.name}`,
    renders: { N: doc(art), I: doc(dollPreview(root, 'female') + art) },
    steps: [ch('n', 'N'), op('s0', 'shift', { a: 'n', dx: 3, dy: 8 }), op('s1', 'blur', { a: 's0', r: 4 }), op('sh', 'sub', { a: 's1', b: 'n' })],
    outputs: [
      { path: `${folder}/${variant.name}.png`, image: 'N' },
      { path: `${folder}/${variant.name}_shadow.png`, alpha: 'sh', color: [110, 80, 80], opacity: 0.5 },
      { path: `${folder}/${variant.name}_icon.png`, image: 'I', crop: [380, 640, 300, 200] },
    ],
  };
}

// Earrings hang from the one ear this three-quarter head shows.
const LOBE = [352, 566];
const [ex, ey] = LOBE;
const EARRINGS = {
  stud: () => `<circle cx="${ex}" cy="${ey}" r="10" fill="__TINT__" ${ink(4)}/>`,
  hoop: () => `<circle cx="${ex}" cy="${ey + 26}" r="26" ${ink(11)} fill="none"/><circle cx="${ex}" cy="${ey + 26}" r="26" stroke="__TINT__" stroke-width="6" fill="none"/>`,
  drop: () => `<path d="M ${ex} ${ey} L ${ex} ${ey + 22}" ${ink(4)}/><path d="M ${ex} ${ey + 20} C ${ex + 16} ${ey + 40} ${ex + 14} ${ey + 60} ${ex} ${ey + 60} C ${ex - 14} ${ey + 60} ${ex - 16} ${ey + 40} ${ex} ${ey + 20} Z" fill="__TINT__" ${ink(4)}/>`,
  star: () => `<path d="M ${ex} ${ey} L ${ex} ${ey + 14}" ${ink(4)}/><path d="M ${ex} ${ey + 14} L ${ex + 7} ${ey + 30} L ${ex + 24} ${ey + 32} L ${ex + 11} ${ey + 43} L ${ex + 15} ${ey + 60} L ${ex} ${ey + 51} L ${ex - 15} ${ey + 60} L ${ex - 11} ${ey + 43} L ${ex - 24} ${ey + 32} L ${ex - 7} ${ey + 30} Z" fill="__TINT__" ${ink(4)}/>`,
  triangle: () => `<path d="M ${ex} ${ey} L ${ex} ${ey + 16}" ${ink(4)}/><path d="M ${ex} ${ey + 16} L ${ex + 22} ${ey + 62} L ${ex - 22} ${ey + 62} Z" fill="__TINT__" ${ink(4)}/>`,
  pearl: () => `<circle cx="${ex}" cy="${ey}" r="6" fill="__TINT__" ${ink(3)}/><path d="M ${ex} ${ey + 6} L ${ex} ${ey + 26}" ${ink(3)}/><circle cx="${ex}" cy="${ey + 38}" r="13" fill="__TINT__" ${ink(4)}/>`,
};

export function earringsJob(root, type, variant) {
  const folder = `Resources/Art/Earrings/${type.name}`;
  const c = rgb(variant.color);
  const art = `<g transform="translate(${ex} ${ey}) scale(1.4) translate(${-ex} ${-ey})">${EARRINGS[type.design]()}</g>`.replaceAll('__TINT__', variant.color).replaceAll('__INK__', `rgb(${darken(c, 0.62).join(',')})`);
  return {
    name: `earrings ${variant.name}`,
    renders: { E: doc(art), I: doc(dollPreview(root, 'female') + art) },
    outputs: [
      { path: `${folder}/${variant.name}.png`, image: 'E' },
      { path: `${folder}/${variant.name}_icon.png`, image: 'I', crop: [262, 476, 180, 200] },
    ],
  };
}

export function noneIconJob(root, resourcePath) {
  return { name: `none icon ${resourcePath}`, renders: { I: readSvg(root, 'icons/none.svg') },
    outputs: [{ path: `Resources/${resourcePath}.png`, image: 'I', crop: [0, 0, 1080, 240] }] };
}

// Special earrings: a tintable piece with ink, a fixed hook and a shadow on the neck.
const SPECIALS = {
  tassel: () => `<path d="M ${ex - 16} ${ey + 26} L ${ex + 16} ${ey + 26} L ${ex + 26} ${ey + 120} L ${ex - 26} ${ey + 120} Z" fill="__TINT__" ${ink(5)}/>` +
    `<path d="M ${ex - 8} ${ey + 40} L ${ex - 12} ${ey + 116} M ${ex + 8} ${ey + 40} L ${ex + 12} ${ey + 116} M ${ex} ${ey + 40} L ${ex} ${ey + 116}" ${ink(3)}/>`,
  pompom: () => `<circle cx="${ex}" cy="${ey + 54}" r="32" fill="__TINT__" ${ink(5)}/><path d="M ${ex - 14} ${ey + 40} Q ${ex} ${ey + 30} ${ex + 14} ${ey + 40}" ${ink(3)} fill="none"/>`,
  feather: () => `<path d="M ${ex} ${ey + 22} C ${ex + 34} ${ey + 50} ${ex + 30} ${ey + 120} ${ex + 4} ${ey + 150} C ${ex - 26} ${ey + 120} ${ex - 30} ${ey + 50} ${ex} ${ey + 22} Z" fill="__TINT__" ${ink(5)}/>` +
    `<path d="M ${ex} ${ey + 26} L ${ex + 4} ${ey + 150} M ${ex + 2} ${ey + 60} L ${ex + 20} ${ey + 48} M ${ex + 3} ${ey + 90} L ${ex + 22} ${ey + 78} M ${ex + 1} ${ey + 70} L ${ex - 18} ${ey + 56} M ${ex + 2} ${ey + 100} L ${ex - 18} ${ey + 88}" ${ink(3)} fill="none"/>`,
  fan: () => `<path d="M ${ex} ${ey + 24} L ${ex + 44} ${ey + 98} C ${ex + 20} ${ey + 112} ${ex - 20} ${ey + 112} ${ex - 44} ${ey + 98} Z" fill="__TINT__" ${ink(5)}/>` +
    `<path d="M ${ex} ${ey + 24} L ${ex - 20} ${ey + 106} M ${ex} ${ey + 24} L ${ex} ${ey + 108} M ${ex} ${ey + 24} L ${ex + 20} ${ey + 106}" ${ink(3)}/>`,
  cherry: () => `<path d="M ${ex} ${ey + 20} C ${ex - 4} ${ey + 40} ${ex - 16} ${ey + 56} ${ex - 20} ${ey + 70} M ${ex} ${ey + 20} C ${ex + 6} ${ey + 40} ${ex + 18} ${ey + 56} ${ex + 22} ${ey + 74}" ${ink(4)} fill="none"/>` +
    `<circle cx="${ex - 20}" cy="${ey + 84}" r="17" fill="__TINT__" ${ink(5)}/><circle cx="${ex + 22}" cy="${ey + 88}" r="17" fill="__TINT__" ${ink(5)}/>`,
};
const HOOK = `<path d="M ${ex} ${ey - 4} C ${ex + 10} ${ey - 4} ${ex + 10} ${ey + 10} ${ex} ${ey + 12} L ${ex} ${ey + 26}" stroke="#3a2c10" stroke-width="7" stroke-linecap="round" fill="none"/><path d="M ${ex} ${ey - 4} C ${ex + 10} ${ey - 4} ${ex + 10} ${ey + 10} ${ex} ${ey + 12} L ${ex} ${ey + 26}" stroke="#e0bb52" stroke-width="3.5" stroke-linecap="round" fill="none"/>`;

export function specialEarringJob(root, entry, preview) {
  const art = SPECIALS[entry.design]();
  const paths = outfitPaths({ ...entry, folder: 'Earrings' });
  const out = (p, options) => ({ path: `Resources/${p}.png`, ...options });
  return {
    name: `special earring ${entry.name}`,
    renders: {
      TW: doc(L.paint(art, W, K)), TB: doc(L.paint(art, K, K)), TK: doc(L.paint(art, K, W)), T: doc(HOOK),
      I: doc(dollPreview(root, 'female') + L.paint(art, preview, K) + HOOK),
    },
    steps: [
      ch('tw', 'TW', 'g'), ch('tb', 'TB', 'g'), ch('tk', 'TK', 'g'), ch('m', 'TB'),
      op('w', 'sub', { a: 'tw', b: 'tb' }), op('k', 'sub', { a: 'tk', b: 'tb' }), op('nk', 'invert', { a: 'k' }),
      op('main', 'div', { a: 'w', b: 'nk' }),
      op('d0', 'ramp', { a: 'm', dir: 'd', from: 0.55, to: 1.0 }), op('dark', 'mul', { a: 'w', b: 'd0' }),
      op('s0', 'shift', { a: 'm', dx: 5, dy: 10 }), op('s1', 'blur', { a: 's0', r: 6 }), op('sh', 'sub', { a: 's1', b: 'm' }),
    ],
    outputs: [
      out(paths.main, { alpha: 'main' }), out(paths.darker, { alpha: 'dark', opacity: 0.55 }),
      out(paths.outlines, { alpha: 'k' }), out(paths.still, { image: 'T' }),
      out(paths.skin, { alpha: 'sh', color: [130, 96, 96], opacity: 0.45 }),
      out(paths.icon, { image: 'I', crop: [252, 486, 200, 200] }),
    ],
  };
}

// Seeded positions, so a pattern is the same on every build.
function seeded(seed) {
  let s = seed >>> 0;
  return () => { s = (s * 1664525 + 1013904223) >>> 0; return s / 4294967296; };
}

// Freckles: the design's pattern and dustings of our own over the cheeks and nose.
function frecklesArt(entry) {
  if (entry.variant) return placed(comps.freckles[entry.variant]({}, { freckles: entry.color }));
  const random = seeded(entry.seed);
  const dots = [];
  const areas = entry.areas || [[470, 520, 90, 40], [690, 512, 60, 34], [600, 470, 40, 30]];
  for (const [cx, cy, rx, ry] of areas) {
    for (let i = 0; i < entry.count; i++) {
      const a = random() * Math.PI * 2, d = Math.sqrt(random());
      const r = entry.size[0] + random() * (entry.size[1] - entry.size[0]);
      dots.push(`<circle cx="${(cx + Math.cos(a) * d * rx).toFixed(1)}" cy="${(cy + Math.sin(a) * d * ry).toFixed(1)}" r="${r.toFixed(1)}"/>`);
    }
  }
  return `<g fill="${entry.color}" opacity="${entry.opacity || 0.85}">${dots.join('')}</g>`;
}

export function frecklesJob(root, entry) {
  if (!entry.variant && !entry.count) return noneIconJob(root, `Art/Freckles/${entry.name}_icon`);
  const art = frecklesArt(entry);
  return {
    name: `freckles ${entry.name}`,
    renders: { F: doc(art), I: doc(dollPreview(root, 'female') + art) },
    outputs: [
      { path: `Resources/Art/Freckles/${entry.name}.png`, image: 'F' },
      { path: `Resources/Art/Freckles/${entry.name}_icon.png`, image: 'I', crop: [400, 380, 400, 240] },
    ],
  };
}

// Moles are placed objects: small pictures of their own, not frame layers.
export const MOLE_SIZE = 64;
export function molesJob() {
  const blob = (fill, rim) => doc(`<defs><radialGradient id="g" cx="0.42" cy="0.4" r="0.6"><stop offset="0" stop-color="${rim}"/><stop offset="1" stop-color="${fill}"/></radialGradient></defs>` +
    `<path d="M 32 10 C 46 9 55 20 54 33 C 53 46 44 55 31 54 C 18 53 9 44 10 31 C 11 19 19 11 32 10 Z" fill="url(#g)"/>`, MOLE_SIZE);
  const sprites = { light: ['#b98468', '#cc9a80'], medium: ['#7a4a36', '#93604a'], dark: ['#3e241a', '#553427'], dark_layer: ['#22130d', '#2c1911'] };
  const renders = {};
  const outputs = [];
  for (const [name, [fill, rim]] of Object.entries(sprites)) {
    renders[name] = blob(fill, rim);
    outputs.push({ path: `Resources/Art/Moles/mole_${name}.png`, image: name, trim: false });
  }
  return { name: 'moles', renders, outputs };
}

// Where moles may sit: the skin of head, neck and shoulders, without the eyes.
export function molesMaskJob(root, gender) {
  const heads = HEADS[gender];
  const body = innerSvg(readSvg(root, `body/${gender}.svg`));
  return {
    name: `moles mask ${gender}`,
    renders: {
      S: L.paint(doc(body + placed(L.headPart(heads.head, heads.nose))), W, W),
      E: L.paint(L.frameSvg(L.eyesPart(heads.eyes)), W, W),
    },
    steps: [ch('s', 'S'), ch('e', 'E'), op('ef', 'fillholes', { a: 'e', t: 0.5 }), op('ed', 'dilate', { a: 'ef', r: 6 }),
      op('m', 'sub', { a: 's', b: 'ed' })],
    outputs: [{ path: `Resources/Art/Moles/Masks/${gender}_moles_mask.png`, alpha: 'm' }],
  };
}

// Full-frame overlays drawn from scattered marks or our SVG files.
const MARKS = {
  sparkle: (x, y, r, c) => `<path d="M ${x} ${y - r} Q ${x + r * 0.18} ${y - r * 0.18} ${x + r} ${y} Q ${x + r * 0.18} ${y + r * 0.18} ${x} ${y + r} Q ${x - r * 0.18} ${y + r * 0.18} ${x - r} ${y} Q ${x - r * 0.18} ${y - r * 0.18} ${x} ${y - r} Z" fill="${c}" stroke="#c9a23c" stroke-width="${(r / 10).toFixed(1)}" stroke-linejoin="round"/>`,
  heart: (x, y, r, c) => `<path d="M ${x} ${y + r * 0.9} C ${x - r * 1.4} ${y} ${x - r * 0.9} ${y - r} ${x} ${y - r * 0.4} C ${x + r * 0.9} ${y - r} ${x + r * 1.4} ${y} ${x} ${y + r * 0.9} Z" fill="${c}" stroke="#000" stroke-width="${(r / 8).toFixed(1)}" stroke-linejoin="round"/>`,
  bubble: (x, y, r) => `<circle cx="${x}" cy="${y}" r="${r}" fill="#ffffff" fill-opacity="0.18" stroke="#ffffff" stroke-width="${(r / 9).toFixed(1)}"/><path d="M ${x - r * 0.5} ${y - r * 0.2} A ${r * 0.55} ${r * 0.55} 0 0 1 ${x - r * 0.1} ${y - r * 0.55}" stroke="#ffffff" stroke-width="${(r / 7).toFixed(1)}" stroke-linecap="round" fill="none"/>`,
  snow: (x, y, r) => `<circle cx="${x}" cy="${y}" r="${(r / 3).toFixed(1)}" fill="#ffffff" fill-opacity="0.9" stroke="#9fb6c8" stroke-width="1.5"/>`,
  confetti: (x, y, r, c, a) => `<rect x="${x}" y="${y}" width="${(r * 0.7).toFixed(1)}" height="${(r * 0.3).toFixed(1)}" fill="${c}" transform="rotate(${(a * 360).toFixed(0)} ${x} ${y})"/>`,
};

export function overlaySvg(root, entry) {
  if (entry.svg) return readSvg(root, entry.svg);
  const random = seeded(entry.seed || 7);
  const marks = [];
  for (let i = 0; i < entry.count; i++) {
    // Marks keep to the edges, away from the face.
    let x, y;
    do { x = random() * 1080; y = random() * 1080; } while (entry.edges && Math.hypot((x - 560) / 1.0, (y - 520) / 1.25) < 330);
    const r = entry.size[0] + random() * (entry.size[1] - entry.size[0]);
    const c = entry.colors[i % entry.colors.length];
    marks.push(MARKS[entry.mark](+x.toFixed(1), +y.toFixed(1), +r.toFixed(1), c, random()));
  }
  return doc(marks.join(''));
}

export function overlayJob(root, entry, { sprite, icon, preview = true }) {
  const art = overlaySvg(root, entry);
  const renders = { O: art, I: doc(`<rect width="1080" height="1080" fill="#cfe3ee"/>` + dollPreview(root, 'female') + innerSvg(art)) };
  const outputs = [
    { path: `Resources/${sprite}.png`, image: 'O' },
    { path: `Resources/${icon}.png`, image: preview ? 'I' : 'O', crop: entry.iconCrop || [60, 60, 960, 240] },
  ];
  return { name: `overlay ${sprite}`, renders, outputs };
}
