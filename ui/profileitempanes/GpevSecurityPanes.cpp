/*
 * Builds the check parts of eight panes, each for one kind of document security setting. Seven are
 * a label with an allowed / not allowed popup; their constructors only pass a small record of ids
 * and a layout choice to one shared builder, which creates the widgets, registers the popup under
 * its setting key and sets the tool tip. The eighth pane lays out its own grid of check boxes and
 * registers each under a separate key. No pane here touches its fix part, and after construction
 * there is no further logic: values travel through the registrations made with the base class.
 */
#include "ui/profileitempanes/GpevSecurityPanes.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The numbers in this file from 200410 up are string ids passed to the localization calls; the
// 30xx numbers are setting keys.
constexpr int32_t kGpevSecurityPanesAllowed = 200426;
constexpr int32_t kGpevSecurityPanesNotAllowed = 200427;

// How a permission pane lays out its label and popup.
enum class GpevSecurityPanesLayout {
    // A row of label, popup and stretch above a stretch.
    RowAboveStretch,
    // The row alone.
    RowOnly,
    // The label above a row of the popup, then a stretch.
    LabelAboveRow,
};

// Filled by position in the constructors below, so the field order matters: {200420, 3048, 203464,
// RowAboveStretch} means label text 200420, setting key 3048 and tool tip 203464. The three ids
// share one type, so swapping two of them still compiles.
struct GpevSecurityPanesPermission {
    int32_t label;
    int32_t key;
    int32_t tip;
    GpevSecurityPanesLayout layout;
};

// Fills the check part of the given pane, whose part must not have a layout yet, because a QWidget
// accepts only one. Label and popup start without a parent; Qt hands them to the check part once
// their row belongs to its layout.
void BuildPermissionPane(GpevProfileItemPane& pane, const GpevSecurityPanesPermission& p) {
    auto* label = new QLabel(GetLocalizedQString(p.label));
    auto* popup = new QComboBox();
    // The entries carry no item data, so a choice is known only by its position: 0 is allowed, 1
    // is not allowed. Keep this order.
    popup->addItem(GetLocalizedQString(kGpevSecurityPanesAllowed));
    popup->addItem(GetLocalizedQString(kGpevSecurityPanesNotAllowed));
    QWidget* check = pane.GetCheckPart();
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    // There is no default branch. A new layout value needs its own case, which must both install a
    // layout on the check part and call AddPopup; otherwise the pane stays empty or its popup is
    // bound to no key.
    switch (p.layout) {
    case GpevSecurityPanesLayout::RowAboveStretch: {
        row->addWidget(label);
        row->addWidget(popup);
        row->addStretch();
        auto* column = new QVBoxLayout(check);
        column->setContentsMargins(0, 0, 0, 0);
        column->addLayout(row);
        column->addStretch();
        pane.AddPopup(popup, p.key, 0);
        break;
    }
    case GpevSecurityPanesLayout::RowOnly:
        row->addWidget(label);
        row->addWidget(popup);
        row->addStretch();
        pane.AddPopup(popup, p.key, 0);
        // With no outer column, the row itself becomes the layout of the check part, so no
        // vertical stretch pushes it to the top as in the other two cases.
        check->setLayout(row);
        break;
    case GpevSecurityPanesLayout::LabelAboveRow: {
        row->addWidget(popup);
        row->addStretch();
        auto* column = new QVBoxLayout(check);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(label);
        column->addLayout(row);
        column->addStretch();
        pane.AddPopup(popup, p.key, 0);
        break;
    }
    }
    // The layouts have zero margins, so this widget margin of 15 pixels is the whole left indent.
    check->setContentsMargins(15, 0, 0, 0);
    check->setToolTip(GetLocalizedQStringWrapped(p.tip));
}

} // namespace

GpevSecurityPrinting::GpevSecurityPrinting(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildPermissionPane(*this, {200420, 3048, 203464, GpevSecurityPanesLayout::RowAboveStretch});
}

GpevSecurityPrinting::~GpevSecurityPrinting() = default;

GpevHighResolutionPrinting::GpevHighResolutionPrinting(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildPermissionPane(*this, {200423, 3049, 203466, GpevSecurityPanesLayout::RowAboveStretch});
}

GpevHighResolutionPrinting::~GpevHighResolutionPrinting() = default;

GpevCopyExtractContent::GpevCopyExtractContent(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildPermissionPane(*this, {200430, 3050, 203468, GpevSecurityPanesLayout::LabelAboveRow});
}

GpevCopyExtractContent::~GpevCopyExtractContent() = default;

GpevContentAccessibility::GpevContentAccessibility(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildPermissionPane(*this, {200445, 3051, 203471, GpevSecurityPanesLayout::RowAboveStretch});
}

GpevContentAccessibility::~GpevContentAccessibility() = default;

GpevSecurityEditingContent::GpevSecurityEditingContent(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildPermissionPane(*this, {200425, 3052, 203467, GpevSecurityPanesLayout::RowOnly});
}

GpevSecurityEditingContent::~GpevSecurityEditingContent() = default;

GpevSecurityFillingFormFields::GpevSecurityFillingFormFields(GpetProfileItem& item,
                                                             QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildPermissionPane(*this, {200440, 3054, 203470, GpevSecurityPanesLayout::RowOnly});
}

GpevSecurityFillingFormFields::~GpevSecurityFillingFormFields() = default;

GpevSecurityDocAssembly::GpevSecurityDocAssembly(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildPermissionPane(*this, {200450, 3055, 203472, GpevSecurityPanesLayout::RowOnly});
}

GpevSecurityDocAssembly::~GpevSecurityDocAssembly() = default;

GpevSecurityUsage::GpevSecurityUsage(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // One check box: its text id, setting key, grid cell and tool tip id.
    struct Box {
        int32_t text;
        int32_t key;
        int row;
        int column;
        int32_t tip;
    };
    // In binding order.
    const Box boxes[] = {
        {200411, 3044, 0, 0, 203460}, {200412, 3045, 1, 0, 203461}, {200413, 3046, 2, 0, 203462},
        {200416, 3056, 0, 1, 203440}, {200417, 3057, 1, 1, 203441}, {200414, 3047, 2, 1, 203463},
    };
    // Three rows by two equally stretched columns. The first three boxes fill column 0 from the
    // top and the last three fill column 1, so key 3047 sits at the bottom right.
    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The size 6 here and in the three loops must match the number of entries in boxes. The same
    // index links a widget to its text, key and tip.
    GvvCheckBoxWithVariable* made[6] = {};
    for (int i = 0; i < 6; ++i) {
        made[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(boxes[i].text));
        grid->addWidget(made[i], boxes[i].row, boxes[i].column);
    }
    auto* column = new QVBoxLayout(GetCheckPart());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(200410)));
    column->addLayout(grid);
    column->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    for (int i = 0; i < 6; ++i)
        AddCheckBox(made[i], boxes[i].key);
    // Qt shows this tip where a child has none of its own, such as over the heading. Each box gets
    // its own tip below.
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203460));
    for (int i = 0; i < 6; ++i)
        made[i]->setToolTip(GetLocalizedQStringWrapped(boxes[i].tip));
}

GpevSecurityUsage::~GpevSecurityUsage() = default;
