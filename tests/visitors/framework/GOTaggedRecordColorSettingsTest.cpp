// Colour settings of tagged records kept as painted squares in the object repository of a new
// model document: a visitor writes a fill, a pair and a stroke-only pair, the document is saved
// and opened again and the colours read back equal; qpdf's view of the saved repository page
// shows each carrier as the square with its colour operators; keys are made once; a colour
// without a space removes its tag; without a repository nothing moves.
#include "visitors/framework/GOTaggedRecord.h"

#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/framework/GOTestVisitor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotaggedrecordcolorsettingstest {

using pikepdffixtures::PathOf;

const GRectBase<double> kRepositoryPage(0, 0, 500, 500);

// A visitor whose settings are three colour settings: a fill under tag 1, a fill and stroke
// pair under tags 2 and 3, and a stroke-only pair under tags 4 and 5.
class ColorSettingsVisitor : public GOTestVisitor {
public:
    explicit ColorSettingsVisitor(GOObjectRepository* repository) : mRepository(repository) {}

    void WriteSettings(const GOTaggedRecord& record) const override {
        int32_t tag = 1;
        record.WriteColorSetting(mRepository, tag, GBuffer("Fill"), mFill);
        record.WriteColorPairSetting(mRepository, tag, GBuffer("Pair"), mPairFill, true,
                                     mPairStroke, true);
        record.WriteColorPairSetting(mRepository, tag, GBuffer("Outline"), GOColorSpec(), false,
                                     mOutline, true);
        mLastTag = tag;
    }
    bool ReadSettings(const GOTaggedRecord& record) override {
        int32_t tag = 1;
        GOColorSpec unused;
        record.ReadColorSetting(mRepository, tag, mFill, mFound[0]);
        record.ReadColorPairSetting(mRepository, tag, mPairFill, mFound[1], mPairStroke, mFound[2]);
        record.ReadColorPairSetting(mRepository, tag, unused, mFound[3], mOutline, mFound[4]);
        mLastTag = tag;
        return true;
    }

    GOColorSpec mFill, mPairFill, mPairStroke, mOutline;
    bool mFound[5] = {false, false, false, false, false};
    mutable int32_t mLastTag = 0;

private:
    GOObjectRepository* mRepository;
};

GOColorSpaceResource* SeparationSpace(const GADoc& doc) {
    GAArray space(doc, GAObjectImp::kCreateIndirect);
    space.Append(GAName(doc, GBuffer("Separation"), GAObjectImp::kCreateDirect));
    space.Append(GAName(doc, GBuffer("Gold"), GAObjectImp::kCreateDirect));
    space.Append(GAName(doc, GBuffer("DeviceCMYK"), GAObjectImp::kCreateDirect));
    // The tint transform: an exponential function from no ink to a gold CMYK colour.
    GADict function(doc, GAObjectImp::kCreateDirect);
    function.Put(GName("FunctionType"), GANumber(doc, 2, GAObjectImp::kCreateDirect));
    GAArray domain(doc, GAObjectImp::kCreateDirect);
    domain.Append(GANumber(doc, 0, GAObjectImp::kCreateDirect));
    domain.Append(GANumber(doc, 1, GAObjectImp::kCreateDirect));
    function.Put(GName("Domain"), domain);
    GAArray c1(doc, GAObjectImp::kCreateDirect);
    for (double v : {0.0, 0.1, 0.8, 0.2})
        c1.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
    function.Put(GName("C1"), c1);
    function.Put(GName("N"), GANumber(doc, 1, GAObjectImp::kCreateDirect));
    space.Append(function);
    return GOObjectFactory::Instance()->GetColorSpaceResource(space, false);
}

// The same kind of space (a Separation of the same colorant) and the same colour.
void ExpectSameColor(const char* what, const GOColorSpec& read, const GOColorSpec& written) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(read.HasColorSpace());
    ASSERT_EQ(read.GetColorSpace()->GetType(), written.GetColorSpace()->GetType());
    if (written.GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation) {
        GBuffer readName, writtenName;
        read.GetColorSpace()->GetSeparationName(readName);
        written.GetColorSpace()->GetSeparationName(writtenName);
        EXPECT_EQ(GBuffer::ToStdString(readName), GBuffer::ToStdString(writtenName));
    }
    ASSERT_NE(read.GetValue(), nullptr);
    EXPECT_TRUE(read.GetValue()->IsEqual(*written.GetValue()));
}

class GOTaggedRecordColorSettingsTest : public ::testing::Test {
protected:
    scratch::ScratchFolder mFolder;
};

// Written, saved, reopened and read: the same spaces and colours come back, and qpdf finds the
// four carriers as squares painted with their colours.
TEST_F(GOTaggedRecordColorSettingsTest, ColoursSurviveASaveOfTheRepository) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    const std::string file = mFolder.Path("settings.pdf");
    GOColorSpec fill, pairFill, pairStroke, outline;
    {
        // Saved once when everything is written, as the file that holds settings saves: objects
        // held across a save take no more changes.
        GODocument doc(true);
        GOObjectRepository repository(&doc, kRepositoryPage, false, false);
        const GADoc pdf = doc.GetPDFDoc();
        GADict recordDict(pdf, GAObjectImp::kCreateIndirect);
        pdf.GetRoot().Put(GName("Rec"), recordDict);
        ColorSettingsVisitor visitor(&repository);
        visitor.mFill = GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                    std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4));
        visitor.mPairFill = GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                                        std::make_unique<GORGBValue>(1, 0.5, 0));
        visitor.mPairStroke =
            GOColorSpec(SeparationSpace(pdf), std::make_unique<GOTintValue>(0.75));
        visitor.mOutline = GOColorSpec(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                                       std::make_unique<GOTintValue>(0.25));
        const GOTaggedRecord record(recordDict, false, false);
        visitor.WriteSettings(record);
        EXPECT_EQ(visitor.mLastTag, 6);
        // The stroke-only pair leaves its fill tag alone.
        EXPECT_FALSE(record.Has(4));
        fill = visitor.mFill;
        pairFill = visitor.mPairFill;
        pairStroke = visitor.mPairStroke;
        outline = visitor.mOutline;
        const GADocSaveParams params(PathOf(file), 1, 0, 0);
        doc.Save(&params);
    }

    std::string listing;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/framework/repository_contents.py '" +
                                           file + "'",
                                       &listing),
              0)
        << listing;
    std::map<std::string, std::string> entries;
    std::istringstream lines(listing);
    std::string id, rest;
    while (lines >> id && std::getline(lines, rest))
        entries[id] = rest;
    ASSERT_EQ(entries.size(), 4u) << listing;

    GODocument reopened(PathOf(file));
    GOObjectRepository repository(&reopened, kRepositoryPage, false, false);
    const GOTaggedRecord record(reopened.GetPDFDoc().GetRoot().GetDict(GName("Rec")), false, false);
    ColorSettingsVisitor visitor(&repository);
    visitor.ReadSettings(record);
    EXPECT_EQ(visitor.mLastTag, 6);
    const bool found[5] = {true, true, true, false, true};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(visitor.mFound[i], found[i]) << "setting " << i;
    ExpectSameColor("fill", visitor.mFill, fill);
    ExpectSameColor("pair fill", visitor.mPairFill, pairFill);
    ExpectSameColor("pair stroke", visitor.mPairStroke, pairStroke);
    ExpectSameColor("outline", visitor.mOutline, outline);

    // Each carrier as qpdf shows it: the square, its colour, then fill or stroke.
    struct Expected {
        int32_t tag;
        const char* operators;
    };
    const Expected expected[] = {
        {1, " 0.1 0.2 0.3 0.4 k 0 0 100 100 re f"},
        {2, " 1 0.5 0 rg 0 0 100 100 re f"},
        {3, " /Separation:Gold CS 0.75 SCN 0 0 100 100 re S"},
        {5, " 0.25 G 0 0 100 100 re S"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.tag);
        GBuffer key;
        ASSERT_TRUE(record.ReadString(e.tag, key));
        const auto entry = entries.find(GBuffer::ToStdString(key));
        ASSERT_NE(entry, entries.end()) << listing;
        EXPECT_EQ(entry->second, e.operators) << listing;
    }
}

// A second write reuses the key under the tag; a colour without a space removes the tag, which
// then reads as not found with the colour left as it was.
TEST_F(GOTaggedRecordColorSettingsTest, KeysAreMadeOnceAndASpacelessColourRemovesItsTag) {
    GODocument doc(true);
    GOObjectRepository repository(&doc, kRepositoryPage, false, false);
    const GADoc pdf = doc.GetPDFDoc();
    const GOTaggedRecord record(GADict(pdf, GAObjectImp::kCreateDirect), false, false);
    const GOColorSpec red(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                          std::make_unique<GORGBValue>(1, 0, 0));
    const GOColorSpec blue(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                           std::make_unique<GORGBValue>(0, 0, 1));
    int32_t tag = 7;
    record.WriteColorSetting(&repository, tag, GBuffer("Base"), red);
    GBuffer first;
    ASSERT_TRUE(record.ReadString(7, first));
    EXPECT_EQ(GBuffer::ToStdString(first).rfind("Base__", 0), 0u);
    tag = 7;
    record.WriteColorSetting(&repository, tag, GBuffer("Base"), blue);
    GBuffer second;
    ASSERT_TRUE(record.ReadString(7, second));
    EXPECT_EQ(GBuffer::ToStdString(second), GBuffer::ToStdString(first));
    GTable<GBuffer> ids;
    repository.ReadRepository(ids);
    EXPECT_EQ(ids.GetCount(), 1);
    tag = 7;
    GOColorSpec read;
    bool found = false;
    record.ReadColorSetting(&repository, tag, read, found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(read.IsEquivalent(blue));

    tag = 7;
    record.WriteColorSetting(&repository, tag, GBuffer("Base"), GOColorSpec());
    EXPECT_EQ(tag, 8);
    EXPECT_FALSE(record.Has(7));
    tag = 7;
    GOColorSpec untouched(red);
    record.ReadColorSetting(&repository, tag, untouched, found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(untouched.IsEquivalent(red));
    // The repository entry stays.
    repository.ReadRepository(ids);
    EXPECT_EQ(ids.GetCount(), 1);
}

// A key that holds no single path, or a path not painted the asked way, leaves the colour as it
// was with found set; a pair write with a spaceless side removes only that side's tag.
TEST_F(GOTaggedRecordColorSettingsTest, WhatCannotBeTakenLeavesTheColour) {
    GODocument doc(true);
    GOObjectRepository repository(&doc, kRepositoryPage, false, false);
    const GOTaggedRecord record(GADict(doc.GetPDFDoc(), GAObjectImp::kCreateDirect), false, false);
    const GOColorSpec green(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                            std::make_unique<GORGBValue>(0, 1, 0));
    int32_t tag = 1;
    record.WriteColorSetting(&repository, tag, GBuffer("Only"), green);
    record.WriteString(2, GBuffer("NoSuchKey"), true);
    struct Case {
        const char* what;
        int32_t tag;
        bool stroke;
    };
    // Tag 1 holds a filled square: read as a stroke it gives nothing; tag 2 names no entry.
    const Case cases[] = {{"filled square read as stroke", 1, true}, {"missing entry", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GOColorSpec before(GOObjectFactory::Instance()->GetDeviceGraySpace());
        GOColorSpec fill(before), stroke(before);
        bool fillFound = false, strokeFound = false;
        int32_t at = c.stroke ? c.tag - 1 : c.tag;
        if (c.stroke) {
            record.ReadColorPairSetting(&repository, at, fill, fillFound, stroke, strokeFound);
            EXPECT_TRUE(strokeFound);
            EXPECT_TRUE(stroke.IsEquivalent(before));
        } else {
            record.ReadColorSetting(&repository, at, fill, fillFound);
            EXPECT_TRUE(fillFound);
            EXPECT_TRUE(fill.IsEquivalent(before));
        }
    }
    tag = 1;
    record.WriteColorPairSetting(&repository, tag, GBuffer("Pair"), GOColorSpec(), true, green,
                                 true);
    EXPECT_FALSE(record.Has(1));
    EXPECT_TRUE(record.Has(2));
}

// Without a repository nothing is written or read and the tag stays where it was.
TEST_F(GOTaggedRecordColorSettingsTest, WithoutARepositoryNothingMoves) {
    GODocument doc(true);
    const GOTaggedRecord record(GADict(doc.GetPDFDoc(), GAObjectImp::kCreateDirect), false, false);
    const GOColorSpec red(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                          std::make_unique<GORGBValue>(1, 0, 0));
    int32_t tag = 3;
    record.WriteColorSetting(nullptr, tag, GBuffer("A"), red);
    record.WriteColorPairSetting(nullptr, tag, GBuffer("A"), red, true, red, true);
    EXPECT_EQ(tag, 3);
    EXPECT_FALSE(record.Has(3));
    EXPECT_FALSE(record.Has(4));
    record.WriteString(3, GBuffer("Key"), true);
    GOColorSpec read, stroke;
    bool found = true, strokeFound = true;
    record.ReadColorSetting(nullptr, tag, read, found);
    record.ReadColorPairSetting(nullptr, tag, read, found, stroke, strokeFound);
    EXPECT_EQ(tag, 3);
    EXPECT_FALSE(read.HasColorSpace());
}

} // namespace gotaggedrecordcolorsettingstest
