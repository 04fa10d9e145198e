// The language table: parsed or a DataError, nothing else; a parsed table has a text map for each of
// its codes, and no code twice.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "engine/data/DataError.h"
#include "i18n/LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const snowbridge::LanguageTable table = snowbridge::ParseLanguageTable(
            std::string_view(reinterpret_cast<const char*>(data), size), "languages.txt");
        const std::set<std::string> codes(table.codes.begin(), table.codes.end());
        if (codes.size() != table.codes.size()) __builtin_trap();
        for (const std::string& code : table.codes)
            if (!table.Find(code)) __builtin_trap();
    } catch (const engine::data::DataError&) {
    }
    return 0;
}
