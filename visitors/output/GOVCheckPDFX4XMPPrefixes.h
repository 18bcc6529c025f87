#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GBuffer;
class GODocument;
class GOVisitorRegistration;
struct GOXMPNamespacePair;
template <typename T>
class GTable;

// Reports every name-space declaration on an rdf:Description element of the document's XMP
// packet that gives Dublin Core, the Adobe PDF schema, XMP basic, XMP Media Management or the
// PDF/X identification schema another prefix than its customary one; each finding marks the
// shared PDF/X state violated.
class GOVCheckPDFX4XMPPrefixes : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4411;

    GOVCheckPDFX4XMPPrefixes();
    GOVCheckPDFX4XMPPrefixes(const GOVCheckPDFX4XMPPrefixes& other);
    ~GOVCheckPDFX4XMPPrefixes() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // The five name spaces with their prefixes (without colon), in table order.
    static const GTable<GOXMPNamespacePair>& GetRequiredPrefixes();
    // The declarations (URI, used prefix) of the catalog packet's rdf:Description elements that
    // use another prefix than the table's, in document order; none without /Metadata.
    static void FindWrongPrefixes(GODocument& document, GTable<GOXMPNamespacePair>& wrong);
    // The required prefix of the URI; false for a URI outside the table.
    static bool FindRequiredPrefix(const GBuffer& uri, GBuffer& prefix);
};

void CreateCheckPDFX4XMPPrefixes(GOVisitorRegistration& registration);
