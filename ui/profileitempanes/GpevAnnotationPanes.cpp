/*
 * Builds the editor panes for annotation checks and their fixes. Each constructor lays out its
 * controls in the pane's check part and, where there is a fix, in its fix part, then binds them to
 * numbered variables of the profile item through AddCheckBox and AddPopup. Labels come from the
 * string table by id. In two panes the wording of a fix depends on a choice in the check part, so
 * a slot rewrites it whenever that choice changes.
 */
#include "ui/profileitempanes/GpevAnnotationPanes.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGpevAnnotationPanesTypeLabel = 202610;
constexpr int32_t kGpevAnnotationPanesRemove = 202650;
constexpr int32_t kGpevAnnotationPanesInside = 202616;
constexpr int32_t kGpevAnnotationPanesOutside = 202617;
constexpr int32_t kGpevAnnotationPanesMoveText = 202651;
// Used in two ways: as the id of the whole list that fills the box popup, and as the base to which
// MoveText adds an index. The strings from here on must therefore stand in the popup's order.
constexpr int32_t kGpevAnnotationPanesBoxes = 200513;
constexpr int32_t kGpevAnnotationPanesChangeToPrint = 202656;
constexpr int32_t kGpevAnnotationPanesChangeToNonPrinting = 202657;

// The check part's column with its description on top, indented by 15.
QVBoxLayout* CheckColumn(GpevProfileItemPane& pane, int32_t description, bool wrap) {
    // Giving the part as parent installs the layout on it. A widget takes only one layout, so this
    // may be called once for each pane. Controls added to the column later become children of the
    // part.
    auto* column = new QVBoxLayout(pane.GetCheckPart());
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(GetLocalizedQString(description));
    label->setWordWrap(wrap);
    column->addWidget(label);
    pane.GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    return column;
}

// The fix part's counterpart without a label, also to be called once for each pane. It must not be
// used where the pane puts its own layout on the fix part.
QVBoxLayout* FixColumn(GpevProfileItemPane& pane) {
    auto* column = new QVBoxLayout(pane.GetFixPart());
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

void SetTips(GpevProfileItemPane& pane, int32_t checkTip, int32_t fixTip) {
    pane.GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(checkTip));
    // A fixTip of 0 stands for a pane without a fix and leaves the fix part's tooltip alone.
    if (fixTip)
        pane.GetFixPart()->setToolTip(GetLocalizedQStringWrapped(fixTip));
}

// Builds the move fix's label from the two popup indexes. With side 1 (outside) and box 2 it names
// the inside and string 200513 + 2 = 200515. Any side other than 1, -1 included, gives the
// outside.
QString MoveText(int sideIndex, int boxIndex) {
    GString text = GetLocalizedString(kGpevAnnotationPanesMoveText);
    // The fix moves the annotations to the other side of the box.
    const int32_t side = sideIndex == 1 ? kGpevAnnotationPanesInside : kGpevAnnotationPanesOutside;
    text.ReplaceArgs(GetLocalizedString(side),
                     GetLocalizedString(kGpevAnnotationPanesBoxes + int32_t(boxIndex)));
    return QStringFromGString(text);
}

} // namespace

GpevAnnotationsTextType::GpevAnnotationsTextType(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    QVBoxLayout* column = CheckColumn(*this, kGpevAnnotationPanesTypeLabel, false);
    // Each pair is a label's string id and the variable the box is bound to. The string ids skip
    // 202613, so they cannot be counted up from the first.
    const std::pair<int32_t, int32_t> kinds[] = {{202611, 28000}, {202612, 28001}, {202614, 28002}};
    GvvCheckBoxWithVariable* kindBoxes[3] = {};
    for (int i = 0; i < 3; ++i) {
        kindBoxes[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(kinds[i].first));
        column->addWidget(kindBoxes[i]);
    }
    column->addSpacing(1);
    mRestrictBox = new GvvCheckBoxWithVariable(GetLocalizedQString(202615));
    mSidePopup = new QComboBox();
    // The order matters: MoveText takes index 1 to mean outside.
    mSidePopup->addItem(GetLocalizedQString(kGpevAnnotationPanesInside));
    mSidePopup->addItem(GetLocalizedQString(kGpevAnnotationPanesOutside));
    mBoxPopup = new QComboBox();
    mBoxPopup->addItems(GetLocalizedQStringList(kGpevAnnotationPanesBoxes));
    auto* row = new QHBoxLayout();
    row->addWidget(mRestrictBox);
    row->addWidget(mSidePopup);
    row->addWidget(mBoxPopup);
    row->addStretch(1);
    column->addLayout(row);

    auto* remove = new GvvCheckBoxWithVariable(GetLocalizedQString(kGpevAnnotationPanesRemove));
    // Only a first text; UpdateMoveOffendingText replaces it once the popups are bound.
    mMoveBox = new GvvCheckBoxWithVariable(MoveText(1, 0));
    QVBoxLayout* fixColumn = FixColumn(*this);
    fixColumn->addWidget(remove);
    fixColumn->addWidget(mMoveBox);
    fixColumn->addStretch(1);

    for (int i = 0; i < 3; ++i)
        AddCheckBox(kindBoxes[i], kinds[i].second);
    AddCheckBox(mRestrictBox, 28003);
    AddPopup(mSidePopup, 28004, 0);
    AddPopup(mBoxPopup, 28005, 0);
    // The popups and the move fix hang on mRestrictBox, because the move is worded from the side
    // and box chosen beside it.
    EnableByButton(mSidePopup, mRestrictBox);
    EnableByButton(mBoxPopup, mRestrictBox);
    AddCheckBox(remove, 28014, nullptr, kEnableFix);
    AddCheckBox(mMoveBox, 28015, nullptr, kEnableFix);
    EnableByButton(mMoveBox, mRestrictBox, kEnableFix);
    // Called after binding, so that the label matches what the popups hold by then. The signals
    // are connected only afterwards, so this call covers every earlier index change.
    UpdateMoveOffendingText();
    // The slot takes no argument, so Qt drops the signal's index. These string-based connections
    // are matched at run time: renaming the slot would still compile, but the label would stop
    // following the popups.
    connect(mSidePopup, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateMoveOffendingText()));
    connect(mBoxPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateMoveOffendingText()));
    SetTips(*this, 203834, 203860);
}

// Nothing is deleted by hand: the controls are children of the pane's parts through the layouts,
// and Qt deletes children with their parent.
GpevAnnotationsTextType::~GpevAnnotationsTextType() = default;

// Reads both popups afresh, since either may have sent the signal.
void GpevAnnotationsTextType::UpdateMoveOffendingText() {
    // Indexes outside the lists (no current entry) name the first side and the first box.
    int box = mBoxPopup->currentIndex();
    if (box < 0 || box >= mBoxPopup->count())
        box = 0;
    // The side index needs no range check, because MoveText treats everything but 1 as the first
    // side.
    mMoveBox->setText(MoveText(mSidePopup->currentIndex(), box));
}

GpevAnnotationsOtherType::GpevAnnotationsOtherType(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    QVBoxLayout* column = CheckColumn(*this, kGpevAnnotationPanesTypeLabel, false);
    // The order of the pairs is the order on screen, not that of the variables: 28018 comes second
    // and 28013 before 28012. A new kind needs its pair here and a higher count in the array below
    // and in both loops.
    const std::pair<int32_t, int32_t> kinds[] = {{202659, 28006}, {202660, 28018}, {202622, 28007},
                                                 {202623, 28008}, {202624, 28009}, {202640, 28013},
                                                 {202641, 28012}, {202625, 28010}};
    GvvCheckBoxWithVariable* boxes[8] = {};
    for (int i = 0; i < 8; ++i) {
        boxes[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(kinds[i].first));
        column->addWidget(boxes[i]);
    }
    auto* remove = new GvvCheckBoxWithVariable(GetLocalizedQString(kGpevAnnotationPanesRemove));
    QVBoxLayout* fixColumn = FixColumn(*this);
    fixColumn->addWidget(remove);
    fixColumn->addStretch(1);
    for (int i = 0; i < 8; ++i)
        AddCheckBox(boxes[i], kinds[i].second);
    AddCheckBox(remove, 28016, nullptr, kEnableFix);
    SetTips(*this, 203841, 203861);
}

GpevAnnotationsOtherType::~GpevAnnotationsOtherType() = default;

GpevAnnotationInPrintableArea::GpevAnnotationInPrintableArea(GpetProfileItem& item,
                                                             QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    QVBoxLayout* column = CheckColumn(*this, 202857, true);
    column->addStretch();
    // The box has no caption of its own; the popup beside it, listing the methods, serves as one.
    auto* fix = new GvvCheckBoxWithVariable(QString());
    auto* method = new QComboBox();
    method->addItem(GetLocalizedQString(202858));
    method->addItem(GetLocalizedQString(202859));
    // This pane sets a row on the fix part itself in place of FixColumn, to put the box and the
    // popup side by side.
    auto* row = new QHBoxLayout(GetFixPart());
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(fix);
    row->addWidget(method);
    row->addStretch();
    AddCheckBox(fix, 30039, nullptr, kEnableFix);
    AddPopup(method, 30040, 0, fix, kEnableFix);
    SetTips(*this, 203888, 203889);
}

GpevAnnotationInPrintableArea::~GpevAnnotationInPrintableArea() = default;

GpevAnnotationsPrintSetting::GpevAnnotationsPrintSetting(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    QVBoxLayout* column = CheckColumn(*this, 202627, false);
    auto* state = new QComboBox();
    state->addItem(GetLocalizedQString(202628));
    state->addItem(GetLocalizedQString(202629));
    column->addWidget(state);
    column->addStretch(1);
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(204202));
    mFixPopup = new QComboBox();
    mFixPopup->addItem(GetLocalizedQString(kGpevAnnotationPanesRemove));
    // This entry must stay at index 1, where UpdateFixValue rewrites its text.
    mFixPopup->addItem(GetLocalizedQString(kGpevAnnotationPanesChangeToNonPrinting));
    QVBoxLayout* fixColumn = FixColumn(*this);
    fixColumn->addWidget(fix);
    fixColumn->addWidget(mFixPopup);
    fixColumn->addStretch(1);
    AddPopup(state, 0, 0);
    AddCheckBox(fix, 1, nullptr, kEnableFix);
    AddPopup(mFixPopup, 2, 0, fix, kEnableFix);
    // Fits the second fix to the state the popup has after binding; from then on the connection
    // below keeps the two in step.
    UpdateFixValue(state->currentIndex());
    connect(state, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateFixValue(int)));
    SetTips(*this, 203842, 203862);
}

GpevAnnotationsPrintSetting::~GpevAnnotationsPrintSetting() = default;

// Rewords the second fix so that it offers the opposite of the state checked for: index 1 gives
// the change to printing, index 0 or -1 the change to non-printing. Only the text changes, so the
// popup's current index and the variable bound to it stay as they are.
void GpevAnnotationsPrintSetting::UpdateFixValue(int inIndex) {
    mFixPopup->setItemText(1, GetLocalizedQString(inIndex == 1
                                                      ? kGpevAnnotationPanesChangeToPrint
                                                      : kGpevAnnotationPanesChangeToNonPrinting));
}

GpevAnnotationsHyperlink::GpevAnnotationsHyperlink(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // The description wraps here, as in the printable-area pane, so a long text does not force the
    // pane wide.
    QVBoxLayout* column = CheckColumn(*this, 202632, true);
    column->addStretch();
    auto* remove = new GvvCheckBoxWithVariable(GetLocalizedQString(202658));
    QVBoxLayout* fixColumn = FixColumn(*this);
    fixColumn->addWidget(remove);
    fixColumn->addStretch();
    AddCheckBox(remove, 3, nullptr, kEnableFix);
    SetTips(*this, 203843, 203863);
}

GpevAnnotationsHyperlink::~GpevAnnotationsHyperlink() = default;

// A check without a fix: the fix part gets no layout, no controls and, through the 0 given to
// SetTips, no tooltip.
GpevEditingAnnotations::GpevEditingAnnotations(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    QVBoxLayout* column = CheckColumn(*this, 200435, false);
    auto* answer = new QComboBox();
    answer->addItem(GetLocalizedQString(200426));
    answer->addItem(GetLocalizedQString(200427));
    // The row with its stretch keeps the popup at its own width; added straight to the column it
    // could be widened to fill it.
    auto* row = new QHBoxLayout();
    row->addWidget(answer);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    AddPopup(answer, 3053, 0);
    SetTips(*this, 203469, 0);
}

GpevEditingAnnotations::~GpevEditingAnnotations() = default;
