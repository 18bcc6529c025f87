/*
 * Reads XMP properties through the exempi toolkit for the checks that derive from this class. One
 * helper fetches a property's option bits, the other walks its direct children and hands each to a
 * callback. Both tell "nothing there" from "the toolkit failed" by the last XMP error, and raise a
 * failure as GOXMPError.
 */
#include "visitors/framework/GotXMPTypeCheck.h"

#include "core/text/GBuffer.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPString.h"
#include "model/resources/GOXMPToolkit.h"

#include <exempi/xmp.h>

#include <string>

namespace {

// The toolkit's iteration over the direct children of a node, qualifiers left out.
constexpr uint32_t kChildrenWithoutQualifiers = 0x1100;

// Copying by length gives the toolkit a zero-terminated string. The temporaries made in a call's
// argument list live until that call returns, so their c_str() pointers stay valid throughout it.
std::string XMPTypeCheckText(const GBuffer& bytes) {
    return std::string(bytes.Data() != nullptr ? bytes.Data() : "",
                       static_cast<size_t>(bytes.Length()));
}

[[noreturn]] void RaiseXMPTypeCheckError(const char* what) {
    throw GOXMPError(GetLastXMPError(), what);
}

// Frees the toolkit's iterator however the walk ends.
class XMPTypeCheckIterator {
public:
    explicit XMPTypeCheckIterator(XmpIteratorPtr iterator) : mIterator(iterator) {}
    // A copy would free the same toolkit iterator a second time.
    XMPTypeCheckIterator(const XMPTypeCheckIterator&) = delete;
    XMPTypeCheckIterator& operator=(const XMPTypeCheckIterator&) = delete;
    ~XMPTypeCheckIterator() { xmp_iterator_free(mIterator); }
    XmpIteratorPtr Get() const { return mIterator; }

private:
    XmpIteratorPtr mIterator;
};

} // namespace

GotXMPTypeCheck::~GotXMPTypeCheck() = default;

bool GotXMPTypeCheck::ReadOptionBits(const GOXMPMetadata& metadata, const GBuffer& ns,
                                     const GBuffer& path, uint32_t& bits) {
    GOXMPString value;
    bits = 0;
    if (xmp_get_property(metadata.GetTree(), XMPTypeCheckText(ns).c_str(),
                         XMPTypeCheckText(path).c_str(), value.Get(), &bits))
        return true;
    // The toolkit answers false both for an absent property and for a failure; only a nonzero
    // error code marks the failure.
    if (GetLastXMPError() != 0)
        RaiseXMPTypeCheckError("XMP property options could not be read");
    return false;
}

void GotXMPTypeCheck::VisitChildren(
    const GOXMPMetadata& metadata, const GBuffer& ns, const GBuffer& path,
    const std::function<bool(const GBuffer&, const GBuffer&)>& visit) {
    XmpIteratorPtr raw = xmp_iterator_new(metadata.GetTree(), XMPTypeCheckText(ns).c_str(),
                                          XMPTypeCheckText(path).c_str(),
                                          static_cast<XmpIterOptions>(kChildrenWithoutQualifiers));
    if (raw == nullptr)
        RaiseXMPTypeCheckError("XMP children could not be iterated");
    // Taken over only after the null test, and from here freed on a normal return, an early stop
    // or an exception from visit.
    const XMPTypeCheckIterator iterator(raw);
    GOXMPString schema;
    GOXMPString childPath;
    GOXMPString value;
    GBuffer childNamespace;
    GBuffer child;
    for (;;) {
        uint32_t options = 0;
        if (!xmp_iterator_next(iterator.Get(), schema.Get(), childPath.Get(), value.Get(),
                               &options)) {
            if (GetLastXMPError() != 0)
                RaiseXMPTypeCheckError("XMP children could not be iterated");
            return;
        }
        // Both buffers are refilled on each step, so the references given to visit describe the
        // current child only.
        schema.CopyTo(childNamespace);
        childPath.CopyTo(child);
        if (!visit(childNamespace, child))
            return;
    }
}
