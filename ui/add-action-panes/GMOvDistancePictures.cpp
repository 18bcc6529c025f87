/*
 * Paints pictures of one box inside another, with four arrows in the gap between them and a bold
 * letter. Each paintEvent passes its own choices to one shared routine: which box is solid, which
 * letter goes where and which way the arrows point. Coordinates are plain widget pixels, so each
 * constructor sets a minimum size that covers boxes and arrows, which reach to 84 both across and
 * down.
 */
#include "ui/add-action-panes/GMOvDistancePictures.h"

#include "ui/GQUIStringConversion.h"

#include <QPainter>
#include <QPoint>
#include <QPolygon>

namespace {

constexpr int32_t kDistancePicturesTrimLetter = 5203040;
constexpr int32_t kDistancePicturesBleedLetter = 5203041;

// The boxes' outlines: x, y, width and height of the stroked pixels' span.
const QRect kDistancePicturesOuterBox(12, 5, 72, 79);
// Leaves a gap of 15 pixels on every side: 27 - 12 on the left, (12 + 72) - (27 + 42) on the
// right. The arrows are plotted for that gap, so moving a box means moving both polygon sets.
const QRect kDistancePicturesInnerBox(27, 20, 42, 49);

// The arrows' polygons: tip, head corner, shaft, shaft end, shaft end, shaft, head corner.
const QPoint kDistancePicturesInward[4][7] = {
    {{48, 19}, {52, 15}, {47, 15}, {47, 6}, {49, 6}, {49, 15}, {44, 15}},
    {{48, 71}, {44, 75}, {47, 75}, {47, 84}, {49, 84}, {49, 75}, {52, 75}},
    {{26, 45}, {22, 41}, {22, 44}, {13, 44}, {13, 46}, {22, 46}, {22, 49}},
    {{71, 45}, {75, 49}, {75, 44}, {84, 44}, {84, 46}, {75, 46}, {75, 41}},
};
// Same gaps with the tips at the other end: the top arrow's tip is at y 6 here and at y 19 when
// inward.
const QPoint kDistancePicturesOutward[4][7] = {
    {{48, 6}, {44, 10}, {47, 10}, {47, 19}, {49, 19}, {49, 10}, {52, 10}},
    {{48, 84}, {52, 80}, {47, 80}, {47, 71}, {49, 71}, {49, 80}, {44, 80}},
    {{13, 45}, {17, 49}, {17, 44}, {26, 44}, {26, 46}, {17, 46}, {17, 41}},
    {{84, 45}, {80, 41}, {80, 44}, {71, 44}, {71, 46}, {80, 46}, {80, 49}},
};

void DrawDistancePicture(QWidget* widget, bool outerSolid, int32_t letter, const QPoint& at,
                         bool arrowsOutward) {
    QPainter painter(widget);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    // With a brush, the box drawn second would cover the first one and the letter whenever it is
    // the outer box.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outerSolid ? kDistancePicturesOuterBox : kDistancePicturesInnerBox);

    painter.save();
    QFont bold = painter.font();
    bold.setWeight(75);
    painter.setFont(bold);
    painter.drawText(at, GetLocalizedQString(letter));
    painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    painter.drawRect(outerSolid ? kDistancePicturesInnerBox : kDistancePicturesOuterBox);
    painter.restore();

    painter.setPen(QPen(Qt::darkGray, 1, Qt::SolidLine));
    painter.setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    const auto& arrows = arrowsOutward ? kDistancePicturesOutward : kDistancePicturesInward;
    for (const auto& arrow : arrows)
        painter.drawPolygon(arrow, 7);
}

} // namespace

GMOvDistanceToTrimPane::GMOvDistanceToTrimPane(QWidget* parent) : QWidget(parent) {
    setMinimumSize(102, 90);
}

GMOvDistanceToTrimPane::~GMOvDistanceToTrimPane() = default;

void GMOvDistanceToTrimPane::paintEvent(QPaintEvent*) {
    DrawDistancePicture(this, true, kDistancePicturesTrimLetter, QPoint(0, 15), false);
}

GMOvDistanceToBleedPane::GMOvDistanceToBleedPane(QWidget* parent, bool arrowsOutward)
    : QWidget(parent), mArrowsOutward(arrowsOutward) {
    setMinimumSize(110, 90);
}

GMOvDistanceToBleedPane::~GMOvDistanceToBleedPane() = default;

void GMOvDistanceToBleedPane::paintEvent(QPaintEvent*) {
    DrawDistancePicture(this, true, kDistancePicturesBleedLetter, QPoint(0, 15), mArrowsOutward);
}

GMOvDistanceBeyondTrimPane::GMOvDistanceBeyondTrimPane(QWidget* parent) : QWidget(parent) {
    setMinimumSize(90, 90);
}

GMOvDistanceBeyondTrimPane::~GMOvDistanceBeyondTrimPane() = default;

void GMOvDistanceBeyondTrimPane::paintEvent(QPaintEvent*) {
    // Baseline 17 puts the letter between the two top edges, y 5 and y 20, starting left of the
    // top arrow.
    DrawDistancePicture(this, false, kDistancePicturesTrimLetter, QPoint(30, 17), true);
}
