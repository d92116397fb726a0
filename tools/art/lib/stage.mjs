// The doll stage: one layer tree for the editor stage and the picture stage. Layer names are
// the renderer's pair names ("HatMain" pairs _currentHatMain with _screenshotHatMain); sibling
// order is drawing order, bottom first.
const FULL = { anchorMin: { x: 0, y: 0 }, anchorMax: { x: 1, y: 1 }, sizeDelta: { x: 0, y: 0 } };
const image = (sprite = null) => ({ type: 'Image', properties: { _sprite: sprite, _raycastTarget: false } });
const layer = (name, sprite) => ({ name, rect: FULL, components: [image(sprite)] });
// Blend modes by the engine's numbering (BlendMode): the shading layers multiply, the glasses'
// and hat's light layers use their own modes. Panels and the picture renderer switch these
// effects on and off; the mode itself is fixed here.
const BLEND = { Multiply: 1, SoftLight: 4, LinearLight: 5 };
const blended = (name, mode, sprite) => ({
  name, rect: FULL, components: [image(sprite), { type: 'BlendModeEffect', properties: { _blendMode: mode } }],
});
// The textures role carries a garment's soft-light picture.
const BLENDED_ROLES = { Skin: BLEND.Multiply, Textures: BLEND.SoftLight, MultiplyTexture: BLEND.Multiply };
const roleLayer = (name, role, sprite) => (BLENDED_ROLES[role] ? blended(name, BLENDED_ROLES[role], sprite) : layer(name, sprite));
const group = (name, children, active = true) => ({ name, active, rect: FULL, children });
// The one ear this head shows is on the left of the frame; the right ear's layers sit where
// a far earlobe would peek out below the jaw.
const rightEar = (item) => ({ ...item, rect: { ...FULL, anchoredPosition: { x: 420, y: -30 } } });
const masked = (name, sprite, children) => ({
  name, rect: FULL, components: [image(sprite), { type: 'Mask', properties: { _showMaskGraphic: false } }], children,
});

const off = (component) => ({ ...component, properties: { ...component.properties, enabled: false } });
const earsMask = (sprite) => ({
  name: 'EarsMask', rect: FULL,
  components: [off(image(sprite)), off({ type: 'Mask', properties: { _showMaskGraphic: false } })],
  children: [{ name: 'EarsMaskHair', rect: FULL, components: [off(image(null))] }],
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
  const zones = (kind, roles, g) => ['Primary', 'Secondary'].flatMap((zone) => roles.map((role) => roleLayer(`${zone}${kind}${role}${g}`, role)));
  // Each ear's special earring is a group of its own, so a hairstyle can hide one ear's piece.
  const specialEar = (g, side) => (side === 'Right' ? rightEar : (x) => x)(group(`SpecialEarrings${side}${g}`, ['Main', 'Darker', 'Still', 'Outline', 'Multiply']
    .map((role) => (role === 'Multiply' ? blended(`SpecialEarrings${role}${g}${side}`, BLEND.Multiply)
      : layer(`SpecialEarrings${role}${g}${side}`)))));
  const earrings = (g) => group(`Earrings${g}`, [
    group(`NormalEarringsContainer${g}`, [layer(`EarringsL${g}`), rightEar(layer(`EarringsR${g}`))]),
    group(`SpecialEarringsContainer${g}`, ['Left', 'Right'].map((side) => specialEar(g, side)), false),
  ], g === 'Female');
  const GLASSES_BLEND = { GlassesMultiply: BLEND.Multiply, GlassesLinearlight: BLEND.LinearLight, GlassesSoftlight: BLEND.SoftLight };
  const glasses = (g) => group(`GlassesLayers${g}`, ['GlassesShade', 'GlassesMultiply', 'GlassesLinearlight', 'GlassesSoftlight', 'Glasses']
    .map((n) => (GLASSES_BLEND[n] ? blended(`${n}${g}`, GLASSES_BLEND[n]) : layer(`${n}${g}`))), g === 'Female');
  // Anchors a holiday overlay can be moved under; an overlay's position indexes them:
  // 0 behind the doll, 1 on the skin under the clothes and face details, 2 over the whole
  // doll (the default), 3 over the clothes and under the face details and hair.
  const holidayPosition = (i) => group(`HolidayPosition${i}`, []);
  const EYEBROW_ROLES = ['Shape', 'ShapeShadow', 'ShapeHighlight', 'Hairs', 'HairsShadow', 'HairsHighlight'];
  const hair = d.hair;
  const root = {
    name: 'Stage',
    rect: { anchorMin: { x: 0.5, y: 0.5 }, anchorMax: { x: 0.5, y: 0.5 }, sizeDelta: { x: 1080, y: 1080 } },
    children: [
      layer('Background', d.background),
      holidayPosition(0),
      // Sibling order in CharacterPic matters beyond drawing: the necklace panel moves its
      // container to index 4 (under the clothes) or 12 and 14 (over them), and the glasses and
      // earrings move to places counted from the end.
      group('CharacterPic', [
        layer('HairstyleBack', `${hair}_back`),
        layer('Skin', d.skin),
        // Moles lie on the skin, under the clothes and the hair.
        ...genders.map((g) => masked(`MolesMask${g}`, d.molesMask[g], [group(`Moles${g}`, [])])),
        group('NecklaceContainer', genders.map((g) => group(`NecklaceLayers${g}`,
          [blended(`NecklaceShadow${g}`, BLEND.Multiply), layer(`Necklace${g}`)], g === 'Female'))),
        holidayPosition(1),
        // Freckles are clipped to the doll's silhouette (the picture renderer's skin mask).
        masked('SkinMask', d.dollMask.Female, genders.map((g) => group(`FrecklesLayers${g}`, [layer(`Freckles${g}`), layer(`FrecklesMask${g}`)], g === 'Female'))),
        ...genders.map((g) => group(`OutfitLayers${g}`, zones('Outfit', OUTFIT_ROLES, g), g === 'Female')),
        ...genders.map((g) => group(`SweaterLayers${g}`, zones('Sweater', SWEATER_ROLES, g), g === 'Female')),
        holidayPosition(3),
        layer('EyesWhiteFemale', d.eyesWhite), layer('EyesWhiteMale'),
        eyes('Female'), eyes('Male'),
        layer('EyelashesFemale', d.eyelashes), layer('EyelashesMale'),
        group('BeardLayers', ['Skin', 'Blur', 'Main', 'Shadows', 'Darker', 'Highlights', 'Outlines']
          .map((r) => (r === 'Skin' ? blended('BeardSkin', BLEND.Multiply) : layer(`Beard${r}`))), false),
        group('FemaleMouthLayers', [layer('FemaleMouth', d.mouth)]),
        group('MaleMouthLayers', ['Main', 'Black', 'Highlights', 'Shadows', 'Darker', 'Outlines'].map((r) => layer(`MaleMouth${r}`)), false),
        ...genders.map((g) => group(`Eyebrows${g}`, EYEBROW_ROLES
          .map((r) => layer(`Eyebrows${r}${g}`, g === 'Female' ? d.brows[r] : null)), g === 'Female')),
        // A second eyebrow set shared by both genders; the picture renderer mirrors it too.
        group('SecondEyebrows', EYEBROW_ROLES.map((r) => layer(r))),
        // One earrings group holds both genders, so its place among the doll's groups can follow
        // the hairstyle (under the hair's last layers or over everything).
        group('Earrings', genders.map(earrings)),
        group('Glasses', genders.map(glasses)),
        // A hairstyle that hides the ears switches the ears mask on: the back hair is drawn again
        // inside the ear's outline, over the skin and under the front hair. The mask sits in the
        // front group so that an overlay hiding the hair hides it too; it is off until a
        // hairstyle asks for it.
        group('HairstyleFront', [earsMask(d.earsMask), ...['Skin', 'Blur', 'Main', 'Shadows', 'Darker', 'Highlights', 'Outlines', 'Still']
          .map((r) => (r === 'Skin' ? blended('HairstyleSkin', BLEND.Multiply, `${hair}_skin`)
            : layer(`Hairstyle${r}`, r === 'Still' ? null : `${hair}_${r.toLowerCase()}`)))]),
        group('Hat', ['Multiply', 'Main', 'Shadows', 'Darker', 'Highlights', 'Outlines', 'Softlight']
          .map((r) => (r === 'Multiply' ? blended('HatMultiply', BLEND.Multiply)
            : r === 'Softlight' ? blended('HatSoftlight', BLEND.SoftLight) : layer(`Hat${r}`))), false),
      ]),
      holidayPosition(2),
      group('FunFilter', [layer('FunFilterImage')]),
      group('HolidayFilter', [layer('HolidayFilterImage')]),
      group('FaceMask', [layer('MaskImage')]),
    ],
  };
  return { root };
}

// One mole: a root rectangle, its picture and the dark layer over it (shown on demand).
export function moleTemplatePrefab(d) {
  const centre = { anchorMin: { x: 0.5, y: 0.5 }, anchorMax: { x: 0.5, y: 0.5 } };
  const dark = { type: 'Image', properties: { _sprite: d.dark, _raycastTarget: false, _color: { r: 1, g: 1, b: 1, a: 0 } } };
  return {
    root: {
      name: 'Mole', rect: { ...centre, sizeDelta: { x: d.size, y: d.size } },
      children: [{
        name: 'MoleImage', rect: FULL, components: [image(d.sprite)],
        children: [{ name: 'MoleDarkMask', active: false, rect: FULL, components: [dark] }],
      }],
    },
  };
}
