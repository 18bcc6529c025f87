#pragma once

#include "pdf/filters/JBIG2HuffmanEntry.h"
#include "pdf/filters/JBIG2Segment.h"

#include <cstdint>
#include <vector>

// A Huffman table, from a tables segment or one of the standard ones, with its prefix codes
// assigned and closed by an end entry.
class JBIG2CodeTable : public JBIG2Segment {
public:
    // Takes entries without the end entry; sorts them and gives them their codes.
    JBIG2CodeTable(uint32_t segmentNumber, std::vector<JBIG2HuffmanEntry> entries);
    ~JBIG2CodeTable() override;
    Kind GetKind() const override { return kCodeTable; }

    const JBIG2HuffmanEntry* GetEntries() const { return mEntries.data(); }

    // Orders the entries by prefix length (stably, dropping those of length 0), gives them
    // canonical codes and appends the end entry. Prefix lengths must not exceed 32.
    static void AssignPrefixCodes(std::vector<JBIG2HuffmanEntry>& entries);
    // The standard tables B.1 to B.15 (index 1 to 15), built once.
    static const JBIG2HuffmanEntry* Standard(int index);

private:
    std::vector<JBIG2HuffmanEntry> mEntries;
};
