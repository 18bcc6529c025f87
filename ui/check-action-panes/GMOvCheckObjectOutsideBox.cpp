/*
 * Lays out a page-box popup and a check box and ties each to a visitor setting of its own through
 * a handler. Both widgets are children of the pane, which deletes them; the members just point at
 * them for the getters.
 */
#include "ui/check-action-panes/GMOvCheckObjectOutsideBox.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageBoxToCheckText = 405061;
constexpr int32_t kSelectTheseObjectsText = 405062;
constexpr int32_t kOutsideBoxPageBoxList = 471007;

} // namespace

GMOvCheckObjectOutsideBox::GMOvCheckObjectOutsideBox(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mPageBox = new QComboBox(this);
    // The Qt object name, by which findChild or a style sheet can reach the widget. It has the
    // same spelling as the setting key below but is independent of it.
    mPageBox->setObjectName(QStringLiteral("PageBox"));
    mPageBox->addItems(GetLocalizedQStringList(kOutsideBoxPageBoxList));
    mSelectObjects =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectTheseObjectsText), this);
    mSelectObjects->setObjectName(QStringLiteral("SelectObjects"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kPageBoxToCheckText), this));
    row->addWidget(mPageBox);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(mSelectObjects);
    column->addStretch(1);

    // Item i is page box i + 1, stored as a plain number.
    GDict<int32_t, int32_t> boxes;
    // The map covers five items, so the localized list must match it in number and order: the
    // first item (index 0) stores 1 and the fifth (index 4) stores 5.
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("PageBox"), mPageBox, MakeIndexValueMap_1to5(boxes)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectObjects"), mSelectObjects));
}

GMOvCheckObjectOutsideBox::~GMOvCheckObjectOutsideBox() = default;
