/*
 * Builds two modal password dialogs from shared helpers and wraps them in functions that run them
 * and hand back the typed text. Each constructor creates its fields, lets BuildForm arrange them
 * and then calls FinishForm, which fixes the size and connects the buttons. Accept sets mAccepted,
 * and the wrapper functions read that flag after exec returns to tell a confirmed entry from a
 * cancelled one.
 */
#include "ui/GQUIPasswordDialogs.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GUserMessage.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace {

// Numbers of the localized texts, resolved through GetLocalizedQString when they are shown.
constexpr int32_t kPasswordText = 2440;
constexpr int32_t kConfirmPasswordText = 2441;
constexpr int32_t kWrongConfirmText = 2442;
constexpr int32_t kPasswordsDifferText = 2443;

QLineEdit* NewPasswordField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

// Lays out icon and prompt, the fields with their labels, and the buttons; answers the box.
QDialogButtonBox* BuildForm(QDialog* dialog, const GString& prompt,
                            const QList<QPair<int32_t, QLineEdit*>>& rows) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    auto* promptLabel = new QLabel(QStringFromGString(prompt), dialog);
    // Markup in the prompt is shown as typed instead of being rendered.
    promptLabel->setTextFormat(Qt::PlainText);
    promptLabel->setWordWrap(true);
    auto* iconLabel = new QLabel(dialog);
    iconLabel->setPixmap(dialog->style()
                             ->standardIcon(QStyle::SP_MessageBoxInformation)
                             .pixmap(kPasswordIconSize, kPasswordIconSize, QIcon::Normal,
                                     QIcon::Off));

    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel);
    top->addWidget(promptLabel, 1);
    auto* grid = new QGridLayout;
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new QLabel(GetLocalizedQString(rows[row].first), dialog), row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    // The field column takes the spare width, and the labels keep their own.
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    return buttons;
}

QSize WidenForTitle(const QDialog* dialog, QSize hint) {
    // A title 300 pixels wide asks for 380: a hint of 250 grows to 380, while one of 400 stays.
    const int titleWidth =
        QFontMetrics(dialog->font()).horizontalAdvance(dialog->windowTitle()) +
        kPasswordTitleMargin;
    if (titleWidth > hint.width())
        hint.setWidth(titleWidth);
    return hint;
}

template <class Dialog>
void FinishForm(Dialog* dialog, QDialogButtonBox* buttons, QLineEdit* first) {
    // Needs the finished layout, so BuildForm must have run. Called from the constructor of Dialog
    // itself, sizeHint already resolves to that class's override, which allows for the title.
    dialog->setFixedSize(dialog->sizeHint());
    dialog->setSizeGripEnabled(false);
    // Connected to the dialog's own Accept rather than to QDialog's accept, which would close the
    // dialog without setting mAccepted. The template parameter supplies the class for these member
    // pointers.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &Dialog::Accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &Dialog::Reject);
    first->setFocus(Qt::OtherFocusReason);
}

} // namespace

GQUICreatePasswordDialog::GQUICreatePasswordDialog(const GString& title, const GString& prompt)
    : GQUIWindow(title, true), mPassword(NewPasswordField(this)),
      mConfirmation(NewPasswordField(this)) {
    QDialogButtonBox* buttons = BuildForm(
        this, prompt, {{kPasswordText, mPassword}, {kConfirmPasswordText, mConfirmation}});
    FinishForm(this, buttons, mPassword);
}

GQUICreatePasswordDialog::~GQUICreatePasswordDialog() = default;

QSize GQUICreatePasswordDialog::sizeHint() const {
    return WidenForTitle(this, GQUIWindow::sizeHint());
}

void GQUICreatePasswordDialog::Accept() {
    // The only place that sets the flag, so closing the dialog by any other way counts as
    // cancelled.
    mAccepted = true;
    accept();
}

void GQUICreatePasswordDialog::Reject() {
    QDialog::reject();
}

GQUIPasswordWindow::GQUIPasswordWindow(const GString& title, const GString& prompt)
    : GQUIWindow(title, true), mPassword(NewPasswordField(this)) {
    QDialogButtonBox* buttons = BuildForm(this, prompt, {{kPasswordText, mPassword}});
    FinishForm(this, buttons, mPassword);
}

GQUIPasswordWindow::~GQUIPasswordWindow() = default;

QSize GQUIPasswordWindow::sizeHint() const {
    return WidenForTitle(this, GQUIWindow::sizeHint());
}

void GQUIPasswordWindow::Accept() {
    mAccepted = true;
    accept();
}

void GQUIPasswordWindow::Reject() {
    QDialog::reject();
}

bool CreatePassword(const GString& title, const GString& prompt, GString& password) {
    // A loop rather than the repeated call: a user who keeps mistyping must not grow the stack.
    for (;;) {
        // Each round makes a new dialog, so both fields are empty again after a mismatch. It lives
        // until the end of the round, which keeps the fields readable after exec.
        const std::unique_ptr<GQUICreatePasswordDialog> dialog(
            new GQUICreatePasswordDialog(title, prompt));
        dialog->exec();
        if (!dialog->IsAccepted()) {
            // Cancelling also wipes whatever the caller's string held before.
            password.Clear();
            return false;
        }
        const QString first = dialog->GetPasswordField()->text();
        // The comparison is exact, including case and surrounding spaces.
        if (first == dialog->GetConfirmationField()->text()) {
            password = GStringFromQString(first, false);
            return true;
        }
        GetUserMessageHandler()->ShowError(
            GStringFromQString(GetLocalizedQString(kWrongConfirmText), false),
            GStringFromQString(GetLocalizedQString(kPasswordsDifferText), false));
    }
}

// An empty password can be confirmed too, so only the return value tells it from a cancelled
// dialog, which leaves the text empty as well.
bool EnterPassword(const GString& title, const GString& prompt, GString& password) {
    const std::unique_ptr<GQUIPasswordWindow> window(new GQUIPasswordWindow(title, prompt));
    window->exec();
    if (window->IsAccepted())
        password = GStringFromQString(window->GetPasswordField()->text(), false);
    else
        password.Clear();
    return window->IsAccepted();
}

bool EnterPasswordBytes(const GString& title, const GString& prompt, GBuffer& password) {
    GString text;
    const bool accepted = EnterPassword(title, prompt, text);
    // Emptied before the result is looked at, so a cancelled dialog leaves no earlier bytes in the
    // caller's buffer.
    password.Assign(nullptr, 0);
    if (accepted)
        text.EncodeInto(password, GAsciiEncodingGet());
    return accepted;
}
