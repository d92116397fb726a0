#pragma once

namespace figurio {

// What the saved doll picture is drawn with besides the doll's slots: the outfit's layer order
// and whether the glasses sit behind the hair's last layers. The panels that know these fill
// them in when the doll is saved.
struct PictureOptions {
    int outfitOrder = 0;
    bool placingGlassesBehindStill = false;
};

}  // namespace figurio
