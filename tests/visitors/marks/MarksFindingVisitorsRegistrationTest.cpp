// The crop-mark, registration-mark and colour-bar visitors registered by the library's start as
// their rows of the visitor id table say.
#include "visitors/marks/GOVMarksVisitors.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace marksfindingvisitorsregistrationtest {

TEST(MarksFindingVisitorsRegistrationTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    struct Expected {
        int32_t id;
        int64_t flags;
        int32_t subId;
        const char* name;
    };
    // The expected values are written out here and compared with both the table row and the
    // visitor, so a mistake shared by the two would still show.
    const Expected expected[] = {
        {4509, 20480, 1, "Select trim marks"},
        {4511, 32, 3, "Use trim marks to set page box"},
        {4512, 126976, 3, "Check if trim marks match page box"},
        {4704, 20480, 1, "Select registration marks"},
        {4705, 20480, 3, "Select color bars"},
    };
    // Installing comes before the start, because it is the start that registers the prototypes.
    GOVInstallMarksVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(e.id);
        ASSERT_NE(row, nullptr);
        // CreateVisitor hands over a new object that the caller owns.
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(e.id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), e.id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        // Widened to the signed 64-bit type of the expected value, so the comparison does not mix
        // signed and unsigned numbers.
        EXPECT_EQ(int64_t(visitor->GetFlags()), e.flags);
        EXPECT_EQ(row->flags, e.flags);
        EXPECT_EQ(visitor->GetSubID(), e.subId);
        EXPECT_EQ(row->subKind, e.subId);
        GString name;
        visitor->GetName(name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), e.name);
        GString fromRow;
        // The row holds only a message number. Looking it up must give the same text as the
        // visitor's own name, so the two cannot drift apart.
        LookupLocalizedString(int32_t(row->nameMessage), fromRow);
        EXPECT_TRUE(name == fromRow);
        // A clone is the same action.
        std::unique_ptr<GOVisitorBase> clone(visitor->Clone());
        EXPECT_EQ(clone->GetID(), e.id);
    }
    // Taken down in the reverse order of the setup.
    GOVLibraryShutdown();
    GOVRemoveMarksVisitors();
    // After the removal none of the ids creates a visitor any more, so nothing is left registered
    // for later tests. The unique_ptr frees the object should one be made after all.
    for (const Expected& e : expected)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(e.id)), nullptr) << e.id;
}

} // namespace marksfindingvisitorsregistrationtest
