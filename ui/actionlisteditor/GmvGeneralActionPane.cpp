/*
 * Shows four texts of the edited action list and writes them back as the user types.
 * ReadActionListToView fills the fields from the list, and WriteViewToActionList copies all of
 * them to it on each edit. Both reach the list through the tool.
 */
#include "ui/actionlisteditor/GmvGeneralActionPane.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "core/text/GString.h"
#include "profiles/GmActionList.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

GvvLineEditWithVariable* MakeTextField(QWidget* parent) {
    auto* field = new GvvLineEditWithVariable(parent);
    // Plain text only: these values are never bound to variables.
    field->SetVariablesDisabled(true);
    field->ApplyVariablesEnabled(false);
    return field;
}

} // namespace

GmvGeneralActionPane::GmvGeneralActionPane(QWidget* parent, GmtActionListEditorTool* tool)
    : QWidget(parent), mTool(tool) {
    mNameLabel = new QLabel(QStringLiteral("Action List Name:"), this);
    mAuthorLabel = new QLabel(QStringLiteral("Author:"), this);
    mCompanyLabel = new QLabel(QStringLiteral("Company:"), this);
    mDescriptionLabel = new QLabel(QStringLiteral("Action List Description:"), this);
    mName = MakeTextField(this);
    mAuthor = MakeTextField(this);
    mCompany = MakeTextField(this);
    mDescription = new GQUITextEdit(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    int row = 0;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             mNameLabel, mName, mAuthorLabel, mAuthor, mCompanyLabel, mCompany, mDescriptionLabel})
        grid->addWidget(widget, row++, 0);
    layout->addLayout(grid);
    // The stretch factor gives spare height to the description, while the single-line fields keep
    // theirs.
    layout->addWidget(mDescription, 1);

    ReadActionListToView();
    // Connected after the first read, so that opening the page leaves the list unchanged.
    connect(mDescription, &QTextEdit::textChanged, this,
            &GmvGeneralActionPane::WriteViewToActionList);
    // textEdited reports only the user's typing, not setText, so a later ReadActionListToView sets
    // these three without a write.
    for (GvvLineEditWithVariable* field : {mName, mAuthor, mCompany})
        connect(field, &QLineEdit::textEdited, this, &GmvGeneralActionPane::WriteViewToActionList);
}

GmvGeneralActionPane::~GmvGeneralActionPane() = default;

// Asked of the tool on each use and not kept, so the pane works on whichever list the tool returns
// at that moment.
GmActionList& GmvGeneralActionPane::List() const {
    return mTool->GetList();
}

void GmvGeneralActionPane::ReadActionListToView() {
    GString text;
    List().GetName(text);
    mName->setText(QStringFromGString(text));
    // Emptied before each getter, so nothing of the previous field can carry over.
    text = GString();
    List().GetAuthor(text);
    mAuthor->setText(QStringFromGString(text));
    text = GString();
    List().GetCompany(text);
    mCompany->setText(QStringFromGString(text));
    text = GString();
    List().GetDescription(text);
    // The description has to come last. setPlainText emits textChanged, which after construction
    // writes all four fields back; by now the other three already show the list's values, while
    // earlier their old texts would overwrite it.
    mDescription->setPlainText(QStringFromGString(text));
}

void GmvGeneralActionPane::WriteViewToActionList() {
    List().SetName(GStringFromQString(mName->text(), false));
    List().SetAuthor(GStringFromQString(mAuthor->text(), false));
    List().SetCompany(GStringFromQString(mCompany->text(), false));
    List().SetDescription(GStringFromQString(mDescription->toPlainText(), false));
}
