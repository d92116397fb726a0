// The doll stage: one layer tree for the editor stage and the picture stage. Layer names are
// the renderer's pair names ("HatMain" pairs _currentHatMain with _screenshotHatMain); sibling
// order is drawing order, bottom first.
const FULL = { anchorMin: { x: 0, y: 0 }, anchorMax: { x: 1, y: 1 }, sizeDelta: { x: 0, y: 0 } };
const image = (sprite = null) => ({ type: 'Image', properties: { _sprite: sprite, _raycastTarget: false } });
const layer = (name, sprite) => ({ name, rect: FULL, components: [image(sprite)] });
const group = (name, children, active = true) => ({ name, active, rect: FULL, children });
const masked = (name, sprite, children) => ({
  name, rect: FULL, components: [image(sprite), { type: 'Mask', properties: { _showMaskGraphic: false } }], children,
});

const OUTFIT_ROLES = ['Skin', 'Main', 'Shadow', 'Darker', 'Highlights', 'Outlines', 'Textures', 'MultiplyTexture', 'Still'];
const SWEATER_ROLES = OUTFIT_ROLES.filter((r) => r !== 'MultiplyTexture');

export function stagePrefab(d) {
  const genders = ['Female', 'Male'];
  const eyes = (g) => {
    const children = [];
    for (const side of ['Left', 'Right']) {
      for (const role of ['Base', 'Highlights', 'Reflection', 'Outline']) children.push(layer(`Eyes${role}${side}${g}`, `${d.eyes[g]}/eyes_${role.toLowerCase()}_${side.toLowerCase()}`));
      if (g === 'Male') children.push(layer(`EyesShadows${side}Male`, `${d.eyes[g]}/eyes_shadows_${side.toLowerCase()}`));
    }
    if (g === 'Female') children.push(layer('EyesShadowsFemale', `${d.eyes[g]}/eyes_shadows`));
    children.push(layer(`EyesPupils${g}`, `${d.eyes[g]}/eyes_pupils`), layer(`EyesSpeculars${g}`, `${d.eyes[g]}/eyes_speculars`));
    return group(`Eyes${g}`, children, g === 'Female');
  };
  const zones = (kind, roles, g) => ['Primary', 'Secondary'].flatMap((zone) => roles.map((role) => layer(`${zone}${kind}${role}${g}`)));
  const earrings = (g) => group(`Earrings${g}`, [
    group(`NormalEarringsContainer${g}`, [layer(`EarringsL${g}`), layer(`EarringsR${g}`)]),
    group(`SpecialEarringsContainer${g}`, ['Left', 'Right'].flatMap((side) =>
      ['Main', 'Darker', 'Still', 'Outline', 'Multiply'].map((role) => layer(`SpecialEarrings${role}${g}${side}`))), false),
  ], g === 'Female');
  const glasses = (g) => group(`GlassesLayers${g}`, ['GlassesShade', 'GlassesMultiply', 'GlassesLinearlight', 'GlassesSoftlight', 'Glasses']
    .map((n) => layer(`${n}${g}`)), g === 'Female');
  const hair = d.hair;
  const root = {
    name: 'Stage',
    rect: { anchorMin: { x: 0.5, y: 0.5 }, anchorMax: { x: 0.5, y: 0.5 }, sizeDelta: { x: 1080, y: 1080 } },
    children: [
      layer('Background', d.background),
      group('CharacterPic', [
        layer('HairstyleBack', `${hair}_back`),
        layer('Skin', d.skin),
        layer('EyesWhiteFemale', d.eyesWhite), layer('EyesWhiteMale'),
        eyes('Female'), eyes('Male'),
        layer('EyelashesFemale', d.eyelashes), layer('EyelashesMale'),
        ...genders.map((g) => group(`FrecklesLayers${g}`, [layer(`Freckles${g}`), layer(`FrecklesMask${g}`)], g === 'Female')),
        group('BeardLayers', ['Skin', 'Blur', 'Main', 'Shadows', 'Darker', 'Highlights', 'Outlines'].map((r) => layer(`Beard${r}`)), false),
        group('FemaleMouthLayers', [layer('FemaleMouth', d.mouth)]),
        group('MaleMouthLayers', ['Main', 'Black', 'Highlights', 'Shadows', 'Darker', 'Outlines'].map((r) => layer(`MaleMouth${r}`)), false),
        ...genders.map((g) => group(`NecklaceLayers${g}`, [layer(`NecklaceShadow${g}`), layer(`Necklace${g}`)], g === 'Female')),
        ...genders.map((g) => group(`OutfitLayers${g}`, zones('Outfit', OUTFIT_ROLES, g), g === 'Female')),
        ...genders.map((g) => group(`SweaterLayers${g}`, zones('Sweater', SWEATER_ROLES, g), g === 'Female')),
        ...genders.map((g) => group(`Eyebrows${g}`, ['Shape', 'ShapeShadow', 'ShapeHighlight', 'Hairs', 'HairsShadow', 'HairsHighlight']
          .map((r) => layer(`Eyebrows${r}${g}`, g === 'Female' ? d.brows[r] : null)), g === 'Female')),
        ...genders.map(earrings),
        masked('EarsMask', d.earsMask, []),
        group('Glasses', genders.map(glasses)),
        group('HairstyleFront', ['Skin', 'Blur', 'Main', 'Shadows', 'Darker', 'Highlights', 'Outlines', 'Still']
          .map((r) => layer(`Hairstyle${r}`, r === 'Still' ? null : `${hair}_${r.toLowerCase()}`))),
        group('Hat', ['Multiply', 'Main', 'Shadows', 'Darker', 'Highlights', 'Outlines', 'Softlight'].map((r) => layer(`Hat${r}`)), false),
      ]),
      ...genders.map((g) => masked(`MolesMask${g}`, d.dollMask[g], [group(`Moles${g}`, [])])),
      group('FunFilter', [layer('FunFilterImage')]),
      group('HolidayFilter', [layer('HolidayFilterImage')]),
      group('FaceMask', [layer('MaskImage')]),
    ],
  };
  return { root };
}
