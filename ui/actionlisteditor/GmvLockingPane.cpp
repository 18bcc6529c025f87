/*
 * Lets the user choose how an action list is locked and set its password. The unlock token, kept
 * for this pane by GMOvEditorSecurity, steers the flow: with a token a click on a level applies at
 * once, without one a lock level waits until a password is typed and applied. ApplyPassword and
 * ApplyLockLevel do the writing, and both check a password against the list before they touch it.
 * The fields are filled from the token, the radio buttons from the list.
 */
#include "ui/actionlisteditor/GmvLockingPane.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "core/localization/GUserMessage.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "profiles/GmActionList.h"
#include "ui/GQUIHelpers.h"
#include "ui/actionlisteditor/GmvPasswordBytes.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// These values are read from and written to the list's lock mode, so they must not be renumbered.
// They don't follow the order of the radio buttons: partial is 2 but stands in the middle.
constexpr int32_t kNotLocked = 0;
constexpr int32_t kGmvLockingPaneLocked = 1;
constexpr int32_t kPartiallyLocked = 2;

// A password never shows as plain text, nor gives way to a variable binding: the variable
// views would switch the echo back to normal when they show the field unbound.
class PasswordField : public GvvLineEditWithVariable {
public:
    explicit PasswordField(QWidget* parent) : GvvLineEditWithVariable(parent) {
        SetVariablesDisabled(true);
        // The explicit class name shows that this very override runs, since a constructor does not
        // dispatch to a further derived class. It sets the hidden echo from the start.
        PasswordField::ApplyVariablesEnabled(false);
    }
    void SetVariable(const QString&) override {}
    // The argument is ignored. The echo mode is set after the base call, so it holds whatever that
    // call did to the field.
    void ApplyVariablesEnabled(bool) override {
        GvvLineEditWithVariable::ApplyVariablesEnabled(false);
        setEchoMode(QLineEdit::Password);
    }
};

void ShowWrongPasswordMessage() {
    GetUserMessageHandler()->ShowError(
        GString("Wrong password"),
        GString("The password you typed was incorrect.\n Please try again."));
}

} // namespace

GmvLockingPane::GmvLockingPane(QWidget* parent, GmtActionListEditorTool* tool)
    : QWidget(parent), mTool(tool) {
    mNotLocked = new QRadioButton(QStringLiteral("Not locked"), this);
    mPartiallyLocked = new QRadioButton(QStringLiteral("Partially locked"), this);
    mLocked = new QRadioButton(QStringLiteral("Locked"), this);
    mPassword = new PasswordField(this);
    mConfirm = new PasswordField(this);
    mApply = new QPushButton(QStringLiteral("Apply"), this);
    mPasswordLabel = new QLabel(QStringLiteral("Password"), this);
    mConfirmLabel = new QLabel(QStringLiteral("Confirm Password"), this);
    mErrorText = new QLabel(QStringLiteral("The passwords don't match."), this);
    mErrorIcon = new QLabel(this);
    mErrorIcon->setPixmap(QPixmap(ResolveArtworkPath(QStringLiteral("General_Error.png"))));
    mErrorText->hide();
    mErrorIcon->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mNotLocked);
    layout->addWidget(mPartiallyLocked);
    layout->addWidget(mLocked);
    layout->addSpacerItem(new QSpacerItem(20, 20));
    auto* indent = new QHBoxLayout;
    indent->addSpacerItem(new QSpacerItem(10, 10));
    auto* block = new QVBoxLayout;
    auto* grid = new QGridLayout;
    grid->addWidget(mPasswordLabel, 0, 0);
    grid->addWidget(mPassword, 0, 1);
    grid->addWidget(mConfirmLabel, 1, 0);
    grid->addWidget(mConfirm, 1, 1);
    grid->addWidget(mApply, 1, 2);
    block->addLayout(grid);
    auto* errorRow = new QHBoxLayout;
    errorRow->addWidget(mErrorIcon);
    errorRow->addWidget(mErrorText);
    errorRow->addStretch();
    block->addLayout(errorRow);
    indent->addLayout(block);
    layout->addLayout(indent);
    layout->addStretch();

    ShowUnlockPassword();
    GMOvEditorSecurity::Instance().Attach(this, 0);
    ShowLockLevel();
    UpdateLockingView();

    // clicked is emitted for the user's clicks but not for setChecked, so ShowLockLevel can set
    // the buttons without starting LockLevelClicked again.
    for (QRadioButton* radio : {mNotLocked, mPartiallyLocked, mLocked})
        connect(radio, &QRadioButton::clicked, this, &GmvLockingPane::LockLevelClicked);
    connect(mApply, &QPushButton::clicked, this, &GmvLockingPane::ApplyPressed);
    connect(mPassword, &QLineEdit::textChanged, this, &GmvLockingPane::UpdateApplyEnabling);
    connect(mConfirm, &QLineEdit::textChanged, this, &GmvLockingPane::UpdateApplyEnabling);
}

GmvLockingPane::~GmvLockingPane() {
    // The security object outlives the pane and must not keep a pointer to it.
    GMOvEditorSecurity::Instance().Detach(this);
}

GmActionList& GmvLockingPane::List() const {
    return mTool->GetList();
}

int32_t GmvLockingPane::GetSelectedLockLevel() const {
    if (mNotLocked->isChecked())
        return kNotLocked;
    if (mPartiallyLocked->isChecked())
        return kPartiallyLocked;
    if (mLocked->isChecked())
        return kGmvLockingPaneLocked;
    // Reached when ShowLockLevel met an unknown level and left all three buttons off. IsLockChosen
    // is false in that state too.
    return kNotLocked;
}

bool GmvLockingPane::IsLockChosen() const {
    return !mNotLocked->isChecked() && (mPartiallyLocked->isChecked() || mLocked->isChecked());
}

void GmvLockingPane::ShowLockLevel() {
    QRadioButton* radio = nullptr;
    switch (List().GetLockMode()) {
    case kNotLocked:
        radio = mNotLocked;
        break;
    case kGmvLockingPaneLocked:
        radio = mLocked;
        break;
    case kPartiallyLocked:
        radio = mPartiallyLocked;
        break;
    default:
        break;
    }
    if (radio) {
        // Checking one button also clears the other two, as they exclude each other under the same
        // parent.
        radio->setChecked(true);
        return;
    }
    // An unknown level leaves every radio button off, which an exclusive group does not allow.
    for (QRadioButton* button : {mNotLocked, mPartiallyLocked, mLocked}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

// Visibility follows the chosen button, not the level stored in the list, so the password fields
// appear before anything has been applied.
void GmvLockingPane::UpdateLockingView() {
    const bool shown = IsLockChosen();
    for (QWidget* widget : std::initializer_list<QWidget*>{mPasswordLabel, mConfirmLabel, mPassword,
                                                           mConfirm, mApply})
        widget->setVisible(shown);
    mErrorText->hide();
    mErrorIcon->hide();
    UpdateApplyEnabling();
}

void GmvLockingPane::UpdateApplyEnabling() {
    // Two different texts still enable the button; ApplyPressed compares them.
    mApply->setEnabled(IsLockChosen() && !mPassword->text().isEmpty() &&
                       !mConfirm->text().isEmpty());
}

void GmvLockingPane::LockLevelClicked() {
    if (const GBuffer* token = GMOvEditorSecurity::Instance().FindUnlockToken(this)) {
        // The store below replaces the token the pointer names.
        const GmvWipedPassword password(*token);
        ApplyLockLevel(password.Bytes(), GetSelectedLockLevel());
        // Puts the buttons back to what the list really holds. If it was locked and the password
        // is refused after a click on "Not locked", "Locked" is checked again. This must precede
        // UpdateLockingView, which reads the buttons.
        ShowLockLevel();
    }
    UpdateLockingView();
}

void GmvLockingPane::ApplyPressed() {
    const QString typed = mPassword->text();
    // Clearing the fields below disables Apply through textChanged, but the error stays visible
    // until a level is clicked or a later attempt gets past the checks.
    if (typed != mConfirm->text() || typed.isEmpty()) {
        mErrorText->show();
        mErrorIcon->show();
        mPassword->clear();
        mConfirm->clear();
        return;
    }
    // ShowUnlockPassword turns the stored bytes back into text as Latin-1, which reproduces ASCII
    // characters exactly.
    if (!IsAsciiPassword(typed)) {
        GetUserMessageHandler()->ShowError(
            GString("Password not accepted"),
            GString("A password may hold only ASCII characters (letters A to Z, digits and the "
                    "common punctuation marks)."));
        mPassword->clear();
        mConfirm->clear();
        return;
    }
    if (IsLockChosen()) {
        const GmvWipedPassword password(PasswordBytesFromText(typed));
        // The token is the password known so far, and the typed one is to replace it. With token
        // "old" and typed "new", the list is checked against "old" and given "new", and the lock
        // level is then checked against "new". Without a token the typed password itself has to
        // pass the check. The token is copied, as ApplyPassword replaces it.
        const GBuffer* token = GMOvEditorSecurity::Instance().FindUnlockToken(this);
        const GmvWipedPassword check(token ? *token : password.Bytes());
        if (ApplyPassword(check.Bytes(), password.Bytes()))
            ApplyLockLevel(password.Bytes(), GetSelectedLockLevel());
    }
    mErrorText->hide();
    mErrorIcon->hide();
}

void GmvLockingPane::StoreUnlockToken(const GBuffer& password) {
    // The token gets a buffer of its own, because the caller's password lives only until its
    // wrapper goes out of scope.
    GMOvEditorSecurity::Instance().SetUnlockToken(this, new GBuffer(password));
}

// A refused check leaves both token and list as they were, and false keeps ApplyPressed from going
// on to the level.
bool GmvLockingPane::ApplyPassword(const GBuffer& check, const GBuffer& password) {
    if (!List().CheckPassword(check)) {
        ShowWrongPasswordMessage();
        return false;
    }
    StoreUnlockToken(password);
    List().SetPassword(password);
    return true;
}

bool GmvLockingPane::ApplyLockLevel(const GBuffer& password, int32_t level) {
    if (!List().CheckPassword(password)) {
        ShowWrongPasswordMessage();
        return false;
    }
    // Stored again even when it equals the current token, so after a successful call the token is
    // the password that the list has just accepted.
    StoreUnlockToken(password);
    List().SetLockMode(level);
    return true;
}

void GmvLockingPane::ShowUnlockPassword() {
    const GBuffer* token = GMOvEditorSecurity::Instance().FindUnlockToken(this);
    // Without a token the fields keep what the user has typed so far.
    if (!token)
        return;
    const QString text = QString::fromLatin1(token->Data(), token->Length());
    mPassword->setText(text);
    mConfirm->setText(text);
}

// Which subject reported is of no interest; the token is simply looked up again.
void GmvLockingPane::Changed(GSubjectT<>* subject) {
    static_cast<void>(subject);
    ShowUnlockPassword();
}

bool GmvLockingPane::ConfirmLockSettings() {
    // A question is needed only if a lock is chosen but no token exists, which means the choice
    // has not gone through ApplyLockLevel with a password. Answer 0 lets the save go on; any other
    // returns false.
    if (GMOvEditorSecurity::Instance().FindUnlockToken(this) || !IsLockChosen())
        return true;
    return GetUserMessageHandler()->AskOkCancel(
               GString("Action List has no password"),
               GString("You chose to (partially) lock this Action List but did not specify a "
                       "password. Press OK if you want to save without locking. Press Cancel if "
                       "you want to enter a password.")) == 0;
}
