#include "ui/fix-action-panes/GMOvChangeRenameSpot.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/widgets/GMOvRenameSpotSubRule.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using RenameSpotMapping = GDict<GBuffer, GBuffer>;

constexpr int32_t kRenameSpotAddText = 492571;
constexpr int32_t kRenameSpotRemoveText = 492572;
constexpr int32_t kRenameSpotChangeText = 492573;
constexpr int32_t kRenameSpotFromHeader = 492574;
constexpr int32_t kRenameSpotToHeader = 492575;
constexpr int32_t kRenameSpotErrorTitle = 492576;
constexpr int32_t kRenameSpotErrorText = 492577;
constexpr int32_t kRenameSpotRegexText = 474190;
const char* const kRenameSpotMappingKey = "NameMapping";

// A copy of the visitor's table; anything but a table of byte strings stops the pane.
RenameSpotMapping ReadRenameRules(const GOVisitorBase* visitor) {
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(kRenameSpotMappingKey));
    const RenameSpotMapping* mapping = GetValueAs<RenameSpotMapping>(held.Get());
    if (!mapping)
        throw GSimpleException(GException::kGeneral);
    return *mapping;
}

// The name as shown: UTF-8, or the platform encoding for other bytes, with LF line ends.
QString RenameSpotShownName(const GBuffer& bytes) {
    GString text;
    DecodeUTF8OrPlatform(bytes, text);
    QString shown = QStringFromGString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

GBuffer RenameSpotUtf8(const QString& text) {
    GBuffer bytes;
    GStringFromQString(text, false).EncodeInto(bytes, GUtf8EncodingGet());
    return bytes;
}

bool RenameSpotSameBytes(const GBuffer& a, const GBuffer& b) {
    return a.Length() == b.Length() && std::equal(a.Data(), a.Data() + a.Length(), b.Data());
}

// The key a row stands for, kept with the row: a name that is not UTF-8 is shown decoded, so its
// text alone would not find it again.
GBuffer RenameSpotRowKey(const QTreeWidgetItem* row) {
    const QByteArray key = row->data(0, Qt::UserRole).toByteArray();
    return GBuffer(key.constData(), int32_t(key.size()));
}

void ShowRenameSpotDuplicateAlert() {
    GetUserMessageHandler()->ShowError(
        GStringFromQString(GetLocalizedQString(kRenameSpotErrorTitle), false),
        GStringFromQString(GetLocalizedQString(kRenameSpotErrorText), false));
}

} // namespace

GMOvChangeRenameSpot::GMOvChangeRenameSpot(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mRulesTable = new QTreeWidget(this);
    mRulesTable->setObjectName(QStringLiteral("RulesTable"));
    mRulesTable->setColumnCount(2);
    mRulesTable->setIndentation(0);
    mRulesTable->setRootIsDecorated(false);
    mRulesTable->setHeaderLabels(
        {GetLocalizedQString(kRenameSpotFromHeader), GetLocalizedQString(kRenameSpotToHeader)});
    mAddButton = new QPushButton(GetLocalizedQString(kRenameSpotAddText), this);
    mAddButton->setObjectName(QStringLiteral("AddButton"));
    mChangeButton = new QPushButton(GetLocalizedQString(kRenameSpotChangeText), this);
    mChangeButton->setObjectName(QStringLiteral("ChangeButton"));
    mRemoveButton = new QPushButton(GetLocalizedQString(kRenameSpotRemoveText), this);
    mRemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    auto* expressions =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRenameSpotRegexText), this);
    AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), expressions));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mRulesTable);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(mAddButton);
    buttons->addWidget(mChangeButton);
    buttons->addWidget(mRemoveButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(expressions);
    column->addStretch(1);

    FillTable(GBuffer());
    UpdateButtons();
    connect(mRulesTable, SIGNAL(itemSelectionChanged()), this, SLOT(RulesTableSelectionChanged()));
    connect(mRulesTable, SIGNAL(itemDoubleClicked(QTreeWidgetItem*, int)), this,
            SLOT(ChangeButtonClicked()));
    connect(mRemoveButton, SIGNAL(clicked()), this, SLOT(RemoveButtonClicked()));
    connect(mChangeButton, SIGNAL(clicked()), this, SLOT(ChangeButtonClicked()));
    connect(mAddButton, SIGNAL(clicked()), this, SLOT(AddButtonClicked()));
}

GMOvChangeRenameSpot::~GMOvChangeRenameSpot() = default;

void GMOvChangeRenameSpot::FillTable(const GBuffer& selectName) {
    const RenameSpotMapping rules = ReadRenameRules(GetVisitor());
    QTreeWidgetItem* selected = nullptr;
    {
        const QSignalBlocker blocker(mRulesTable);
        mRulesTable->clear();
        for (int32_t slot = rules.Next(0); slot >= 0; slot = rules.Next(slot + 1)) {
            auto* row = new QTreeWidgetItem(mRulesTable);
            row->setText(0, RenameSpotShownName(rules.KeyAt(slot)));
            row->setText(1, RenameSpotShownName(rules.ValueAt(slot)));
            const GBuffer& key = rules.KeyAt(slot);
            row->setData(0, Qt::UserRole, QByteArray(key.Data(), int(key.Length())));
            if (selectName.Length() > 0 && RenameSpotSameBytes(selectName, rules.KeyAt(slot)))
                selected = row;
        }
    }
    if (selected)
        mRulesTable->setCurrentItem(selected);
    updateGeometry();
}

void GMOvChangeRenameSpot::UpdateButtons() {
    const int row = mRulesTable->indexOfTopLevelItem(mRulesTable->currentItem());
    const bool current = row >= 0 && row < mRulesTable->topLevelItemCount();
    mRemoveButton->setEnabled(current);
    mChangeButton->setEnabled(current);
}

namespace {

void WriteRenameRules(GMOvVisitorPane* pane, const RenameSpotMapping& rules) {
    pane->GetVisitor()->SetSetting(
        GBuffer(kRenameSpotMappingKey),
        GSharedObject<GValueImp>(new GConcreteValueImp<RenameSpotMapping>(rules)));
    pane->CommitVisitorSettings();
}

} // namespace

void GMOvChangeRenameSpot::AddButtonClicked() {
    const GMOvRenameSpotRule edited = GMOvRenameSpotSubRule::EditRule(GMOvRenameSpotRule());
    if (edited.mFrom.Length() == 0 || edited.mTo.Length() == 0)
        return;
    RenameSpotMapping rules = ReadRenameRules(GetVisitor());
    if (rules.Find(edited.mFrom)) {
        ShowRenameSpotDuplicateAlert();
        return;
    }
    rules.Set(edited.mFrom, edited.mTo);
    WriteRenameRules(this, rules);
    FillTable(edited.mFrom);
    UpdateButtons();
}

void GMOvChangeRenameSpot::ChangeButtonClicked() {
    QTreeWidgetItem* current = mRulesTable->currentItem();
    if (!current)
        return;
    GMOvRenameSpotRule old;
    old.mFrom = RenameSpotUtf8(current->text(0));
    old.mTo = RenameSpotUtf8(current->text(1));
    const GMOvRenameSpotRule edited = GMOvRenameSpotSubRule::EditRule(old);
    if (edited.mFrom.Length() == 0 || edited.mTo.Length() == 0)
        return;
    RenameSpotMapping rules = ReadRenameRules(GetVisitor());
    if (!RenameSpotSameBytes(edited.mFrom, old.mFrom) && rules.Find(edited.mFrom)) {
        ShowRenameSpotDuplicateAlert();
        return;
    }
    const GBuffer oldKey = RenameSpotRowKey(current);
    if (rules.Find(oldKey)) {
        rules.Remove(oldKey);
        rules.Set(edited.mFrom, edited.mTo);
        WriteRenameRules(this, rules);
        FillTable(edited.mFrom);
    }
    UpdateButtons();
}

void GMOvChangeRenameSpot::RemoveButtonClicked() {
    RenameSpotMapping rules = ReadRenameRules(GetVisitor());
    const int row = mRulesTable->indexOfTopLevelItem(mRulesTable->currentItem());
    if (row >= 0 && row < mRulesTable->topLevelItemCount())
        rules.Remove(RenameSpotRowKey(mRulesTable->topLevelItem(row)));
    WriteRenameRules(this, rules);
    FillTable(GBuffer());
    if (row >= 0 && row < rules.Count())
        mRulesTable->setCurrentItem(mRulesTable->topLevelItem(row));
    UpdateButtons();
}

void GMOvChangeRenameSpot::RulesTableSelectionChanged() {
    UpdateButtons();
}
