/*
 * Edits one constant variable through four type panes kept in a stack, all working on the same
 * graph. The result type picks the pane shown; that pane is loaded when shown and written back
 * when the tool sends code 0. A type change reported by the set switches panes and forces the next
 * write. A variable the set does not hold leaves the panes without a graph, and both notifications
 * are then ignored.
 */
#include "ui/variableviews/GvvInlineValuePane.h"

#include "ui/variableviews/GvvVariableTypePanes.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"

#include <QStackedLayout>

namespace {

// These values index mPanes and the stacked layout alike, so the panes must be added in this
// order.
enum : int { kNumberPane = 0, kLengthPane = 1, kStringPane = 2, kBooleanPane = 3 };

} // namespace

GvvInlineValuePane::GvvInlineValuePane(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                       const GString& name, QWidget* parent)
    : QWidget(parent), mStack(new QStackedLayout(this)) {
    GvVariableSet& set = tool->GetVariableSet();
    mVariable = set.GetVariableHandle(name);
    GSmartPtr<GvOperatorGraph> graph;
    if (!mVariable.IsNull())
        graph = mVariable->GetGraphHandle();
    mPanes[kNumberPane] = new GvvNumberVariablePane(graph, this);
    mPanes[kLengthPane] = new GvvLengthVariablePane(graph, this);
    mPanes[kStringPane] = new GvvStringVariablePane(graph, this);
    mPanes[kBooleanPane] = new GvvBooleanVariablePane(graph, this);
    for (GvvVariableTypePane* pane : mPanes)
        mStack->addWidget(pane);
    ShowPaneForResultType();
    // Attached last, since a notification uses mPanes.
    static_cast<GSubjectT<GString, GvVariableTypes::Result>&>(set).Attach(this, 0);
    static_cast<GSubjectT<>&>(*tool).Attach(this, 0);
}

GvvInlineValuePane::~GvvInlineValuePane() = default;

int GvvInlineValuePane::IndexForResultType() const {
    // A missing variable gives -1, which falls to the text pane like any type not listed.
    switch (mVariable.IsNull() ? -1 : mVariable->GetResultType()) {
    case GvVariableTypes::kNumber:
        return kNumberPane;
    case GvVariableTypes::kLength:
        return kLengthPane;
    case GvVariableTypes::kBoolean:
        return kBooleanPane;
    default:
        return kStringPane;
    }
}

void GvvInlineValuePane::ShowPaneForResultType() {
    const int index = IndexForResultType();
    mPanes[index]->Load();
    mStack->setCurrentIndex(index);
}

GvvVariableTypePane* GvvInlineValuePane::GetTypePane(int index) const {
    return index >= 0 && index < 4 ? mPanes[index] : nullptr;
}

int GvvInlineValuePane::GetCurrentIndex() const {
    return mStack->currentIndex();
}

void GvvInlineValuePane::Update(GSubjectT<>*, int32_t code) {
    if (code != 0 || mVariable.IsNull())
        return;
    // Only a changed constant is written, so that what the widgets cannot show stays as read;
    // an empty graph gets the shown default, which loses nothing.
    GvvVariableTypePane* pane = mPanes[IndexForResultType()];
    if (pane->IsGraphEmpty())
        pane->MarkAllEdited();
    if (pane->IsEdited())
        pane->Save();
}

void GvvInlineValuePane::Update(GSubjectT<GString, GvVariableTypes::Result>*, int32_t,
                                const GString& name, const GvVariableTypes::Result&) {
    if (mVariable.IsNull() || name != mVariable->Name)
        return;
    // The pane is chosen from the variable itself, not from the result passed in, so the variable
    // must hold its new type by now.
    ShowPaneForResultType();
    // The constant now belongs to another type: the next write stores it in that type.
    mPanes[IndexForResultType()]->MarkAllEdited();
}
