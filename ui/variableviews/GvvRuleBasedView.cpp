/*
 * Builds a scrollable column with one line widget per model item and applies the model's change
 * signals to it. Index i means the same line in the model, in mLines and in the layout, and each
 * handler has to keep it so. Added and Removed change the widgets, while Replaced gives existing
 * ones a new item. The view edits nothing itself: the lines talk to their items directly.
 */
#include "ui/variableviews/GvvRuleBasedView.h"

#include "ui/variableviews/GvvRuleBasedModel.h"
#include "ui/variableviews/GvvRuleBasedViewItem.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"

#include <QVBoxLayout>

GvvRuleBasedView::GvvRuleBasedView(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                   const GString& name, QWidget* parent)
    : QScrollArea(parent), mTool(tool), mVariable(tool->GetVariableSet().GetVariableHandle(name)) {
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(0);
    setMidLineWidth(0);
    setWidgetResizable(true);
    // A view asked for a variable the set lacks edits a graph of its own, which nobody keeps.
    const GSmartPtr<GvOperatorGraph> graph = mVariable.IsNull()
                                                 ? GSmartPtr<GvOperatorGraph>(new GvOperatorGraph())
                                                 : mVariable->GetGraphHandle();
    mModel = new GvvRuleBasedModel(graph, this);
    auto* inner = new QWidget();
    mLayout = new QVBoxLayout(inner);
    mLayout->setSpacing(0);
    mLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < mModel->GetItemCount(); ++i) {
        GvvRuleBasedViewItem* line = NewLine(i);
        mLines.append(line);
        mLayout->addWidget(line);
    }
    // The stretch stays behind the lines, as insertWidget puts new ones at their line index, and
    // it takes up the spare height.
    mLayout->addStretch(1);
    setWidget(inner);
    NameLines();
    connect(mModel, &GvvRuleBasedModel::Removed, this, &GvvRuleBasedView::Removed);
    connect(mModel, &GvvRuleBasedModel::Added, this, &GvvRuleBasedView::Added);
    connect(mModel, &GvvRuleBasedModel::Replaced, this, &GvvRuleBasedView::Replaced);
}

GvvRuleBasedView::~GvvRuleBasedView() {
    // The lines go before the model whose items they show.
    for (GvvRuleBasedViewItem* line : mLines)
        line->Retire();
    qDeleteAll(mLines);
    mLines.clear();
}

GvvRuleBasedViewItem* GvvRuleBasedView::GetLine(int index) const {
    return index >= 0 && index < mLines.size() ? mLines[index] : nullptr;
}

GvvRuleBasedViewItem* GvvRuleBasedView::NewLine(int index) {
    return new GvvRuleBasedViewItem(mTool, mVariable, mModel->GetItem(index),
                                    mLayout->parentWidget());
}

// Runs after each insertion or removal, because the indices behind it shift: a line put in at 1
// turns RuleLine_1 into RuleLine_2.
void GvvRuleBasedView::NameLines() {
    for (int i = 0; i < mLines.size(); ++i)
        mLines[i]->setObjectName(QStringLiteral("RuleLine_%1").arg(i));
}

void GvvRuleBasedView::Added(int inFirst, int inLast) {
    for (int i = inFirst; i <= inLast; ++i) {
        GvvRuleBasedViewItem* line = NewLine(i);
        mLines.insert(i, line);
        mLayout->insertWidget(i, line);
    }
    NameLines();
    mLayout->activate();
}

void GvvRuleBasedView::Removed(int inFirst, int inLast) {
    for (int i = inLast; i >= inFirst; --i) {
        if (i < 0 || i >= mLines.size())
            continue;
        // A line may go from inside a click on one of its own buttons: it is deleted once that
        // has returned.
        GvvRuleBasedViewItem* line = mLines.takeAt(i);
        mLayout->removeWidget(line);
        // The widget outlives this call, so it lets go of its item now, and its name is cleared so
        // that it does not share one with a renumbered line.
        line->Retire();
        line->hide();
        line->setObjectName(QString());
        line->deleteLater();
    }
    NameLines();
    mLayout->activate();
}

// Keeps the widgets; Bind rebuilds a line's controls only where needed. Indices without a line are
// skipped.
void GvvRuleBasedView::Replaced(int inFirst, int inLast) {
    for (int i = inFirst; i <= inLast; ++i) {
        if (i >= 0 && i < mLines.size())
            mLines[i]->Bind(mModel->GetItem(i));
    }
}
