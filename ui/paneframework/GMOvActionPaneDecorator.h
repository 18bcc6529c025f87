#pragma once

#include "ui/paneframework/GMOvActionPane.h"

class GQUIPaneHolder;

// A pane that wraps another and adds something around it (a title, report controls, an actions
// menu). Every level of a chain answers the innermost visitor and visitor pane and relays the
// content's VisitorChanged().
class GMOvActionPaneDecorator : public GMOvActionPane {
    Q_OBJECT

public:
    explicit GMOvActionPaneDecorator(QWidget* parent);
    ~GMOvActionPaneDecorator() override;

    // Null until content is set, so that a decoration asked too early answers nothing.
    GOVisitorBase* GetVisitor() const override;
    GMOvVisitorPane* GetVisitorPane() const override;

    // The parent the inner pane is made with.
    virtual GQUIPaneHolder* GetContentHolder() const;
    virtual QWidget* GetContentPane() const;
    virtual void SetContentPane(GMOvActionPane* content);

protected:
    GQUIPaneHolder* mContentHolder = nullptr;
};
