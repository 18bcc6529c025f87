#pragma once

#include "model/native/GOOCPropertiesImp.h"

// Layers made, listed and deleted in the document's own /OCProperties.
class GONativeOCPropertiesImp : public GOOCPropertiesImp {
public:
    explicit GONativeOCPropertiesImp(GOOCProperties* owner);
    ~GONativeOCPropertiesImp() override;

    // A new indirect /Type /OCG dictionary listed in /OCGs, named; with `addToOrder` appended
    // to the default configuration's order.
    GOOCGroup* CreateGroup(const GString& name, bool addToOrder) override;
    GOOCGroup* AddGroup(const GADict& dict, bool addToOrder) override;
    // Out of /OCGs (the array stays) and out of every configuration, the default one first.
    void DeleteGroup(GOOCGroup* group) override;
};
