/*
 * Files widgets under buttons in one map and, when a watched button toggles, walks the whole map
 * to enable the sender's widgets and disable the rest.
 */
#include "ui/paneframework/GalvRadioPaneConnector.h"

#include <QAbstractButton>
#include <QWidget>

GalvRadioPaneConnector::GalvRadioPaneConnector(QObject* parent) : QObject(parent) {}

GalvRadioPaneConnector::~GalvRadioPaneConnector() = default;

void GalvRadioPaneConnector::Watch(QAbstractButton* button) {
    // The checked state is ignored, and toggled also fires for a button being unchecked. In an
    // exclusive group Qt unchecks the old button before the new one emits, so the newly checked
    // button makes the last call and settles the state.
    connect(button, &QAbstractButton::toggled, this,
            [this, button](bool) { ButtonToggled(button); });
}

void GalvRadioPaneConnector::AddPane(QAbstractButton* button, QWidget* widget) {
    Watch(button);
    std::vector<QWidget*>& filed = mDependents[button];
    if (widget)
        filed.push_back(widget);
}

void GalvRadioPaneConnector::AddPanes(QAbstractButton* button,
                                      const std::vector<QWidget*>& widgets) {
    Watch(button);
    std::vector<QWidget*>& filed = mDependents[button];
    for (QWidget* widget : widgets) {
        if (widget)
            filed.push_back(widget);
    }
}

void GalvRadioPaneConnector::ButtonToggled(QAbstractButton* sender) {
    for (const auto& entry : mDependents) {
        for (QWidget* widget : entry.second)
            widget->setEnabled(entry.first == sender);
    }
}
