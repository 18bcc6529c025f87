#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>
#include <memory>

class GBuffer;
template <class K, class V>
class GDict;
struct PDFAExtSchema;
using PDFAExtSchemaTable = GDict<int32_t, PDFAExtSchema>;

// Counts the PDF/A schema violations of every XML metadata stream of a walk: malformed
// extension-schema descriptions, an extension-schema or identification namespace declared with
// another prefix than its standard one, properties that neither a predefined schema of the PDF/A
// part nor a description of the packet declares, and deprecated properties.
class GAVCheckPDFAXMPSchemas : public GAVisitor {
public:
    // The part as a PDF/X version code: 6 PDF/A-1, any other the later schema set.
    explicit GAVCheckPDFAXMPSchemas(int32_t part);
    ~GAVCheckPDFAXMPSchemas() override;

    // The document's own packet (the catalog's): its extension-schema descriptions declare
    // properties for every other packet of the walk too.
    void SetDocumentMetadata(const GBuffer& packet);

    void VisitStream(const GAStream& stream) override;

    int32_t GetErrorCount() const { return mErrorCount; }

    // The violations of one packet; properties the document's descriptions (may be null)
    // declare are valid.
    static int32_t CountViolations(const GBuffer& packet, int32_t part);
    static int32_t CountViolations(const GBuffer& packet, int32_t part,
                                   PDFAExtSchemaTable* document);

private:
    struct DocumentSchemas;

    int32_t mPart;
    int32_t mErrorCount;
    std::unique_ptr<DocumentSchemas> mDocument;
};
