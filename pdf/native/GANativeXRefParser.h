#pragma once

#include "core/containers/GTable.h"
#include "pdf/native/GAXRefParser.h"

#include <cstdint>

class GADict;
class GADocImp;
class GBuffer;
class GStreamTokenizer;

// Reads the cross-reference sections of a file into its table: classic tables with their
// trailers, cross-reference streams, the hidden streams of hybrid files and the Prev chain,
// newest section first, so that the newest entry of each reference wins. Failures are
// GASimpleException 1000108, 1000109, 1000110, 1000113 or 1000114, or the conversion errors of
// the object handles; the entries read before a failure stay in the table.
class GANativeXRefParser : public GAXRefParser {
public:
    // Widths of a cross-reference stream's fields are 0 to this many bytes.
    static constexpr int32_t kMaxFieldWidth = 8;

    // The document owns the trailers and stream objects read; both are borrowed. doc may be
    // null, for reading a table without a document.
    GANativeXRefParser(GADocImp* doc, GAXRefOriginal& xref);
    ~GANativeXRefParser() override;

    // Reads the chain from the last section before the table's end offset back to the first,
    // records where each revision ends, then rebuilds the free list.
    void ReadAllSections();
    // Reads the one section at offset without following Prev: for a table, the bytes consumed
    // through "trailer" (the trailer is not read); for a stream, its Prev or 0.
    int64_t ReadSectionAt(int64_t offset);
    // Reads subsections after "xref" up to "trailer"; answers the bytes consumed from the start
    // of the section through "trailer".
    int64_t ReadTable(GStreamTokenizer& tokenizer);
    // On (the default), an entry laid out as the format writes it (ten digits, five digits, the
    // keyword) is read from the tokenizer's bytes in one step; off, every entry through its
    // tokens, as before. Both give the same table.
    static void SetLaidOutEntriesRead(bool on);

    int64_t ReadXRefStream(int64_t offset) override;
    void ReadTrailer(int64_t offset, int64_t& xrefStm, int64_t& prev) override;

    // Records the entries of decoded cross-reference stream data: subsections (first, count)
    // from index (all of 0..size-1 when it is empty), fields of widths w1, w2 and w3. Data that
    // did not decode whole and holds fewer entries than the subsections count is refused
    // (GASimpleException 1000114); whole data may be short.
    void ReadXRefStreamEntries(const GBuffer& data, int32_t size, int32_t w1, int32_t w2,
                               int32_t w3, const GTable<int32_t>& index, bool whole = true);
    void AddXRefStreamObject(uint32_t objectNumber, uint16_t generation, int64_t offset);

private:
    // Hands a trailer or stream dictionary to the table: the first becomes the trailer, the
    // second the second trailer, later ones are dropped.
    void OfferTrailer(const GADict& dict);
    void RecordRevisionEnd(GStreamTokenizer& tokenizer, int64_t offset);

    GADocImp* mDoc;
    // Set by ReadAllSections: a Prev that is no offset then breaks the chain (1000114).
    bool mFollowingChain = false;
};
