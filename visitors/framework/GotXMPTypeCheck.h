#pragma once

#include "core/memory/GRefCount.h"

#include <cstdint>
#include <functional>

class GBuffer;
class GOXMPMetadata;

// What an XMP property of a document must look like for its declared value type: one node of a
// tree of checks (simple values, arrays holding the check of their items, structures holding the
// checks of their fields). Nodes are shared through GSharedObject and deleted by their last
// holder.
class GotXMPTypeCheck : public GRefCount {
public:
    // Answers of Check.
    enum : int32_t { kWrongForm = 0, kRightForm = 1, kAbsent = 2 };

    GotXMPTypeCheck() = default;
    ~GotXMPTypeCheck() override;

    // Whether the property at the path (under the schema of namespace ns) has the form.
    virtual int32_t Check(const GOXMPMetadata& metadata, const GBuffer& ns,
                          const GBuffer& path) const = 0;

protected:
    // The toolkit's option bits of the property; false when it does not exist. A toolkit error
    // raises GOXMPError.
    static bool ReadOptionBits(const GOXMPMetadata& metadata, const GBuffer& ns,
                               const GBuffer& path, uint32_t& bits);
    // Calls visit with the namespace and path of every direct child of the property, qualifiers
    // left out, until it answers false. A toolkit error raises GOXMPError.
    static void VisitChildren(const GOXMPMetadata& metadata, const GBuffer& ns, const GBuffer& path,
                              const std::function<bool(const GBuffer&, const GBuffer&)>& visit);
};
