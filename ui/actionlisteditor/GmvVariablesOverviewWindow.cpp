/*
 * Builds and runs the dialog that asks for missing variable values. ProvideValues opens it modally
 * and turns its result into a bool; the values themselves go through the engine handed to the
 * pane, not through the window. The pane reports whether something is missing, and that one flag
 * drives the OK button and the error row together. The show-all choice is read from
 * GmtDialogStates at the start and written back whenever the box changes, so it outlasts the
 * window.
 */
#include "ui/actionlisteditor/GmvVariablesOverviewWindow.h"

#include "actiontool/GmtDialogStates.h"
#include "core/localization/GStringTable.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvVariablesOverviewPane.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

bool GmvVariablesOverviewWindow::tCallbacks::ProvideValues(const GTable<GString>& names,
                                                           GvVariableEngine& engine) {
    GmvVariablesOverviewWindow window(names, engine, nullptr);
    return window.exec() == QDialog::Accepted;
}

// The comma expression registers the texts before the title is looked up. Base class arguments are
// evaluated before the body runs, so a registration in the body would come too late for the title.
GmvVariablesOverviewWindow::GmvVariablesOverviewWindow(const GTable<GString>& usedNames,
                                                       GvVariableEngine& engine, QWidget* parent)
    : GQUIWindow((GmvVariablesOverviewPane::RegisterTexts(), GetLocalizedString(11020423)), true,
                 parent) {
    const bool showAll = GmtDialogStates::Instance().GetShowAllVariables();
    auto* layout = new QVBoxLayout;

    auto* logo = new QLabel(this);
    SetLabelArtworkPixmap(logo, QStringLiteral("Variables_LogoLeft.png"));
    layout->addWidget(logo, 0, Qt::AlignLeft | Qt::AlignTop);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    mPane = new GmvVariablesOverviewPane(usedNames, engine, showAll);
    mPane->setGeometry(0, 0, 316, 108);
    scroll->setWidget(mPane);
    layout->addWidget(scroll, 1);

    mShowAll = new QCheckBox(GetLocalizedQString(11020427), this);
    // When the pane shows all rows anyway the box has nothing to switch, so it is hidden, though
    // it still gets the stored state.
    mShowAll->setVisible(!mPane->AllRowsShownByDefault());
    mShowAll->setChecked(showAll);
    layout->addWidget(mShowAll);

    auto* errorRow = new QHBoxLayout;
    mErrorIcon = new QLabel(this);
    SetLabelArtworkPixmap(mErrorIcon, QStringLiteral("General_Error.png"));
    mErrorText = new QLabel(GetLocalizedQString(11020416), this);
    mErrorText->setWordWrap(true);
    errorRow->addWidget(mErrorIcon);
    errorRow->addWidget(mErrorText, 1);
    layout->addLayout(errorRow);

    mButtons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(mButtons);
    setLayout(layout);

    connect(mShowAll, &QCheckBox::stateChanged, this,
            &GmvVariablesOverviewWindow::OnShowAllVariablesChanged);
    connect(mButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The pane was filled before anything listened to it, so its present state is applied once by
    // hand. This needs the buttons and both error labels to exist already.
    OnHasMissingValuesChanged(mPane->HasMissingValues());
    connect(mPane, &GmvVariablesOverviewPane::HasMissingValuesChanged, this,
            &GmvVariablesOverviewWindow::OnHasMissingValuesChanged);
    setMinimumSize(320, 280);
}

GmvVariablesOverviewWindow::~GmvVariablesOverviewWindow() = default;

void GmvVariablesOverviewWindow::OnHasMissingValuesChanged(bool missing) {
    mButtons->button(QDialogButtonBox::Ok)->setEnabled(!missing);
    mErrorIcon->setVisible(missing);
    mErrorText->setVisible(missing);
}

void GmvVariablesOverviewWindow::OnShowAllVariablesChanged(int state) {
    const bool checked = state == Qt::Checked;
    GmtDialogStates::Instance().SetShowAllVariables(checked);
    mPane->SetShowAllVariables(checked);
}
