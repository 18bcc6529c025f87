/*
 * Gives handlers their common part: matching a sender to the widget and checking the setting's
 * type.
 */
#include "ui/paneframework/GalvPaneHandler.h"

#include "core/memory/GValueImp.h"
#include "core/streams/GException.h"
#include "visitors/framework/GOVisitorBase.h"

GalvPaneHandler::GalvPaneHandler(const GBuffer& key, QObject* widget)
    : mKey(key), mWidget(widget) {}

GalvPaneHandler::~GalvPaneHandler() = default;

bool GalvPaneHandler::HandlesWidget(const QObject* sender) const {
    return sender && sender == mWidget;
}

bool GalvPaneHandler::GetKeyForWidget(const QObject* sender, GBuffer& key) const {
    key = GBuffer();
    // The call is virtual, so a group handler's buttons yield its key without a further override.
    if (!HandlesWidget(sender))
        return false;
    key = mKey;
    return true;
}

int32_t GalvPaneHandler::SettingType(const GOVisitorBase* visitor) const {
    if (!visitor)
        return -1;
    const GSharedObject<GValueImp> value = visitor->GetSetting(mKey);
    return value.IsNull() ? -1 : value->GetType();
}

void GalvPaneHandler::RequireType(const GOVisitorBase* visitor, int32_t typeCode) const {
    // A null visitor or a key without a value has type -1 and throws too.
    if (SettingType(visitor) != typeCode)
        throw GSimpleException(GException::kGeneral);
}
