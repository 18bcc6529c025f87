// The point-size fix: sizes set or increased in page space, the rounding that leaves texts
// alone, and the minimum of 0.01 pt with its own report.
#include "visitors/output/GOVChangePointSize.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/output/LineWidthTestObjects.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace govchangepointsizetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using finding::IDsUnder;
using linewidth::ContentMatrix;
using linewidth::TestText;

const GMatrix kIdentity;
// Halves both axes, so a size in the text counts for half as much on the page.
const GMatrix kHalf(0.5, 0, 0, 0.5, 0, 0);

class GOVChangePointSizeTest : public finding::FindingTest {};

// Mode 1 sets the size and mode 2 adds to it. A result of 0 means the text was left alone, 3 that
// it was changed.
TEST_F(GOVChangePointSizeTest, SetsOrIncreasesTheSizeOnThePage) {
    struct Case {
        const char* name;
        int32_t mode;
        double required;
        double size;
        GMatrix content;
        int32_t result;
        double after;
    };
    // At half scale, 12 pt shows as 6, and reaching 10 on the page takes 10 / 0.5 = 20 in the
    // text. In the last row 12 - 11.995 = 0.005, which is raised to 0.01.
    const Case cases[] = {
        {"10 stays", 1, 10, 10, kIdentity, 0, 10},
        {"9.996 rounds to 10.00 and stays", 1, 10, 9.996, kIdentity, 0, 9.996},
        {"9.99 becomes 10", 1, 10, 9.99, kIdentity, 3, 10},
        {"a form at half size gets 20", 1, 10, 12, kHalf, 3, 20},
        {"increased by 2", 2, 2, 12, kIdentity, 3, 14},
        {"never below 0.01 pt", 2, -11.995, 12, kIdentity, 3, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passed to neither the fix nor the text, yet the half-size row depends on it, so it has
        // to stay in scope over the call.
        ContentMatrix content(c.content);
        GOVChangePointSize fix(c.mode, c.required);
        TestText text;
        text.SetFontSize(c.size);
        EXPECT_EQ(fix.ChangeTextBase(&text), c.result);
        EXPECT_NEAR(text.GetScaledFontSize(), c.after, 1e-9);
    }
    // A text of size 0 is left alone even though the fix asks for 10.
    TestText empty;
    empty.SetFontSize(0);
    GOVChangePointSize fix(1, 10);
    EXPECT_EQ(fix.ChangeTextBase(&empty), 0);
}

TEST_F(GOVChangePointSizeTest, AToSmallSizeIsReportedWithTheMinimumMessage) {
    GOVChangePointSize fix(2, -11.995);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    fix.PrepareRecordConfiguration();
    TestText text;
    text.SetFontSize(12);
    EXPECT_EQ(fix.ChangeTextBase(&text), 3);
    TestText larger;
    larger.SetFontSize(20);
    EXPECT_EQ(fix.ChangeTextBase(&larger), 3);
    // One text under each message.
    ASSERT_NE(fix.GetSizeRecord(), nullptr);
    ASSERT_NE(fix.GetMinimumRecord(), nullptr);
    EXPECT_EQ(fix.GetSizeRecord()->GetContext()->GetMessageID(), 4308140);
    EXPECT_EQ(fix.GetMinimumRecord()->GetContext()->GetMessageID(), 4309567);
    const size_t minimum =
        IDsUnder(mDatabase->GetRecords(fix.GetMinimumRecord()), "Instances").size();
    const size_t changed = IDsUnder(mDatabase->GetRecords(fix.GetSizeRecord()), "Instances").size();
    EXPECT_EQ(minimum, 1u);
    EXPECT_EQ(changed, 1u);
}

// The expected number is formatted by GString as well, so the check doesn't fix how 1.5 is written
// out.
TEST_F(GOVChangePointSizeTest, SettingsAndDescription) {
    GOVChangePointSize fix(2, 1.5);
    GString description;
    fix.GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()),
              "Change point size by " + GString::ToStdString(GString(1.5, 2), GUtf8EncodingGet()) +
                  " pt");
    GADoc doc(GAMakeInMemoryDocument());
    {
        // The inner block ends the record's life before the document holding its dictionary is
        // closed.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        fix.WriteSettings(record);
        // Starts with another mode and size, so the values checked below must come from the
        // record.
        GOVChangePointSize read(1, 10);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetMode(), 2);
        // 1.5 has an exact binary form, so equality without a tolerance is fitting.
        EXPECT_EQ(read.GetPointSize(), 1.5);
    }
    doc.Close();
}

} // namespace govchangepointsizetest
