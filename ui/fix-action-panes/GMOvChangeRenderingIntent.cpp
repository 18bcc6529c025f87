#include "ui/fix-action-panes/GMOvChangeRenderingIntent.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeRenderingIntentLabel = 470500;
// "absolute colorimetric" to "saturation".
constexpr int32_t kChangeRenderingIntentItems = 470501;
const char* const kChangeRenderingIntentNames[] = {"AbsoluteColorimetric", "RelativeColorimetric",
                                                   "Perceptual", "Saturation"};

} // namespace

GMOvChangeRenderingIntent::GMOvChangeRenderingIntent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* intent = new QComboBox(this);
    GDict<int32_t, GBuffer> names(5);
    for (int32_t i = 0; i < 4; ++i) {
        intent->addItem(GetLocalizedQString(kChangeRenderingIntentItems + i));
        names.Set(i, GBuffer(kChangeRenderingIntentNames[i]));
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kChangeRenderingIntentLabel), this));
    row->addWidget(intent);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // The stored name is matched byte for byte.
    AddHandler(new GalvPopupHandler<GBuffer>(GBuffer("NewRenderingIntent"), intent, names));
}

GMOvChangeRenderingIntent::~GMOvChangeRenderingIntent() = default;
