#pragma once

// The colour libraries the tests of the library panes load: binary library files in a scratch
// folder that becomes the colour-library folder for the scope's life.
//   "Alpha Coated", "Alpha Uncoated"            CMYK values only: one definition each (kind 0)
//   "Test Solid Coated", "Test Solid Uncoated"  CMYK and Lab values: a CMYK and a Lab definition
// Sorted, the definitions are Alpha Coated, Alpha Uncoated, Test Solid Coated (CMYK), (Lab),
// Test Solid Uncoated (CMYK), (Lab).

#include "tests/visitors/colour/ColorLibraryFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pantonetestbooks {

using Books = std::vector<std::pair<std::string, std::vector<colorlibraryfile::LibraryColor>>>;

inline std::unique_ptr<colorlibraryfile::LibraryFolderScope> Load(const Books& books) {
    return std::make_unique<colorlibraryfile::LibraryFolderScope>(books);
}

// Written in another order than their names', which the panes sort by.
inline std::unique_ptr<colorlibraryfile::LibraryFolderScope> FourBooks() {
    using colorlibraryfile::CMYKColor;
    using colorlibraryfile::LibraryColor;
    const LibraryColor coated = {"PANTONE 185 C", {0, 91, 76, 0}, {50, 73, 41}, true};
    const LibraryColor uncoated = {"PANTONE 185 U", {0, 80, 60, 0}, {55, 65, 30}, true};
    return Load({{"Test Solid Uncoated", {uncoated}},
                 {"Alpha Uncoated", {CMYKColor("PANTONE 100 U", 0, 0, 56, 0)}},
                 {"Test Solid Coated", {coated}},
                 {"Alpha Coated", {CMYKColor("PANTONE 100 C", 0, 0, 51, 0)}}});
}

} // namespace pantonetestbooks
