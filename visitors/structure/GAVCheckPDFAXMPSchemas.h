#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

class GBuffer;

// Counts the PDF/A schema violations of every XML metadata stream of a walk: malformed
// extension-schema descriptions, an extension-schema or identification namespace declared with
// another prefix than its standard one, properties that neither a predefined schema of the PDF/A
// part nor a description of the packet declares, and deprecated properties.
class GAVCheckPDFAXMPSchemas : public GAVisitor {
public:
    // The part as a PDF/X version code: 6 PDF/A-1, any other the later schema set.
    explicit GAVCheckPDFAXMPSchemas(int32_t part);
    ~GAVCheckPDFAXMPSchemas() override;

    void VisitStream(const GAStream& stream) override;

    int32_t GetErrorCount() const { return mErrorCount; }

    // The violations of one packet.
    static int32_t CountViolations(const GBuffer& packet, int32_t part);

private:
    int32_t mPart;
    int32_t mErrorCount;
};
