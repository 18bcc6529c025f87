// The inks a page's marks are drawn for: what the filter drops, the press order, the colour each
// ink gets from the spaces of a page pikepdf wrote, and the tint variants.
#include "visitors/marks/GOVSeparationNames.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/visitors/marks/MarksTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace govseparationnamestest {

// The length is passed along because a name may hold zero bytes: the UTF-16 form of Cyan is ten
// bytes, four of them zero, and would be cut short if read as a C string.
GOVSeparationNameList NamesOf(const std::vector<std::string>& names) {
    GOVSeparationNameList list;
    for (const std::string& name : names)
        list.Append(GBuffer(name.data(), int32_t(name.size())));
    return list;
}

// The way back from NamesOf, again by length, so that the lists can be compared and printed by the
// test framework.
std::vector<std::string> Strings(const GOVSeparationNameList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.emplace_back(list[i].Data(), size_t(list[i].Length()));
    return out;
}

// A colour without a value gives an empty list, not a crash, so it can be compared like any other.
std::vector<double> Components(const GOColorSpec& color) {
    GTable<double> components;
    if (color.GetValue() != nullptr)
        color.GetValue()->GetComponents(components);
    std::vector<double> out;
    for (int32_t i = 0; i < components.GetCount(); ++i)
        out.push_back(components[i]);
    return out;
}

TEST(GOVSeparationNamesTest, FilterAndSort) {
    // "Cyan" in UTF-16 with its byte-order mark decodes to Cyan.
    const std::string utf16Cyan("\xFE\xFF\0C\0y\0a\0n", 10);
    // In the first case the second Spot is dropped and the rest is sorted to Cyan, Yellow, Black,
    // Spot: process inks in press order first, spots after them. In the third case both forms of
    // Cyan and Black go, which leaves Alpha and Zeta.
    const struct {
        const char* what;
        std::vector<std::string> names;
        bool excludeProcess;
        std::vector<std::string> expected;
    } cases[] = {
        {"a spot, process inks and repeats",
         {"Spot", "Black", "Cyan", "Spot", "Yellow"},
         false,
         {"Cyan", "Yellow", "Black", "Spot"}},
        {"None and All are no inks", {"None", "All", "Magenta"}, false, {"Magenta"}},
        {"process inks left out, also by their decoded text",
         {"Cyan", utf16Cyan, "Zeta", "Black", "Alpha"},
         true,
         {"Alpha", "Zeta"}},
        {"spots in byte order, the shorter name first on a common prefix",
         {"Gold", "Blue", "Goldx", "Black", "PANTONE 1"},
         false,
         {"Black", "Blue", "Gold", "Goldx", "PANTONE 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSeparationNameList names = NamesOf(c.names);
        // Both functions change the list in place; the filter takes out names and the sort then
        // only orders what is left.
        FilterSeparationNames(names, c.excludeProcess);
        SortSeparationNames(names);
        EXPECT_EQ(Strings(names), c.expected);
    }
    // A name does not come before itself. A sort needs this of its comparison; answering true for
    // equal names would break its ordering rules.
    EXPECT_FALSE(CompareSeparationNames(GBuffer("Gold"), GBuffer("Gold")));
    // Being a process ink counts before the bytes: by its letters alone, Alpha would come first.
    EXPECT_TRUE(CompareSeparationNames(GBuffer("Black"), GBuffer("Alpha")));
    EXPECT_TRUE(IsProcessColorantName(GBuffer("Magenta")));
    // Process ink names are matched with their exact case, so a lower-case magenta is a spot.
    EXPECT_FALSE(IsProcessColorantName(GBuffer("magenta")));
}

TEST(GOVSeparationNamesTest, TintVariantsChangeOnlyTheFullComponents) {
    const GOColorSpec magenta = MakeProcessColorantColor(GBuffer("Magenta"));
    EXPECT_EQ(Components(magenta), (std::vector<double>{0, 1, 0, 0}));
    GTable<double> tints;
    for (double t : {1.0, 0.5, 0.0})
        tints.Append(t);
    GTable<GOColorSpec> variants;
    // Each tint gives one variant, in the order of the tints. Components at 1 take the tint and
    // the others stay: 0.5 turns {0, 1, 0, 0} into {0, 0.5, 0, 0}.
    MakeTintVariants(magenta, tints, variants);
    ASSERT_EQ(variants.GetCount(), 3);
    EXPECT_EQ(Components(variants[0]), (std::vector<double>{0, 1, 0, 0}));
    EXPECT_EQ(Components(variants[1]), (std::vector<double>{0, 0.5, 0, 0}));
    EXPECT_EQ(Components(variants[2]), (std::vector<double>{0, 0, 0, 0}));
    // A variant differs in its value only and keeps the colour space of the colour it was made
    // from.
    EXPECT_EQ(variants[1].GetColorSpace(), magenta.GetColorSpace());
}

// Adds nothing to its base, which supplies the folder with the input pages; it only gives these
// tests a suite name of their own.
class SeparationSpacesTest : public markstest::MarksRunTest {};

TEST_F(SeparationSpacesTest, ColoursFromThePagesSpaces) {
    // A type of 0 marks a case where no colour is expected. The DeviceN colour has one component
    // for each colorant of its space, so Green as the second of two gives {0, 1}.
    const struct {
        const char* what;
        const char* input;
        const char* name;
        int32_t type;
        std::vector<double> components;
    } cases[] = {
        {"a Separation space", "two-spots.pdf", "Gold", GOColorSpaceResource::kSeparation, {1}},
        {"a DeviceN space without colorant definitions: 1 for the ink only",
         "devicen.pdf",
         "Green",
         GOColorSpaceResource::kDeviceN,
         {0, 1}},
        {"a process ink", "devicen.pdf", "Black", GOColorSpaceResource::kDeviceCMYK, {0, 0, 0, 1}},
        {"no space names it", "devicen.pdf", "Gold", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GODocument document(pikepdffixtures::PathOf(mFolder + "/" + c.input));
        const GOContextStack::Token scope = GOContextStack::SetCurrentDocument(&document);
        {
            GSharedObject<GOPage> page = document.GetPage(0);
            GOVSeparationSpaces separations(5), deviceN(5);
            // Black is not among the names gathered here, yet it gets its DeviceCMYK colour below:
            // process inks need no space from the page. Gold is asked for on both pages, but
            // devicen.pdf has no space for it.
            GatherSeparationSpaces(*page, NamesOf({"Gold", "Green", "Orange", "Blue"}), separations,
                                   deviceN);
            const GOColorSpec color = GetSeparationColor(GBuffer(c.name), separations, deviceN);
            if (c.type == 0) {
                // An ink that no space names yields a colour without a colour space, and callers
                // can tell by that.
                EXPECT_FALSE(color.HasColorSpace());
            } else {
                ASSERT_TRUE(color.HasColorSpace());
                EXPECT_EQ(color.GetColorSpace()->GetType(), c.type);
                EXPECT_EQ(Components(color), c.components);
            }
        }
        // The page, the gathered spaces and the colour all end with the inner block, before the
        // document stops being the current one.
        GOContextStack::Pop(scope);
    }
}

} // namespace govseparationnamestest
