// The stored player record: any text reads as a record or is refused, never throws, and a record
// read writes a text that reads back as the same record without a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "progress/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto record = snowbridge::PlayerData::FromJson(text, &why);
    if (!record) return 0;
    std::string again;
    const auto back = snowbridge::PlayerData::FromJson(record->ToJson(), &again);
    if (!back || *back != *record || !again.empty()) __builtin_trap();
    return 0;
}
