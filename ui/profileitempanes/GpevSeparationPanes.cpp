/*
 * Builds the panes for separation counts and spot colours. Each constructor creates its widgets,
 * arranges them in the check part and, where there is one, the fix part, then registers them with
 * the base class under the setting keys of its class. Small helpers share the page box popup, the
 * collapsible section and the fix column. Two panes add logic of their own: one recomputes which
 * replacement fields are enabled, the other translates between popup positions and stored suffix
 * values, writes the setting itself and rewrites its fix text.
 */
#include "ui/profileitempanes/GpevSeparationPanes.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "profiles/items/GpetProfileItem.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSeparationPageBoxList = 200513;
constexpr int32_t kSeparationComparisonList = 200501;
constexpr int32_t kSeparationRestrictText = 201511;

// The entries and their order come from the localized list, so each translation must keep the same
// order. The popup has no parent until the caller puts it into a layout.
QComboBox* SeparationPageBoxPopup() {
    auto* popup = new QComboBox();
    popup->addItems(GetLocalizedQStringList(kSeparationPageBoxList));
    return popup;
}

// A section whose content is indented under its title, without separator line.
GQUIExpandCollapseWidget* SeparationSection(QWidget* content, int32_t title, bool open,
                                            QWidget* checkPart) {
    // The section gets checkPart as its parent, and the row below becomes the layout of checkPart,
    // so a caller must not install another one there. The section is returned so that the caller
    // can register it with AddStateWidget.
    auto* section =
        new GQUIExpandCollapseWidget(content, true, GQUIExpandCollapseWidget::kNoSeparator, open,
                                     GetLocalizedQString(title), checkPart);
    auto* row = new QHBoxLayout(checkPart);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(section);
    row->addStretch();
    // Zero here, whereas the panes without a section indent their check part by 15.
    checkPart->setContentsMargins(0, 0, 0, 0);
    return section;
}

// Puts the fix box at the top of the fix part; the stretch takes up the remaining height.
QVBoxLayout* SeparationFixColumn(QWidget* fixPart, QWidget* box) {
    auto* column = new QVBoxLayout(fixPart);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(box);
    column->addStretch();
    return column;
}

// Popup position, shown text id, data (a text id) and stored suffix value.
struct SeparationSuffix {
    int32_t text;
    // Text inserted into the fix sentence. It equals the shown text except in the last entry,
    // which shows 201584 but inserts 201585.
    int32_t data;
    // What the item stores. It is not the popup position: position 8 stores 9, and position 13
    // stores 8.
    int32_t value;
};
// The order here is the order in the popup. Entries may be moved, but their values must stay
// unique and unchanged, since saved items refer to them and SuffixPosition returns the first
// match. Negative values are ruled out because -1 means none.
constexpr SeparationSuffix kSeparationSuffixes[] = {
    {201576, 201576, 0},  {201577, 201577, 1},  {201578, 201578, 2},  {201579, 201579, 3},
    {201580, 201580, 4},  {201581, 201581, 5},  {201582, 201582, 6},  {201583, 201583, 7},
    {201593, 201593, 9},  {201594, 201594, 10}, {201595, 201595, 11}, {201596, 201596, 12},
    {201597, 201597, 13}, {201584, 201585, 8},
};
constexpr int32_t kSeparationSuffixCount =
    int32_t(sizeof kSeparationSuffixes / sizeof kSeparationSuffixes[0]);

} // namespace

GpevColorNoOfSeparations::GpevColorNoOfSeparations(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    mComparison = new QComboBox();
    // Only the first six entries of the shared comparison list are offered here; later ones are
    // cut off.
    mComparison->addItems(GetLocalizedQStringList(kSeparationComparisonList).mid(0, 6));
    auto* count = new GvvLineEditWithVariable();
    mCount = count;
    SetIntValidator(count);
    auto* cyan = new GvvCheckBoxWithVariable(GetLocalizedQString(201521));
    auto* magenta = new GvvCheckBoxWithVariable(GetLocalizedQString(201522));
    auto* yellow = new GvvCheckBoxWithVariable(GetLocalizedQString(201523));
    auto* black = new GvvCheckBoxWithVariable(GetLocalizedQString(201524));
    auto* all = new GvvCheckBoxWithVariable(GetLocalizedQString(201517));
    auto* named = new GvvCheckBoxWithVariable(GetLocalizedQString(201518));
    auto* names = new GvvLineEditWithVariable();
    auto* restrict = new GvvCheckBoxWithVariable(GetLocalizedQString(kSeparationRestrictText));
    QComboBox* box = SeparationPageBoxPopup();
    auto* zeroTint = new GvvCheckBoxWithVariable(GetLocalizedQString(201519));

    // Everything is laid out inside this widget, which then becomes the collapsible content of the
    // section.
    auto* content = new QWidget(GetCheckPart());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* comparisonRow = new QHBoxLayout();
    // In Japanese the number comes before the comparison. The order is chosen once, while the pane
    // is built. Only the layout differs; the bindings below are the same for both.
    if (GetCurrentLanguage() == GString("jaJA")) {
        comparisonRow->addWidget(count);
        comparisonRow->addWidget(mComparison);
    } else {
        comparisonRow->addWidget(mComparison);
        comparisonRow->addWidget(count);
    }
    column->addLayout(comparisonRow);
    auto* processRow = new QHBoxLayout();
    processRow->addWidget(new QLabel(GetLocalizedQString(201528)));
    for (QWidget* process : {cyan, magenta, yellow, black})
        processRow->addWidget(process);
    column->addLayout(processRow);
    auto* allRow = new QHBoxLayout();
    allRow->addWidget(all);
    column->addLayout(allRow);
    auto* namesRow = new QHBoxLayout();
    namesRow->addWidget(named);
    namesRow->addWidget(names);
    namesRow->addStretch(1);
    column->addLayout(namesRow);
    auto* zeroRow = new QHBoxLayout();
    zeroRow->addWidget(zeroTint);
    column->addLayout(zeroRow);
    auto* restrictRow = new QHBoxLayout();
    restrictRow->addWidget(restrict);
    column->addLayout(restrictRow);
    auto* boxRow = new QHBoxLayout();
    // Indents the popup under the restrict box, which controls it through EnableByButton below.
    boxRow->addSpacing(15);
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    column->addLayout(boxRow);
    column->addStretch();
    GQUIExpandCollapseWidget* section = SeparationSection(content, 201514, true, GetCheckPart());

    AddPopup(mComparison, kComparisonKey, 0);
    AddLineEdit(count, kCountKey);
    AddCheckBox(cyan, kExcludeCyanKey);
    AddCheckBox(magenta, kExcludeMagentaKey);
    AddCheckBox(yellow, kExcludeYellowKey);
    AddCheckBox(black, kExcludeBlackKey);
    AddCheckBox(all, kExcludeAllKey);
    AddCheckBox(named, kExcludeNamesKey);
    AddLineEdit(names, kNamesKey);
    AddCheckBox(restrict, kRestrictKey);
    AddPopup(box, kBoxKey, 0);
    AddCheckBox(zeroTint, kExcludeZeroTintKey);
    // Registers the section itself under kOpenKey, next to the settings of the check.
    AddStateWidget(section, kOpenKey);
    // The page box matters only while the restriction is ticked, so the popup follows that box.
    EnableByButton(box, restrict);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203763));
}

GpevColorNoOfSeparations::~GpevColorNoOfSeparations() = default;

GpevColorSpotColor::GpevColorSpotColor(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* restrict = new GvvCheckBoxWithVariable(GetLocalizedQString(kSeparationRestrictText));
    QComboBox* box = SeparationPageBoxPopup();
    auto* content = new QWidget(GetCheckPart());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(restrict);
    auto* boxRow = new QHBoxLayout();
    boxRow->addSpacing(15);
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    column->addLayout(boxRow);
    column->addStretch();
    // Passes false for open, whereas the separation count section passes true.
    GQUIExpandCollapseWidget* section = SeparationSection(content, 201510, false, GetCheckPart());

    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(201570));
    SeparationFixColumn(GetFixPart(), fix);

    AddCheckBox(restrict, kRestrictKey);
    AddPopup(box, kBoxKey, 0);
    EnableByButton(box, restrict);
    AddCheckBox(fix, kFixKey, nullptr, kEnableFix);
    AddStateWidget(section, kOpenKey);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203760));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203770));
}

GpevColorSpotColor::~GpevColorSpotColor() = default;

// Unlike the pane above, this one has no restrict box: the page box popup is bound without a
// controlling button. It also has no collapsible section, so it indents its check part itself.
GpevColorSpotColorAll::GpevColorSpotColorAll(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    QComboBox* box = SeparationPageBoxPopup();
    auto* outer = new QHBoxLayout(GetCheckPart());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(201520)));
    auto* row = new QHBoxLayout();
    row->addWidget(box);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch();
    outer->addLayout(column);
    // Takes up the spare width so that the label and popup stay at the left.
    outer->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(201571));
    SeparationFixColumn(GetFixPart(), fix);

    AddPopup(box, kBoxKey, 0);
    AddCheckBox(fix, kFixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203761));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203771));
}

GpevColorSpotColorAll::~GpevColorSpotColorAll() = default;

// The check part holds the colour name. The fix part offers two replacements, the equivalent or
// four ink values, and the second can also be kept as a named spot colour. Most fix controls
// depend on the fix box alone; the spot name row depends on the ink choice too, which
// HandleEnabling works out.
GpevColorWrongSpotColor::GpevColorWrongSpotColor(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* name = new GvvLineEditWithVariable();
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    auto* nameRow = new QHBoxLayout();
    nameRow->addWidget(new QLabel(GetLocalizedQString(203210)));
    nameRow->addWidget(name, 1);
    checkColumn->addLayout(nameRow);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    mFixBox = new GvvCheckBoxWithVariable(GetLocalizedQString(203250));
    mEquivalent = new QRadioButton(GetLocalizedQString(203251));
    mInks = new QRadioButton(GetLocalizedQString(203252));
    mAsSpot = new GvvCheckBoxWithVariable(GetLocalizedQString(203260));
    auto* spotName = new GvvLineEditWithVariable();
    mSpotName = spotName;
    GvvLineEditWithVariable* inks[4];
    // The loop variable is a reference to the pointer, so the assignment fills the array. The
    // index order is cyan, magenta, yellow, black, as in inkKeys below.
    for (auto*& ink : inks)
        ink = new GvvLineEditWithVariable();
    // Three labels stand between four fields: labels[i - 1] goes before field i, so field 0 has
    // none and field 3 follows labels[2].
    QLabel* labels[3] = {new QLabel(GetLocalizedQString(203254)),
                         new QLabel(GetLocalizedQString(203256)),
                         new QLabel(GetLocalizedQString(203258))};

    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(mFixBox);
    // Both radio buttons end up as children of this container. Qt makes radio buttons with the
    // same parent exclusive, so moving one elsewhere would let both be checked.
    auto* container = new QWidget();
    auto* rows = new QVBoxLayout(container);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* equivalentRow = new QHBoxLayout();
    equivalentRow->addSpacing(12);
    equivalentRow->addWidget(mEquivalent);
    rows->addLayout(equivalentRow);
    auto* inksRow = new QHBoxLayout();
    inksRow->addSpacing(12);
    inksRow->addWidget(mInks);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            inksRow->addWidget(labels[i - 1]);
        // A hidden sample keeps the field at the width of five digits.
        auto* stack = new QStackedLayout();
        auto* sample = new QLabel("88888");
        sample->hide();
        stack->addWidget(sample);
        stack->addWidget(inks[i]);
        // A stacked layout makes the first widget added, here the sample, its current one, so the
        // edit field at index 1 has to be selected explicitly.
        stack->setCurrentIndex(1);
        inksRow->addLayout(stack);
    }
    rows->addLayout(inksRow);
    auto* spotRow = new QHBoxLayout();
    // Twice the indent of the radio rows, which shows that this row belongs to the ink choice.
    spotRow->addSpacing(24);
    spotRow->addWidget(mAsSpot);
    spotRow->addWidget(spotName);
    rows->addLayout(spotRow);
    fixColumn->addWidget(container);

    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    // Both radio buttons share one key; the number tells them apart: 0 for the equivalent, 1 for
    // the inks.
    AddRadioButton(mEquivalent, kReplacementKey, 0, mFixBox, kEnableFix);
    AddRadioButton(mInks, kReplacementKey, 1, mFixBox, kEnableFix);
    const int32_t inkKeys[4] = {kCyanKey, kMagentaKey, kYellowKey, kBlackKey};
    for (int i = 0; i < 4; ++i) {
        SetPercentValidator(inks[i]);
        AddLineEdit(inks[i], inkKeys[i], mFixBox, kEnableFix);
    }
    // The labels hold no setting, so they are only tied to the fix box to be greyed together with
    // the fields.
    for (QLabel* label : labels)
        EnableByButton(label, mFixBox, kEnableFix);
    // The name belongs to the check, so it is not tied to the fix box as the fields of the fix
    // are.
    AddLineEdit(name, kNameKey);
    AddLineEdit(spotName, kSpotNameKey, mFixBox, kEnableFix);
    AddCheckBox(mAsSpot, kAsSpotKey, mFixBox, kEnableFix);

    // Connected after the registrations above because HandleEnabling reads mInks->isEnabled(),
    // which must be up to date by then. Qt calls the slots of one signal in the order they were
    // connected.
    connect(mInks, SIGNAL(toggled(bool)), this, SLOT(HandleEnabling()));
    connect(mEquivalent, SIGNAL(toggled(bool)), this, SLOT(HandleEnabling()));
    connect(mFixBox, SIGNAL(stateChanged(int)), this, SLOT(HandleEnabling()));

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203890));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203895));
    mEquivalent->setToolTip(GetLocalizedQStringWrapped(203896));
    mInks->setToolTip(GetLocalizedQStringWrapped(203897));
    for (auto* ink : inks)
        ink->setToolTip(GetLocalizedQStringWrapped(203897));
    mAsSpot->setToolTip(GetLocalizedQStringWrapped(203898));
    spotName->setToolTip(GetLocalizedQStringWrapped(203898));
    // Sets the initial state; the signals only report later changes.
    HandleEnabling();
}

GpevColorWrongSpotColor::~GpevColorWrongSpotColor() = default;

// Recomputes the state from the widgets alone, so it may run repeatedly. Switching between the
// radio buttons calls it twice, once for each toggled signal.
void GpevColorWrongSpotColor::HandleEnabling() {
    // Both tests are needed, because a radio button stays checked while it is disabled. With the
    // fix off and the inks chosen, isChecked() is true but isEnabled() is false, so the spot name
    // row is disabled.
    const bool on = mInks->isChecked() && mInks->isEnabled();
    mAsSpot->setEnabled(on);
    mSpotName->setEnabled(on);
}

// The popup is not registered with AddPopup, since its stored values differ from its positions.
// The constructor reads the setting and the slot writes it.
GpevSpotColorBadSuffix::GpevSpotColorBadSuffix(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    mSuffixes = new QComboBox();
    for (const SeparationSuffix& suffix : kSeparationSuffixes)
        mSuffixes->addItem(GetLocalizedQString(suffix.text), int(suffix.data));
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(kSuffixKey);
    // Stays null when the item has no such setting, which is then treated like an unknown value.
    const int32_t* value = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
    const int32_t position = value ? SuffixPosition(*value) : -1;
    // A stored 9 selects position 8 and a stored 8 selects position 13. A missing or unknown value
    // shows position 0, but the item is not changed until a selection is made.
    mSuffixes->setCurrentIndex(position >= 0 ? int(position) : 0);
    // The blank text is only a placeholder; SetFixText below replaces it.
    mFixBox = new GvvCheckBoxWithVariable(" ");

    auto* content = new QWidget(GetCheckPart());
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(201592)));
    row->addWidget(mSuffixes);
    row->addStretch();
    GQUIExpandCollapseWidget* section = SeparationSection(content, 201591, false, GetCheckPart());
    SeparationFixColumn(GetFixPart(), mFixBox);

    AddStateWidget(section, kOpenKey);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203762));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203772));
    // Needs both the popup selection and mFixBox, so it comes after they are set up.
    SetFixText();
    // Connected only after the initial selection, which would otherwise be written back and noted
    // as a user edit. The signal also fires when code changes the selection, so a later
    // setCurrentIndex on this popup counts as an edit too.
    connect(mSuffixes, SIGNAL(currentIndexChanged(int)), this,
            SLOT(Popup_SuffixesSelectionChanged(int)));
}

GpevSpotColorBadSuffix::~GpevSpotColorBadSuffix() = default;

// Accepts any position, including the -1 that Qt reports when nothing is selected. Position 7
// gives 7, position 8 gives 9 and position 14 gives -1.
int32_t GpevSpotColorBadSuffix::SuffixValueAt(int32_t position) {
    return position >= 0 && position < kSeparationSuffixCount ? kSeparationSuffixes[position].value
                                                              : -1;
}

// The inverse of SuffixValueAt, by linear search: value 13 gives position 12, and a value not in
// the table gives -1.
int32_t GpevSpotColorBadSuffix::SuffixPosition(int32_t value) {
    for (int32_t i = 0; i < kSeparationSuffixCount; ++i)
        if (kSeparationSuffixes[i].value == value)
            return i;
    return -1;
}

void GpevSpotColorBadSuffix::Popup_SuffixesSelectionChanged(int inIndex) {
    const int32_t value = SuffixValueAt(int32_t(inIndex));
    // Zero is a valid suffix value, so only negative results are skipped.
    if (value >= 0) {
        GetItem().SetSetting(kSuffixKey, MakeSettingValue<int32_t>(value));
        // The user's choice, written by the pane itself.
        NoteUserEdit();
        // Emitted last, so that receivers find the new value already in the item.
        emit ProfileItemChanged();
    }
    SetFixText();
}

// Builds the fix text from the popup's item data, not from the stored setting, so it also works
// when the item holds no value yet.
void GpevSpotColorBadSuffix::SetFixText() {
    bool isNumber = false;
    const int data = mSuffixes->currentData().toInt(&isNumber);
    // With no selection the data is an invalid QVariant and the conversion fails; the box then
    // keeps its previous text.
    if (!isNumber)
        return;
    QString text = GetLocalizedQString(201575);
    // The data is itself a string id. At position 13 the sentence receives text 201585, although
    // the popup shows 201584.
    text.replace("%1", GetLocalizedQString(int32_t(data)));
    mFixBox->setText(text);
}
