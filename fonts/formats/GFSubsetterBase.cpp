/*
 * Derives a subset's tag from an MD4 digest of what AddToDigest feeds in, folds it to six letters
 * and counts those upward until the set behind mUsedTags accepts them.
 */
#include "fonts/formats/GFSubsetterBase.h"

#include "core/streams/GMD4.h"

GFSubsetterBase::GFSubsetterBase(const GFFont& font)
    : mFont(font), mUsedTags(nullptr), mCheckType2(false) {}

GFSubsetterBase::~GFSubsetterBase() = default;

void FoldSubsetTag(const unsigned char digest[16], char letters[6]) {
    for (int i = 0; i < 6; ++i) {
        unsigned t = digest[i] ^ digest[i + 6];
        // Sixteen bytes give four letters a third byte: i = 3 reaches digest[15], the last one.
        if (i < 4)
            t ^= digest[i + 12];
        letters[i] = char('A' + t % 26);
    }
}

void AdvanceSubsetTag(char letters[6]) {
    for (int i = 0; i < 6; ++i) {
        if (letters[i] < 'Z') {
            ++letters[i];
            return;
        }
        // Z wraps to A and carries on: ZAAAAA becomes ABAAAA, ZZZZZZ becomes AAAAAA.
        letters[i] = 'A';
    }
}

void GFSubsetterBase::MakeSubsetTag(GBuffer& out) {
    GMD4 digest;
    AddToDigest(digest);
    unsigned char bytes[16];
    digest.Final(bytes);
    char letters[6];
    FoldSubsetTag(bytes, letters);
    if (mUsedTags) {
        // 26^6 tags: a full set would count forever, so give up after one full turn.
        for (int64_t tries = 0; tries < 308915776; ++tries) {
            if (mUsedTags->insert(GBuffer(letters, 6)).second)
                break;
            AdvanceSubsetTag(letters);
        }
    }
    out = GBuffer(letters, 6);
    out.Append("+", 1);
}
