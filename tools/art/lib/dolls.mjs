// The template dolls (what a new doll starts from) and the editor's default dolls, written as
// run-time doll data assets from assets/catalog/dolls.json.
//
// A doll's feature slots name other data assets by resource path. Every named asset must be
// one the build writes, of the kind the slot holds, offered to the doll's gender: a typo or a
// renamed asset fails the build instead of shipping a doll the app cannot convert.
// The dolls carry no `_id`: a new doll gets its id when it is first saved, and a template with
// an id would make every doll started from it overwrite the same record.

const SLOT_KINDS = {
  _skin: 'SkinScriptableObject', _eyes: 'EyesScriptableObject', _eyelashes: 'EyelashesScriptableObject',
  _eyebrowsStyle: 'EyebrowsStyleScriptableObject', _eyebrowsColor: 'EyebrowsColorScriptableObject',
  _mouth: 'MouthScriptableObject', _hairstyle: 'HairstyleScriptableObject', _hairstyleColor: 'HairstyleColorScriptableObject',
  _outfit: 'OutfitScriptableObject', _outfitColor: 'OutfitColorScriptableObject', _sweater: 'OutfitScriptableObject',
  _sweaterColor: 'OutfitColorScriptableObject', _freckles: 'FrecklesScriptableObject', _glasses: 'GlassesScriptableObject',
  _necklace: 'NecklaceScriptableObject', _earrings: 'EarringsScriptableObject', _funFilter: 'FunFilterScriptableObject',
  _background: 'BackgroundScriptableObject', _beard: 'BeardScriptableObject', _beardColor: 'HairstyleColorScriptableObject',
  _secondaryOutfitColor: 'OutfitColorScriptableObject', _secondarySweaterColor: 'OutfitColorScriptableObject',
  _hatColor: 'OutfitColorScriptableObject', _specialEarring: 'OutfitScriptableObject',
  _specialEarringColor: 'OutfitColorScriptableObject', _glassesShadeColor: 'ShadeColorScriptableObject',
  _leftEye: 'EyesScriptableObject', _rightEye: 'EyesScriptableObject',
  _holidayFilter: 'HolidayFilterScriptableObject', _mask: 'MaskScriptableObject',
};

// Slots whose asset is shown regardless of the gender flags: the beard panel hands every doll
// that is not male its default beard, and colours are offered to both genders by their panels.
const GENDER_FREE = new Set(['_beard', '_beardColor']);

const VALUE_DEFAULTS = {
  _dollName: 'My Doll', _picture: '', _necklaceBelow: false, _moles: [], _frecklesMaskActive: false,
  _frecklesTransparency: 1, _frecklesMaskTransparency: 0, _usingCustomBackground: false, _customBackgroundPath: '',
  _customBackgroundScale: { x: 1, y: 1, z: 1 }, _customBackgroundPosition: { x: 0, y: 0, z: 0 },
  _customBackgroundSizeDelta: { x: 0, y: 0, z: 0 }, _backgroundBlur: 1, _backgroundRotation: 0,
  _usingSpecialEarring: false, _glassesShadeTransparency: 0.5,
};

export const DOLL_SLOTS = Object.keys(SLOT_KINDS);

// Returns { relativePath: object } for every doll. `assets` is every other data asset the
// build writes ({ "Resources/<path>.json": object }).
export function buildDolls(dolls, assets) {
  const out = {};
  const byPath = new Map();
  for (const entry of dolls) byPath.set(entry.doll, entry);
  const slotsOf = (entry, seen = new Set()) => {
    if (seen.has(entry.doll)) throw new Error(`doll ${entry.doll}: "like" loops`);
    seen.add(entry.doll);
    const parent = entry.like ? byPath.get(entry.like) : null;
    if (entry.like && !parent) throw new Error(`doll ${entry.doll}: "like" names no doll ${entry.like}`);
    const inherited = parent ? slotsOf(parent, seen) : { slots: {}, values: {}, gender: undefined };
    return {
      gender: entry.gender || inherited.gender,
      slots: { ...inherited.slots, ...(entry.slots || {}) },
      values: { ...inherited.values, ...(entry.values || {}) },
    };
  };
  for (const entry of dolls) {
    const { gender, slots, values } = slotsOf(entry);
    if (gender !== 'female' && gender !== 'male') throw new Error(`doll ${entry.doll}: gender must be female or male`);
    const object = { type: 'DollScriptableObject', _dollGender: gender === 'male' ? 1 : 0, _id: '' };
    for (const [key, value] of Object.entries({ ...VALUE_DEFAULTS, ...values })) object[key] = value;
    for (const [slot, target] of Object.entries(slots)) {
      const kind = SLOT_KINDS[slot];
      if (!kind) throw new Error(`doll ${entry.doll}: ${slot} is not a feature slot`);
      const asset = assets[`Resources/${target}.json`];
      if (!asset) throw new Error(`doll ${entry.doll}: ${slot} names ${target}, which the build does not write`);
      if (asset.type !== kind) throw new Error(`doll ${entry.doll}: ${slot} needs a ${kind}, ${target} is a ${asset.type}`);
      const offered = gender === 'male' ? asset._maleObject : asset._femaleObject;
      if (!offered && !GENDER_FREE.has(slot)) throw new Error(`doll ${entry.doll}: ${target} is not offered to a ${gender} doll`);
      // A colour or mouth drawn for other skins would be swapped out by the editor's skin fixes.
      if (Array.isArray(asset._compatibleSkins) && asset._compatibleSkins.length > 0 && !asset._compatibleSkins.includes(slots._skin)) {
        throw new Error(`doll ${entry.doll}: ${target} does not suit the skin ${slots._skin}`);
      }
      object[slot] = target;
    }
    out[`Resources/Dolls/${entry.doll}.json`] = object;
  }
  return out;
}
