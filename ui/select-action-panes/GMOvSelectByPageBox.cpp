/*
 * Builds the whole page-size form in its constructor and binds it to the visitor, with no slots of
 * its own. The controls are created and filled first, then placed in a lead row, a width and
 * height grid, a tick box and a precision row, and last passed to handlers together with their
 * setting keys. Each popup handler also gets a map from item index to stored value, so the order
 * of the items and the order of the map entries have to agree.
 */
#include "ui/select-action-panes/GMOvSelectByPageBox.h"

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
#include <QVBoxLayout>

namespace {

// First of five consecutive text ids: the constructor adds 0 to 4, so 471007 to 471011 must stay
// together and in the order of the page-box codes.
constexpr int32_t kByPageBoxFirstBoxText = 471007; // "media box" ... "bleed box"
// One id yields the complete list of comparison texts. Width and height share it, and its order
// has to fit the six-entry index map built at the end of the constructor.
constexpr int32_t kByPageBoxComparisonList = 494080;
constexpr int32_t kByPageBoxLeadText = 494088;
constexpr int32_t kByPageBoxIsText = 494089;
constexpr int32_t kByPageBoxOrText = 494090;
constexpr int32_t kByPageBoxAndText = 494091;
constexpr int32_t kByPageBoxIgnoreOrientationText = 494092;
constexpr int32_t kByPageBoxWidthText = 472009;
constexpr int32_t kByPageBoxHeightText = 472010;
constexpr int32_t kByPageBoxPrecisionText = 472014;

// The names passed in are the same strings as the setting keys used for the handlers below, which
// ties a widget found by name to its setting.
QComboBox* MakeByPageBoxCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

GvvUnitSpinBoxWithVariable* MakeByPageBoxLength(QWidget* parent, const char* name) {
    auto* box = new GvvUnitSpinBoxWithVariable(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A length can't go below zero. No maximum is set here, so the upper end is whatever the
    // widget has by itself.
    box->setMinimum(0);
    return box;
}

} // namespace

GMOvSelectByPageBox::GMOvSelectByPageBox(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mPageBox = MakeByPageBoxCombo(this, "PageBoxType");
    for (int32_t i = 0; i < 5; ++i)
        mPageBox->insertItem(mPageBox->count(), GetLocalizedQString(kByPageBoxFirstBoxText + i));
    mWidthComparison = MakeByPageBoxCombo(this, "SelectTypeWidth");
    mWidthComparison->addItems(GetLocalizedQStringList(kByPageBoxComparisonList));
    mWidth = MakeByPageBoxLength(this, "PageBoxSizeWidth");
    mHeightComparison = MakeByPageBoxCombo(this, "SelectTypeHeight");
    mHeightComparison->addItems(GetLocalizedQStringList(kByPageBoxComparisonList));
    mHeight = MakeByPageBoxLength(this, "PageBoxSizeHeight");
    mCombination = MakeByPageBoxCombo(this, "CombineWithOr");
    // "And" has to be added first: the setting is called CombineWithOr, and item 0 stands for
    // false.
    mCombination->addItem(GetLocalizedQString(kByPageBoxAndText));
    mCombination->addItem(GetLocalizedQString(kByPageBoxOrText));
    mPrecision = MakeByPageBoxLength(this, "Precision");
    mIgnoreOrientation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kByPageBoxIgnoreOrientationText), this);
    mIgnoreOrientation->setObjectName(QStringLiteral("IgnorePageOrientation"));

    auto* lead = new QHBoxLayout;
    lead->setContentsMargins(0, 0, 0, 0);
    lead->addWidget(new QLabel(GetLocalizedQString(kByPageBoxLeadText), this));
    lead->addWidget(mPageBox);
    lead->addWidget(new QLabel(GetLocalizedQString(kByPageBoxIsText), this));
    lead->addStretch(1);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kByPageBoxWidthText), this), 0, 1);
    grid->addWidget(mWidthComparison, 0, 2);
    grid->addWidget(mWidth, 0, 3);
    // The and/or popup sits in front of the height condition and column 0 of the width row stays
    // empty, so the grid reads as width condition, link, height condition.
    grid->addWidget(mCombination, 1, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kByPageBoxHeightText), this), 1, 1);
    grid->addWidget(mHeightComparison, 1, 2);
    grid->addWidget(mHeight, 1, 3);
    grid->addItem(new QSpacerItem(1, 1), 1, 4);
    // Column 3 is the one column with a stretch factor, so extra width goes to the length fields
    // and not to the labels or popups.
    grid->setColumnStretch(3, 1);
    // A widget of its own holds the precision label and field. Adding mPrecision to this widget's
    // layout makes the widget its Qt parent in place of the pane, so the row can be hidden or
    // moved as one.
    auto* precisionRow = new QWidget(this);
    auto* precision = new QHBoxLayout(precisionRow);
    precision->setContentsMargins(0, 0, 0, 0);
    precision->addWidget(new QLabel(GetLocalizedQString(kByPageBoxPrecisionText), precisionRow));
    precision->addWidget(mPrecision);
    precision->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(lead);
    column->addLayout(grid);
    column->addWidget(mIgnoreOrientation);
    column->addWidget(precisionRow);
    column->addStretch(0);

    // Item i is page box i + 1; a comparison item stores its own index; "and" false, "or" true.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // Text 471009, for example, is item 2 and is stored as type 3. Reordering the texts without
    // this map would store a different box from the one shown.
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    GDict<int32_t, int32_t> comparisons;
    // Six entries counted from 0, so the last item, index 5, stores 5. Both comparison popups use
    // this one map.
    MakeIndexValueMap(comparisons, 6, 0);
    GDict<int32_t, bool> combinations;
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Precision"), mPrecision));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), mPageBox, boxes));
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("SelectTypeWidth"), mWidthComparison, comparisons));
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("SelectTypeHeight"), mHeightComparison, comparisons));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PageBoxSizeWidth"), mWidth));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PageBoxSizeHeight"), mHeight));
    // MakeIndexBoolMap fills the local map and its result goes straight to the handler, so no
    // separate statement is needed.
    AddHandler(new GalvPopupHandler<bool>(GBuffer("CombineWithOr"), mCombination,
                                          MakeIndexBoolMap(combinations)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnorePageOrientation"), mIgnoreOrientation));
}

GMOvSelectByPageBox::~GMOvSelectByPageBox() = default;
