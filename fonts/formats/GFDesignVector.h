#pragma once

#include <cstdint>
#include <map>
#include <string>

// Design coordinates of a multiple master instance: axis name (bytes) -> design value, ordered
// by name. An axis the map does not name takes the font's default for that axis.
using GFDesignVector = std::map<std::string, int32_t>;
