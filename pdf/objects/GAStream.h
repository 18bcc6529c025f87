#pragma once

#include "pdf/objects/GAObject.h"

#include <cstdint>

class GADict;
class GADoc;
class GAFilter;
class GBuffer;
class GInStream;
template <typename T>
class GTable;

// Handle of a stream object: its dictionary and its data.
class GAStream : public GAObject {
public:
    GAStream() : GAObject(nullptr) {}
    // Throws GAExWrongObjectType when the object is not a stream.
    GAStream(const GAObject& object);
    GAStream(const GAStream& other) = default;
    GAStream(GAStream&& other) noexcept = default;
    GAStream& operator=(const GAStream& other) = default;
    GAStream& operator=(GAStream&& other) noexcept = default;
    // A new stream reading its data from the source; with encoded set the data already went
    // through the filters, otherwise it is encoded through them when stored.
    GAStream(const GADoc& doc, const GADict& dict, GInStream& data, bool encoded,
             const GTable<GAFilter>& filters);
    GAStream(const GADoc& doc, const GADict& dict, const GBuffer& data, bool encoded,
             const GTable<GAFilter>& filters);

    GADict GetDict() const;
    // The data decoded through the filters; false when a filter met damaged data and out holds
    // only what could be recovered.
    bool GetData(GBuffer& out) const;
    // Decoded or raw; the caller owns the stream (GFilterStream::IsChainDamaged tells a damaged
    // decoding).
    GInStream* OpenData(bool decode) const;
    void GetFilters(GTable<GAFilter>& out) const;
    void SetData(GInStream& data, const GTable<GAFilter>& filters, bool encoded) const;
    void SetData(const GBuffer& data, const GTable<GAFilter>& filters, bool encoded) const;
};
