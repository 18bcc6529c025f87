/*
 * Builds the option panes for the ink-coverage, text and transparency checks. Widgets are laid out
 * in the check part and, where a correction is offered, the fix part, and are then tied to integer
 * keys through the Add functions of the base pane. Labels that hold no value but follow a control
 * get an enabling rule and no key. Panes that differ only in texts and keys hand these to a shared
 * base. The ink-coverage pane alone has logic that runs after construction: a slot that keeps its
 * controls in step with the chosen method.
 */
#include "ui/profileitempanes/GpevTextAndTransparencyPanes.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int32_t kTextPanesPageBoxList = 200513;
constexpr int32_t kTextPanesPoints = 202412;
constexpr int32_t kTextPanesRemoveTransparency = 201931;
constexpr int32_t kTextPanesOpaqueNote = 201932;

// A section made collapsed, its content indented under the header, without separator line.
GQUIExpandCollapseWidget* TextPanesSection(QWidget* content, QWidget* header) {
    // Made without a parent: Qt reparents the section when a caller adds it to the column of a
    // part, so the result has to end up in a layout.
    return new GQUIExpandCollapseWidget(content, true, GQUIExpandCollapseWidget::kNoSeparator,
                                        false, header);
}

// Constructing the layout with the part installs it there, and a Qt widget takes one layout only,
// so this is called once per part. With zero margins here, any indent comes from the part's own
// contents margins, such as the 15 on the left in the transparency panes.
QVBoxLayout* TextPanesColumn(QWidget* part) {
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// The note under the removal of transparency, enabled by the fixing rule alone.
QLabel* TextPanesOpaqueNote() {
    auto* note = new QLabel(GetLocalizedQString(kTextPanesOpaqueNote));
    note->setWordWrap(true);
    return note;
}

// The spacing of 15 sets the note in from the left edge of the column, and the stretch factor
// gives the wrapped label the rest of the row's width.
void TextPanesAddNote(QVBoxLayout* column, QLabel* note) {
    auto* row = new QHBoxLayout();
    row->addSpacing(15);
    row->addWidget(note, 1);
    column->addLayout(row);
}

} // namespace

// The breaks are inserted in turn, and the first shifts the rest by one, so index 41 lies 20
// characters into the second line. With second set, a text of 45 characters becomes lines of 20,
// 20 and 5.
QString GpevTransparencyDescription(int32_t id, bool second) {
    QString text = GetLocalizedQString(id);
    if (GetCurrentLanguage() != GString("jaJA"))
        return text;
    // The strict comparisons avoid a line feed at the very end: 20 characters stay whole, and 40
    // characters are 41 long after the first break and get no second one.
    if (text.size() > 20)
        text.insert(20, '\n');
    if (second && text.size() > 41)
        text.insert(41, '\n');
    return text;
}

// Works in a fixed order: create the widgets, bind them to their keys, set their first state,
// connect the signals. The member pointers have no value until they are assigned here, so the slot
// must not run before all five exist.
GpevInkCoverage::GpevInkCoverage(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* header = new QWidget();
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(new QLabel(GetLocalizedQString(201415)));
    // The limit goes into the section's header, not its content, so it does not fold away with the
    // other options.
    auto* limit = new GvvLineEditWithVariable();
    SetIntValidator(limit);
    limit->setMaximumWidth(80);
    headerRow->addWidget(limit);
    headerRow->addWidget(new QLabel(GetLocalizedQString(201417)));
    headerRow->addStretch();

    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 5, 0, 0);
    auto* methodRow = new QHBoxLayout();
    methodRow->addWidget(new QLabel(GetLocalizedQString(201474)));
    mMethod = new QComboBox();
    // Index 0 is what UpdateStringsAndEnabling takes for the page method, so these two entries
    // cannot trade places without changing that test.
    mMethod->addItem(GetLocalizedQString(201478));
    mMethod->addItem(GetLocalizedQString(201477));
    methodRow->addWidget(mMethod);
    methodRow->addStretch();
    column->addLayout(methodRow);
    mImages = new GvvCheckBoxWithVariable(GetLocalizedQString(201468));
    column->addWidget(mImages);
    auto* windowRow = new QHBoxLayout();
    mWindowLabel = new QLabel(GetLocalizedQString(201480));
    windowRow->addWidget(mWindowLabel);
    mWindow = new GvvUnitSpinBoxWithVariable();
    mWindow->setMinimum(0);
    mWindow->setMinimumWidth(80);
    mWindow->setMaximumWidth(120);
    windowRow->addWidget(mWindow, 1);
    windowRow->addStretch();
    column->addLayout(windowRow);
    auto* boxRow = new QHBoxLayout();
    // This text holds for index 1 of the method popup; the slot swaps it for 201479 under the page
    // method.
    mRestrict = new GvvCheckBoxWithVariable(GetLocalizedQString(201470));
    boxRow->addWidget(mRestrict);
    auto* box = new QComboBox();
    box->addItems(GetLocalizedQStringList(kTextPanesPageBoxList));
    boxRow->addWidget(box);
    boxRow->addStretch();
    column->addLayout(boxRow);
    column->addStretch();

    GQUIExpandCollapseWidget* section = TextPanesSection(content, header);
    auto* checkColumn = TextPanesColumn(GetCheckPart());
    checkColumn->addWidget(section);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(0, 0, 0, 0);

    AddStateWidget(section, kOpenKey);
    AddLineEdit(limit, kLimitKey);
    AddPopup(mMethod, kMethodKey, 0);
    AddCheckBox(mImages, kImagesKey);
    AddDoubleSpinBox(mWindow, kWindowKey);
    AddCheckBox(mRestrict, kRestrictKey);
    AddPopup(box, kBoxKey, 0);
    EnableByButton(box, mRestrict);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(205410));

    // Called by hand because the slot is not connected yet. mBuilding is still true, so an images
    // box forced on here emits no signal; once the flag falls, the same change does.
    UpdateStringsAndEnabling();
    mBuilding = false;
    // Connected last: adding the first entry to an empty combo box already changes its index, and
    // an earlier connection would have run the slot while mImages and the window widgets were
    // still unset.
    connect(mMethod, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateStringsAndEnabling()));
    connect(mImages, SIGNAL(stateChanged(int)), this, SLOT(UpdateStringsAndEnabling()));
}

GpevInkCoverage::~GpevInkCoverage() = default;

// Derives the state of the dependent controls from the method popup and the images box, so it can
// run again at any time with the same result. The page method requires the images box to be
// checked, and that is settled first because the window's state is read from the box.
void GpevInkCoverage::UpdateStringsAndEnabling() {
    const bool page = mMethod->currentIndex() == 0;
    if (page && !mImages->isChecked()) {
        if (mBuilding) {
            const QSignalBlocker blocker(mImages);
            mImages->setChecked(true);
        } else {
            // With the signals connected, this enters the slot a second time through stateChanged.
            // The nested call finds the box checked and skips this branch, so the recursion ends
            // after one level.
            mImages->setChecked(true);
        }
    }
    // Under the page method the box is locked in its checked state. Going back to index 1 only
    // unlocks it; an earlier unchecked state is not restored.
    mImages->setEnabled(!page);
    // Only index 1 with the images box off disables the window field and its label; index 0, or
    // index 1 with the box on, enables them.
    const bool window = page || mImages->isChecked();
    mWindowLabel->setEnabled(window);
    mWindow->setEnabled(window);
    mRestrict->setText(GetLocalizedQString(page ? 201479 : 201470));
}

// Adds nothing to the base but four text ids and the key of the fix. GpevTextWhiteText is made the
// same way and has key 22006 instead of 22007, which keeps the two fixes apart.
GpevInvisibleText::GpevInvisibleText(GpetProfileItem& item, QWidget* parent)
    : GpevSentenceFixPane(item, parent, {202427, 202454, 203669, 203678}, false, kFixKey) {}

GpevInvisibleText::~GpevInvisibleText() = default;

GpevTextWhiteText::GpevTextWhiteText(GpetProfileItem& item, QWidget* parent)
    : GpevSentenceFixPane(item, parent, {202425, 202453, 203668, 203677}, false, kFixKey) {}

GpevTextWhiteText::~GpevTextWhiteText() = default;

// The size field applies only when the ignore box is checked, so the field and its unit label both
// take that box as their button. The fix is a single check box with its own key and does not
// depend on the ignore box.
GpevTextBlackText::GpevTextBlackText(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* header = new QWidget();
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(new QLabel(GetLocalizedQString(202420)));
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto* ignore = new GvvCheckBoxWithVariable(GetLocalizedQString(202421));
    row->addWidget(ignore);
    auto* size = new GvvLineEditWithVariable();
    SetDoubleValidator(size);
    size->setMinimumWidth(80);
    size->setMaximumWidth(120);
    row->addWidget(size, 1);
    auto* points = new QLabel(GetLocalizedQString(kTextPanesPoints));
    row->addWidget(points);
    row->addStretch();
    GQUIExpandCollapseWidget* section = TextPanesSection(content, header);
    auto* checkColumn = TextPanesColumn(GetCheckPart());
    checkColumn->addWidget(section);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(0, 0, 0, 0);

    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(202452));
    auto* fixColumn = TextPanesColumn(GetFixPart());
    fixColumn->addWidget(fix);
    fixColumn->addStretch();

    AddCheckBox(ignore, kIgnoreKey);
    AddLineEdit(size, kSizeKey, ignore);
    // The unit label has no value to store, so it gets the enabling rule alone and changes
    // together with the field beside it.
    EnableByButton(points, ignore);
    AddStateWidget(section, kOpenKey);
    // The null button means that no other check box governs this one; kEnableFix is its only
    // condition.
    AddCheckBox(fix, kFixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203667));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203676));
}

GpevTextBlackText::~GpevTextBlackText() = default;

// The size limit stands in the header and has no button, while the plate count in the content
// depends on the colored box. This pane has no fix part.
GpevTextSize::GpevTextSize(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* header = new QWidget();
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(new QLabel(GetLocalizedQString(202410)));
    auto* size = new GvvLineEditWithVariable();
    SetDoubleValidator(size);
    size->setMinimumWidth(80);
    size->setMaximumWidth(120);
    headerRow->addWidget(size, 1);
    headerRow->addWidget(new QLabel(GetLocalizedQString(kTextPanesPoints)));
    headerRow->addStretch();

    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* colored = new GvvCheckBoxWithVariable(GetLocalizedQString(202462));
    column->addWidget(colored);
    auto* platesRow = new QHBoxLayout();
    platesRow->addSpacing(15);
    auto* minimum = new QLabel(GetLocalizedQString(202460));
    platesRow->addWidget(minimum);
    auto* plates = new GvvLineEditWithVariable();
    // Plates are counted in whole numbers, unlike the point size above, which accepts decimals.
    SetIntValidator(plates);
    plates->setFixedWidth(80);
    platesRow->addWidget(plates);
    auto* separations = new QLabel(GetLocalizedQString(202461));
    platesRow->addWidget(separations);
    platesRow->addStretch();
    column->addLayout(platesRow);
    GQUIExpandCollapseWidget* section = TextPanesSection(content, header);
    auto* checkColumn = TextPanesColumn(GetCheckPart());
    checkColumn->addWidget(section);
    checkColumn->addStretch();

    AddLineEdit(size, kSizeKey);
    AddCheckBox(colored, kColoredKey);
    // The field and the two labels around it read as one phrase, so all three follow the colored
    // box; leaving one out would show half the phrase as active.
    AddLineEdit(plates, kPlatesKey, colored);
    EnableByButton(minimum, colored);
    EnableByButton(separations, colored);
    AddStateWidget(section, kOpenKey);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203665));
}

GpevTextSize::~GpevTextSize() = default;

// The check has nothing to set, so its part holds only a description and no key. The one stored
// value is the fix, under key 17000.
GpevTransparency::GpevTransparency(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* checkColumn = TextPanesColumn(GetCheckPart());
    checkColumn->addWidget(new QLabel(GetLocalizedQString(201910)));
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(kTextPanesRemoveTransparency));
    QLabel* note = TextPanesOpaqueNote();
    auto* fixColumn = TextPanesColumn(GetFixPart());
    fixColumn->addWidget(fix);
    TextPanesAddNote(fixColumn, note);
    fixColumn->addStretch();

    AddCheckBox(fix, kFixKey, nullptr, kEnableFix);
    // The note is plain text without a key. It uses the same rule as the check box above it, so
    // the two are enabled and disabled together, whether or not the box is checked.
    EnableByButton(note, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203830));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203835));
}

GpevTransparency::~GpevTransparency() = default;

// The description is allowed both Japanese line breaks, and word wrap covers the other languages.
// The fix pairs a check box with the popup of the target space, each under its own key.
GpevTransparencyBlendingCS::GpevTransparencyBlendingCS(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* label = new QLabel(GpevTransparencyDescription(201915, true));
    label->setWordWrap(true);
    auto* checkColumn = TextPanesColumn(GetCheckPart());
    checkColumn->addWidget(label);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(201937));
    auto* spaces = new QComboBox();
    spaces->addItems(GetLocalizedQStringList(201938));
    auto* fixColumn = TextPanesColumn(GetFixPart());
    auto* row = new QHBoxLayout();
    row->addWidget(fix);
    row->addWidget(spaces);
    row->addStretch(1);
    fixColumn->addLayout(row);
    fixColumn->addStretch(1);

    AddCheckBox(fix, kFixKey, nullptr, kEnableFix);
    // The popup has two conditions, the fix box as its button and kEnableFix, whereas the box
    // itself has only the second.
    AddPopup(spaces, kSpaceKey, 0, fix, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203833));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203838));
}

GpevTransparencyBlendingCS::~GpevTransparencyBlendingCS() = default;

// Shared construction for the two overprint panes. The texts are read only while this runs, so the
// temporary that a derived constructor passes may end afterwards. The keys come from the derived
// class, which keeps the values of the two panes separate.
GpevTransparencyOverprintPane::GpevTransparencyOverprintPane(GpetProfileItem& item, QWidget* parent,
                                                             const Texts& texts, int32_t removeKey,
                                                             int32_t overprintKey)
    : GpevProfileItemPane(item, parent) {
    auto* checkColumn = TextPanesColumn(GetCheckPart());
    checkColumn->addWidget(new QLabel(GpevTransparencyDescription(texts.check, false)));
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* remove = new GvvCheckBoxWithVariable(GetLocalizedQString(kTextPanesRemoveTransparency));
    QLabel* note = TextPanesOpaqueNote();
    auto* overprint = new GvvCheckBoxWithVariable(GetLocalizedQString(texts.overprint));
    auto* fixColumn = TextPanesColumn(GetFixPart());
    fixColumn->addWidget(remove);
    TextPanesAddNote(fixColumn, note);
    fixColumn->addWidget(overprint);
    fixColumn->addStretch(1);

    // Neither box is the button of the other, so removing the transparency and changing the
    // overprint can be chosen separately or together.
    AddCheckBox(remove, removeKey, nullptr, kEnableFix);
    EnableByButton(note, nullptr, kEnableFix);
    AddCheckBox(overprint, overprintKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(texts.checkTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(texts.fixTip));
}

GpevTransparencyOverprintPane::~GpevTransparencyOverprintPane() = default;

// The braces fill Texts in declaration order: 201914 is the check text, 201936 the overprint box,
// 203832 and 203839 the tooltips of the check and the fix. Reordering the struct would silently
// mix them up, as all four are plain integers.
GpevTransparencyWithOverprint::GpevTransparencyWithOverprint(GpetProfileItem& item, QWidget* parent)
    : GpevTransparencyOverprintPane(item, parent, {201914, 201936, 203832, 203839}, kRemoveKey,
                                    kKnockoutKey) {}

GpevTransparencyWithOverprint::~GpevTransparencyWithOverprint() = default;

// The fix tooltip 203835 is also used by GpevTransparency, so editing that string changes both
// panes.
GpevTransparencyWithSpotColor::GpevTransparencyWithSpotColor(GpetProfileItem& item, QWidget* parent)
    : GpevTransparencyOverprintPane(item, parent, {201911, 201960, 203831, 203835}, kRemoveKey,
                                    kOverprintKey) {}

GpevTransparencyWithSpotColor::~GpevTransparencyWithSpotColor() = default;
