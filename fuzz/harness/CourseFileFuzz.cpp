// One course data file (SNOWBRIDGE_FUZZ_FILE, "islands.json" say) in place of the shipped one, the
// others as shipped: the loader accepts it or throws a DataError, and nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/CourseConfig.h"
#include "engine/data/DataError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)snowbridge::content::LoadCourseConfigWith(SNOWBRIDGE_ASSETS_DIR, SNOWBRIDGE_FUZZ_FILE, text);
    } catch (const engine::data::DataError&) {
    }
    return 0;
}
