// The factory's XMP metadata: one object per document, built on request, dropped with the
// document and refreshed by a save.
#include "model/GOObjectFactory.h"

#include "core/text/GBuffer.h"
#include "model/GOLibraryStartup.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GOXMPMetadataImp.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/XMPTestPackets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goobjectfactoryxmptest {

namespace {

using pikepdffixtures::PathOf;

constexpr const char* kDC = "http://purl.org/dc/elements/1.1/";

std::string Format(const GOXMPMetadata& metadata) {
    GBuffer value;
    metadata.GetProperty(kDC, "format", value);
    return GBuffer::ToStdString(value);
}

void WritePacket(const GADoc& doc, const char* packet) {
    GONativeObjectImpFactory::Instance()->CreateXMPMetadataImp()->WriteMetadata(doc,
                                                                                GBuffer(packet));
}

class GOObjectFactoryXMPTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
    GOObjectFactory& Factory() { return *GOObjectFactory::Instance(); }
};

TEST_F(GOObjectFactoryXMPTest, MetadataIsBuiltOnRequestAndKeptPerDocument) {
    GADoc bare;
    bare.CreateNew();
    GADoc withPacket;
    withPacket.CreateNew();
    WritePacket(withPacket, xmptest::kRichPacket);
    struct Case {
        const char* name;
        const GADoc* doc;
        bool keepEmpty;
        bool create;
        bool answered;
        int32_t stored;
        const char* format;
    };
    const Case cases[] = {
        {"bare, no create", &bare, true, false, false, 0, ""},
        // No packet to read: nothing without keep-empty, an empty object with it.
        {"bare, create", &bare, false, true, false, 0, ""},
        {"bare, create, keep empty", &bare, true, true, true, 1, ""},
        {"packet, no create", &withPacket, false, false, false, 1, ""},
        {"packet, create", &withPacket, false, true, true, 2, "application/pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOXMPMetadata* metadata = Factory().GetXMPMetadata(*c.doc, c.keepEmpty, c.create);
        EXPECT_EQ(metadata != nullptr, c.answered);
        EXPECT_EQ(Factory().GetXMPMetadataCount(), c.stored);
        if (metadata != nullptr) {
            EXPECT_EQ(Format(*metadata), c.format);
            // The same object again, whatever the flags.
            EXPECT_EQ(Factory().GetXMPMetadata(*c.doc, false, false), metadata);
        }
    }
    Factory().RemoveXMPMetadata(bare);
    EXPECT_EQ(Factory().GetXMPMetadataCount(), 1);
    EXPECT_EQ(Factory().GetXMPMetadata(bare, false, false), nullptr);
    Factory().RemoveXMPMetadata(bare);
    EXPECT_EQ(Factory().GetXMPMetadataCount(), 1);
    // A closed document loses its metadata.
    withPacket.Close();
    EXPECT_EQ(Factory().GetXMPMetadataCount(), 0);
    bare.Close();
}

TEST_F(GOObjectFactoryXMPTest, ASaveReadsThePacketAgain) {
    const scratch::ScratchFolder folder;
    GADoc doc;
    doc.CreateNew();
    WritePacket(doc, xmptest::kRichPacket);
    GOXMPMetadata* metadata = Factory().GetXMPMetadata(doc, false, true);
    ASSERT_NE(metadata, nullptr);
    WritePacket(doc, xmptest::kLatin1Packet);
    EXPECT_EQ(Format(*metadata), "application/pdf");
    doc.Save(GADocSaveParams(PathOf(folder.Path() + "/saved.pdf"), 1, 0, 0));
    EXPECT_EQ(Factory().GetXMPMetadata(doc, false, false), metadata);
    EXPECT_EQ(Format(*metadata), "caf\xC3\xA9");
    doc.Close();
}

TEST_F(GOObjectFactoryXMPTest, TheFactoryDeletesItsMetadataWhenItGoes) {
    GADoc doc;
    doc.CreateNew();
    ASSERT_NE(Factory().GetXMPMetadata(doc, true, true), nullptr);
    // Replacing the factory deletes the old one with its table (the sanitiser sees a leak
    // otherwise).
    GOObjectFactory::SetInstance(new GOObjectFactory);
    EXPECT_EQ(Factory().GetXMPMetadataCount(), 0);
    doc.Close();
}

} // namespace

} // namespace goobjectfactoryxmptest
