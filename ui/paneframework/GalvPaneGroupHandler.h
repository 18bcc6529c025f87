#pragma once

#include "core/containers/GTable.h"
#include "ui/paneframework/GalvPaneHandler.h"

class QAbstractButton;

// A handler of several buttons that together stand for one setting; any member's signal is the
// group's.
class GalvPaneGroupHandler : public GalvPaneHandler {
public:
    explicit GalvPaneGroupHandler(const GBuffer& key);
    ~GalvPaneGroupHandler() override;

    bool HandlesWidget(const QObject* sender) const override;

    void SetMembers(const GTable<QAbstractButton*>& members) { mMembers = members; }
    const GTable<QAbstractButton*>& GetMembers() const { return mMembers; }

protected:
    GTable<QAbstractButton*> mMembers;
};
