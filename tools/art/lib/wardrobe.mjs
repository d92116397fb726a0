// Clothes drawn from the bust's own outline: outfits, sweaters over them and the tintable
// special earrings. A garment is a primary zone (its body), a secondary zone (collars, bands,
// panels) and fixed details on top; each zone is split into the tint roles from four renders.
import * as L from './lorelei.mjs';
import { HEADS, innerSvg, readSvg } from './families.mjs';

const W = '#ffffff', K = '#000000';
export const TINT2 = '__TINT2__';

// Where each bust's neckline may start and end, how far a collar may climb the neck, and
// where the head's neck ends on each side where a turtleneck's collar starts.
export const BUSTS = {
  female: { l: [395, 757], r: [676, 740], cx: 540, tl: 432, tr: 650, sl: 170, sr: 900, neck: [426, 656] },
  male: { l: [388, 770], r: [706, 757], cx: 548, tl: 438, tr: 646, sl: 110, sr: 960, neck: [434, 638] },
};

export function bodyPath(root, gender) {
  const svg = readSvg(root, `body/${gender}.svg`);
  return svg.match(/<path d="([^"]+)" fill="__TINT__"/)[1];
}

const pt = (p) => `${p[0]} ${p[1]}`;

// The curve from the left neckline point to the right one.
function neckline(kind, b) {
  const [l, r] = [b.l, b.r];
  switch (kind) {
    case 'scoop': return `C ${l[0] + 20} ${l[1] + 150} ${r[0] - 20} ${r[1] + 150} ${pt(r)}`;
    case 'v': return `L ${b.cx} ${l[1] + 130} L ${pt(r)}`;
    case 'deepv': return `L ${b.cx} ${l[1] + 200} L ${pt(r)}`;
    case 'square': return `L ${l[0] + 14} ${l[1] + 105} L ${r[0] - 14} ${r[1] + 110} L ${pt(r)}`;
    case 'boat': return `C ${l[0] + 50} ${l[1] + 28} ${r[0] - 50} ${r[1] + 30} ${pt(r)}`;
    default: return `C ${l[0] + 35} ${l[1] + 58} ${r[0] - 35} ${r[1] + 62} ${pt(r)}`;
  }
}

// The garment's outline, drawn well past the bust and clipped to it.
export function garmentRegion(cut, b) {
  const top = 560;
  if (cut.neck === 'turtle') {
    return `M -40 1120 L -40 ${top} L ${b.tl} ${top} L ${b.tl} 702 C ${b.tl + 60} 724 ${b.tr - 60} 724 ${b.tr} 700 L ${b.tr} ${top} L 1120 ${top} L 1120 1120 Z`;
  }
  if (cut.straps) {
    // Straps leave the outer shoulders bare.
    const l = [b.l[0] + 58, b.l[1] + 4], r = [b.r[0] - 52, b.r[1] + 4];
    const inner = { ...b, l, r };
    return `M -40 1120 L -40 1000 C ${b.sl - 60} 990 ${b.sl + 120} 960 ${b.l[0] + 6} ${b.l[1] + 20} L ${pt(l)} ${neckline(cut.neck, inner)} ` +
      `L ${b.r[0] - 4} ${b.r[1] + 22} C ${b.sr - 120} 960 ${b.sr + 60} 990 1120 1000 L 1120 1120 Z`;
  }
  if (cut.open) {
    // An open front: two panels leave the middle to the garment underneath.
    const gap = cut.open;
    const left = `M -40 1120 L -40 ${top} L ${b.l[0]} ${top} L ${pt(b.l)} C ${b.l[0] + 40} ${b.l[1] + 120} ${b.cx - gap - 30} 900 ${b.cx - gap} 1120 Z`;
    const right = `M 1120 1120 L 1120 ${top} L ${b.r[0]} ${top} L ${pt(b.r)} C ${b.r[0] - 40} ${b.r[1] + 120} ${b.cx + gap + 30} 900 ${b.cx + gap} 1120 Z`;
    return `${left} ${right}`;
  }
  return `M -40 1120 L -40 ${top} L ${b.l[0]} ${top} L ${pt(b.l)} ${neckline(cut.neck, b)} L ${b.r[0]} ${top} L 1120 ${top} L 1120 1120 Z`;
}

const inkStroke = (w) => `stroke="__INK__" stroke-width="${w}" stroke-linejoin="round" stroke-linecap="round"`;

// Secondary shapes: each is drawn in the second tint with its own ink rim.
function secondaryMarkup(kind, cut, b) {
  const t2 = `fill="${TINT2}" ${inkStroke(6)}`;
  switch (kind) {
    case 'band': {
      // A rib along the neckline: a wide stroke of the second tint over a wider ink one.
      if (cut.neck === 'turtle') {
        // The collar wraps the head's neck, which is wider than the bust's: it is drawn over
        // the bust's outline (see garmentSvg), from the neck's sides down to the neckline's
        // ends on the shoulders, so no skin shows between the collar and the body.
        return `<path d="M ${b.neck[0]} 702 C ${b.tl + 60} 726 ${b.tr - 60} 726 ${b.neck[1]} 700 L ${b.r[0]} ${b.r[1] + 14} C ${b.tr - 60} 800 ${b.tl + 60} 800 ${b.l[0]} ${b.l[1] + 14} Z" ${t2}/>`;
      }
      const d = `M ${pt(b.l)} ${neckline(cut.neck, b)}`;
      return `<path d="${d}" fill="none" stroke="__INK__" stroke-width="50" stroke-linejoin="round"/><path d="${d}" fill="none" stroke="${TINT2}" stroke-width="38" stroke-linejoin="round"/>`;
    }
    case 'stripes':
      return [850, 930, 1010].map((y) => `<rect x="-40" y="${y}" width="1160" height="38" ${t2}/>`).join('');
    case 'yoke':
      return `<path d="M -40 500 L 1120 500 L 1120 880 C 800 915 300 915 -40 880 Z" ${t2}/>`;
    case 'pocket': {
      // On an open front the pocket moves out onto the panel.
      const x = b.cx + (cut.open ? cut.open + 80 : 70);
      return `<rect x="${x}" y="900" width="110" height="96" rx="12" ${t2}/><path d="M ${x} 926 L ${x + 110} 926" ${inkStroke(5)} fill="none"/>`;
    }
    case 'sleeves':
      return `<path d="M -40 500 L ${b.l[0] - 10} 500 L ${b.l[0] - 10} ${b.l[1] + 6} C ${b.l[0] - 60} ${b.l[1] + 120} ${b.sl + 90} 930 ${b.sl + 70} 1120 L -40 1120 Z" ${t2}/>` +
        `<path d="M 1120 500 L ${b.r[0] + 10} 500 L ${b.r[0] + 10} ${b.r[1] + 6} C ${b.r[0] + 60} ${b.r[1] + 120} ${b.sr - 90} 930 ${b.sr - 70} 1120 L 1120 1120 Z" ${t2}/>`;
    case 'bib': {
      const x0 = b.cx - 130, x1 = b.cx + 130;
      return `<path d="M ${x0} 1120 L ${x0} 915 L ${x1} 915 L ${x1} 1120 Z" ${t2}/>` +
        `<path d="M ${x0 + 6} 920 L ${b.l[0] - 20} ${b.l[1] + 30} L ${b.l[0] + 30} ${b.l[1] + 10} L ${x0 + 56} 920 Z" ${t2}/>` +
        `<path d="M ${x1 - 6} 920 L ${b.r[0] + 20} ${b.r[1] + 30} L ${b.r[0] - 30} ${b.r[1] + 10} L ${x1 - 56} 920 Z" ${t2}/>`;
    }
    case 'placket':
      return `<rect x="${b.cx - 24}" y="780" width="48" height="360" ${t2}/>`;
    case 'heart':
      return `<path d="M ${b.cx} 1010 C ${b.cx - 90} 950 ${b.cx - 80} 880 ${b.cx - 36} 880 C ${b.cx - 12} 880 ${b.cx} 900 ${b.cx} 915 C ${b.cx} 900 ${b.cx + 12} 880 ${b.cx + 36} 880 C ${b.cx + 80} 880 ${b.cx + 90} 950 ${b.cx} 1010 Z" ${t2}/>`;
    case 'star': {
      const points = [];
      for (let i = 0; i < 10; i++) {
        const a = -Math.PI / 2 + i * Math.PI / 5, radius = i % 2 ? 34 : 78;
        points.push(`${(b.cx + radius * Math.cos(a)).toFixed(1)} ${(950 + radius * Math.sin(a)).toFixed(1)}`);
      }
      return `<path d="M ${points.join(' L ')} Z" ${t2}/>`;
    }
    case 'collar': {
      const y = b.l[1], yr = b.r[1];
      return `<path d="M ${b.l[0] - 8} ${y - 8} L ${b.cx - 8} ${y + 74} L ${b.l[0] + 62} ${y + 112} Z" ${t2}/>` +
        `<path d="M ${b.r[0] + 8} ${yr - 8} L ${b.cx + 8} ${yr + 84} L ${b.r[0] - 62} ${yr + 122} Z" ${t2}/>`;
    }
    case 'lapels': {
      const gap = cut.open || 60;
      return `<path d="M ${b.l[0] - 4} ${b.l[1] - 6} C ${b.l[0] + 30} ${b.l[1] + 80} ${b.cx - gap - 40} 860 ${b.cx - gap - 10} 960 L ${b.cx - gap - 110} 880 L ${b.l[0] - 30} ${b.l[1] + 70} Z" ${t2}/>` +
        `<path d="M ${b.r[0] + 4} ${b.r[1] - 6} C ${b.r[0] - 30} ${b.r[1] + 80} ${b.cx + gap + 40} 860 ${b.cx + gap + 10} 960 L ${b.cx + gap + 110} 880 L ${b.r[0] + 30} ${b.r[1] + 70} Z" ${t2}/>`;
    }
    case 'hood': {
      // The hood lies rolled round the neckline, thick enough to read over the shoulders.
      const d = `M ${b.l[0] - 30} ${b.l[1] + 30} C ${b.l[0] + 20} ${b.l[1] + 70} ${b.r[0] - 20} ${b.r[1] + 76} ${b.r[0] + 30} ${b.r[1] + 30}`;
      return `<path d="${d}" fill="none" stroke="__INK__" stroke-width="76" stroke-linecap="round"/><path d="${d}" fill="none" stroke="${TINT2}" stroke-width="64" stroke-linecap="round"/>` +
        `<path d="M ${b.cx - 60} ${b.l[1] + 40} C ${b.cx - 20} ${b.l[1] + 56} ${b.cx + 20} ${b.l[1] + 56} ${b.cx + 60} ${b.r[1] + 44}" ${inkStroke(5)} fill="none"/>`;
    }
    case 'hem':
      return `<rect x="-40" y="1040" width="1160" height="80" ${t2}/>`;
    default:
      return '';
  }
}

// Fixed-colour details, drawn on top of both zones.
function stillMarkup(kind, cut, b) {
  const button = (x, y, r = 10) => `<circle cx="${x}" cy="${y}" r="${r}" fill="#f4efe4" ${inkStroke(4)}/><circle cx="${x - 3}" cy="${y}" r="1.8" fill="__INK__"/><circle cx="${x + 3}" cy="${y}" r="1.8" fill="__INK__"/>`;
  switch (kind) {
    case 'buttons': return [860, 940, 1020].map((y) => button(b.cx, y)).join('');
    case 'sidebuttons': {
      const gap = (cut.open || 60) + 26;
      return [900, 990].map((y) => button(b.cx - gap - 12, y, 11)).join('');
    }
    case 'zip': return `<path d="M ${b.cx} ${b.l[1] + 40} L ${b.cx} 1120" stroke="#b8b8c0" stroke-width="8" fill="none"/><rect x="${b.cx - 9}" y="${b.l[1] + 44}" width="18" height="34" rx="5" fill="#d9d9e0" ${inkStroke(4)}/>`;
    case 'bibbuttons': return button(b.cx - 110, 935, 13) + button(b.cx + 110, 935, 13);
    case 'badge': return `<circle cx="${b.cx - 150}" cy="920" r="26" fill="#f2c14e" ${inkStroke(5)}/><path d="M ${b.cx - 160} 920 L ${b.cx - 150} 932 L ${b.cx - 136} 908" ${inkStroke(5)} fill="none"/>`;
    case 'drawstrings': return `<path d="M ${b.cx - 40} ${b.l[1] + 30} L ${b.cx - 48} ${b.l[1] + 150} M ${b.cx + 40} ${b.r[1] + 36} L ${b.cx + 46} ${b.r[1] + 156}" stroke="#f4efe4" stroke-width="9" stroke-linecap="round" fill="none"/><circle cx="${b.cx - 48}" cy="${b.l[1] + 156}" r="7" fill="#d9d9e0" ${inkStroke(3)}/><circle cx="${b.cx + 46}" cy="${b.r[1] + 162}" r="7" fill="#d9d9e0" ${inkStroke(3)}/>`;
    case 'bow': return `<path d="M ${b.cx} 800 L ${b.cx - 46} 776 L ${b.cx - 46} 826 Z M ${b.cx} 800 L ${b.cx + 46} 776 L ${b.cx + 46} 826 Z" fill="#c63d5a" ${inkStroke(5)}/><circle cx="${b.cx}" cy="800" r="11" fill="#c63d5a" ${inkStroke(5)}/>`;
    default: return '';
  }
}

// Seams and folds in ink that belong to the primary zone.
function seamMarkup(cut, b) {
  const lines = [];
  if (cut.folds !== false) {
    lines.push(`M ${b.cx - 170} 1000 C ${b.cx - 160} 1040 ${b.cx - 150} 1080 ${b.cx - 156} 1120`);
    lines.push(`M ${b.cx + 190} 1010 C ${b.cx + 180} 1050 ${b.cx + 176} 1090 ${b.cx + 182} 1120`);
  }
  if (cut.quilt) for (const y of [860, 940, 1020]) lines.push(`M -40 ${y} C 300 ${y + 14} 760 ${y + 14} 1120 ${y}`);
  return lines.length ? `<path d="${lines.join(' ')}" ${inkStroke(4)} fill="none" opacity="0.8"/>` : '';
}

// Three documents: the two zones with their ink, and the fixed details on their own.
export function garmentSvg(root, gender, design) {
  const b = BUSTS[gender];
  const body = bodyPath(root, gender);
  const region = garmentRegion(design, b);
  const defs = `<defs><clipPath id="bust"><path d="${body}"/></clipPath><clipPath id="cloth"><path d="${region}"/></clipPath></defs>`;
  const insideCloth = design.secondaryOver ? '' : ' clip-path="url(#cloth)"';
  // A turtleneck's collar is the one shape that leaves the bust: it covers the whole neck.
  const overBust = (kind) => kind === 'band' && design.neck === 'turtle';
  const secondary = [].concat(design.secondary || []);
  const markup = (kinds) => kinds.map((kind) => secondaryMarkup(kind, design, b)).join('');
  const zones = `<g clip-path="url(#bust)"><path d="${region}" fill="__TINT__"/>` +
    `<g${insideCloth}>${markup(secondary.filter((kind) => !overBust(kind)))}</g>` +
    `<g clip-path="url(#cloth)">${seamMarkup(design, b)}</g>` +
    `<path d="${region}" fill="none" ${inkStroke(8)}/></g>${markup(secondary.filter(overBust))}`;
  const still = stillMarkup(design.still, design, b);
  const frame = (inner) => `<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1080" viewBox="0 0 1080 1080" fill="none">${defs}${inner}</svg>`;
  return { zones: frame(zones), still: still ? frame(`<g clip-path="url(#bust)">${still}</g>`) : null, frame };
}

export const paint3 = (svg, a, b2, ink) => svg.replaceAll(TINT2, b2).replaceAll('__TINT__', a).replaceAll('__INK__', ink);

const ch = (out, image, c = 'a') => ({ out, op: 'channel', image, ch: c });
const op = (out, name, args) => ({ out, op: name, ...args });

// Role planes of one zone (prefix z) with silhouette plane m and ink share k.
function zoneSteps(z, m, ink, under) {
  return [
    op(`${z}m`, 'div', { a: m, b: under }),
    // The head's shadow falls on the collar; the garment's own edges shade inwards.
    op(`${z}h0`, 'mul', { a: 'headsh', b: m }),
    op(`${z}s0`, 'shift', { a: 'cloth', dx: -10, dy: -16 }), op(`${z}s1`, 'blur', { a: `${z}s0`, r: 6 }),
    op(`${z}s2`, 'invert', { a: `${z}s1` }), op(`${z}s3`, 'mul', { a: m, b: `${z}s2` }),
    op(`${z}sh`, 'max', { a: `${z}h0`, b: `${z}s3` }),
    // Darker towards the bottom of the zone, a highlight along its upper edges.
    op(`${z}d0`, 'ramp', { a: m, dir: 'd', from: 0.6, to: 1.0 }), op(`${z}dk`, 'mul', { a: m, b: `${z}d0` }),
    op(`${z}l0`, 'shift', { a: m, dx: 5, dy: 12 }), op(`${z}l1`, 'blur', { a: `${z}l0`, r: 4 }),
    op(`${z}l2`, 'invert', { a: `${z}l1` }), op(`${z}l3`, 'erode', { a: m, r: 3 }), op(`${z}hl`, 'mul', { a: `${z}l3`, b: `${z}l2` }),
    op(`${z}t0`, 'stripes', { period: 9, line: 3, angle: 80 }), op(`${z}t1`, 'blur', { a: `${z}t0`, r: 1 }),
    op(`${z}tx`, 'mul', { a: `${z}t1`, b: `${z}m` }),
    op(`${z}u0`, 'stripes', { period: 13, line: 3, angle: 10 }), op(`${z}mt`, 'mul', { a: `${z}u0`, b: `${z}m` }),
    op(`${z}o`, 'mul', { a: ink, b: 'one' }),
  ];
}

// Planes shared by every garment job: the split, the zones' ink shares and the skin shadow.
function garmentSteps() {
  return [
    ch('pw', 'P', 'g'), ch('sw', 'S', 'g'), ch('kw', 'K', 'g'), ch('bg', 'B', 'g'), ch('cloth', 'B'),
    op('wp', 'sub', { a: 'pw', b: 'bg' }), op('ws', 'sub', { a: 'sw', b: 'bg' }), op('k', 'sub', { a: 'kw', b: 'bg' }),
    op('nk', 'invert', { a: 'k' }), op('one', 'const', { v: 1 }),
    // Ink touching the secondary zone is drawn with it, above the primary zone's layers.
    op('snear0', 'threshold', { a: 'ws', t: 0.02, w: 0.02 }), op('snear', 'dilate', { a: 'snear0', r: 9 }),
    op('ks', 'mul', { a: 'k', b: 'snear' }), op('kp', 'sub', { a: 'k', b: 'ks' }),
    ch('head', 'H'), op('hs0', 'shift', { a: 'head', dx: 4, dy: 26 }), op('hs1', 'blur', { a: 'hs0', r: 10 }),
    op('headsh', 'sub', { a: 'hs1', b: 'head' }),
    // The secondary shapes lie on the primary fill: the primary layer is the fill's whole
    // coverage under them, w / (1 - ink - secondary), so drawing one over the other adds up.
    op('nks', 'sub', { a: 'nk', b: 'ws' }),
    ...zoneSteps('p', 'wp', 'kp', 'nks'), ...zoneSteps('s', 'ws', 'ks', 'nk'),
    // The garment's shadow on the skin above it, and the secondary zone's on the primary.
    ch('skinm', 'M'), op('ck0', 'shift', { a: 'cloth', dx: 0, dy: -12 }), op('ck1', 'blur', { a: 'ck0', r: 9 }),
    op('ck2', 'sub', { a: 'ck1', b: 'cloth' }), op('skinsh', 'mul', { a: 'ck2', b: 'skinm' }),
    op('ss0', 'shift', { a: 'ws', dx: 3, dy: 9 }), op('ss1', 'blur', { a: 'ss0', r: 5 }), op('ss2', 'sub', { a: 'ss1', b: 'ws' }),
    op('secsh', 'mul', { a: 'ss2', b: 'wp' }),
  ];
}

// Every picture path the outfit rules give an asset (the same rules the app applies).
export function outfitPaths(entry) {
  const n = entry.name, f = entry.folder || 'Outfits';
  const p = `Art/${f}/${n}/`;
  const a = `${p}${n}_primary/${n}_primary`, s = `${p}${n}_secondary/${n}_secondary`;
  let skin = entry.multiplyInsteadOfSkin ? `${p}${n}_multiply` : `${p}${n}_skin`;
  if (entry.customSkin) skin = `Art/Outfits/${entry.customSkin}_skin`;
  return {
    icon: entry.customIcon ? `Art/Outfits/${entry.customIcon}_icon` : `${p}${n}_icon`,
    skin, still: entry.customStill ? `Art/Outfits/${entry.customStill}_still` : `${p}${n}_still`,
    softlight: `${p}${n}_softlight`,
    main: `${a}_main`, shadows: `${a}_shadows`, darker: `${a}_darker`, highlights: `${a}_highlights`,
    outlines: `${a}_outlines`, texture: `${a}_texture`, multiplyTexture: `${a}_multiply_texture`,
    sSkin: `${s}_skin`, sMain: `${s}_main`, sShadows: `${s}_shadows`, sDarker: `${s}_darker`, sHighlights: `${s}_highlights`,
    sOutlines: `${s}_outlines`, sTexture: `${s}_texture`, sMultiplyTexture: `${s}_multiply_texture`, sStill: `${s}_still`,
  };
}

const SKIN_SHADOW = [150, 108, 104];

export function garmentJob(root, entry, preview) {
  const gender = entry.gender;
  const { zones, still } = garmentSvg(root, gender, entry.design);
  const heads = HEADS[gender];
  const bodyInner = innerSvg(readSvg(root, `body/${gender}.svg`));
  const headSvg = (tint, ink) => L.paint(L.frameSvg(L.headPart(heads.head, heads.nose)), tint, ink);
  const bustSvg = (tint, ink) => L.paint(`<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1080" viewBox="0 0 1080 1080" fill="none">${bodyInner}<g transform="${L.DOLL_TRANSFORM}">${L.headPart(heads.head, heads.nose)}</g></svg>`, tint, ink);
  const renders = {
    P: paint3(zones, W, K, K), S: paint3(zones, K, W, K), K: paint3(zones, K, K, W), B: paint3(zones, K, K, K),
    H: headSvg(W, W), M: bustSvg(W, W),
  };
  const icon = (svg) => svg.replace(/^<svg[^>]*>/, '').replace(/<\/svg>$/, '');
  // The button is twice as wide as high: the bust's lower half fills the middle of the icon.
  renders.I = `<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1080" viewBox="0 0 1080 1080" fill="none">` +
    `<defs><clipPath id="icon"><rect x="40" y="655" width="1000" height="440"/></clipPath></defs>` +
    `<g transform="translate(0 270) scale(1.125) translate(-60 -640)"><g clip-path="url(#icon)">` +
    L.paint(icon(bustSvg('#f3d3bd', K)), '#f3d3bd', K) + icon(paint3(zones, preview[0], preview[1], K)) +
    (still ? icon(L.paint(still, W, K)) : '') + '</g></g></svg>';
  if (still) renders.T = L.paint(still, W, K);
  const paths = outfitPaths(entry);
  const out = (p, options) => ({ path: `Resources/${p}.png`, ...options });
  const outputs = [
    out(paths.main, { alpha: 'pm' }),
    out(paths.shadows, { alpha: 'psh', opacity: 0.55 }),
    out(paths.darker, { alpha: 'pdk', opacity: 0.45 }),
    out(paths.highlights, { alpha: 'phl', opacity: 0.35 }),
    out(paths.outlines, { alpha: 'po' }),
    out(paths.softlight, { alpha: 'ptx', opacity: 0.22 }),
    out(paths.texture, { alpha: 'ptx', opacity: 0.22 }),
    out(paths.multiplyTexture, { alpha: 'pmt', color: [214, 206, 206], opacity: 0.5 }),
    out(paths.sMain, { alpha: 'sm', optional: true }),
    out(paths.sShadows, { alpha: 'ssh', opacity: 0.55, optional: true }),
    out(paths.sDarker, { alpha: 'sdk', opacity: 0.45, optional: true }),
    out(paths.sHighlights, { alpha: 'shl', opacity: 0.35, optional: true }),
    out(paths.sOutlines, { alpha: 'so', optional: true }),
    out(paths.sTexture, { alpha: 'stx', opacity: 0.22, optional: true }),
    out(paths.sMultiplyTexture, { alpha: 'smt', color: [214, 206, 206], opacity: 0.5, optional: true }),
    out(paths.sSkin, { alpha: 'secsh', color: SKIN_SHADOW, opacity: 0.5, optional: true }),
    out(paths.icon, { image: 'I', crop: [0, 0, 1080, 180] }),
  ];
  // A garment that borrows another's skin shadow or details leaves those files to it.
  if (!entry.customSkin) outputs.push(out(paths.skin, { alpha: 'skinsh', color: SKIN_SHADOW, opacity: 0.55 }));
  // Details sewn on the secondary zone (a bib's buttons) go with it; the others on top of all.
  if (still && entry.design.stillSecondary) outputs.push(out(paths.sStill, { image: 'T' }));
  else if (still && !entry.customStill) outputs.push(out(paths.still, { image: 'T' }));
  return { name: `garment ${entry.folder || 'Outfits'}/${entry.name}`, renders, steps: garmentSteps(), outputs };
}

// Details shared by several garments through a custom still name.
export function sharedStillJob(root, gender, design, resourcePath) {
  const { still } = garmentSvg(root, gender, design);
  return {
    name: `shared still ${resourcePath}`,
    renders: { T: L.paint(still, W, K) },
    outputs: [{ path: `Resources/${resourcePath}.png`, image: 'T' }],
  };
}

export function garmentCheckJob(root, entry, colors) {
  const { zones } = garmentSvg(root, entry.gender, entry.design);
  return {
    name: `garment check ${entry.name}`,
    renders: { R: paint3(zones, colors[0], colors[1], K) },
    outputs: [{ path: `Checks/split_reference_${entry.name}_${colors.map((c) => c.slice(1)).join('_')}.png`, image: 'R', trim: false }],
  };
}
