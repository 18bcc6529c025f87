// The rendering module's counted start, its messages and the slot of its space gatherer.

#include "graphics/render/GprModule.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "graphics/geometry/facade/GpgPathSupportImp.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOColorSpaceResource.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprmoduletest {

TEST(GprModuleTest, TwoStartsNeedTwoEnds) {
    const int32_t model = GOGetLibraryStartCount();
    ASSERT_EQ(GprGetStartCount(), 0);
    ASSERT_TRUE(GprStartup());
    ASSERT_TRUE(GprStartup());
    EXPECT_EQ(GprGetStartCount(), 2);
    // The model and the path geometry service are started once, by the first start.
    EXPECT_EQ(GOGetLibraryStartCount(), model + 2);
    GprShutdown();
    EXPECT_EQ(GprGetStartCount(), 1);
    EXPECT_EQ(GOGetLibraryStartCount(), model + 2);
    GprShutdown();
    EXPECT_EQ(GprGetStartCount(), 0);
    EXPECT_EQ(GOGetLibraryStartCount(), model);
    // An end without a start changes nothing.
    GprShutdown();
    EXPECT_EQ(GprGetStartCount(), 0);
    EXPECT_EQ(GOGetLibraryStartCount(), model);
}

TEST(GprModuleTest, TheMessagesAreRegisteredInEnglish) {
    ASSERT_TRUE(GprStartup());
    const struct {
        int32_t id;
        const char* text;
    } kCases[] = {
        {16000, "Font has missing glyphs or font not found"},
        {16001, "Shading parsing error"},
        {16002, "Page too complex to render"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GprSimpleException(c.id).GetMessageText(), GString(c.text));
    }
    GprShutdown();
}

int32_t gGathered = 0;
void CountingGatherer(GOPage*, GOForm*, GTable<GSharedObject<GOColorSpaceResource>>& spaces) {
    ++gGathered;
    EXPECT_EQ(spaces.GetCount(), 0);
}

TEST(GprModuleTest, AnEmptySlotRaisesAtTheFirstInkMap) {
    const GprSpaceGatherer before = GprGetSpaceGatherer();
    GprSetSpaceGatherer(nullptr);
    GTable<GSharedObject<GOColorSpaceResource>> spaces;
    try {
        GprGatherSpaces(nullptr, nullptr, spaces);
        ADD_FAILURE() << "no exception";
    } catch (const GprSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), int32_t(GprSimpleException::kNoSpaceGatherer));
    }
    GprSetSpaceGatherer(CountingGatherer);
    GprGatherSpaces(nullptr, nullptr, spaces);
    EXPECT_EQ(gGathered, 1);
    GprSetSpaceGatherer(before);
}

} // namespace gprmoduletest
