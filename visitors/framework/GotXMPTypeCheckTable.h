#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GotXMPTypeCheck.h"

#include <cstdint>

class GOXMPMetadata;
struct GotXMPDefinitionRow;

// A property of a schema: the schema's namespace URI and the property's local name. The hash is
// the XOR of the hashes of the two texts.
struct GotXMPPropertyKey {
    GBuffer mNamespace;
    GBuffer mName;

    uint32_t Hash() const { return mNamespace.Hash() ^ mName.Hash(); }
    bool operator==(const GotXMPPropertyKey& other) const {
        return mNamespace == other.mNamespace && mName == other.mName;
    }
};

// The value type of every predefined property of one edition of the XMP schemas, and one check
// per value type name ("Text", "ResourceRef", "seq ProperName", ...). Checks are shared: several
// names may stand for one check object.
class GotXMPTypeCheckTable {
public:
    // Answer of CheckProperty for a property without a registered type or check.
    enum : int32_t { kNoTypeCheck = 3 };

    // The base types of the edition, and with loadPredefinedSchemas the edition's structure
    // types and properties (editions 2004, 2005 and 2016 have tables).
    GotXMPTypeCheckTable(bool loadPredefinedSchemas, int32_t edition);
    ~GotXMPTypeCheckTable();
    GotXMPTypeCheckTable(const GotXMPTypeCheckTable&) = delete;
    GotXMPTypeCheckTable& operator=(const GotXMPTypeCheckTable&) = delete;

    // The answer of the property's check (0, 1 or 2), or kNoTypeCheck. Toolkit errors of the
    // check raise GOXMPError.
    int32_t CheckProperty(const GOXMPMetadata& metadata, const GBuffer& ns,
                          const GBuffer& name) const;
    // The registered type name, or an empty text.
    GBuffer GetPropertyType(const GBuffer& ns, const GBuffer& name) const;
    // The check of the registered type name, or null.
    GSharedObject<GotXMPTypeCheck> GetPropertyTypeCheck(const GBuffer& ns,
                                                        const GBuffer& name) const;
    // The check registered under the name; a "seq T", "bag T" or "alt T" of a type T that
    // resolves is built and registered under the whole name. Null when nothing resolves.
    GSharedObject<GotXMPTypeCheck> GetTypeCheck(const GBuffer& typeName);

    // Rows "V" (type name, namespace, prefix) open a structure type, the rows "F" (field name,
    // field type) after it are its fields; a name registered already keeps its first check.
    void RegisterStructTypes(const GotXMPDefinitionRow* table);
    // Rows "S" (namespace, prefix, schema name) open a schema, the rows "P" (property name,
    // category, value type) after it are its properties; only new keys whose type resolves are
    // registered.
    void RegisterProperties(const GotXMPDefinitionRow* table);

    int32_t PropertyCount() const { return mProperties.Count(); }
    int32_t TypeCount() const { return mTypes.Count(); }
    const GDict<GotXMPPropertyKey, GBuffer>& GetProperties() const { return mProperties; }

    // The simple types, the names that share the Text check (more in later editions) and the
    // basic structures; each name only when it is not registered yet.
    void RegisterBaseTypes(int32_t edition);
    // "Rational" and "GPSCoordinate", then the structure types and properties of the edition
    // (none for an edition without tables).
    void RegisterEditionTypes(int32_t edition);

private:
    void RegisterTypeIfNew(const GBuffer& name, const GSharedObject<GotXMPTypeCheck>& check);

    GDict<GotXMPPropertyKey, GBuffer> mProperties;
    GDict<GBuffer, GSharedObject<GotXMPTypeCheck>> mTypes;
};
