/*
 * Builds a pane with a page box popup on the check side and one check box on the fix side. The
 * constructor does all the work: it lays out both parts, binds the two controls to their item keys
 * and sets the tooltips. No widget is kept as a member, and no signal is connected here.
 */
#include "ui/profileitempanes/GpevObjectsOutsidePageBox.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGpevObjectsOutsidePageBoxCheckText = 200578;
constexpr int32_t kPageBoxList = 200513;
constexpr int32_t kGpevObjectsOutsidePageBoxFixText = 200579;
constexpr int32_t kGpevObjectsOutsidePageBoxCheckTip = 203482;
constexpr int32_t kGpevObjectsOutsidePageBoxFixTip = 203492;

} // namespace

GpevObjectsOutsidePageBox::GpevObjectsOutsidePageBox(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* boxes = new QComboBox();
    // The entries and their order come from a single list resource, so reordering that list
    // changes which page box each index stands for.
    boxes->addItems(GetLocalizedQStringList(kPageBoxList));
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(GetLocalizedQString(kGpevObjectsOutsidePageBoxCheckText)));
    row->addWidget(boxes);
    row->addStretch();
    checkColumn->addLayout(row);
    checkColumn->addStretch();
    // The column has no margins of its own, so this left margin of 15 alone indents the check row.
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(kGpevObjectsOutsidePageBoxFixText));
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(fix);
    fixColumn->addStretch();

    AddPopup(boxes, kPageBoxKey, 0);
    // The fix box has no controlling button; kEnableFix marks it as a fix control, unlike the
    // popup above.
    AddCheckBox(fix, kFixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(kGpevObjectsOutsidePageBoxCheckTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(kGpevObjectsOutsidePageBoxFixTip));
}

GpevObjectsOutsidePageBox::~GpevObjectsOutsidePageBox() = default;
