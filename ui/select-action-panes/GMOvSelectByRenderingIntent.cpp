/*
 * Builds one popup for the kind of object and one for the intent, and binds each through a handler
 * to its own setting. A map from item index to stored value goes with each popup: numbers for the
 * kind, names for the intent. The index is the only link between a text and its value, so both
 * must keep the same order.
 */
#include "ui/select-action-panes/GMOvSelectByRenderingIntent.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectByIntentLead = 405280;
constexpr int32_t kSelectByIntentWith = 405300;
// "Absolute colorimetric" to "Saturation".
constexpr int32_t kSelectByIntentItems = 405271;
// These strings are the stored values themselves. Their order must be that of the localized list,
// so index 2 has to be the perceptual item in both.
const char* const kSelectByIntentNames[] = {"AbsoluteColorimetric", "RelativeColorimetric",
                                            "Perceptual", "Saturation"};

// "Paths", "Text", "Images", "Rendering objects": no item stands for paths and text together.
const struct {
    // Text and value share an entry, so moving an entry moves both.
    int32_t textId;
    int32_t value;
} kSelectByIntentPurposes[] = {
    {405281, 0x800}, {405282, 0x4000}, {405283, 0x8000}, {405284, 0x4FFC00}};

// The returned row has no owner until the caller adds it to a layout.
QHBoxLayout* SelectByIntentRow(QWidget* pane, int32_t labelId, QComboBox* combo) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(combo);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvSelectByRenderingIntent::GMOvSelectByRenderingIntent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* purpose = new QComboBox(this);
    GDict<int32_t, int32_t> purposes(5);
    // One pass fills popup and map, which keeps them in step: index 1 shows text 405282 and stores
    // 0x4000.
    for (int32_t i = 0; i < 4; ++i) {
        purpose->addItem(GetLocalizedQString(kSelectByIntentPurposes[i].textId));
        purposes.Set(i, kSelectByIntentPurposes[i].value);
    }
    auto* intent = new QComboBox(this);
    intent->addItems(GetLocalizedQStringList(kSelectByIntentItems));
    GDict<int32_t, GBuffer> names(5);
    for (int32_t i = 0; i < 4; ++i)
        names.Set(i, GBuffer(kSelectByIntentNames[i]));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(SelectByIntentRow(this, kSelectByIntentLead, purpose));
    column->addLayout(SelectByIntentRow(this, kSelectByIntentWith, intent));
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Purpose"), purpose, purposes));
    AddHandler(new GalvPopupHandler<GBuffer>(GBuffer("WantedIntent"), intent, names));
}

GMOvSelectByRenderingIntent::~GMOvSelectByRenderingIntent() = default;
