/*
 * Builds a row with a two-item list and binds it to the "Purpose" setting. The handler does the
 * reading and storing; its value map turns list positions into purpose numbers.
 */
#include "ui/fix-action-panes/GMOvChangeDocEncoding.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeEncodingText = 405201;
constexpr int32_t kASCIIText = 400467;
constexpr int32_t kBinaryText = 400468;
// The purposes the fix stands for: applying the ASCII encoding, or removing it.
constexpr int32_t kApplyASCIIPurpose = 111;

} // namespace

GMOvChangeDocEncoding::GMOvChangeDocEncoding(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Kept as a member because GetEncoding hands it out; as a child of the pane it is deleted with
    // it.
    mEncoding = new QComboBox(this);
    mEncoding->setObjectName(QStringLiteral("Purpose"));
    // The order of the two items matters: the map counts up from 111 by position, so index 0 gives
    // 111 and index 1 gives 112. Swapping them would swap the meaning of the stored numbers.
    mEncoding->addItem(GetLocalizedQString(kASCIIText));
    mEncoding->addItem(GetLocalizedQString(kBinaryText));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kChangeEncodingText), this));
    row->addWidget(mEncoding);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "ASCII" stores 111, "binary" 112: the purposes, not the item indices.
    GDict<int32_t, int32_t> purposes;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Purpose"), mEncoding,
                                             MakeIndexValueMap(purposes, 2, kApplyASCIIPurpose)));
}

GMOvChangeDocEncoding::~GMOvChangeDocEncoding() = default;
