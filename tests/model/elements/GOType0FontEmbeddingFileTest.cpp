// Composite fonts of real files embedded, subset and moved between: the saved files pass
// qpdf --check, pdffonts reports the new state, the CIDToGIDMap and CIDSet agree with fontTools
// (make_type0_embedding_fixture.py check), a referred font renders the same with pdftoppm once
// embedded, and a text keeps its Unicode when it changes font.
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSubsetJob.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOText.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotype0fontembeddingfiletest {

const char* const kScript = QZV_SOURCE_DIR "/tests/model/make_type0_embedding_fixture.py";

// Installed DejaVu Sans, predefined CMaps from the published files.
class DejaVuAndCMapsManager : public GFParsedStreamManagerFiles {
public:
    explicit DejaVuAndCMapsManager(std::unique_ptr<GFFileManager> files)
        : GFParsedStreamManagerFiles(std::move(files)) {}
    bool Find(const GBuffer& name, const GName& type, GFParsedStream& out,
              int32_t cidAllowed) override {
        if (type == GFKinds::CMap() || type == GFKinds::CMapCID() || type == GFKinds::CMapUnicode())
            return mCMaps.Find(name, type, out, cidAllowed);
        return GFParsedStreamManagerFiles::Find(name, type, out, cidAllowed);
    }

private:
    cmaptest::RecordingManager mCMaps;
};

GBuffer FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::string RunTool(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << "\n" << output;
    return output;
}

// pdffonts' "emb sub" ("yes no" and so on) of every composite font whose name ends with the
// base name (saving numbers the objects anew).
std::vector<std::string> EmbeddedAndSubset(const std::string& file, const std::string& base) {
    std::vector<std::string> found;
    std::istringstream lines(RunTool("pdffonts '" + file + "'"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        if (words.size() >= 8 && words[1] == "CID" && words[0].size() >= base.size() &&
            words[0].compare(words[0].size() - base.size(), base.size(), base) == 0)
            found.push_back(words[words.size() - 5] + " " + words[words.size() - 4]);
    }
    return found;
}

using Lines = std::vector<std::string>;

Lines SortedLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find(' ')) +
                        line.substr(line.find(' ', line.find(' ') + 1)));
    std::sort(lines.begin(), lines.end());
    return lines;
}

class GOType0FontEmbeddingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("/usr/bin/python3", "qpdf", "pdffonts", "pdftoppm");
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
        std::string output;
        ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " + std::string(kScript) + " write '" +
                                               mFolder.Path() + "' 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            const size_t bar = line.find('|');
            ASSERT_NE(bar, std::string::npos) << line;
            mShown[std::stoi(line.substr(0, bar))] = line.substr(bar + 1);
        }
        ASSERT_EQ(mShown.size(), 2u) << output;
        auto files = std::make_unique<GFFileManager>();
        files->AddFolder(GPathName("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        mManager = std::make_unique<DejaVuAndCMapsManager>(std::move(files));
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
    }
    void TearDown() override {
        if (!mStarted)
            return;
        GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        GOLibraryShutdown();
    }

    std::string File(const char* name) const { return mFolder.Path() + "/" + name; }
    static GOType0FontResource* Font(GODocument& document, int object) {
        return dynamic_cast<GOType0FontResource*>(GOObjectFactory::Instance()->GetFontResource(
            document.GetPDFDoc().GetObject(static_cast<uint32_t>(object))));
    }
    static void Save(GODocument& document, const std::string& file) {
        const GADocSaveParams params(GPathName(file.c_str()), 0, 0, 0);
        document.Save(&params);
    }
    std::string Check(const std::string& file) const {
        return RunTool("/usr/bin/python3 " + std::string(kScript) + " check '" + file + "'");
    }

    bool mStarted = false;
    scratch::ScratchFolder mFolder;
    std::map<int, std::string> mShown;
    std::unique_ptr<DejaVuAndCMapsManager> mManager;
};

TEST_F(GOType0FontEmbeddingFileTest, EmbeddingAReferredFontKeepsThePage) {
    const std::string referred = File("referred.pdf");
    const std::string embedded = File("embedded.pdf");
    RunTool("pdftoppm -r 72 '" + referred + "' '" + File("before") + "'");
    {
        GODocument document{GPathName(referred.c_str())};
        GOType0FontResource* font = Font(document, 5);
        ASSERT_NE(font, nullptr);
        ASSERT_FALSE(font->IsEmbedded());
        ASSERT_TRUE(font->EmbedInstalledFont());
        Save(document, embedded);
    }
    RunTool("qpdf --check '" + embedded + "'");
    EXPECT_EQ(EmbeddedAndSubset(referred, "DejaVuSans"), Lines{"no no"});
    EXPECT_EQ(EmbeddedAndSubset(embedded, "DejaVuSans"), Lines{"yes no"});
    // Every ToUnicode character leads to fontTools' glyph of it through the new map: 8 checked,
    // none wrong (the object number left out).
    EXPECT_EQ(SortedLines(Check(embedded)), Lines{"map 8 0 len 131072"});
    RunTool("pdftoppm -r 72 '" + embedded + "' '" + File("after") + "'");
    EXPECT_EQ(shellcommand::RunCommand("cmp -s '" + File("before-1.ppm") + "' '" +
                                       File("after-1.ppm") + "'"),
              0);
}

// The subsets of cairo's subsets, one CID CFF and one CID TrueType font: CIDSet holds exactly
// the CIDs the new programs keep.
TEST_F(GOType0FontEmbeddingFileTest, SubsetsRecordTheirCIDs) {
    const std::string cairo = File("cairo.pdf");
    const std::string subset = File("subset.pdf");
    {
        GODocument document{GPathName(cairo.c_str())};
        for (const auto& shown : mShown) {
            SCOPED_TRACE(shown.first);
            GOType0FontResource* font = Font(document, shown.first);
            ASSERT_NE(font, nullptr);
            GFFont program;
            ASSERT_TRUE(font->GetFontProgram(program));
            GBuffer name;
            GString base;
            font->GetBaseFontName(base);
            base.EncodeInto(name, GAsciiEncodingGet());
            GFSubsetJob job(program, name, false, nullptr);
            ASSERT_TRUE(job.AddText(FromHex(shown.second), font->GetCompositeEncoding(), nullptr));
            ASSERT_TRUE(font->EmbedSubset(job));
            font->UpdateSubsetInfo(job);
        }
        Save(document, subset);
    }
    RunTool("qpdf --check '" + subset + "'");
    EXPECT_EQ(EmbeddedAndSubset(subset, "+NotoSansCJKjp-Regular"), Lines{"yes yes"});
    EXPECT_EQ(EmbeddedAndSubset(subset, "+DejaVuSans"), Lines{"yes yes"});
    EXPECT_EQ(SortedLines(Check(subset)), (Lines{"cidset 1", "cidset 1"}));
}

// From the referred composite font to cairo's simple DejaVu subset: the codes go through
// Unicode, and the text says the same.
TEST_F(GOType0FontEmbeddingFileTest, ChangingTheFontKeepsTheUnicodeText) {
    GODocument referred{GPathName(File("referred.pdf").c_str())};
    GODocument cairo{GPathName(File("cairo.pdf").c_str())};
    GOType0FontResource* from = Font(referred, 5);
    auto* to = dynamic_cast<GOFontResource*>(
        GOObjectFactory::Instance()->GetFontResource(cairo.GetPDFDoc().GetObject(7)));
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    ASSERT_EQ(to->GetFontType(), 5);
    GOText text;
    text.SetFontResource(from);
    text.SetFontSize(20);
    // "Hello, " as the fixture wrote it: two-byte glyph indexes.
    GString hello("Hello, ");
    GBuffer encoded;
    ASSERT_EQ(from->GetEncoding()->ConvertFrom(GBuffer("Hello, "), GAsciiEncodingGet(), encoded),
              kEncodingOk);
    text.AppendSegment(encoded, GMatrix());
    GString before;
    ASSERT_TRUE(text.GetUnicodeText(before));
    ASSERT_EQ(before, hello);
    int32_t code = -1;
    // cairo's subset lacks most of these glyphs.
    ASSERT_TRUE(text.ChangeFont(to, true, false, code));
    EXPECT_EQ(text.GetFontResource(), to);
    GBuffer winAnsi;
    text.CopySegmentCodes(0, winAnsi);
    EXPECT_EQ(GBuffer::ToStdString(winAnsi), "Hello, ");
    GString after;
    ASSERT_TRUE(text.GetUnicodeText(after));
    EXPECT_EQ(after, before);
}

} // namespace gotype0fontembeddingfiletest
