#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "variables/GvVariableTypes.h"

#include <QSizePolicy>
#include <QWidget>

#include <vector>

class GvOperatorGraph;
class GvVariable;
class GvVariableSetEditorTool;
class QStackedLayout;

// The value editor of one variable: the page that the plug-in of its source type builds, or the
// unlock page while the set is locked. Pages of earlier source types are kept with their graphs
// until the value is edited, so switching back brings the earlier definition back.
class GvvVariableValuePane : public QWidget,
                             public GObserverT<>,
                             public GObserverT<GString, GName>,
                             public GObserverT<GString, GvVariableTypes::Result> {
public:
    struct Page {
        QWidget* widget = nullptr;
        GName key;
        QSizePolicy policy;
        GSmartPtr<GvOperatorGraph> graph;
    };

    GvvVariableValuePane(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                         QWidget* parent);
    ~GvvVariableValuePane() override;

    void CreatePage(const GName& key, Page& page);
    void UpdatePage(bool rebuild);
    void DropPages();
    QWidget* GetShownPage() const;
    int GetPageCount() const { return int(mPages.size()); }

    using GObserverT<GString, GName>::Changed;
    using GObserverT<GString, GvVariableTypes::Result>::Changed;
    // The tool (code 1: editability).
    void Update(GSubjectT<>* subject, int32_t code) override;
    // A page's graph changed: the value was edited.
    void Changed(GSubjectT<>* subject) override;
    void Update(GSubjectT<GString, GName>* subject, int32_t code, const GString& name,
                const GName& type) override;
    void Update(GSubjectT<GString, GvVariableTypes::Result>* subject, int32_t code,
                const GString& name, const GvVariableTypes::Result& result) override;

private:
    GName CurrentKey() const;
    void AttachGraph(const GSmartPtr<GvOperatorGraph>& graph);

    GSmartPtr<GvVariableSetEditorTool> mTool;
    GSmartPtr<GvVariable> mVariable;
    QStackedLayout* mStack;
    std::vector<Page> mPages;
    bool mRebuilding = false;
};
