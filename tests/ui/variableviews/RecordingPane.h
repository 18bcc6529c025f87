#pragma once

// A configuration pane in miniature: a widget that is a variables enabler and stores what its
// bound widgets announce.

#include "ui/variableviews/GvvVariablesEnabler.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace variableviewstest {

class RecordingPane : public QWidget, public GvvVariablesEnabler {
public:
    explicit RecordingPane(bool enabled) : GvvVariablesEnabler(enabled) {}

    // Listens to the widget's announcements; the real panes connect by the signal's text, so
    // that text must name the signal.
    template <class Widget>
    void Bind(Widget* widget) {
        EXPECT_GE(widget->metaObject()->indexOfSignal(
                      QMetaObject::normalizedSignature("VariableChanged( const QString& )")),
                  0);
        QObject::connect(widget, &Widget::VariableChanged, this,
                         [this](const QString& name) { mAnnounced.append(name); });
    }

    // Every name announced, in order.
    QStringList mAnnounced;
};

} // namespace variableviewstest
