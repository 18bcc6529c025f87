/*
 * Wraps an action pane and, where there is something to offer, sets a menu button beside it at the
 * top. SetContentPane builds the menu from up to two sources: the pane's toggle when the pane has
 * clients, and the customise and clear entries when the visitor has messages to customise. The
 * clear entry follows whether the visitor holds custom messages; UpdateMenuEnabling refreshes it
 * after the content is set, after the dialog and on VisitorChanged.
 */
#include "ui/add-action-panes/GMOvActionsMenuDecorator.h"

#include "core/containers/GTable.h"
#include "report/values/GRDBCustomMessage.h"
#include "ui/GQUIActionsMenu.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GMOvCustomiseRDBMessagesDialog.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>

namespace {

constexpr int32_t kCustomiseText = 5203372;
constexpr int32_t kClearText = 5203373;
// The action that sets the report context for the actions after it.
constexpr int32_t kSetReportContextId = 4326;

// Kind flags of GOVisitorBase::KindFlag.
constexpr int32_t kChangeFlag = 2;
constexpr int32_t kCheckFlag = 4;

// The kind is compared for equality, not tested as bits. One action qualifies by its id, whatever
// its kind is.
bool HasCustomisableMessages(const GOVisitorBase& visitor) {
    const int32_t kind = GOVisitorBase::KindFlag(visitor);
    return kind == kChangeFlag || kind == kCheckFlag || visitor.GetID() == kSetReportContextId;
}

} // namespace

GMOvActionsMenuDecorator::GMOvActionsMenuDecorator(QWidget* parent)
    : GMOvActionPaneDecorator(parent) {
    mContentHolder = new GQUIPaneHolder(this);
}

GMOvActionsMenuDecorator::~GMOvActionsMenuDecorator() = default;

void GMOvActionsMenuDecorator::SetContentPane(GMOvActionPane* content) {
    GMOvVisitorPane* visitorPane = content ? content->GetVisitorPane() : nullptr;
    QMenu* menu = nullptr;
    if (visitorPane) {
        if (visitorPane->HasClients()) {
            QAction* toggle = visitorPane->GetToggleAction();
            // The toggle's signal is passed on as this object's own VisitorChanged, which in turn
            // reaches UpdateMenuEnabling when the clear entry exists.
            connect(toggle, SIGNAL(triggered()), this, SIGNAL(VisitorChanged()));
            mMenuButton = new GQUIActionsMenu;
            menu = new QMenu(mMenuButton);
            mMenuButton->setMenu(menu);
            menu->addAction(toggle);
        }
        GOVisitorBase* visitor = content->GetVisitor();
        if (visitor && HasCustomisableMessages(*visitor)) {
            mCustomiseAction = std::make_unique<QAction>(GetLocalizedQString(kCustomiseText), this);
            mCustomiseAction->setIconVisibleInMenu(false);
            connect(mCustomiseAction.get(), SIGNAL(triggered()), this, SLOT(ShowCustomiseDialog()));
            mClearAction = std::make_unique<QAction>(GetLocalizedQString(kClearText), this);
            mClearAction->setIconVisibleInMenu(false);
            connect(mClearAction.get(), SIGNAL(triggered()), this, SLOT(ClearCustomisation()));
            // The button may already be there for the toggle, and then these entries join its
            // menu. With neither source mMenuButton stays null and the layout holds the content
            // alone.
            if (!menu) {
                mMenuButton = new GQUIActionsMenu;
                menu = new QMenu(mMenuButton);
                mMenuButton->setMenu(menu);
            }
            menu->addAction(mCustomiseAction.get());
            menu->addAction(mClearAction.get());
            connect(this, SIGNAL(VisitorChanged()), this, SLOT(UpdateMenuEnabling()));
        }
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mContentHolder, 1);
    if (mMenuButton)
        layout->addWidget(mMenuButton, 0, Qt::AlignTop);

    // The enabling is read last, once the base class has taken the content.
    GMOvActionPaneDecorator::SetContentPane(content);
    UpdateMenuEnabling();
}

void GMOvActionsMenuDecorator::ShowCustomiseDialog() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    GTable<GOVisitorBase*> visitors;
    visitors.Append(visitor);
    // The second argument tells the dialog whether this visitor has variable bindings.
    RunCustomiseRDBMessagesDialog(visitors, !visitor->GetVariableBindings().IsEmpty());
    UpdateMenuEnabling();
}

void GMOvActionsMenuDecorator::ClearCustomisation() {
    GOVisitorBase* visitor = GetVisitor();
    if (visitor && visitor->GetCustomMessages())
        visitor->GetCustomMessages()->ClearTexts();
    // The texts have just been cleared, so the entry is greyed directly without asking the visitor
    // again.
    if (mClearAction)
        mClearAction->setEnabled(false);
}

void GMOvActionsMenuDecorator::UpdateMenuEnabling() {
    if (!mClearAction)
        return;
    GOVisitorBase* visitor = GetVisitor();
    mClearAction->setEnabled(visitor && visitor->HasCustomMessages());
}
