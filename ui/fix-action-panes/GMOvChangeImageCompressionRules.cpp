/*
 * Offers two popups, one for a JPEG quality and one for a JPEG 2000 level, and binds each to a
 * visitor setting. The constructor fills each popup together with a dictionary from position to
 * value, then gives both to a handler, so the pane needs no slots of its own.
 */
#include "ui/fix-action-panes/GMOvChangeImageCompressionRules.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCompressionRulesJPEGLabel = 5203520;
constexpr int32_t kCompressionRulesJPXLabel = 5203521;
// "Minimum" to "Maximum".
constexpr int32_t kCompressionRulesJPEGItems = 472270;
// Runs parallel to the five consecutive texts from kCompressionRulesJPEGItems on: position 2 is
// text 472272 and quality 50.
const int32_t kCompressionRulesJPEGQualities[] = {5, 25, 50, 75, 100};
// The -1 is a level like the others and gets its own entry, the sixth.
const int32_t kCompressionRulesJPXLevels[] = {0, 25, 50, 75, 100, -1};

// Puts the label above its popup; the stretch keeps the popup from filling the width of the pane.
void CompressionRulesAddRow(QVBoxLayout* column, QWidget* pane, int32_t labelId, QComboBox* popup) {
    column->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    auto* row = new QHBoxLayout;
    row->addWidget(popup);
    row->addStretch(1);
    column->addLayout(row);
}

} // namespace

GMOvChangeImageCompressionRules::GMOvChangeImageCompressionRules(GOVisitorBase* visitor,
                                                                 QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* jpeg = new QComboBox(this);
    GDict<int32_t, int32_t> jpegValues(5);
    int32_t index = 0;
    // The same index picks the text and keys the value, so it may only advance once both are done.
    for (int32_t quality : kCompressionRulesJPEGQualities) {
        jpeg->addItem(GetLocalizedQString(kCompressionRulesJPEGItems + index));
        jpegValues.Set(index++, quality);
    }

    auto* jpx = new QComboBox(this);
    GDict<int32_t, int32_t> jpxValues(6);
    // Starts again at 0 because the keys are positions within this second popup.
    index = 0;
    for (int32_t level : kCompressionRulesJPXLevels) {
        jpx->addItem(QStringFromGString(JPXLevelName(level)));
        jpxValues.Set(index++, level);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CompressionRulesAddRow(column, this, kCompressionRulesJPEGLabel, jpeg);
    CompressionRulesAddRow(column, this, kCompressionRulesJPXLabel, jpx);
    column->addStretch(1);

    // Added after the loops, so popup and dictionary are complete when the handler receives them.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("JpegQuality"), jpeg, jpegValues));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("JpegQuality2000"), jpx, jpxValues));
}

GMOvChangeImageCompressionRules::~GMOvChangeImageCompressionRules() = default;
