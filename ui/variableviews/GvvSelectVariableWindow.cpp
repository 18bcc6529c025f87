/*
 * Shows a modal choice of one variable from a variable set and hands its name back to the caller.
 * SelectVariable drives it: it builds the window, loads a set, preselects the caller's name and
 * runs the dialog. The set comes from the remembered file path if there is one, otherwise from the
 * applied set, and ShowVariables turns it into tree rows. Tree selection and the radio buttons
 * then feed the slots, which keep the selected name, the description and the OK button in step.
 * The switches and the remembered path are file-level state shared by all windows.
 */
#include "ui/variableviews/GvvSelectVariableWindow.h"

#include "core/containers/GTable.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "ui/GQUIGeometrySettings.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"
#include "variables/GvAppliedVariableSet.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int32_t kVariableSetFileKind = 42;
// Besides the name, this column carries the row's description under Qt::UserRole. Its data stays
// readable while the column is hidden.
constexpr int kVariableColumn = 0;
constexpr int kReadableNameColumn = 1;

// SelectVariable reads this switch and the constructor reads the next one, so a change shows only
// in windows opened afterwards.
bool gVariableSetChoiceAllowed = true;
bool gShowVariableNames = true;
// While this is not empty, it takes precedence over the applied set in LoadVariableSetFile.
QString gRememberedVariableSetPath;

// Null when the program applies no variable set (no module, or no file chosen).
const GvVariableSet* AppliedVariableSet() {
    GvAppliedVariableSet* applied = GvAppliedVariableSet::GetGlobal();
    return applied ? applied->GetVariableSet() : nullptr;
}

} // namespace

void GvvSetVariableSetChoiceAllowed(bool allowed) {
    gVariableSetChoiceAllowed = allowed;
}

bool GvvIsVariableSetChoiceAllowed() {
    return gVariableSetChoiceAllowed;
}

void GvvSetShowVariableNames(bool show) {
    gShowVariableNames = show;
}

bool GvvIsShowingVariableNames() {
    return gShowVariableNames;
}

QString GvvGetRememberedVariableSetPath() {
    return gRememberedVariableSetPath;
}

// The path is stored unchecked and takes effect at the next LoadVariableSet. An empty path leads
// back to the applied set.
void GvvSetRememberedVariableSetPath(const QString& path) {
    gRememberedVariableSetPath = path;
}

GvvSelectVariableWindow::GvvSelectVariableWindow(int32_t resultType, bool showRadioButtons,
                                                 bool showSetChoice)
    : GQUIWindow(GetLocalizedString(kMsgTitle), true, nullptr), mResultType(resultType),
      mShowSetChoice(showSetChoice) {
    // Creates the widgets that everything below dereferences, so it has to come first.
    BuildForm();
    mUseVariableRadio->setText(
        GetLocalizedQString(showSetChoice ? kMsgUseFromSelectedSet : kMsgUseVariable));
    mVarSetLineEdit->setVisible(showSetChoice);
    mSelectVarSetButton->setVisible(showSetChoice);
    // Hiding the radio buttons does not uncheck them: "use" stays checked, so IsUseVariableChecked
    // remains true in a window without them.
    mNoVariableRadio->setVisible(showRadioButtons);
    mUseVariableRadio->setVisible(showRadioButtons);

    setWindowTitle(GetLocalizedQString(kMsgTitle));
    mDescriptionLabel->setText(GetLocalizedQString(kMsgDescription));
    mVariablesTree->setHeaderLabels(
        {GetLocalizedQString(kMsgVariableColumn), GetLocalizedQString(kMsgReadableNameColumn)});
    mVariablesTree->setSortingEnabled(true);
    mVariablesTree->sortByColumn(kVariableColumn, Qt::AscendingOrder);
    // The stored header state remembers hidden columns too; the switch decides over it, or a
    // state saved with the other setting would show or hide the names.
    RestoreHeaderViewState(mVariablesTree->header());
    const bool showNames = GvvIsShowingVariableNames();
    mVariablesTree->setColumnHidden(kVariableColumn, !showNames);
    mVariablesTree->header()->setVisible(showNames);
    mNoVariableRadio->setText(GetLocalizedQString(kMsgDoNotUse));
    mSelectVarSetButton->setText(GetLocalizedQString(kMsgSelect));
    mUseVariableRadio->setChecked(true);
    // No row is selected yet. OK becomes available through SelectedVariableChanged once
    // ShowVariables makes a row current.
    mButtonBox->button(QDialogButtonBox::Ok)->setEnabled(false);

    connect(mButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mVariablesTree, &QTreeWidget::itemSelectionChanged, this,
            &GvvSelectVariableWindow::SelectedVariableChanged);
    connect(mVariablesTree, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    // One connection covers both radio buttons: they share a parent and exclude each other, so
    // checking the other one toggles this one off.
    connect(mUseVariableRadio, &QRadioButton::toggled, this,
            &GvvSelectVariableWindow::UseVariableChanged);
    connect(mSelectVarSetButton, &QPushButton::clicked, this,
            &GvvSelectVariableWindow::SelectVarSetClicked);

    // Outranks the width set in BuildForm: 336 grows to 400, while the height of 497 already
    // exceeds 450 and stays.
    setMinimumSize(400, 450);
}

// The tree still exists here, because child widgets are deleted by the QWidget base destructor,
// which runs after this body.
GvvSelectVariableWindow::~GvvSelectVariableWindow() {
    SaveHeaderViewState(mVariablesTree->header());
}

// Placeholders only: every visible text is set from the message table afterwards.
void GvvSelectVariableWindow::BuildForm() {
    setObjectName(QStringLiteral("GvvSelectVariableWindow"));
    resize(336, 497);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    mNoVariableRadio = new QRadioButton(QStringLiteral("4400103"), this);
    mNoVariableRadio->setObjectName(QStringLiteral("mNoVariableRadio"));
    mUseVariableRadio = new QRadioButton(QStringLiteral("4400105"), this);
    mUseVariableRadio->setObjectName(QStringLiteral("mUseVariableRadio"));
    mUseVariableRadio->setChecked(true);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    mVarSetLineEdit = new QLineEdit(this);
    mVarSetLineEdit->setObjectName(QStringLiteral("mVarSetLineEdit"));
    mVarSetLineEdit->setReadOnly(true);
    mVarSetLineEdit->setFocusPolicy(Qt::NoFocus);
    mSelectVarSetButton = new QPushButton(QStringLiteral("4400106"), this);
    mSelectVarSetButton->setObjectName(QStringLiteral("mSelectVarSetButton"));
    horizontalLayout->addWidget(mVarSetLineEdit);
    horizontalLayout->addWidget(mSelectVarSetButton);

    mVariablesTree = new QTreeWidget(this);
    mVariablesTree->setObjectName(QStringLiteral("mVariablesTree"));
    mVariablesTree->setColumnCount(2);
    mVariablesTree->setHeaderLabels({QStringLiteral("4400101"), QStringLiteral("4400102")});
    mVariablesTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mVariablesTree->setSelectionMode(QAbstractItemView::SingleSelection);
    mVariablesTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The rows form a flat list without children, so no space is kept for branch markers.
    mVariablesTree->setIndentation(0);
    mVariablesTree->setAllColumnsShowFocus(true);
    mVariablesTree->setSortingEnabled(true);
    mVariablesTree->header()->setMinimumSectionSize(200);

    mDescriptionLabel = new QLabel(QStringLiteral("4400022"), this);
    mDescriptionLabel->setObjectName(QStringLiteral("mDescriptionLabel"));
    mDescriptionEdit = new QPlainTextEdit(this);
    mDescriptionEdit->setObjectName(QStringLiteral("mDescriptionEdit"));
    mDescriptionEdit->setReadOnly(true);
    mDescriptionEdit->setFocusPolicy(Qt::NoFocus);
    mDescriptionEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mDescriptionEdit->setMaximumHeight(100);

    mButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    mButtonBox->setObjectName(QStringLiteral("mButtonBox"));

    verticalLayout->addWidget(mNoVariableRadio);
    verticalLayout->addWidget(mUseVariableRadio);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addWidget(mVariablesTree);
    mNoVariablesLabel = new QLabel(this);
    mNoVariablesLabel->setObjectName(QStringLiteral("mNoVariablesLabel"));
    mNoVariablesLabel->setWordWrap(true);
    mNoVariablesLabel->hide();
    verticalLayout->addWidget(mNoVariablesLabel);
    verticalLayout->addWidget(mDescriptionLabel);
    verticalLayout->addWidget(mDescriptionEdit);
    verticalLayout->addWidget(mButtonBox);
    // Index 3 is the tree, after the two radio buttons (0 and 1) and the set row (2), so it takes
    // the spare height. Inserting an item above it means changing this index.
    verticalLayout->setStretch(3, 1);
}

// The rows must be loaded before the current name can be looked up among them. The caller's string
// is written only after acceptance, which is why a cancelled window leaves it alone.
bool GvvSelectVariableWindow::SelectVariable(int32_t resultType, QString& name) {
    GvvSelectVariableWindow window(resultType, true, GvvIsVariableSetChoiceAllowed());
    window.LoadVariableSet();
    if (!name.isEmpty())
        window.SelectCurrentVariable(name);
    if (window.exec() != QDialog::Accepted)
        return false;
    if (window.IsUseVariableChecked())
        name = window.GetSelectedName();
    else
        name.clear();
    return true;
}

bool GvvSelectVariableWindow::IsUseVariableChecked() const {
    return mUseVariableRadio->isChecked();
}

// Counts the rows in the tree, so it must run after each attempt to fill it. The cases are tested
// in the order in which LoadVariableSetFile picks its source: remembered file, applied set,
// neither.
void GvvSelectVariableWindow::UpdateNoVariablesLabel() {
    if (mVariablesTree->topLevelItemCount() > 0) {
        mNoVariablesLabel->hide();
        return;
    }
    const auto text = [](const char* english) {
        return QCoreApplication::translate("GvvSelectVariableWindow", english);
    };
    QString notice;
    if (!GvvGetRememberedVariableSetPath().isEmpty())
        notice = text("The chosen Variable Set holds no variable of this kind, or it cannot be "
                      "read.");
    else if (AppliedVariableSet())
        notice = text("The applied Variable Set holds no variable of this kind.");
    else
        notice = text("No Variable Set is applied, so there is no variable to choose. Variable "
                      "Sets are applied by the workflow server the editor works with (Edit > "
                      "Preferences).");
    // The hint names the "Select..." button, so it is added only when the window shows that
    // button.
    if (mShowSetChoice)
        notice += QLatin1Char(' ') + text("Press \"Select...\" to choose a Variable Set.");
    mNoVariablesLabel->setText(notice);
    mNoVariablesLabel->show();
}

void GvvSelectVariableWindow::LoadVariableSet() {
    LoadVariableSetFile();
    UpdateNoVariablesLabel();
}

// Leaves the tree untouched if there is no source, or if the remembered file throws or yields an
// invalid set.
void GvvSelectVariableWindow::LoadVariableSetFile() {
    const QString remembered = GvvGetRememberedVariableSetPath();
    if (!remembered.isEmpty()) {
        // A file that cannot be read leaves the list as it is, without a message.
        try {
            GvVariableSet set;
            GxfXmlPreset::ReadPresetFile(GStringFromQString(remembered, false), set);
            if (set.IsValid())
                ShowVariables(set, QString());
        } catch (const std::exception&) {
        }
        // A remembered path ends the search even when reading it failed; the applied set is not
        // used in its place.
        return;
    }
    if (const GvVariableSet* applied = AppliedVariableSet())
        ShowVariables(*applied, QString());
}

// Replaces the rows with the variables of the set that pass the result type filter. The set's name
// is shown even when no row results.
void GvvSelectVariableWindow::ShowVariables(const GvVariableSet& set, const QString& leaveOut) {
    GString setName;
    set.GetName(setName);
    mVarSetLineEdit->setText(QStringFromGString(setName));

    // Clearing also drops a selection, so SelectedVariableChanged empties the old name and
    // description and disables OK until a new row is current.
    mVariablesTree->clear();
    GTable<GString> names;
    set.GetVariableNames(mResultType, names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const QString name = QStringFromGString(names[i]);
        if (!leaveOut.isEmpty() && name == leaveOut)
            continue;
        const GvVariable& variable = set.GetVariable(names[i]);
        auto* item = new QTreeWidgetItem;
        item->setText(kVariableColumn, name);
        item->setText(kReadableNameColumn, QStringFromGString(variable.GetUserReadableName()));
        item->setData(kVariableColumn, Qt::UserRole, QStringFromGString(variable.GetDescription()));
        mVariablesTree->addTopLevelItem(item);
    }
    if (mVariablesTree->topLevelItemCount() == 0)
        return;
    // Row 0 follows the tree's sort order, not the order of names: with names b, a and an
    // ascending sort by name, a becomes current. This selects the row and thereby enables OK
    // through SelectedVariableChanged.
    mVariablesTree->setCurrentItem(mVariablesTree->topLevelItem(0));
    raise();
    activateWindow();
    mVariablesTree->setFocus(Qt::OtherFocusReason);
}

// The comparison is exact and case-sensitive, so "Size" does not find "size". Unless exactly one
// row matches, the selection made by ShowVariables stays.
void GvvSelectVariableWindow::SelectCurrentVariable(const QString& name) {
    const QList<QTreeWidgetItem*> rows =
        mVariablesTree->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive, kVariableColumn);
    if (rows.size() != 1)
        return;
    mVariablesTree->setCurrentItem(rows.first());
    mUseVariableRadio->setChecked(true);
}

// Keeps the stored name, the description and OK consistent with the selection. The name is taken
// from the name column, even if only readable names are visible.
void GvvSelectVariableWindow::SelectedVariableChanged() {
    const QList<QTreeWidgetItem*> selected = mVariablesTree->selectedItems();
    QPushButton* ok = mButtonBox->button(QDialogButtonBox::Ok);
    if (selected.size() == 1) {
        const QTreeWidgetItem* row = selected.first();
        mDescriptionEdit->setPlainText(row->data(kVariableColumn, Qt::UserRole).toString());
        mSelectedName = row->text(kVariableColumn);
        ok->setEnabled(true);
    } else {
        mSelectedName.clear();
        mDescriptionEdit->clear();
        ok->setEnabled(false);
    }
}

void GvvSelectVariableWindow::UseVariableChanged(bool use) {
    const bool single = mVariablesTree->selectedItems().size() == 1;
    // Choosing no variable needs no row, so OK is then always enabled. With an empty list, use =
    // false gives true, while use = true gives false.
    mButtonBox->button(QDialogButtonBox::Ok)->setEnabled(!use || single);
    mVariablesTree->setEnabled(use);
    mDescriptionEdit->setEnabled(use);
    mVarSetLineEdit->setEnabled(use);
    mSelectVarSetButton->setEnabled(use);
}

// A missing file manager, a cancelled choice or an empty path ends this without changing the
// remembered path or the list.
void GvvSelectVariableWindow::SelectVarSetClicked() {
    GfmFileManagerSet* files = GfmFileManagerSet::Find(FindFileType(kVariableSetFileKind));
    if (!files)
        return;
    GPathName path;
    if (!GfmvSelectFileWindow::ChooseFile(files, path, GetLocalizedString(kMsgSelectSetTitle),
                                          GString(), GString(), false, nullptr) ||
        path.IsEmpty())
        return;
    // Must precede the reload, because LoadVariableSetFile takes the path from there and not from
    // an argument. Later windows start with this file too.
    GvvSetRememberedVariableSetPath(QStringFromGPathName(path));
    LoadVariableSet();
}
