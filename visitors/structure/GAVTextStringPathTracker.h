#pragma once

#include "pdf/objects/GAPDFPathExpression.h"

#include <cstdint>

class GADoc;
class GBuffer;
class GName;

// The position of a walk that starts at the catalog ("Root") or the Info dictionary ("Info"),
// as a path of keys and indexes, and what the string found at that position is: a byte string
// that is never touched, a string that must keep a Unicode form with its byte-order mark, or a
// text string.
class GAVTextStringPathTracker {
public:
    enum Kind : int32_t {
        kNotText = 0,
        kUntouchable = 1,
        kUnicodeRequired = 2,
        kTextString = 3,
    };

    explicit GAVTextStringPathTracker(bool startAtInfo);

    // A dictionary or array is entered: a placeholder key (one blank) or index (-1) is pushed.
    void EnterDict();
    void EnterArray();
    // The entry or element about to be entered replaces the top element.
    void SetKey(const GName& key);
    void SetIndex(int32_t index);
    // The container is left; the start element always stays.
    void Leave();

    const GAPDFPathExpression& GetPath() const { return mPath; }
    int32_t GetDepth() const { return mPath.GetCount(); }
    Kind Classify(const GADoc& doc) const;

    // Whether string bytes need another form for the target (1 UTF-8, 0 UTF-16). Strict: they
    // lack the target's byte-order mark; otherwise: they carry the other form's mark.
    static bool NeedsReencoding(const GBuffer& bytes, int32_t mode, bool strict);
    // The replacement bytes of a string of the kind for the target; false when the text cannot
    // be encoded (the string then stays as it is).
    static bool Reencode(const GBuffer& bytes, int32_t mode, Kind kind, GBuffer& out);

private:
    bool IsBelowEncrypt() const;

    GAPDFPathExpression mPath;
};
