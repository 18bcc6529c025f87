// Values written into a PDF file, saved, read by qpdf (the independent reader of the stored
// forms' keys and kinds) and read back by our reader.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/values/ReportValueFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using reportvalues::PathOf;
using reportvalues::ReportValueTest;

GrValueRef Table(std::initializer_list<GrValue*> elements) {
    GrValueTable* table = new GrValueTable();
    GrValueRef handle(table);
    for (GrValue* element : elements)
        table->Append(element);
    return handle;
}

TEST_F(ReportValueTest, StoredFormsAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    // Each value with its stored form: the plain kinds as PDF objects, the others as
    // dictionaries of the kind's "Type" and entries.
    struct Case {
        GrValueRef value;
        const char* stored;
    };
    const Case cases[] = {
        {GrValueRef(new GrValueEmpty()), "null"},
        {GrValueRef(new GrValueNumber(72.5)), "number 72.5"},
        {GrValueRef(new GrValueNumber(-3)), "number -3"},
        {GrValueRef(new GrValueString(GString::FromStdString("\xc3\x9c"
                                                             "berdruck",
                                                             GUtf8EncodingGet()))),
         "string (\xc3\x9c"
         "berdruck)"},
        {GrValueRef(GrValueBool::Get(true)), "bool true"},
        {GrValueRef(new GrValueBuffer(GBuffer("Spot Colour"))), "name /Spot Colour"},
        {GrValueRef(new GrValueStringID(5201014)),
         "<</StringID number 5201014 /Type name /StringID /enUS string (true)>>"},
        {GrValueRef(new GrValueComparator(GrValueComparator::kLessOrEqual)),
         "<</Comparator name /<= /Type name /Comparator>>"},
        {GrValueRef(new GrValueComparator(GrValueComparator::kAlmostEqualOrEqual)),
         "<</Comparator name /almost equal or equal to /Type name /Comparator>>"},
        {Table({new GrValueNumber(1), new GrValueString(GString("a")),
                new GrValueBuffer(GBuffer("b"))}),
         "<</Type name /Table /Values [number 1, string (a), name /b]>>"},
        {Table({}), "<</Type name /Table /Values []>>"},
        {GrValueRef(new GrValueWithUnit(new GrValueNumber(72))),
         "<</Type name /WithUnit /Value number 72>>"},
        {GrValueRef(new GrValueWithUnit()), "<</Type name /WithUnit>>"},
    };
    const GAArray values = Array();
    for (const Case& c : cases)
        values.Append(c.value->Write(mDoc));
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("values.pdf");
    const std::vector<std::string> described = SaveAndDescribe(values, file);
    ASSERT_EQ(described.size(), sizeof cases / sizeof cases[0]);
    for (size_t i = 0; i < described.size(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(described[i], cases[i].stored);
    }

    // Read back from the saved file, each value equals the one written.
    const GADoc reopened = GADocFactory::GetDefault()->OpenDocument(PathOf(file), GBuffer(), false);
    const GAArray stored = reopened.GetRoot().GetArray("ReportValues");
    ASSERT_EQ(stored.GetCount(), static_cast<int32_t>(sizeof cases / sizeof cases[0]));
    for (int32_t i = 0; i < stored.GetCount(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        const GrValueRef read = ReadValue(stored.Get(i));
        EXPECT_EQ(read->GetType(), cases[i].value->GetType());
        EXPECT_TRUE(read->Equals(*cases[i].value));
    }
    reopened.Close();
}

// A name the program does not know reads as code 0 and is written back as it was.
TEST_F(ReportValueTest, UnknownOperatorNamesSurviveARewrite) {
    const GADict dict = Typed("Comparator");
    dict.Put("Comparator", Name("=>"));
    const GrValueRef read = ReadValue(dict);
    ASSERT_EQ(static_cast<GrValueComparator*>(read.Get())->GetCode(), 0);
    const GADict written(read->Write(mDoc));
    EXPECT_TRUE(written.GetName("Comparator").EqualsChars("=>"));
    // One that was made with a code outside the table writes a name that reads as code 0.
    const GrValueRef made(new GrValueComparator(42));
    EXPECT_EQ(static_cast<GrValueComparator*>(ReadValue(made->Write(mDoc)).Get())->GetCode(), 0);
}

} // namespace
