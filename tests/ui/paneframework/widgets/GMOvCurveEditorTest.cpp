#include "ui/paneframework/widgets/GMOvCurveEditor.h"

#include "visitors/services/GMOvCurveHistogram.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(GPointBase<double>)

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcurveeditortest {

using Point = GPointBase<double>;

GTable<GCurveSegment> Diagonal(double low, double high) {
    const double mid = (low + high) / 2;
    GTable<GCurveSegment> curve;
    curve.Append(GCurveSegment(Point(low, low), Point(high, high), Point(mid, mid), Point(mid, mid)));
    return curve;
}

// The anchors of a curve: every segment's start and the last end.
std::vector<Point> Anchors(const GMOvCurveEditor& editor) {
    GTable<GCurveSegment> curve;
    editor.GetCurve(curve);
    std::vector<Point> anchors;
    for (int32_t i = 0; i < curve.GetCount(); ++i)
        anchors.push_back(curve[i].start);
    if (curve.GetCount() > 0)
        anchors.push_back(curve[curve.GetCount() - 1].end);
    return anchors;
}

// The pointer's value in a square editor of side + 20 pixels: x from the grid's left edge, y
// counted from the widget's bottom edge, both over side - 1 pixels.
double PointerX(const GMOvCurveEditor& editor, int px) {
    double low = 0;
    double high = 0;
    editor.GetRange(low, high);
    const int side = std::min(editor.width() - 13, editor.height() - 20);
    return low + (px - 10) * (high - low) / (side - 1);
}

double PointerY(const GMOvCurveEditor& editor, int py) {
    double low = 0;
    double high = 0;
    editor.GetRange(low, high);
    const int side = std::min(editor.width() - 13, editor.height() - 20);
    return low + (editor.height() - py - 17) * (high - low) / (side - 1);
}

// The natural cubic spline through three knots, one coordinate: the inner knot's derivative
// is (a2 - a0) / 2 per segment, so the controls lie a sixth of (a2 - a0) on either side of it
// and halfway to it from the ends' own thirds.
struct ThreeKnotControls {
    double first1, second1, first2, second2;
};

ThreeKnotControls SplineThrough(double a0, double a1, double a2) {
    const double d = (a2 - a0) / 6;
    return {(a0 + a1 - d) / 2, a1 - d, a1 + d, (a2 + a1 + d) / 2};
}

void ExpectThreeKnotSpline(const GMOvCurveEditor& editor, const Point& k0, const Point& k1,
                           const Point& k2) {
    GTable<GCurveSegment> curve;
    editor.GetCurve(curve);
    ASSERT_EQ(curve.GetCount(), 2);
    const ThreeKnotControls x = SplineThrough(k0.mX, k1.mX, k2.mX);
    const ThreeKnotControls y = SplineThrough(k0.mY, k1.mY, k2.mY);
    EXPECT_NEAR(curve[0].control1.mX, x.first1, 1e-9);
    EXPECT_NEAR(curve[0].control1.mY, y.first1, 1e-9);
    EXPECT_NEAR(curve[0].control2.mX, x.second1, 1e-9);
    EXPECT_NEAR(curve[0].control2.mY, y.second1, 1e-9);
    EXPECT_NEAR(curve[1].control1.mX, x.first2, 1e-9);
    EXPECT_NEAR(curve[1].control1.mY, y.first2, 1e-9);
    EXPECT_NEAR(curve[1].control2.mX, x.second2, 1e-9);
    EXPECT_NEAR(curve[1].control2.mY, y.second2, 1e-9);
}

// A shown editor of 200 x 200 pixels: the grid is 180 pixels square at (10, 3).
struct ShownEditor {
    ShownEditor() {
        qRegisterMetaType<GPointBase<double>>();
        editor.resize(200, 200);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }
    GMOvCurveEditor editor;
};

// The pointer goes through the editor's window, as the user's does: while the button is held,
// moves beyond the window still reach the editor.
void Press(GMOvCurveEditor& editor, const QPoint& at) {
    QTest::mousePress(editor.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void Move(GMOvCurveEditor& editor, const QPoint& at) {
    QTest::mouseMove(editor.windowHandle(), at);
}

void Release(GMOvCurveEditor& editor, const QPoint& at) {
    QTest::mouseRelease(editor.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

TEST(GMOvCurveEditorTest, NewEditorHasTheDefaults) {
    GMOvCurveEditor editor;
    double low = -1;
    double high = -1;
    editor.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(editor.GetDivisions(), 10);
    EXPECT_DOUBLE_EQ(editor.GetXTolerance(), 0.05);
    EXPECT_DOUBLE_EQ(editor.GetYTolerance(), 0.2);
    EXPECT_DOUBLE_EQ(editor.GetStep(), 0.01);
    EXPECT_EQ(editor.GetLowColor(), QColor(Qt::white));
    EXPECT_EQ(editor.GetHighColor(), QColor(Qt::black));
    EXPECT_FALSE(editor.IsInverted());
    EXPECT_EQ(editor.minimumSize(), QSize(50, 57));
    EXPECT_EQ(editor.sizeHint(), QSize(50, 57));
    EXPECT_TRUE(editor.sizePolicy().hasHeightForWidth());
    EXPECT_EQ(editor.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(editor.hasMouseTracking());

    editor.SetRange(-128, 127, 4);
    EXPECT_DOUBLE_EQ(editor.GetXTolerance(), 12.75);
    EXPECT_DOUBLE_EQ(editor.GetYTolerance(), 51);
    EXPECT_DOUBLE_EQ(editor.GetStep(), 2.55);
}

TEST(GMOvCurveEditorTest, ResizeToNonSquareBecomesHeightSquare) {
    ShownEditor shown;
    shown.editor.resize(300, 200);
    EXPECT_EQ(shown.editor.size(), QSize(200, 200));
    EXPECT_EQ(shown.editor.heightForWidth(200), 207);
}

// A click near the diagonal inserts an anchor; in a 0...1 range it stays on the curve, in
// -128...127 a click 10 units above moves it to the click.
TEST(GMOvCurveEditorTest, ClickOnCurveInsertsAnchor) {
    struct Case {
        double low, high;
        int px, py;
        bool movesToClick;
    };
    const Case cases[] = {
        {0, 1, 100, 100, false},
        {0, 1, 64, 129, false},
        {-128, 127, 100, 86, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " " + std::to_string(c.px));
        ShownEditor shown;
        GMOvCurveEditor& editor = shown.editor;
        editor.SetRange(c.low, c.high, 4);
        editor.SetCurve(Diagonal(c.low, c.high));
        QSignalSpy changed(&editor, &GMOvCurveEditor::FunctionChanged);
        QSignalSpy selected(&editor, &GMOvCurveEditor::AnchorPointSelected);
        const double x = PointerX(editor, c.px);
        const double y = PointerY(editor, c.py);
        if (c.movesToClick) {
            ASSERT_GT(y - x, 3);
        }
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(c.px, c.py));
        const std::vector<Point> anchors = Anchors(editor);
        ASSERT_EQ(anchors.size(), 3u);
        const Point expected(x, c.movesToClick ? y : x);
        EXPECT_NEAR(anchors[1].mX, expected.mX, 1e-9);
        EXPECT_NEAR(anchors[1].mY, expected.mY, 1e-9);
        Point selection;
        ASSERT_TRUE(editor.GetSelectedAnchor(selection));
        EXPECT_NEAR(selection.mY, expected.mY, 1e-9);
        EXPECT_EQ(changed.count(), c.movesToClick ? 2 : 1);
        ASSERT_GE(selected.count(), 1);
        EXPECT_TRUE(selected.last().at(0).toBool());
        if (c.movesToClick)
            ExpectThreeKnotSpline(editor, Point(c.low, c.low), expected, Point(c.high, c.high));
        else
            EXPECT_NEAR(anchors[1].mY, anchors[1].mX, 1e-9);
    }
}

TEST(GMOvCurveEditorTest, ClickAwayFromCurveOrOnEmptyCurveChangesNothing) {
    ShownEditor shown;
    GMOvCurveEditor& editor = shown.editor;
    QSignalSpy changed(&editor, &GMOvCurveEditor::FunctionChanged);
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_TRUE(Anchors(editor).empty());
    editor.SetCurve(Diagonal(0, 1));
    // 0.3 above the diagonal: beyond the y tolerance of 0.2.
    const int py = 100 - int(std::lround(0.3 * 179));
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, py));
    EXPECT_EQ(Anchors(editor).size(), 2u);
    EXPECT_EQ(changed.count(), 0);
}

// The first anchor follows the pointer to the right up to one step before the second anchor
// and to the left no further than the range's minimum; it is never removed.
TEST(GMOvCurveEditorTest, DraggingFirstAnchorStaysWithinItsLimits) {
    ShownEditor shown;
    GMOvCurveEditor& editor = shown.editor;
    editor.SetCurve(Diagonal(0, 1));
    Press(editor, QPoint(10, 183));
    Point selection;
    ASSERT_TRUE(editor.GetSelectedAnchor(selection));
    EXPECT_EQ(selection.mX, 0);

    Move(editor, QPoint(400, 183));
    std::vector<Point> anchors = Anchors(editor);
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_NEAR(anchors[0].mX, 0.99, 1e-12);
    EXPECT_EQ(anchors[0].mY, 0);
    // Two anchors make one straight segment with both controls halfway.
    GTable<GCurveSegment> curve;
    editor.GetCurve(curve);
    EXPECT_NEAR(curve[0].control1.mX, (0.99 + 1) / 2, 1e-12);
    EXPECT_NEAR(curve[0].control2.mY, 0.5, 1e-12);

    Move(editor, QPoint(-40, 183));
    anchors = Anchors(editor);
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_EQ(anchors[0].mX, 0);
    Release(editor, QPoint(-40, 183));
}

// An inner anchor dragged past its neighbour or off the grid goes; back inside the remembered
// x-span, a new anchor is made under the pointer.
TEST(GMOvCurveEditorTest, InnerAnchorDraggedAwayIsRemovedAndRecreated) {
    struct Case {
        const char* name;
        QPoint away;
    };
    const Case cases[] = {{"past its neighbour", QPoint(160, 100)},
                          {"off the grid", QPoint(100, 195)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownEditor shown;
        GMOvCurveEditor& editor = shown.editor;
        editor.SetCurve(Diagonal(0, 1));
        // On the diagonal: x = (px - 10) / 179 and y = (183 - py) / 179.
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(64, 129));
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(136, 57));
        ASSERT_EQ(Anchors(editor).size(), 4u);

        QSignalSpy selected(&editor, &GMOvCurveEditor::AnchorPointSelected);
        Press(editor, QPoint(64, 129));
        Move(editor, c.away);
        EXPECT_EQ(Anchors(editor).size(), 3u);
        Point selection;
        EXPECT_FALSE(editor.GetSelectedAnchor(selection));
        ASSERT_GE(selected.count(), 1);
        EXPECT_FALSE(selected.last().at(0).toBool());

        Move(editor, QPoint(80, 110));
        const std::vector<Point> anchors = Anchors(editor);
        ASSERT_EQ(anchors.size(), 4u);
        EXPECT_NEAR(anchors[1].mX, 70.0 / 179, 1e-9);
        EXPECT_TRUE(editor.GetSelectedAnchor(selection));
        Release(editor, QPoint(80, 110));
    }
}

TEST(GMOvCurveEditorTest, DeleteOnEndAnchorOnlyDeselects) {
    ShownEditor shown;
    GMOvCurveEditor& editor = shown.editor;
    editor.SetCurve(Diagonal(0, 1));
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 93));
    ASSERT_EQ(Anchors(editor).size(), 3u);
    for (const Point end : {Point(0, 0), Point(1, 1)}) {
        ASSERT_TRUE(editor.SelectAnchorAt(end));
        QSignalSpy changed(&editor, &GMOvCurveEditor::FunctionChanged);
        QTest::keyClick(&editor, Qt::Key_Delete);
        Point selection;
        EXPECT_FALSE(editor.GetSelectedAnchor(selection));
        EXPECT_EQ(Anchors(editor).size(), 3u);
        EXPECT_EQ(changed.count(), 0);
    }
    ASSERT_TRUE(editor.SelectAnchorAt(Anchors(editor)[1]));
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_EQ(Anchors(editor).size(), 2u);
}

TEST(GMOvCurveEditorTest, ArrowKeysStepOnlyWithoutShiftOrCtrl) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool inverted;
        double dx, dy;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, false, 0.01, 0},
        {Qt::Key_Left, Qt::NoModifier, false, -0.01, 0},
        {Qt::Key_Up, Qt::NoModifier, false, 0, 0.01},
        {Qt::Key_Down, Qt::NoModifier, false, 0, -0.01},
        {Qt::Key_Right, Qt::NoModifier, true, -0.01, 0},
        {Qt::Key_Up, Qt::NoModifier, true, 0, -0.01},
        {Qt::Key_Right, Qt::ShiftModifier, false, 0, 0},
        {Qt::Key_Up, Qt::ControlModifier, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.key)) + " " + std::to_string(int(c.modifiers)));
        ShownEditor shown;
        GMOvCurveEditor& editor = shown.editor;
        editor.SetInverted(c.inverted);
        GTable<GCurveSegment> curve;
        curve.Append(GCurveSegment(Point(0, 0), Point(0.5, 0.5), Point(0.25, 0.25), Point(0.25, 0.25)));
        curve.Append(GCurveSegment(Point(0.5, 0.5), Point(1, 1), Point(0.75, 0.75), Point(0.75, 0.75)));
        editor.SetCurve(curve);
        ASSERT_TRUE(editor.SelectAnchorAt(Point(0.5, 0.5)));
        QTest::keyClick(&editor, c.key, c.modifiers);
        const std::vector<Point> anchors = Anchors(editor);
        ASSERT_EQ(anchors.size(), 3u);
        EXPECT_NEAR(anchors[1].mX, 0.5 + c.dx, 1e-12);
        EXPECT_NEAR(anchors[1].mY, 0.5 + c.dy, 1e-12);
    }
}

// Painted into an image: in inverted mode the first anchor's marker (low colour) stands at the
// right end of the strip and the output bar's bottom shows the high colour.
TEST(GMOvCurveEditorTest, InvertedModePaintsFirstMarkerRight) {
    struct Case {
        bool inverted;
        QColor right;
        QColor left;
    };
    const Case cases[] = {{true, Qt::red, Qt::blue}, {false, Qt::blue, Qt::red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inverted);
        ShownEditor shown;
        GMOvCurveEditor& editor = shown.editor;
        editor.SetColors(Qt::red, Qt::blue);
        editor.SetInverted(c.inverted);
        editor.SetCurve(Diagonal(0, 1));
        const QImage image = editor.grab().toImage();
        // The strip is (10, 193, 180, 7): the markers' bodies stand at its bottom rows.
        EXPECT_EQ(QColor(image.pixel(189, 197)), c.right);
        EXPECT_EQ(QColor(image.pixel(10, 197)), c.left);
        const QColor bottom(image.pixel(4, 181));
        const QColor high = c.inverted ? QColor(Qt::blue) : QColor(Qt::red);
        EXPECT_GT(c.inverted ? bottom.blue() : bottom.red(), 200);
        EXPECT_LT(c.inverted ? bottom.red() : bottom.blue(), 60) << high.name().toStdString();
    }
}

TEST(GMOvCurveEditorTest, EmptyCurveDrawsNoMarkersOrCurve) {
    ShownEditor shown;
    GMOvCurveEditor& editor = shown.editor;
    editor.SetColors(Qt::red, Qt::blue);
    const QImage empty = editor.grab().toImage();
    EXPECT_NE(QColor(empty.pixel(10, 197)), QColor(Qt::red));
    EXPECT_NE(QColor(empty.pixel(10, 197)), QColor(Qt::blue));
    // The grid is white inside, its frame black.
    EXPECT_EQ(QColor(empty.pixel(50, 25)), QColor(Qt::white));
    EXPECT_EQ(QColor(empty.pixel(10, 3)), QColor(Qt::black));
}

// A black background curve is drawn dark gray; the identity is not drawn at all.
TEST(GMOvCurveEditorTest, BlackBackgroundCurveIsDrawnDarkGray) {
    ShownEditor shown;
    GMOvCurveEditor& editor = shown.editor;
    GTable<GCurveSegment> half;
    half.Append(GCurveSegment(Point(0, 0), Point(1, 0.5), Point(0.5, 0.25), Point(0.5, 0.25)));
    editor.AddBackgroundCurve(half, Qt::black);
    const QImage image = editor.grab().toImage();
    // The line runs from pixel (10, 182) to (189, 92); column 100 crosses it near row 137.
    int darkGray = 0;
    int black = 0;
    for (int row = 120; row < 155; ++row) {
        const QColor pixel(image.pixel(100, row));
        darkGray += pixel == QColor(Qt::darkGray);
        black += pixel == QColor(Qt::black);
    }
    EXPECT_GE(darkGray, 1);
    EXPECT_EQ(black, 0);

    editor.ClearBackgroundCurves();
    editor.AddBackgroundCurve(Diagonal(0, 1), Qt::black);
    const QImage identity = editor.grab().toImage();
    // The identity is skipped: the grid's own diagonal, through (100, 92), stays gray.
    EXPECT_EQ(QColor(identity.pixel(100, 92)), QColor(Qt::gray));
}

// An even histogram stands as bars of the curve colour at a fifth of its strength: black over
// the white grid gives 204.
TEST(GMOvCurveEditorTest, HistogramBarsStandOnTheGridBottom) {
    ShownEditor shown;
    GMOvCurveEditor& editor = shown.editor;
    editor.SetCurve(Diagonal(0, 1));
    EXPECT_EQ(QColor(editor.grab().toImage().pixel(50, 170)), QColor(Qt::white));
    auto histogram = std::make_shared<GMOvCurveHistogram>();
    GMOvCurveHistogram::Bins bins;
    bins.fill(1.0);
    histogram->SetSource(bins, 1);
    editor.SetHistogram(histogram);
    const QColor bar(editor.grab().toImage().pixel(50, 170));
    EXPECT_NEAR(bar.red(), 204, 2);
    EXPECT_EQ(bar.red(), bar.blue());
    editor.SetHistogram(nullptr);
    EXPECT_EQ(QColor(editor.grab().toImage().pixel(50, 170)), QColor(Qt::white));
}

} // namespace gmovcurveeditortest
