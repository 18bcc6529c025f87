#include "visitors/ink/GOVInkVisitors.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace govinkvisitorstest {

// After the family's creators are installed, the library's start registers each prototype as
// its row of the visitor id table says; its end takes them away again.
TEST(GOVInkVisitorsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    const struct {
        int32_t id;
        const char* word;
    } kRows[] = {{4809, "Gray"}, {4810, "RGB"},   {4811, "Lab"},
                 {4812, "CMYK"}, {4813, "color"}, {4794, "color"}};
    GOVInstallInkVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(r.id);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(r.id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), r.id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        ASSERT_NE(row->flags, kGOVVisitorIdOpen);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        ASSERT_NE(row->subKind, kGOVVisitorIdOpen);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        ASSERT_NE(row->nameMessage, kGOVVisitorIdOpen);
        // The name is the row's message with the word of the curves held.
        GString expected;
        LookupLocalizedString(int32_t(row->nameMessage), expected);
        expected.ReplaceArgs(GString(r.word));
        GString name;
        visitor->GetName(name);
        EXPECT_TRUE(name == expected);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()),
                  std::string("Apply ") + r.word + " curve");
    }
    GOVLibraryShutdown();
    GOVRemoveInkVisitors();
    for (const auto& r : kRows)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(r.id)), nullptr);
}

} // namespace govinkvisitorstest
