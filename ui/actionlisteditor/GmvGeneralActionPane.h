#pragma once

#include <QWidget>

class GQUITextEdit;
class GmActionList;
class GmtActionListEditorTool;
class GvvLineEditWithVariable;
class QLabel;

// The name, author, company and description of the edited action list. Every edit writes all
// four back at once; opening the page writes nothing.
class GmvGeneralActionPane : public QWidget {
    Q_OBJECT

public:
    GmvGeneralActionPane(QWidget* parent, GmtActionListEditorTool* tool);
    ~GmvGeneralActionPane() override;

    void ReadActionListToView();

    GvvLineEditWithVariable* GetNameField() const { return mName; }
    GvvLineEditWithVariable* GetAuthorField() const { return mAuthor; }
    GvvLineEditWithVariable* GetCompanyField() const { return mCompany; }
    GQUITextEdit* GetDescriptionEditor() const { return mDescription; }

private slots:
    void WriteViewToActionList();

private:
    GmActionList& List() const;

    GmtActionListEditorTool* mTool;
    QLabel* mNameLabel;
    QLabel* mAuthorLabel;
    QLabel* mCompanyLabel;
    QLabel* mDescriptionLabel;
    GvvLineEditWithVariable* mName;
    GvvLineEditWithVariable* mAuthor;
    GvvLineEditWithVariable* mCompany;
    GQUITextEdit* mDescription;
};
