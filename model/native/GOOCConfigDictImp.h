#pragma once

class GOOCGroup;

// The work behind a layer configuration's order that depends on where it is stored.
class GOOCConfigDictImp {
public:
    GOOCConfigDictImp() = default;
    GOOCConfigDictImp(const GOOCConfigDictImp&) = delete;
    GOOCConfigDictImp& operator=(const GOOCConfigDictImp&) = delete;
    virtual ~GOOCConfigDictImp();

    // Appends the layer to the order and rebuilds the order tree.
    virtual void AddToOrder(GOOCGroup* group) = 0;
    // Writes the order tree back.
    virtual void WriteOrder() = 0;
};
