/*
 * Adds up the PDF/A faults of each XML metadata stream. VisitStream decodes the stream and hands
 * its bytes to CountViolations, which sums four independent checks: extension descriptions,
 * namespace prefixes, undeclared properties and deprecated names. SetDocumentMetadata has to run
 * before the walk, because streams met earlier are judged without the document's descriptions.
 * Parsed description tables are owned by unique_ptr with a deleter of their own.
 */
#include "visitors/structure/GAVCheckPDFAXMPSchemas.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "pdf/objects/GAStream.h"
#include "visitors/services/PDFAExtensionSchemas.h"

#include <memory>
#include <set>
#include <string>

namespace {
namespace checkpdfaxmpschemas {

struct RequiredPrefix {
    const char* mURI;
    const char* mPrefix;
};

// The extension-schema namespaces in the order they are tested.
const RequiredPrefix kExtensionPrefixes[] = {
    {"http://www.aiim.org/pdfa/ns/extension/", "pdfaExtension"},
    {"http://www.aiim.org/pdfa/ns/schema#", "pdfaSchema"},
    {"http://www.aiim.org/pdfa/ns/property#", "pdfaProperty"},
    {"http://www.aiim.org/pdfa/ns/type#", "pdfaType"},
    {"http://www.aiim.org/pdfa/ns/field#", "pdfaField"},
};
const RequiredPrefix kIdentificationPrefix = {"http://www.aiim.org/pdfa/ns/id/", "pdfaid"};

// Whether the packet declares the namespace with a prefix other than the required one. The
// declarations are read from the packet itself: the toolkit answers the prefix it registered
// first, whatever the packet says.
bool HasOtherPrefix(const GTable<GOXMPNamespacePair>& declarations, const RequiredPrefix& wanted) {
    for (int32_t i = 0; i < declarations.GetCount(); ++i) {
        const GOXMPNamespacePair& pair = declarations[i];
        // URI and prefix are compared as exact bytes, so a namespace the packet does not declare
        // is no violation.
        if (pair.mURI == GBuffer(wanted.mURI) && pair.mPrefix != GBuffer(wanted.mPrefix))
            return true;
    }
    return false;
}

// Gives 0 to 2: the extension namespaces together add at most 1 and the identification namespace
// adds another. Wrong prefixes for the schema and type namespaces plus a wrong identification
// prefix give 2, not 3.
int32_t CountPrefixViolations(const GBuffer& packet) {
    GTable<GOXMPNamespacePair> declarations;
    GMemoryInStream data(packet);
    CollectNamespaceDeclarations(data, declarations);
    int32_t count = 0;
    for (const RequiredPrefix& wanted : kExtensionPrefixes)
        if (HasOtherPrefix(declarations, wanted)) {
            ++count;
            break;
        }
    if (HasOtherPrefix(declarations, kIdentificationPrefix))
        ++count;
    return count;
}

// A property neither the packet's descriptions nor the document's declare is invalid.
int32_t CountInvalidProperties(PDFAExtSchemaTable* table, PDFAExtSchemaTable* document,
                               const GOXMPMetadata& metadata, int32_t part) {
    int32_t count = 0;
    // The document's table is asked only when the packet's own table does not declare the
    // property, and it may be null.
    for (GOXMPPropertyIterator it = metadata.BeginAll(false); it != GOXMPPropertyIterator::End();
         it.Next())
        if (!PDFAExtensionSchemas::CheckPropertyPath(table, it.GetPath(), metadata, part) &&
            (document == nullptr ||
             !PDFAExtensionSchemas::CheckPropertyPath(document, it.GetPath(), metadata, part)))
            ++count;
    return count;
}

// Counts distinct deprecated names, not their uses: a deprecated name that occurs three times in
// the packet adds 1.
int32_t CountDeprecatedNames(const GBuffer& packet) {
    GTable<GBuffer> names;
    GMemoryInStream data(packet);
    CollectPropertyNames(data, names);
    const GTable<GBuffer>& deprecated = GetDeprecatedXMPProperties(true);
    std::set<std::string> seen;
    int32_t count = 0;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GBuffer& name = names[i];
        // insert reports false in second for a name already seen, which skips the repeat. The
        // explicit length keeps zero bytes inside a name.
        if (!seen.insert(
                     std::string(name.Data() != nullptr ? name.Data() : "", size_t(name.Length())))
                 .second)
            continue;
        for (int32_t j = 0; j < deprecated.GetCount(); ++j)
            if (deprecated[j] == name) {
                ++count;
                break;
            }
    }
    return count;
}

} // namespace checkpdfaxmpschemas
} // namespace

// Holds the parsed table behind a type private to this source, so the header needs only a forward
// declaration. The table must be released through DeleteExtensionSchemas, hence the deleter.
struct GAVCheckPDFAXMPSchemas::DocumentSchemas {
    struct TableDeleter {
        void operator()(PDFAExtSchemaTable* table) const {
            PDFAExtensionSchemas::DeleteExtensionSchemas(table);
        }
    };
    std::unique_ptr<PDFAExtSchemaTable, TableDeleter> mTable;
};

GAVCheckPDFAXMPSchemas::GAVCheckPDFAXMPSchemas(int32_t part) : mPart(part), mErrorCount(0) {}

// Defaulted here because unique_ptr needs the complete DocumentSchemas to destroy it.
GAVCheckPDFAXMPSchemas::~GAVCheckPDFAXMPSchemas() = default;

void GAVCheckPDFAXMPSchemas::SetDocumentMetadata(const GBuffer& packet) {
    mDocument = std::make_unique<DocumentSchemas>();
    // Its own faults are counted when the walk meets the packet.
    int32_t ignored = 0;
    try {
        mDocument->mTable.reset(PDFAExtensionSchemas::ReadExtensionSchemas(packet, ignored));
    } catch (const GException&) {
        // A packet that cannot be read leaves a null table, so VisitStream passes null and only
        // the packet's own descriptions count.
        mDocument->mTable.reset();
    }
}

int32_t GAVCheckPDFAXMPSchemas::CountViolations(const GBuffer& packet, int32_t part) {
    return CountViolations(packet, part, nullptr);
}

int32_t GAVCheckPDFAXMPSchemas::CountViolations(const GBuffer& packet, int32_t part,
                                                PDFAExtSchemaTable* document) {
    using namespace checkpdfaxmpschemas;
    int32_t errors = 0;
    std::unique_ptr<PDFAExtSchemaTable, DocumentSchemas::TableDeleter> table;
    try {
        table.reset(PDFAExtensionSchemas::ReadExtensionSchemas(packet, errors));
    } catch (const GException&) {
        // Descriptions the toolkit refuses to walk are one malformed description.
        ++errors;
    }
    // After a refused read this is null, and the remaining checks still run, so one bad
    // description does not hide other violations.
    PDFAExtSchemaTable* const held = table.get();
    PDFAExtensionSchemas::CheckAllSchemas(held, errors, part);
    const GOXMPMetadata metadata(packet);
    errors += CountPrefixViolations(packet);
    try {
        errors += CountInvalidProperties(held, document, metadata, part);
    } catch (const GException&) {
        // The exception discards the partial count: three invalid properties followed by a failure
        // add 1, not 4.
        ++errors;
    }
    errors += CountDeprecatedNames(packet);
    return errors;
}

void GAVCheckPDFAXMPSchemas::VisitStream(const GAStream& stream) {
    if (!IsXMLMetadataStream(stream))
        return;
    GBuffer bytes;
    stream.GetData(bytes);
    mErrorCount += CountViolations(bytes, mPart, mDocument ? mDocument->mTable.get() : nullptr);
}
