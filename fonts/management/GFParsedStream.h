#pragma once

#include "core/containers/GTable.h"
#include "core/text/GName.h"

#include <cstdint>

class GFParsedStreamImp;
class GInStream;
class GPathName;

// The handle through which the program reaches a font program or a CMap: one counted reference
// to a shared implementation. Typed handles (GFFont, GFFontTrueType, ...) are the same value and
// check the kind of what they are given; an empty handle raises 700010 on every operation.
//
// Building from files or a stream never raises for unreadable input: the handle then holds a
// bare implementation of kind "Unknown" (keeping the paths), which typed handles refuse.
class GFParsedStream {
public:
    GFParsedStream() : mImp(nullptr) {}
    GFParsedStream(const GFParsedStream& other);
    // A font file and its companion (metrics) files.
    explicit GFParsedStream(const GTable<GPathName>& paths);
    explicit GFParsedStream(const GPathName& path);
    explicit GFParsedStream(GInStream& stream);
    // Takes a new implementation over; no kind check.
    explicit GFParsedStream(GFParsedStreamImp* imp);
    virtual ~GFParsedStream();

    // Runs the virtual Assign, so a typed handle keeps its check.
    GFParsedStream& operator=(const GFParsedStream& other);
    virtual void Assign(const GFParsedStream& other);

    bool operator==(const GFParsedStream& other) const { return mImp == other.mImp; }
    bool operator!=(const GFParsedStream& other) const { return mImp != other.mImp; }
    // Same implementation, or both empty, or equal implementations (same source files).
    bool IsEquivalent(const GFParsedStream& other) const;

    bool IsEmpty() const { return mImp == nullptr; }
    const GPathName& GetPathName() const;
    GName GetKind() const;
    int32_t GetImpRefCount() const;
    // Puts the implementation into the handle without a kind check.
    void SetImp(GFParsedStreamImp* imp);
    GFParsedStreamImp* GetParsedStreamImp() const { return mImp; }

    // Whether the handle may be given to the typed handle of that kind: true for an empty
    // handle too.
    bool IsFont() const;
    bool IsCFF() const;
    bool IsOpenTypeCFF() const;
    bool IsTrueType() const;
    bool IsType1() const;
    bool IsMMType1() const;
    bool IsFontCollection() const;
    bool IsCMap() const;

protected:
    bool IsEmptyOrKindOf(const GName& kind) const;
    // Raises code unless the other handle is empty or of the kind.
    static void CheckKind(const GFParsedStream& other, const GName& kind, int32_t code);
    // For checking constructors: lets go of the implementation and raises code unless this
    // handle is empty or of the kind.
    void CheckOwnKind(const GName& kind, int32_t code);
    // The implementation; 700010 when empty, code when not of the kind.
    GFParsedStreamImp* GetCheckedImp(const GName& kind, int32_t code) const;

private:
    void Take(GFParsedStreamImp* imp);

    GFParsedStreamImp* mImp;
};
