/*
 * Keeps one page per key in a stacked layout and shows the page whose key matches the variable's
 * present state. Notices from the variable set and the tool end in UpdatePage, which does nothing
 * while the key is unchanged, and otherwise reuses a kept page or builds one. A notice from a
 * page's graph goes the other way, into DropPages, which removes the pages that are not shown.
 */
#include "ui/variableviews/GvvVariableValuePane.h"

#include "core/memory/GFlagRestorer.h"
#include "ui/GvvVariablePluginRegistry.h"
#include "ui/variableviews/GvvAuthorizePane.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"

#include <QStackedLayout>

namespace {

// Shares the key space of the source types, so the locked page is looked up in mPages like any
// other.
const char* const kUnauthorizedKey = "com.ostrivo.GvvVariableValuePane.unauthorized";

} // namespace

GvvVariableValuePane::GvvVariableValuePane(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                           const GString& name, QWidget* parent)
    : QWidget(parent), mTool(tool), mStack(new QStackedLayout(this)) {
    mVariable = mTool->GetVariableSet().GetVariableHandle(name);
    // The first page is built before the pane observes the set or the tool, so notices they send
    // meanwhile do not reach it.
    UpdatePage(true);
    GvVariableSet& set = mTool->GetVariableSet();
    static_cast<GSubjectT<GString, GName>&>(set).Attach(this, 0);
    static_cast<GSubjectT<GString, GvVariableTypes::Result>&>(set).Attach(this, 0);
    static_cast<GSubjectT<>&>(*mTool).Attach(this, 0);
}

GvvVariableValuePane::~GvvVariableValuePane() {
    // The pages' graphs may outlive the pane; it must not stay among their observers.
    for (Page& page : mPages) {
        if (!page.graph.IsNull())
            page.graph->Detach(this);
    }
}

GName GvvVariableValuePane::CurrentKey() const {
    // The lock is tested first: a locked set gives the same key whatever the variable's source
    // type.
    if (!mTool->IsEditable())
        return GName(kUnauthorizedKey);
    if (mVariable.IsNull())
        return GName(kGvSourceTypeInvalid);
    return mVariable->SourceType;
}

QWidget* GvvVariableValuePane::GetShownPage() const {
    return mStack->currentWidget();
}

void GvvVariableValuePane::AttachGraph(const GSmartPtr<GvOperatorGraph>& graph) {
    if (!graph.IsNull())
        graph->Attach(this, 0);
}

void GvvVariableValuePane::CreatePage(const GName& key, Page& page) {
    page.key = key;
    page.graph = mVariable.IsNull() ? GSmartPtr<GvOperatorGraph>() : mVariable->GetGraphHandle();
    if (key == GName(kUnauthorizedKey)) {
        auto* authorize = new GvvAuthorizePane(this);
        authorize->SetEditorTool(mTool);
        page.widget = authorize;
    } else if (!mVariable.IsNull()) {
        page.widget = CreateValueView(mTool, mVariable->Name, this);
    }
    // A null variable, or a CreateValueView that yields nothing, still gets a blank page, because
    // the widget is dereferenced next.
    if (!page.widget)
        page.widget = new QWidget(this);
    page.policy = page.widget->sizePolicy();
    mStack->addWidget(page.widget);
}

void GvvVariableValuePane::UpdatePage(bool rebuild) {
    const GName key = CurrentKey();
    if (rebuild) {
        GFlagRestorer rebuilding(mRebuilding);
        mRebuilding = true;
        // The new page joins mPages only after DropPages, which removes every listed page while
        // mRebuilding is set.
        Page page;
        CreatePage(key, page);
        mStack->setCurrentWidget(page.widget);
        DropPages();
        AttachGraph(page.graph);
        mPages.push_back(page);
        adjustSize();
        return;
    }
    QWidget* shown = GetShownPage();
    GName shownKey(kGvSourceTypeInvalid);
    for (const Page& page : mPages) {
        if (page.widget == shown)
            shownKey = page.key;
    }
    if (key == shownKey)
        return;
    GFlagRestorer rebuilding(mRebuilding);
    mRebuilding = true;
    // QStackedLayout sizes itself by all its pages; an Ignored policy keeps the outgoing one from
    // counting. Its own policy comes back from Page::policy when it is shown again.
    if (shown)
        shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Example: going from type A to B builds a second page; going back to A finds the first one
    // and hands its graph to the set again.
    Page* target = nullptr;
    for (Page& page : mPages) {
        if (page.key == key)
            target = &page;
    }
    if (target) {
        target->widget->setSizePolicy(target->policy);
        if (key != GName(kGvSourceTypeInvalid) && !mVariable.IsNull() && !target->graph.IsNull())
            mTool->GetVariableSet().SetGraph(mVariable->Name, target->graph);
    } else {
        Page page;
        CreatePage(key, page);
        AttachGraph(page.graph);
        mPages.push_back(page);
        // Taken after push_back, which may move the elements.
        target = &mPages.back();
    }
    mStack->setCurrentWidget(target->widget);
    // DropPages also detaches from the graph of the page it keeps, so that graph is observed again
    // only from here.
    for (const Page& page : mPages)
        AttachGraph(page.graph);
    adjustSize();
    updateGeometry();
}

void GvvVariableValuePane::DropPages() {
    QWidget* shown = GetShownPage();
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = mPages.size(); i-- > 0;) {
        Page& page = mPages[i];
        if (!page.graph.IsNull())
            page.graph->Detach(this);
        if (page.widget != shown || mRebuilding) {
            mStack->removeWidget(page.widget);
            page.widget->deleteLater();
            mPages.erase(mPages.begin() + long(i));
        }
    }
}

void GvvVariableValuePane::Update(GSubjectT<>* subject, int32_t code) {
    // The tool and the graphs notify through the same observer base, so the subject's address
    // tells them apart.
    if (subject == static_cast<GSubjectT<>*>(mTool.Get())) {
        if (code == GvVariableSetEditorTool::kEditableChanged)
            UpdatePage(false);
        return;
    }
    Changed(subject);
}

void GvvVariableValuePane::Changed(GSubjectT<>* subject) {
    if (subject != static_cast<GSubjectT<>*>(mTool.Get()))
        DropPages();
}

void GvvVariableValuePane::Update(GSubjectT<GString, GName>*, int32_t, const GString&,
                                  const GName&) {
    // The name is not compared: a change to another variable leaves this pane's key as it was.
    UpdatePage(false);
}

void GvvVariableValuePane::Update(GSubjectT<GString, GvVariableTypes::Result>*, int32_t,
                                  const GString&, const GvVariableTypes::Result&) {
    UpdatePage(false);
}
