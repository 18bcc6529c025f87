/*
 * Lets the user put together one sentence from two popups: a permission, and whether the document
 * must or must not grant it. The constructor lays out the popups and the fixed words around them
 * in a single row, then gives each popup a handler with its setting key and a map from item index
 * to stored value. Popup strings and maps are matched by position alone, so a reordered string
 * list changes what a choice stores.
 */
#include "ui/check-action-panes/GMOvCheckDocPermissions.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPermissionTexts = 405020;
constexpr int32_t kPermissionDocumentText = 405040;
constexpr int32_t kPermissionStateTexts = 405045;
constexpr int32_t kPermissionAllowedText = 405050;
// Has to equal the number of strings under kPermissionTexts, because the popup is filled from that
// list and the index map from this count.
constexpr int32_t kPermissionCount = 9;

} // namespace

GMOvCheckDocPermissions::GMOvCheckDocPermissions(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mPermission = new QComboBox(this);
    mPermission->setObjectName(QStringLiteral("PermissionFlag"));
    mPermission->addItems(GetLocalizedQStringList(kPermissionTexts));
    mState = new QComboBox(this);
    mState->setObjectName(QStringLiteral("State"));
    mState->addItems(GetLocalizedQStringList(kPermissionStateTexts));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mPermission);
    row->addWidget(new QLabel(GetLocalizedQString(kPermissionDocumentText), this));
    row->addWidget(mState);
    row->addWidget(new QLabel(GetLocalizedQString(kPermissionAllowedText), this));
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "Printing" stores 1 ... "Assembly" 9; "must" stores true, "must not" false.
    GDict<int32_t, int32_t> permissions;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PermissionFlag"), mPermission,
                                             MakeIndexValueMap(permissions, kPermissionCount, 1)));
    GDict<int32_t, bool> states;
    AddHandler(
        new GalvPopupHandler<bool>(GBuffer("State"), mState, MakeIndexBoolMapInverted(states)));
}

GMOvCheckDocPermissions::~GMOvCheckDocPermissions() = default;
