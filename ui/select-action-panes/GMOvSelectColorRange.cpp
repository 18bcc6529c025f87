/*
 * Edits a colour range per component and shows just the controls that fit the chosen colour space.
 * LoadFromVisitor fills the pane from the settings and ends in UpdateControls, which shows or
 * hides rows and loads the ranges; user edits go the other way, through slots that write and
 * commit. Handlers cover the converted-values box and the spot-colour settings, and the pane does
 * the rest itself. Signal blockers keep loading from writing back, and mUpdating keeps variable
 * changes from starting another load. The pane uses its visitor without a null test, so it needs
 * one.
 */
#include "ui/select-action-panes/GMOvSelectColorRange.h"

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

namespace {

constexpr int32_t kSelectColorRangeSelect = 450600;
constexpr int32_t kSelectColorRangeFill = 450601;
constexpr int32_t kSelectColorRangeStroke = 450602;
constexpr int32_t kSelectColorRangeSpace = 450603;
constexpr int32_t kSelectColorRangeFrom = 450604;
constexpr int32_t kSelectColorRangeTo = 450605;
constexpr int32_t kSelectColorRangeConverted = 450606;
constexpr int32_t kSelectColorRangePercent = 471216;
constexpr int32_t kSelectColorRangeSelectAll = 471120;
constexpr int32_t kSelectColorRangeSelectByName = 471121;
constexpr int32_t kSelectColorRangeAllowSpots = 5203460;
constexpr int32_t kSelectColorRangeWrongType = 2450;
constexpr int kSelectColorRangeFieldWidth = 80;

// These codes are what the setting stores, so they have to stay as they are even if the popup
// items are rearranged.
constexpr int32_t kSelectColorRangeGray = 520;
constexpr int32_t kSelectColorRangeRGB = 513;
constexpr int32_t kSelectColorRangeCMYK = 514;
constexpr int32_t kSelectColorRangeSeparation = 32;
constexpr int32_t kSelectColorRangeDeviceN = 64;
constexpr int32_t kSelectColorRangeCalGray = 1032;
constexpr int32_t kSelectColorRangeCalRGB = 1025;

// The combo box's items: text and stored colour-space code.
const struct {
    int32_t text;
    int32_t code;
} kSelectColorRangeSpaces[] = {
    {440255, kSelectColorRangeGray},    {440251, kSelectColorRangeRGB},
    {440252, kSelectColorRangeCMYK},    {440253, kSelectColorRangeSeparation},
    {440254, kSelectColorRangeDeviceN}, {472617, kSelectColorRangeCalGray},
    {472618, kSelectColorRangeCalRGB}};
// Must equal the number of entries in the table above, since the index search and the popup slot
// both use it as their bound.
constexpr int kSelectColorRangeSpaceCount = 7;

// The search starts at 1 because entry 0, gray, is also the fallback. Code 514 gives 2, while 520
// and an unlisted code both give 0, so gray has to remain the first entry.
int SelectColorRangeIndexOf(int32_t code) {
    for (int i = 1; i < kSelectColorRangeSpaceCount; ++i) {
        if (kSelectColorRangeSpaces[i].code == code)
            return i;
    }
    return 0;
}

// Rows count from 0 but keys from 1: prefix "RangeFrom" with row 0 gives "RangeFrom1".
GBuffer SelectColorRangeKey(const char* prefix, int row) {
    return GBuffer((std::string(prefix) + std::to_string(row + 1)).c_str());
}

// The variable support of a range field: off while its row is hidden, else the pane's switch.
void SelectColorRangeVariables(GMOvMutatorColorLineEdit* edit, bool off) {
    edit->SetVariablesDisabled(off);
    edit->ApplyVariablesEnabled(!off && edit->GetEnablerState());
}

} // namespace

GMOvSelectColorRange::GMOvSelectColorRange(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Created ahead of the pane's main layout because AddComponentRow places widgets in it; it
    // gets its owner later, when it is added to the column.
    mRangeGrid = new QGridLayout;
    mRangeGrid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kRows; ++i)
        AddComponentRow(i);
    // Runs after the loop that creates the edits, since BindRangeEdit needs an existing field.
    for (int i = 0; i < kRows; ++i)
        BindRangeEdit(mRowWidgets[i].from, SelectColorRangeKey("RangeFrom", i));
    for (int i = 0; i < kRows; ++i)
        BindRangeEdit(mRowWidgets[i].to, SelectColorRangeKey("RangeTo", i));
    // The row widgets take columns 0 to 6, so the empty column 7 absorbs the spare width and the
    // fields stay together.
    mRangeGrid->setColumnStretch(7, 1);

    auto* column = new QVBoxLayout(this);
    auto* selectGrid = new QGridLayout;
    selectGrid->setContentsMargins(0, 0, 0, 0);
    mFill = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectColorRangeFill), this);
    mFill->setObjectName(QStringLiteral("FillColor"));
    mStroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectColorRangeStroke), this);
    mStroke->setObjectName(QStringLiteral("StrokeColor"));
    selectGrid->addWidget(new QLabel(GetLocalizedQString(kSelectColorRangeSelect), this), 0, 0);
    selectGrid->addWidget(mFill, 0, 1);
    selectGrid->addWidget(mStroke, 1, 1);
    selectGrid->setColumnStretch(2, 1);
    column->addLayout(selectGrid);

    auto* spaceRow = new QHBoxLayout;
    spaceRow->addWidget(new QLabel(GetLocalizedQString(kSelectColorRangeSpace), this));
    mColorSpace = new QComboBox(this);
    mColorSpace->setObjectName(QStringLiteral("ColorSpaceType"));
    // Items are added in table order, which makes the popup index an index into the table as well.
    for (const auto& space : kSelectColorRangeSpaces)
        mColorSpace->addItem(GetLocalizedQString(space.text));
    spaceRow->addWidget(mColorSpace);
    spaceRow->addStretch();
    column->addLayout(spaceRow);

    mConverted = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectColorRangeConverted), this);
    column->addWidget(mConverted);
    column->addLayout(mRangeGrid);

    // Holds the spot-colour controls so that one call can hide them together. The two radio
    // buttons share it as parent, which also makes them exclusive.
    mSpotSection = new QWidget(this);
    mSpotSection->setObjectName(QStringLiteral("SpotSection"));
    auto* spotGrid = new QGridLayout(mSpotSection);
    spotGrid->setContentsMargins(0, 0, 0, 0);
    mSelectAll = new QRadioButton(GetLocalizedQString(kSelectColorRangeSelectAll), mSpotSection);
    mSelectByName =
        new QRadioButton(GetLocalizedQString(kSelectColorRangeSelectByName), mSpotSection);
    mColorantName = new GvvLineEditWithVariable(mSpotSection);
    spotGrid->addWidget(mSelectAll, 0, 0);
    spotGrid->addWidget(mSelectByName, 1, 0);
    spotGrid->addWidget(mColorantName, 1, 1);
    spotGrid->setColumnStretch(2, 1);
    column->addWidget(mSpotSection);

    mAllowSpots =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectColorRangeAllowSpots), this);
    column->addWidget(mAllowSpots);
    column->addStretch(1);

    // Handlers are used where one control matches one setting. Fill and stroke share a setting,
    // and the ranges limit each other, so those are handled by the slots below.
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckConvertedValues"), mConverted));
    GDict<QAbstractButton*, bool> spots;
    spots.Set(mSelectAll, true);
    spots.Set(mSelectByName, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("SelectAllSpotColors"), spots));
    AddHandler(new GalvDataEntryHandler(GBuffer("ColorantName"), mColorantName));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AllowSpotColorsInDeviceN"), mAllowSpots));
    mSelectAll->setObjectName(QStringLiteral("SelectAllSpotColors#0"));
    mSelectByName->setObjectName(QStringLiteral("SelectAllSpotColors#1"));

    // Loading comes before the connections, so the first display writes nothing. The name field's
    // state is set by hand for the same reason: no toggle reaches the pane yet.
    LoadFromVisitor();
    UpdateNameEnabling();

    for (const Row& row : mRowWidgets) {
        connect(row.from, SIGNAL(valueChanged(double)), this, SLOT(RangeChanged()));
        connect(row.to, SIGNAL(valueChanged(double)), this, SLOT(RangeChanged()));
    }
    connect(mFill, SIGNAL(stateChanged(int)), this, SLOT(FillColorCheckBoxClicked(int)));
    connect(mStroke, SIGNAL(stateChanged(int)), this, SLOT(StrokeColorCheckBoxClicked(int)));
    connect(mColorSpace, SIGNAL(currentIndexChanged(int)), this,
            SLOT(ColorSpacePopupMenuSelectionChanged(int)));
    // These slots just enable or disable the name field; storing the choice is the radio button
    // handler's task.
    connect(mSelectAll, SIGNAL(toggled(bool)), this, SLOT(SelectAllRadioButtonClicked(bool)));
    connect(mSelectByName, SIGNAL(toggled(bool)), this, SLOT(SelectByNameRadioButtonClicked(bool)));
    // Attached last, when all the widgets exist, because a notification makes Changed reload the
    // complete pane.
    GQUIPreferenceBridge::Instance().Attach(this, 0);
}

GMOvSelectColorRange::~GMOvSelectColorRange() {
    // Without this the bridge would go on notifying a pane that has been destroyed.
    GQUIPreferenceBridge::Instance().Detach(this);
}

// The number of names returned decides how many range rows are visible. An unknown code gives an
// empty list, which hides all rows.
QStringList GMOvSelectColorRange::ColorComponentNames(int32_t colorSpaceCode) {
    QStringList names;
    const auto add = [&names](int32_t first, int count) {
        for (int i = 0; i < count; ++i)
            names << GetLocalizedQString(first + i);
    };
    switch (colorSpaceCode) {
    case kSelectColorRangeGray:
    case kSelectColorRangeCalGray:
        add(440250, 1);
        break;
    case kSelectColorRangeRGB:
    case kSelectColorRangeCalRGB:
        // Three consecutive texts, 440351 to 440353, one per component.
        add(440351, 3);
        break;
    case kSelectColorRangeCMYK:
    // DeviceN shares the four CMYK names, 440354 to 440357, and so gets four rows too.
    case kSelectColorRangeDeviceN:
        add(440354, 4);
        break;
    case kSelectColorRangeSeparation:
        add(440257, 1);
        break;
    default:
        break;
    }
    return names;
}

void GMOvSelectColorRange::AddComponentRow(int index) {
    Row& row = mRowWidgets[index];
    row.name = new QLabel(this);
    row.name->setObjectName(QStringLiteral("ComponentName%1").arg(index + 1));
    row.from = new GMOvMutatorColorLineEdit(this);
    // Matches the setting key of the field, which also counts from 1.
    row.from->setObjectName(QStringLiteral("RangeFrom%1").arg(index + 1));
    row.to = new GMOvMutatorColorLineEdit(this);
    row.to->setObjectName(QStringLiteral("RangeTo%1").arg(index + 1));
    for (GMOvMutatorColorLineEdit* edit : {row.from, row.to}) {
        edit->setFixedWidth(kSelectColorRangeFieldWidth);
        // A starting limit. Once ranges are loaded, ConstrainRanges lowers the maximum of the
        // "from" field to the "to" value.
        edit->SetMaximum(100);
    }
    row.units[0] = new QLabel(this);
    row.units[1] = new QLabel(this);
    auto* fromLabel = new QLabel(GetLocalizedQString(kSelectColorRangeFrom), this);
    auto* toLabel = new QLabel(GetLocalizedQString(kSelectColorRangeTo), this);
    // In grid order: name, "from" label, field, percent, "to" label, field, percent.
    QWidget* columns[7] = {row.name, fromLabel, row.from,    row.units[0],
                           toLabel,  row.to,    row.units[1]};
    for (int c = 0; c < 7; ++c)
        mRangeGrid->addWidget(columns[c], index, c);
    // Kept just so that UpdateControls can show and hide the two labels along with the rest of the
    // row.
    row.widgets[0] = fromLabel;
    row.widgets[1] = toLabel;
}

// Range fields have no handler, so their variable support is set up here. A setting of a type that
// can't be bound gets neither an enabler nor a variable name.
void GMOvSelectColorRange::BindRangeEdit(GMOvMutatorColorLineEdit* edit, const GBuffer& key) {
    const GSharedObject<GValueImp> held = GetVisitor()->GetSetting(key);
    if (!held.IsNull() && GOVisitorBase::IsBindableType(held->GetType())) {
        edit->SetEnabler(this);
        GName name;
        name.Assign(key);
        // Find gives null when no variable is bound to this key, and the field then keeps its
        // plain number. The name is set before the signals are connected, so restoring it triggers
        // no slot.
        if (const GString* variable = GetVisitor()->GetVariableBindings().Find(name))
            edit->SetVariable(QStringFromGString(*variable));
        connect(edit, SIGNAL(VariableChanged(const QString&)), this,
                SLOT(VariableNeedsUpdate(const QString&)));
    }
    // Connected for bindable and other fields alike, and after VariableNeedsUpdate: Qt calls slots
    // in the order of connection, so the reload sees the settings as that slot left them.
    connect(edit, SIGNAL(VariableChanged(const QString&)), this, SLOT(HandleVariableChanged()));
}

// The base class is asked first; the range fields are then searched here because they have no
// handler. The "to" field of row 2, for example, yields "RangeTo3".
bool GMOvSelectColorRange::KeyForSender(const QObject* sender, GBuffer& key) const {
    if (GMOvVisitorPane::KeyForSender(sender, key))
        return true;
    for (int i = 0; i < kRows; ++i) {
        if (sender == mRowWidgets[i].from) {
            key = SelectColorRangeKey("RangeFrom", i);
            return true;
        }
        if (sender == mRowWidgets[i].to) {
            key = SelectColorRangeKey("RangeTo", i);
            return true;
        }
    }
    return false;
}

// Reacts to the preference bridge alone; a notification from another subject changes nothing here.
void GMOvSelectColorRange::Changed(GSubjectT<>* subject) {
    if (subject == &GQUIPreferenceBridge::Instance())
        LoadFromVisitor();
}

// Returns the stored number or throws when the value isn't an int32_t, so callers never have to
// deal with a default.
int32_t GMOvSelectColorRange::ReadLong(const char* key) const {
    const GSharedObject<GValueImp> held = GetVisitor()->GetSetting(GBuffer(key));
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    if (!value)
        throw GSimpleException(kSelectColorRangeWrongType);
    return *value;
}

// Bit 1 of CheckWhat stands for fill and bit 2 for stroke, so 3 ticks both boxes.
void GMOvSelectColorRange::LoadFromVisitor() {
    const int32_t checkWhat = ReadLong("CheckWhat");
    {
        // On a reload the slots are connected. Unblocked, ticking one box would run its slot while
        // the other still shows the old state, and that mix would be stored.
        const GQUISignalBlocker fillBlocker(mFill);
        const GQUISignalBlocker strokeBlocker(mStroke);
        mFill->setChecked((checkWhat & 1) != 0);
        mStroke->setChecked((checkWhat & 2) != 0);
    }
    {
        const GQUISignalBlocker blocker(mColorSpace);
        mColorSpace->setCurrentIndex(SelectColorRangeIndexOf(ReadLong("ColorSpaceType")));
    }
    // UpdateControls takes the colour space from the setting, not from the popup, so it needs no
    // value passed to it.
    UpdateControls();
}

void GMOvSelectColorRange::UpdateControls() {
    const int32_t code = ReadLong("ColorSpaceType");
    const QStringList names = ColorComponentNames(code);
    // Rows beyond the last name keep their old text, which doesn't show because they are hidden
    // below.
    for (int i = 0; i < kRows && i < names.size(); ++i)
        mRowWidgets[i].name->setText(names[i]);
    // The previous value is put back at the end, so a nested call can't clear the flag while an
    // outer one is still running. HandleVariableChanged returns at once while it is set.
    const bool updating = mUpdating;
    mUpdating = true;
    for (int i = 0; i < kRows; ++i) {
        const Row& row = mRowWidgets[i];
        // With three names, rows 0 to 2 are shown and any later row is hidden.
        const bool shown = names.size() > i;
        for (QWidget* widget :
             {static_cast<QWidget*>(row.name), row.widgets[0], static_cast<QWidget*>(row.from),
              static_cast<QWidget*>(row.units[0]), row.widgets[1], static_cast<QWidget*>(row.to),
              static_cast<QWidget*>(row.units[1])})
            widget->setVisible(shown);
        // A hidden field must not take part in variable editing, so its support is switched off
        // with its row and restored when the row returns.
        SelectColorRangeVariables(row.from, !shown);
        SelectColorRangeVariables(row.to, !shown);
    }
    mSpotSection->setVisible(code == kSelectColorRangeSeparation);
    // The colorant name follows the same rule as the range fields: variables are off while its
    // section is hidden.
    mColorantName->SetVariablesDisabled(code != kSelectColorRangeSeparation);
    mColorantName->ApplyVariablesEnabled(code == kSelectColorRangeSeparation &&
                                         mColorantName->GetEnablerState());
    // The converted-values box applies to plain gray, RGB and CMYK; the two calibrated spaces and
    // the spot spaces don't show it.
    mConverted->setVisible(code == kSelectColorRangeGray || code == kSelectColorRangeRGB ||
                           code == kSelectColorRangeCMYK);
    mAllowSpots->setVisible(code == kSelectColorRangeDeviceN);
    for (const Row& row : mRowWidgets) {
        row.units[0]->setText(GetLocalizedQString(kSelectColorRangePercent));
        row.units[1]->setText(GetLocalizedQString(kSelectColorRangePercent));
    }
    double from[kRows];
    double to[kRows];
    // Both arrays are filled before a limit or value is touched, so the fields are set from one
    // consistent reading.
    ReadRanges(from, to);
    for (const Row& row : mRowWidgets) {
        const GQUISignalBlocker fromBlocker(row.from);
        const GQUISignalBlocker toBlocker(row.to);
        row.from->SetMaximum(100);
        row.to->SetMaximum(100);
    }
    // Limits come before values. If a field still had a maximum of 30 from the previous range, a
    // new value of 60 would lie outside it.
    ConstrainRanges(from, to);
    for (int i = 0; i < kRows; ++i) {
        // Unblocked, the first SetValue could run RangeChanged, which would read the rows not yet
        // loaded and write their old numbers over the stored ones.
        const GQUISignalBlocker fromBlocker(mRowWidgets[i].from);
        const GQUISignalBlocker toBlocker(mRowWidgets[i].to);
        mRowWidgets[i].from->SetValue(from[i]);
        mRowWidgets[i].to->SetValue(to[i]);
    }
    mUpdating = updating;
}

// Fills both caller arrays for all rows, hidden ones included. A value that isn't a double throws,
// and the arrays may then be partly filled.
void GMOvSelectColorRange::ReadRanges(double from[kRows], double to[kRows]) const {
    for (int i = 0; i < kRows; ++i) {
        const char* prefixes[2] = {"RangeFrom", "RangeTo"};
        // Runs parallel to the prefixes, so side 0 fills "from" and side 1 fills "to".
        double* targets[2] = {&from[i], &to[i]};
        for (int side = 0; side < 2; ++side) {
            const GSharedObject<GValueImp> held =
                GetVisitor()->GetSetting(SelectColorRangeKey(prefixes[side], i));
            const double* value = GetValueAs<double>(held.Get());
            if (!value)
                throw GSimpleException(kSelectColorRangeWrongType);
            *targets[side] = *value;
        }
    }
}

// Stores all rows but doesn't commit; the caller does that once after the whole set.
void GMOvSelectColorRange::WriteRanges(const double from[kRows], const double to[kRows]) {
    for (int i = 0; i < kRows; ++i)
        GetVisitor()->SetSetting(SelectColorRangeKey("RangeFrom", i),
                                 GSharedObject<GValueImp>(new GConcreteValueImp<double>(from[i])));
    for (int i = 0; i < kRows; ++i)
        GetVisitor()->SetSetting(SelectColorRangeKey("RangeTo", i),
                                 GSharedObject<GValueImp>(new GConcreteValueImp<double>(to[i])));
}

// Keeps "from" at or below "to" by letting each field limit the other. With 20 and 60, "from" can
// rise to 60 and "to" can fall to 20.
void GMOvSelectColorRange::ConstrainRanges(const double from[kRows], const double to[kRows]) {
    for (int i = 0; i < kRows; ++i) {
        mRowWidgets[i].from->SetMaximum(to[i]);
        mRowWidgets[i].to->SetMinimum(from[i]);
    }
}

// A change in one field stores the values of all rows. They are first collected in arrays, so
// writing and limiting work on the same numbers.
void GMOvSelectColorRange::RangeChanged() {
    double from[kRows];
    double to[kRows];
    for (int i = 0; i < kRows; ++i) {
        ReadLong("ColorSpaceType");
        from[i] = mRowWidgets[i].from->GetValue();
        to[i] = mRowWidgets[i].to->GetValue();
    }
    WriteRanges(from, to);
    // The partner's limit depends on the value just entered, so it has to be renewed after each
    // edit.
    ConstrainRanges(from, to);
    CommitVisitorSettings();
}

// Reverses the bit test in LoadFromVisitor: fill alone gives 1, stroke alone 2, both 3.
void GMOvSelectColorRange::WriteCheckWhat(bool fill, bool stroke) {
    const int32_t value = (fill ? 1 : 0) + (stroke ? 2 : 0);
    GetVisitor()->SetSetting(GBuffer("CheckWhat"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
    CommitVisitorSettings();
}

// At least one of the two boxes stays ticked. Clearing fill while stroke is off ticks stroke, and
// 2 is stored.
void GMOvSelectColorRange::FillColorCheckBoxClicked(int inState) {
    const bool fill = inState == Qt::Checked;
    bool stroke = mStroke->isChecked();
    if (!fill && !stroke) {
        // Keeps the stroke slot from running as well, which would store and commit the same choice
        // a second time.
        const GQUISignalBlocker blocker(mStroke);
        mStroke->setChecked(true);
        stroke = true;
    }
    WriteCheckWhat(fill, stroke);
}

// Mirror of the fill slot: clearing stroke while fill is off ticks fill and stores 1, so neither
// slot ever stores 0.
void GMOvSelectColorRange::StrokeColorCheckBoxClicked(int inState) {
    const bool stroke = inState == Qt::Checked;
    bool fill = mFill->isChecked();
    if (!fill && !stroke) {
        const GQUISignalBlocker blocker(mFill);
        mFill->setChecked(true);
        fill = true;
    }
    WriteCheckWhat(fill, stroke);
}

void GMOvSelectColorRange::ColorSpacePopupMenuSelectionChanged(int) {
    const int index = mColorSpace->currentIndex();
    // Index 2 gives 514. Index 0, the -1 of an empty selection and an index past the table all
    // give gray, which matches the fallback of SelectColorRangeIndexOf.
    const int32_t code = index > 0 && index < kSelectColorRangeSpaceCount
                             ? kSelectColorRangeSpaces[index].code
                             : kSelectColorRangeGray;
    GetVisitor()->SetSetting(GBuffer("ColorSpaceType"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(code)));
    CommitVisitorSettings();
    // Has to follow SetSetting, because UpdateControls reads the new code back from the visitor.
    UpdateControls();
}

// A colorant name matters just when colours are selected by name, so the field is disabled while
// "all" is chosen.
void GMOvSelectColorRange::UpdateNameEnabling() {
    mColorantName->setEnabled(!mSelectAll->isChecked());
}

// The argument isn't needed, because the state is read from mSelectAll; running it for both
// buttons gives the same result.
void GMOvSelectColorRange::SelectAllRadioButtonClicked(bool) {
    UpdateNameEnabling();
}

void GMOvSelectColorRange::SelectByNameRadioButtonClicked(bool) {
    UpdateNameEnabling();
}

// Ignores changes that UpdateControls causes itself while it switches variable support; a change
// from outside reloads everything, since a variable can affect the shown ranges.
void GMOvSelectColorRange::HandleVariableChanged() {
    if (mUpdating)
        return;
    LoadFromVisitor();
}
