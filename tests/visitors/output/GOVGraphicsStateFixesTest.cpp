// The fixes of one graphics-state or text-state parameter each: character and word spacing, line
// cap and join, miter limit, dash pattern, smoothness and stroke adjustment, over stand-in paths
// and texts, with their stored records and settings.
#include "visitors/output/GOVChangeCharSpacing.h"
#include "visitors/output/GOVChangeDash.h"
#include "visitors/output/GOVChangeLineCap.h"
#include "visitors/output/GOVChangeLineJoin.h"
#include "visitors/output/GOVChangeMiterLimit.h"
#include "visitors/output/GOVChangeSmoothness.h"
#include "visitors/output/GOVChangeStrokeAdjustment.h"
#include "visitors/output/GOVChangeWordSpacing.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/output/LineWidthTestObjects.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace govgraphicsstatefixestest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using finding::IDsUnder;
using linewidth::ContentMatrix;
using linewidth::MakeStroked;
using linewidth::TestPath;
using linewidth::TestText;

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

GTable<double> Dashes(std::initializer_list<double> values) {
    GTable<double> table;
    for (double value : values)
        table.Append(value);
    return table;
}

// A record in a document of its own for as long as it lives.
class ScratchRecord {
public:
    ScratchRecord()
        : mDoc(GAMakeInMemoryDocument()),
          mRecord(GADict(mDoc, GAObjectImp::kCreateIndirect), false, false) {}
    ~ScratchRecord() { mDoc.Close(); }
    const GOTaggedRecord& Get() const { return mRecord; }

private:
    GADoc mDoc;
    GOTaggedRecord mRecord;
};

class GraphicsStateFixTest : public finding::FindingTest {
protected:
    static void Prepare(GOVisitorBase& fix) {
        fix.SetSeverity(GrDefaultLogging::kWarning);
        fix.PrepareRecordConfiguration();
    }
    size_t Instances(GOVisitorBase& fix) const {
        return IDsUnder(mDatabase->GetRecords(fix.GetRecordConfiguration()), "Instances").size();
    }
};

TEST_F(GraphicsStateFixTest, SpacingsAreComparedAndSetInUnitsOfTheFontSize) {
    struct Case {
        const char* name;
        bool word;
        double size;
        double relative;
        double required;
        int32_t result;
    };
    const Case cases[] = {
        {"0.5 units at 10 pt is 0.05 em", false, 10, 0.05, 0.05, 0},
        {"0.6 units at 10 pt is changed", false, 10, 0.06, 0.05, 3},
        {"within the tolerance", false, 10, 0.05 + 1e-6, 0.05, 0},
        {"word spacing of 0.6 units", true, 10, 0.06, 0.05, 3},
        {"word spacing already 1 em", true, 12, 1.0, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestText text;
        text.SetFontSize(c.size);
        GOVChangeCharSpacing chars(c.required);
        GOVChangeWordSpacing words(c.required);
        GOVisitorBase& fix = c.word ? static_cast<GOVisitorBase&>(words) : chars;
        Prepare(fix);
        if (c.word) {
            text.SetRelativeWordSpacing(c.relative);
            EXPECT_EQ(words.ChangeTextBase(&text), c.result);
            if (c.result) {
                EXPECT_NEAR(text.GetWordSpacing(), c.required * c.size, 1e-12);
            }
        } else {
            text.SetRelativeCharSpacing(c.relative);
            EXPECT_EQ(chars.ChangeTextBase(&text), c.result);
            if (c.result) {
                EXPECT_NEAR(text.GetCharSpacing(), c.required * c.size, 1e-12);
            }
        }
        EXPECT_EQ(Instances(fix), c.result ? 1u : 0u);
    }
    GOVChangeCharSpacing fix(0.05);
    EXPECT_EQ(Description(fix), "Change character spacing to " + Text(GString(0.05, 4)) + " em");
}

TEST_F(GraphicsStateFixTest, CapAndJoinChangeOnlyStrokedObjects) {
    struct Case {
        const char* name;
        bool stroked;
        int32_t before;
        int32_t required;
        int32_t result;
    };
    const Case cases[] = {
        {"a stroked butt cap becomes round", true, 0, 1, 3},
        {"the same value is left", true, 2, 2, 0},
        {"a filled, unstroked object is left whatever its value", false, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeLineCap cap(c.required);
        GOVChangeLineJoin join(c.required);
        Prepare(cap);
        Prepare(join);
        TestPath path;
        MakeStroked(path, 1, kIdentity, c.stroked);
        path.SetLineCap(c.before);
        path.SetLineJoin(c.before);
        EXPECT_EQ(cap.ChangePath(&path), c.result);
        EXPECT_EQ(join.ChangePath(&path), c.result);
        EXPECT_EQ(path.GetLineCap(), c.result ? c.required : c.before);
        EXPECT_EQ(path.GetLineJoin(), c.result ? c.required : c.before);
        TestText text;
        MakeStroked(text, 1, kIdentity, c.stroked);
        text.SetLineCap(c.before);
        text.SetLineJoin(c.before);
        EXPECT_EQ(cap.ChangeText(&text), c.result);
        EXPECT_EQ(join.ChangeText(&text), c.result);
        EXPECT_EQ(text.GetLineCap(), c.result ? c.required : c.before);
        EXPECT_EQ(Instances(cap), c.result ? 2u : 0u);
    }
}

TEST_F(GraphicsStateFixTest, CapAndJoinWalkTheirContents) {
    GOVChangeLineCap cap(0);
    GOVChangeLineJoin join(0);
    struct Case {
        const char* name;
        int32_t kind;
        bool cap;
        bool join;
    };
    // Kind codes of page, form, soft-mask, tiling-pattern, Type 3 glyph and appearance contents.
    const Case cases[] = {
        {"page contents", 6, true, true},       {"form contents", 7, true, true},
        {"soft-mask contents", 10, true, true}, {"tiling patterns", 9, true, false},
        {"Type 3 glyphs", 8, true, false},      {"appearances", 81, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cap.GetProcessingStrategy().WantsKinds(GOObjectKindSet(c.kind)), c.cap);
        EXPECT_EQ(join.GetProcessingStrategy().WantsKinds(GOObjectKindSet(c.kind)), c.join);
    }
}

TEST_F(GraphicsStateFixTest, MiterLimitIsSeenThroughTheContentMatrixAndNeverBelowOne) {
    struct Case {
        const char* name;
        GMatrix content;
        double before;
        double required;
        int32_t result;
        double after;
    };
    const Case cases[] = {
        {"0.5 gives 1", kIdentity, 4, 0.5, 3, 1},
        {"0.5 on a limit of 1 is left", kIdentity, 1, 0.5, 0, 1},
        {"a form at twice the size stores half", kDouble, 4, 10, 3, 5},
        {"a second run over it changes nothing", kDouble, 5, 10, 0, 5},
        {"within 0.009", kIdentity, 10.005, 10, 0, 10.005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentMatrix content(c.content);
        GOVChangeMiterLimit fix(c.required);
        Prepare(fix);
        TestPath path;
        MakeStroked(path, 1, kIdentity);
        path.SetMiterLimit(c.before);
        EXPECT_EQ(fix.ChangePath(&path), c.result);
        EXPECT_DOUBLE_EQ(path.GetMiterLimit(), c.after);
        TestText text;
        MakeStroked(text, 1, kIdentity);
        text.SetMiterLimit(c.before);
        EXPECT_EQ(fix.ChangeText(&text), c.result);
        EXPECT_DOUBLE_EQ(text.GetMiterLimit(), c.after);
    }
    TestPath filled;
    MakeStroked(filled, 1, kIdentity, false);
    GOVChangeMiterLimit fix(2);
    EXPECT_EQ(fix.ChangePath(&filled), 0);
    EXPECT_EQ(Description(fix), "Change miter limit to " + Text(GString(2.0, 2)));
}

TEST_F(GraphicsStateFixTest, DashesAreComparedWithinTheToleranceAndPhasesExactly) {
    struct Case {
        const char* name;
        GTable<double> before;
        double phaseBefore;
        GTable<double> required;
        double phase;
        int32_t result;
    };
    const Case cases[] = {
        {"an empty array makes a dashed line solid", Dashes({3, 3}), 0, Dashes({}), 0, 3},
        {"a solid line with phase 0 is left", Dashes({}), 0, Dashes({}), 0, 0},
        {"[3.005 3] is [3 3]", Dashes({3.005, 3}), 0, Dashes({3, 3}), 0, 0},
        {"[3.02 3] is not", Dashes({3.02, 3}), 0, Dashes({3, 3}), 0, 3},
        {"another count", Dashes({3, 3, 1}), 0, Dashes({3, 3}), 0, 3},
        {"another phase", Dashes({3, 3}), 1.001, Dashes({3, 3}), 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeDash fix(c.required, c.phase);
        Prepare(fix);
        TestPath path;
        MakeStroked(path, 1, kIdentity);
        path.SetDash(c.before, c.phaseBefore);
        EXPECT_EQ(fix.ChangePath(&path), c.result);
        const GTable<double>& after = c.result ? c.required : c.before;
        ASSERT_EQ(path.GetDashArray().GetCount(), after.GetCount());
        for (int32_t i = 0; i < after.GetCount(); ++i)
            EXPECT_EQ(path.GetDashArray()[i], after[i]);
        EXPECT_EQ(path.GetDashPhase(), c.result ? c.phase : c.phaseBefore);
        TestText text;
        MakeStroked(text, 1, kIdentity);
        text.SetDashPattern(c.before, c.phaseBefore);
        EXPECT_EQ(fix.ChangeText(&text), c.result);
    }
}

TEST_F(GraphicsStateFixTest, DashesInAFormAreStoredUnscaled) {
    // Only the page's own matrix converts the lengths; the form's scale is not taken out.
    ContentMatrix content(kDouble);
    GOVChangeDash fix(Dashes({4, 2}), 1);
    Prepare(fix);
    TestPath path;
    MakeStroked(path, 1, kIdentity);
    EXPECT_EQ(fix.ChangePath(&path), 3);
    ASSERT_EQ(path.GetDashArray().GetCount(), 2);
    EXPECT_EQ(path.GetDashArray()[0], 4);
    EXPECT_EQ(path.GetDashArray()[1], 2);
    EXPECT_EQ(path.GetDashPhase(), 1);
}

TEST_F(GraphicsStateFixTest, SmoothnessAndStrokeAdjustment) {
    TestPath path;
    MakeStroked(path, 1, kIdentity);
    GOVChangeSmoothness smooth(0.5);
    Prepare(smooth);
    EXPECT_EQ(smooth.ChangeElement(&path), 3);
    EXPECT_EQ(path.GetSmoothness(), 0.5);
    path.SetSmoothness(0.500005);
    EXPECT_EQ(smooth.ChangeElement(&path), 0);
    EXPECT_EQ(Instances(smooth), 1u);

    struct Case {
        const char* name;
        bool stroked;
        int32_t before;
        GTriState required;
        int32_t result;
    };
    const Case cases[] = {
        {"not set becomes on", true, 1, kTriStateYes, 3},
        {"on becomes off", true, 2, kTriStateNo, 3},
        {"on becomes the default", true, 2, kTriStateAsk, 3},
        {"off stays off", true, 0, kTriStateNo, 0},
        {"an unstroked path is left", false, 1, kTriStateYes, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeStrokeAdjustment fix(c.required);
        Prepare(fix);
        TestPath stroked;
        MakeStroked(stroked, 1, kIdentity, c.stroked);
        stroked.SetStrokeAdjustment(c.before);
        EXPECT_EQ(fix.ChangePath(&stroked), c.result);
        EXPECT_EQ(stroked.GetStrokeAdjustment(), c.result ? int32_t(c.required) : c.before);
    }
}

TEST_F(GraphicsStateFixTest, RecordsRoundTripAndStrangeValuesAreRefused) {
    {
        ScratchRecord record;
        GOVChangeDash(Dashes({3, 1.5, 2}), 0.25).WriteSettings(record.Get());
        int32_t count = 0;
        ASSERT_TRUE(record.Get().ReadLong(2, count));
        EXPECT_EQ(count, 3);
        double entry = 0;
        ASSERT_TRUE(record.Get().ReadDouble(12, entry));
        EXPECT_EQ(entry, 2);
        GOVChangeDash read(Dashes({}), 0);
        EXPECT_TRUE(read.ReadSettings(record.Get()));
        ASSERT_EQ(read.GetDashArray().GetCount(), 3);
        EXPECT_EQ(read.GetDashArray()[1], 1.5);
        EXPECT_EQ(read.GetDashPhase(), 0.25);
        // A count no profile writes leaves the pattern.
        record.Get().WriteLong(2, 2000000000);
        EXPECT_TRUE(read.ReadSettings(record.Get()));
        EXPECT_EQ(read.GetDashArray().GetCount(), 3);
    }
    {
        ScratchRecord record;
        GOVChangeLineCap written(2);
        written.WriteSettings(record.Get());
        GOVChangeLineCap cap(0);
        EXPECT_TRUE(cap.ReadSettings(record.Get()));
        EXPECT_EQ(cap.GetLineCap(), 2);
        record.Get().WriteLong(1, 7);
        GOVChangeLineCap fresh(1);
        EXPECT_TRUE(fresh.ReadSettings(record.Get()));
        EXPECT_EQ(fresh.GetLineCap(), 1);
    }
    {
        ScratchRecord record;
        GOVChangeMiterLimit(3.5).WriteSettings(record.Get());
        GOVChangeMiterLimit limit(10);
        limit.ReadSettings(record.Get());
        EXPECT_EQ(limit.GetMiterLimit(), 3.5);
    }
}

TEST_F(GraphicsStateFixTest, StrokeAdjustmentRecordsOfBothVersions) {
    struct Case {
        const char* name;
        GTriState value;
        const char* text;
        bool hasTag;
        int32_t version;
    };
    const Case cases[] = {
        {"on", kTriStateYes, "On", true, 1},
        {"off", kTriStateNo, "Off", true, 1},
        {"default", kTriStateAsk, "Default", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchRecord record;
        GOVChangeStrokeAdjustment(c.value).WriteSettings(record.Get());
        GBuffer text;
        ASSERT_TRUE(record.Get().ReadStringByName(GName("StrokeAdjustment"), text));
        EXPECT_TRUE(text == GBuffer(c.text));
        bool on = false;
        EXPECT_EQ(record.Get().ReadBool(1, on), c.hasTag);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.Get().ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        GOVChangeStrokeAdjustment read(c.value == kTriStateYes ? kTriStateNo : kTriStateYes);
        EXPECT_TRUE(read.ReadSettings(record.Get()));
        EXPECT_EQ(read.GetStrokeAdjustment(), c.value);
    }
    // A version-1 record with only tag 1 false reads as off.
    ScratchRecord old;
    old.Get().WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    old.Get().WriteBool(1, false);
    GOVChangeStrokeAdjustment read(kTriStateYes);
    read.ReadSettings(old.Get());
    EXPECT_EQ(read.GetStrokeAdjustment(), kTriStateNo);
}

TEST_F(GraphicsStateFixTest, SettingsAreLoadedOnlyByTheirValueKinds) {
    GOVChangeCharSpacing spacing(1.0);
    spacing.SetSetting(GBuffer("NewCharSpacing"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    spacing.LoadSettings();
    EXPECT_EQ(spacing.GetSpacing(), 1.0);
    spacing.SetSetting(GBuffer("NewCharSpacing"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<double>(0.25)));
    spacing.LoadSettings();
    EXPECT_EQ(spacing.GetSpacing(), 0.25);

    GOVChangeLineJoin join(2);
    join.SetSetting(GBuffer("LineJoin"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(1.0)));
    join.LoadSettings();
    EXPECT_EQ(join.GetLineJoin(), 0);

    GOVChangeDash dash(Dashes({}), 0);
    dash.SetSetting(GBuffer("DashArray"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<GTable<double>>(Dashes({5}))));
    dash.LoadSettings();
    EXPECT_EQ(dash.GetDashArray().GetCount(), 1);

    GOVChangeStrokeAdjustment adjustment(kTriStateYes);
    adjustment.SetSetting(GBuffer("StrokeAdjustment"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(kTriStateAsk)));
    adjustment.LoadSettings();
    EXPECT_EQ(adjustment.GetStrokeAdjustment(), kTriStateAsk);
    EXPECT_EQ(Description(adjustment), "Change stroke adjustment to Default");
}

} // namespace govgraphicsstatefixestest
