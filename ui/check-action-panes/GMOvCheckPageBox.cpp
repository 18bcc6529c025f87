/*
 * Builds the editor for a page box rule and binds its widgets to named settings. The mode popup
 * selects one of two stacked pages, a size with comparisons or a rectangle with four edges, while
 * the page box popup and the precision serve both. The constructor creates the widgets, lays them
 * out, attaches the handlers, brings the visible page in line with the mode and then connects the
 * slot that follows later mode changes. Switching pages changes visibility alone; the fields of
 * the hidden page keep their contents and handlers.
 */
#include "ui/check-action-panes/GMOvCheckPageBox.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageBoxModeList = 472000; // "size", "rectangle"
// First of five consecutive text ids, 471007 to 471011, one for each page box item.
constexpr int32_t kPageBoxFirstBoxText = 471007;
constexpr int32_t kPageBoxComparisonList = 494080;
constexpr int32_t kPageBoxLeftText = 472005;
constexpr int32_t kPageBoxRightText = 472006;
constexpr int32_t kPageBoxBottomText = 472007;
constexpr int32_t kPageBoxTopText = 472008;
constexpr int32_t kPageBoxWidthText = 472009;
constexpr int32_t kPageBoxHeightText = 472010;
constexpr int32_t kPageBoxTheText = 472011;
constexpr int32_t kPageBoxOfTheText = 472012;
constexpr int32_t kPageBoxMustBeText = 472013;
constexpr int32_t kPageBoxPrecisionText = 472014;
constexpr int32_t kPageBoxIgnoreOrientationText = 472015;

// Stack positions run opposite to the mode items: item 0, "size", shows page 1 and item 1,
// "rectangle", shows page 0. Both constants must match the order in which the pages are added to
// the stack.
constexpr int kRectanglePage = 0;
constexpr int kSizePage = 1;

GvvUnitSpinBoxWithVariable* MakePageBoxLength(QWidget* parent, const char* name, bool positive) {
    auto* box = new GvvUnitSpinBoxWithVariable(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Widths, heights and the precision get a floor of 0, with 0 itself still allowed. The
    // rectangle edges pass false and keep the widget's own minimum, since a page box coordinate
    // may be negative in PDF.
    if (positive)
        box->setMinimum(0);
    return box;
}

QComboBox* MakeComparison(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(GetLocalizedQStringList(kPageBoxComparisonList));
    return combo;
}

} // namespace

GMOvCheckPageBox::GMOvCheckPageBox(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mMode = new QComboBox(this);
    mMode->setObjectName(QStringLiteral("CheckSize"));
    mMode->addItems(GetLocalizedQStringList(kPageBoxModeList));
    mPageBox = new QComboBox(this);
    mPageBox->setObjectName(QStringLiteral("PageBoxType"));
    // Item i takes text 471007 + i, so the item order is that of the text ids, and the value map
    // built further down relies on it.
    for (int32_t i = 0; i < 5; ++i)
        mPageBox->insertItem(mPageBox->count(), GetLocalizedQString(kPageBoxFirstBoxText + i));

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(GetLocalizedQString(kPageBoxTheText), this), 0, 0);
    head->addWidget(mMode, 0, 1);
    head->addWidget(new QLabel(GetLocalizedQString(kPageBoxOfTheText), this), 0, 2);
    head->addWidget(mPageBox, 1, 1);
    head->addWidget(new QLabel(GetLocalizedQString(kPageBoxMustBeText), this), 1, 2);
    // The empty fourth column has the grid's one stretch factor and takes the surplus width, which
    // keeps the fields together at the left.
    head->addItem(new QSpacerItem(1, 1), 1, 3);
    head->setColumnStretch(3, 1);

    auto* rectanglePage = new QWidget(this);
    auto* left = MakePageBoxLength(rectanglePage, "PageBoxRectLeft", false);
    auto* right = MakePageBoxLength(rectanglePage, "PageBoxRectRight", false);
    auto* bottom = MakePageBoxLength(rectanglePage, "PageBoxRectBottom", false);
    auto* top = MakePageBoxLength(rectanglePage, "PageBoxRectTop", false);
    auto* rectangle = new QGridLayout(rectanglePage);
    rectangle->setContentsMargins(0, 0, 0, 0);
    rectangle->addWidget(new QLabel(GetLocalizedQString(kPageBoxLeftText), rectanglePage), 0, 0);
    rectangle->addWidget(left, 0, 1);
    rectangle->addWidget(new QLabel(GetLocalizedQString(kPageBoxRightText), rectanglePage), 0, 2);
    rectangle->addWidget(right, 0, 3);
    rectangle->addWidget(new QLabel(GetLocalizedQString(kPageBoxBottomText), rectanglePage), 1, 0);
    rectangle->addWidget(bottom, 1, 1);
    rectangle->addWidget(new QLabel(GetLocalizedQString(kPageBoxTopText), rectanglePage), 1, 2);
    rectangle->addWidget(top, 1, 3);
    rectangle->addItem(new QSpacerItem(1, 1), 1, 4);
    rectangle->setColumnStretch(4, 1);

    auto* sizePage = new QWidget(this);
    auto* widthComparison = MakeComparison(sizePage, "SelectTypeWidth");
    auto* heightComparison = MakeComparison(sizePage, "SelectTypeHeight");
    auto* width = MakePageBoxLength(sizePage, "PageBoxSizeWidth", true);
    auto* height = MakePageBoxLength(sizePage, "PageBoxSizeHeight", true);
    auto* size = new QGridLayout(sizePage);
    size->setContentsMargins(0, 0, 0, 0);
    size->addWidget(new QLabel(GetLocalizedQString(kPageBoxWidthText), sizePage), 0, 0);
    size->addWidget(widthComparison, 0, 1);
    size->addWidget(width, 0, 2);
    size->addWidget(new QLabel(GetLocalizedQString(kPageBoxHeightText), sizePage), 1, 0);
    size->addWidget(heightComparison, 1, 1);
    size->addWidget(height, 1, 2);
    size->addItem(new QSpacerItem(1, 1), 1, 3);
    size->setColumnStretch(3, 1);

    // The stack has no parent yet; adding it to the pane's column below gives it one. Its
    // insertion order fixes the page numbers: rectangle 0, size 1.
    mPages = new QStackedLayout;
    mPages->addWidget(rectanglePage);
    mPages->addWidget(sizePage);

    // The precision sits outside the stack because it applies in both modes, so a mode change
    // leaves it visible.
    auto* precisionRow = new QWidget(this);
    auto* precision = MakePageBoxLength(precisionRow, "Precision", true);
    auto* precisionLayout = new QHBoxLayout(precisionRow);
    precisionLayout->setContentsMargins(0, 0, 0, 0);
    precisionLayout->addWidget(
        new QLabel(GetLocalizedQString(kPageBoxPrecisionText), precisionRow));
    precisionLayout->addWidget(precision);
    precisionLayout->addStretch(1);

    mIgnoreOrientation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kPageBoxIgnoreOrientationText), this);
    mIgnoreOrientation->setObjectName(QStringLiteral("IgnorePageOrientation"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(head);
    column->addLayout(mPages);
    column->addWidget(precisionRow);
    column->addWidget(mIgnoreOrientation);
    column->addStretch(1);

    // Item i is page box i + 1; "size" stores true; a comparison item stores its own index.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // The stored box types start at 1, so the first item stores 1 and the fifth stores 5. The loop
    // bound must equal the number of items inserted in the popup.
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    GDict<int32_t, bool> modes;
    GDict<int32_t, int32_t> comparisons;
    // One map of six entries, 0 to 5, serves both the width and the height popup, so the two share
    // one list of comparisons and must keep the same item order.
    MakeIndexValueMap(comparisons, 6, 0);
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Precision"), precision));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), mPageBox, boxes));
    // The inverted map is needed because "size" is the first item: item 0 stores true and item 1
    // stores false in "CheckSize".
    AddHandler(
        new GalvPopupHandler<bool>(GBuffer("CheckSize"), mMode, MakeIndexBoolMapInverted(modes)));
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("SelectTypeWidth"), widthComparison, comparisons));
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("SelectTypeHeight"), heightComparison, comparisons));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PageBoxSizeWidth"), width));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PageBoxSizeHeight"), height));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PageBoxRectTop"), top));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PageBoxRectBottom"), bottom));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PageBoxRectLeft"), left));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PageBoxRectRight"), right));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnorePageOrientation"), mIgnoreOrientation));

    // The slot is not connected yet, so a selection made up to here has not reached it. This
    // direct call shows the page and the orientation box that belong to the current item; without
    // it the stack would stay on its first page, the rectangle, even in size mode.
    RectangleSizePopupMenuSelectionChanged(mMode->currentIndex());
    // After the handler's own connection, so "CheckSize" is written first.
    connect(mMode, SIGNAL(currentIndexChanged(int)), this,
            SLOT(RectangleSizePopupMenuSelectionChanged(int)));
}

GMOvCheckPageBox::~GMOvCheckPageBox() = default;

void GMOvCheckPageBox::RectangleSizePopupMenuSelectionChanged(int index) {
    // An index of -1, which Qt reports when no item is selected, matches neither branch and leaves
    // the page and the orientation box as they are.
    if (index == 0) {
        mPages->setCurrentIndex(kSizePage);
        mIgnoreOrientation->setVisible(true);
    } else if (index == 1) {
        mPages->setCurrentIndex(kRectanglePage);
        mIgnoreOrientation->setVisible(false);
    }
}
