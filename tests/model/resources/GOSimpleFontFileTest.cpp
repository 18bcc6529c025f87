// Simple fonts of a pikepdf file over DejaVu Sans and Nimbus Sans (make_simple_font_fixture.py):
// type, embedding, subset and ToUnicode as pdffonts reports them, widths as fontTools and the
// AFM give them, and a new encoding written back that qpdf, pdffonts and fontTools accept.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingSimple.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOSimpleFontResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosimplefontfiletest {

constexpr const char* kScript = QZV_SOURCE_DIR "/tests/model/resources/make_simple_font_fixture.py";

std::vector<std::string> SplitAt(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

// pdffonts' columns of a font line: type, emb, sub, uni by object number.
struct FontsLine {
    std::string type;
    bool embedded = false;
    bool subset = false;
    bool toUnicode = false;
};

std::map<uint32_t, FontsLine> Pdffonts(const std::string& pdf) {
    std::string output;
    shellcommand::RunCommand("pdffonts '" + pdf + "' 2>&1", &output);
    std::map<uint32_t, FontsLine> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> words;
        std::istringstream split(line);
        for (std::string word; split >> word;)
            words.push_back(word);
        const size_t n = words.size();
        if (n < 8 || (words[n - 5] != "yes" && words[n - 5] != "no"))
            continue;
        FontsLine entry;
        entry.embedded = words[n - 5] == "yes";
        entry.subset = words[n - 4] == "yes";
        entry.toUnicode = words[n - 3] == "yes";
        // The type is the one or two words after the name.
        entry.type = words[1] == "Type" || words[1] == "CID" ? words[1] + " " + words[2] : words[1];
        lines[static_cast<uint32_t>(std::stoul(words[n - 2]))] = entry;
    }
    return lines;
}

class GOSimpleFontFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("/usr/bin/python3", "pdffonts", "qpdf");
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
        mPdf = mFolder.Path() + "/simple.pdf";
        std::string output;
        ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " + std::string(kScript) + " make '" +
                                               mPdf + "' 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            const std::vector<std::string> f = SplitAt(line, '|');
            ASSERT_GE(f.size(), 3u) << line;
            if (f[0] == "font")
                mFonts[f[2]] = static_cast<uint32_t>(std::stoul(f[1]));
            else
                mWidths[static_cast<uint32_t>(std::stoul(f[1]))][std::stoi(f[2])] = std::stod(f[3]);
        }
        ASSERT_EQ(mFonts.size(), 7u) << output;
    }
    void TearDown() override {
        if (mStarted)
            GOLibraryShutdown();
    }

    static GOSimpleFontResource* Font(GODocument& document, uint32_t object) {
        return dynamic_cast<GOSimpleFontResource*>(
            GOObjectFactory::Instance()->GetFontResource(document.GetPDFDoc().GetObject(object)));
    }

    bool mStarted = false;
    scratch::ScratchFolder mFolder;
    std::string mPdf;
    std::map<std::string, uint32_t> mFonts;
    std::map<uint32_t, std::map<int, double>> mWidths;
};

TEST_F(GOSimpleFontFileTest, TypeEmbeddingSubsetAndToUnicodeAsPdffontsReports) {
    const std::map<uint32_t, FontsLine> listed = Pdffonts(mPdf);
    ASSERT_EQ(listed.size(), mFonts.size());
    GODocument document{GPathName(mPdf.c_str())};
    for (const auto& [label, object] : mFonts) {
        SCOPED_TRACE(label);
        GOSimpleFontResource* font = Font(document, object);
        ASSERT_NE(font, nullptr);
        const FontsLine& line = listed.at(object);
        // pdffonts names multiple-master instances Type 1 as well.
        const std::map<std::string, std::vector<int32_t>> types = {
            {"TrueType", {5}}, {"Type 1", {1, 4}}, {"Type 1C", {1}}};
        ASSERT_EQ(types.count(line.type), 1u) << line.type;
        const std::vector<int32_t>& allowed = types.at(line.type);
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), font->GetFontType()), allowed.end())
            << line.type;
        EXPECT_EQ(font->IsEmbedded(), line.embedded);
        EXPECT_EQ(font->IsSubset(), line.subset);
        EXPECT_EQ(font->GetSimpleEncoding()->HasToUnicodeCMap(), line.toUnicode);
        if (line.embedded) {
            EXPECT_EQ(font->GetFontStatus(), line.subset ? 2 : 1);
        }
    }
}

// Without Widths the program's advances: fontTools' for TrueType, the AFM's for Type 1 and CFF.
TEST_F(GOSimpleFontFileTest, WidthsWithoutWidthsAreTheProgramsAdvances) {
    GODocument document{GPathName(mPdf.c_str())};
    int32_t compared = 0;
    for (const auto& [object, widths] : mWidths) {
        GOSimpleFontResource* font = Font(document, object);
        ASSERT_NE(font, nullptr);
        EXPECT_FALSE(font->HasMissingGlyphs(GBuffer("ABC")));
        for (const auto& [code, width] : widths) {
            EXPECT_NEAR(font->GetWidth(static_cast<uint8_t>(code)), width, 0.01)
                << "object " << object << " code " << code;
            ++compared;
        }
    }
    EXPECT_GT(compared, 400);
    std::cout << "widths compared with the programs: " << compared << "\n";
}

// A difference added and the encoding written back: qpdf finds no fault, pdffonts sees the same
// embedded fonts (the subset's ToUnicode map written again), and every Widths entry is the
// advance fontTools gives for the glyph of the code, which the resource reads back after
// reopening.
TEST_F(GOSimpleFontFileTest, WrittenEncodingRoundTrip) {
    // The plain font and the subset with a ToUnicode map, by their resource keys.
    const struct {
        const char* key;
        const char* label;
        bool toUnicode;
    } fonts[] = {{"F1", "truetype-embedded", false}, {"F2", "truetype-subset", true}};
    const std::string written = mFolder.Path() + "/written.pdf";
    {
        GODocument document{GPathName(mPdf.c_str())};
        for (const auto& c : fonts) {
            GOSimpleFontResource* font = Font(document, mFonts.at(c.label));
            ASSERT_NE(font, nullptr);
            GSharedObject<GFEncoding> copy = font->GetSimpleEncoding()->Clone();
            GSharedObject<GFEncodingSimple> encoding(static_cast<GFEncodingSimple*>(copy.Get()));
            encoding->SetDifference(200, GBuffer("Omega"));
            font->WriteEncoding(encoding, true);
            EXPECT_EQ(font->GetSimpleEncoding(), encoding);
        }
        const GADocSaveParams params(GPathName(written.c_str()), 0, 0, 0);
        document.Save(&params);
    }
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + written + "' 2>&1", &output), 0)
        << output;
    const std::map<uint32_t, FontsLine> listed = Pdffonts(written);
    GODocument reread{GPathName(written.c_str())};
    for (const auto& c : fonts) {
        SCOPED_TRACE(c.key);
        output.clear();
        ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " + std::string(kScript) + " check '" +
                                               written + "' " + c.key + " 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream lines(output);
        std::string first;
        std::getline(lines, first);
        const std::vector<std::string> head = SplitAt(first, '|');
        ASSERT_EQ(head.size(), 2u) << output;
        // Saving numbers the objects anew.
        const uint32_t renumbered = static_cast<uint32_t>(std::stoul(head[1]));
        ASSERT_EQ(listed.count(renumbered), 1u);
        EXPECT_EQ(listed.at(renumbered).type, "TrueType");
        EXPECT_TRUE(listed.at(renumbered).embedded);
        EXPECT_EQ(listed.at(renumbered).toUnicode, c.toUnicode);
        GOSimpleFontResource* font = Font(reread, renumbered);
        ASSERT_NE(font, nullptr);
        int32_t compared = 0;
        bool omega = false;
        for (std::string line; std::getline(lines, line);) {
            const std::vector<std::string> f = SplitAt(line, '|');
            ASSERT_EQ(f.size(), 3u) << line;
            const int code = std::stoi(f[0]);
            EXPECT_NEAR(std::stod(f[1]), std::stod(f[2]), 0.01) << "code " << code;
            EXPECT_EQ(font->GetWidth(static_cast<uint8_t>(code)), std::stod(f[1]))
                << "code " << code;
            omega = omega || code == 200;
            ++compared;
        }
        EXPECT_TRUE(omega);
        EXPECT_GT(compared, 150);
    }
}

} // namespace gosimplefontfiletest
