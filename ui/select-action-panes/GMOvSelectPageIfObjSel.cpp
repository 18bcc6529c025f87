/*
 * Builds two scope buttons and a row with a comparison and a count, and ties them to three
 * settings. The button ids and the popup's item indexes are keys into the value maps, so the order
 * of the items and the ids given to the buttons decide what is stored. The current language
 * changes the order of two widgets in the row, but not their handlers or what they store.
 */
#include "ui/select-action-panes/GMOvSelectPageIfObjSel.h"

#include "core/containers/GDict.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageIfObjSelOnlyText = 493051;
constexpr int32_t kPageIfObjSelWholeText = 493052;
constexpr int32_t kPageIfObjSelCountText = 493053;
constexpr int32_t kPageIfObjSelComparisons = 440000;
constexpr int kPageIfObjSelCountWidth = 50;
constexpr int kPageIfObjSelSpacing = 15;

} // namespace

GMOvSelectPageIfObjSel::GMOvSelectPageIfObjSel(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mPageObjectOnly = new QRadioButton(GetLocalizedQString(kPageIfObjSelOnlyText), this);
    mWholePage = new QRadioButton(GetLocalizedQString(kPageIfObjSelWholeText), this);
    mScope = new QButtonGroup(this);
    // The object names of the group, the popup and the field repeat the setting names used below;
    // the handlers are given pointers and do not take these names.
    mScope->setObjectName(QStringLiteral("PageObjectOnly"));
    // Id 0 must stay with this button, because the inverted map turns 0 into true and 1 into
    // false.
    mScope->addButton(mPageObjectOnly, 0);
    mScope->addButton(mWholePage, 1);
    mComparison = new QComboBox(this);
    mComparison->setObjectName(QStringLiteral("CompareOperator"));
    mComparison->addItems(GetLocalizedQStringList(kPageIfObjSelComparisons));
    mCount = new GvvLineEditWithVariable(this);
    mCount->setObjectName(QStringLiteral("NumberOfObjectsToCompare"));
    mCount->setFixedWidth(kPageIfObjSelCountWidth);
    auto* validator = new GQUIIntValidator(mCount);
    // Sets a lower bound only: a count of 0 is allowed, and no maximum is given here.
    validator->SetMinimum(0);
    mCount->setValidator(validator);

    // Japanese puts the count before its comparison.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Read once, during construction, so the row of an existing pane does not follow a later
    // change of language.
    if (GetCurrentLanguage() == GString("jaJA")) {
        row->addWidget(mCount);
        row->addWidget(mComparison);
    } else {
        row->addWidget(mComparison);
        row->addWidget(mCount);
    }
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mPageObjectOnly);
    column->addWidget(mWholePage);
    column->addSpacing(kPageIfObjSelSpacing);
    column->addWidget(new QLabel(GetLocalizedQString(kPageIfObjSelCountText), this));
    column->addLayout(row);
    column->addStretch(1);

    // Button 0 is the page object alone (true); comparison item i stores i + 1.
    GDict<int32_t, bool> scope;
    GDict<int32_t, int32_t> comparisons;
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("PageObjectOnly"), mScope,
                                                     MakeIndexBoolMapInverted(scope)));
    // For example, the third comparison, index 2, is stored as 3, wherever the popup stands in the
    // row.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), mComparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvDataEntryHandler(GBuffer("NumberOfObjectsToCompare"), mCount));
}

GMOvSelectPageIfObjSel::~GMOvSelectPageIfObjSel() = default;
