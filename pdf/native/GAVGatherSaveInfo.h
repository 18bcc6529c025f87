#pragma once

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "pdf/objects/GAVisitor.h"

#include <cstdint>

class GASaveInfoTable;

// Makes a save record for every indirect object a walk reaches. Objects that must never be
// merged away - empty indirect dictionaries and the values of Fields and Annots entries - get
// the first-pass mark; with the hash flag each record also gets the object's content hash and
// the references met while hashing.
class GAVGatherSaveInfo : public GAVisitor {
public:
    // The table is borrowed.
    GAVGatherSaveInfo(GASaveInfoTable& table, int32_t hashFlag);
    ~GAVGatherSaveInfo() override;

    void VisitDictKey(const GName& key) override;
    void VisitDict(const GADict& dict) override;
    void VisitArray(const GAArray& array) override;
    void LeaveDict(const GADict& dict) override;
    void LeaveArray(const GAArray& array) override;
    void VisitObject(const GAObject& object) override;

private:
    void PopKey();

    GASaveInfoTable& mTable;
    int32_t mHashFlag;
    GTable<GName> mKeyPath;
};
