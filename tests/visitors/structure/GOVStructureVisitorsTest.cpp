#include "visitors/structure/GOVStructureVisitors.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govstructurevisitorstest {

// After the family's creators are installed, the library's start registers each prototype as
// its row of the visitor id table says; its end takes them away again.
TEST(GOVStructureVisitorsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    const int32_t ids[] = {2025, 2083, 4227, 2086, 3112, 3113, 4815, 2062, 4604, 4754,
                           2022, 2064, 3179, 3180, 3181, 2081, 3182, 4762, 4848, 4821,
                           3163, 4806, 4934, 4516, 4515, 4745, 4945, 4385, 2050,
                           4701,
                           3210, 4322,
                           4361, 4828};
    GOVInstallStructureVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        if (row->flags != kGOVVisitorIdOpen) {
            EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        }
        if (row->subKind != kGOVVisitorIdOpen) {
            EXPECT_EQ(visitor->GetSubID(), row->subKind);
        }
        if (row->nameMessage != kGOVVisitorIdOpen) {
            GString name;
            visitor->GetName(name);
            GString expected;
            LookupLocalizedString(int32_t(row->nameMessage), expected);
            EXPECT_TRUE(name == expected);
        }
    }
    GOVLibraryShutdown();
    GOVRemoveStructureVisitors();
    for (int32_t id : ids)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(id)), nullptr);
}

} // namespace govstructurevisitorstest
