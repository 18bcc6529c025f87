#include "filemanager/GfmInfoBlock.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GText2BinStream.h"

#include <algorithm>
#include <vector>

void WriteInfoBlock(const GfmInfoDict& info, GText2BinStream& writer) {
    std::vector<int32_t> slots;
    for (int32_t i = info.Next(0); i >= 0; i = info.Next(i + 1))
        slots.push_back(i);
    std::sort(slots.begin(), slots.end(), [&info](int32_t a, int32_t b) {
        return info.KeyAt(a).Text() < info.KeyAt(b).Text();
    });
    writer.WriteChars("#BEGINDICT");
    writer.WriteLineEnd();
    for (int32_t slot : slots) {
        writer.WriteQuotedString(GString(info.KeyAt(slot).Text(), GAsciiEncodingGet(), true));
        writer.WriteChars(" ");
        writer.WriteQuotedString(info.ValueAt(slot));
        writer.WriteLineEnd();
    }
    writer.WriteChars("#ENDDICT");
    writer.WriteLineEnd();
}
