#pragma once

class GADoc;
class GBuffer;

// Reads and writes the XML of a document's catalog /Metadata stream.
class GOXMPMetadataImp {
public:
    GOXMPMetadataImp() = default;
    GOXMPMetadataImp(const GOXMPMetadataImp&) = delete;
    GOXMPMetadataImp& operator=(const GOXMPMetadataImp&) = delete;
    virtual ~GOXMPMetadataImp() = default;

    virtual void WriteMetadata(const GADoc& doc, const GBuffer& bytes) = 0;
    // False (and empty bytes) when /Metadata is no stream.
    virtual bool ReadMetadata(const GADoc& doc, GBuffer& bytes) = 0;
};

class GONativeXMPMetadataImp : public GOXMPMetadataImp {
public:
    // A new unfiltered stream /Type /Metadata /Subtype /XML in place of the old entry.
    void WriteMetadata(const GADoc& doc, const GBuffer& bytes) override;
    bool ReadMetadata(const GADoc& doc, GBuffer& bytes) override;
};
