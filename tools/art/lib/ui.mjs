// The app's own chrome: category icons, line icons and their round buttons, and the pictures
// drawn at their final size (highlights, check marks, arrows, cards, popup, loading view, rate
// prompt). Sources live under assets/svg/ui; every sprite keeps its full canvas (no trim), so
// a layout can size an element from its sprite.
import fs from 'node:fs';
import path from 'node:path';

export const UI_INK = '#2B2B33';
export const UI_ACCENT = '#FF7A6B';
const RIM = '#E8E1D8';

const svgFiles = (dir) => fs.existsSync(dir)
  ? fs.readdirSync(dir).filter((f) => f.endsWith('.svg')).sort().map((f) => f.slice(0, -4))
  : [];

// A 96-unit glyph document placed as a nested picture of the given size at (x, y).
function nested(glyph, ink, x, y, size) {
  return glyph.replaceAll('__INK__', ink).replace(/^[\s\S]*?<svg/, '<svg')
    .replace(/\swidth="96"\s+height="96"/, ` x="${x}" y="${y}" width="${size}" height="${size}"`)
    .replace(' xmlns="http://www.w3.org/2000/svg"', '');
}

const canvas = (size, body) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}" fill="none">${body}</svg>`;

// A round button of 160 units: a white disc with a rim and an ink glyph, or, selected, an
// accent disc with a white glyph.
export function roundButton(glyph, selected) {
  const disc = selected
    ? `<circle cx="80" cy="84" r="74" fill="${UI_ACCENT}" fill-opacity="0.25"/><circle cx="80" cy="80" r="74" fill="${UI_ACCENT}"/>`
    : `<circle cx="80" cy="84" r="74" fill="${UI_INK}" fill-opacity="0.06"/><circle cx="80" cy="80" r="74" fill="#FFFFFF" stroke="${RIM}" stroke-width="3"/>`;
  return canvas(160, disc + nested(glyph, selected ? '#FFFFFF' : UI_INK, 24, 24, 112));
}

function job(name, renders, outputs) {
  return { name: `ui ${name}`, renders, outputs: outputs.map((o) => ({ ...o, trim: false })) };
}

export function uiJobs(assetsRoot) {
  const root = path.join(assetsRoot, 'svg', 'ui');
  const read = (...parts) => fs.readFileSync(path.join(root, ...parts), 'utf8');
  const out = 'Resources/Art/UI';
  const jobs = [];
  for (const name of svgFiles(path.join(root, 'categories'))) {
    const glyph = read('categories', `${name}.svg`);
    jobs.push(job(`category ${name}`, { U: roundButton(glyph, false), S: roundButton(glyph, true) }, [
      { path: `${out}/Categories/${name}_unselected.png`, image: 'U' },
      { path: `${out}/Categories/${name}_selected.png`, image: 'S' },
    ]));
  }
  for (const name of svgFiles(path.join(root, 'icons'))) {
    const glyph = read('icons', `${name}.svg`);
    // The tool wants every render of a job at one size.
    jobs.push(job(`icon ${name}`, {
      K: canvas(120, nested(glyph, UI_INK, 0, 0, 120)), W: canvas(120, nested(glyph, '#FFFFFF', 0, 0, 120)),
    }, [
      { path: `${out}/Icons/${name}.png`, image: 'K' },
      { path: `${out}/Icons/${name}_white.png`, image: 'W' },
    ]));
    jobs.push(job(`icon button ${name}`, { B: roundButton(glyph, false), A: roundButton(glyph, true) }, [
      { path: `${out}/Buttons/${name}_button.png`, image: 'B' },
      { path: `${out}/Buttons/${name}_button_selected.png`, image: 'A' },
    ]));
  }
  const pictures = path.join(root, 'pictures');
  for (const folder of fs.existsSync(pictures) ? fs.readdirSync(pictures).sort() : []) {
    for (const name of svgFiles(path.join(pictures, folder))) {
      jobs.push(job(`picture ${folder}/${name}`, { P: read('pictures', folder, `${name}.svg`) },
        [{ path: `${out}/${folder}/${name}.png`, image: 'P' }]));
    }
  }
  return jobs;
}
