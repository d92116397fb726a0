#include "engine/ui/ColorSchemePalette.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Colours written as bytes in one place and as fractions in another agree this closely.
constexpr float SAME = 0.004f;

bool SameColor(const Color& pA, const Color& pB) {
    return std::abs(pA.r - pB.r) <= SAME && std::abs(pA.g - pB.g) <= SAME && std::abs(pA.b - pB.b) <= SAME &&
           std::abs(pA.a - pB.a) <= SAME;
}

bool KeepsItsColors(const GameObject& pObject) {
    for (const GameObject* object = &pObject; object; object = object->Parent()) {
        if (object->GetComponent<KeepsOwnColors>()) {
            return true;
        }
    }
    return false;
}

}  // namespace

ColorSchemePalette::ColorSchemePalette(std::vector<Pair> pSurfaces, std::vector<Pair> pInks,
                                       std::vector<std::string> pPlainSprites)
    : _surfaces(std::move(pSurfaces)), _inks(std::move(pInks)), _plainSprites(std::move(pPlainSprites)) {}

void ColorSchemePalette::Apply(bool pDark) {
    if (!pDark) {
        if (_dark) {
            for (auto& [handle, original] : _changed) {
                if (Graphic* graphic = handle.Get()) {
                    graphic->SetColor(original);
                }
            }
            _changed.clear();
        }
        _dark = false;
        return;
    }
    _dark = true;
    // An empty image that was a surface and has since been given a picture (a card's doll,
    // loaded later) shows the picture in its own colours again.
    std::erase_if(_changed, [this](const auto& pEntry) {
        Graphic* graphic = pEntry.first.Get();
        const auto* image = dynamic_cast<const Image*>(graphic);
        if (image && !IsSurface(*image)) {
            graphic->SetColor(pEntry.second);
            return true;
        }
        return graphic == nullptr;
    });
    for (const Canvas* canvas : Canvas::ActiveCanvases()) {
        for (Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            Recolor(*graphic);
        }
    }
}

bool ColorSchemePalette::IsSurface(const Image& pImage) const {
    // A mask's image frames a picture that may come later; it keeps its colour, which the
    // picture would otherwise take on.
    if (pImage.GetGameObject().GetComponent<Mask>()) {
        return false;
    }
    const SpritePtr& sprite = pImage.GetSprite();
    if (!sprite) {
        return true;
    }
    const std::string& name = sprite->name;
    return std::any_of(_plainSprites.begin(), _plainSprites.end(), [&name](const std::string& pPlain) {
        return name == pPlain || (name.size() > pPlain.size() && name.ends_with(pPlain) &&
                                  name[name.size() - pPlain.size() - 1] == '/');
    });
}

void ColorSchemePalette::Recolor(Graphic& pGraphic) {
    const std::vector<Pair>* table = nullptr;
    if (dynamic_cast<const Text*>(&pGraphic)) {
        table = &_inks;
    } else if (const auto* image = dynamic_cast<const Image*>(&pGraphic)) {
        table = IsSurface(*image) ? &_surfaces : nullptr;
    }
    if (!table) {
        return;
    }
    const Color color = pGraphic.GetColor();
    const auto pair = std::find_if(table->begin(), table->end(),
                                   [&color](const Pair& pPair) { return SameColor(pPair.light, color); });
    if (pair == table->end() || KeepsItsColors(pGraphic.GetGameObject())) {
        return;
    }
    _changed.emplace_back(&pGraphic, color);
    pGraphic.SetColor(pair->dark);
}

}  // namespace engine
