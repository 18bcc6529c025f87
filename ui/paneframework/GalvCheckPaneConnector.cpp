/*
 * Makes a set of widgets follow a check box, applying its state when a widget is added, on each
 * stateChanged signal and after SetEnabled.
 */
#include "ui/paneframework/GalvCheckPaneConnector.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QWidget>

GalvCheckPaneConnector::GalvCheckPaneConnector(QObject* parent, QAbstractButton* checkBox)
    : QObject(parent), mCheckBox(checkBox) {
    // The signal is looked up by name at run time because QAbstractButton declares no
    // stateChanged; the button passed in must have one.
    connect(mCheckBox, SIGNAL(stateChanged(int)), this, SLOT(CheckBoxClicked()));
}

GalvCheckPaneConnector::~GalvCheckPaneConnector() = default;

void GalvCheckPaneConnector::AddPane(QWidget* widget) {
    mDependents.push_back(widget);
    Apply(widget);
}

void GalvCheckPaneConnector::AddPanes(const std::vector<QWidget*>& widgets) {
    for (QWidget* widget : widgets)
        AddPane(widget);
}

void GalvCheckPaneConnector::SetEnabled(bool enabled) {
    mCheckBox->setEnabled(enabled);
    // Enabling or disabling the box emits no stateChanged, so the dependents are refreshed by
    // hand.
    CheckBoxClicked();
}

void GalvCheckPaneConnector::CheckBoxClicked() {
    for (QWidget* widget : mDependents)
        Apply(widget);
}

void GalvCheckPaneConnector::Apply(QWidget* widget) const {
    if (!widget)
        return;
    // A tri-state box shows a bound variable as partly checked; the options still apply then.
    bool checked = mCheckBox->isChecked();
    if (auto* box = qobject_cast<QCheckBox*>(mCheckBox))
        checked = box->checkState() != Qt::Unchecked;
    widget->setEnabled(mCheckBox->isEnabled() && checked);
}
