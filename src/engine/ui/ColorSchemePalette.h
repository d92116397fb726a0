#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;
class Image;

// Marks a subtree whose colours are its own in any colour scheme (a doll's stage).
class KeepsOwnColors final : public Behaviour {
    FIGURIO_COMPONENT(KeepsOwnColors)
};

// Recolours the screens for a dark colour scheme: every flat surface (an image with no picture,
// or with one of the named plain white pictures: a shape a component draws, a card; matched by
// name or by the last part of a resource path), but no picture frame (a mask), and every text whose
// colour is one of the light scheme's is drawn in its dark counterpart, and back again when
// the scheme turns light. Pictures keep their colours, as does everything below KeepsOwnColors.
// Objects made later (a list's cards, a panel's buttons) are recoloured in the frame they show.
class ColorSchemePalette {
public:
    struct Pair {
        Color light;
        Color dark;
    };

    ColorSchemePalette(std::vector<Pair> pSurfaces, std::vector<Pair> pInks, std::vector<std::string> pPlainSprites);

    // Once a frame, after layout: recolours what shows for pDark.
    void Apply(bool pDark);
    bool IsDark() const { return _dark; }

private:
    bool IsSurface(const Image& pImage) const;
    void Recolor(Graphic& pGraphic);

    std::vector<Pair> _surfaces;
    std::vector<Pair> _inks;
    std::vector<std::string> _plainSprites;
    // Every graphic recoloured, with the colour it had, to give back.
    std::vector<std::pair<Handle<Graphic>, Color>> _changed;
    bool _dark = false;
};

}  // namespace engine
