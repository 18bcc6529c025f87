/*
 * Edits the general properties of a variable set: its name, description, lock and password.
 * SetEditorTool fills the fields from the tool's set with their signals blocked; after that each
 * change in a field goes straight into the set, with no separate apply step. The slots that write
 * do so only while there is a tool and it is editable. The pane also observes the tool and enables
 * or greys its fields when that editability changes.
 */
#include "ui/variableviews/GvvVariableSetEditorPane.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIPasswordDialogs.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvAuthorizePane.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGvvVariableSetEditorPaneNameText = 4400021;
constexpr int32_t kGvvVariableSetEditorPaneDescriptionText = 4400022;
constexpr int32_t kPermissionsText = 4400034;
constexpr int32_t kGvvVariableSetEditorPaneLockedText = 4400035;
constexpr int32_t kNotLockedText = 4400036;
constexpr int32_t kChangePasswordButton = 4400037;
constexpr int32_t kChangePasswordTitle = 4400039;
constexpr int32_t kNewPasswordPrompt = 4400041;

QLabel* GvvVariableSetEditorPaneNewLabel(const char* object, int32_t textId, QWidget* parent) {
    auto* label = new QLabel(GetLocalizedQString(textId), parent);
    label->setObjectName(QString::fromLatin1(object));
    return label;
}

} // namespace

GvvVariableSetEditorPane::GvvVariableSetEditorPane(QWidget* parent)
    : QWidget(parent), mNameLabel(GvvVariableSetEditorPaneNewLabel("mNameLabel", kGvvVariableSetEditorPaneNameText, this)),
      mNameEdit(new QLineEdit(this)),
      mDescriptionLabel(GvvVariableSetEditorPaneNewLabel("mDescriptionLabel", kGvvVariableSetEditorPaneDescriptionText, this)),
      mDescriptionEdit(new QPlainTextEdit(this)),
      mPermissionLabel(GvvVariableSetEditorPaneNewLabel("mPermissionLabel", kPermissionsText, this)),
      mLocking(new QComboBox(this)), mPassword(new QPushButton(this)),
      mAuthorize(new GvvAuthorizePane(this)) {
    setObjectName(QStringLiteral("GvvVariableSetEditorPane"));
    // The Maximum policy keeps the pane from growing taller than its size hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 12);
    auto* form = new QFormLayout();
    form->setObjectName(QStringLiteral("mFormLayout"));
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(0);
    form->setContentsMargins(12, 12, 12, 0);
    mNameEdit->setObjectName(QStringLiteral("mNameEdit"));
    mDescriptionEdit->setObjectName(QStringLiteral("mDescriptionEdit"));
    QPalette palette = mDescriptionEdit->palette();
    // White is set for the disabled group too, so the description keeps a white background when
    // the set is read-only.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::white);
    mDescriptionEdit->setPalette(palette);
    mLocking->setObjectName(QStringLiteral("mLocking"));
    mLocking->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The order matters: index 0 means not locked and index 1 locked, and the code below compares
    // against these numbers.
    mLocking->addItem(GetLocalizedQString(kNotLockedText));
    mLocking->addItem(GetLocalizedQString(kGvvVariableSetEditorPaneLockedText));
    mLocking->setCurrentIndex(0);
    mPassword->setObjectName(QStringLiteral("mPassword"));
    mPassword->setText(GetLocalizedQString(kChangePasswordButton));
    // Stays off until UpdateEnabling or LockingChanged finds the locked entry chosen.
    mPassword->setEnabled(false);
    mPassword->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    mAuthorize->setObjectName(QStringLiteral("mAuthorize"));
    form->addRow(mNameLabel, mNameEdit);
    form->addItem(new QSpacerItem(12, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));
    form->addRow(mDescriptionLabel, mDescriptionEdit);
    auto* permissionLeft = new QHBoxLayout();
    permissionLeft->setObjectName(QStringLiteral("mPermissonLeftLayout"));
    permissionLeft->setContentsMargins(0, 12, 0, 12);
    permissionLeft->addWidget(mPermissionLabel);
    auto* permissionRight = new QHBoxLayout();
    permissionRight->setObjectName(QStringLiteral("mPermissionRightLayout"));
    permissionRight->setSpacing(12);
    permissionRight->setContentsMargins(0, 12, 0, 12);
    permissionRight->addWidget(mLocking);
    permissionRight->addWidget(mPassword);
    permissionRight->addSpacerItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Name, spacer and description take rows 0 to 2, so this gives 3, the next free row. It is
    // read once beforehand because the first setLayout adds the row and would change the count for
    // the second.
    const int permissionRow = form->rowCount();
    form->setLayout(permissionRow, QFormLayout::LabelRole, permissionLeft);
    form->setLayout(permissionRow, QFormLayout::FieldRole, permissionRight);
    outer->addLayout(form);
    outer->addWidget(mAuthorize, 1);

    connect(mNameEdit, &QLineEdit::textChanged, this, &GvvVariableSetEditorPane::NameChanged);
    connect(mDescriptionEdit, &QPlainTextEdit::textChanged, this,
            &GvvVariableSetEditorPane::DescriptionChanged);
    connect(mLocking, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GvvVariableSetEditorPane::LockingChanged);
    connect(mPassword, &QPushButton::clicked, this, &GvvVariableSetEditorPane::ChangePassword);
}

GvvVariableSetEditorPane::~GvvVariableSetEditorPane() = default;

// Moves the pane from one tool to another. The old tool is detached while mTool still holds it,
// since the assignment may release it. The cast picks the subject without arguments, whose notices
// arrive in Update. With a null tool the work ends after the assignment, and the slots return
// early because they test mTool.
void GvvVariableSetEditorPane::SetEditorTool(const GSmartPtr<GvVariableSetEditorTool>& tool) {
    if (!mTool.IsNull())
        static_cast<GSubjectT<>&>(*mTool).Detach(this);
    mTool = tool;
    if (mTool.IsNull())
        return;
    GvVariableSet& set = mTool->GetVariableSet();
    {
        // Filling is no edit: nothing may be written into a read-only set, and no password
        // asked while the window is being built.
        GQUISignalBlocker blockName(mNameEdit);
        GQUISignalBlocker blockDescription(mDescriptionEdit);
        GQUISignalBlocker blockLocking(mLocking);
        GString text;
        set.GetName(text);
        mNameEdit->setText(QStringFromGString(text));
        set.GetDescription(text);
        mDescriptionEdit->setPlainText(QStringFromGString(text));
        mLocking->setCurrentIndex(set.IsLocked() ? 1 : 0);
    }
    mAuthorize->SetEditorTool(mTool);
    static_cast<GSubjectT<>&>(*mTool).Attach(this, 0);
    // Must follow the filling: the password button depends on the combo's index, and with the
    // signals blocked LockingChanged has not run to set it.
    UpdateEnabling();
}

// The password button is kept out of the list because it needs more than an editable tool: the
// locked entry must be chosen as well. An editable set at index 0 has all fields enabled but this
// button off.
void GvvVariableSetEditorPane::UpdateEnabling() {
    const bool editable = !mTool.IsNull() && mTool->IsEditable();
    for (QWidget* widget :
         {static_cast<QWidget*>(mNameLabel), static_cast<QWidget*>(mNameEdit),
          static_cast<QWidget*>(mDescriptionLabel), static_cast<QWidget*>(mDescriptionEdit),
          static_cast<QWidget*>(mPermissionLabel), static_cast<QWidget*>(mLocking)})
        widget->setEnabled(editable);
    mPassword->setEnabled(editable && mLocking->currentIndex() == 1);
}

// Other codes are ignored, so a name or lock changed elsewhere is not read back into the fields
// here.
void GvvVariableSetEditorPane::Update(GSubjectT<>*, int32_t code) {
    if (code == GvVariableSetEditorTool::kEditableChanged)
        UpdateEnabling();
}

// Runs for each change of the text, so the set follows the field keystroke by keystroke.
void GvvVariableSetEditorPane::NameChanged(const QString& inNewName) {
    if (mTool.IsNull() || !mTool->IsEditable())
        return;
    mTool->GetVariableSet().SetName(GStringFromQString(inNewName, false));
}

// The signal of QPlainTextEdit carries no text, so the whole description is read and stored again
// on each change.
void GvvVariableSetEditorPane::DescriptionChanged() {
    if (mTool.IsNull() || !mTool->IsEditable())
        return;
    mTool->GetVariableSet().SetDescription(
        GStringFromQString(mDescriptionEdit->toPlainText(), false));
}

// True means the dialog was confirmed and the password is not empty. Callers use the password only
// then; a cancelled dialog and an empty entry count the same.
bool GvvVariableSetEditorPane::AskNewPassword(GString& password) {
    if (!CreatePassword(GetLocalizedString(kChangePasswordTitle),
                        GetLocalizedString(kNewPasswordPrompt), password))
        return false;
    // An empty password would lock the set against nobody.
    return !password.IsEmpty();
}

// Locking needs a password, so choosing index 1 on a set without one asks for it first. Going back
// to index 0 does not clear the password here, so a set that still has one is locked again without
// a question.
void GvvVariableSetEditorPane::LockingChanged() {
    if (mTool.IsNull() || !mTool->IsEditable())
        return;
    GvVariableSet& set = mTool->GetVariableSet();
    const int index = mLocking->currentIndex();
    if (index == 1 && !set.HasPassword()) {
        GString password;
        if (!AskNewPassword(password)) {
            // Signals are not blocked, so this call runs LockingChanged again with index 0, which
            // unlocks the set and turns the password button off. The outer call then returns
            // without storing anything.
            mLocking->setCurrentIndex(0);
            return;
        }
        // Stored before SetLocked, so the set is not locked at any moment without a password.
        set.SetPassword(password);
    }
    set.SetLocked(index == 1);
    // The rule of UpdateEnabling, applied here because the choice has changed and not the tool's
    // editability.
    mPassword->setEnabled(index == 1);
}

// Leaves the lock itself untouched. If the dialog is cancelled or the entry is empty, the set
// keeps the password it has.
void GvvVariableSetEditorPane::ChangePassword() {
    if (mTool.IsNull() || !mTool->IsEditable())
        return;
    GString password;
    if (AskNewPassword(password))
        mTool->GetVariableSet().SetPassword(password);
}
