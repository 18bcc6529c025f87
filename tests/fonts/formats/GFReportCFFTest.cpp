/*
 * Checks how problems are collected and how GFReportCFF puts their position in the font in front
 * of the message. The first tests cover the plain report, the adapter that passes problems on to a
 * target and the report that throws. The later ones use CIDFont, a small tree of dictionaries and
 * indexes, in which the reporter has to find the object it is given in order to write its path.
 */
#include "fonts/formats/GFReportCFF.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFReportException.h"
#include "fonts/management/GFException.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string FReportCFFText(const GLocalizedMessage& message) {
    return fonttest::Utf8(message.GetText());
}

GSmartPtr<GFCFFObject> FReportCFFShare(GFCFFObject* object) {
    return GSmartPtr<GFCFFObject>(object);
}

// A CID-keyed font: Top DICT with CharStrings and an FDArray of three Font DICTs, each with a
// Private DICT that has Subrs.
struct CIDFont {
    GFCFFFontSet set;
    // These plain pointers name objects that the constructor hangs into the tree below the set, so
    // the tests can report problems on them without walking there. They are for use while the
    // CIDFont exists.
    GFCFFIndex* charStrings = new GFCFFIndex;
    GFCFFDict* private2 = new GFCFFDict;
    GFCFFIndex* subrs = new GFCFFIndex;

    CIDFont() {
        GFCFFDict* top = new GFCFFDict;
        set.topDicts.AppendDict(FReportCFFShare(top));
        top->AddEntry(2, FReportCFFShare(new GFCFFData), CFFEntryKind::Operands);
        top->AddEntry(kCFFOpCharStrings, FReportCFFShare(charStrings), CFFEntryKind::Offset);
        GFCFFDictIndex* fdArray = new GFCFFDictIndex;
        top->AddEntry(kCFFOpFDArray, FReportCFFShare(fdArray), CFFEntryKind::Offset);
        for (int32_t i = 0; i < 3; ++i) {
            GFCFFDict* font = new GFCFFDict;
            fdArray->AppendDict(FReportCFFShare(font));
            // The last of the three font DICTs gets private2, and it alone has Subrs. The expected
            // paths therefore have to say FDArray/2, which shows that the search goes past the
            // first two.
            GFCFFDict* priv = i == 2 ? private2 : new GFCFFDict;
            font->AddEntry(kCFFOpPrivate, FReportCFFShare(priv), CFFEntryKind::SizeOffset);
            if (i == 2)
                priv->AddEntry(kCFFOpSubrs, FReportCFFShare(subrs), CFFEntryKind::RelativeOffset);
        }
    }
};

TEST(GFReportTest, ListsMergeAndCodes) {
    GFReport report;
    EXPECT_FALSE(report.HasErrors());
    report.ReportWarningCode(700353);
    EXPECT_FALSE(report.HasErrors());
    report.ReportCode(700306);
    ASSERT_TRUE(report.HasErrors());
    EXPECT_EQ(FReportCFFText(report.GetErrors()[0]), "corrupt INDEX");

    GFReport merged;
    merged.ReportCode(700302);
    // Merging appends behind what is already there: 700302 stays first, 700306 lands at index 1,
    // and the warning comes along.
    merged.Merge(report);
    ASSERT_EQ(merged.GetErrors().GetCount(), 2);
    EXPECT_EQ(merged.GetErrors()[1].GetID(), 700306);
    ASSERT_EQ(merged.GetWarnings().GetCount(), 1);
    merged.Clear();
    EXPECT_EQ(merged.GetErrors().GetCount() + merged.GetWarnings().GetCount(), 0);
}

TEST(GFReportTest, AdapterForwardsOrDropsAndExceptionThrowsAfterRecording) {
    GFReportAdapter dropping;
    dropping.ReportCode(700306);
    EXPECT_FALSE(dropping.HasErrors());

    GFReport target;
    GFReportAdapter adapter(&target);
    adapter.ReportCode(700306);
    adapter.ReportWarningCode(700353);
    // Even with a target the adapter keeps nothing itself, so problems must be looked up in the
    // target.
    EXPECT_FALSE(adapter.HasErrors());
    EXPECT_EQ(target.GetErrors().GetCount(), 1);
    EXPECT_EQ(target.GetWarnings().GetCount(), 1);

    GFReportException throwing;
    // A warning is recorded without a throw; the error below is recorded first and then thrown,
    // which is why both counts are 1 after the catch. The exception has an id of its own, 2450,
    // and carries the message with its id 700321.
    throwing.ReportWarningCode(700353);
    try {
        throwing.ReportCode(700321);
        FAIL() << "no exception";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
        EXPECT_EQ(e.GetMessage().GetID(), 700321);
    }
    EXPECT_EQ(throwing.GetErrors().GetCount(), 1);
    EXPECT_EQ(throwing.GetWarnings().GetCount(), 1);
}

TEST(GFReportCFFTest, ProblemsCarryTheirPositionInTheFont) {
    CIDFont font;
    GFReport target;
    GFReportCFF report(&target, &font.set);
    GLocalizedMessage corrupt(700306);
    report.ReportErrorAtIndex(&font.set.strings, 3, corrupt);
    report.ReportErrorAtOperator(font.set.topDicts.GetDict(0), 2, corrupt);
    report.ReportError(font.private2, 700306);
    report.ReportError(font.subrs, 700306);
    // Two-byte CFF operators are numbered as 12 * 256 plus their second byte, here 3111. It has no
    // name, so the path shows Op3111, whereas operator 2 above becomes FullName.
    report.ReportErrorAtOperator(font.set.topDicts.GetDict(0), 3072 + 39, corrupt);
    {
        // While the scope lives, a problem reported on no object is placed at CharStrings/4, and
        // the index 9 passed with it is not used. Once the scope has ended, the same kind of
        // report has no position.
        GFReportContextScope scope(report, font.charStrings, 4);
        report.ReportErrorAtIndex(nullptr, 9, corrupt);
    }
    report.ReportError(nullptr, 700306);
    // This index does not hang in the font set, so no path leads to it and the message arrives
    // bare, but it is not lost.
    GFCFFIndex stray;
    report.ReportError(&stray, 700306);
    report.ReportWarningWithValue(&font.set.names, 700354, 22);

    const char* const expected[] = {
        "StringIndex/3: corrupt INDEX",
        "TopDictIndex/0/FullName: corrupt INDEX",
        "TopDictIndex/0/FDArray/2/Private: corrupt INDEX",
        "TopDictIndex/0/FDArray/2/Private/Subrs: corrupt INDEX",
        "TopDictIndex/0/Op3111: corrupt INDEX",
        "TopDictIndex/0/CharStrings/4: corrupt INDEX",
        "corrupt INDEX",
        "corrupt INDEX",
    };
    ASSERT_EQ(target.GetErrors().GetCount(), int32_t(std::size(expected)));
    for (int32_t i = 0; i < target.GetErrors().GetCount(); ++i)
        EXPECT_EQ(FReportCFFText(target.GetErrors()[i]), expected[i]) << i;
    // A placed message is a new one with the id 700300 that wraps the original text, so a caller
    // that compares ids won't find 700306 here.
    EXPECT_EQ(target.GetErrors()[0].GetID(), 700300);
    ASSERT_EQ(target.GetWarnings().GetCount(), 1);
    EXPECT_EQ(FReportCFFText(target.GetWarnings()[0]),
              "NameIndex: (22) is not a valid CFF dict operator");

    // Without a font set nothing is placed.
    GFReport plain;
    GFReportCFF unplaced(&plain, nullptr);
    unplaced.ReportError(font.private2, 700306);
    EXPECT_EQ(FReportCFFText(plain.GetErrors()[0]), "corrupt INDEX");
}

TEST(GFReportCFFTest, OperatorNames) {
    EXPECT_EQ(GFReportCFF::OperatorName(0), "Version");
    EXPECT_EQ(GFReportCFF::OperatorName(15), "CharSet");
    EXPECT_EQ(GFReportCFF::OperatorName(3102), "ROS");
    EXPECT_EQ(GFReportCFF::OperatorName(3110), "FontName");
    // 3087 is 3072 + 15: the second byte 15 must not be taken for the one-byte operator 15,
    // CharSet. A lone 12 just introduces a two-byte operator and has no name either.
    EXPECT_EQ(GFReportCFF::OperatorName(3087), "Op3087");
    EXPECT_EQ(GFReportCFF::OperatorName(12), "Op12");
}

TEST(GFReportCFFTest, VersionMessageNamesMajorAndMinor) {
    GLocalizedMessage message(700308);
    message.AddIntegerArgument(2);
    message.AddIntegerArgument(0);
    EXPECT_EQ(FReportCFFText(message), "CFF version 2.0 is not supported");
}

} // namespace
