#include "visitors/editing/GOVEditingVisitors.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/editing/GOVChangeLayering.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goveditingvisitorstest {

const int32_t kIds[] = {1113, 1082, 1083, 1084, 1085, 1086, 2099, 4918, 2061, 2073,
                        4872,
                        2003, 3176, 3177,
                        2057, 4863,
                        1054, 2017, 1056,
                        4725,
                        4877,
                        4880,
                        4878,
                        1019, 4919};

// After the family's creators are installed, the library's start registers each prototype as
// its row of the visitor id table says; its end takes them away again.
TEST(GOVEditingVisitorsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    GOVInstallEditingVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : kIds) {
        SCOPED_TRACE(id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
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
    }
    // The object order's prototype brings every object to the front, met last first.
    std::unique_ptr<GOVisitorBase> layering(CreateVisitor(GOVChangeLayering::kVisitorID));
    auto* order = dynamic_cast<GOVChangeLayering*>(layering.get());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->GetOperation(), GOVChangeLayering::kToFront);
    EXPECT_EQ(order->GetProcessingStrategy().GetContentOrder(), GOProcessingStrategy::kLastToFirst);
    GOVLibraryShutdown();
    GOVRemoveEditingVisitors();
    for (int32_t id : kIds)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(id)), nullptr);
}

} // namespace goveditingvisitorstest
