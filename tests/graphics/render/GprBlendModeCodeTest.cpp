// Blend-mode lists to kernel codes: the first known name wins, nothing known gives Normal.
#include "graphics/render/GprBlendModeCode.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprblendmodecodetest {

GTable<GBuffer> NameList(const std::vector<const char*>& names) {
    GTable<GBuffer> list;
    for (const char* name : names)
        list.Append(GBuffer(name));
    return list;
}

TEST(GprBlendModeCodeTest, ListsGiveTheCodeOfTheirFirstKnownName) {
    struct Case {
        std::vector<const char*> names;
        int32_t code;
    };
    const Case cases[] = {
        {{"Foo", "Multiply", "Screen"}, 1},
        {{"Compatible"}, 0},
        {{}, 0},
        {{"Foo", "Bar"}, 0},
        {{"multiply"}, 0}, // names are case-sensitive
        {{"Normal", "Multiply"}, 0},
        {{"Screen"}, 2},
        {{"Overlay"}, 3},
        {{"Darken"}, 4},
        {{"Lighten"}, 5},
        {{"ColorDodge"}, 6},
        {{"ColorBurn"}, 7},
        {{"HardLight"}, 8},
        {{"SoftLight"}, 9},
        {{"Difference"}, 10},
        {{"Exclusion"}, 11},
        {{"Hue"}, 12},
        {{"Saturation"}, 13},
        {{"Color"}, 14},
        {{"Luminosity"}, 15},
        {{"Foo", "Luminosity", "Hue"}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.empty() ? "(empty)" : c.names.front());
        EXPECT_EQ(GprBlendModeCode(NameList(c.names)), c.code);
    }
}

} // namespace gprblendmodecodetest
