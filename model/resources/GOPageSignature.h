#pragma once

#include "core/containers/GTable.h"
#include "model/resources/GOPageSignatureToken.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

class GOObject;
struct GOPackedPageSignature;

// The structure of one page's content as a flat list of tokens, one per step of the page walk
// (see GOVPageSignatureGenerator), without the geometry. The report database keeps a packed
// signature with the records of a page and matches the records it holds for content objects to
// the objects of the current page by token.
//
// The object pointers of the tokens are valid only while the page's model objects live; a
// signature read back from its packed form has none.
class GOPageSignature {
public:
    static constexpr int32_t kCorruptSignature = 1122200;
    static constexpr int32_t kCurrentVersion = 1;

    // Empty, version 1.
    GOPageSignature();
    // Unpacks the packed form; its failures pass through.
    explicit GOPageSignature(const GOPackedPageSignature& packed);
    GOPageSignature(const GOPageSignature& other);
    GOPageSignature& operator=(const GOPageSignature& other);
    ~GOPageSignature();

    // The codes with their operands, then the check value; the version is copied. A signature
    // whose packed form would not fit a buffer raises GMemoryException.
    void Pack(GOPackedPageSignature& out) const;
    // Replaces the tokens with those of the packed form and takes its version. No bytes: empty,
    // version unchanged. Fewer than four bytes, a check value that does not match, or an
    // operand cut off by the check value raise GOSimpleException 1122200 (kCorruptSignature);
    // the tokens are left unchanged for the first two and hold those read before the cut for
    // the third, while the version stays as it was.
    void Unpack(const GOPackedPageSignature& packed);

    // The index of the first token made for the object; -1 when there is none, and for null.
    int32_t IndexOf(const GOObject* object) const;
    // The index of the first token at or after start with the code and operand of the given
    // one; -1 for a start that is negative or not below the count, and when none matches.
    int32_t FindToken(const GOPageSignatureToken& token, int32_t start) const;
    // Whether the new signature describes the objects of this one, the signature of the same
    // page made before (see GOPageSignatureComparison): the rules follow the two versions. The
    // map is cleared, then gets a pair (index here, index in the new signature) for every paired
    // new token when the answer is true; with prefill it holds the pairs of the content tokens
    // after a false answer that came past the content matching. Never throws.
    bool Compare(const GOPageSignature& newSignature, std::multimap<int32_t, int32_t>& result,
                 bool prefill) const;
    // Sets the operand of the first page token (code 13); without one nothing changes.
    void SetPageIndex(int32_t index);

    void AppendToken(int32_t code, int32_t operand, GOObject* object);
    // Empties the tokens; the version stays.
    void RemoveAll();
    int32_t GetCount() const { return mTokens.GetCount(); }
    // 0 <= index < count.
    const GOPageSignatureToken& GetToken(int32_t index) const { return mTokens[index]; }
    const GTable<GOPageSignatureToken>& GetTokens() const { return mTokens; }
    int32_t GetVersion() const { return mVersion; }
    void SetVersion(int32_t version) { mVersion = version; }

    // The check value of the packed form over the bytes before it: h starts at the number of
    // bytes and takes each byte as h = rotate-left(h, 4) XOR byte.
    static uint32_t ComputeCheckValue(const uint8_t* bytes, int32_t count);

private:
    using ObjectIndex = std::unordered_map<const GOObject*, int32_t>;

    GTable<GOPageSignatureToken> mTokens;
    int32_t mVersion = kCurrentVersion;
    // Built on the first IndexOf and kept up to date by AppendToken; dropped when the tokens
    // are replaced, so that it never answers for tokens that are gone.
    mutable std::unique_ptr<ObjectIndex> mObjectIndex;
};
