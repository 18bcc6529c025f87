/*
 * Builds the editing window around one shared tool and keeps its list, pages, problem line and
 * buttons in step with the tool's set and checker. Selecting a row picks the page on the right,
 * and clicks on the tool buttons change the set first and the list afterwards. Changes come back
 * through three observer channels: the tool for editability, the checker for problems, the set for
 * renames. Each way of closing ends in done, which must detach the window before it lets go of the
 * tool, because the subjects are reached through that share.
 */
#include "ui/variableviews/GvvVariableSetEditorWindow.h"

#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/text/GName.h"
#include "ui/GBQLabel.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIMessageText.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/variableviews/GvvPlainText.h"
#include "ui/variableviews/GvvVariableEditorStack.h"
#include "ui/variableviews/GvvVariableSetDebugWindow.h"
#include "ui/variableviews/GvvVariableSetEditorPane.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"
#include "variables/GvVariableSetEditorTool.h"
#include "variables/GvVariableTypes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keys for the localized string lookup. The window title and the removal text contain
// placeholders, which ReplaceArgs fills in after the lookup.
constexpr int32_t kGvvVariableSetEditorWindowTitleText = 4400017;
constexpr int32_t kSetupHeading = 4400018;
constexpr int32_t kVariablesHeading = 4400019;
constexpr int32_t kGeneralText = 4400020;
constexpr int32_t kRemoveVariableTitle = 4400053;
constexpr int32_t kRemoveVariableText = 4400054;
constexpr int32_t kTesterTip = 4400057;
constexpr int32_t kGvvVariableSetEditorWindowAddTip = 4400320;
constexpr int32_t kGvvVariableSetEditorWindowRemoveTip = 4400321;
constexpr int32_t kCopyTip = 4400322;
// Upper limit for the names in the removal question. With seven dependents the question lists five
// names followed by ", ...".
constexpr int kListedDependents = 5;

// A tool button draws its text for as long as it has no icon, so the one-character text keeps the
// button recognisable when no artwork is set.
QToolButton* NewToolButton(const char* object, const char* text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(object));
    button->setText(QString::fromLatin1(text));
    return button;
}

// The type goes in through the constructor because a QListWidgetItem cannot change it later, and
// the selection code tells rows apart by it. The caller must hand the item to a list or delete it.
QListWidgetItem* NewFixedItem(const QString& text, int type, Qt::ItemFlags flags) {
    auto* item = new QListWidgetItem(text, nullptr, type);
    item->setFlags(flags);
    return item;
}

} // namespace

GvvVariableSetEditorWindow::GvvVariableSetEditorWindow(
    const GSmartPtr<GvVariableSetEditorTool>& tool)
    : GQUIWindow(GString(), GfmvGetOpenModal(), nullptr), mTool(tool) {
    setObjectName(QStringLiteral("GvvVariableSetEditorWindow"));
    resize(847, 513);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    // Read before they are overwritten, so that the top margin stays the one the style gives.
    const QMargins defaults = outer->contentsMargins();
    outer->setContentsMargins(5, defaults.top(), 5, 5);
    mSplitter = new QSplitter(Qt::Horizontal, this);
    mSplitter->setObjectName(QStringLiteral("mSplitter"));
    // Without this the user could drag the splitter until the list or the page has no width at
    // all.
    mSplitter->setChildrenCollapsible(false);
    auto* left = new QWidget(mSplitter);
    left->setObjectName(QStringLiteral("mLeftWidget"));
    auto* grid = new QGridLayout(left);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 6, 0);
    mList = new QListWidget(left);
    mList->setObjectName(QStringLiteral("mVariablesList"));
    // Ignored makes the list's own width hint count for nothing, so long variable names do not
    // push the splitter.
    mList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    mList->setFocusPolicy(Qt::StrongFocus);
    QPalette palette = mList->palette();
    // A fully transparent base lets the window's background show through in both enabled states;
    // only the disabled list gets a solid grey.
    palette.setColor(QPalette::Active, QPalette::Base, QColor(255, 255, 255, 0));
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(255, 255, 255, 0));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(212, 208, 200));
    mList->setPalette(palette);
    mList->setAttribute(Qt::WA_MacShowFocusRect, false);
    grid->addWidget(mList, 0, 0);
    auto* line = new QFrame(left);
    line->setObjectName(QStringLiteral("mVerticalLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 0, 1);
    auto* buttons = new QWidget(left);
    buttons->setObjectName(QStringLiteral("mVariableButtonsWidget"));
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    buttonRow->setSpacing(6);
    buttonRow->setContentsMargins(0, 0, 0, 6);
    mDebug = NewToolButton("mDebugVariableButton", "D", buttons);
    mAdd = NewToolButton("mAddVariableButton", "+", buttons);
    mCopy = NewToolButton("mCopyVariableButton", "*", buttons);
    mRemove = NewToolButton("mRemoveVariableButton", "-", buttons);
    buttonRow->addWidget(mDebug);
    buttonRow->addSpacerItem(
        new QSpacerItem(100, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(mAdd);
    buttonRow->addWidget(mCopy);
    buttonRow->addWidget(mRemove);
    grid->addWidget(buttons, 1, 0);
    mRightStack = new QStackedWidget(mSplitter);
    mRightStack->setObjectName(QStringLiteral("mRightStackedWidget"));
    QSizePolicy rightPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The left side has no stretch of its own, so extra width from resizing the window goes to the
    // page on the right.
    rightPolicy.setHorizontalStretch(1);
    mRightStack->setSizePolicy(rightPolicy);
    mSetPane = new GvvVariableSetEditorPane(mRightStack);
    mSetPane->setObjectName(QStringLiteral("mVariableSetEditor"));
    mEditorStack = new GvvVariableEditorStack(mRightStack);
    mEditorStack->setObjectName(QStringLiteral("mVariableEditor"));
    // The order of these two calls fixes the page numbers: 0 is the set's page, 1 the variable
    // editors. VariableSelectionChanged switches by these numbers, and page 0 is current from the
    // start because it is added first.
    mRightStack->addWidget(mSetPane);
    mRightStack->addWidget(mEditorStack);
    outer->addWidget(mSplitter, 1);
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("line"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    outer->addWidget(rule);
    auto* bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("mButtonLayout"));
    bottom->setSpacing(6);
    bottom->setContentsMargins(bottom->contentsMargins().left(), 0,
                               bottom->contentsMargins().right(),
                               bottom->contentsMargins().bottom());
    bottom->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mErrorLabel = new GBQLabel(this);
    mErrorLabel->setObjectName(QStringLiteral("mErrorLabel"));
    mErrorLabel->setMinimumWidth(50);
    bottom->addWidget(mErrorLabel, 1);
    mButtonBox = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    mButtonBox->setObjectName(QStringLiteral("mButtonBox"));
    bottom->addWidget(mButtonBox);
    outer->addLayout(bottom);

    SetButtonArtworkIcon(mAdd, QStringLiteral("Variable_Add.png"));
    SetButtonArtworkIcon(mRemove, QStringLiteral("Variable_Remove.png"));
    SetButtonArtworkIcon(mCopy, QStringLiteral("Variable_Copy.png"));
    SetButtonArtworkIcon(mDebug, QStringLiteral("Variable_Debug.png"));
    mAdd->setToolTip(GetLocalizedQString(kGvvVariableSetEditorWindowAddTip));
    mRemove->setToolTip(GetLocalizedQString(kGvvVariableSetEditorWindowRemoveTip));
    mCopy->setToolTip(GetLocalizedQString(kCopyTip));
    mDebug->setToolTip(GetLocalizedQString(kTesterTip));
    mErrorLabel->SetElideMode(Qt::ElideRight);
    ShowAsPlainText(mErrorLabel);
    // Problem-free rows get an empty picture of the same size, so that their text lines up with
    // rows that show the problem icon. If the artwork offers no size, the blank icon stays null
    // and no pixmap is made.
    mProblemIcon = GetArtworkIcon(QStringLiteral("Variable_Error.png"));
    const QList<QSize> sizes = mProblemIcon.availableSizes();
    if (!sizes.isEmpty()) {
        QPixmap blank(sizes.first());
        blank.fill(QColor(255, 255, 255, 0));
        mBlankIcon = QIcon(blank);
    }

    // Four fixed rows come first: heading, general entry, spacer, heading. Variables therefore
    // start at row 4. The headings and the spacer have no flags, so they cannot be selected, and
    // their type 0 matches neither item type.
    mList->addItem(NewFixedItem(GetLocalizedQString(kSetupHeading), 0, Qt::NoItemFlags));
    QListWidgetItem* general = NewFixedItem(GetLocalizedQString(kGeneralText), kSetItemType,
                                            Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    general->setIcon(mBlankIcon);
    mList->addItem(general);
    mList->addItem(NewFixedItem(QString(), 0, Qt::NoItemFlags));
    mList->addItem(NewFixedItem(GetLocalizedQString(kVariablesHeading), 0, Qt::NoItemFlags));

    mSetPane->SetEditorTool(mTool);
    mEditorStack->SetEditorTool(mTool);
    // Selected before the signals are connected, so VariableSelectionChanged does not run on a
    // half-built window. The stack already shows the matching page.
    mList->setCurrentItem(general);
    mCopy->setEnabled(false);
    mRemove->setEnabled(false);

    GvVariableSet& set = mTool->GetVariableSet();
    GString title = GetLocalizedString(kGvvVariableSetEditorWindowTitleText);
    GString name;
    set.GetName(name);
    title.ReplaceArgs(name);
    setWindowTitle(QStringFromGString(title));

    connect(mButtonBox, &QDialogButtonBox::accepted, this, &GvvVariableSetEditorWindow::accept);
    // The question is asked here because reject itself closes without one.
    connect(mButtonBox, &QDialogButtonBox::rejected, this, [this] {
        if (ConfirmDiscardChanges())
            reject();
    });
    connect(mList, &QListWidget::itemSelectionChanged, this,
            &GvvVariableSetEditorWindow::VariableSelectionChanged);
    connect(mAdd, &QToolButton::clicked, this, &GvvVariableSetEditorWindow::AddVariableClicked);
    connect(mCopy, &QToolButton::clicked, this, &GvvVariableSetEditorWindow::CopyVariableClicked);
    connect(mRemove, &QToolButton::clicked, this,
            &GvvVariableSetEditorWindow::RemoveVariableClicked);
    connect(mDebug, &QToolButton::clicked, this, &GvvVariableSetEditorWindow::DebugVariableClicked);

    // The set, the checker and the tool are subjects of different signatures, and the casts name
    // the base whose Attach is meant. ReleaseTool has to undo these three with the same casts.
    static_cast<GSubjectT<GString, GString>&>(set).Attach(this, 0);
    static_cast<GSubjectT<GString>&>(mTool->GetChecker()).Attach(this, 0);
    UpdateErrorLabel();
    // The rows follow the set's own order, which AddVariableClicked and CopyVariableClicked rely
    // on when they append a row at the end.
    GTable<GString> names;
    set.CopyVariableNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        AddVariableItem(names[i]);
    static_cast<GSubjectT<>&>(*mTool).Attach(this, 0);
    UpdateButtons();
    // The minimum width of 970 is above the 847 asked for at the top, so Qt widens the window to
    // 970 while the height stays 513.
    setMinimumSize(970, 470);
}

GvvVariableSetEditorWindow::~GvvVariableSetEditorWindow() {
    // The share is already empty when the window went through done. It is still set here only if
    // the window is destroyed without that call.
    if (!mTool.IsNull())
        static_cast<GSubjectT<GString>&>(mTool->GetChecker()).Detach(this);
    // The file client forgets a window that goes without done.
    emit finished(0);
}

// Any non-zero result marks the row, whether or not the problem is blocking; the blocking flag
// matters only to Save in UpdateButtons. The else branch has to clear both icon and tooltip, or a
// solved problem would stay on the row.
void GvvVariableSetEditorWindow::SetItemStatus(QListWidgetItem* item, const GString& name) {
    GString message;
    bool blocking = false;
    const int32_t status = mTool->GetChecker().GetResult(name, message, blocking);
    if (status != 0) {
        item->setIcon(mProblemIcon);
        item->setToolTip(PlainToolTip(QStringFromGString(message)));
    } else {
        item->setIcon(mBlankIcon);
        item->setToolTip(QString());
    }
}

// The name is stored twice: as the text the user sees and under UserRole as the key for later
// lookups. The list owns the item after addItem; the returned pointer is for selecting it.
QListWidgetItem* GvvVariableSetEditorWindow::AddVariableItem(const GString& name) {
    const QString text = QStringFromGString(name);
    auto* item = new QListWidgetItem(text, nullptr, kVariableItemType);
    item->setData(Qt::UserRole, text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    SetItemStatus(item, name);
    mList->addItem(item);
    return item;
}

QListWidgetItem* GvvVariableSetEditorWindow::FindVariableItem(const GString& name) const {
    const QString key = QStringFromGString(name);
    for (int row = 0; row < mList->count(); ++row) {
        QListWidgetItem* item = mList->item(row);
        // The type test is needed besides the key. Headings have no UserRole data, which reads as
        // an empty string, so a search for an empty name would otherwise return row 0.
        if (item->type() == kVariableItemType && item->data(Qt::UserRole).toString() == key)
            return item;
    }
    return nullptr;
}

// A name without a row is skipped, but the summary is still refreshed, since the problem line and
// Save depend on the whole set and not on one row.
void GvvVariableSetEditorWindow::UpdateVariableItem(const GString& name) {
    if (QListWidgetItem* item = FindVariableItem(name))
        SetItemStatus(item, name);
    UpdateErrorLabel();
}

// Shows the checker's overall message, with the full text in the tooltip because the label cuts
// long text off on the right. It ends in UpdateButtons, so a refresh of the message also refreshes
// Save.
void GvvVariableSetEditorWindow::UpdateErrorLabel() {
    GString message;
    bool blocking = false;
    mTool->GetChecker().CheckAll(message, blocking);
    const QString text = QStringFromGString(message);
    mErrorLabel->SetText(text);
    mErrorLabel->setToolTip(PlainToolTip(WrapMessageText(text)));
    UpdateButtons();
}

void GvvVariableSetEditorWindow::UpdateButtons() {
    // After done there is no tool left to ask, and late signals from the list may still arrive.
    if (mTool.IsNull())
        return;
    const bool editable = mTool->IsEditable();
    const QList<QListWidgetItem*> selected = mList->selectedItems();
    // Copy and Remove need a variable row; with the general entry selected they are off even in an
    // editable set.
    const bool onVariable = !selected.isEmpty() && selected.first()->type() == kVariableItemType;
    mAdd->setEnabled(editable);
    mCopy->setEnabled(editable && onVariable);
    mRemove->setEnabled(editable && onVariable);
    GString message;
    bool blocking = false;
    // Only a blocking problem turns Save off. A problem that is not blocking shows in the label
    // while the set can still be saved.
    mTool->GetChecker().CheckAll(message, blocking);
    if (QPushButton* save = mButtonBox->button(QDialogButtonBox::Save))
        save->setEnabled(editable && !blocking);
}

// An empty result means that no variable is current, be it because the list has no current row or
// because the row is the general entry. The click handlers take it as the sign to do nothing.
QString GvvVariableSetEditorWindow::CurrentVariableName() const {
    QListWidgetItem* item = mList->currentItem();
    if (!item || item->type() != kVariableItemType)
        return QString();
    return item->data(Qt::UserRole).toString();
}

void GvvVariableSetEditorWindow::VariableSelectionChanged() {
    UpdateButtons();
    const QList<QListWidgetItem*> selected = mList->selectedItems();
    // With nothing selected the page on the right stays as it was; only the buttons have been
    // refreshed.
    if (selected.isEmpty())
        return;
    QListWidgetItem* item = selected.first();
    if (item->type() == kSetItemType) {
        mRightStack->setCurrentIndex(0);
        return;
    }
    // Only the general entry and variables are selectable, so this is a variable. The stack gets
    // its name before it becomes visible, which avoids showing the previous variable's page first.
    mEditorStack->ShowVariable(GStringFromQString(item->data(Qt::UserRole).toString(), false));
    mRightStack->setCurrentIndex(1);
}

void GvvVariableSetEditorWindow::AddVariableClicked() {
    GvVariableSet& set = mTool->GetVariableSet();
    set.AddVariable(GString(), GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
    // A new variable goes to the end of the set's order.
    GTable<GString> names;
    set.CopyVariableNames(names);
    if (names.GetCount() == 0)
        return;
    // The name is read back from the set and not assumed. With A and B present, the new variable
    // is index 2 of 3 names. Making its row current runs VariableSelectionChanged, which opens its
    // page.
    mList->setCurrentItem(AddVariableItem(names[names.GetCount() - 1]));
}

void GvvVariableSetEditorWindow::CopyVariableClicked() {
    const QString current = CurrentVariableName();
    if (current.isEmpty())
        return;
    GvVariableSet& set = mTool->GetVariableSet();
    set.DuplicateVariable(GStringFromQString(current, false), GString());
    GTable<GString> names;
    set.CopyVariableNames(names);
    if (names.GetCount() == 0)
        return;
    // Takes the last name as that of the duplicate, so it depends on DuplicateVariable putting the
    // copy at the end of the order, whatever the position of the original.
    mList->setCurrentItem(AddVariableItem(names[names.GetCount() - 1]));
}

void GvvVariableSetEditorWindow::RemoveVariableClicked() {
    const QString current = CurrentVariableName();
    if (current.isEmpty())
        return;
    const GString name = GStringFromQString(current, false);
    GTable<GString> users;
    // The user is asked only if other variables use this one. A variable without dependents goes
    // at once.
    mTool->GetChecker().GetVariablesUsing(name, users, false);
    if (users.GetCount() > 0) {
        GString list;
        for (int32_t i = 0; i < users.GetCount() && i < kListedDependents; ++i) {
            if (i > 0)
                list = list + GString(", ");
            list = list + users[i];
        }
        if (users.GetCount() > kListedDependents)
            list = list + GString(", ...");
        GString text = GetLocalizedString(kRemoveVariableText);
        // The order of the arguments matters: the list of dependents fills the first placeholder,
        // the name of the variable the second.
        text.ReplaceArgs(list, name);
        // 0 is Yes; anything else keeps the variable.
        if (GetUserMessageHandler()->AskYesNo(GetLocalizedString(kRemoveVariableTitle), text) != 0)
            return;
    }
    // The set changes before the row goes. Taking the current row makes Qt move on to another one,
    // which can run VariableSelectionChanged, and by then the set should no longer hold the
    // variable. The name was copied out beforehand, so it outlives the row.
    mTool->GetVariableSet().RemoveVariable(name);
    // takeItem removes the row but gives its ownership to the caller, hence the delete.
    delete mList->takeItem(mList->currentRow());
    mList->update();
}

void GvvVariableSetEditorWindow::DebugVariableClicked() {
    // show returns at once, so the tester lives on the heap and deletes itself when closed. As a
    // child of this window it is destroyed with it at the latest.
    auto* tester = new GvvVariableSetDebugWindow(mTool, this);
    tester->setAttribute(Qt::WA_DeleteOnClose);
    tester->raise();
    tester->show();
}

void GvvVariableSetEditorWindow::accept() {
    // Taking the focus away first lets a field that applies its text on losing focus pass it to
    // the set. After Commit that last edit would come too late to be saved.
    ClearFocusOfEditor(this);
    const int32_t result = mTool->Commit();
    // A failed save keeps the window and its edits, so that the user can try again.
    if (result == 0)
        done(1);
}

// Returns true without a question when there is nothing to lose: the window is already done, or
// the set is unmodified.
bool GvvVariableSetEditorWindow::ConfirmDiscardChanges() {
    if (mTool.IsNull() || !mTool->GetVariableSet().IsModified())
        return true;
    GString name;
    mTool->GetVariableSet().GetName(name);
    // The English text is the lookup key for the translation and also what is shown when there is
    // none. Arguments are therefore filled in after translating; a text that already held the
    // set's name would match no entry.
    const auto text = [](const char* english) {
        return GStringFromQString(
            QCoreApplication::translate("GvvVariableSetEditorWindow", english), false);
    };
    GString question = text("The Variable Set \"%1\" has changes that are not saved. Do you want "
                            "to discard them?");
    question.ReplaceArgs(name);
    return GetUserMessageHandler()->AskYesNo(text("Discard Changes"), question) == 0;
}

void GvvVariableSetEditorWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog answers Escape by calling reject directly, which would drop unsaved changes without
    // a question. The plain key is caught here, and other keys go on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (ConfirmDiscardChanges())
            reject();
        return;
    }
    GQUIWindow::keyPressEvent(event);
}

void GvvVariableSetEditorWindow::closeEvent(QCloseEvent* event) {
    if (!ConfirmDiscardChanges()) {
        // Ignoring the event is what keeps the window open; returning alone would leave it
        // accepted.
        event->ignore();
        return;
    }
    GQUIWindow::closeEvent(event);
}

// Passes through done like a successful save, so that the release of the tool is written in one
// place only.
void GvvVariableSetEditorWindow::reject() {
    done(0);
}

// The share is dropped last because it may be what keeps the three subjects alive while the window
// detaches from them. With an empty share the call does nothing.
void GvvVariableSetEditorWindow::ReleaseTool() {
    if (mTool.IsNull())
        return;
    static_cast<GSubjectT<GString>&>(mTool->GetChecker()).Detach(this);
    static_cast<GSubjectT<GString, GString>&>(mTool->GetVariableSet()).Detach(this);
    static_cast<GSubjectT<>&>(*mTool).Detach(this);
    mTool = GSmartPtr<GvVariableSetEditorTool>();
}

void GvvVariableSetEditorWindow::done(int inDialogCode) {
    // Runs first, so handlers of the finished signal still find the tool through GetEditorTool. On
    // a repeated call the empty share then ends the method before the clean-up.
    QDialog::done(inDialogCode);
    if (mTool.IsNull())
        return;
    // The panes hold shares of the tool too: they go with the window, which goes now, so the
    // working copy is dropped before the file client may open the file again.
    ReleaseTool();
    // Deferred because done is often reached from a signal of a child such as the button box, and
    // deleting the window right here would destroy the sender in the middle of its call.
    deleteLater();
}

void GvvVariableSetEditorWindow::Update(GSubjectT<>*, int32_t code) {
    if (code == GvVariableSetEditorTool::kEditableChanged)
        UpdateButtons();
}

void GvvVariableSetEditorWindow::Changed(GSubjectT<GString>*, const GString& name) {
    UpdateVariableItem(name);
}

// Only renames matter here, as the click handlers add and remove rows themselves. The row is found
// under the old name and gets new text and a new key together. If "a" becomes "b" and the key
// stayed "a", the UpdateVariableItem call below would not find the row.
void GvvVariableSetEditorWindow::Update(GSubjectT<GString, GString>*, int32_t code,
                                        const GString& oldName, const GString& newName) {
    if (code != GvVariableSet::kRenamed)
        return;
    if (QListWidgetItem* item = FindVariableItem(oldName)) {
        const QString text = QStringFromGString(newName);
        item->setText(text);
        item->setData(Qt::UserRole, text);
    }
    UpdateVariableItem(newName);
}
