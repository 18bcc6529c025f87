/*
 * Runs a modal window that yields paths either picked in a tree over a database or browsed from
 * disk. The constructor copies the caller's set, gives the copy its own selection and ordering,
 * builds the widgets over it and then watches that selection. Selection changes come in through
 * Update, radio buttons and a browsed file through their slots, and they meet in UpdateState,
 * which rebuilds mChosenPaths, the description and the state of OK. GetResult reads mChosenPaths
 * or mBrowsedPath by the checked radio button, so it is called after the window was accepted and
 * before it is destroyed.
 */
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"

#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmExDamagedFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmFileProperties.h"
#include "filemanager/GfmtFavorites.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtOrdering.h"
#include "filemanager/GfmtSelection.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileFilter.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvModule.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGfmvSelectFileWindowBrowseText = 11024200;
constexpr int32_t kFromDatabaseText = 11024201;
constexpr int32_t kFromFileText = 11024202;
constexpr int32_t kNotValidTitle = 11024203;
constexpr int32_t kNoInformationText = 11024204;
constexpr int32_t kNotValidText = 11024205;
constexpr int32_t kDescriptionText = 11024206;
constexpr int32_t kAccessDeniedText = 11024000;
constexpr int kDescriptionHeight = 80;
constexpr int kGfmvSelectFileWindowIndent = 10;

// A permission query that throws counts as not readable, so the error path in BrowseButtonClicked
// can ask without a guard of its own.
bool CanReadFile(const GPathName& path) {
    try {
        bool read = false;
        path.GetPermissions(8, &read, nullptr, nullptr);
        return read;
    } catch (...) {
        return false;
    }
}

// Exceptions become false here because UpdateState runs inside Qt slots, and Qt does not support
// exceptions that leave a slot.
bool ExistsOnDisk(const GPathName& path) {
    try {
        return path.IsFileNoThrow();
    } catch (...) {
        return false;
    }
}

} // namespace

// toHtmlEscaped also replaces double quotes, which is what keeps an address from closing the href
// attribute early.
QString GfmvLinkRichText(const QString& text, const QString& url) {
    return QStringLiteral("<a href=\"") + url.toHtmlEscaped() + QStringLiteral("\">") +
           text.toHtmlEscaped() + QStringLiteral("</a>");
}

bool GfmvIsOpenableLink(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") &&
           !parsed.host().isEmpty();
}

GfmvSelectFileWindow::GfmvSelectFileWindow(const GString& title, GfmFileManagerSet* set,
                                           const GString& linkText, const GString& linkUrl,
                                           bool showFavorites, const GSmartPtr<GfmtFilter>* filter,
                                           bool multiple)
    : GQUIWindow(title, true), mSet(new GfmFileManagerSet(*set)), mTreeView(nullptr),
      mPathField(nullptr), mDescription(nullptr), mBrowse(nullptr), mButtons(nullptr),
      mDescriptionLabel(nullptr), mDatabaseOption(nullptr), mFileOption(nullptr),
      mFilterField(nullptr), mLinkLabel(nullptr) {
    // There are two ways to give no filter: a null pointer, or a pointer to an empty smart
    // pointer. In both cases the set's filter is duplicated, so that hiding a folder further down
    // does not reach the caller's filter.
    if (filter && filter->Get())
        mSet->SetFilter(*filter);
    else
        mSet->SetFilter(GSmartPtr<GfmtFilter>(new GfmtFilter(*set->GetFilter())));

    // The starting paths are read from the caller's set, since the copy is about to get a new,
    // empty selection.
    GTable<GPathName> preset;
    set->GetSelection()->GetSelection(preset, false);
    // A window for one file keeps just the first path: A, B, C becomes A. The path is copied out
    // before RemoveAll, which would leave a reference into the table dangling.
    if (!multiple && preset.GetCount() > 1) {
        const GPathName first = preset[0];
        preset.RemoveAll();
        preset.Append(first);
    }
    // The selection has to exist before the ordering, which is constructed over it. The local
    // smart pointer is used again at the end to attach the window.
    GSmartPtr<GfmtSelection> selection(new GfmtSelection(mSet->GetDatabase(), mSet->GetMounting()));
    mSet->SetSelection(selection);
    selection->SetSelection(preset, false);
    mSet->SetOrdering(GSmartPtr<GfmtOrdering>(
        new GfmtOrdering(mSet->GetDatabase(), selection.Get(), mSet->GetMounting())));

    // OK stays disabled until UpdateState finds a file that can be returned.
    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    mButtons->button(QDialogButtonBox::Ok)->setEnabled(false);
    mDatabaseOption = new QRadioButton(GetLocalizedQString(kFromDatabaseText));
    // The filter field and the tree get a raw pointer to the set copy. They are made once its
    // filter, selection and ordering are in place, and the destructor deletes them before the set.
    mFilterField = new GfmvFileFilter(nullptr, mSet.get());
    mFilterField->setMaximumWidth(GfmvFileFilter::kFieldWidth);
    mTreeView = new GfmvFileTreeView(nullptr, mSet.get(),
                                     multiple ? GfmvFileDatabaseToolClient::kMultipleSelection : 0);

    // The favorites tool may be missing or may have no folder yet; there is nothing to hide in
    // either case.
    GfmtFavorites* favorites = mSet->GetFavorites();
    if (!showFavorites && favorites && favorites->HasFolder())
        mSet->GetFilter()->HideFolder(favorites->GetFolder(), false);

    // Goes backwards so that the first path is the last one revealed: with A, B, C the order is C,
    // B, A.
    for (int32_t i = preset.GetCount() - 1; i >= 0; --i)
        mTreeView->RevealPath(preset[i]);

    mFileOption = new QRadioButton(GetLocalizedQString(kFromFileText));
    mPathField = new QLineEdit;
    mPathField->setEnabled(false);
    mBrowse = new QPushButton(GetLocalizedQString(kGfmvSelectFileWindowBrowseText));
    mDescriptionLabel = new QLabel(GetLocalizedQString(kDescriptionText));
    mDescription = new QTextEdit;
    mDescription->setReadOnly(true);
    mDescription->setMaximumHeight(kDescriptionHeight);
    // Checked before the toggled signals are connected, so no slot runs on a half-built window;
    // the UpdateState call at the end sets the first state.
    mDatabaseOption->setChecked(true);

    // Without a link text mLinkLabel stays null, and both the layout code below and users of
    // GetLinkLabel have to allow for that.
    if (!linkText.IsEmpty()) {
        mLinkLabel =
            new QLabel(GfmvLinkRichText(QStringFromGString(linkText), QStringFromGString(linkUrl)));
        mLinkLabel->setTextFormat(Qt::RichText);
        mLinkLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
        // Opened here, not by the label, so that only secure web addresses are followed.
        mLinkLabel->setOpenExternalLinks(false);
        connect(mLinkLabel, &QLabel::linkActivated, this, &GfmvSelectFileWindow::LinkActivated);
    }

    // The widgets were made without a parent. Adding them to a layout installed on this window
    // makes them its children, which gives them an owner and makes the two radio buttons exclusive
    // as siblings.
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(mDatabaseOption);
    top->addStretch();
    top->addWidget(mFilterField);
    layout->addLayout(top);
    auto* tree = new QHBoxLayout;
    tree->addSpacing(kGfmvSelectFileWindowIndent);
    tree->addWidget(mTreeView);
    layout->addLayout(tree, 1);
    layout->addWidget(mFileOption);
    auto* file = new QHBoxLayout;
    file->addSpacing(kGfmvSelectFileWindowIndent);
    file->addWidget(mPathField, 1);
    file->addWidget(mBrowse);
    layout->addLayout(file);
    auto* description = new QVBoxLayout;
    description->addWidget(mDescriptionLabel);
    description->addWidget(mDescription);
    layout->addLayout(description);
    if (mLinkLabel)
        layout->addWidget(mLinkLabel);
    layout->addWidget(mButtons);
    layout->addSpacing(kGfmvSelectFileWindowIndent);
    // The size hint is meaningful only once the layout holds every widget, so the minimum height
    // is taken last.
    setMinimumWidth(kMinimumWidth);
    setMinimumHeight(sizeHint().height());

    // Switching the source toggles both buttons, so UpdateState runs twice. That does no harm,
    // because it works everything out again from the current state and ignores the flag it is
    // passed.
    connect(mDatabaseOption, &QRadioButton::toggled, this,
            &GfmvSelectFileWindow::FromDatabaseRadioButtonClicked);
    connect(mFileOption, &QRadioButton::toggled, this,
            &GfmvSelectFileWindow::FromFileRadioButtonClicked);
    connect(mBrowse, &QPushButton::clicked, this, &GfmvSelectFileWindow::BrowseButtonClicked);
    connect(mButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mTreeView, &GfmvFileTreeView::FileDoubleClicked, this, &QDialog::accept);

    // Attached only now because a notification leads to UpdateState, which uses nearly all the
    // widgets. The call that follows applies the starting selection.
    selection->Attach(this, 0);
    UpdateState();
}

// Detaching comes first, so that no notification reaches UpdateState while widgets are going away.
// The tree and the filter field cannot be left to the QWidget destructor: it deletes children
// after the members of this class, mSet among them, are gone.
GfmvSelectFileWindow::~GfmvSelectFileWindow() {
    mSet->GetSelection()->Detach(this);
    // The widgets over the set copy go before it.
    delete mTreeView;
    delete mFilterField;
}

void GfmvSelectFileWindow::Update(GSubjectT<>*, int32_t hint) {
    if (hint == GfmtSelection::kChanged)
        UpdateState();
}

// Recomputes the whole window from the radio buttons, the selection and mBrowsedPath, keeping
// nothing from the previous run, so it may be called at any time after construction.
void GfmvSelectFileWindow::UpdateState() {
    GSharedObject<GfmFileBase> candidate;
    const bool fromDatabase = mDatabaseOption->isChecked();
    mTreeView->setEnabled(fromDatabase);
    mFilterField->setEnabled(fromDatabase);
    mBrowse->setEnabled(!fromDatabase);
    if (fromDatabase) {
        // Rebuilt only in database mode. In file mode the table keeps its old paths, which is
        // harmless because GetResult does not read it then.
        mChosenPaths.RemoveAll();
        GTable<GSharedObject<GfmFileBase>> files;
        if (mSet->GetSelection()->GetSelectedFiles(files)) {
            for (int32_t i = 0; i < files.GetCount(); ++i) {
                // Entries of another kind are skipped, not treated as an error: two matching files
                // and one other give two paths and an enabled OK.
                if (files[i]->GetFileType() != mSet->GetFileKind())
                    continue;
                mChosenPaths.Append(files[i]->GetPathName());
                if (candidate.IsNull())
                    candidate = files[i];
            }
        }
    } else if (!mBrowsedPath.IsEmpty() && ExistsOnDisk(mBrowsedPath)) {
        // The entry is made anew on each call, after a fresh look at the disk. A browsed file that
        // has since disappeared therefore disables OK at the next update.
        candidate = CreateSingleEntry(mBrowsedPath, mSet->GetFileKind(), true);
    }
    mButtons->button(QDialogButtonBox::Ok)->setEnabled(!candidate.IsNull());
    // A description is shown for exactly one file. With two database paths OK is enabled but the
    // text is cleared. File mode skips the count, since mChosenPaths may still hold paths from
    // database mode.
    if (!candidate.IsNull() && (!fromDatabase || mChosenPaths.GetCount() == 1)) {
        GString text;
        candidate->GetDescription(text);
        mDescription->setPlainText(text.IsEmpty() ? GetLocalizedQString(kNoInformationText)
                                                  : QStringFromGString(text));
    } else {
        mDescription->clear();
    }
}

void GfmvSelectFileWindow::FromDatabaseRadioButtonClicked(bool) {
    UpdateState();
}

void GfmvSelectFileWindow::FromFileRadioButtonClicked(bool) {
    UpdateState();
}

// Accepts a browsed file only after opening it and comparing its kind. Cancelling the chooser or
// picking a bad file leaves the previously browsed path and its field as they were.
void GfmvSelectFileWindow::BrowseButtonClicked() {
    GPathName chosen;
    if (!ChooseFileToOpen(chosen, windowTitle(), mSet->GetFileKind(), GPathName()))
        return;
    // The second flag separates the failures: it stays false when there is no client or the client
    // yields no file, and only then is a lack of read permission considered as the cause.
    bool valid = false;
    bool reported = false;
    try {
        GfmFileBaseFactoryClient* client =
            GfmFactoryClientRegistry::Instance().Find(mSet->GetFileKind());
        // The file is opened just to learn its kind; the pointer's scope ends with the try block,
        // and the window keeps nothing but the path.
        GAutoPtr<GfmFile> file;
        if (client && client->OpenFile(chosen, mSet->GetFileKind(), file) && file.Get()) {
            reported = true;
            valid = file->GetProperties()->GetFileType() == mSet->GetFileKind();
        }
    } catch (const GfmExDamagedFile& damaged) {
        // A damaged file gets its own message with the file name and the reason, and returns here
        // so that the general message below is not shown as well.
        GString text = GetLocalizedString(kGfmvDamagedFileText);
        text.ReplaceArgs(chosen.GetFileName(), damaged.GetReason());
        GetUserMessageHandler()->ShowError(GetLocalizedString(kNotValidTitle), text);
        return;
    } catch (...) {
        reported = true;
        valid = false;
    }
    if (valid) {
        // The path must be stored before UpdateState, which builds its entry from it. The field
        // shows the bare file name; the full path lives only in mBrowsedPath.
        mBrowsedPath = chosen;
        mPathField->setText(QStringFromGString(chosen.GetFileName()));
        UpdateState();
        return;
    }
    // For example, a client that returns false for an unreadable file leads to the access text,
    // while a file that opens with another kind leads to the not-valid text.
    GString text =
        GetLocalizedString(!reported && !CanReadFile(chosen) ? kAccessDeniedText : kNotValidText);
    text.ReplaceArgs(chosen.GetString());
    GetUserMessageHandler()->ShowError(GetLocalizedString(kNotValidTitle), text);
}

// Other links are ignored silently. The address is parsed again in strict mode, so what is opened
// is what was checked.
void GfmvSelectFileWindow::LinkActivated(const QString& url) {
    if (GfmvIsOpenableLink(url))
        QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

// File mode gives at most one path, even in a window that allows multiple selection, and none when
// nothing was browsed.
void GfmvSelectFileWindow::GetResult(GTable<GPathName>& paths) const {
    paths.RemoveAll();
    if (mDatabaseOption->isChecked())
        paths = mChosenPaths;
    else if (!mBrowsedPath.IsEmpty())
        paths.Append(mBrowsedPath);
}

// The return value only tells OK from Cancel; the path is cleared whenever there is none to hand
// over.
bool GfmvSelectFileWindow::ChooseFile(GfmFileManagerSet* set, GPathName& path, const GString& title,
                                      const GString& linkText, const GString& linkUrl,
                                      bool showFavorites, const GSmartPtr<GfmtFilter>* filter) {
    GfmvSelectFileWindow window(title, set, linkText, linkUrl, showFavorites, filter, false);
    if (window.exec() != QDialog::Accepted) {
        path.Clear();
        return false;
    }
    GTable<GPathName> paths;
    window.GetResult(paths);
    if (paths.GetCount() > 0)
        path = paths[0];
    else
        path.Clear();
    return true;
}

// Paths passed in are not used as a starting selection; that comes from the set.
bool GfmvSelectFileWindow::ChooseFiles(GfmFileManagerSet* set, GTable<GPathName>& paths,
                                       const GString& title, const GString& linkText,
                                       const GString& linkUrl, bool showFavorites,
                                       const GSmartPtr<GfmtFilter>* filter) {
    paths.RemoveAll();
    GfmvSelectFileWindow window(title, set, linkText, linkUrl, showFavorites, filter, true);
    if (window.exec() != QDialog::Accepted)
        return false;
    window.GetResult(paths);
    return true;
}
