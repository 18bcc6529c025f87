// The thin-object selection and its check: stroke widths and the widths of filled rectangles
// and single lines in page space, the combined stroke and fill, and the stored settings.
#include "visitors/output/GOVCheckThinObject.h"
#include "visitors/output/GOVSelectThinObject.h"

#include "core/geometry/GOPathSegments.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/output/LineWidthTestObjects.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace govthinobjecttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using finding::IDsUnder;
using linewidth::ContentMatrix;
using linewidth::TestPath;
using linewidth::TestText;

const GMatrix kIdentity;
const GMatrix kDouble(2, 0, 0, 2, 0, 0);
// A quarter turn, and 30 degrees.
const GMatrix kQuarterTurn(0, 1, -1, 0, 0, 0);
// The values are the cosine and sine of 30 degrees. The turned 0.5 by 20 rectangle has a bounding
// box about 10.43 wide (0.5 * 0.866 + 20 * 0.5), so selecting it means measuring along its own
// sides, not along the axes of the page.
const GMatrix kTurn30(0.8660254037844387, 0.5, -0.5, 0.8660254037844387, 0, 0);

using Shape = std::function<void(GOPathSegments&)>;

// The second point is the size, not the opposite corner: the rectangle runs from (10, 10) to
// (10.5, 30).
void Rect(GOPathSegments& s) {
    s.AddRect(GPointBase<double>(10, 10), GPointBase<double>(0.5, 20));
}
// Three linetos give three sides and the closepath draws the fourth.
void FourLines(GOPathSegments& s) {
    s.MoveTo({10, 10});
    s.LineTo({10.5, 10});
    s.LineTo({10.5, 30});
    s.LineTo({10, 30});
    s.ClosePath();
}
// The closepath has already returned to (10, 10), so the last lineto has no length. The outline is
// unchanged, but the path no longer ends with its closepath.
void FourLinesBackToStart(GOPathSegments& s) {
    FourLines(s);
    s.LineTo({10, 10});
}
// The outline is that of FourLines, with the last side drawn by a lineto in place of the
// closepath. The fill test expects it to be left out, so recognition goes by the segments and not
// by the area covered.
void BackToStartWithLineTo(GOPathSegments& s) {
    s.MoveTo({10, 10});
    s.LineTo({10.5, 10});
    s.LineTo({10.5, 30});
    s.LineTo({10, 30});
    s.LineTo({10, 10});
}
void Line(GOPathSegments& s) {
    s.MoveTo({10, 10});
    s.LineTo({50, 10});
}
void Triangle(GOPathSegments& s) {
    s.MoveTo({0, 0});
    s.LineTo({0.5, 0});
    s.LineTo({0, 20});
    s.ClosePath();
}
// The long sides are 20 long at 60 degrees: 20 * cos 60 = 10 across and 20 * sin 60 = 17.32 up.
// They lie 0.5 * sin 60 = 0.433 apart, below the reference of 1, so width cannot be why the shape
// is left out.
void Parallelogram60(GOPathSegments& s) {
    s.MoveTo({0, 0});
    s.LineTo({0.5, 0});
    s.LineTo({0.5 + 10, 17.320508075688775});
    s.LineTo({10, 17.320508075688775});
}
// Four curves of radius 0.25 make a shape 0.5 across, which is also below the reference; what
// keeps it out is that it is neither a rectangle nor a line.
void Circle(GOPathSegments& s) {
    s.MoveTo({0.25, 0});
    s.CurveTo({0.25, 0.1}, {0.1, 0.25}, {0, 0.25});
    s.CurveTo({-0.1, 0.25}, {-0.25, 0.1}, {-0.25, 0});
    s.CurveTo({-0.25, -0.1}, {-0.1, -0.25}, {0, -0.25});
    s.CurveTo({0.1, -0.25}, {0.25, -0.1}, {0.25, 0});
}

// One call adds one subpath, so two calls on the same path give a fill of two shapes.
void AddShape(TestPath& path, const Shape& shape) {
    GOPathSegments segments;
    shape(segments);
    path.AddSubPath(new GOSubPath(segments));
}

// The line width is set even for a path that is not stroked, which lets the fill cases carry a
// width that must not count.
void Paint(TestPath& path, double width, bool stroked, bool filled) {
    path.SetLineWidth(width);
    path.SetPaintStroke(stroked);
    if (filled)
        path.SetPaintFill(2);
}

// The cases run against a stroked path, a stroked text and a path that is filled without a stroke;
// the last must stay unselected however thin its line width is.
TEST(GOVSelectThinObjectTest, StrokesAreMeasuredInPageSpace) {
    struct Case {
        const char* name;
        double width;
        GMatrix context;
        bool selected;
    };
    // 0.99995 is 0.00005 short of the reference and still counts as 1, so the comparison has to
    // allow for at least that much. A width of 0 is measured like other widths, not treated as a
    // missing stroke.
    const Case cases[] = {
        {"0.5 is thinner than 1", 0.5, kIdentity, true},
        {"1 is not", 1.0, kIdentity, false},
        {"0.99995 is within the tolerance", 0.99995, kIdentity, false},
        {"0 is thinner", 0, kIdentity, true},
        {"0.8 under a user unit of 2 is 1.6", 0.8, kDouble, false},
        {"a rotated page keeps the width", 0.8, kQuarterTurn, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The matrix is a named local so that it lives until the end of the iteration; a temporary
        // would be gone before the selection measures anything.
        ContentMatrix context(c.context);
        GOVSelectThinObject select(GOVSelectThinObject::kStrokes, false, 1.0);
        TestPath path;
        Paint(path, c.width, true, false);
        EXPECT_EQ(select.SelectPath(&path), c.selected);
        TestText text;
        linewidth::MakeStroked(text, c.width, kIdentity);
        EXPECT_EQ(select.SelectText(&text), c.selected);
        TestPath filled;
        Paint(filled, c.width, false, true);
        EXPECT_FALSE(select.SelectPath(&filled));
    }
}

TEST(GOVSelectThinObjectTest, FillsAreMeasuredByTheirOneRectangleOrLine) {
    struct Case {
        const char* name;
        Shape shape;
        GMatrix context;
        bool selected;
    };
    // Doubling makes the 0.5 side exactly 1, which is not thinner than the reference. The line is
    // 40 long, but its length plays no part.
    const Case cases[] = {
        {"a 0.5 by 20 rectangle", Rect, kIdentity, true},
        {"turned by 30 degrees", Rect, kTurn30, true},
        {"at twice the size it is 1 wide", Rect, kDouble, false},
        {"a moveto and three linetos", FourLines, kIdentity, true},
        {"four linetos back to the start", BackToStartWithLineTo, kIdentity, false},
        {"a closepath followed by more", FourLinesBackToStart, kIdentity, false},
        {"a single line is 0 wide", Line, kIdentity, true},
        {"a triangle", Triangle, kIdentity, false},
        {"a parallelogram with a 60 degree corner", Parallelogram60, kIdentity, false},
        {"a circle", Circle, kIdentity, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentMatrix context(c.context);
        GOVSelectThinObject select(GOVSelectThinObject::kFills, false, 1.0);
        TestPath path;
        // The width of 5 belongs to a stroke that is not painted; if it were counted, the thin
        // shapes would be missed.
        Paint(path, 5, false, true);
        AddShape(path, c.shape);
        EXPECT_EQ(select.SelectPath(&path), c.selected);
    }
    // Either rectangle alone would be selected; a second subpath is enough to rule the path out.
    GOVSelectThinObject select(GOVSelectThinObject::kFills, false, 1.0);
    TestPath two;
    Paint(two, 5, false, true);
    AddShape(two, Rect);
    AddShape(two, Rect);
    EXPECT_FALSE(select.SelectPath(&two));
    // Text is not measured as a fill, even with a stroke as thin as 0.1.
    TestText text;
    linewidth::MakeStroked(text, 0.1, kIdentity);
    EXPECT_FALSE(select.SelectText(&text));
}

TEST(GOVSelectThinObjectTest, AStrokeAndFillOfOneColourAreMeasuredTogether) {
    GOVSelectThinObject combined(GOVSelectThinObject::kStrokes, true, 1.0);
    TestPath path;
    Paint(path, 0.4, true, true);
    path.AddSubPath([] {
        GOPathSegments s;
        s.AddRect(GPointBase<double>(0, 0), GPointBase<double>(0.4, 30));
        return new GOSubPath(s);
    }());
    // 0.4 + 0.4 is less than 1; with 0.7 it is not.
    EXPECT_TRUE(combined.SelectPath(&path));
    // The stroke alone is still below 1, so the refusal shows that the sum decides: 0.7 + 0.4 =
    // 1.1.
    path.SetLineWidth(0.7);
    EXPECT_FALSE(combined.SelectPath(&path));
    // With the combined rule on, a filled shape that cannot be measured is refused, although its
    // stroke is just 0.01 wide.
    TestPath circle;
    Paint(circle, 0.01, true, true);
    AddShape(circle, Circle);
    EXPECT_FALSE(combined.SelectPath(&circle));
    // Without the rule the thin stroke alone decides.
    GOVSelectThinObject strokes(GOVSelectThinObject::kStrokes, false, 1.0);
    EXPECT_TRUE(strokes.SelectPath(&circle));
    TestText text;
    linewidth::MakeStroked(text, 0.1, kIdentity);
    // The fill makes this a text with both paints. The combined rule then refuses it, while the
    // plain stroke selection still takes its 0.1 stroke.
    text.SetTextFill(1);
    EXPECT_FALSE(combined.SelectText(&text));
    EXPECT_TRUE(strokes.SelectText(&text));
}

TEST(GOVSelectThinObjectTest, SettingsAreStoredUnderTheirTags) {
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectThinObject(1, true, 0.25).WriteSettings(record);
        // The check starts with values that differ from those written, so what it holds after
        // reading must come from the record. It also shows that the check reads what the selection
        // writes.
        GOVCheckThinObject check(0, false, 1.0);
        EXPECT_TRUE(check.ReadSettings(record));
        const double* width = GetValueAs<double>(check.GetSetting(GBuffer("RefVisualWidth")).Get());
        ASSERT_NE(width, nullptr);
        EXPECT_EQ(*width, 0.25);
        const bool* combined = GetValueAs<bool>(check.GetSetting(GBuffer("AllowCombined")).Get());
        ASSERT_NE(combined, nullptr);
        EXPECT_TRUE(*combined);
        EXPECT_TRUE(check.HasSetting(GBuffer("ThinObjectType")));
    }
    {
        // A selection stored without tag 2 measures strokes.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        record.WriteDouble(1, 2.0);
        // The selection starts as type 1, so ending at 0 proves that a missing tag resets the type
        // and does not keep the old one.
        GOVSelectThinObject select(1, false, 1.0);
        select.ReadSettings(record);
        EXPECT_EQ(select.GetType(), 0);
        EXPECT_EQ(select.GetReference(), 2.0);
    }
    // Both records are built on dictionaries of this document, and their blocks have ended before
    // it is closed.
    doc.Close();
    GOVSelectThinObject select(1, true, 1.0);
    select.SetSetting(GBuffer("ThinObjectType"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(1)));
    select.SetSetting(GBuffer("AllowCombined"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    // Values of another type are not taken over, with different results: the double 1 leaves the
    // type at 0, while the int32_t 0 leaves the combined flag true.
    select.LoadSettings();
    EXPECT_EQ(select.GetType(), 0);
    EXPECT_TRUE(select.GetAllowCombined());
}

// The database the findings are read from comes from the base fixture.
class GOVCheckThinObjectTest : public finding::FindingTest {};

TEST_F(GOVCheckThinObjectTest, ReportsEverySelectedObjectWithTheReference) {
    GOVCheckThinObject check(0, false, 0.75);
    EXPECT_EQ(check.GetID(), 4888);
    ASSERT_NE(check.GetSelectVisitor(), nullptr);
    EXPECT_EQ(check.GetSelectVisitor()->GetID(), 4760);
    check.SetSeverity(GrDefaultLogging::kWarning);
    // The configuration has to be prepared before its constants are read and before objects are
    // checked, since the instances are looked up under it.
    check.PrepareRecordConfiguration();
    const GrValue* reference =
        check.GetRecordConfiguration()->GetConstants()->GetValue(GName("ReferenceVisualWidth"));
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->Equals(GrValueWithUnit(new GrValueNumber(0.75))));
    TestPath path;
    TestText text;
    // Neither object has been given a width or a paint, yet both are reported: measuring is left
    // to the select visitor, and the check records what it is handed.
    check.CheckPath(&path);
    check.CheckText(&text);
    EXPECT_EQ(IDsUnder(mDatabase->GetRecords(check.GetRecordConfiguration()), "Instances").size(),
              2u);
    std::unique_ptr<GOVisitorBase> copy(check.Clone());
    auto* cloned = dynamic_cast<GOVCheckThinObject*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    // A copy needs a select visitor of its own; a shared one would tie the copy to the original.
    EXPECT_NE(cloned->GetSelectVisitor(), check.GetSelectVisitor());
}

} // namespace govthinobjecttest
