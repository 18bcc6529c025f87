#pragma once

#include <QObject>

#include <vector>

class QAbstractButton;
class QWidget;

// Keeps widgets enabled exactly while a check box is enabled and checked (a partial check counts
// as checked). Widgets are borrowed from the same pane, which outlives the connector.
class GalvCheckPaneConnector : public QObject {
    Q_OBJECT

public:
    GalvCheckPaneConnector(QObject* parent, QAbstractButton* checkBox);
    ~GalvCheckPaneConnector() override;

    void AddPane(QWidget* widget);
    void AddPanes(const std::vector<QWidget*>& widgets);
    // Switches the check box itself, then its dependents with it.
    void SetEnabled(bool enabled);

private slots:
    void CheckBoxClicked();

private:
    void Apply(QWidget* widget) const;

    QAbstractButton* mCheckBox;
    std::vector<QWidget*> mDependents;
};
