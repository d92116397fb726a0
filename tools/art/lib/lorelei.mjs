// Isolates parts of the CC0 avatar design and places them in the 1080 x 1080 doll frame.
import * as lorelei from '@dicebear/lorelei';

// The package exports only its assembled avatar; the parts are read from its component files.
const componentsUrl = new URL('../node_modules/@dicebear/lorelei/lib/components/index.js', import.meta.url);
const { hair, head, nose, eyes, eyebrows, mouth, beard } = await import(componentsUrl.href);

export const FRAME = 1080;
// The design's own 980-unit square is scaled and moved so the head sits in the upper two
// thirds and our shoulders fill the bottom of the frame.
export const DOLL_TRANSFORM = 'translate(112 20) scale(0.9) translate(10 -60)';
export const TINT = '__TINT__';
export const INK = '__INK__';

const HEAD_MARK = '<!--head-->';
const none = () => '';

function call(table, variant, components, colors) {
  const part = table[variant];
  if (!part) throw new Error(`unknown design part ${variant}`);
  return part(components, colors);
}

const TINT_COLORS = new Proxy({}, { get: () => TINT });

// Hair is drawn as its back part, then the head, then its front part; a marker head splits it.
export function hairParts(variant) {
  const svg = call(hair, variant, { head: { value: () => HEAD_MARK } }, TINT_COLORS);
  const at = svg.indexOf(HEAD_MARK);
  return { back: svg.slice(0, at), front: svg.slice(at + HEAD_MARK.length) };
}

export function headPart(variant, noseVariant) {
  const components = { nose: noseVariant ? { value: (c, k) => call(nose, noseVariant, c, k) } : undefined };
  const colors = { skin: TINT, nose: INK };
  return call(head, variant, components, colors).replaceAll('fill="#000"', `fill="${INK}"`);
}

export const eyesPart = (v) => call(eyes, v, {}, { eyes: INK }).replaceAll('fill="#fff"', `fill="${TINT}"`);
export const browsPart = (v) => call(eyebrows, v, {}, { eyebrows: TINT });
export const mouthPart = (v) => call(mouth, v, {}, { mouth: INK });
export const beardPart = (v) => call(beard, v, {}, { hair: TINT });

export const variants = (key) => lorelei.schema.properties[key].items.enum.slice().sort();

// A full-frame SVG document around fragments given in the design's coordinates.
export function frameSvg(fragment, { extraFrame = '' } = {}) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${FRAME}" height="${FRAME}" viewBox="0 0 ${FRAME} ${FRAME}" fill="none">` +
    `${extraFrame}<g transform="${DOLL_TRANSFORM}">${fragment}</g></svg>`;
}

export function paint(svg, tint, ink) {
  return svg.replaceAll(TINT, tint).replaceAll(INK, ink);
}
