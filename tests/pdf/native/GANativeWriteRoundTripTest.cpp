#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Write(const GAObject& object) {
    GBuffer text;
    GMemoryOutStream out(&text);
    GAObjectNativeImp::FromObject(object.GetImp())->Write(out, nullptr);
    return GBuffer::ToStdString(text);
}

// In a file an object is always followed by something (endobj, a delimiter, the next object).
GAObject ANativeWriteRoundTripParse(const std::string& text) {
    const std::string followed = text + "\r";
    const GBuffer bytes(followed.data(), static_cast<int32_t>(followed.size()));
    GMemoryInStream in(bytes);
    return ParsePDFObject(in);
}

// What an object writes reads back as the same object: parsing the written text and writing
// it again gives the same text.
TEST(GANativeWriteRoundTripTest, WrittenTextReadsBackTheSame) {
    const char* cases[] = {
        "12 0 obj << /Type /Catalog /Pages 2 0 R >> endobj",
        "7 3 obj [ true false null /A 1 0 R [ [ ] << >> ] ] endobj",
        "<< /Kids [ 4 0 R 5 0 R ] /Sub << /Deep << /Deeper [ /x ] >> >> >>",
        "/Name#20with#23hash#28and#29#2Fdelims",
        "/#E9#FF#01",
        "<< /Key#20A true /Key#2FB false >>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const std::string first = Write(ANativeWriteRoundTripParse(text));
        EXPECT_EQ(Write(ANativeWriteRoundTripParse(first)), first);
    }
}

// Names keep their bytes through a write and a read, whatever they are.
TEST(GANativeWriteRoundTripTest, NameBytesSurvive) {
    GBuffer all;
    for (int byte = 1; byte < 256; ++byte)
        all.AppendByte(static_cast<uint8_t>(byte));
    const GAObject name = GAObject::Attach(new GANameNativeImp(all));
    const GAObject read = ANativeWriteRoundTripParse(Write(name));
    ASSERT_EQ(read.GetType(), GAObjectImp::kName);
    GBuffer bytes;
    read->AsName()->GetValue(bytes);
    EXPECT_EQ(bytes, all);
}

} // namespace
