// Reads the input as a content of two streams, cut where the first two bytes say, to the end
// with every value fetched; then walks the same bytes with ReadByte, StepBack and AtEnd in an
// order the input picks, checking each answer against the joined bytes (the two streams with
// one space between them).
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/content/GOSimpleContentLexer.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const GADoc& Document() {
    static const GADoc doc = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        return GADocFactory::GetDefault()->NewDocument();
    }();
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 300000)
        return 0;
    const GADoc& doc = Document();
    const size_t rest = size - 2;
    const size_t cut = rest == 0 ? 0 : (size_t(data[0]) << 8 | data[1]) * 7 % (rest + 1);
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    GTable<GAObject> streams;
    streams.Append(CreateStreamFromBuffer(doc, GBuffer(bytes, int32_t(cut))));
    streams.Append(CreateStreamFromBuffer(doc, GBuffer(bytes + cut, int32_t(rest - cut))));

    {
        GOSimpleContentLexer lexer(streams);
        size_t tokens = 0;
        for (;;) {
            const int32_t token = lexer.NextToken();
            Check(token >= 0 && token <= 86 && token != 85);
            if (token == 86)
                break;
            Check(++tokens <= rest + 1);
            (void)lexer.GetInteger();
            (void)lexer.GetReal();
            (void)lexer.GetName().Length();
            (void)lexer.GetString().Length();
            (void)lexer.IsHexString();
        }
        Check(lexer.NextToken() == 86);
        Check(lexer.AtEnd());
    }

    const std::string joined = std::string(bytes, cut) + ' ' + std::string(bytes + cut, rest - cut);
    GOSimpleContentLexer lexer(streams);
    size_t pos = 0;
    bool mayStepBack = false;
    bool lastWasEnd = false;
    uint32_t state = data[0] * 131u + data[1] + 1;
    for (size_t step = 0; step < 3 * joined.size() + 8; ++step) {
        state = state * 1103515245u + 12345u;
        const uint32_t pick = (state >> 16) % 8;
        if (pick < 5) {
            const uint8_t byte = lexer.ReadByte();
            if (pos < joined.size()) {
                Check(byte == uint8_t(joined[pos]));
                ++pos;
                lastWasEnd = false;
            } else {
                Check(byte == 0);
                lastWasEnd = true;
            }
            mayStepBack = true;
        } else if (pick < 7) {
            if (!mayStepBack)
                continue;
            lexer.StepBack();
            if (!lastWasEnd)
                --pos;
            mayStepBack = false;
        } else {
            Check(lexer.AtEnd() == (pos >= joined.size()));
            mayStepBack = false;
        }
    }
    return 0;
}
