/*
 * Builds a one-row pane whose pop-up chooses between two data formats. The constructor does all
 * the work: it makes the widgets, lays them out and adds one handler that pairs the pop-up with
 * the setting "DocDataFormat".
 */
#include "ui/select-action-panes/GMOvSelectByDocDataFormat.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectEncodingText = 405205;
constexpr int32_t kSelectEncodingTexts = 400467;

} // namespace

GMOvSelectByDocDataFormat::GMOvSelectByDocDataFormat(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mDataFormat = new QComboBox(this);
    mDataFormat->setObjectName(QStringLiteral("DocDataFormat"));
    mDataFormat->addItems(GetLocalizedQStringList(kSelectEncodingTexts));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectEncodingText), this));
    row->addWidget(mDataFormat);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "ASCII" stores 2, "binary" 1.
    GDict<int32_t, int32_t> formats;
    // Two entries counted down from 2, so index 0 maps to 2 and index 1 to 1. The texts in
    // kSelectEncodingTexts must keep that order, or the pop-up would show one format and store the
    // other.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("DocDataFormat"), mDataFormat,
                                             MakeIndexValueMap(formats, 2, 2, -1)));
}

GMOvSelectByDocDataFormat::~GMOvSelectByDocDataFormat() = default;
