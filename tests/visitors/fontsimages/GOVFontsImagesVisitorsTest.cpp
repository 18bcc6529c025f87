/*
 * Checks that the visitors one family's creators build agree with the visitor id table. The single
 * test installs the creators, starts the library, then creates a visitor for each listed id and
 * compares its id, kind, flags, sub id and name with the table row. Where the row has a select
 * class, the visitor must also be a check holding a select visitor. CreateVisitor is a free
 * function working on shared registrations, so the test ends by undoing both steps in reverse
 * order and confirming that the ids yield null.
 */
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVCheck.h"
#include "visitors/framework/GOVSelect.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontsimagesvisitorstest {

// An id listed here needs a table row with its flags, sub kind and name message filled in, or the
// test stops at that id.
const int32_t kIds[] = {1129, 1132, 1128, 1130, 1131, 3304, 3305, 1238, 1183, 1180, 1182, 1181,
                        1234, 3301, 3302, 4324, 3126, 3128, 3188, 1230, 1184, 1185, 1035, 1037, 1034, 1036,
                        1039, 1038, 3196,
                        2052, 3134, 3231, 4790, 4795, 4796, 3127, 3209, 2092, 4786,
                        3147, 3146, 2088, 1227, 3240, 1190, 2087, 2075, 1205, 1133, 1150, 1148,
                        1134, 1151, 1149, 4781, 4332, 4780, 4906,
                        1127, 1125, 1124, 1126, 4782,
                        1040, 4302, 4336, 4910, 4922,
                        1186, 1187, 1188, 4229, 1235, 1236, 1237, 4747, 4801, 4802, 4522,
                        4230, 4939, 1101};

// After the family's creators are installed, the library's start registers each prototype as
// its row of the visitor id table says; its end takes them away again.
TEST(GOVFontsImagesVisitorsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    // The creators go in first, because the library's start is what turns them into registered
    // prototypes.
    GOVInstallFontsImagesVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : kIds) {
        SCOPED_TRACE(id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        // An open entry is a marker and not a value, so it must fail here before being compared.
        ASSERT_NE(row->flags, kGOVVisitorIdOpen);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        ASSERT_NE(row->subKind, kGOVVisitorIdOpen);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        ASSERT_NE(row->nameMessage, kGOVVisitorIdOpen);
        GString name;
        visitor->GetName(name);
        GString expected;
        LookupLocalizedString(int32_t(row->nameMessage), expected);
        EXPECT_TRUE(name == expected);
        const auto* check = dynamic_cast<const GOVCheck*>(visitor.get());
        if (row->selectClass) {
            ASSERT_NE(check, nullptr);
            ASSERT_NE(check->GetSelectVisitor(), nullptr);
            // With an open select id only the presence of a select visitor is required.
            if (row->selectId != kGOVVisitorIdOpen) {
                EXPECT_EQ(check->GetSelectVisitor()->GetID(), row->selectId);
            }
        }
    }
    GOVLibraryShutdown();
    GOVRemoveFontsImagesVisitors();
    for (int32_t id : kIds)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(id)), nullptr);
}

} // namespace govfontsimagesvisitorstest
