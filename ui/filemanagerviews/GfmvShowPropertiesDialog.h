#pragma once

#include "core/files/GPathName.h"
#include "ui/GQUIWindow.h"

#include <cstdint>

class GString;
class GfmtDatabases;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// The display name, location and read-only flag of one database of a databases tool. A path
// that is none of the tool's databases shows a dialog whose inputs and OK are disabled; for a
// document they show its name, its file and whether it is read-only.
class GfmvShowPropertiesDialog : public GQUIWindow {
    Q_OBJECT

public:
    // The tool outlives the dialog.
    GfmvShowPropertiesDialog(const GPathName& root, GfmtDatabases* databases);
    ~GfmvShowPropertiesDialog() override;

    // Made under the default dialog parent and run modally.
    static void Run(const GPathName& root, GfmtDatabases* databases);
    // The same for the document at path, which no databases tool holds.
    static void RunForDocument(const GPathName& path, const GString& name, bool readOnly);
    // Fills the disabled inputs with what a document shows.
    void ShowDocument(const GString& name, bool readOnly);

private slots:
    void Location_BrowseClicked();
    void accept() override;

private:
    GPathName mRoot;
    int32_t mIndex = -1;
    GfmtDatabases* mDatabases;
    QLineEdit* mDisplayName;
    QLineEdit* mLocation;
    QPushButton* mBrowse;
    QCheckBox* mReadOnly;
    QDialogButtonBox* mButtons;
};
