// The walkers of text-string and name encodings over pikepdf fixtures: where a string sits and
// what form it must have, which strings count, what they are re-encoded to, and which names are
// not UTF-8.
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/structure/GAVCheckNameEncoding.h"
#include "visitors/structure/GAVCheckTextStringEncoding.h"
#include "visitors/structure/GAVGenerateReencodedTextStrings.h"
#include "visitors/structure/GAVTextStringPathTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gavtextstringencodingtest {

// The length comes from the std::string and not from a terminator, so the zero bytes inside UTF-16
// text reach the buffer.
GBuffer Bytes(const std::string& text) {
    return GBuffer(text.data(), int32_t(text.size()));
}

class GAVTextStringEncodingTest : public ::testing::Test {
protected:
    // The folder is static, so the fixtures are written by the first test that gets here and
    // reused by the later ones. The assertion at the end covers the case where nothing was
    // written: Fixture() dereferences the pointer without a look.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/conformance/make_file_level_fixtures.py", Folder()));
        }
        ASSERT_TRUE(Folder());
    }

    // A function-local static, built on the first call and kept until the program ends. It is
    // handed out by reference so that SetUp can have it filled in place.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Works only after SetUp has passed, since the folder pointer is null before that.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The counts of the catalog's walk and of the Info dictionary's walk.
    static std::pair<int32_t, int32_t> Counts(const std::string& file, int32_t mode) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        const GADoc doc = document.GetPDFDoc();
        GADeepProcessingStrategy strategy;
        // The flag tells the tracker where the walk starts and must fit the object processed:
        // false with the catalog, true with the Info dictionary. The same key can mean different
        // things below the two.
        GAVCheckTextStringEncoding catalog(doc, false, mode);
        doc.GetRoot().Process(catalog, strategy);
        GAVCheckTextStringEncoding info(doc, true, mode);
        doc.GetInfo().Process(info, strategy);
        // Each container entered must have been left again, which brings the tracker back to its
        // start element at depth 1. EXPECT is used because ASSERT cannot return from a function
        // with a result.
        EXPECT_EQ(catalog.GetTracker().GetDepth(), 1);
        EXPECT_EQ(info.GetTracker().GetDepth(), 1);
        return {catalog.GetCount(), info.GetCount()};
    }
};

// One step down from the starting dictionary. A step with a key is a dictionary entry and its
// index is ignored; a step without one is a place in an array.
struct PathStep {
    const char* key; // null: an array index
    int32_t index;
};

// Drives the tracker by hand with the calls a walk would make, so each path is tested whether or
// not the fixture contains it. The document only serves Classify.
TEST_F(GAVTextStringEncodingTest, TheTrackerNamesWhatAStringIs) {
    GODocument document(pikepdffixtures::PathOf(Fixture("title17.pdf")));
    using Kind = GAVTextStringPathTracker::Kind;
    struct Case {
        const char* name;
        bool startAtInfo;
        std::vector<PathStep> steps;
        Kind kind;
    };
    // The position decides the kind, not the key alone: Title is text under Info and in an outline
    // item but not directly in the catalog, and O is untouchable because Encrypt lies above it,
    // even below an unknown key. In the embedded file's path index 1 is the value that follows its
    // name in the name tree's array.
    const Case kCases[] = {
        {"Info title", true, {{"Title", 0}}, GAVTextStringPathTracker::kTextString},
        {"catalog language", false, {{"Lang", 0}}, GAVTextStringPathTracker::kTextString},
        {"outline title",
         false,
         {{"Outlines", 0}, {"First", 0}, {"Title", 0}},
         GAVTextStringPathTracker::kTextString},
        {"embedded file's UF",
         false,
         {{"Names", 0}, {"EmbeddedFiles", 0}, {"Names", 0}, {nullptr, 1}, {"UF", 0}},
         GAVTextStringPathTracker::kUnicodeRequired},
        {"below Encrypt",
         false,
         {{"Extra", 0}, {"Encrypt", 0}, {"O", 0}},
         GAVTextStringPathTracker::kUntouchable},
        {"Encrypt's U", false, {{"Encrypt", 0}, {"U", 0}}, GAVTextStringPathTracker::kUntouchable},
        {"unknown key", false, {{"Extra", 0}, {"Foo", 0}}, GAVTextStringPathTracker::kNotText},
        {"Title not under Info", false, {{"Title", 0}}, GAVTextStringPathTracker::kNotText},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GAVTextStringPathTracker tracker(c.startAtInfo);
        // The walk enters the starting dictionary, then each step's container.
        tracker.EnterDict();
        // A path of n steps makes n enters: one for the start and one for each step but the last.
        // The last step is the string itself and opens no container, so the n Leave calls further
        // down end exactly at depth 1.
        for (size_t i = 0; i < c.steps.size(); ++i) {
            if (c.steps[i].key)
                tracker.SetKey(GName(c.steps[i].key));
            else
                tracker.SetIndex(c.steps[i].index);
            // What is entered depends on the next step: Names is entered as an array because the
            // step after it is an index, the file specification as a dictionary because UF
            // follows.
            if (i + 1 < c.steps.size()) {
                if (c.steps[i + 1].key)
                    tracker.EnterDict();
                else
                    tracker.EnterArray();
            }
        }
        // Must be asked before the Leave calls, while the tracker still stands on the last step.
        EXPECT_EQ(tracker.Classify(document.GetPDFDoc()), c.kind);
        for (size_t i = 0; i < c.steps.size(); ++i)
            tracker.Leave();
        EXPECT_EQ(tracker.GetDepth(), 1);
        // The start element never goes.
        tracker.Leave();
        EXPECT_EQ(tracker.GetDepth(), 1);
    }
}

// Mode 0 wants UTF-16 and mode 1 UTF-8. Strict also counts a string without any mark, while the
// other form counts only a string that bears the mark of the opposite encoding.
TEST_F(GAVTextStringEncodingTest, ByteOrderMarksDecideWhatNeedsReencoding) {
    struct Case {
        const char* name;
        std::string bytes;
        // UTF-16 strict, UTF-16 other, UTF-8 strict, UTF-8 other.
        bool expected[4];
    };
    // A mark counts only when it is whole: the single byte FE and the pair EF BB are treated like
    // plain text, and so is the empty string, which has no bytes to look at.
    const Case kCases[] = {
        {"UTF-16BE", "\xFE\xFF\x00\x41", {false, false, true, true}},
        {"UTF-8", "\xEF\xBB\xBF\x41", {true, true, false, false}},
        {"plain", "Caf\xE9", {true, false, true, false}},
        {"empty", "", {true, false, true, false}},
        {"half a mark", "\xFE", {true, false, true, false}},
        {"UTF-8 mark cut short", "\xEF\xBB", {true, false, true, false}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Runs through the expected values in the order of the loops: mode 0 strict, mode 0 other,
        // then the same for mode 1. A change to either loop must be matched in the table.
        int32_t at = 0;
        for (int32_t mode : {0, 1})
            for (bool strict : {true, false})
                EXPECT_EQ(GAVTextStringPathTracker::NeedsReencoding(Bytes(c.bytes), mode, strict),
                          c.expected[at++])
                    << "mode " << mode << (strict ? " strict" : "");
    }
}

// Under PDF 1.7 the UTF-8 outline title and the PDFDocEncoding /UF are the catalog's, the UTF-8
// title the Info dictionary's; under PDF 2.0 the /UF, and the UTF-16 author and keywords.
TEST_F(GAVTextStringEncodingTest, ChecksCountStringsOfTheOtherForm) {
    struct Case {
        const char* file;
        int32_t mode;
        int32_t catalog;
        int32_t info;
    };
    // Mode 2 follows the document's own version: title17.pdf then counts 2 and 1 as in mode 0,
    // title20.pdf 1 and 2 as title17.pdf does in mode 1.
    const Case kCases[] = {
        {"title17.pdf", 0, 2, 1}, {"title17.pdf", 1, 1, 2}, {"title17.pdf", 2, 2, 1},
        {"title20.pdf", 2, 1, 2}, {"title20.pdf", 0, 2, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(c.mode));
        const std::pair<int32_t, int32_t> counts = Counts(c.file, c.mode);
        EXPECT_EQ(counts.first, c.catalog);
        EXPECT_EQ(counts.second, c.info);
    }
}

// The same PDF 1.7 file serves each case; the string encoding setting alone decides the target, 0
// for PDF 1.7 and 1 for PDF 2.0.
TEST_F(GAVTextStringEncodingTest, ReplacementsTakeTheTargetsForm) {
    struct Expected {
        std::string oldBytes;
        std::string newBytes;
    };
    struct Case {
        const char* name;
        bool startAtInfo;
        int32_t setting;
        std::vector<Expected> replacements;
    };
    // A long value of 40000 bytes: the two of the mark and 19999 times two for the letter A.
    const std::string keywords16 = [] {
        std::string bytes = "\xFE\xFF";
        // The explicit length 2 is needed, as the literal would otherwise end at its leading zero
        // byte.
        for (int i = 0; i < 19999; ++i)
            bytes += std::string("\x00\x41", 2);
        return bytes;
    }();
    // For PDF 1.7 a title that fits becomes single bytes, but /UF must be Unicode and gets UTF-16
    // with a mark: 2 bytes and 8 characters of 2 make 18. For PDF 2.0 the keywords, all letters A,
    // come out without a mark. Some literals are split because a following b or C would be read as
    // part of the hex escape.
    const Case kCases[] = {
        {"catalog, PDF 1.7",
         false,
         0,
         {{"\xEF\xBB\xBF\xC3\x9C"
           "berblick",
           "\xDC"
           "berblick"},
          {"Caf\xE9.txt",
           std::string("\xFE\xFF\x00\x43\x00\x61\x00\x66\x00\xE9\x00.\x00t\x00x\x00t", 18)}}},
        {"Info, PDF 1.7",
         true,
         0,
         {{"\xEF\xBB\xBF"
           "Caf\xC3\xA9",
           "Caf\xE9"}}},
        {"catalog, PDF 2.0",
         false,
         1,
         {{"Caf\xE9.txt", "\xEF\xBB\xBF"
                          "Caf\xC3\xA9.txt"}}},
        {"Info, PDF 2.0",
         true,
         1,
         {{std::string("\xFE\xFF\x00Z\x00o\x00\xEB", 8), "\xEF\xBB\xBFZo\xC3\xAB"},
          {keywords16, std::string(19999, 'A')}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GODocument document(pikepdffixtures::PathOf(Fixture("title17.pdf")));
        const GADoc doc = document.GetPDFDoc();
        // Set before the generator is built and the walk begins, so that both work with the forced
        // target.
        doc.GetParams().mStringEncoding = c.setting;
        GAVGenerateReencodedTextStrings generate(doc, c.startAtInfo);
        RunDeepWalk(generate, c.startAtInfo ? doc.GetInfo() : GAObject(doc.GetRoot()));
        const GAVReplacementMap& map = generate.GetReplacements();
        // An exact count also proves that strings already in the target's form get no entry: for
        // PDF 2.0 the catalog yields the /UF alone, and its UTF-8 title stays out of the map.
        ASSERT_EQ(map.GetCount(), int32_t(c.replacements.size()));
        // The walk's order follows the file's key order; each old string is found by its bytes.
        for (const Expected& expected : c.replacements) {
            bool found = false;
            for (int32_t i = 0; i < map.GetCount(); ++i) {
                if (GAString(map.GetOld(i)).GetBytes() != Bytes(expected.oldBytes))
                    continue;
                found = true;
                EXPECT_EQ(GAString(map.GetNew(i)).GetBytes(), Bytes(expected.newBytes))
                    << expected.oldBytes.substr(0, 12);
            }
            // Only the first 12 bytes are shown, since the keywords would fill the message with
            // 40000.
            EXPECT_TRUE(found) << expected.oldBytes.substr(0, 12);
        }
    }
}

TEST_F(GAVTextStringEncodingTest, NamesAndKeysMustBeUTF8) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // E9 announces a sequence of three bytes and C3 one of two, so both are invalid at the end of
    // a string. An empty name has nothing invalid in it.
    const Case kCases[] = {
        {"Latin-1 e acute", "Caf\xE9", false},
        {"UTF-8 e acute", "Caf\xC3\xA9", true},
        {"ASCII", "DeviceCMYK", true},
        {"cut sequence", "Caf\xC3", false},
        {"empty", "", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GAVCheckNameEncoding::IsValidUTF8(Bytes(c.bytes)), c.valid);
    }
    for (const char* file : {"names.pdf", "namesok.pdf"}) {
        SCOPED_TRACE(file);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        // The caller has to start with true, because the walker only ever clears the flag.
        bool allValid = true;
        GAVCheckNameEncoding walker(&allValid);
        RunDeepWalk(walker, document.GetPDFDoc().GetRoot());
        EXPECT_EQ(allValid, std::string(file) == "namesok.pdf");
        // The visitor never sets the flag back.
        bool cleared = false;
        GAVCheckNameEncoding again(&cleared);
        RunDeepWalk(again, document.GetPDFDoc().GetRoot());
        EXPECT_FALSE(cleared);
    }
}

} // namespace gavtextstringencodingtest
