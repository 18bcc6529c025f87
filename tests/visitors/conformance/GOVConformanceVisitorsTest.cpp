#include "visitors/conformance/GOVConformanceVisitors.h"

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
namespace govconformancevisitorstest {

const int32_t kIds[] = {1025, 1026, 1027, 3189, 4956, 4961, 1168, 1169, 1170, 4329, 4415, 3162,
                        4313, 4391, 4401, 4952, 4955, 1154, 4734, 4402, 4384, 4387, 4746, 4381,
                        4382, 4507, 4508, 3205, 4328, 4405, 4603, 4748, 4523, 4700, 1120, 4958,
                        4969, 4973, 4936, 4946, 4937, 4941, 4944, 4514, 4610, 4727, 4728, 2089,
                        3004, 3133, 4325};

// After the family's creators are installed, the library's start registers each prototype as
// its row of the visitor id table says; its end takes them away again.
TEST(GOVConformanceVisitorsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    GOVInstallConformanceVisitors();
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
        const auto* check = dynamic_cast<const GOVCheck*>(visitor.get());
        if (row->selectClass) {
            ASSERT_NE(check, nullptr);
            ASSERT_NE(check->GetSelectVisitor(), nullptr);
            if (row->selectId != kGOVVisitorIdOpen) {
                EXPECT_EQ(check->GetSelectVisitor()->GetID(), row->selectId);
            }
        }
    }
    GOVLibraryShutdown();
    GOVRemoveConformanceVisitors();
    for (int32_t id : kIds)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(id)), nullptr);
}

} // namespace govconformancevisitorstest
