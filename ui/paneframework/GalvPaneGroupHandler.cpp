/*
 * Matches a sender against a list of buttons, in place of the single widget that the base class
 * compares with.
 */
#include "ui/paneframework/GalvPaneGroupHandler.h"

#include <QAbstractButton>

GalvPaneGroupHandler::GalvPaneGroupHandler(const GBuffer& key) : GalvPaneHandler(key, nullptr) {}

GalvPaneGroupHandler::~GalvPaneGroupHandler() = default;

bool GalvPaneGroupHandler::HandlesWidget(const QObject* sender) const {
    if (!sender)
        return false;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i) {
        if (mMembers[i] == sender)
            return true;
    }
    return false;
}
