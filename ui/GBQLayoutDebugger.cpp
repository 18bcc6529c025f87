/*
 * Reacts to paint events alone: it opens its own painter on the widget, walks the widget's layout
 * tree in red, then outlines the widget in blue. The event is then passed on, so the widget still
 * paints itself.
 */
#include "ui/GBQLayoutDebugger.h"

#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QPainter>
#include <QWidget>

GBQLayoutDebugger::GBQLayoutDebugger(QObject* parent) : QObject(parent) {}

GBQLayoutDebugger::~GBQLayoutDebugger() = default;

bool GBQLayoutDebugger::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::Paint && object->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(object);
        // The filter runs inside the widget's paint event, before the widget paints itself.
        QPainter painter(widget);
        if (painter.isActive()) {
            painter.setPen(Qt::red);
            if (QLayout* layout = widget->layout())
                DrawGuides(painter, layout);
            painter.setPen(Qt::blue);
            painter.drawRect(widget->rect());
        }
    }
    return QObject::eventFilter(object, event);
}

// Recurses by item kind: a layout draws its children first and its own rectangle last. A spacer is
// neither layout nor widget and draws nothing.
void GBQLayoutDebugger::DrawGuides(QPainter& painter, QLayoutItem* item) {
    if (QLayout* layout = item->layout()) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            painter.save();
            QPen pen = painter.pen();
            pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            for (int row = 0; row < grid->rowCount(); ++row) {
                for (int column = 0; column < grid->columnCount(); ++column)
                    painter.drawRect(grid->cellRect(row, column));
            }
            painter.restore();
        }
        for (int i = 0; i < layout->count(); ++i)
            DrawGuides(painter, layout->itemAt(i));
        painter.drawRect(layout->geometry());
        return;
    }
    QWidget* widget = item->widget();
    if (widget && widget->isVisible()) {
        painter.save();
        // An inner layout's geometry is relative to its own widget: with the widget at (10, 20),
        // an item at (5, 5) is drawn at (15, 25).
        painter.translate(widget->pos());
        if (QLayout* inner = widget->layout())
            DrawGuides(painter, inner);
        painter.setPen(Qt::blue);
        painter.drawRect(widget->rect());
        // Also brings back the caller's pen, so the next sibling is not drawn in blue.
        painter.restore();
    }
}
