#pragma once

#include "pdf/objects/GAObject.h"

#include <cstdint>

class GADoc;
class GBuffer;
class GEncoding;
class GString;
template <typename T>
class GTable;

// Handle of a string object: raw bytes, readable as a PDF text string.
class GAString : public GAObject {
public:
    GAString() : GAObject(nullptr) {}
    // Throws GAExWrongObjectType when the object is not a string.
    GAString(const GAObject& object);
    GAString(const GAString& other) = default;
    GAString(GAString&& other) noexcept = default;
    GAString& operator=(const GAString& other) = default;
    GAString& operator=(GAString&& other) noexcept = default;
    GAString(const GADoc& doc, const GBuffer& bytes, uint32_t creationKind);
    // The text encoded as the document's string-encoding setting asks.
    GAString(const GADoc& doc, const GString& text, uint32_t creationKind);

    GBuffer GetBytes() const;
    void GetBytes(GBuffer& out) const;
    // The bytes decoded as a PDF text string; lossy, never throws for bad bytes.
    GString GetText() const;
    void GetText(GString& out) const;
    void SetWriteAsHex(bool hex) const;
    bool IsWriteAsHex() const;

    // The bytes of a text under a string-encoding setting (0 PDF 1.7, 1 PDF 2.0; 2 is resolved
    // by the caller from the document's version). Every text reads back as itself, but for
    // zero characters at its end, which readers take for the end of a C string.
    static void EncodeText(const GString& text, int32_t stringEncoding, GBuffer& out);
    // The text of string bytes: byte-order marks, then the candidate encodings, else the bytes
    // as PDFDocEncoding.
    static void DecodeText(const GBuffer& bytes, GString& out);
    // The candidates of DecodeText, set by the layer's initialisation and emptied at its end.
    static void SetCandidateEncodings(const GTable<GEncoding*>& encodings);
    static void ClearCandidateEncodings();
};
