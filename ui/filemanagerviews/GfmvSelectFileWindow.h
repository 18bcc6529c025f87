#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSmartPtr.h"
#include "ui/GQUIWindow.h"

#include <memory>

class GString;
class GfmFileManagerSet;
class GfmtFilter;
class GfmvFileFilter;
class GfmvFileTreeView;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// Picks a document of a set's kind, from the set's database or from anywhere on disk. It works
// on its own copy of the set, with its own filter, selection and ordering, so the manager
// windows do not follow what is browsed here.
class GfmvSelectFileWindow : public GQUIWindow, public GObserverT<> {
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 400;

    // An empty shared filter gives the window a copy of the set's. The path is cleared on
    // Cancel.
    static bool ChooseFile(GfmFileManagerSet* set, GPathName& path, const GString& title,
                           const GString& linkText, const GString& linkUrl, bool showFavorites,
                           const GSmartPtr<GfmtFilter>* filter);
    // The table is emptied first whatever the outcome.
    static bool ChooseFiles(GfmFileManagerSet* set, GTable<GPathName>& paths, const GString& title,
                            const GString& linkText, const GString& linkUrl, bool showFavorites,
                            const GSmartPtr<GfmtFilter>* filter);

    GfmvSelectFileWindow(const GString& title, GfmFileManagerSet* set, const GString& linkText,
                         const GString& linkUrl, bool showFavorites,
                         const GSmartPtr<GfmtFilter>* filter, bool multiple);
    ~GfmvSelectFileWindow() override;

    void UpdateState();
    void Update(GSubjectT<>* subject, int32_t hint) override;

    // What OK gives: the chosen database paths, or the browsed file.
    void GetResult(GTable<GPathName>& paths) const;

    GfmFileManagerSet* GetSet() const { return mSet.get(); }
    GfmvFileTreeView* GetTreeView() const { return mTreeView; }
    GfmvFileFilter* GetFilterField() const { return mFilterField; }
    QDialogButtonBox* GetButtonBox() const { return mButtons; }
    QTextEdit* GetDescription() const { return mDescription; }
    QRadioButton* GetDatabaseOption() const { return mDatabaseOption; }
    QRadioButton* GetFileOption() const { return mFileOption; }
    QLineEdit* GetPathField() const { return mPathField; }
    QPushButton* GetBrowseButton() const { return mBrowse; }
    QLabel* GetLinkLabel() const { return mLinkLabel; }

private slots:
    void FromDatabaseRadioButtonClicked(bool checked);
    void FromFileRadioButtonClicked(bool checked);
    void BrowseButtonClicked();
    void LinkActivated(const QString& url);

private:
    std::unique_ptr<GfmFileManagerSet> mSet;
    GfmvFileTreeView* mTreeView;
    GPathName mBrowsedPath;
    QLineEdit* mPathField;
    QTextEdit* mDescription;
    QPushButton* mBrowse;
    QDialogButtonBox* mButtons;
    QLabel* mDescriptionLabel;
    QRadioButton* mDatabaseOption;
    QRadioButton* mFileOption;
    GfmvFileFilter* mFilterField;
    GTable<GPathName> mChosenPaths;
    QLabel* mLinkLabel;
};

// The rich text of a link line: the address and the text escaped, so that neither can add
// markup of its own.
QString GfmvLinkRichText(const QString& text, const QString& url);
// Only secure web addresses leave the program.
bool GfmvIsOpenableLink(const QString& url);
