/*
 * Checks the font embedding rules at three levels: the function that maps fsType bits to allowed
 * uses, the list of restricted family names, and real fonts that answer from their own OS/2 table.
 * The font test first confirms the fixtures' bits with fontTools, so a wrong fixture is not
 * mistaken for a wrong answer.
 */
#include "fonts/management/GFFontPermissions.h"

#include "core/files/GPathName.h"
#include "fonts/management/GFFont.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(GFFontPermissionsTest, BitsDecideEachUseKind) {
    // Allowed flags for use kinds 0 to 5.
    const struct {
        // Kinds 0 and 5 are allowed whatever the bits. 0x0006 answers like 0x0004, so the 0x0002
        // bit gives way when 0x0004 is set too. Adding 0x0100 opens kinds 1 and 2 to 0x0002, but
        // takes kind 3 away from 0x0004.
        int32_t bits;
        bool allowed[6];
    } cases[] = {
        {0x0000, {true, true, true, true, true, true}},
        {0x0002, {true, false, false, false, false, true}},
        {0x0102, {true, true, true, false, false, true}},
        {0x000C, {true, true, true, true, true, true}},
        {0x0004, {true, true, false, true, false, true}},
        {0x0104, {true, true, false, false, false, true}},
        {0x0200, {true, false, false, false, false, true}},
        {0x0006, {true, true, false, true, false, true}},
        {0x0100, {true, true, true, false, false, true}},
    };
    for (const auto& c : cases) {
        for (int32_t kind = 0; kind <= 5; ++kind) {
            SCOPED_TRACE(testing::Message() << "bits " << c.bits << " kind " << kind);
            EXPECT_EQ(IsFontUseAllowed(c.bits, kind), c.allowed[kind]);
        }
    }
}

TEST(GFFontPermissionsTest, RestrictedFamiliesMatchWholeNamesExactly) {
    const RestrictedFamilyList* list = GetRestrictedFamilyList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 338);
    EXPECT_TRUE(list->Contains(GBuffer("Helvetica")));
    // The literal is split because a hex escape takes in all hex digits that follow, and the c of
    // cklin is one.
    EXPECT_TRUE(list->Contains(GBuffer("ArnoldB\xC3\xB6"
                                       "cklin")));
    EXPECT_FALSE(list->Contains(GBuffer("Helvetica-Bold")));
    EXPECT_FALSE(list->Contains(GBuffer("helvetica")));
}

TEST(GFFontPermissionsTest, FontsAnswerFromTheirOS2Bits) {
    // fsType as fontTools reads it: 2 for the restricted fixture, 0 for DejaVu.
    const std::string bits = fonttest::Python(
        "import sys\nfrom fontTools.ttLib import TTFont\n"
        "print(TTFont(sys.argv[1])['OS/2'].fsType, TTFont(sys.argv[2])['OS/2'].fsType)\n",
        fonttest::Fixture("restricted.ttf") + " " + fonttest::kDejaVuSans);
    ASSERT_EQ(bits, "2 0\n");

    const GFFont restricted{GFParsedStream(GPathName(fonttest::Fixture("restricted.ttf").c_str()))};
    int32_t value = 0;
    EXPECT_TRUE(restricted.GetFSType(value));
    EXPECT_EQ(value, 2);
    // Kinds 0 and 5 are left out, as the bits do not affect them.
    for (int32_t kind = 1; kind <= 4; ++kind)
        EXPECT_FALSE(restricted.IsUseAllowed(kind)) << kind;

    const GFFont free{GFParsedStream(GPathName(fonttest::kDejaVuSans))};
    // With bits of 0 the call answers false, yet the uses below are all allowed.
    EXPECT_FALSE(free.GetFSType(value));
    for (int32_t kind = 1; kind <= 4; ++kind)
        EXPECT_TRUE(free.IsUseAllowed(kind)) << kind;
}

} // namespace
