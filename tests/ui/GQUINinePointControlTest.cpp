#include "ui/GQUINinePointControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>

#include <vector>

namespace {

using Control = GQUINinePointControl;

constexpr int32_t kCornersAndCentre = 91;

void Send(QWidget* widget, QEvent::Type type, const QPoint& pos) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses at a point, moves the cursor by each step in turn (offsets from the press) and
// releases at the last.
void Drag(QWidget* widget, const QPoint& press, const std::vector<QPoint>& steps) {
    Send(widget, QEvent::MouseButtonPress, press);
    QPoint at = press;
    for (const QPoint& step : steps) {
        at = press + step;
        Send(widget, QEvent::MouseMove, at);
    }
    Send(widget, QEvent::MouseButtonRelease, at);
}

// The square of the bottom-left pair in same-point mode lies at (12, 57), 30 pixels wide; the
// press takes it by its middle.
const QPoint kOnSquare(26, 71);

std::vector<QPoint> Towards(const QPoint& end, int count) {
    std::vector<QPoint> steps;
    for (int i = 1; i <= count; ++i)
        steps.push_back(end * i / count);
    return steps;
}

TEST(GQUINinePointControlTest, DragsSnapToTheNearestAllowedPair) {
    // Travel that puts the square's top-left corner on the box's, its top-middle on the box's.
    const QPoint toTopLeft(0, -45);
    const QPoint toTopCentre(23, -45);
    const struct {
        const char* name;
        int32_t mask;
        QPoint press;
        std::vector<QPoint> steps;
        int32_t point;
        int emitted;
    } cases[] = {
        {"press outside the picture", Control::kAllPoints, QPoint(99, 50), {toTopLeft}, 16, 0},
        {"no snap", Control::kAllPoints, kOnSquare, {QPoint(2, -2)}, 16, 0},
        {"to the top left", Control::kAllPoints, kOnSquare, {toTopLeft}, Control::kTopLeft, 1},
        {"away and back", Control::kAllPoints, kOnSquare, {toTopLeft, QPoint(0, 0)}, 16, 1},
        {"to the top centre",
         Control::kAllPoints,
         kOnSquare,
         {toTopCentre},
         Control::kTopCentre,
         1},
        {"empty mask allows all", 0, kOnSquare, {toTopCentre}, Control::kTopCentre, 1},
        // The nearest pair of the corners and the centre joins two points, which same-point mode
        // refuses.
        {"top centre not allowed", kCornersAndCentre, kOnSquare, {toTopCentre}, 16, 0},
        {"corner allowed", kCornersAndCentre, kOnSquare, {toTopLeft}, Control::kTopLeft, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Control control(nullptr, c.mask, c.mask, 16, 16, true);
        QSignalSpy changed(&control, SIGNAL(ValueChanged()));
        Drag(&control, c.press, c.steps);
        int32_t reference = 0;
        int32_t object = 0;
        control.GetValue(reference, object);
        EXPECT_EQ(reference, c.point);
        EXPECT_EQ(object, c.point);
        EXPECT_EQ(changed.count(), c.emitted);
    }
}

TEST(GQUINinePointControlTest, CornersAndCentreNeverSnapToAnEdgeMiddle) {
    for (const int count : {4, 9, 16, 30}) {
        SCOPED_TRACE(count);
        Control control(nullptr, kCornersAndCentre, kCornersAndCentre, 16, 16, true);
        Drag(&control, kOnSquare, Towards(QPoint(23, -45), count));
        int32_t reference = 0;
        int32_t object = 0;
        control.GetValue(reference, object);
        EXPECT_EQ(reference, object);
        EXPECT_NE(reference & kCornersAndCentre, 0) << reference;

        Control all(nullptr, Control::kAllPoints, Control::kAllPoints, 16, 16, true);
        Drag(&all, kOnSquare, Towards(QPoint(23, -45), count));
        all.GetValue(reference, object);
        EXPECT_EQ(reference & kCornersAndCentre, 0)
            << "the edge middles are reached: " << reference;
    }
}

TEST(GQUINinePointControlTest, OutsideSamePointModeThePointsMayDiffer) {
    // Box from (25, 25) to (74, 74), square 18 pixels at (25, 56); the travel puts the square's
    // top-left corner on the box's centre.
    Control control(nullptr, Control::kAllPoints, Control::kAllPoints, 16, 16, false);
    QSignalSpy changed(&control, SIGNAL(ValueChanged()));
    Drag(&control, QPoint(34, 65), {QPoint(24, -7)});
    int32_t reference = 0;
    int32_t object = 0;
    control.GetValue(reference, object);
    EXPECT_EQ(reference, Control::kCentre);
    EXPECT_EQ(object, Control::kTopLeft);
    EXPECT_EQ(changed.count(), 1);
}

TEST(GQUINinePointControlTest, SetValueEmitsNothingAndDragsStartFromIt) {
    Control control(nullptr, Control::kAllPoints, Control::kAllPoints, 16, 16, true);
    QSignalSpy changed(&control, SIGNAL(ValueChanged()));
    control.SetValue(Control::kTopLeft, Control::kTopLeft);
    EXPECT_EQ(changed.count(), 0);
    // The square now lies at (12, 12): dragging it down by 45 brings it to the bottom left.
    Drag(&control, QPoint(26, 26), {QPoint(0, 45)});
    int32_t reference = 0;
    int32_t object = 0;
    control.GetValue(reference, object);
    EXPECT_EQ(reference, Control::kBottomLeft);
    EXPECT_EQ(changed.count(), 1);
}

TEST(GQUINinePointControlTest, AnchorNumbersFollowTheSearchTable) {
    const struct {
        int32_t point;
        GPositionSupport::Position anchor;
    } cases[] = {{1, GPositionSupport::Position(0)},  {2, GPositionSupport::Position(1)},
                 {16, GPositionSupport::Position(2)}, {8, GPositionSupport::Position(3)},
                 {64, GPositionSupport::Position(4)}, {128, GPositionSupport::Position(5)},
                 {32, GPositionSupport::Position(6)}, {256, GPositionSupport::Position(7)},
                 {4, GPositionSupport::Position(8)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(Control::AnchorOfPoint(c.point), c.anchor);
        EXPECT_EQ(Control::PointOfAnchor(c.anchor), c.point);
    }
}

TEST(GQUINinePointControlTest, PictureKeepsItsPlaceAndShowsTheEnabledState) {
    const struct {
        bool enabled;
        QSize size;
        QColor fill;
    } cases[] = {{true, QSize(100, 100), Qt::white},
                 {false, QSize(100, 100), Qt::lightGray},
                 {true, QSize(300, 200), Qt::white}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        Control control(nullptr, Control::kAllPoints, Control::kAllPoints, 16, 16, true);
        control.setEnabled(c.enabled);
        control.resize(c.size);
        const QImage image = control.grab().toImage();
        EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::black)) << "frame corner";
        EXPECT_EQ(QColor(image.pixel(80, 40)), c.fill) << "inside the frame, off the box";
    }
}

} // namespace
