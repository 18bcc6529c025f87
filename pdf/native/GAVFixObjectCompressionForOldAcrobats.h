#pragma once

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "pdf/objects/GAVisitor.h"

#include <cstdint>

class GAObjectImp;

// Keeps what readers without object-stream support must find (catalog, page tree, document
// information) out of object streams, or lets the rest of a branch go into them.
//
// Mode 0 acts on every object, 1 on structural dictionaries only, 2 on everything but them;
// with modes 1 and 2 a stream kept plain also keeps its Length plain. Branch 0 is the trailer's
// Info, 1 its Root, 2 either.
class GAVFixObjectCompressionForOldAcrobats : public GAVisitor {
public:
    GAVFixObjectCompressionForOldAcrobats(int32_t mode, int32_t wantedState, int32_t branch);
    ~GAVFixObjectCompressionForOldAcrobats() override;

    void VisitDictKey(const GName& key) override;
    void VisitDict(const GADict& dict) override;
    void LeaveDict(const GADict& dict) override;
    void VisitObject(const GAObject& object) override;

    // A number-tree node, the catalog, a page-tree node or a page.
    static bool IsStructuralNode(const GADict& dict);
    // A dictionary with /ByteRange and /Contents: it stays out of object streams.
    static bool IsSignatureValue(const GADict& dict);

private:
    bool IsInBranch() const;
    void KeepLengthPlain(const GAObject& stream);
    void Apply(GAObjectImp* object);

    int32_t mMode;
    bool mWantedState;
    int32_t mBranch;
    GTable<GName> mKeyPath;
};
