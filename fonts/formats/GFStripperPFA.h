#pragma once

#include "core/streams/GInStreamConnector.h"

#include <cstdint>

class GInStream;

// Where the sections of a Type 1 program lie: the keyword "eexec", the start and length of the
// encrypted section, the length of the trailer (the run of 512 zeros and what follows), and
// whether the encrypted section is hexadecimal text. False when the program has no "eexec".
struct GFType1Sections {
    int64_t mEexecOffset = 0;
    int64_t mStart = 0;
    int64_t mEncryptedLength = 0;
    int64_t mTrailerLength = 0;
    bool mHex = false;
};
bool AnalyzeType1Program(GInStream& stream, GFType1Sections& sections);
// Length1, Length2 and Length3 of an embedded Type 1 font file.
bool GetType1SectionLengths(GInStream& stream, int64_t& length1, int64_t& length2,
                            int64_t& length3);

// A Type 1 program whose hexadecimal encrypted section becomes binary: the clear text through
// "eexec", one line feed, the section's bytes, the trailer unchanged. Any other program passes
// unchanged.
class GFStripperPFA : public GInStreamConnector {
public:
    // Takes the source over.
    explicit GFStripperPFA(GInStream* source);
    ~GFStripperPFA() override;
};
