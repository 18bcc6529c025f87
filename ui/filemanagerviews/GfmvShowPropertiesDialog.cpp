/*
 * Shows and edits the name, location and read-only flag of one database, addressed by mIndex,
 * which the constructor looks up from the root path. An index of -1 means that nothing was found
 * and switches the form to disabled. Edits stay in the widgets until accept writes them to the
 * databases tool, so Cancel changes nothing. RunForDocument reuses the disabled form by passing no
 * tool and filling the fields through ShowDocument before the dialog runs.
 */
#include "ui/filemanagerviews/GfmvShowPropertiesDialog.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "filemanager/GfmtDatabases.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIStringConversion.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPropertiesTitle = 11024370;
constexpr int32_t kDisplayNameLabel = 11024371;
constexpr int32_t kLocationLabel = 11024372;
constexpr int32_t kReadOnlyLabel = 11024373;
constexpr int32_t kChooseLocationTitle = 11024374;
// The core's own "Browse...".
constexpr int32_t kGfmvShowPropertiesDialogBrowseText = 20;
constexpr int kMinimumWidth = 500;

} // namespace

GfmvShowPropertiesDialog::GfmvShowPropertiesDialog(const GPathName& root, GfmtDatabases* databases)
    : GQUIWindow(GetLocalizedString(kPropertiesTitle), true, nullptr), mRoot(root),
      mDatabases(databases) {
    auto* nameLabel = new QLabel(GetLocalizedQString(kDisplayNameLabel), this);
    mDisplayName = new QLineEdit(this);
    auto* locationLabel = new QLabel(GetLocalizedQString(kLocationLabel), this);
    mLocation = new QLineEdit(this);
    mBrowse = new QPushButton(GetLocalizedQString(kGfmvShowPropertiesDialogBrowseText), this);
    mReadOnly = new QCheckBox(GetLocalizedQString(kReadOnlyLabel), this);
    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    // The null test has to come first, since RunForDocument passes no tool.
    if (mDatabases && mDatabases->FindDatabase(mRoot, mIndex)) {
        GString name;
        mDatabases->GetDisplayName(mIndex, name);
        mDisplayName->setText(QStringFromGString(name));
        GPathName location;
        mDatabases->GetLocation(mIndex, location);
        mLocation->setText(QStringFromGPathName(location));
        mReadOnly->setChecked(mDatabases->IsReadOnly(mIndex));
    } else {
        // Set back to -1 whatever the failed search left in it, because ShowDocument and accept
        // decide by its sign.
        mIndex = -1;
        mDisplayName->setEnabled(false);
        mLocation->setEnabled(false);
        mBrowse->setEnabled(false);
        mReadOnly->setEnabled(false);
        mButtons->button(QDialogButtonBox::Ok)->setEnabled(false);
    }

    // The name field spans columns 1 and 2, ending level with the Browse button below it; column 1
    // takes any extra width.
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(mDisplayName, 0, 1, 1, 2);
    grid->addWidget(locationLabel, 1, 0);
    grid->addWidget(mLocation, 1, 1);
    grid->addWidget(mBrowse, 1, 2);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(mReadOnly);
    column->addStretch();
    column->addWidget(mButtons);

    connect(mBrowse, &QPushButton::clicked, this,
            &GfmvShowPropertiesDialog::Location_BrowseClicked);
    connect(mButtons, &QDialogButtonBox::accepted, this, &GfmvShowPropertiesDialog::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &GfmvShowPropertiesDialog::reject);

    setMinimumWidth(kMinimumWidth);
    // Taken after the layout is filled, as the hint depends on its contents.
    setMinimumHeight(sizeHint().height());
}

GfmvShowPropertiesDialog::~GfmvShowPropertiesDialog() = default;

void GfmvShowPropertiesDialog::Run(const GPathName& root, GfmtDatabases* databases) {
    GfmvShowPropertiesDialog dialog(root, databases);
    dialog.exec();
}

void GfmvShowPropertiesDialog::RunForDocument(const GPathName& path, const GString& name,
                                              bool readOnly) {
    GfmvShowPropertiesDialog dialog(path, nullptr);
    dialog.ShowDocument(name, readOnly);
    dialog.exec();
}

// The guard keeps document values out of a live form, where accept would write them to the
// database.
void GfmvShowPropertiesDialog::ShowDocument(const GString& name, bool readOnly) {
    if (mIndex >= 0)
        return;
    mDisplayName->setText(QStringFromGString(name));
    mLocation->setText(QStringFromGPathName(mRoot));
    mReadOnly->setChecked(readOnly);
}

// Changes only the text field; the tool learns of the folder on OK. A cancelled chooser leaves the
// text alone.
void GfmvShowPropertiesDialog::Location_BrowseClicked() {
    GPathName folder;
    if (ChooseFolderWithOptions(folder, GetLocalizedQString(kChooseLocationTitle),
                                QFileDialog::ShowDirsOnly, GPathName()))
        mLocation->setText(QStringFromGPathName(folder));
}

// A non-negative index implies a non-null tool, since only a successful lookup leaves one. All
// three values are written, edited or not, and then the base class closes the dialog.
void GfmvShowPropertiesDialog::accept() {
    if (mIndex >= 0) {
        mDatabases->SetDisplayName(mIndex, GStringFromQString(mDisplayName->text(), false));
        mDatabases->SetLocation(mIndex, GPathNameFromQString(mLocation->text(), false));
        mDatabases->SetReadOnly(mIndex, mReadOnly->isChecked());
    }
    GQUIWindow::accept();
}
