// Feeds arbitrary bytes to the doll record reader. A text it accepts must write back to text
// that reads as the same record and writes the same again; anything else it must refuse with
// an error, without crashing, leaking or reading out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/Doll.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogSettings::SetEchoToStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    auto doll = figurio::Doll::FromJson(text);
    if (doll.IsError()) {
        if (doll.GetError().message.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::string written = doll->ToJson();
    auto again = figurio::Doll::FromJson(written);
    if (again.IsError() || !(*again == *doll) || again->ToJson() != written) {
        std::abort();
    }
    return 0;
}
