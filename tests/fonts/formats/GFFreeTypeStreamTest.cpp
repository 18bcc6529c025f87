#include "fonts/formats/GFFreeTypeStream.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct RecordDeleter {
    void operator()(FT_StreamRec* record) const { DeleteFreeTypeStream(record); }
};
using Record = std::unique_ptr<FT_StreamRec, RecordDeleter>;

// A stream over an adopted buffer hands the record its bytes in place, kept alive by the record
// after the stream goes; one over a borrowed buffer hands a copy, the lender's bytes untouched.
// Either way the record holds the stream's bytes from its start, however far it was read.
TEST(GFFreeTypeStreamTest, AdoptedBytesAreReadInPlaceAndBorrowedOnesCopied) {
    const std::string bytes = fonttest::ReadWholeFile(fonttest::kDejaVuSerif);
    ASSERT_GT(bytes.size(), 1000u);
    const GBuffer lender(bytes.data(), int32_t(bytes.size()));
    for (const bool adopted : {true, false}) {
        SCOPED_TRACE(adopted ? "adopted" : "borrowed");
        auto source = adopted ? std::make_unique<GMemoryInStream>(new GBuffer(lender))
                              : std::make_unique<GMemoryInStream>(lender);
        GBuffer skipped;
        ASSERT_EQ(source->Read(skipped, 100), 100);
        const char* sourceBytes = adopted ? source->GetSharedBytes()->Data() : lender.Data();
        Record record(CreateFreeTypeStream(*source));
        ASSERT_TRUE(record);
        ASSERT_EQ(record->size, bytes.size());
        EXPECT_EQ(reinterpret_cast<const char*>(record->base) == sourceBytes, adopted);
        source.reset();
        EXPECT_EQ(std::memcmp(record->base, bytes.data(), bytes.size()), 0);
    }
}

// An adopted buffer that borrows another's memory (as a copy of a borrowed buffer does) is copied:
// the record's bytes stay whole after the lender's memory is gone.
TEST(GFFreeTypeStreamTest, AdoptedBufferOverBorrowedMemoryIsCopied) {
    const std::string bytes = fonttest::ReadWholeFile(fonttest::kDejaVuSerif);
    auto lender = std::make_unique<std::string>(bytes);
    auto* view = new GBuffer;
    view->AssignBorrowed(lender->data(), int32_t(lender->size()));
    auto source = std::make_unique<GMemoryInStream>(view);
    Record record(CreateFreeTypeStream(*source));
    source.reset();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->size, bytes.size());
    lender.reset();
    EXPECT_EQ(std::memcmp(record->base, bytes.data(), bytes.size()), 0);
}

// A face opened from an adopted buffer reads it after the stream it was opened from is gone.
TEST(GFFreeTypeStreamTest, FaceOfAdoptedBytesOutlivesItsStream) {
    const std::string bytes = fonttest::ReadWholeFile(fonttest::kDejaVuSerif);
    auto source =
        std::make_unique<GMemoryInStream>(new GBuffer(bytes.data(), int32_t(bytes.size())));
    GSharedObject<GFFontImp> font = GFGetFontLoader().OpenFontFromStream(*source, 0);
    source.reset();
    ASSERT_FALSE(font.IsNull());
    FT_Face face = font->GetFace();
    ASSERT_NE(face, nullptr);
    EXPECT_GT(face->num_glyphs, 100);
    EXPECT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, 'g'), FT_LOAD_NO_SCALE), 0);
    EXPECT_GT(face->glyph->outline.n_points, 0);
}

} // namespace
