/*
 * Builds its single row with BuildTolvaBarcodeTypeRow, the helper declared with the select pane
 * for barcode types; only the label text is supplied here.
 */
#include "ui/check-action-panes/GMOvCheckTolvaBarcodeType.h"

#include "ui/select-action-panes/GMOvSelectTolvaBarcodeType.h"

namespace {

constexpr int32_t kCheckTolvaBarcodeTypeLabel = 5204230;

} // namespace

GMOvCheckTolvaBarcodeType::GMOvCheckTolvaBarcodeType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildTolvaBarcodeTypeRow(this, kCheckTolvaBarcodeTypeLabel);
}

GMOvCheckTolvaBarcodeType::~GMOvCheckTolvaBarcodeType() = default;
