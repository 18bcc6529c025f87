#pragma once

#include <QObject>

class QLayoutItem;
class QPainter;

// Draws over every painted widget its layouts (red, grid cells dotted) and the rectangles of its
// child widgets and itself (blue), to see why a form sits as it does. Installed as an event filter
// on the application; it consumes no event.
class GBQLayoutDebugger : public QObject {
    Q_OBJECT

public:
    explicit GBQLayoutDebugger(QObject* parent = nullptr);
    ~GBQLayoutDebugger() override;

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static void DrawGuides(QPainter& painter, QLayoutItem* item);
};
