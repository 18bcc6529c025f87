/*
 * Runs a nine-point control through its handler inside a real visitor pane. Adding the handler to
 * the pane reads the setting and turns a position from 0 to 8 into a mask with one bit, which
 * becomes both the reference and the object point. The way back, by WriteToVisitor or by a mouse
 * drag, turns the bit into a position again. A value without a counterpart falls back to a default
 * in both directions, while a setting of another type raises an exception and leaves the control
 * as it was.
 */
#include "ui/paneframework/GalvNinePointControlHandler.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/ChoiceWidgetsVisitor.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUINinePointControl.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <QApplication>
#include <QMouseEvent>

using panetest::ChoiceWidgetsVisitor;

namespace {

class GalvNinePointControlHandlerTest : public panetest::PaneModuleTest {};

GQUINinePointControl* NewControl(QWidget* parent) {
    // Both points start at 16, so a control that no handler has changed still reports 16. The
    // exception test relies on this.
    return new GQUINinePointControl(parent, GQUINinePointControl::kAllPoints,
                                    GQUINinePointControl::kAllPoints, 16, 16, true);
}

TEST_F(GalvNinePointControlHandlerTest, PositionsAndPointBitsFollowOneTable) {
    // Position 3 becomes bit 64 and comes back as 3. The last two rows lie outside 0 to 8: 9 and
    // -1 both read as bit 1, so writing them back stores 0 and the odd value is not preserved.
    const struct {
        int32_t position;
        int32_t bit;
        int32_t writtenBack;
    } cases[] = {{0, 1, 0}, {1, 16, 1},  {2, 2, 2},  {3, 64, 3}, {4, 8, 4}, {5, 128, 5},
                 {6, 4, 6}, {7, 256, 7}, {8, 32, 8}, {9, 1, 0},  {-1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(PositionToNinePointMask(c.position), c.bit);
        // The visitor is declared before the pane, so the pane is destroyed first and its pointer
        // to the visitor stays valid throughout.
        ChoiceWidgetsVisitor visitor;
        visitor.Store("Anchor", static_cast<GPositionSupport::Position>(c.position));
        GMOvVisitorPane pane(&visitor, nullptr);
        GQUINinePointControl* control = NewControl(&pane);
        auto* handler = new GalvNinePointControlHandler(GBuffer("Anchor"), control);
        pane.AddHandler(handler);
        int32_t reference = 0;
        int32_t object = 0;
        control->GetValue(reference, object);
        EXPECT_EQ(reference, c.bit);
        EXPECT_EQ(object, c.bit);
        handler->WriteToVisitor(&visitor);
        EXPECT_EQ(visitor.TypeOf("Anchor"), 24);
        EXPECT_EQ(visitor.Get<GPositionSupport::Position>("Anchor"), c.writtenBack);
    }
}

TEST_F(GalvNinePointControlHandlerTest, BitsOutsideTheTableWriteTheCentre) {
    // None of these is a single bit of the table: 0 has no bit, 3 is 1 + 2, 18 is 16 + 2, and 512
    // lies above the highest bit, 256.
    for (const int32_t bit : {0, 3, 512, 18}) {
        SCOPED_TRACE(bit);
        ChoiceWidgetsVisitor visitor;
        GMOvVisitorPane pane(&visitor, nullptr);
        GQUINinePointControl* control = NewControl(&pane);
        auto* handler = new GalvNinePointControlHandler(GBuffer("Anchor"), control);
        pane.AddHandler(handler);
        control->SetValue(bit, bit);
        handler->WriteToVisitor(&visitor);
        EXPECT_EQ(visitor.Get<GPositionSupport::Position>("Anchor"), GPositionSupport::kCentre);
    }
}

TEST_F(GalvNinePointControlHandlerTest, ADragWritesTheNewPosition) {
    ChoiceWidgetsVisitor visitor;
    GMOvVisitorPane pane(&visitor, nullptr);
    GQUINinePointControl* control = NewControl(&pane);
    pane.AddHandler(new GalvNinePointControlHandler(GBuffer("Anchor"), control));
    // Attaching reads without writing. The count of 1 after the drag therefore belongs to the drag
    // alone.
    EXPECT_EQ(visitor.mWriteCount, 0);
    // Takes the bottom-left square by its middle and drags it onto the top-left corner.
    const QPoint press(26, 71);
    // x stays at 26 and y goes from 71 to 26, so the drag is purely vertical.
    const QPoint end(26, 26);
    QMouseEvent down(QEvent::MouseButtonPress, press, control->mapToGlobal(press), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &down);
    // As in Qt's own move events, no button causes the event, but the left one is listed as held.
    // The release below is the reverse: left is the cause and nothing remains held.
    QMouseEvent move(QEvent::MouseMove, end, control->mapToGlobal(end), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, end, control->mapToGlobal(end), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &up);
    // Press, move and release together give one write, not one for each event.
    EXPECT_EQ(visitor.mWriteCount, 1);
    EXPECT_EQ(visitor.mAnchor, GPositionSupport::kTopLeft);
    panetest::ExpectRecordReadsBack(visitor);
}

TEST_F(GalvNinePointControlHandlerTest, AnotherSettingTypeRaisesTheGeneralException) {
    ChoiceWidgetsVisitor visitor;
    // 2 would be a valid position, so the failure comes from the integer type and not from the
    // value. Had it been converted anyway, the control would show bit 2 instead of 16 at the end.
    visitor.Declare("Anchor", int32_t(2));
    GMOvVisitorPane pane(&visitor, nullptr);
    GQUINinePointControl* control = NewControl(&pane);
    try {
        pane.AddHandler(new GalvNinePointControlHandler(GBuffer("Anchor"), control));
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
    int32_t reference = 0;
    int32_t object = 0;
    control->GetValue(reference, object);
    EXPECT_EQ(reference, 16) << "the control keeps its points";
}

} // namespace
