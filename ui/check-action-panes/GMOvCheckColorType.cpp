/*
 * Builds the colour-type check's pane and ties its controls to the visitor's settings through
 * handlers. mColorTypeValues links the two halves: the constructor fills it from popup item to
 * stored value and passes it to the ColorType handler, and UpdateColorTypeOptions looks the
 * current item up in it to pick the option page. The map therefore has to be filled before that
 * method first runs, at the end of the constructor.
 */
#include "ui/check-action-panes/GMOvCheckColorType.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckColorTypeTypes = 471915;
constexpr int32_t kCheckColorTypeSentence = 471900;
constexpr int32_t kCheckColorTypeElements = 471905;
constexpr int32_t kCheckColorTypeIgnoreDeviceN = 471902;
constexpr int32_t kCheckColorTypeIncludeICC = 471931;
constexpr int32_t kCheckColorTypeCheckFor = 471932;
constexpr int32_t kCheckColorTypeICCTypes = 471934;

// Positions in mOptions, so they have to follow the order in which the constructor adds the pages.
enum : int {
    kCheckColorTypeNoPage = 0,
    kCheckColorTypeDeviceNPage,
    kCheckColorTypeICCPage,
    kCheckColorTypeICCTypePage
};

QComboBox* CheckColorTypePopup(QWidget* parent, int32_t firstText) {
    auto* combo = new QComboBox(parent);
    combo->addItems(GetLocalizedQStringList(firstText));
    return combo;
}

// A page of the option stack: its controls in a row, then a stretch.
QHBoxLayout* CheckColorTypePage(QStackedLayout* stack, QWidget* parent) {
    auto* page = new QWidget(parent);
    // The row is the page's own layout, so a control added to it becomes a child of the page and
    // is shown and hidden with it, whatever parent it was created with.
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(page);
    return row;
}

} // namespace

GMOvCheckColorType::GMOvCheckColorType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mOptions(nullptr), mColorType(nullptr),
      mColorTypeValues(5) {
    mColorType = CheckColorTypePopup(this, kCheckColorTypeTypes);
    QComboBox* elementType = CheckColorTypePopup(this, kCheckColorTypeElements);
    QComboBox* iccType = CheckColorTypePopup(this, kCheckColorTypeICCTypes);

    mOptions = new QStackedLayout;
    mOptions->setObjectName(QStringLiteral("ColorTypeOptions"));
    // An empty widget takes position 0, so that a colour type without an option has a page to
    // show.
    mOptions->addWidget(new QWidget(this));
    auto* ignoreDeviceN =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckColorTypeIgnoreDeviceN), this);
    QHBoxLayout* deviceNRow = CheckColorTypePage(mOptions, this);
    deviceNRow->addWidget(ignoreDeviceN);
    deviceNRow->addStretch(1);
    auto* includeICC =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckColorTypeIncludeICC), this);
    QHBoxLayout* iccRow = CheckColorTypePage(mOptions, this);
    iccRow->addWidget(includeICC);
    iccRow->addStretch(1);
    QHBoxLayout* iccTypeRow = CheckColorTypePage(mOptions, this);
    iccTypeRow->addWidget(new QLabel(GetLocalizedQString(kCheckColorTypeCheckFor), this));
    iccTypeRow->addWidget(iccType);
    iccTypeRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(mColorType);
    typeRow->addStretch(1);
    column->addLayout(typeRow);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckColorTypeSentence), this));
    auto* elementRow = new QHBoxLayout;
    elementRow->addWidget(elementType);
    elementRow->addStretch(1);
    column->addLayout(elementRow);
    column->addLayout(mOptions);
    column->addStretch(1);

    // Items 0 to 4 store 0 to 4, items 5 to 14 store 6 to 15: 5 is never offered.
    for (int32_t item = 0; item < 15; ++item)
        mColorTypeValues.Set(item, item < 5 ? item : item + 1);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ColorType"), mColorType, mColorTypeValues));
    // Here item and stored value agree, 0 to 4 for the ICC types and 0 to 3 for the elements, with
    // no gap to step over.
    GDict<int32_t, int32_t> iccTypes;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ICCBasedColorType"), iccType,
                                             MakeIndexValueMap(iccTypes, 5, 0)));
    GDict<int32_t, int32_t> elements;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ElementType"), elementType,
                                             MakeIndexValueMap(elements, 4, 0)));
    // Both option handlers are added whatever page is on top, so an option keeps its handler while
    // its page is hidden.
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreDeviceNProcessColors"), ignoreDeviceN));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SpecialColorRangeIncludesICC"), includeICC));

    // The signal reports later changes of the item and not the one already current, hence the
    // direct call that follows.
    connect(mColorType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvCheckColorType::UpdateColorTypeOptions);
    UpdateColorTypeOptions();
}

GMOvCheckColorType::~GMOvCheckColorType() = default;

// Decides by the stored value and not by the item, since the two part after item 4: item 9 stores
// 10 and brings up the ICC type chooser, item 11 stores 12 and brings up the DeviceN page. Without
// a selection currentIndex() is -1, a key the map doesn't have, and page stays 0.
void GMOvCheckColorType::UpdateColorTypeOptions() {
    int page = kCheckColorTypeNoPage;
    if (const int32_t* value = mColorTypeValues.Find(mColorType->currentIndex())) {
        switch (*value) {
        case 0:
        case 1:
        case 6:
        case 9:
        case 13:
        case 14:
            page = kCheckColorTypeICCPage;
            break;
        case 10:
            page = kCheckColorTypeICCTypePage;
            break;
        case 12:
            page = kCheckColorTypeDeviceNPage;
            break;
        // The stored values 2, 3, 4, 7, 8, 11 and 15 end here and keep the empty page.
        default:
            break;
        }
    }
    mOptions->setCurrentIndex(page);
}
