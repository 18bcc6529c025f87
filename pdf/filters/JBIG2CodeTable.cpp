#include "pdf/filters/JBIG2CodeTable.h"

#include <cstddef>
#include <utility>

namespace {

using E = JBIG2HuffmanEntry;
constexpr int32_t L = E::kLower;
constexpr int32_t U = E::kUpper;
constexpr int32_t O = E::kOutOfBand;
constexpr int32_t X = E::kEnd;

// ITU-T T.88 (06/2000), Annex B, tables B.1 to B.15: value, prefix length, range length, in
// the order of the printed tables (the order decides which of two equally long lines gets the
// smaller code). The codes are derived by AssignPrefixCodes.
const E kB1[] = {{0, 1, 4, 0}, {16, 2, 8, 0}, {272, 3, 16, 0}, {65808, 3, U, 0}, {0, 0, X, 0}};
const E kB2[] = {{0, 1, 0, 0},  {1, 2, 0, 0},  {2, 3, 0, 0}, {3, 4, 3, 0},
                 {11, 5, 6, 0}, {75, 6, U, 0}, {0, 6, O, 0}, {0, 0, X, 0}};
const E kB3[] = {{-256, 8, 8, 0}, {0, 1, 0, 0},    {1, 2, 0, 0},  {2, 3, 0, 0}, {3, 4, 3, 0},
                 {11, 5, 6, 0},   {-257, 8, L, 0}, {75, 7, U, 0}, {0, 6, O, 0}, {0, 0, X, 0}};
const E kB4[] = {{1, 1, 0, 0},  {2, 2, 0, 0},  {3, 3, 0, 0}, {4, 4, 3, 0},
                 {12, 5, 6, 0}, {76, 5, U, 0}, {0, 0, X, 0}};
const E kB5[] = {{-255, 7, 8, 0}, {1, 1, 0, 0},    {2, 2, 0, 0},  {3, 3, 0, 0}, {4, 4, 3, 0},
                 {12, 5, 6, 0},   {-256, 7, L, 0}, {76, 6, U, 0}, {0, 0, X, 0}};
const E kB6[] = {{-2048, 5, 10, 0}, {-1024, 4, 9, 0}, {-512, 4, 8, 0}, {-256, 4, 7, 0},
                 {-128, 5, 6, 0},   {-64, 5, 5, 0},   {-32, 4, 5, 0},  {0, 2, 7, 0},
                 {128, 3, 7, 0},    {256, 3, 8, 0},   {512, 4, 9, 0},  {1024, 4, 10, 0},
                 {-2049, 6, L, 0},  {2048, 6, U, 0},  {0, 0, X, 0}};
const E kB7[] = {{-1024, 4, 9, 0}, {-512, 3, 8, 0},  {-256, 4, 7, 0}, {-128, 5, 6, 0},
                 {-64, 5, 5, 0},   {-32, 4, 5, 0},   {0, 4, 5, 0},    {32, 5, 5, 0},
                 {64, 5, 6, 0},    {128, 4, 7, 0},   {256, 3, 8, 0},  {512, 3, 9, 0},
                 {1024, 3, 10, 0}, {-1025, 5, L, 0}, {2048, 5, U, 0}, {0, 0, X, 0}};
const E kB8[] = {{-15, 8, 3, 0}, {-7, 9, 1, 0},  {-5, 8, 1, 0},   {-3, 9, 0, 0},  {-2, 7, 0, 0},
                 {-1, 4, 0, 0},  {0, 2, 1, 0},   {2, 5, 0, 0},    {3, 6, 0, 0},   {4, 3, 4, 0},
                 {20, 6, 1, 0},  {22, 4, 4, 0},  {38, 4, 5, 0},   {70, 5, 6, 0},  {134, 5, 7, 0},
                 {262, 6, 7, 0}, {390, 7, 8, 0}, {646, 6, 10, 0}, {-16, 9, L, 0}, {1670, 9, U, 0},
                 {0, 2, O, 0},   {0, 0, X, 0}};
const E kB9[] = {{-31, 8, 4, 0},  {-15, 9, 2, 0}, {-11, 8, 2, 0}, {-7, 9, 1, 0},    {-5, 7, 1, 0},
                 {-3, 4, 1, 0},   {-1, 3, 1, 0},  {1, 3, 1, 0},   {3, 5, 1, 0},     {5, 6, 1, 0},
                 {7, 3, 5, 0},    {39, 6, 2, 0},  {43, 4, 5, 0},  {75, 4, 6, 0},    {139, 5, 7, 0},
                 {267, 5, 8, 0},  {523, 6, 8, 0}, {779, 7, 9, 0}, {1291, 6, 11, 0}, {-32, 9, L, 0},
                 {3339, 9, U, 0}, {0, 2, O, 0},   {0, 0, X, 0}};
const E kB10[] = {{-21, 7, 4, 0},   {-5, 8, 0, 0},    {-4, 7, 0, 0},  {-3, 5, 0, 0},
                  {-2, 2, 2, 0},    {2, 5, 0, 0},     {3, 6, 0, 0},   {4, 7, 0, 0},
                  {5, 8, 0, 0},     {6, 2, 6, 0},     {70, 5, 5, 0},  {102, 6, 5, 0},
                  {134, 6, 6, 0},   {198, 6, 7, 0},   {326, 6, 8, 0}, {582, 6, 9, 0},
                  {1094, 6, 10, 0}, {2118, 7, 11, 0}, {-22, 8, L, 0}, {4166, 8, U, 0},
                  {0, 2, O, 0},     {0, 0, X, 0}};
const E kB11[] = {{1, 1, 0, 0},  {2, 2, 1, 0},  {4, 4, 0, 0},   {5, 4, 1, 0},  {7, 5, 1, 0},
                  {9, 5, 2, 0},  {13, 6, 2, 0}, {17, 7, 2, 0},  {21, 7, 3, 0}, {29, 7, 4, 0},
                  {45, 7, 5, 0}, {77, 7, 6, 0}, {141, 7, U, 0}, {0, 0, X, 0}};
const E kB12[] = {{1, 1, 0, 0},  {2, 2, 0, 0},  {3, 3, 1, 0},  {5, 5, 0, 0},  {6, 5, 1, 0},
                  {8, 6, 1, 0},  {10, 7, 0, 0}, {11, 7, 1, 0}, {13, 7, 2, 0}, {17, 7, 3, 0},
                  {25, 7, 4, 0}, {41, 8, 5, 0}, {73, 8, U, 0}, {0, 0, X, 0}};
const E kB13[] = {{1, 1, 0, 0},  {2, 3, 0, 0},  {3, 4, 0, 0},   {4, 5, 0, 0},  {5, 4, 1, 0},
                  {7, 3, 3, 0},  {15, 6, 1, 0}, {17, 6, 2, 0},  {21, 6, 3, 0}, {29, 6, 4, 0},
                  {45, 6, 5, 0}, {77, 7, 6, 0}, {141, 7, U, 0}, {0, 0, X, 0}};
const E kB14[] = {{-2, 3, 0, 0}, {-1, 3, 0, 0}, {0, 1, 0, 0},
                  {1, 3, 0, 0},  {2, 3, 0, 0},  {0, 0, X, 0}};
const E kB15[] = {{-24, 7, 4, 0}, {-8, 6, 2, 0},  {-4, 5, 1, 0}, {-2, 4, 0, 0}, {-1, 3, 0, 0},
                  {0, 1, 0, 0},   {1, 3, 0, 0},   {2, 4, 0, 0},  {3, 5, 1, 0},  {5, 6, 2, 0},
                  {9, 7, 4, 0},   {-25, 7, L, 0}, {25, 7, U, 0}, {0, 0, X, 0}};

const E* const kPrinted[] = {kB1, kB2,  kB3,  kB4,  kB5,  kB6,  kB7, kB8,
                             kB9, kB10, kB11, kB12, kB13, kB14, kB15};

std::vector<E> Built(const E* printed) {
    std::vector<E> entries;
    for (const E* e = printed; e->rangeLength != E::kEnd; ++e)
        entries.push_back(*e);
    JBIG2CodeTable::AssignPrefixCodes(entries);
    return entries;
}

} // namespace

JBIG2CodeTable::JBIG2CodeTable(uint32_t segmentNumber, std::vector<JBIG2HuffmanEntry> entries)
    : JBIG2Segment(segmentNumber), mEntries(std::move(entries)) {
    AssignPrefixCodes(mEntries);
}

JBIG2CodeTable::~JBIG2CodeTable() = default;

void JBIG2CodeTable::AssignPrefixCodes(std::vector<JBIG2HuffmanEntry>& entries) {
    std::vector<JBIG2HuffmanEntry> sorted;
    sorted.reserve(entries.size() + 1);
    // A stable selection by length: a table has few distinct lengths.
    uint32_t length = 1;
    size_t taken = 0;
    size_t usable = 0;
    for (const JBIG2HuffmanEntry& e : entries)
        if (e.prefixLength != 0 && e.rangeLength != E::kEnd)
            ++usable;
    while (taken < usable && length <= 32) {
        for (const JBIG2HuffmanEntry& e : entries) {
            if (e.prefixLength == length && e.rangeLength != E::kEnd) {
                sorted.push_back(e);
                ++taken;
            }
        }
        ++length;
    }
    uint32_t code = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0)
            code = (code + 1) << (sorted[i].prefixLength - sorted[i - 1].prefixLength);
        sorted[i].prefix = code;
    }
    sorted.push_back({0, 0, E::kEnd, 0});
    entries.swap(sorted);
}

const JBIG2HuffmanEntry* JBIG2CodeTable::Standard(int index) {
    static const std::vector<std::vector<E>> tables = [] {
        std::vector<std::vector<E>> all;
        for (const E* printed : kPrinted)
            all.push_back(Built(printed));
        return all;
    }();
    if (index < 1 || index > 15)
        return nullptr;
    return tables[static_cast<size_t>(index - 1)].data();
}
