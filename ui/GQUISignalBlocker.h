#pragma once

class QObject;

// Silences one object's signals for the life of a scope, so that setting a widget from code does
// not run the slots that write the widget's value back; the previous state comes back at the end,
// so nested blockers leave an outer one in force.
class GQUISignalBlocker {
public:
    explicit GQUISignalBlocker(QObject* object);
    ~GQUISignalBlocker();
    GQUISignalBlocker(const GQUISignalBlocker&) = delete;
    GQUISignalBlocker& operator=(const GQUISignalBlocker&) = delete;

private:
    QObject* mObject;
    bool mWasBlocked;
};
