#pragma once

#include "ui/GQUIWindow.h"

#include <QTextEdit>

class GBuffer;
class GmMutator;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The description of a locked document, shown read-only.
class MutatorDescriptionEntry : public QTextEdit {
    Q_OBJECT

public:
    explicit MutatorDescriptionEntry(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Asks for the password of a locked action list or profile. Only the document judges the
// password.
class GmvMutatorLogonWindow : public GQUIWindow {
    Q_OBJECT

public:
    explicit GmvMutatorLogonWindow(GmMutator& document, QWidget* parent = nullptr);
    ~GmvMutatorLogonWindow() override;

    // Runs the window modally: true when the document accepted the password. The typed password
    // (ASCII bytes) comes back either way; the caller wipes it when done.
    static bool RunMutatorLogon(GmMutator& document, GBuffer& password);

    bool GetResult() const { return mResult; }
    // The typed password as the bytes the document checks.
    GBuffer GetPasswordBytes() const;

    QLineEdit* GetNameField() const { return mName; }
    QLineEdit* GetAuthorField() const { return mAuthor; }
    QLineEdit* GetCompanyField() const { return mCompany; }
    MutatorDescriptionEntry* GetDescriptionBox() const { return mDescription; }
    QLineEdit* GetPasswordField() const { return mPassword; }
    QLabel* GetWrongPasswordLabel() const { return mWrongPassword; }
    QLabel* GetErrorIcon() const { return mErrorIcon; }
    QDialogButtonBox* GetButtonBox() const { return mButtons; }

public slots:
    void accept() override;
    void reject() override;

private:
    GmMutator& mDocument;
    bool mResult = false;
    QLineEdit* mName;
    QLineEdit* mAuthor;
    QLineEdit* mCompany;
    MutatorDescriptionEntry* mDescription;
    QLineEdit* mPassword;
    QLabel* mWrongPassword;
    QLabel* mErrorIcon;
    QDialogButtonBox* mButtons;
};
