/*
 * Builds the check-box columns of colour-space panes. The pane itself supplies the boxes for the
 * colour spaces through AddColorSpaceCheckBoxes; the code here arranges them under labels, adds
 * the extra boxes or the closing note, and registers handlers for the boxes it made itself.
 */
#include "ui/paneframework/GMOvColorSpaceColumns.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Both "Not defined" boxes of the blending-space pane carry this text; the label above each column
// tells them apart.
constexpr int32_t kColorSpaceColumnsNotDefined = 5203281;
constexpr int32_t kColorSpaceColumnsBothKindsNote = 5203224;
// A horizontal line, sunken.
constexpr int kColorSpaceColumnsSeparatorStyle = 52;

// Installs the column as the pane's layout, so it has to run before anything is added and only
// once for a pane.
QVBoxLayout* ColorSpaceColumnsOuter(GMOvVisitorPane* pane) {
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

} // namespace

// The order of the addWidget and addLayout calls is the order on screen: group label, group boxes,
// soft-mask label, soft-mask boxes. The two halves differ in their key suffix, which keeps their
// settings apart.
void BuildBlendingSpaceColumns(GMOvVisitorPane* pane, int32_t groupLabelId,
                               int32_t softMaskLabelId) {
    QVBoxLayout* outer = ColorSpaceColumnsOuter(pane);
    outer->addWidget(new QLabel(GetLocalizedQString(groupLabelId), pane));
    QVBoxLayout* groups = pane->AddColorSpaceCheckBoxes(false, GBuffer(""));
    auto* groupNotDefined =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kColorSpaceColumnsNotDefined), pane);
    // Added to the layout the pane returned, so the box lines up as the last one of its column.
    groups->addWidget(groupNotDefined);
    outer->addLayout(groups);
    outer->addWidget(new QLabel(GetLocalizedQString(softMaskLabelId), pane));
    // The suffix goes into the setting keys of this column, so that a box here does not share its
    // setting with its twin in the first column.
    QVBoxLayout* softMasks = pane->AddColorSpaceCheckBoxes(false, GBuffer("_Luminosity"));
    auto* softMaskNotDefined =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kColorSpaceColumnsNotDefined), pane);
    softMasks->addWidget(softMaskNotDefined);
    outer->addLayout(softMasks);
    outer->addStretch(0);
    // AddColorSpaceCheckBoxes does not know the boxes created here, so they need handlers of their
    // own. The keys follow the pattern of the columns: "NotDefined" for the group and the same
    // with "_Luminosity" for the soft mask.
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("NotDefined"), groupNotDefined));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("NotDefined_Luminosity"), softMaskNotDefined));
}

void BuildAlternateSpaceColumn(GMOvVisitorPane* pane, int32_t labelId) {
    QVBoxLayout* outer = ColorSpaceColumnsOuter(pane);
    outer->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    // The flag asks for the Lab boxes too, which the blending-space columns leave out.
    outer->addLayout(pane->AddColorSpaceCheckBoxes(true, GBuffer("")));
    auto* separator = new QFrame(pane);
    separator->setFrameStyle(kColorSpaceColumnsSeparatorStyle);
    outer->addWidget(separator);
    auto* note = new QLabel(GetLocalizedQString(kColorSpaceColumnsBothKindsNote), pane);
    // Wrapping lets the note break into lines instead of forcing the pane to the width of its
    // whole text.
    note->setWordWrap(true);
    outer->addWidget(note);
    outer->addStretch(0);
}
