#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GotXMPTypeCheck.h"

#include <map>

// A field of a structure value type: the namespace URI of its schema and its local name.
struct GotXMPFieldKey {
    GBuffer mNamespace;
    GBuffer mName;

    bool operator<(const GotXMPFieldKey& other) const {
        return mNamespace < other.mNamespace ||
               (mNamespace == other.mNamespace && mName < other.mName);
    }
};

using GotXMPFieldChecks = std::map<GotXMPFieldKey, GSharedObject<GotXMPTypeCheck>>;

// A structure: the property must be one, and each of its fields that has a check in the table
// must pass it. Fields are matched by the namespace their prefix stands for and their local name
// (the path's last step without its prefix); fields without an entry are not tested.
class GotXMPTypeCheck_Struct : public GotXMPTypeCheck {
public:
    enum : uint32_t { kStructBit = 0x100 };

    // The table is copied; its checks are shared.
    explicit GotXMPTypeCheck_Struct(const GotXMPFieldChecks& fields);
    ~GotXMPTypeCheck_Struct() override;

    // Toolkit errors while reading the options or walking the fields raise GOXMPError.
    int32_t Check(const GOXMPMetadata& metadata, const GBuffer& ns,
                  const GBuffer& path) const override;

    const GotXMPFieldChecks& GetFields() const { return mFields; }

    // The local name of the last step of a path ("documentID" of "xmpMM:DerivedFrom/
    // stRef:documentID").
    static GBuffer LocalFieldName(const GBuffer& path);

private:
    // The namespace URI of the prefix of the path's last step; the walk's namespace when it has
    // none the metadata knows.
    static GBuffer FieldNamespace(const GOXMPMetadata& metadata, const GBuffer& walkNamespace,
                                  const GBuffer& path);

    GotXMPFieldChecks mFields;
};
