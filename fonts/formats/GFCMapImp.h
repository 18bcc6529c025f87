#pragma once

#include "core/containers/GTable.h"
#include "core/encodings/GCodeRange.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFParsedStreamImp.h"

#include <cstdint>
#include <memory>

class GInStream;
class GShortString;

// A CMap whose kind is not known yet, and the base of the code-to-CID and code-to-Unicode CMaps:
// its identity (name, registry, ordering, supplement, version, type, writing mode), its
// code-space ranges, the CMap it uses, and the program it was read from, kept compressed.
//
// A CMap that uses another reports the outermost ancestor's code space: the published CMaps
// that use another (the vertical ones, for a start) declare no code space of their own.
class GFCMapImp : public GFParsedStreamImp {
public:
    enum MapKind : int32_t { kUndetermined = 0, kToCID = 1, kToUnicode = 2 };

    // Writing mode 1 when the name ends in "-V"; no program behind it.
    GFCMapImp(const GString& name, int32_t cmapType);
    // Shares the parent and the program with the other.
    GFCMapImp(const GFCMapImp& other);
    // Keeps the program that the stream yields from its start, compressed; reads nothing else.
    explicit GFCMapImp(GInStream& stream);
    // The same for a CMap made before its program was known to be one.
    void KeepProgram(GInStream& stream);
    GFCMapImp& operator=(const GFCMapImp&) = delete;
    ~GFCMapImp() override;

    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;
    virtual int32_t GetMapKind() const { return kUndetermined; }
    // Holds a reference to the parent (null lets go of the old one).
    virtual void SetUseCMap(GFCMapImp* parent);
    GFCMapImp* GetUseCMap() const { return mParent.Get(); }

    void AddCodeSpaceRange(const GCodeRange& range);
    const GTable<GCodeRange>& GetOwnCodeSpaceRanges() const { return mCodeSpace; }
    // The ranges of the outermost ancestor (the CMap itself without a parent).
    void GetCodeSpaceRanges(GTable<GCodeRange>& ranges) const;
    // The longest code length of the CMap and all its ancestors.
    int32_t MaxCodeLength() const;
    bool InCodeSpace(const GShortString& code) const;
    // Cuts bytes into codes; false at the first place no code of the code space starts, with
    // the codes found before it in the list.
    bool SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const;

    // False when the CMap uses none.
    bool GetUseCMapName(GBuffer& name) const;
    void SetUseCMapName(const GBuffer& name) { mUseCMapName = name; }

    void GetName(GString& name) const { name = mName; }
    const GString& GetName() const { return mName; }
    void SetName(const GString& name) { mName = name; }
    void GetRegistry(GBuffer& registry) const { registry = mRegistry; }
    void SetRegistry(const GBuffer& registry) { mRegistry = registry; }
    void GetOrdering(GBuffer& ordering) const { ordering = mOrdering; }
    void SetOrdering(const GBuffer& ordering) { mOrdering = ordering; }
    int32_t GetSupplement() const { return mSupplement; }
    void SetSupplement(int32_t supplement) { mSupplement = supplement; }
    int32_t GetVersion() const { return mVersion; }
    void SetVersion(int32_t version) { mVersion = version; }
    int32_t GetCMapType() const { return mCMapType; }
    void SetCMapType(int32_t type) { mCMapType = type; }
    int32_t GetWritingMode() const { return mWritingMode; }
    void SetWritingMode(int32_t mode) { mWritingMode = mode; }

    bool HasSource() const { return mSource != nullptr; }
    // A new stream (owned by the caller) yielding the program from its first byte; 700040 when
    // the CMap was not read from a program.
    GInStream* OpenSource() const;

    // Identity, code space and parents; not the version, not the mappings.
    bool ContentEquals(const GFCMapImp& other) const;

protected:
    // The name's bytes; Unicode-coded CMaps are recognised by them.
    GBuffer NameBytes() const;

private:
    bool InOwnCodeSpace(const GShortString& code) const;

    GBuffer mUseCMapName;
    GSharedObject<GFCMapImp> mParent;
    GTable<GCodeRange> mCodeSpace;
    int32_t mMaxCodeLength;
    GString mName;
    int32_t mVersion;
    int32_t mCMapType;
    int32_t mWritingMode;
    GBuffer mRegistry;
    GBuffer mOrdering;
    int32_t mSupplement;
    // Decodes the compressed program; only its clones are ever read.
    std::shared_ptr<GInStream> mSource;
};
