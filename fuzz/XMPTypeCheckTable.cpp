// Hands the input bytes to the XMP metadata as a packet and checks every registered property of
// the 2016 type-check table against it, then every top-level property the packet holds. Hostile
// packets may only end in the toolkit's errors; every answer is 0 to 3, and the checks never
// crash, recurse without bound or grow memory without bound.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "model/resources/GOXMPToolkit.h"
#include "visitors/framework/GotXMPTypeCheckTable.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Top-level properties of the packet checked per input.
constexpr int32_t kMaxPacketProperties = 256;

using TablePropertyKeys = std::vector<std::pair<GBuffer, GBuffer>>;

TablePropertyKeys RegisteredProperties(const GotXMPTypeCheckTable& table) {
    TablePropertyKeys keys;
    const auto& properties = table.GetProperties();
    for (int32_t i = properties.Next(0); i >= 0; i = properties.Next(i + 1))
        keys.emplace_back(properties.KeyAt(i).mNamespace, properties.KeyAt(i).mName);
    return keys;
}

void CheckOneProperty(const GotXMPTypeCheckTable& table, const GOXMPMetadata& metadata,
                      const GBuffer& ns, const GBuffer& name) {
    try {
        const int32_t answer = table.CheckProperty(metadata, ns, name);
        Check(answer >= 0 && answer <= 3);
    } catch (const GOXMPError&) {
        // A path or tree the toolkit refuses.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName scratch = StartDocumentFuzzing("fuzz-xmptypechecktable");
    static const bool started = GOLibraryStartup();
    Check(started);
    static const GotXMPTypeCheckTable table(true, 2016);
    static const TablePropertyKeys registered = RegisteredProperties(table);
    Check(registered.size() == 300u);

    const GOXMPMetadata metadata(GBuffer(data, int32_t(size)));
    for (const auto& [ns, name] : registered)
        CheckOneProperty(table, metadata, ns, name);

    TablePropertyKeys found;
    try {
        for (GOXMPPropertyIterator it = metadata.BeginAll(true);
             it != GOXMPPropertyIterator::End() && int32_t(found.size()) < kMaxPacketProperties;
             it.Next()) {
            const GBuffer path = it.GetPath();
            const int32_t colon = path.FindByte(':', 0);
            found.emplace_back(it.GetNamespace(), colon >= 0 ? path.Mid(colon + 1) : path);
        }
    } catch (const GException&) {
    }
    for (const auto& [ns, name] : found)
        CheckOneProperty(table, metadata, ns, name);
    return 0;
}
