/*
 * Builds a font dialog from the tools the installed factory creates and keeps its buttons, preview
 * and filter in step with the front tab. The constructor makes the filter, then a tool and tab per
 * source, then the preview and layout, and connects the tabs' signals last. A selection or tab
 * change runs an UpdateFrom slot, which sets the buttons, redraws the preview and sets the
 * filter's search fields. A filter change goes the other way, through Changed, to the tabs. OK and
 * Apply share HandFontToClient, whose result decides whether OK closes the dialog.
 */
#include "ui/GovFontPickerWindow.h"

#include "core/localization/GProgressCenter.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/streams/GException.h"
#include "fonts/management/GFFont.h"
#include "ui/GQUIProgressor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/GovFontFilter.h"
#include "ui/GovFontPickerDocumentTab.h"
#include "ui/GovFontPickerSystemTab.h"
#include "ui/GovFontPreviewPane.h"
#include "visitors/framework/GotFont.h"
#include "visitors/framework/GotFontPickerClient.h"
#include "visitors/framework/GotFontPickerTool.h"
#include "visitors/framework/GotFontPickerToolFactory.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Text ids, except kFontPickerSampleLength, which is a limit in characters.
enum : int32_t {
    kFontPickerTitle = 11030055,
    kFontPickerTitleName = 11030056,
    kFontPickerPangram = 11030065,
    kFontPickerCannotCreate = 11030066,
    kFontPickerErrorTitle = 11030020,
    kFontPickerReadError = 11030068,
    kFontPickerSampleLength = 25,
};

// Writes to whichever progressor is installed, so the loading texts also reach a caller's
// progressor when kShowProgress is not set. Without a center or a progressor it does nothing.
void FontPickerSetProgressText(int32_t id) {
    GProgressCenter* center = GetDefaultProgressCenter();
    if (center && center->GetProgressor())
        center->GetProgressor()->SetText(GetLocalizedString(id));
}

} // namespace

GovFontPickerWindow::GovFontPickerWindow(int32_t flags, QWidget* parent)
    : GQUIWindow(GetLocalizedString(kFontPickerTitle), true, parent),
      mPreviewText(GetLocalizedString(kFontPickerPangram)) {
    setWindowTitle(GetLocalizedQString((flags & kTitleFontName) ? kFontPickerTitleName
                                                                 : kFontPickerTitle));
    // With flags 10 (kEmbedChoice 2 + kNoApply 8) the box gets just OK and Cancel, and
    // GetApplyButton returns null from then on.
    QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (!(flags & kNoApply))
        buttons |= QDialogButtonBox::Apply;
    mButtons = new QDialogButtonBox(buttons, Qt::Horizontal, this);
    connect(mButtons, &QDialogButtonBox::accepted, this, &GovFontPickerWindow::YesNoPaneYesClicked);
    connect(mButtons, &QDialogButtonBox::rejected, this, &GovFontPickerWindow::YesNoPaneNoClicked);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    // The filter must exist before the tabs, because each tab is given it as soon as it is built.
    mFilter = new GovFontFilter(this);
    mFilter->Attach(this, 0);
    mTabs = new QTabWidget(splitter);

    const bool progress = (flags & kShowProgress) != 0;
    GProgressCenter* center = GetDefaultProgressCenter();
    if (progress && center) {
        auto* progressor = new GQUIProgressor(false, GetLocalizedString(kFontPickerTitle));
        progressor->SetMaximum(100);
        center->SetProgressor(progressor);
    }
    {
        const GProgressSection whole(1);
        // The factory may be null, and so may the tool it creates. Such a source gets no tab and
        // its tab member stays null, which the slots, Changed and the destructor test for.
        GotFontPickerToolFactory* factory = GetFontPickerToolFactory();
        {
            const GProgressSection section(0.33);
            FontPickerSetProgressText(11030060);
            if (factory)
                mPageTool = factory->CreatePageTool();
            if (mPageTool.Get()) {
                // This Attach, like those of the other tools and the filter, is undone in the
                // destructor.
                mPageTool->Attach(this, 0);
                mPageTab = new GovFontPickerDocumentTab(mTabs, mPageTool);
                mTabs->addTab(mPageTab, GetLocalizedQString(11030011));
                mPageTab->SetFilter(mFilter);
            }
        }
        {
            const GProgressSection section(0.33);
            FontPickerSetProgressText(11030061);
            if (factory)
                mDocumentTool = factory->CreateDocumentTool();
            if (mDocumentTool.Get()) {
                mDocumentTool->Attach(this, 0);
                mDocumentTab = new GovFontPickerDocumentTab(mTabs, mDocumentTool);
                mTabs->addTab(mDocumentTab, GetLocalizedQString(11030012));
                mDocumentTab->SetFilter(mFilter);
            }
        }
        {
            const GProgressSection section(0.33);
            FontPickerSetProgressText(11030062);
            if (factory)
                mSystemTool = factory->CreateFontPickerTool();
            if (mSystemTool.Get()) {
                mSystemTool->Attach(this, 0);
                mSystemTab = new GovFontPickerSystemTab(mTabs, mSystemTool,
                                                        (flags & kEmbedChoice) != 0);
                mTabs->addTab(mSystemTab, GetLocalizedQString(11030013));
                mSystemTab->SetFilter(mFilter);
                mFilter->SetSearchFields(3);
            }
        }
        // Only the progressor installed here goes; a caller's own stays.
        if (progress && center)
            center->SetProgressor(nullptr);

        // Starts on the last tab added: with all three sources that is index 2, the system tab.
        // currentChanged is not connected yet, so no slot runs here, before the preview and error
        // labels exist.
        if (mTabs->count() > 0)
            mTabs->setCurrentIndex(mTabs->count() - 1);
        mPreview = new GovFontPreviewPane(splitter);
        mPreview->SetMinimumPreviewSize(650, 150);
        // The indexes put the tabs above the preview, and the stretch factors give extra height to
        // the tabs while the preview keeps its own.
        splitter->insertWidget(0, mTabs);
        splitter->insertWidget(1, mPreview);
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 0);

        mErrorText = new QLabel(GetLocalizedQString(kFontPickerCannotCreate), this);
        mErrorIcon = new QLabel(this);
        mErrorIcon->setPixmap(GetArtworkIcon(QStringLiteral("General_Error.png"))
                                  .pixmap(22, QIcon::Normal, QIcon::Off));
        // Hidden explicitly, so that Qt does not show them along with the window; UpdatePreview
        // decides later.
        mErrorText->hide();
        mErrorIcon->hide();

        auto* error = new QHBoxLayout();
        error->addWidget(mErrorIcon);
        error->addWidget(mErrorText);
        error->addStretch(1);
        auto* bottom = new QHBoxLayout();
        bottom->addStretch(1);
        bottom->addLayout(error);
        bottom->addWidget(mFilter);
        bottom->addWidget(mButtons);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(splitter);
        layout->addLayout(bottom);

        // An Apply button does not raise the box's accepted signal, so its own clicked signal is
        // connected.
        if (QPushButton* apply = GetApplyButton()) {
            apply->setEnabled(false);
            connect(apply, &QPushButton::clicked, this, &GovFontPickerWindow::YesNoPaneApplyClicked);
        }
        GetOkButton()->setEnabled(false);

        // Sets the first state by hand, since the earlier setCurrentIndex reached no slot. It must
        // follow the creation of the buttons, preview and error labels, which it uses.
        TabsCurrentChanged();
        if (GovFontPickerSubTab* tab = CurrentTab())
            tab->SetFocusToList();

        if (mSystemTab)
            connect(mSystemTab, &GovFontPickerSystemTab::ValueChanged, this,
                    &GovFontPickerWindow::UpdateFromSystemTab);
        if (mPageTab)
            connect(mPageTab, &GovFontPickerDocumentTab::SelectionChanged, this,
                    &GovFontPickerWindow::UpdateFromPageTab);
        if (mDocumentTab)
            connect(mDocumentTab, &GovFontPickerDocumentTab::SelectionChanged, this,
                    &GovFontPickerWindow::UpdateFromDocumentTab);
        connect(mTabs, &QTabWidget::currentChanged, this, &GovFontPickerWindow::TabsCurrentChanged);
        updateGeometry();
    }
}

GovFontPickerWindow::~GovFontPickerWindow() {
    const struct {
        GotFontPickerTool* tool;
        GovFontPickerSubTab* tab;
    } sources[] = {{mPageTool.Get(), mPageTab},
                   {mDocumentTool.Get(), mDocumentTab},
                   {mSystemTool.Get(), mSystemTab}};
    // Qt deletes the child widgets only after this body and the members' destructors have run, so
    // the tabs and the filter are still alive here. Cutting the links now keeps late notifications
    // from reaching a half-destroyed window.
    for (const auto& source : sources) {
        if (source.tool)
            source.tool->Detach(this);
        if (source.tab)
            source.tab->SetFilter(nullptr);
    }
    if (mFilter)
        mFilter->Detach(this);
    // Tools still owned here (none once their tabs were built) go with the handles.
}

QPushButton* GovFontPickerWindow::GetOkButton() const {
    return mButtons->button(QDialogButtonBox::Ok);
}

QPushButton* GovFontPickerWindow::GetApplyButton() const {
    return mButtons->button(QDialogButtonBox::Apply);
}

// An empty sample leaves the current text in place. A longer one is cut: the 43-character pangram,
// passed as a sample, would become "The quick brown fox jumps". The default pangram itself is not
// cut.
void GovFontPickerWindow::SetSample(const GString& sample) {
    if (sample.IsEmpty())
        return;
    GString copy(sample);
    copy.MidInto(mPreviewText, 0, kFontPickerSampleLength);
    UpdatePreview();
}

// Null when there are no tabs, so callers test the result.
GovFontPickerSubTab* GovFontPickerWindow::CurrentTab() const {
    return qobject_cast<GovFontPickerSubTab*>(mTabs->currentWidget());
}

// Any call with a font also enables Apply again after YesNoPaneApplyClicked has disabled it.
void GovFontPickerWindow::UpdateButtons(const GotFont* font) {
    if (QPushButton* apply = GetApplyButton())
        apply->setEnabled(font != nullptr);
    GetOkButton()->setEnabled(font != nullptr);
}

// The buttons follow the page tab's selection, while UpdatePreview reads the front tab; the two
// agree when this runs from TabsCurrentChanged.
void GovFontPickerWindow::UpdateFromPageTab() {
    UpdateButtons(mPageTab ? mPageTab->GetSelectedFont() : nullptr);
    UpdatePreview();
    mFilter->SetSearchFields(7);
}

void GovFontPickerWindow::UpdateFromDocumentTab() {
    UpdateButtons(mDocumentTab ? mDocumentTab->GetSelectedFont() : nullptr);
    UpdatePreview();
    mFilter->SetSearchFields(7);
}

// Also serves as the fallback when there is no tab at all: the font is then null, both buttons are
// disabled and the preview is cleared.
void GovFontPickerWindow::UpdateFromSystemTab() {
    GotFont* font = mSystemTab ? mSystemTab->GetSelectedFont() : nullptr;
    UpdateButtons(font);
    // The kind is stored in the font itself, before OK or Apply can hand it to the client. A font
    // that cannot be embedded gets kDontEmbed whatever usage the tool holds.
    if (font)
        font->SetKind(font->CanEmbed() ? mSystemTab->GetTool()->GetFontUsage()
                                       : int32_t(GotFont::kDontEmbed));
    UpdatePreview();
    mFilter->SetSearchFields(3);
}

void GovFontPickerWindow::TabsCurrentChanged() {
    GovFontPickerSubTab* tab = CurrentTab();
    // The test of tab matters when there are no tabs: CurrentTab and mPageTab would both be null
    // and compare equal, choosing the page branch and its search fields 7 instead of 3.
    if (tab && tab == mPageTab)
        UpdateFromPageTab();
    else if (tab && tab == mDocumentTab)
        UpdateFromDocumentTab();
    else
        UpdateFromSystemTab();
}

// Three outcomes: a readable font is drawn, a font whose program cannot be read clears the pane
// and shows the error, and no font clears the pane without an error.
void GovFontPickerWindow::UpdatePreview() {
    // mPreview is null until the constructor has built the tabs.
    if (!mPreview)
        return;
    GovFontPickerSubTab* tab = CurrentTab();
    const GotFont* font = tab ? tab->GetSelectedFont() : nullptr;
    GFFont program;
    if (font && font->ReadFontProgram(program)) {
        mErrorText->hide();
        mErrorIcon->hide();
        mPreview->SetPreview(mPreviewText, program);
        return;
    }
    mErrorText->setVisible(font != nullptr);
    mErrorIcon->setVisible(font != nullptr);
    mPreview->Clear();
}

// The window is also attached to the tools, but their notifications are dropped here; only the
// filter's are passed on, as kFontsChanged, to each tab that exists.
void GovFontPickerWindow::Changed(GSubjectT<>* subject) {
    if (subject != mFilter)
        return;
    GovFontPickerSubTab* tabs[] = {mPageTab, mDocumentTab, mSystemTab};
    for (GovFontPickerSubTab* tab : tabs) {
        if (tab)
            tab->ToolChanged(GotFontPickerTool::kFontsChanged);
    }
}

// Having no client or no selected font counts as success, so OK then simply closes the dialog.
// Only a GException is turned into a message and false; other exceptions pass through.
bool GovFontPickerWindow::HandFontToClient() {
    GovFontPickerSubTab* tab = CurrentTab();
    const GotFont* font = tab ? tab->GetSelectedFont() : nullptr;
    if (!mClient || !font)
        return true;
    try {
        mClient->FontPicked(*font);
        return true;
    } catch (const GException&) {
        if (GUserMessage* messages = GetUserMessageHandler())
            messages->ShowError(GetLocalizedString(kFontPickerErrorTitle),
                                GetLocalizedString(kFontPickerReadError));
        return false;
    }
}

// After a failure the dialog stays open, so the user can choose another font or cancel.
void GovFontPickerWindow::YesNoPaneYesClicked() {
    if (HandFontToClient())
        accept();
}

// Success disables Apply until the next selection or tab change; after a failure it stays enabled
// for another try.
void GovFontPickerWindow::YesNoPaneApplyClicked() {
    if (HandFontToClient()) {
        if (QPushButton* apply = GetApplyButton())
            apply->setEnabled(false);
    }
}

void GovFontPickerWindow::YesNoPaneNoClicked() {
    reject();
}

void ShowFontPickerWindow(GotFontPickerClient* client, int32_t flags, QWidget* parent) {
    // The empty sample keeps the pangram.
    ShowFontPickerWindowWithSample(client, flags, GString(), parent);
}

void ShowFontPickerWindowWithSample(GotFontPickerClient* client, int32_t flags,
                                    const GString& sample, QWidget* parent) {
    // The client and the sample are set before exec, which blocks until the dialog closes. The
    // window is destroyed on return, so the client must stay valid only for the length of this
    // call.
    GovFontPickerWindow window(flags, parent);
    window.SetClient(client);
    window.SetSample(sample);
    window.exec();
}
