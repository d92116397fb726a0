#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"

namespace figurio {

// Kept for the catalogue's completeness: beards are tinted with hairstyle colours.
class BeardColorScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "BeardColorScriptableObject";

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
    }

private:
};

}  // namespace figurio
