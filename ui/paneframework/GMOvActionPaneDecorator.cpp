/*
 * Forwards a decoration's questions to the pane in its holder and passes that pane's change signal
 * outwards. When decorations are nested, each call descends one level until a pane that is no
 * decoration answers.
 */
#include "ui/paneframework/GMOvActionPaneDecorator.h"

#include "ui/GQUIPaneHolder.h"

GMOvActionPaneDecorator::GMOvActionPaneDecorator(QWidget* parent) : GMOvActionPane(parent) {}

GMOvActionPaneDecorator::~GMOvActionPaneDecorator() = default;

GOVisitorBase* GMOvActionPaneDecorator::GetVisitor() const {
    // The holder gives back a plain QWidget. The cast yields null for an empty holder as well as
    // for a widget that is no action pane, and both answer null.
    const auto* content = qobject_cast<const GMOvActionPane*>(GetContentPane());
    return content ? content->GetVisitor() : nullptr;
}

GMOvVisitorPane* GMOvActionPaneDecorator::GetVisitorPane() const {
    const auto* content = qobject_cast<const GMOvActionPane*>(GetContentPane());
    return content ? content->GetVisitorPane() : nullptr;
}

GQUIPaneHolder* GMOvActionPaneDecorator::GetContentHolder() const {
    return mContentHolder;
}

QWidget* GMOvActionPaneDecorator::GetContentPane() const {
    // The holder is null until a derived class sets it.
    return mContentHolder ? mContentHolder->GetPane() : nullptr;
}

void GMOvActionPaneDecorator::SetContentPane(GMOvActionPane* content) {
    // Without a holder nothing is connected and the content is not taken over.
    if (!content || !mContentHolder)
        return;
    // Signal is connected to signal, so in a chain a change in the innermost pane comes out at the
    // outermost decoration.
    connect(content, &GMOvActionPane::VisitorChanged, this, &GMOvActionPane::VisitorChanged);
    mContentHolder->SetPane(content, false);
}
