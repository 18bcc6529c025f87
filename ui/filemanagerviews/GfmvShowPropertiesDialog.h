#pragma once

#include "core/files/GPathName.h"
#include "ui/GQUIWindow.h"

#include <cstdint>

class GfmtDatabases;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// The display name, location and read-only flag of one database of a databases tool. A path
// that is none of the tool's databases shows a dialog whose inputs and OK are disabled.
class GfmvShowPropertiesDialog : public GQUIWindow {
    Q_OBJECT

public:
    // The tool outlives the dialog.
    GfmvShowPropertiesDialog(const GPathName& root, GfmtDatabases* databases);
    ~GfmvShowPropertiesDialog() override;

    // Made under the default dialog parent and run modally.
    static void Run(const GPathName& root, GfmtDatabases* databases);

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
