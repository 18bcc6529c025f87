/*
 * Takes the factory singleton through library startup and shutdown, then sends an XMP packet
 * through the metadata object it creates and reads it back from the catalog's /Metadata stream.
 * Each test starts the library and shuts it down itself. In the second, the document and the
 * metadata object live in an inner block, so both are destroyed before the shutdown.
 */
#include "model/native/GONativeObjectImpFactory.h"

#include "core/text/GBuffer.h"
#include "model/GOLibraryStartup.h"
#include "model/native/GOXMPMetadataImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GONativeObjectImpFactoryTest, OneFactoryUntilTheModelEnds) {
    ASSERT_TRUE(GOLibraryStartup());
    GOObjectImpFactory* const factory = GONativeObjectImpFactory::Instance();
    EXPECT_EQ(GONativeObjectImpFactory::Instance(), factory);
    GOLibraryShutdown();
    // The end deleted it; the next use makes a new one (possibly at the same address).
    EXPECT_NE(GONativeObjectImpFactory::Instance(), nullptr);
}

TEST(GONativeObjectImpFactoryTest, MetadataWrittenReadsBackUnfiltered) {
    ASSERT_TRUE(GOLibraryStartup());
    {
        GADoc doc;
        doc.CreateNew();
        const std::unique_ptr<GOXMPMetadataImp> xmp =
            GONativeObjectImpFactory::Instance()->CreateXMPMetadataImp();
        // The buffer starts non-empty, so the length check proves that a failed read clears it and
        // doesn't leave the old text behind.
        GBuffer read("stale");
        EXPECT_FALSE(xmp->ReadMetadata(doc, read));
        EXPECT_EQ(read.Length(), 0);
        // A dictionary under /Metadata is no stream either.
        doc.GetRoot().Put("Metadata", GADict(doc, GAObjectImp::kCreateDirect));
        EXPECT_FALSE(xmp->ReadMetadata(doc, read));

        const GBuffer xml("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
        xmp->WriteMetadata(doc, xml);
        ASSERT_TRUE(xmp->ReadMetadata(doc, read));
        EXPECT_TRUE(read == xml);
        const GADict dict = GAStream(doc.GetRoot().Get("Metadata")).GetDict();
        // Without a /Filter the packet's bytes stand in the file uncompressed.
        EXPECT_FALSE(dict.HasKey("Filter"));
        EXPECT_TRUE(dict.GetName("Subtype").EqualsChars("XML"));
        EXPECT_TRUE(dict.GetName("Type").EqualsChars("Metadata"));
        doc.Close();
    }
    GOLibraryShutdown();
}

} // namespace
