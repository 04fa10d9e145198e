// The racers' names file: accepted or a DataError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/NamesAsset.h"
#include "engine/data/DataError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)snowbridge::content::ParseHumanName(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "names.json");
    } catch (const engine::data::DataError&) {
    }
    return 0;
}
