#include "visitors/structure/GAVChangePDFAXMPSchemas.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/services/PDFAExtensionSchemas.h"

#include <memory>
#include <utility>
#include <vector>

namespace {
namespace changepdfaxmpschemas {

struct TableDeleter {
    void operator()(PDFAExtSchemaTable* table) const {
        PDFAExtensionSchemas::DeleteExtensionSchemas(table);
    }
};

bool IsMetadataStream(const GAObject& object) {
    return object.GetType() == GAObjectImp::kStream && IsXMLMetadataStream(GAStream(object));
}

} // namespace changepdfaxmpschemas
} // namespace

GAVChangePDFAXMPSchemas::GAVChangePDFAXMPSchemas(int32_t part) : mPart(part), mChangedCount(0) {}

GAVChangePDFAXMPSchemas::~GAVChangePDFAXMPSchemas() = default;

bool GAVChangePDFAXMPSchemas::RepairMetadata(GOXMPMetadata& metadata, int32_t part) {
    using namespace changepdfaxmpschemas;
    if (!metadata.IsParsed())
        return false;
    int32_t errors = 0;
    bool changed = false;
    try {
        std::unique_ptr<PDFAExtSchemaTable, TableDeleter> table(
            PDFAExtensionSchemas::ReadExtensionSchemas(metadata, errors));
        PDFAExtSchemaTable* held = table.get();
        // Repairs write into the tree: the properties are gathered before.
        std::vector<std::pair<GBuffer, GBuffer>> properties;
        for (GOXMPPropertyIterator it = metadata.BeginAll(false);
             it != GOXMPPropertyIterator::End(); it.Next())
            properties.emplace_back(it.GetPath(), it.GetValue());
        for (const auto& [path, value] : properties) {
            if (PDFAExtensionSchemas::CheckPropertyPath(held, path, metadata, part))
                continue;
            // A description copied from the predefined ones adds a schema to the table.
            const int32_t before = held->Count();
            PDFAExtensionSchemas::DescribeAndCheckPropertyPath(*held, path, value, metadata, part);
            if (held->Count() != before)
                changed = true;
        }
    } catch (const GException&) {
        return false;
    }
    return changed;
}

bool GAVChangePDFAXMPSchemas::RepairMetadataStream(GAStream& stream) const {
    GBuffer bytes;
    stream.GetData(bytes);
    GOXMPMetadata metadata(bytes);
    if (!RepairMetadata(metadata, mPart))
        return false;
    GBuffer packet;
    try {
        metadata.Serialize(packet);
    } catch (const GException&) {
        return false;
    }
    stream = MakeMetadataStreamLike(stream, packet);
    return true;
}

void GAVChangePDFAXMPSchemas::VisitArray(const GAArray& array) {
    using namespace changepdfaxmpschemas;
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject element = array.Get(i);
        if (!IsMetadataStream(element))
            continue;
        GAStream stream(element);
        if (!RepairMetadataStream(stream))
            continue;
        array.Put(i, stream);
        ++mChangedCount;
    }
}

void GAVChangePDFAXMPSchemas::VisitDict(const GADict& dict) {
    using namespace changepdfaxmpschemas;
    const GAObject type = dict.Get("Type");
    // The document's own packet is repaired by the host.
    if (type.GetType() == GAObjectImp::kName && GAName(type).EqualsChars("Catalog"))
        return;
    std::vector<std::pair<GName, GAStream>> replaced;
    GADictIterator entries(dict);
    GName key;
    GAObject value;
    while (entries.Next(key, value)) {
        if (!IsMetadataStream(value))
            continue;
        GAStream stream(value);
        if (RepairMetadataStream(stream))
            replaced.emplace_back(key, stream);
    }
    for (const auto& [name, stream] : replaced) {
        dict.Put(name, stream);
        ++mChangedCount;
    }
}
