/*
 * Shows one variable of the tool's set in a form and writes each edit straight back to the set,
 * with mName as the key. The constructor fills the lists, reads the variable and only then
 * connects the slots. Source type, result type and unit depend on each other: a change of either
 * type is stored first, then the unit field is shown or hidden, then the result types are listed
 * anew. Values the lists do not know stay visible as extra entries until another is chosen.
 * Renames come back through the set's notification, which updates mName.
 */
#include "ui/variableviews/GvvVariableDefinitionPane.h"

#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "ui/GQUIMessageText.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/GvvVariablePluginRegistry.h"
#include "ui/variableviews/GvvPlainText.h"
#include "variables/GvException.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"
#include "variables/GvVariableTypes.h"
#include "variables/GvvResultTypeChecks.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace {

constexpr int32_t kGvvVariableDefinitionPaneNameText = 4400021;
constexpr int32_t kGvvVariableDefinitionPaneDescriptionText = 4400022;
constexpr int32_t kTypeText = 4400027;
constexpr int32_t kUserReadableNameText = 4400028;
constexpr int32_t kUnitText = 4400058;
constexpr int32_t kErrorTitle = 4400050;
constexpr int32_t kNameUsedText = 4400051;
// The unit's index in the core table is added to this, so unit 6 reads text 1306.
constexpr int32_t kFirstUnitText = 1300;
constexpr int32_t kLengthResult = 1;
// Marks the entries shown with the problem icon, which may have no image.
constexpr int kProblemRole = Qt::UserRole + 1;
// The units in the order the list shows them (indexes of the core's unit table).
constexpr int32_t kUnitDisplayOrder[] = {0, 1, 2, 6, 4, 3, 5};

QLabel* NewLabel(const char* object, int32_t textId, QWidget* parent) {
    auto* label = new QLabel(GetLocalizedQString(textId), parent);
    label->setObjectName(QString::fromLatin1(object));
    return label;
}

// Changes a copy of the widget's own palette, so its other colours stay. The disabled group is
// included to keep the field white in that state too.
void WhiteBase(QWidget* widget) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::white);
    widget->setPalette(palette);
}

} // namespace

GvvVariableDefinitionPane::GvvVariableDefinitionPane(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                                     const GString& name, QWidget* parent)
    : QWidget(parent), mTool(tool), mName(name),
      mProblemIcon(GetArtworkIcon(QStringLiteral("Variable_Error.png"))),
      mNameEdit(new QLineEdit(this)), mUserReadableNameEdit(new QLineEdit(this)),
      mSourceTypeCombo(new QComboBox(this)), mResultTypeCombo(new QComboBox(this)),
      mUnitLabel(NewLabel("mUnitLabel", kUnitText, this)), mUnitCombo(new QComboBox(this)),
      mDescriptionEdit(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("GvvVariableDefinitionPane"));
    // With Maximum the size hint is the upper limit of the height, so the pane does not take up
    // spare vertical space.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    const QMargins margins = form->contentsMargins();
    form->setContentsMargins(0, 0, 0, margins.bottom());
    mNameEdit->setObjectName(QStringLiteral("mNameEdit"));
    mUserReadableNameEdit->setObjectName(QStringLiteral("mUserReadableNameEdit"));
    mSourceTypeCombo->setObjectName(QStringLiteral("mSourceTypeCombo"));
    mResultTypeCombo->setObjectName(QStringLiteral("mResultTypeCombo"));
    mUnitCombo->setObjectName(QStringLiteral("mUnitCombo"));
    mUnitCombo->setMinimumWidth(75);
    mDescriptionEdit->setObjectName(QStringLiteral("mDescriptionEdit"));
    mDescriptionEdit->setMaximumHeight(90);
    WhiteBase(mDescriptionEdit);
    auto* typeLayout = new QHBoxLayout();
    typeLayout->setObjectName(QStringLiteral("mTypeLayout"));
    typeLayout->addWidget(mSourceTypeCombo);
    typeLayout->addWidget(mResultTypeCombo);
    typeLayout->addWidget(mUnitLabel);
    typeLayout->addWidget(mUnitCombo);
    form->addRow(NewLabel("mNameLabel", kGvvVariableDefinitionPaneNameText, this), mNameEdit);
    form->addRow(NewLabel("mUserReadableNameLabel", kUserReadableNameText, this),
                 mUserReadableNameEdit);
    form->addRow(NewLabel("mTypeLabel", kTypeText, this), typeLayout);
    QLabel* description = NewLabel("mDescriptionLabel", kGvvVariableDefinitionPaneDescriptionText, this);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->addRow(description, mDescriptionEdit);

    const GTable<GName>& types = GetRegisteredVariableTypes();
    // The type name goes in as item data. An entry without data stands for a source type that is
    // not registered; the slots tell the two apart by that.
    for (int32_t i = 0; i < types.GetCount(); ++i)
        mSourceTypeCombo->addItem(GetVariablePluginName(types[i]), QStringFromGName(types[i]));
    // Rows do not match unit indices: row 3 shows unit 6. Lookups therefore go by the abbreviation
    // in the item data.
    for (int32_t unit : kUnitDisplayOrder)
        mUnitCombo->addItem(GetLocalizedQString(kFirstUnitText + unit),
                            QStringFromGString(GetUnitAbbreviation(unit)));
    mUnitLabel->hide();
    mUnitCombo->hide();

    ReadVariable(mTool->GetVariableSet().GetVariable(mName));

    // Connected after the fill: the first item added to an empty combo box becomes current, and a
    // connected slot would write that type or unit into the variable. The name waits for
    // editingFinished, so a half-typed name does not rename anything, while the other fields store
    // each change.
    connect(mNameEdit, &QLineEdit::editingFinished, this, &GvvVariableDefinitionPane::NameChanged);
    connect(mUserReadableNameEdit, &QLineEdit::textChanged, this,
            &GvvVariableDefinitionPane::UserReadableNameChanged);
    connect(mResultTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GvvVariableDefinitionPane::VariableResultTypeChanged);
    connect(mSourceTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GvvVariableDefinitionPane::VariableSourceTypeChanged);
    connect(mDescriptionEdit, &QPlainTextEdit::textChanged, this,
            &GvvVariableDefinitionPane::DescriptionChanged);
    connect(mUnitCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GvvVariableDefinitionPane::VariableDefaultUnitChanged);
    // The cast picks the subject base that reports pairs of names, which is how renames arrive.
    static_cast<GSubjectT<GString, GString>&>(mTool->GetVariableSet()).Attach(this, 0);
}

GvvVariableDefinitionPane::~GvvVariableDefinitionPane() = default;

// Fills all fields from the variable. The blockers last to the end of the method; without them
// each value set here would run its slot and be written back to the set.
void GvvVariableDefinitionPane::ReadVariable(const GvVariable& variable) {
    GQUISignalBlocker blockName(mNameEdit);
    GQUISignalBlocker blockReadable(mUserReadableNameEdit);
    GQUISignalBlocker blockDescription(mDescriptionEdit);
    GQUISignalBlocker blockSource(mSourceTypeCombo);
    GQUISignalBlocker blockResult(mResultTypeCombo);
    GQUISignalBlocker blockUnit(mUnitCombo);
    // Names and descriptions come from files: shown as plain text.
    mNameEdit->setText(QStringFromGString(variable.Name));
    mUserReadableNameEdit->setText(QStringFromGString(variable.GetUserReadableName()));
    const QString description = QStringFromGString(variable.GetDescription());
    mDescriptionEdit->setPlainText(description);
    mDescriptionEdit->setToolTip(PlainToolTip(WrapMessageText(description)));

    const int found =
        mSourceTypeCombo->findData(QStringFromGName(variable.SourceType), Qt::UserRole,
                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        mResultTypeCombo->setEnabled(true);
        mSourceTypeCombo->setCurrentIndex(found);
    } else {
        // An unregistered source type gets an entry without data if it has a text, otherwise no
        // selection. The result type cannot be edited in either case.
        mResultTypeCombo->setEnabled(false);
        const int32_t nameId = GvVariableTypes::GetTypeNameId(variable.SourceType);
        if (nameId != 0) {
            mSourceTypeCombo->addItem(GetLocalizedQString(nameId));
            mSourceTypeCombo->setCurrentIndex(mSourceTypeCombo->count() - 1);
        } else {
            mSourceTypeCombo->setCurrentIndex(-1);
        }
    }
    // Must follow the choice of the source type, which decides the result types on offer.
    FillResultTypes(variable.GetResultType());

    // A problem unit is appended as the last row, so a look at that row finds one left by an
    // earlier read. It has to go before the search, or it could be matched as if it were a listed
    // unit.
    const int last = mUnitCombo->count() - 1;
    if (last >= 0 && mUnitCombo->itemData(last, kProblemRole).toBool())
        mUnitCombo->removeItem(last);
    const QString unit = QStringFromGString(variable.DefaultUnit);
    const int unitIndex =
        mUnitCombo->findData(unit, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (unitIndex >= 0) {
        mUnitCombo->setCurrentIndex(unitIndex);
    } else if (!unit.isEmpty()) {
        // An unlisted unit serves as both label and data, so choosing it again stores the same
        // text. After the seven listed units it lands in row 7.
        mUnitCombo->addItem(mProblemIcon, unit, unit);
        mUnitCombo->setItemData(mUnitCombo->count() - 1, true, kProblemRole);
        mUnitCombo->setCurrentIndex(mUnitCombo->count() - 1);
    } else {
        // An empty unit shows as row 0, which is unit 0.
        mUnitCombo->setCurrentIndex(0);
    }
    UpdateUnitVisibility();
}

// Brings the list in line with the source type without clearing it. Rows stay in ascending order
// of type, and position points at the row where the next type belongs. With rows 0, 1, 2, a source
// that supports 0 and 2, and 2 chosen: 0 stays, 1 is removed, 2 is then found at position 1, and 3
// and 4 are not added. Had 1 been chosen, it would stay with the problem icon.
void GvvVariableDefinitionPane::FillResultTypes(int32_t resultType) {
    GQUISignalBlocker block(mResultTypeCombo);
    const int source = mSourceTypeCombo->currentIndex();
    const QVariant sourceData = source >= 0 ? mSourceTypeCombo->itemData(source) : QVariant();
    const GName sourceType =
        sourceData.isValid() ? GNameFromQString(sourceData.toString()) : GName();
    // -1 asks to keep the current choice, which is read before rows move. With no choice it stays
    // -1 and nothing gets selected below.
    if (resultType == -1) {
        const int current = mResultTypeCombo->currentIndex();
        resultType = current >= 0 ? mResultTypeCombo->itemData(current).toInt() : -1;
    }
    int position = 0;
    for (int32_t type = 0; type <= 4; ++type) {
        const bool present = position < mResultTypeCombo->count() &&
                             mResultTypeCombo->itemData(position).toInt() == type;
        // Without a registered source type there is nothing to ask, so all five types count as
        // supported.
        const bool supported = !sourceData.isValid() || SupportsResultType(sourceType, type);
        if (supported || type == resultType) {
            if (!present)
                mResultTypeCombo->insertItem(position, QStringFromGString(GetResultTypeName(type)),
                                             type);
            mResultTypeCombo->setItemIcon(position, supported ? QIcon() : mProblemIcon);
            mResultTypeCombo->setItemData(position, !supported, kProblemRole);
            ++position;
        } else if (present) {
            mResultTypeCombo->removeItem(position);
        }
    }
    // Looked up by type, since insertions and removals above may have moved its row.
    mResultTypeCombo->setCurrentIndex(mResultTypeCombo->findData(resultType));
}

// Shows the unit just for a Length variable whose source type uses units, and keeps the stored
// default unit in step with that.
void GvvVariableDefinitionPane::UpdateUnitVisibility() {
    const GSmartPtr<GvVariable> variable = mTool->GetVariableSet().GetVariableHandle(mName);
    const bool show = !variable.IsNull() && variable->GetResultType() == kLengthResult &&
                      UsesUnit(variable->SourceType);
    // An unchanged state ends here and leaves the stored unit as it is. During construction
    // isVisible() is false, so a variable that needs the unit passes on to show it.
    if (show == mUnitCombo->isVisible())
        return;
    mUnitLabel->setVisible(show);
    mUnitCombo->setVisible(show);
    // Hiding stores unit 0, but the combo box keeps its choice. Going from Length to Number and
    // back therefore stores the chosen unit again.
    const QString unit =
        show ? mUnitCombo->currentData().toString() : QStringFromGString(GetUnitAbbreviation(0));
    mTool->GetVariableSet().SetDefaultUnit(mName, GStringFromQString(unit, false));
}

void GvvVariableDefinitionPane::NameChanged() {
    const GString text = GStringFromQString(mNameEdit->text(), false);
    // Also reached when editing ends without a change, for instance when the field just loses
    // focus.
    if (text == mName)
        return;
    GvVariableSet& set = mTool->GetVariableSet();
    if (set.HasVariable(text)) {
        QString message = GetLocalizedQString(kNameUsedText);
        message.replace(QStringLiteral("%1"), mNameEdit->text());
        QMessageBox box(QMessageBox::Critical, GetLocalizedQString(kErrorTitle), message,
                        QMessageBox::Ok, this);
        // The message contains the typed name; as plain text, markup in it is shown literally.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        GQUISignalBlocker block(mNameEdit);
        // mName has not changed, so it still holds the name to go back to.
        mNameEdit->setText(QStringFromGString(mName));
        return;
    }
    // A copy, because Update assigns to mName when the rename is reported, which can happen while
    // RenameVariable is still using its argument.
    const GString oldName = mName;
    try {
        // The rename notification brings the name the set settled on.
        set.RenameVariable(oldName, text);
    } catch (const GvException&) {
    }
}

void GvvVariableDefinitionPane::UserReadableNameChanged(const QString& inUserReadableName) {
    mTool->GetVariableSet().SetUserReadableName(mName,
                                                GStringFromQString(inUserReadableName, false));
}

void GvvVariableDefinitionPane::DescriptionChanged() {
    const QString text = mDescriptionEdit->toPlainText();
    mTool->GetVariableSet().SetDescription(mName, GStringFromQString(text, false));
    mDescriptionEdit->setToolTip(PlainToolTip(WrapMessageText(text)));
}

// The type is stored first because UpdateUnitVisibility reads it from the set. Refilling last
// drops a problem type that was listed only for being chosen: if the source supports just 0 and 3
// was shown, picking 0 removes 3.
void GvvVariableDefinitionPane::VariableResultTypeChanged(int inIndex) {
    const int32_t type = inIndex >= 0 ? mResultTypeCombo->itemData(inIndex).toInt() : -1;
    mTool->GetVariableSet().SetResultType(mName, type);
    UpdateUnitVisibility();
    FillResultTypes(-1);
}

void GvvVariableDefinitionPane::VariableSourceTypeChanged(int inIndex) {
    // Stays in force when no row is selected, so an index of -1 stores the invalid source type.
    GName type(kGvSourceTypeInvalid);
    if (inIndex >= 0) {
        const QVariant data = mSourceTypeCombo->itemData(inIndex);
        type = data.isValid() ? GNameFromQString(data.toString()) : GName(kGvSourceTypeInvalid);
        mResultTypeCombo->setEnabled(data.isValid());
        // The entry without data stands last and goes once another is picked: with four registered
        // types, choosing row 1 removes row 4.
        const int last = mSourceTypeCombo->count() - 1;
        if (inIndex != last && !mSourceTypeCombo->itemData(last).isValid()) {
            GQUISignalBlocker block(mSourceTypeCombo);
            mSourceTypeCombo->removeItem(last);
        }
    }
    // An entry without data carries no type name to store, so choosing it leaves the variable's
    // source type as it is.
    if (!(inIndex >= 0 && !mSourceTypeCombo->itemData(inIndex).isValid()))
        mTool->GetVariableSet().SetSourceType(mName, type);
    UpdateUnitVisibility();
    // Reads the new source from the combo box. A result type it does not support stays selected,
    // now with the problem icon.
    FillResultTypes(-1);
}

void GvvVariableDefinitionPane::VariableDefaultUnitChanged(int inIndex) {
    if (inIndex < 0)
        return;
    mTool->GetVariableSet().SetDefaultUnit(
        mName, GStringFromQString(mUnitCombo->itemData(inIndex).toString(), false));
    // A problem unit is dropped as soon as a listed one is chosen. While it is itself the choice,
    // inIndex equals last and it stays.
    const int last = mUnitCombo->count() - 1;
    if (inIndex < last && mUnitCombo->itemData(last, kProblemRole).toBool()) {
        GQUISignalBlocker block(mUnitCombo);
        mUnitCombo->removeItem(last);
    }
}

void GvvVariableDefinitionPane::Update(GSubjectT<GString, GString>*, int32_t code,
                                       const GString& oldName, const GString& newName) {
    // Renames of other variables and reports with other codes are passed over.
    if (code != GvVariableSet::kRenamed || oldName != mName || newName == mName)
        return;
    // Must follow the rename at once: the slots use mName as the key, and the old name no longer
    // leads to this variable.
    mName = newName;
    GQUISignalBlocker block(mNameEdit);
    mNameEdit->setText(QStringFromGString(newName));
}
