/*
 * Shows a modal warning and lets the user's answer be remembered, so that a later call can answer
 * without a window. RunPrefAlert first looks at the caller's tri-state and builds the dialog only
 * when that says ask. The dialog's accept and reject turn the answer and the check box into a new
 * tri-state, write it through the subclass's SetState and then close. ConfirmUnprotectedExport
 * puts a stored integer policy around this: it reads the policy, asks if needed and writes the
 * outcome back.
 */
#include "ui/GQUIPrefAlertDialogBase.h"

#include "core/text/GString.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIPrefAlertDialogTemplate.h"
#include "ui/GQUIStringConversion.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 40;

// The caller's own tri-state variable as getter and setter.
class GetterSetter {
public:
    explicit GetterSetter(GTriState& state) : mState(&state) {}
    GTriState Get() const { return *mState; }
    void Set(GTriState state) { *mState = state; }

private:
    // Not owned: the variable has to outlive this object and whatever calls through it.
    GTriState* mState;
};

} // namespace

GQUIPrefAlertDialogBase::GQUIPrefAlertDialogBase(const GString& title, const GString& message,
                                                 const GString& okText, const GString& cancelText,
                                                 const GString& checkBoxText, bool withCancel,
                                                 bool rememberAccept, bool rememberReject)
    : GQUIWindow(title, true, nullptr), mRememberAccept(rememberAccept),
      mRememberReject(rememberReject) {
    auto* messageLabel = new QLabel(QStringFromGString(message), this);
    // Messages carry file and profile names from outside: never read them as markup.
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setWordWrap(true);

    auto* iconLabel = new QLabel(this);
    const QStyle::StandardPixmap icon =
        withCancel ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
    iconLabel->setPixmap(style()->standardIcon(icon).pixmap(kIconSize, kIconSize));

    mButtonBox = new QDialogButtonBox(
        withCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok, this);
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &GQUIPrefAlertDialogBase::accept);
    if (withCancel)
        connect(mButtonBox, &QDialogButtonBox::rejected, this, &GQUIPrefAlertDialogBase::reject);
    if (!okText.IsEmpty())
        mButtonBox->button(QDialogButtonBox::Ok)->setText(QStringFromGString(okText));
    // button() gives null for a button the box was not built with, so withCancel is tested before
    // the text is set.
    if (withCancel && !cancelText.IsEmpty())
        mButtonBox->button(QDialogButtonBox::Cancel)->setText(QStringFromGString(cancelText));

    if (!checkBoxText.IsEmpty())
        mCheckBox = new QCheckBox(QStringFromGString(checkBoxText), this);

    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    row->addWidget(messageLabel, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    if (mCheckBox)
        column->addWidget(mCheckBox);
    column->addWidget(mButtonBox);
    setSizeGripEnabled(false);
    // Fixed last, when the layout holds everything that the size hint has to count.
    setFixedSize(sizeHint());
}

GQUIPrefAlertDialogBase::~GQUIPrefAlertDialogBase() = default;

// Result and state are written before the base class closes the dialog, because RunPrefAlert and
// its caller read them as soon as exec() returns.
void GQUIPrefAlertDialogBase::accept() {
    mResult = 1;
    SetState(NewState(true));
    GQUIWindow::accept();
}

void GQUIPrefAlertDialogBase::reject() {
    mResult = 0;
    SetState(NewState(false));
    GQUIWindow::reject();
}

// A missing or unticked box gives ask, and so does an answer whose remember flag is off: with the
// box ticked and rememberReject false, Cancel still gives ask.
GTriState GQUIPrefAlertDialogBase::NewState(bool accepted) const {
    if (!mCheckBox || !mCheckBox->isChecked())
        return kTriStateAsk;
    if (accepted && mRememberAccept)
        return kTriStateYes;
    if (!accepted && mRememberReject)
        return kTriStateNo;
    return kTriStateAsk;
}

int RunPrefAlert(const GString& title, const GString& message, const GString& okText,
                 const GString& cancelText, const GString& checkBoxText, bool withCancel,
                 bool rememberAccept, bool rememberReject, GTriState& state) {
    GetterSetter place(state);
    const GTriState remembered = place.Get();
    if (remembered != kTriStateAsk)
        return remembered == kTriStateYes ? 1 : 0;
    // Both lambdas hold a reference to place, which is declared before the dialog and so is
    // destroyed after it.
    auto getter = [&place] { return place.Get(); };
    auto setter = [&place](GTriState value) { place.Set(value); };
    GQUIPrefAlertDialogTemplate<decltype(getter), decltype(setter)> dialog(
        getter, setter, title, message, okText, cancelText, checkBoxText, withCancel,
        rememberAccept, rememberReject);
    CenterOnCursorScreen(&dialog);
    dialog.exec();
    return dialog.GetResult();
}

bool ConfirmUnprotectedExport(const GString& title, const GString& text,
                              const GString& checkBoxText,
                              const std::function<int32_t()>& getPolicy,
                              const std::function<void(int32_t)>& setPolicy) {
    GTriState state = GTriState(getPolicy());
    if (state != kTriStateAsk)
        return state == kTriStateYes;
    const bool goOn = RunPrefAlert(title, text, GString(), GString(), checkBoxText, true, true,
                                   false, state) != 0;
    // Written after every question: an unticked OK stores ask and yet returns true, a ticked OK
    // stores yes, and Cancel stores ask and returns false.
    setPolicy(state == kTriStateYes ? kTriStateYes : kTriStateAsk);
    return goOn;
}
