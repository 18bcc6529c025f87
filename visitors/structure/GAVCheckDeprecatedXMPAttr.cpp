#include "visitors/structure/GAVCheckDeprecatedXMPAttr.h"

#include "core/text/GBuffer.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <string_view>

namespace {
namespace checkdeprecatedxmpattr {

constexpr size_t kUnclosedHeaderLimit = 1024;

} // namespace checkdeprecatedxmpattr
} // namespace

GAVCheckDeprecatedXMPAttr::GAVCheckDeprecatedXMPAttr() : mCount(0) {}

GAVCheckDeprecatedXMPAttr::~GAVCheckDeprecatedXMPAttr() = default;

bool GAVCheckDeprecatedXMPAttr::HasDeprecatedHeaderAttribute(const GBuffer& packet) {
    const std::string_view bytes(packet.Data() != nullptr ? packet.Data() : "",
                                 size_t(std::max(packet.Length(), 0)));
    const size_t header = bytes.find("<?xpacket ");
    if (header == std::string_view::npos)
        return false;
    const std::string_view rest = bytes.substr(header + 10);
    const size_t end = rest.find("?>");
    const std::string_view attributes =
        end != std::string_view::npos
            ? rest.substr(0, end)
            : rest.substr(0, std::min(rest.size(), checkdeprecatedxmpattr::kUnclosedHeaderLimit));
    return attributes.find("bytes=") != std::string_view::npos ||
           attributes.find("encoding=") != std::string_view::npos;
}

void GAVCheckDeprecatedXMPAttr::VisitStream(const GAStream& stream) {
    if (!IsXMLMetadataStream(stream))
        return;
    GBuffer bytes;
    stream.GetData(bytes);
    if (HasDeprecatedHeaderAttribute(bytes))
        ++mCount;
}
