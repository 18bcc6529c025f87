/*
 * Opens one face from a file and from memory, and checks that an adapter over its stream delivers
 * the same bytes both ways.
 */
#include "fonts/formats/GFFreeTypeStreamAdapter.h"

#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GFFreeTypeStreamAdapterTest, ReadsTheFacesBytesByTurns) {
    const std::string bytes = fonttest::ReadWholeFile(fonttest::kDejaVuSerif);
    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file face" : "stream face");
        GMemoryInStream source(new GBuffer(bytes.data(), int32_t(bytes.size())));
        GSharedObject<GFFontImp> font =
            fromFile ? GFGetFontLoader().OpenFontFromFile(GPathName(fonttest::kDejaVuSerif), 0)
                     : GFGetFontLoader().OpenFontFromStream(source, 0);
        GFFreeTypeStreamAdapter first(font->GetFace()->stream, font.Get());
        // The test drops its own font handle here, so the reads below depend on what the adapter
        // and its clone hold.
        font = GSharedObject<GFFontImp>();
        std::unique_ptr<GInStream> second(first.Clone());

        GBuffer a, b;
        ASSERT_EQ(first.Read(a, 10), 10);
        ASSERT_EQ(second->Read(b, 4), 4);
        EXPECT_EQ(GBuffer::ToStdString(a), bytes.substr(0, 10));
        EXPECT_EQ(GBuffer::ToStdString(b), bytes.substr(0, 4));
        // The clone goes on at its own byte 4, although the first adapter already stands at 10.
        ASSERT_EQ(second->Read(b, 6), 6);
        EXPECT_EQ(GBuffer::ToStdString(b), bytes.substr(4, 6));

        // With 10 bytes read, a skip of the whole size reports the size less 10; the next read
        // finds the end and empties the buffer.
        EXPECT_EQ(first.Skip(int64_t(bytes.size())), int64_t(bytes.size()) - 10);
        EXPECT_EQ(first.Read(a, 10), -1);
        EXPECT_TRUE(a.IsEmpty());
        first.Rewind();
        EXPECT_EQ(first.Read(a, 0), -1) << "nothing delivered is -1, also for 0 bytes asked";
    }
}

} // namespace
