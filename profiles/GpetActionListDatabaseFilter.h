#pragma once

#include "filemanager/GfmtFilter.h"

// The view of the action-list database offered when restricting lists are imported: besides
// what the base filter hides, it hides every list that could not restrict, judged from the
// capabilities each list publishes in its database entry, so no file is opened while browsing.
class GpetActionListDatabaseFilter : public GfmtFilter {
public:
    GpetActionListDatabaseFilter(GfmFileDatabase* database, GfmtMounting* mounting);
    ~GpetActionListDatabaseFilter() override;

    // Folders and links as the base decides; a list only when it selects, adds a selection to
    // the stack and does nothing else.
    bool AcceptsNode(GTreeNode* node, bool skipSearch) override;
};
