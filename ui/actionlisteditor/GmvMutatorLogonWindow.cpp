#include "ui/actionlisteditor/GmvMutatorLogonWindow.h"

#include "core/files/GFileTypeTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "profiles/GmMutator.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvPasswordBytes.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kProfileFileType = 2;
constexpr int32_t kGmvMutatorLogonWindowActionListFileType = 5;

bool IsOfType(const GmMutator& document, int32_t type) {
    const FileTypeEntry* entry = document.GetFileType();
    return entry && entry == FindFileType(type);
}

bool IsLockableType(const GmMutator& document) {
    return IsOfType(document, kProfileFileType) || IsOfType(document, kGmvMutatorLogonWindowActionListFileType);
}

} // namespace

MutatorDescriptionEntry::MutatorDescriptionEntry(QWidget* parent) : QTextEdit(parent) {}

QSize MutatorDescriptionEntry::sizeHint() const {
    return QSize(250, 80);
}

QSize MutatorDescriptionEntry::minimumSizeHint() const {
    return QSize(250, 80);
}

GmvMutatorLogonWindow::GmvMutatorLogonWindow(GmMutator& document, QWidget* parent)
    : GQUIWindow(GString(IsOfType(document, kGmvMutatorLogonWindowActionListFileType) ? "Locked Action List"
                                                                 : "Locked Preflight Profile"),
                 true, parent),
      mDocument(document) {
    auto* nameLabel = new QLabel(QStringLiteral("Name"), this);
    auto* authorLabel = new QLabel(QStringLiteral("Author"), this);
    auto* companyLabel = new QLabel(QStringLiteral("Company"), this);
    auto* descriptionLabel = new QLabel(QStringLiteral("Description"), this);
    mName = new QLineEdit(this);
    mAuthor = new QLineEdit(this);
    mCompany = new QLineEdit(this);
    mDescription = new MutatorDescriptionEntry(this);
    auto* passwordLabel = new QLabel(QStringLiteral("Unlock with password"), this);
    mPassword = new QLineEdit(this);
    mPassword->setEchoMode(QLineEdit::Password);
    mPassword->setMinimumWidth(120);
    mWrongPassword = new QLabel(QStringLiteral("Wrong password"), this);
    mErrorIcon = new QLabel(this);
    mErrorIcon->setPixmap(QPixmap(ResolveArtworkPath(QStringLiteral("General_Error.png"))));
    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = mButtons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("Unlock with password"));
    ok->setMinimumHeight(35);

    GString text;
    mDocument.GetName(text);
    mName->setText(QStringFromGString(text));
    if (IsLockableType(mDocument)) {
        text = GString();
        mDocument.GetAuthor(text);
        mAuthor->setText(QStringFromGString(text));
        text = GString();
        mDocument.GetCompany(text);
        mCompany->setText(QStringFromGString(text));
    }
    text = GString();
    mDocument.GetDescription(text);
    mDescription->setPlainText(QStringFromGString(text));
    mName->setEnabled(false);
    mAuthor->setEnabled(false);
    mCompany->setEnabled(false);
    mDescription->setReadOnly(true);

    auto* grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(mName, 0, 1);
    grid->addWidget(authorLabel, 1, 0);
    grid->addWidget(mAuthor, 1, 1);
    grid->addWidget(companyLabel, 2, 0);
    grid->addWidget(mCompany, 2, 1);
    grid->addWidget(descriptionLabel, 3, 0, Qt::AlignTop);
    grid->addWidget(mDescription, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(passwordLabel);
    passwordRow->addWidget(mPassword, 1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(mErrorIcon);
    bottomRow->addWidget(mWrongPassword, 1);
    bottomRow->addWidget(mButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(passwordRow);
    layout->addLayout(bottomRow);

    setMinimumSize(sizeHint() + QSize(40, 1));
    mErrorIcon->hide();
    mWrongPassword->hide();
    mPassword->setFocus();
    connect(mButtons, &QDialogButtonBox::accepted, this, &GmvMutatorLogonWindow::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &GmvMutatorLogonWindow::reject);
}

GmvMutatorLogonWindow::~GmvMutatorLogonWindow() = default;

GBuffer GmvMutatorLogonWindow::GetPasswordBytes() const {
    return PasswordBytesFromText(mPassword->text());
}

void GmvMutatorLogonWindow::accept() {
    GmvWipedPassword password(GetPasswordBytes());
    if (!password.Bytes().IsEmpty() && IsLockableType(mDocument) &&
        mDocument.CheckPassword(password.Bytes())) {
        mResult = true;
        GQUIWindow::accept();
        return;
    }
    mErrorIcon->show();
    mWrongPassword->show();
}

void GmvMutatorLogonWindow::reject() {
    mResult = false;
    GQUIWindow::reject();
}

bool GmvMutatorLogonWindow::RunMutatorLogon(GmMutator& document, GBuffer& password) {
    auto* window = new GmvMutatorLogonWindow(document);
    window->exec();
    const bool result = window->mResult;
    WipePassword(password);
    password = window->GetPasswordBytes();
    // The field's text is the password too: it goes with the window.
    window->mPassword->clear();
    delete window;
    return result;
}
