#pragma once

#include "core/containers/GTable.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "ui/GQUIWindow.h"

class GString;
class GfmFileBase;
class GfmFileLink;
class GfmFileManagerSet;
class QListWidget;
class QPushButton;

// Asks what to do with a link whose document has gone: point it at an equivalent document of
// the database (same name, same content), at one the user browses for, or delete it.
class GfmvFixBrokenLinkDialog : public GQUIWindow {
    Q_OBJECT

public:
    GfmvFixBrokenLinkDialog(const GfmFileLink& link, GfmFileManagerSet* set);
    ~GfmvFixBrokenLinkDialog() override;

    const GTable<GSharedObject<GfmFileBase>>& GetCandidates() const { return mCandidates; }
    // The names from the top of the tree down to the entry, joined by "\".
    GString CandidateLabel(const GTreePath& indexPath) const;

    QListWidget* GetCandidateList() const { return mList; }
    QPushButton* GetFixButton() const { return mFix; }

private slots:
    void SolutionNamesChanged(int row);
    void FixClicked();
    void BrowseClicked();
    void DeleteClicked();

private:
    void CollectCandidates(const GfmFileLink& link);

    GfmFileManagerSet* mSet;
    GPathName mLinkPath;
    GTable<GSharedObject<GfmFileBase>> mCandidates;
    GTable<GTreePath> mCandidatePaths;
    QListWidget* mList;
    QPushButton* mFix;
};
