/*
 * Edits the server and the length unit on the dialog's own widgets, apart from the settings
 * object. Load fills the widgets and Save writes them back; OK and Cancel only end the dialog, so
 * it is the caller that decides whether Save runs. The three unit fields carry what Load found
 * over to Save, so that a unit without a row in the list survives.
 */
#include "app/PreferencesWindow.h"

#include "app/EditorSettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString PreferencesWindowTr(const char* text) {
    return QCoreApplication::translate("PreferencesWindow", text);
}

struct UnitRow {
    const char* label;
    const char* symbol;
};

// Rows of the core's unit table 4, 3, 2 and 0.
constexpr UnitRow kUnits[] = {{"mm", "mm"}, {"cm", "cm"}, {"inch", "in"}, {"point", "pt"}};

} // namespace

PreferencesWindow::PreferencesWindow(QWidget* parent)
    : QDialog(parent), mServerEdit(new QLineEdit), mUnitsCombo(new QComboBox) {
    // The translated label is what the user sees, while the untranslated symbol goes along as item
    // data. Load and Save use only the symbol, so the interface language does not affect the
    // settings.
    for (const UnitRow& unit : kUnits)
        mUnitsCombo->addItem(QIcon(), PreferencesWindowTr(unit.label),
                             QString::fromLatin1(unit.symbol));
    // The activated signal comes from the user's choice and not from setCurrentIndex, so Load does
    // not set the flag. It also comes when the row already shown is picked again, which therefore
    // counts as a choice.
    connect(mUnitsCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { mUnitChosen = true; });

    auto* ok = new QPushButton(PreferencesWindowTr("OK"));
    auto* cancel = new QPushButton(PreferencesWindowTr("Cancel"));
    auto* buttons = new QDialogButtonBox;
    // The button box places the buttons by role in the platform's order, not in the order they are
    // added.
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);

    auto* form = new QFormLayout;
    form->addRow(PreferencesWindowTr("Server:"), mServerEdit);
    form->addRow(PreferencesWindowTr("Units:"), mUnitsCombo);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form, 1);
    box->addWidget(buttons, 0, Qt::AlignRight);

    updateGeometry();
    setMinimumSize(sizeHint());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PreferencesWindow::Load(const EditorSettings& settings) {
    mServerEdit->setText(settings.GetServer());
    // Symbols are compared with their case, so a stored "MM" does not find the row "mm" and counts
    // as unknown.
    const int index = mUnitsCombo->findData(settings.GetLengthUnitSymbol(), Qt::UserRole,
                                            Qt::MatchExactly | Qt::MatchCaseSensitive);
    // All three fields are set anew on every Load, so a choice made in an earlier use of the
    // dialog does not count in the next.
    mLoadedUnit = settings.GetLengthUnitSymbol();
    mLoadedUnitUnknown = index < 0;
    mUnitChosen = false;
    if (index >= 0)
        mUnitsCombo->setCurrentIndex(index);
}

void PreferencesWindow::Save(EditorSettings& settings) const {
    settings.SetServer(mServerEdit->text());
    // A unit stored by another program or a later version is not ours to replace silently.
    if (mLoadedUnitUnknown && !mUnitChosen) {
        // For example, a stored "ft" has no row, so the box goes on showing some other unit.
        // Saving that row would replace "ft" although the user chose nothing.
        settings.SetLengthUnitSymbol(mLoadedUnit);
        return;
    }
    if (mUnitsCombo->currentIndex() >= 0)
        settings.SetLengthUnitSymbol(mUnitsCombo->currentData(Qt::UserRole).toString());
}
