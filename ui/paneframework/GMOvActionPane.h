#pragma once

#include <QWidget>

class GMOvVisitorPane;
class GOVisitorBase;

// The base of every configuration pane and of every decoration around one: what the action-list
// editor shows for an action, and the one signal by which it hears that the action changed.
class GMOvActionPane : public QWidget {
    Q_OBJECT

public:
    explicit GMOvActionPane(QWidget* parent);
    ~GMOvActionPane() override;

    // The visitor the pane configures; null for the placeholder panes.
    virtual GOVisitorBase* GetVisitor() const = 0;
    // The pane that holds the bound widgets: the pane itself, or the one inside a decoration.
    virtual GMOvVisitorPane* GetVisitorPane() const = 0;

signals:
    void VisitorChanged();
};
