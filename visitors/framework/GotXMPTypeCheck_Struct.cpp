/*
 * Checks a structure by walking its children and looking each one up in the field table. Both
 * halves of the key, namespace URI and local name, come from the child's path, and the check found
 * there runs on that same path. One field of the wrong form decides the answer.
 */
#include "visitors/framework/GotXMPTypeCheck_Struct.h"

#include "model/resources/GOXMPMetadata.h"

GotXMPTypeCheck_Struct::GotXMPTypeCheck_Struct(const GotXMPFieldChecks& fields) : mFields(fields) {}

GotXMPTypeCheck_Struct::~GotXMPTypeCheck_Struct() = default;

GBuffer GotXMPTypeCheck_Struct::LocalFieldName(const GBuffer& path) {
    // In "a/b:c" the last step starts at 2 and the colon at 3 moves the start to 4, which leaves
    // "c".
    int32_t start = path.FindLastByteUpTo('/', path.Length());
    start = start < 0 ? 0 : start + 1;
    const int32_t colon = path.FindByte(':', start);
    if (colon >= 0)
        start = colon + 1;
    return path.Mid(start);
}

// The toolkit's walk names the schema of the top-level property for every node below it; a
// field's own schema is the one its prefix stands for.
GBuffer GotXMPTypeCheck_Struct::FieldNamespace(const GOXMPMetadata& metadata,
                                               const GBuffer& walkNamespace, const GBuffer& path) {
    int32_t start = path.FindLastByteUpTo('/', path.Length());
    start = start < 0 ? 0 : start + 1;
    const int32_t colon = path.FindByte(':', start);
    GBuffer uri;
    if (colon > start && metadata.GetNamespaceURI(path.Mid(start, colon - start), uri))
        return uri;
    return walkNamespace;
}

int32_t GotXMPTypeCheck_Struct::Check(const GOXMPMetadata& metadata, const GBuffer& ns,
                                      const GBuffer& path) const {
    uint32_t bits = 0;
    if (!ReadOptionBits(metadata, ns, path, bits))
        return kAbsent;
    if ((bits & kStructBit) == 0)
        return kWrongForm;
    int32_t answer = kRightForm;
    VisitChildren(metadata, ns, path, [&](const GBuffer& childNamespace, const GBuffer& child) {
        const auto found = mFields.find(
            GotXMPFieldKey{FieldNamespace(metadata, childNamespace, child), LocalFieldName(child)});
        // The field's check gets the ns that Check was called with, because the path still begins
        // at the top-level property; the field's own URI serves only the lookup.
        if (found != mFields.end() && !found->second.IsNull() &&
            found->second->Check(metadata, ns, child) == kWrongForm)
            answer = kWrongForm;
        return answer != kWrongForm;
    });
    return answer;
}
