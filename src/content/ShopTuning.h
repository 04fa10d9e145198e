#pragma once
#include <filesystem>

#include "ui/ShopTunables.h"

namespace snowbridge::content {

// Reads assets/progress/shop.json. Throws engine::data::DataError naming the file, the line and the field.
ShopTunables LoadShopTunables(const std::filesystem::path& assetsDir);

}  // namespace snowbridge::content
