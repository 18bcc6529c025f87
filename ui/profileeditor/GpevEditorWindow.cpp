/*
 * Runs the window in which one profile is edited and works out what its lock lets the user change.
 * The constructor takes over the tool, derives the lock level, registers with the shared security
 * object and then builds the panes, which get the tool as a plain pointer. Later changes in the
 * tool reach Changed, which marks the window edited and refreshes the lock bar. OK goes through
 * the colour management questions and the panes' validation, while Cancel, Escape and the close
 * box ask about unsaved changes. DetachTool lets go of panes and observers before it deletes the
 * tool.
 */
#include "ui/profileeditor/GpevEditorWindow.h"

#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetProfileCMMBridge.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvMutatorLogonWindow.h"
#include "ui/actionlisteditor/GmvPasswordBytes.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kGpevEditorWindowGeneralCategory = 115;
constexpr int32_t kGpevEditorWindowPartiallyLocked = 2;
constexpr int32_t kGpevEditorWindowMinimumWidth = 1040;
constexpr int32_t kMinimumHeight = 695;
constexpr int32_t kGpevEditorWindowTitleText = 11020225;

// Null when the category is missing, empty or holds more than one item, so callers fall back to
// their defaults instead of picking one of several. The pointer is borrowed from the list.
const GpetProfileItem* GpevEditorWindowSoleGeneralItem(const GpetProfileEditorTool& tool) {
    const GpetItemList* general = tool.FindItems(kGpevEditorWindowGeneralCategory);
    return general && general->size() == 1 ? general->front().get() : nullptr;
}

// A setting the general item lacks, or holds as anything but a flag, counts as its default:
// the allow switches default on, the lock exceptions off.
bool GeneralFlag(const GpetProfileItem& item, int32_t key, bool fallback) {
    const GpetProfileItem::ValueHandle* value = item.GetSetting(key);
    const bool* flag = value ? GetValueAs<bool>(value->Get()) : nullptr;
    return flag ? *flag : fallback;
}

QString GpevEditorWindowWindowTitle(const GmProfile& profile) {
    GString name;
    profile.GetName(name);
    QString title = GetLocalizedQString(kGpevEditorWindowTitleText);
    if (title.isEmpty())
        title = QStringLiteral("Ostrivo Preflight Profile Editor - %1");
    return title.arg(QStringFromGString(name));
}

} // namespace

// The constructor stores the result once, so settings changed while the window is open do not
// alter its level. A missing profile counts as not locked.
int32_t ComputeProfileLockLevel(GpetProfileEditorTool& tool) {
    GmProfile* profile = tool.GetProfile();
    if (!profile || profile->GetLockMode() != kGpevEditorWindowPartiallyLocked)
        return 0;
    int32_t level = kProfileLockPartial;
    const GpetProfileItem* general = GpevEditorWindowSoleGeneralItem(tool);
    // Without a single general item the level stays 1: the partial lock holds, but no exception
    // bit is set.
    if (!general)
        return level;
    // The flags work inverted: a true setting leaves its bit out. With 2006 true and the other two
    // absent, the level is 1 + 8 + 4 = 13.
    if (!GeneralFlag(*general, 2006, false))
        level |= kProfileLockAllowFixes;
    if (!GeneralFlag(*general, 2011, false))
        level |= kProfileLockSignOff;
    if (!GeneralFlag(*general, 2007, false))
        level |= kProfileLockReport;
    return level;
}

// With level 13, mask 2 shares no bit (13 & 2 = 0), so the edit is allowed without any unlocking.
// Mask 8 does share one, and then MayEdit decides.
bool MayEditUnderMask(int32_t mask, const QWidget* widget) {
    const GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    if ((security.GetLockLevel(widget) & mask) == 0)
        return true;
    return security.MayEdit(widget);
}

bool RunProfileLogon(GmProfile* profile, GBuffer& password, QWidget*) {
    if (!profile)
        return false;
    return GmvMutatorLogonWindow::RunMutatorLogon(*profile, password);
}

GpevLogonSecurityClient::~GpevLogonSecurityClient() = default;

// Returns a heap copy that passes to the caller, or null when the logon did not unlock. The copy
// has to be made before the local password is wiped, and the wipe also runs after a failed logon
// because the buffer may hold typed text then too.
GBuffer* GpevLogonSecurityClient::RequestUnlockToken() {
    GBuffer password;
    const bool unlocked = RunProfileLogon(mProfile, password, nullptr);
    GBuffer* token = unlocked ? new GBuffer(password) : nullptr;
    WipePassword(password);
    return token;
}

// The tool and its profile must not be null, since both are dereferenced without a check. The base
// class gets an empty title because the real one needs the profile's name.
GpevEditorWindow::GpevEditorWindow(std::unique_ptr<GpetProfileEditorTool> tool,
                                   const GBuffer* token, bool modal, QWidget* parent)
    : GQUIWindow(GString(), modal, parent), mTool(std::move(tool)) {
    setAttribute(Qt::WA_AlwaysShowToolTips);
    mLockLevel = ComputeProfileLockLevel(*mTool);

    auto* bottom = new QWidget(this);
    GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    // Registration, level and token come before UpdateLockDisplay, which asks the security object
    // whether this window may be edited.
    security.RegisterClient(this, new GpevLogonSecurityClient(mTool->GetProfile()));
    security.SetLockLevel(this, mLockLevel);
    // The caller keeps its own token, so a copy is handed over.
    if (token)
        security.SetUnlockToken(this, new GBuffer(*token));

    GpetProfileCMMBridge::Register(*mTool);
    setWindowTitle(GpevEditorWindowWindowTitle(*mTool->GetProfile()));

    mCategoryList = new GpevEditorCategoryList(mTool.get(), mLockLevel, this);
    // Needed below to indent the bottom bar past the list: a preferred width of 200 gives a spacer
    // of 220 after the left margin of 10.
    const int32_t listWidth = mCategoryList->PreferredWidth();
    mPaneHolder = new GpevProfilePaneHolder(mTool.get(), mLockLevel, this);

    mLockButton = CreateIconToolButton(QStringLiteral("AL_Locked.png"), bottom);
    mLockButton->setStyleSheet(QStringLiteral("QToolButton { border: none }"));
    mLockButton->setToolTip(
        QCoreApplication::translate("GpevEditorWindow", "Unlock with password"));
    connect(mLockButton, &QToolButton::clicked, this, &GpevEditorWindow::LockButtonClicked);
    mInfoIcon = new QLabel(bottom);
    mInfoIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    mStatusLabel = new QLabel(bottom);

    mButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                      Qt::Horizontal, bottom);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(10, 5, 10, 10);
    bar->addSpacing(listWidth + 20);
    bar->addWidget(mInfoIcon);
    bar->addWidget(mLockButton);
    bar->addWidget(mStatusLabel, 1);
    bar->addWidget(mButtonBox);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame(bottom);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    bottomLayout->addWidget(line);
    bottomLayout->addLayout(bar);

    // Works on the lock button, info icon and status label, so it cannot run before all three
    // exist.
    UpdateLockDisplay();

    auto* right = new QWidget(this);
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto* divider = new QFrame(right);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    rightLayout->addWidget(divider);
    rightLayout->addWidget(mPaneHolder);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(mCategoryList);
    splitter->addWidget(right);
    // The list cannot be dragged shut, and extra width goes to the page side through the stretch
    // factors.
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(splitter, 1);
    layout->addWidget(bottom);

    connect(mButtonBox, &QDialogButtonBox::accepted, this, &GpevEditorWindow::accept);
    // The question is asked here because reject() itself does not ask.
    connect(mButtonBox, &QDialogButtonBox::rejected, this, [this] {
        if (ConfirmDiscardChanges())
            reject();
    });
    connect(mPaneHolder, &GpevProfilePaneHolder::PaneChanged, this,
            &GpevEditorWindow::AdjustMinimumSize);
    setMinimumSize(kGpevEditorWindowMinimumWidth, kMinimumHeight);

    // Observing starts only after the panes are built, and the edited mark is cleared last, so
    // nothing that happened during construction counts as a change of the user's. Either kind may
    // have no lists tool.
    for (int32_t kind = 0; kind < 2; ++kind) {
        if (GpetEmbeddedActionListsTool* lists = mTool->GetEmbeddedActionListsTool(kind))
            lists->Attach(this, 0);
    }
    mTool->Attach(this, 0);
    mEdited = false;
}

// The panes must let go of the tool here: the members of this class are destroyed before the
// QWidget base deletes the child widgets, which would otherwise outlive the tool they point to.
GpevEditorWindow::~GpevEditorWindow() {
    GMOvEditorSecurity::Instance().UnregisterWidget(this);
    mPaneHolder->Detach();
    mCategoryList->Detach();
    if (mTool)
        DetachTool();
}

// Gives null once DetachTool has run, as well as for a category without items.
const GpetItemList* GpevEditorWindow::FindCategoryItems(int32_t category) const {
    return mTool ? mTool->FindItems(category) : nullptr;
}

// Mirrors the attaching at the end of the constructor. The tool is not checked here, so the caller
// must know that it is still there.
void GpevEditorWindow::StopObservingTool() {
    for (int32_t kind = 0; kind < 2; ++kind) {
        if (GpetEmbeddedActionListsTool* lists = mTool->GetEmbeddedActionListsTool(kind))
            lists->Detach(this);
    }
    mTool->Detach(this);
}

// The bridge and the observers need a live tool, so the reset comes last. A second call detaches
// the panes again and stops at the null tool.
void GpevEditorWindow::DetachTool() {
    mPaneHolder->Detach();
    mCategoryList->Detach();
    if (!mTool)
        return;
    GpetProfileCMMBridge::Unregister(*mTool);
    StopObservingTool();
    mTool.reset();
}

bool GpevEditorWindow::IsObserved(const GSubjectT<>* subject) const {
    if (!mTool || !subject)
        return false;
    // The cast compares addresses of the same base part, which need not be the address of the tool
    // object itself.
    if (subject == static_cast<const GSubjectT<>*>(mTool.get()))
        return true;
    for (int32_t kind = 0; kind < 2; ++kind) {
        // A kind without a lists tool yields null, which cannot match because a null subject was
        // turned away above.
        if (subject == mTool->GetEmbeddedActionListsTool(kind))
            return true;
    }
    return false;
}

void GpevEditorWindow::Update(GSubjectT<>* subject, int32_t hint) {
    // Showing another category changes nothing of the profile.
    if (mTool && subject == static_cast<GSubjectT<>*>(mTool.get()) &&
        hint == GpetProfileEditorTool::kCategoryChanged) {
        // The lock bar is still refreshed, but the edited mark stays as it was. Other hints, and
        // this one from an embedded lists tool, take the base class's route.
        UpdateLockDisplay();
        return;
    }
    GObserverT<>::Update(subject, hint);
}

// The lock bar is refreshed as well because a change may alter the allow switches or the
// correctness of the embedded lists.
void GpevEditorWindow::Changed(GSubjectT<>* subject) {
    if (!IsObserved(subject))
        return;
    NoteUserEdit();
    UpdateLockDisplay();
}

// Nothing is compared with the stored profile, so setting a value back to what it was still leaves
// the window edited.
void GpevEditorWindow::NoteUserEdit() {
    mEdited = true;
}

bool GpevEditorWindow::ConfirmDiscardChanges() {
    // This also covers a detached tool, so the profile is reached below only while the tool
    // exists.
    if (!HasUnsavedChanges())
        return true;
    GString name;
    mTool->GetProfile()->GetName(name);
    const auto text = [](const char* english) {
        return GStringFromQString(QCoreApplication::translate("GpevEditorWindow", english), false);
    };
    GString question =
        text("The Profile \"%1\" has changes that are not saved. Do you want to discard them?");
    question.ReplaceArgs(name);
    // The handler answers 0 for Yes.
    return GetUserMessageHandler()->AskYesNo(text("Discard Changes"), question) == 0;
}

void GpevEditorWindow::showEvent(QShowEvent* event) {
    GQUIWindow::showEvent(event);
    // What the first showing fills in is no change of the user's.
    if (!mShownOnce) {
        mShownOnce = true;
        mEdited = false;
    }
}

void GpevEditorWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject at once on Escape, so the key is caught before the base class sees it.
    // It is used up even when the user decides to stay; Escape with a modifier goes on to the
    // base.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (ConfirmDiscardChanges())
            reject();
        return;
    }
    GQUIWindow::keyPressEvent(event);
}

// Only the user's close box asks: the view manager closes windows of its own accord too.
void GpevEditorWindow::closeEvent(QCloseEvent* event) {
    // Qt marks an event as spontaneous when it comes from the window system; a close() call in the
    // program is not, and so passes without a question.
    if (event->spontaneous() && !ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    GQUIWindow::closeEvent(event);
}

// Chooses one of three displays: editable with correct lists (no button, perhaps a notice),
// editable with faulty lists (the error text), or locked.
void GpevEditorWindow::UpdateLockDisplay() {
    if (!mTool)
        return;
    GString error;
    const bool listsCorrect = mTool->CheckEmbeddedActionLists(error);
    if (GMOvEditorSecurity::Instance().MayEdit(this)) {
        if (listsCorrect) {
            mLockButton->hide();
            QString notice;
            if (const GpetProfileItem* general = GpevEditorWindowSoleGeneralItem(*mTool)) {
                // These two settings default to true, so only a stored false brings up a notice.
                // With 2000 false and 2010 absent, the text speaks of automatic fixes alone.
                const bool fixes = GeneralFlag(*general, 2000, true);
                const bool signOff = GeneralFlag(*general, 2010, true);
                if (!fixes && !signOff)
                    notice = QStringLiteral(
                        "This profile does not allow automatic fixes or sign-off errors.");
                else if (!fixes)
                    notice = QStringLiteral("This profile does not allow automatic fixes.");
                else if (!signOff)
                    notice = QStringLiteral("This profile does not allow sign-off errors.");
            }
            mInfoIcon->setVisible(!notice.isEmpty());
            mStatusLabel->setText(notice);
            mStatusLabel->setVisible(!notice.isEmpty());
        } else {
            mInfoIcon->hide();
            SetButtonArtworkIcon(mLockButton, QStringLiteral("AL_NotOke.png"));
            mLockButton->show();
            mStatusLabel->setText(QStringFromGString(error));
            mStatusLabel->show();
        }
        return;
    }
    mInfoIcon->hide();
    // The icon is set again because an earlier call may have left the one for faulty lists on the
    // button.
    SetButtonArtworkIcon(mLockButton, QStringLiteral("AL_Locked.png"));
    mLockButton->show();
    mStatusLabel->setText(listsCorrect
                              ? QStringLiteral("Partially locked Preflight Profile. Press the lock "
                                               "icon to unlock and make changes.")
                              : QStringLiteral("Partially locked Preflight Profile. Press the lock "
                                               "icon (Preflight Profile is not correctly "
                                               "configured) to unlock and make changes."));
    mStatusLabel->show();
}

void GpevEditorWindow::LockButtonClicked() {
    GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    // In an editable window the button shows only when the embedded lists are faulty, so a click
    // selects the last category instead of asking for a password.
    if (security.MayEdit(this)) {
        mCategoryList->SelectLastCategory();
        return;
    }
    GMOvEditorSecurityClient* client = security.FindClient(this);
    if (!client)
        return;
    // Null means the logon did not unlock, and the display stays as it is. A token is passed on
    // without being deleted here, and the refresh then asks MayEdit again.
    if (GBuffer* token = client->RequestUnlockToken()) {
        security.SetUnlockToken(this, token);
        UpdateLockDisplay();
    }
}

// Each side is the larger of hint and fixed minimum: a hint of 1200 x 600 gives 1200 x 695. A
// smaller page later lowers the minimum again.
void GpevEditorWindow::AdjustMinimumSize() {
    const QSize hint = sizeHint();
    setMinimumSize(std::max(hint.width(), kGpevEditorWindowMinimumWidth), std::max(hint.height(), kMinimumHeight));
}

// True when the scope needs no colour management, has it on already, or the user agrees to enable
// it (answer 0). False makes accept() keep the window open.
bool GpevEditorWindow::CheckColorManagement(bool general) {
    if (!GpetProfileCMMBridge::IsColorManagementNeeded(*mTool, general) ||
        GpetProfileCMMBridge::IsColorManagementOn(*mTool, general))
        return true;
    const GString title("Color Management Must Be Enabled");
    const GString text("The use of ICC profiles requires that Color Management is enabled. Press "
                       "OK for enabling Color Management automatically or press Cancel if you "
                       "want to configure Color Management settings manually in the Processing "
                       "panel.");
    if (GetUserMessageHandler()->AskOkCancel(title, text) != 0)
        return false;
    GpetProfileCMMBridge::EnableColorManagement(*mTool, general);
    return true;
}

void GpevEditorWindow::accept() {
    if (!mTool)
        return;
    // Both scopes are asked even when the first is declined.
    const bool generalPassed = CheckColorManagement(true);
    const bool imagesPassed = CheckColorManagement(false);
    // What one question switched on stays in the tool even when the other was declined.
    if (!generalPassed || !imagesPassed)
        return;
    // Runs after colour management is settled; a false result leaves the window open with the tool
    // in place.
    if (!mPaneHolder->ValidateAndApply())
        return;
    QDialog::accept();
}
