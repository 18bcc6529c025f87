// The font type and embedding selects over the corpus files: every font that a page's text uses
// is judged by each select on that text in a real walk, and compared with pdffonts' row of the
// same object (type column mapped to the type codes: "Type 1C" counts as Type 1, "CID Type 0C"
// as code 6, "CID TrueType" as code 7; emb column). A disagreement is accepted only where a
// rule below explains it; damaged files end in the visitor's exception handler, never a crash.
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/model/PdffontsLines.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontType.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontselectscorpustest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// What the selects answer for the fonts of the texts a walk meets, by the font's name as it is
// written (subset tags kept).
struct SelectAnswers {
    std::set<int32_t> codes;
    bool embedded = false;
    // The rule inputs: the font's /Subtype, its first descendant's and its program's key.
    std::string subtype;
    std::string descendant;
    std::string fontFile;
    // The format the program's first bytes show: "cff", "truetype", "type1", or empty.
    std::string format;
};

class FontSelectsCollector : public GOVDefaultCheck {
public:
    FontSelectsCollector() {
        GetDefaultStrategy().AddKinds(GOObjectKindSet(83) | GOObjectKindSet(26));
    }
    GOVisitorBase* Clone() const override { return new FontSelectsCollector(*this); }
    void GetName(GString& out) const override { out = GString(); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void CheckTextBase(GOTextBase* text) override {
        GOFontResource* font = text ? text->GetFontResource() : nullptr;
        GBuffer name;
        try {
            if (!font)
                return;
            font->GetFontNameBytes(name, false);
        } catch (const GException&) {
            return;
        }
        if (name.IsEmpty())
            return;
        SelectAnswers& answers = mAnswers[std::string(name.Data(), size_t(name.Length()))];
        for (int32_t code = 1; code <= 7; ++code) {
            GOVSelectFontType select(code);
            if (select.SelectTextBase(text))
                answers.codes.insert(code);
        }
        GOVSelectFontEmbedded embedded(true);
        answers.embedded = embedded.SelectTextBase(text);
        const GADict dict(font->GetPDFObject());
        answers.subtype = NameOf(dict.Get("Subtype"));
        GAObject descriptorOwner = font->GetPDFObject();
        const GAObject descendants = dict.Get("DescendantFonts");
        if (descendants.GetType() == GAObjectImp::kArray) {
            const GAObject first = GAArray(descendants).Get(0);
            if (first.GetType() == GAObjectImp::kDict) {
                answers.descendant = NameOf(GADict(first).Get("Subtype"));
                descriptorOwner = first;
            }
        }
        const GAObject descriptor = GADict(descriptorOwner).Get("FontDescriptor");
        if (descriptor.GetType() == GAObjectImp::kDict)
            for (const char* key : {"FontFile", "FontFile2", "FontFile3"})
                if (GADict(descriptor).Get(key).GetType() == GAObjectImp::kStream)
                    answers.fontFile = key;
        answers.format = FormatOf(*font);
    }
    const std::map<std::string, SelectAnswers>& Answers() const { return mAnswers; }

private:
    static std::string FormatOf(GOFontResource& font) {
        try {
            GAStream stream;
            if (!font.GetFontFile(stream))
                return "";
            std::unique_ptr<GInStream> data(stream.OpenData(true));
            GBuffer head;
            if (!data || data->Read(head, 4) < 4)
                return "";
            const std::string bytes(head.Data(), 4);
            if (bytes == "OTTO" || (bytes[0] == 1 && bytes[1] == 0))
                return "cff";
            if (bytes == std::string("\0\1\0\0", 4) || bytes == "true" || bytes == "ttcf")
                return "truetype";
            if (bytes.compare(0, 2, "%!") == 0 || (uint8_t(bytes[0]) == 0x80 && bytes[1] == 1))
                return "type1";
        } catch (const GException&) {
        }
        return "";
    }

    static std::string NameOf(const GAObject& object) {
        if (object.GetType() != GAObjectImp::kName)
            return "";
        const GBuffer& value = GAName(object).GetValue();
        return std::string(value.Data(), size_t(value.Length()));
    }

    std::map<std::string, SelectAnswers> mAnswers;
};

struct PdffontsRow {
    int32_t code = 0;
    bool embedded = false;
    // Rows of the same name that disagree make the name ambiguous.
    bool ambiguous = false;
};

// pdffonts' rows by font name; empty when pdffonts fails on the file. Its answer comes from the
// reference cache, where the other font corpus tests find it too.
std::map<std::string, PdffontsRow> Pdffonts(const std::string& file) {
    std::string output;
    std::map<std::string, PdffontsRow> rows;
    if (pdffontslines::Listing(file, &output) != 0)
        return rows;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line) && line.compare(0, 4, "----") != 0) {
    }
    const std::map<std::string, int32_t> kCodes = {
        {"Type 1", 1},           {"Type 1C", 1},       {"Type 1C (OT)", 1},     {"Type 3", 2},
        {"TrueType", 5},         {"TrueType (OT)", 5}, {"CID Type 0", 6},       {"CID Type 0C", 6},
        {"CID Type 0C (OT)", 6}, {"CID TrueType", 7},  {"CID TrueType (OT)", 7}};
    while (std::getline(lines, line)) {
        if (line.size() < 90)
            continue;
        std::string type = line.substr(37, 17);
        type.erase(type.find_last_not_of(' ') + 1);
        std::string name = line.substr(0, 36);
        name.erase(name.find_last_not_of(' ') + 1);
        const auto code = kCodes.find(type);
        const PdffontsRow row{code == kCodes.end() ? 0 : code->second, line.substr(72, 3) == "yes",
                              false};
        const auto known = rows.find(name);
        if (known == rows.end())
            rows[name] = row;
        else if (known->second.code != row.code || known->second.embedded != row.embedded)
            known->second.ambiguous = true;
    }
    return rows;
}

// The rule that explains a disagreement of the type codes, or empty.
std::string TypeRule(const SelectAnswers& ours, int32_t theirs) {
    // pdffonts goes by the format of the embedded program where it differs from the dictionary.
    const bool trueTypeCode = theirs == 5 || theirs == 7;
    if (!ours.format.empty() && (ours.format == "truetype") == trueTypeCode)
        return "program format " + ours.format + " under /Subtype " + ours.subtype + " " +
               ours.descendant;
    // pdffonts counts a /MMType1 font as Type 1.
    if (ours.codes.count(4) && theirs == 1)
        return "multiple master";
    // pdffonts goes by the program a font carries, the selects by the dictionary's /Subtype.
    if (ours.codes.count(3) && (theirs == 6 || theirs == 7) &&
        ((theirs == 7) == (ours.fontFile == "FontFile2") || ours.fontFile.empty()))
        return "descendant " + ours.descendant + " with " + ours.fontFile;
    if (!ours.codes.count(3) && ((theirs == 5 && ours.fontFile == "FontFile2") ||
                                 (theirs == 1 && ours.fontFile != "FontFile2")))
        return ours.subtype + " with " + ours.fontFile;
    return "";
}

class GOVFontSelectsCorpusTest : public runlistfixture::RunListTest {};

TEST_F(GOVFontSelectsCorpusTest, TypeAndEmbeddingSelectsAgreeWithPdffonts) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdffonts");
    int fonts = 0;
    std::map<std::string, int> explained;
    for (const std::string& file : testtools::SmallCorpusPdfs(2 << 20)) {
        SCOPED_TRACE(file);
        const std::map<std::string, PdffontsRow> rows = Pdffonts(file);
        if (rows.empty())
            continue;
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
            document->GetPageCount();
        } catch (const GException&) {
            continue;
        }
        FontSelectsCollector prototype;
        // A check that does not log sees nothing.
        prototype.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        Run(entries, *document);
        const FontSelectsCollector* run = EntryOf<FontSelectsCollector>(entries);
        ASSERT_NE(run, nullptr);
        for (const auto& [name, ours] : run->Answers()) {
            const auto theirs = rows.find(name);
            if (theirs == rows.end() || theirs->second.code == 0 || theirs->second.ambiguous)
                continue;
            SCOPED_TRACE("font " + name);
            ++fonts;
            // The code pdffonts gives is one of those the selects take (3 with 6 and 7).
            if (!ours.codes.count(theirs->second.code)) {
                const std::string rule = TypeRule(ours, theirs->second.code);
                EXPECT_FALSE(rule.empty())
                    << "pdffonts " << theirs->second.code << ", /Subtype " << ours.subtype << " "
                    << ours.descendant << " " << ours.fontFile << " " << ours.format;
                ++explained[rule];
            }
            if (ours.embedded != theirs->second.embedded) {
                ADD_FAILURE() << "embedded " << ours.embedded << ", pdffonts "
                              << theirs->second.embedded << ", " << ours.fontFile;
            }
        }
    }
    for (const auto& [rule, count] : explained)
        std::cout << "explained by rule '" << rule << "': " << count << "\n";
    std::cout << fonts << " fonts compared with pdffonts\n";
    EXPECT_GT(fonts, 0);
}

} // namespace govfontselectscorpustest
