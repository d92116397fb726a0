// Small colour helpers for deriving the shading roles of a colour from its main tone.
export function hex(value) {
  const v = value.replace('#', '');
  return [0, 2, 4].map((i) => parseInt(v.slice(i, i + 2), 16));
}
export const toHex = (rgb) => '#' + rgb.map((c) => Math.round(Math.max(0, Math.min(255, c))).toString(16).padStart(2, '0')).join('');
export const mix = (a, b, t) => a.map((c, i) => Math.round(c + (b[i] - c) * t));
export const darken = (c, t) => mix(c, [0, 0, 0], t);
export const lighten = (c, t) => mix(c, [255, 255, 255], t);
export const rgba8 = (c, a = 255) => ({ r: c[0], g: c[1], b: c[2], a });
export const rgbaF = (c, a = 1) => ({ r: +(c[0] / 255).toFixed(4), g: +(c[1] / 255).toFixed(4), b: +(c[2] / 255).toFixed(4), a });
