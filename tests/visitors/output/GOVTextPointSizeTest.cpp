// The text point-size selection and its check in four flavors: sizes on the page through the
// text, element and content matrices, rounding to 2 decimals, the check's operators and its
// stored records.
#include "visitors/output/GOVCheckTextPointSize.h"
#include "visitors/output/GOVSelectTextPointSize.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/output/LineWidthTestObjects.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace govtextpointsizetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using finding::IDsUnder;
using finding::ValuesUnder;
using linewidth::ContentMatrix;
using linewidth::TestText;

// Tests the selection of text by its size on the page and the check built on it. The size is
// scaled by the element and content matrices and rounded to two decimals before it is compared.
// The check turns its flavor or operator into an ID and gives its select the opposite operator, so
// the select finds the texts that fail. Further tests follow the reference size, comparator and
// plates into the record configuration, the customised messages and the stored records.
const GMatrix kIdentity;
const GMatrix kDouble(2, 0, 0, 2, 0, 0);

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string Description(const GOVisitorBase& visitor) {
    GString out;
    visitor.GetDescription(out);
    return Text(out);
}

// The size on the page is not set here: it results from this font size, this element matrix and
// the content matrix in force when the text is judged.
void MakeText(TestText& text, double size, const GMatrix& element) {
    text.SetMatrix(element);
    text.SetFontSize(size);
}

TEST(GOVSelectTextPointSizeTest, ComparesTheSizeOnThePageRoundedToTwoDecimals) {
    // Operators 1 to 6 mean less than, at most, equal, not equal, at least and more than. A size
    // of 3 under a doubling matrix becomes 6, which equals 6 and is more than 5.99. Numbers
    // outside that range select nothing, even where size and reference are equal.
    struct Case {
        const char* name;
        double size;
        GMatrix element;
        GMatrix content;
        int32_t comparison;
        double reference;
        bool selected;
    };
    const Case cases[] = {
        {"4.994 rounds to 4.99, less than 5", 4.994, kIdentity, kIdentity, 1, 5, true},
        {"4.996 rounds to 5.00, not less than 5", 4.996, kIdentity, kIdentity, 1, 5, false},
        {"a user unit of 2 doubles the size", 3, kIdentity, kDouble, 3, 6, true},
        {"the element matrix scales it", 3, kDouble, kIdentity, 6, 5.99, true},
        {"a negative size stays negative", -8, kIdentity, kIdentity, 1, 5, true},
        {"operator 0 selects nothing", 3, kIdentity, kIdentity, 0, 3, false},
        {"operator 7 selects nothing", 3, kIdentity, kIdentity, 7, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives until the end of the iteration, so the matrix is in force while SelectText runs
        // and doesn't reach the next case.
        ContentMatrix content(c.content);
        GOVSelectTextPointSize select(c.reference, c.comparison);
        TestText text;
        MakeText(text, c.size, c.element);
        EXPECT_EQ(select.SelectText(&text), c.selected);
    }
}

TEST(GOVSelectTextPointSizeTest, SettingsAndDescription) {
    GOVSelectTextPointSize select(4.0, 6);
    EXPECT_EQ(select.GetID(), 1233);
    EXPECT_EQ(select.GetFlags(), 0x4000u);
    // The number is formatted with the same GString constructor, so the test depends on the
    // wording and not on how decimals are written.
    EXPECT_EQ(Description(select),
              "Select text if point size is more than " + Text(GString(4.0, 2)) + " pt");
    GADoc doc(GAMakeInMemoryDocument());
    {
        // The record stays within this block, so it is gone before the document is closed.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectTextPointSize(7.5, 2).WriteSettings(record);
        GTable<int32_t> versions;
        // This select stores no version table, and ReadSettings has to accept a record without
        // one.
        EXPECT_FALSE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_TRUE(select.ReadSettings(record));
        EXPECT_EQ(select.GetOperator(), 2);
        EXPECT_EQ(select.GetReference(), 7.5);
    }
    doc.Close();
    // The operator is given as a double here, not as an integer. Loading then leaves operator 0,
    // which selects nothing, while the reference keeps its 7.5.
    select.SetSetting(GBuffer("Operator"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(1)));
    select.LoadSettings();
    EXPECT_EQ(select.GetOperator(), 0);
    EXPECT_EQ(select.GetReference(), 7.5);
}

class GOVCheckTextPointSizeTest : public finding::FindingTest {};

TEST_F(GOVCheckTextPointSizeTest, TheFlavorsPickIdsOperatorsAndReports) {
    // Three arguments give size, flavor and plates; two give size and operator. Operators 2 and 5
    // lead to the same IDs as the maximum and minimum flavors, and the other two-argument cases
    // get the free ID 4720. The select always holds the negation: 5 becomes 1, 2 becomes 6, 3
    // becomes 4 and 1 becomes 5.
    struct Case {
        const char* name;
        GOVCheckTextPointSize check;
        int32_t id;
        int32_t compare;
        int32_t select;
        int32_t message;
        int32_t comparator;
    };
    Case cases[] = {
        {"minimum", GOVCheckTextPointSize(5, 1, 4), 1121, 5, 1, 4301081, 1},
        {"maximum", GOVCheckTextPointSize(20, 2, 4), 1122, 2, 6, 4301081, 6},
        {"several separations", GOVCheckTextPointSize(70, 3, 4), 1147, 5, 1, 4301082, 1},
        {"operator 2 is a maximum", GOVCheckTextPointSize(5, 2), 1122, 2, 6, 4301081, 6},
        {"operator 5 is a minimum", GOVCheckTextPointSize(5, 5), 1121, 5, 1, 4301081, 1},
        {"equal is free", GOVCheckTextPointSize(5, 3), 4720, 3, 4, 4301081, 4},
        {"less than is free", GOVCheckTextPointSize(5, 1), 4720, 1, 5, 4301081, 5},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.check.GetID(), c.id);
        EXPECT_EQ(c.check.GetCompareOperator(), c.compare);
        const auto* select =
            dynamic_cast<const GOVSelectTextPointSize*>(c.check.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetOperator(), c.select);
        c.check.SetSeverity(GrDefaultLogging::kWarning);
        // Builds the configuration and its constants, so it has to run before they are read.
        c.check.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = c.check.GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        const GrValue* comparator = configuration->GetConstants()->GetValue(GName("Comparator"));
        ASSERT_NE(comparator, nullptr);
        // The comparator is the select's operator and not the check's own: a minimum of 5 reports
        // "less than", which is what the offending text is.
        EXPECT_TRUE(comparator->Equals(GrValueComparator(c.comparator)));
        const GrValue* reference =
            configuration->GetConstants()->GetValue(GName("ReferencePointSize"));
        ASSERT_NE(reference, nullptr);
        EXPECT_TRUE(reference->Equals(GrValueNumber(c.check.GetPointSize())));
        // The number of plates is a constant of the several-separations flavor only. The minimum
        // and maximum cases are given 4 plates too, but must not report them.
        EXPECT_EQ(configuration->GetConstants()->GetValue(GName("ReferenceNumberOfPlates")) !=
                      nullptr,
                  c.id == 1147);
    }
    EXPECT_EQ(Description(GOVCheckTextPointSize(5, 1, 4)), "Check Minimum text point size");
    EXPECT_EQ(Description(GOVCheckTextPointSize(5, 3)),
              "Check if text point size is equal to " + Text(GString(5.0, 2)) + " pt");
}

// A check whose messages are customised gives its message's entry the record constants, so that
// the customised text can show them.
TEST_F(GOVCheckTextPointSizeTest, CustomisedMessagesReceiveTheConstants) {
    struct Case {
        const char* name;
        GOVCheckTextPointSize check;
        int32_t message;
        bool plates;
    };
    Case cases[] = {
        {"minimum", GOVCheckTextPointSize(5, 1, 4), 4301081, false},
        {"several separations", GOVCheckTextPointSize(70, 3, 4), 4301082, true},
        {"free", GOVCheckTextPointSize(5, 3), 4301081, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Creates the table that the message is appended to below, so it has to come first.
        c.check.EnsureCustomMessages();
        GRDBCustomMessage custom(c.message);
        custom.mTexts.Set(GString::FromStdString("en", GUtf8EncodingGet()),
                          GString::FromStdString("%ReferencePointSize%", GUtf8EncodingGet()));
        c.check.GetCustomMessages()->Append(custom);
        ASSERT_TRUE(c.check.HasCustomMessages());
        c.check.SetSeverity(GrDefaultLogging::kWarning);
        // The entry was added without constants, and this call fills them in. It must therefore
        // follow the append.
        c.check.PrepareRecordConfiguration();
        const GRDBCustomMessage* found = c.check.GetCustomMessages()->FindLast(c.message);
        ASSERT_NE(found, nullptr);
        // Find gives a pointer that is null when the name is absent, which the plates test below
        // relies on.
        const GSharedObject<GrValue>* reference =
            found->mConstants.Find(GName("ReferencePointSize"));
        ASSERT_NE(reference, nullptr);
        EXPECT_TRUE((*reference)->Equals(GrValueNumber(c.check.GetPointSize())));
        const GSharedObject<GrValue>* comparator = found->mConstants.Find(GName("Comparator"));
        ASSERT_NE(comparator, nullptr);
        EXPECT_TRUE((*comparator)
                        ->Equals(GrValueComparator(
                            dynamic_cast<const GOVSelectTextPointSize&>(*c.check.GetSelectVisitor())
                                .GetOperator())));
        const GSharedObject<GrValue>* plates =
            found->mConstants.Find(GName("ReferenceNumberOfPlates"));
        EXPECT_EQ(plates != nullptr, c.plates);
        if (plates) {
            EXPECT_TRUE((*plates)->Equals(GrValueNumber(4)));
        }
    }
    // Without customised messages the table stays as it is.
    GOVCheckTextPointSize plain(5, 1, 4);
    // Preparing the configuration must not create a table of custom messages by itself.
    plain.SetSeverity(GrDefaultLogging::kWarning);
    plain.PrepareRecordConfiguration();
    EXPECT_FALSE(plain.HasCustomMessages());
}

TEST_F(GOVCheckTextPointSizeTest, ReportsTheMagnitudeRoundedOnThePage) {
    const GName key("ActualPointSize");
    GOVCheckTextPointSize check(5, 1, 4);
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.PrepareRecordConfiguration();
    ContentMatrix userUnit(kDouble);
    TestText negative;
    // The content matrix doubles -2.4971 to -4.9942. That is less than 5, so the text is reported,
    // and the value in the record is the magnitude rounded to two decimals, 4.99.
    MakeText(negative, -2.4971, kIdentity);
    check.CheckText(&negative);
    const GrRecord* record = mDatabase->GetRecords(check.GetRecordConfiguration());
    EXPECT_EQ(IDsUnder(record, "Instances").size(), 1u);
    const auto values = ValuesUnder(record, "ActualPointSize");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_TRUE(values[0]->Equals(GrValueNumber(4.99)));
}

TEST_F(GOVCheckTextPointSizeTest, StoredRecordsOfBothVersions) {
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // A free operator can't be told from a flavor alone, so this record is version 2 and
        // carries the operator itself.
        GOVCheckTextPointSize(8, 6).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], 2);
        GOVCheckTextPointSize read(5, 1, 4);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetID(), 4720);
        EXPECT_EQ(read.GetCompareOperator(), 6);
        EXPECT_EQ(read.GetPointSize(), 8);
        // Version 1 ignores tag 4: the operator follows the flavor.
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        // The same record still holds operator 6 from the first write. Read as version 1 with
        // flavor 2, it must give the maximum check with operator 2.
        record.WriteLong(GOVCheckTextPointSize::kFlavorTag, 2);
        GOVCheckTextPointSize old(5, 1, 4);
        EXPECT_TRUE(old.ReadSettings(record));
        EXPECT_EQ(old.GetID(), 1122);
        EXPECT_EQ(old.GetCompareOperator(), 2);
    }
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // The flavor fixes the operator here, so the record stays at version 1 without an operator
        // tag, and the plates are read back from it.
        GOVCheckTextPointSize(70, 3, 6).WriteSettings(record);
        int32_t compare = 0;
        EXPECT_FALSE(record.ReadLong(GOVCheckTextPointSize::kCompareOperatorTag, compare));
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], 1);
        GOVCheckTextPointSize read(5, 1, 4);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetID(), 1147);
        EXPECT_EQ(read.GetPlates(), 6);
    }
    doc.Close();
}

TEST_F(GOVCheckTextPointSizeTest, LoadingAnotherOperatorMovesTheFlavor) {
    // Each check starts as a minimum with operator 5. Loading operator 2 under flavor 1 makes it a
    // maximum, and operator 1 makes it free, so the ID follows the operator there. Flavor 3 with
    // operator 5 keeps its own ID, 1147.
    struct Case {
        const char* name;
        int32_t flavor;
        int32_t compare;
        int32_t id;
        int32_t select;
    };
    const Case cases[] = {
        {"operator 2", 1, 2, 1122, 6},
        {"operator 1", 1, 1, 4720, 5},
        {"flavor 3 keeps its operator 5", 3, 5, 1147, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckTextPointSize check(5, 1, 4);
        check.SetSetting(GBuffer("CheckFlavor"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.flavor)));
        check.SetSetting(GBuffer("CompareOperator"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.compare)));
        // Both settings are in place before this single call, so flavor and operator are judged
        // together.
        check.LoadSettings();
        EXPECT_EQ(check.GetID(), c.id);
        const auto* select = dynamic_cast<const GOVSelectTextPointSize*>(check.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        // The select has to follow the move as well, or the check would report under its new ID
        // what the old operator finds.
        EXPECT_EQ(select->GetOperator(), c.select);
    }
}

} // namespace govtextpointsizetest
