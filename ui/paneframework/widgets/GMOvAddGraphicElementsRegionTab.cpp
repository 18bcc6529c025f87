/*
 * Builds the page's fields, binds each to its setting key and turns an area selected in the host
 * into margin values. The constructor creates the region fields, then the exclusion fields,
 * registers their handlers with the pane, lays everything out and connects the signals last. After
 * that control arrives through the slots: both grab slots end in Grab, which reads the page box
 * type from the pane's visitor and writes the four spin boxes of its group. Without an
 * area-selection hook both grab pointers stay null, and the layout, the connections and the slots
 * allow for that.
 */
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRegionTab.h"

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GMOvGraphicElementTexts.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// Item i stands for page box i + 1 (media, crop, art, trim, bleed).
QComboBox* MakeRegionPageBoxCombo(QWidget* parent, GMOvVisitorPane* pane, const GBuffer& key) {
    auto* combo = new QComboBox(parent);
    combo->addItems(GetLocalizedQStringList(kGeTextPageBoxList));
    // Pairs item index with enum value, so the localized list must hold its five names in enum
    // order: item 1, the crop box, gets value 2.
    GDict<int32_t, GOPage::PageBoxType> values;
    for (int32_t i = 0; i < 5; ++i)
        values.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    pane->AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(key, combo, values));
    return combo;
}

QFrame* MakeRegionSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Creates the field and its binding together, so no margin field can be on the page without a
// handler for its key. The pane is used unchecked and must not be null.
GvvUnitSpinBoxWithVariable* MakeMarginBox(QWidget* parent, GMOvVisitorPane* pane,
                                          const GBuffer& key) {
    auto* box = new GvvUnitSpinBoxWithVariable(parent);
    box->setFixedWidth(80);
    pane->AddHandler(new GalvUnitLineEditHandler(key, box));
    return box;
}

// "Margins" in bold above the four fields: left and right in the first pair of columns, top and
// bottom in the second. The labels go to dependents, in order.
QVBoxLayout* MakeMarginsColumn(QWidget* parent, GvvUnitSpinBoxWithVariable* left,
                               GvvUnitSpinBoxWithVariable* right, GvvUnitSpinBoxWithVariable* top,
                               GvvUnitSpinBoxWithVariable* bottom,
                               std::vector<QWidget*>& dependents) {
    auto* heading = new QLabel(GetLocalizedQString(kGeTextMargins), parent);
    QFont bold = heading->font();
    bold.setWeight(75);
    heading->setFont(bold);
    auto* grid = new QGridLayout();
    // An empty item 15 wide in column 0 indents the fields under the heading.
    grid->addItem(new QSpacerItem(15, 0), 0, 0);
    // Column is the label's; the field takes the next one. Top therefore has its label in row 0,
    // column 3 and its field in column 4.
    const struct {
        int32_t text;
        QWidget* field;
        int row;
        int column;
    } cells[] = {{kGeTextLeft, left, 0, 1},
                 {kGeTextRight, right, 1, 1},
                 {kGeTextTop, top, 0, 3},
                 {kGeTextBottom, bottom, 1, 3}};
    dependents.push_back(heading);
    for (const auto& cell : cells) {
        auto* label = new QLabel(GetLocalizedQString(cell.text), parent);
        grid->addWidget(label, cell.row, cell.column);
        grid->addWidget(cell.field, cell.row, cell.column + 1);
        dependents.push_back(label);
        dependents.push_back(cell.field);
    }
    // Column 5 holds no widget and takes the spare width, which keeps columns 1 to 4 together on
    // the left.
    grid->setColumnStretch(5, 1);
    auto* column = new QVBoxLayout();
    column->addWidget(heading);
    column->addLayout(grid);
    return column;
}

// The margins column and, when there is one, the grab widget above a stretch.
QHBoxLayout* MakeMarginsRow(QVBoxLayout* margins, QWidget* grab) {
    auto* row = new QHBoxLayout();
    row->addLayout(margins);
    if (grab) {
        auto* grabColumn = new QVBoxLayout();
        grabColumn->addWidget(grab);
        grabColumn->addStretch();
        row->addLayout(grabColumn);
    }
    return row;
}

} // namespace

// The margin keys arrive as left, right, bottom, top, while MakeMarginsColumn takes its fields as
// left, right, top, bottom. All keys share one type, as do all fields, so a swapped pair still
// compiles and ties a side to the wrong setting.
GMOvAddGraphicElementsRegionTab::GMOvAddGraphicElementsRegionTab(
    GOVisitorBase* visitor, QTabWidget* parent, GMOvVisitorPane* pane, const GBuffer& pageBoxKey,
    const GBuffer& leftKey, const GBuffer& rightKey, const GBuffer& bottomKey,
    const GBuffer& topKey, const GBuffer& excludeKey, const GBuffer& excludePageBoxKey,
    const GBuffer& excludeLeftKey, const GBuffer& excludeRightKey, const GBuffer& excludeBottomKey,
    const GBuffer& excludeTopKey)
    : QWidget(parent), mPageBoxKey(pageBoxKey), mExcludePageBoxKey(excludePageBoxKey), mPane(pane) {
    static_cast<void>(visitor); // the handlers and the grabs read the pane's visitor
    mPageBox = MakeRegionPageBoxCombo(this, pane, pageBoxKey);
    mMargins.left = MakeMarginBox(this, pane, leftKey);
    mMargins.right = MakeMarginBox(this, pane, rightKey);
    mMargins.bottom = MakeMarginBox(this, pane, bottomKey);
    mMargins.top = MakeMarginBox(this, pane, topKey);
    mExclude = new GvvCheckBoxWithVariable(GetLocalizedQString(kGeTextExcludeRegion), this);
    pane->AddHandler(new GalvCheckBoxHandler(excludeKey, mExclude));
    mExcludePageBox = MakeRegionPageBoxCombo(this, pane, excludePageBoxKey);
    mExcludeMargins.left = MakeMarginBox(this, pane, excludeLeftKey);
    mExcludeMargins.right = MakeMarginBox(this, pane, excludeRightKey);
    mExcludeMargins.bottom = MakeMarginBox(this, pane, excludeBottomKey);
    mExcludeMargins.top = MakeMarginBox(this, pane, excludeTopKey);
    // The two grab widgets are created together or not at all, so a test of mGrab answers for both
    // when the signals are connected.
    if (GetAreaSelectionHook()) {
        mGrab = new GMOvSelectAreaWidget(false, this);
        mGrab->setObjectName(QStringLiteral("RegionGrab"));
        mExcludeGrab = new GMOvSelectAreaWidget(false, this);
        mExcludeGrab->setObjectName(QStringLiteral("IgnoreRegionGrab"));
    }

    auto* column = new QVBoxLayout(this);
    auto* pageBoxRow = new QHBoxLayout();
    pageBoxRow->addWidget(new QLabel(GetLocalizedQString(kGeTextRelativeTo), this));
    pageBoxRow->addWidget(mPageBox);
    pageBoxRow->addStretch();
    column->addLayout(pageBoxRow);
    column->addWidget(MakeRegionSeparator(this));
    // MakeMarginsColumn needs a list to fill, but the region's own fields do not depend on a check
    // box, so this one is dropped.
    std::vector<QWidget*> regionLabels;
    column->addLayout(MakeMarginsRow(MakeMarginsColumn(this, mMargins.left, mMargins.right,
                                                       mMargins.top, mMargins.bottom, regionLabels),
                                     mGrab));
    column->addWidget(MakeRegionSeparator(this));
    column->addWidget(mExclude);

    // Collects what the exclusion check box governs: the label and combo of the page box, then the
    // heading, four labels and four fields from MakeMarginsColumn, 11 widgets in all. It has to be
    // complete before it is handed to the connector below.
    std::vector<QWidget*> excluded;
    auto* excludeGrid = new QGridLayout();
    excludeGrid->addItem(new QSpacerItem(15, 0), 0, 0);
    auto* excludeRelative = new QLabel(GetLocalizedQString(kGeTextRelativeTo), this);
    auto* excludePageBoxRow = new QHBoxLayout();
    excludePageBoxRow->addWidget(excludeRelative);
    excludePageBoxRow->addWidget(mExcludePageBox);
    excludePageBoxRow->addStretch();
    excludeGrid->addLayout(excludePageBoxRow, 0, 1);
    excludeGrid->addWidget(MakeRegionSeparator(this), 1, 1);
    excluded.push_back(excludeRelative);
    excluded.push_back(mExcludePageBox);
    excludeGrid->addLayout(
        MakeMarginsRow(MakeMarginsColumn(this, mExcludeMargins.left, mExcludeMargins.right,
                                         mExcludeMargins.top, mExcludeMargins.bottom, excluded),
                       mExcludeGrab),
        3, 1);
    column->addLayout(excludeGrid);
    column->addStretch(1);

    if (mGrab) {
        connect(mGrab, SIGNAL(areaChanged()), this, SLOT(PositionGrabActionClicked()));
        connect(mExcludeGrab, SIGNAL(areaChanged()), this, SLOT(PositionGrabIgnoreActionClicked()));
    }
    connect(mExclude, SIGNAL(stateChanged(int)), this, SLOT(UpdateGrabPositionButton()));
    auto* connector = new GalvCheckPaneConnector(this, mExclude);
    connector->AddPanes(excluded);
    // stateChanged reports later toggles only, so the button's first state is set here.
    UpdateGrabPositionButton();
    style()->polish(this);
}

GMOvAddGraphicElementsRegionTab::~GMOvAddGraphicElementsRegionTab() = default;

void GMOvAddGraphicElementsRegionTab::PositionGrabActionClicked() {
    Grab(mPageBoxKey, mGrab, mMargins);
}

void GMOvAddGraphicElementsRegionTab::PositionGrabIgnoreActionClicked() {
    Grab(mExcludePageBoxKey, mExcludeGrab, mExcludeMargins);
}

// The exclusion grab button is not in the connector's list; this slot makes it follow the check
// box instead.
void GMOvAddGraphicElementsRegionTab::UpdateGrabPositionButton() {
    if (mExcludeGrab)
        mExcludeGrab->setEnabled(mExclude->isChecked());
}

// Computes each margin as the distance from a side of the page box inward to the same side of the
// selected area. The page box type comes from the stored setting rather than from the combo, and
// the results go into the spin boxes, not directly into the visitor.
void GMOvAddGraphicElementsRegionTab::Grab(const GBuffer& pageBoxKey, GMOvSelectAreaWidget* grab,
                                           const Margins& margins) {
    if (!grab)
        return;
    // The crop box applies when there is no visitor, or when the setting is absent or holds
    // another type.
    GOPage::PageBoxType type = GOPage::kCropBox;
    GOVisitorBase* visitor = mPane->GetVisitor();
    if (visitor) {
        // Held in a local because stored points into the value and is read on the next lines.
        const GSharedObject<GValueImp> held = visitor->GetSetting(pageBoxKey);
        if (const GOPage::PageBoxType* stored = GetValueAs<GOPage::PageBoxType>(held.Get()))
            type = *stored;
    }
    GRectBase<double> box;
    GRectBase<double> area;
    // Both rectangles are fetched before any field is written, so a refusal or an exception leaves
    // all four margins untouched rather than some of them.
    try {
        if (!grab->GetPageBox(type, box, GMOvSelectAreaWidget::kAsGiven) ||
            !grab->GetArea(area, GMOvSelectAreaWidget::kAsGiven))
            return;
    } catch (const GException&) {
        // A failing host leaves the margins as they are.
        return;
    }
    // With a box from (0, 0) to (600, 800) and an area from (100, 200) to (350, 500), this gives
    // left 100, right 250, bottom 200 and top 300. An area reaching past the box gives a negative
    // number on that side.
    margins.left->setValue(area.mX0 - box.mX0);
    margins.right->setValue(box.mX1 - area.mX1);
    margins.bottom->setValue(area.mY0 - box.mY0);
    margins.top->setValue(box.mY1 - area.mY1);
}
