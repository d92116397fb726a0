#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/home/DollAvatarButton.h"

namespace figurio {

// The button of one saved doll: its picture, its name and the record file it came from.
class DollAvatarButtonLoaded final : public DollAvatarButton {
    FIGURIO_COMPONENT(DollAvatarButtonLoaded)

public:
    engine::Text* DollNameText() const { return _dollNameText.Get(); }
    void SetDollNameText(engine::Text* pText) { _dollNameText = pText; }
    engine::Image* DollImage() const { return _dollImage.Get(); }
    void SetDollImage(engine::Image* pImage) { _dollImage = pImage; }
    const std::string& DollPath() const { return _dollPath; }
    void SetDollPath(std::string pPath) { _dollPath = std::move(pPath); }

    void LoadDoll() override;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

private:
    engine::Handle<engine::Text> _dollNameText;
    engine::Handle<engine::Image> _dollImage;
    std::string _dollPath;
};

}  // namespace figurio
