#pragma once

#include <QObject>

#include <map>
#include <vector>

class QAbstractButton;
class QWidget;

// Enables the widgets filed under the radio button just toggled and disables those filed under
// every other button. Filing changes no state: a widget keeps its state until the first toggle.
class GalvRadioPaneConnector : public QObject {
public:
    explicit GalvRadioPaneConnector(QObject* parent);
    ~GalvRadioPaneConnector() override;

    // A null widget registers the button without dependents of its own.
    void AddPane(QAbstractButton* button, QWidget* widget);
    void AddPanes(QAbstractButton* button, const std::vector<QWidget*>& widgets);

    void ButtonToggled(QAbstractButton* sender);

private:
    void Watch(QAbstractButton* button);

    std::map<QAbstractButton*, std::vector<QWidget*>> mDependents;
};
