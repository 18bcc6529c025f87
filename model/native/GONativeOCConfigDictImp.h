#pragma once

#include "model/native/GOOCConfigDictImp.h"

class GOOCConfigDict;

// Order changes carried out on the configuration's own dictionary.
class GONativeOCConfigDictImp : public GOOCConfigDictImp {
public:
    // The configuration outlives its implementation.
    explicit GONativeOCConfigDictImp(GOOCConfigDict* config);
    ~GONativeOCConfigDictImp() override;

    void AddToOrder(GOOCGroup* group) override;
    void WriteOrder() override;

private:
    GOOCConfigDict* mConfig;
};
