/*
 * Fills a pane with the options for deciding when a page counts as empty and binds them to the
 * pane's settings. Widgets are created first, then laid out, and the handlers are added last, when
 * everything they refer to exists. Each object name equals the key its widget is bound to.
 */
#include "ui/check-action-panes/GMOvEmptyPageFields.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kOutsideText = 410041;
constexpr int32_t kPageBoxTexts = 471007;
constexpr int32_t kInvisibleText = 5301850;

} // namespace

// The pane must come without a layout, since the column is installed on it here. With a titleText
// of 0 no label is created, so no blank line is left at the top.
void AddEmptyPageFields(GMOvVisitorPane* pane, int32_t titleText) {
    auto* outside = new GvvCheckBoxWithVariable(GetLocalizedQString(kOutsideText), pane);
    outside->setObjectName(QStringLiteral("IgnoreObjectsOutsidePageBox"));
    auto* box = new QComboBox(pane);
    box->setObjectName(QStringLiteral("PageBox"));
    box->addItems(GetLocalizedQStringList(kPageBoxTexts));
    auto* invisible = new GvvCheckBoxWithVariable(GetLocalizedQString(kInvisibleText), pane);
    invisible->setObjectName(QStringLiteral("IgnoreWhiteAndInvisibleObjects"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(outside);
    row->addWidget(box);
    row->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    if (titleText != 0)
        column->addWidget(new QLabel(GetLocalizedQString(titleText), pane));
    column->addLayout(row);
    column->addWidget(invisible);
    column->addStretch(1);

    // Maps popup indices to stored page box values, which start at 1. The third item has index 2
    // and is stored as 3, the art box. The localized list must therefore hold the five boxes in
    // the order of the enum values.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreObjectsOutsidePageBox"), outside));
    pane->AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBox"), box, boxes));
    pane->AddHandler(
        new GalvCheckBoxHandler(GBuffer("IgnoreWhiteAndInvisibleObjects"), invisible));
}
