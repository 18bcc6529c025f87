/*
 * Builds the panes for document objects, layers, embedded PostScript and trapping. Each
 * constructor fills the check part, adds fix controls where the pane has a fix, binds its controls
 * to integer item keys and sets the tooltips. Panes made of one label and one fix box share
 * BuildRemovalPane; the others lay out their own rows with the same small helpers. GpevLayerUsage
 * is the one pane that keeps working after construction, through a slot that rewrites its fix
 * text.
 */
#include "ui/profileitempanes/GpevObjectPanes.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Creates the layout directly on the part. A QWidget holds one layout, so call this once per part;
// a second layout would not be installed.
QVBoxLayout* ObjectPanesColumn(QWidget* part) {
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// A fixTip of 0 marks a pane without a fix, and the fix part is then left alone.
void ObjectPanesTips(GpevProfileItemPane& pane, int32_t checkTip, int32_t fixTip) {
    pane.GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(checkTip));
    if (fixTip)
        pane.GetFixPart()->setToolTip(GetLocalizedQStringWrapped(fixTip));
}

// The label alone in the check part, the fix check box (if any) alone in the fix part.
void BuildRemovalPane(GpevProfileItemPane& pane, int32_t label, bool wrap, int32_t fixText,
                      int32_t fixKey, int32_t checkTip, int32_t fixTip) {
    auto* text = new QLabel(GetLocalizedQString(label));
    // Wrapping lets a long label break over several lines instead of widening the pane.
    text->setWordWrap(wrap);
    ObjectPanesColumn(pane.GetCheckPart())->addWidget(text);
    pane.GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    // A fixText of 0 builds no box, and fixKey is then ignored.
    if (fixText) {
        auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(fixText));
        ObjectPanesColumn(pane.GetFixPart())->addWidget(fix);
        pane.AddCheckBox(fix, fixKey, nullptr, GpevProfileItemPane::kEnableFix);
    }
    ObjectPanesTips(pane, checkTip, fixTip);
}

} // namespace

GpevOtherObjectsActions::GpevOtherObjectsActions(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // The fix tip does not follow the numbering of the six sibling panes, where it is the check
    // tip plus 20. Here that sum would be 203872, which GpevOtherObjectsFormFields uses.
    BuildRemovalPane(*this, 202718, false, 202749, 29007, 203852, 203853);
}

GpevOtherObjectsActions::~GpevOtherObjectsActions() = default;

GpevOtherObjectsArticleThreads::GpevOtherObjectsArticleThreads(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // Label, fix text and key run in step in the seven GpevOtherObjects panes built this way: the
    // fix text is the label plus 31, and labels 202712 to 202718 pair with keys 29001 to 29007.
    // Here 202714 gives 202745 and 29003.
    BuildRemovalPane(*this, 202714, false, 202745, 29003, 203848, 203868);
}

GpevOtherObjectsArticleThreads::~GpevOtherObjectsArticleThreads() = default;

GpevOtherObjectsBookmarks::GpevOtherObjectsBookmarks(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildRemovalPane(*this, 202713, false, 202744, 29002, 203847, 203867);
}

GpevOtherObjectsBookmarks::~GpevOtherObjectsBookmarks() = default;

GpevOtherObjectsJavaScript::GpevOtherObjectsJavaScript(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildRemovalPane(*this, 202717, false, 202748, 29006, 203851, 203871);
}

GpevOtherObjectsJavaScript::~GpevOtherObjectsJavaScript() = default;

GpevOtherObjectsMarkedContent::GpevOtherObjectsMarkedContent(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildRemovalPane(*this, 202716, false, 202747, 29005, 203850, 203870);
}

GpevOtherObjectsMarkedContent::~GpevOtherObjectsMarkedContent() = default;

GpevOtherObjectsThumbnails::GpevOtherObjectsThumbnails(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildRemovalPane(*this, 202712, false, 202743, 29001, 203846, 203866);
}

GpevOtherObjectsThumbnails::~GpevOtherObjectsThumbnails() = default;

GpevOtherObjectsUnusedDestinations::GpevOtherObjectsUnusedDestinations(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildRemovalPane(*this, 202715, false, 202746, 29004, 203849, 203869);
}

GpevOtherObjectsUnusedDestinations::~GpevOtherObjectsUnusedDestinations() = default;

// Laid out by hand because the fix has a method popup beside its check box, which BuildRemovalPane
// does not provide.
GpevOtherObjectsFormFields::GpevOtherObjectsFormFields(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    ObjectPanesColumn(GetCheckPart())->addWidget(new QLabel(GetLocalizedQString(202710)));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(204202));
    auto* method = new QComboBox();
    method->addItem(GetLocalizedQString(202740));
    method->addItem(GetLocalizedQString(202750));
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(fix);
    row->addWidget(method);
    row->addStretch(1);
    ObjectPanesColumn(GetFixPart())->addLayout(row);
    AddCheckBox(fix, 29000, nullptr, kEnableFix);
    // Passing the box as controlling button ties the method to the fix. Its key, 29008, lies after
    // those of the sibling panes, not next to the box's 29000.
    AddPopup(method, 29008, 0, fix, kEnableFix);
    ObjectPanesTips(*this, 203844, 203872);
}

GpevOtherObjectsFormFields::~GpevOtherObjectsFormFields() = default;

GpevLayers::GpevLayers(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // A row placed straight on the check part is enough for a single label. Nothing is bound to
    // the item here, and the 0 passed for the fix tip leaves the fix part untouched.
    auto* row = new QHBoxLayout(GetCheckPart());
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(204010)));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    ObjectPanesTips(*this, 203902, 0);
}

GpevLayers::~GpevLayers() = default;

GpevLayerUsage::GpevLayerUsage(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    mPopup = new QComboBox();
    // The order matters: UpdateState adds the popup index to 206144 to find the fix text, so these
    // three states have to line up with strings 206144 to 206146.
    for (const int32_t state : {206141, 206142, 206143})
        mPopup->addItem(GetLocalizedQString(state));
    mFixBox = new GvvCheckBoxWithVariable(GetLocalizedQString(206144));
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(206140)));
    row->addWidget(mPopup);
    row->addStretch();
    ObjectPanesColumn(GetCheckPart())->addLayout(row);
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    ObjectPanesColumn(GetFixPart())->addWidget(mFixBox);
    AddPopup(mPopup, 32000, 0);
    AddCheckBox(mFixBox, 32001, nullptr, kEnableFix);
    // Both members have to be set by now, as the slot uses them without a null check. Running it
    // after AddPopup makes the fix text match the selection the binding left.
    UpdateState();
    ObjectPanesTips(*this, 206147, 206148);
    connect(mPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateState()));
}

GpevLayerUsage::~GpevLayerUsage() = default;

void GpevLayerUsage::UpdateState() {
    const int index = mPopup->currentIndex();
    // An index of 2 gives 206146, the last fix text; 3 would give 206147, which is the check
    // tooltip. The lower bound covers -1, Qt's index for no selection, and leaves the old text in
    // place.
    if (index >= 0 && index <= 2)
        mFixBox->setText(GetLocalizedQString(206144 + index));
}

GpevEmbedPSFragments::GpevEmbedPSFragments(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // The one BuildRemovalPane call that asks for word wrap.
    BuildRemovalPane(*this, 202810, true, 202840, 30000, 203880, 203899);
}

GpevEmbedPSFragments::~GpevEmbedPSFragments() = default;

GpevUnknownObjects::GpevUnknownObjects(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // A label and a tooltip only: this pane binds no control to the item.
    QVBoxLayout* column = ObjectPanesColumn(GetCheckPart());
    column->addWidget(new QLabel(GetLocalizedQString(202850)));
    column->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    ObjectPanesTips(*this, 203887, 0);
}

GpevUnknownObjects::~GpevUnknownObjects() = default;

GpevPDFTrapnetAnnotation::GpevPDFTrapnetAnnotation(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* version = new QComboBox();
    // The ids are not consecutive, so they are listed one by one. Their order sets the popup
    // indexes 0 to 7; add new entries at the end to keep the existing indexes.
    for (const int32_t name : {204252, 204253, 204254, 204255, 204289, 204290, 204304, 204305})
        version->addItem(GetLocalizedQString(name));
    QVBoxLayout* column = ObjectPanesColumn(GetCheckPart());
    column->addWidget(new QLabel(GetLocalizedQString(202819)));
    auto* row = new QHBoxLayout();
    row->addWidget(version);
    row->addWidget(new QLabel(GetLocalizedQString(202820)));
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    AddPopup(version, 30054, 0);
    ObjectPanesTips(*this, 203884, 0);
}

GpevPDFTrapnetAnnotation::~GpevPDFTrapnetAnnotation() = default;

GpevTrapnetAnnotation::GpevTrapnetAnnotation(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // Runs parallel to keys below: the box labelled 200287 is bound to 3008, 200288 to 3009 and
    // 200289 to 3010. Reorder both arrays together, or a box will write to another state's key.
    const int32_t states[] = {200287, 200288, 200289};
    GvvCheckBoxWithVariable* boxes[3] = {};
    for (int i = 0; i < 3; ++i)
        boxes[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(states[i]));
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(200286));
    auto* target = new QComboBox();
    // Reads id 200287 as a list, the same id that labels the first check box, so a change to that
    // resource touches both places.
    target->addItems(GetLocalizedQStringList(200287));

    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    // One spacer in row 0 is enough to indent all three boxes, because a grid column has the same
    // width in every row.
    grid->addItem(new QSpacerItem(15, 1), 0, 0);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(boxes[i], i, 1);
    QVBoxLayout* column = ObjectPanesColumn(GetCheckPart());
    column->addWidget(new QLabel(GetLocalizedQString(200256)));
    column->addLayout(grid);
    column->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->addItem(new QSpacerItem(15, 1));
    row->addWidget(target);
    row->addStretch();
    QVBoxLayout* fixColumn = ObjectPanesColumn(GetFixPart());
    fixColumn->addWidget(fix);
    fixColumn->addLayout(row);
    fixColumn->addStretch();

    const int32_t keys[] = {3008, 3009, 3010};
    for (int i = 0; i < 3; ++i)
        AddCheckBox(boxes[i], keys[i]);
    AddCheckBox(fix, 3016, nullptr, kEnableFix);
    // The popup depends on the fix box, whereas the three state boxes above are bound without a
    // controlling button.
    AddPopup(target, 3017, 0, fix, kEnableFix);
    ObjectPanesTips(*this, 203418, 203426);
}

GpevTrapnetAnnotation::~GpevTrapnetAnnotation() = default;
