#include "visitors/output/GOVOutputVisitors.h"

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

namespace {

// After the family's creators are installed, the library's start registers each prototype as
// its row of the visitor id table says; its end takes them away again.
TEST(GOVOutputVisitorsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    const int32_t ids[] = {
        1232, 3140, 1010, 1041, 3183, 4202, 3138, 3139, 4317, 4318, 4917, 4962, 4197, 3241,
        4390, 4814, 4903, 4951, 1057, 3141, 3142, 2091, 4314, 1003, 1016, 1017, 3135, 3136,
        1014, 1015, 1008, 1009, 1011, 1012, 1059, 1058, 1233, 1121, 1122, 1147, 4720, 4904,
        3149, 1171, 1172, 1173, 1174, 1175, 1176, 1177, 1178, 1179, 1022, 1023, 1024, 4787,
        4788, 1028, 1029, 1030, 1031, 1032, 1033, 1018, 3190, 4380, 4398, 4386, 4411, 4412,
        4413, 3109, 2049, 4798, 4410, 4409, 3157, 4221, 3144, 3145, 4213, 4506, 4963, 4964,
        4970, 3168, 3167, 4800, 4799, 3170, 4414, 4404, 4408, 4971, 4378, 4379, 4396, 4399,
        3309, 3307,
        4502, 2056,
        1226,
        1123,
        4743, 4908,
        3143, 4222, 3148, 2103, 3185, 4321, 4911, 3166};
    GOVInstallOutputVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        if (row->nameMessage != kGOVVisitorIdOpen) {
            GString name;
            visitor->GetName(name);
            GString expected;
            LookupLocalizedString(int32_t(row->nameMessage), expected);
            EXPECT_TRUE(name == expected);
        }
        const auto* check = dynamic_cast<const GOVCheck*>(visitor.get());
        if (row->selectClass) {
            ASSERT_NE(check, nullptr);
            ASSERT_NE(check->GetSelectVisitor(), nullptr);
            EXPECT_EQ(check->GetSelectVisitor()->GetID(), row->selectId);
        }
    }
    GOVLibraryShutdown();
    GOVRemoveOutputVisitors();
    for (int32_t id : ids)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(id)), nullptr);
}

} // namespace
