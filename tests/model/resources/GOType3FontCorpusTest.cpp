// Every Type 3 font of the corpus (as python3-pikepdf lists them): each glyph procedure reads
// completely or stops with one of the reader's listed failures, the widths are those pikepdf
// reads from Widths, and glyphs written back unchanged through the generator leave the pages
// that pdftoppm renders pixel-identical. Each file runs in a child process (a worker that takes
// one file after another), so that a crash or a hang is reported with the file's name.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/resources/GOType3FontResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "tests/ReferenceCache.h"
#include "tests/ReferenceRenders.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/content/PdfinfoPages.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotype3fontcorpustest {

constexpr unsigned kSecondsPerFile = 120;
constexpr int32_t kPagesPerFile = 4;
constexpr int kRenderDpi = 36;

// Files whose written-back pages pdftoppm renders otherwise, with the reason; mutool renders
// them alike and is asked instead.
const char* const kPdftoppmRendersOtherwise[] = {
    // Its d1 glyphs set colours ("0 g 0 G"), which a shape-only glyph must ignore: pdftoppm
    // then paints almost nothing of them; the glyphs written back leave those operators out,
    // and pdftoppm paints them as mutool paints both.
    "pdfjs/issue14953.pdf",
};

bool PdftoppmRendersOtherwise(const std::string& file) {
    for (const char* known : kPdftoppmRendersOtherwise) {
        const std::string tail(known);
        if (file.size() >= tail.size() &&
            file.compare(file.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    }
    return false;
}

struct Type3FontLine {
    uint32_t object = 0;
    bool hasWidths = false;
    int64_t first = 0;
    int64_t last = 0;
    std::vector<std::string> widths;
};

std::vector<std::string> Type3Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == separator) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

// The failures with which the reader stops a content it cannot read.
bool IsListedReadFailure(int32_t id) {
    static const std::set<int32_t> ids = {
        1110000, 1110001, 1110002, 1110003, 1110004, 1110005, 1110007, 1110008, 1110009, 1111000,
        1111001, 1111002, 1111003, 1111004, 1111005, 1111006, 1111008, 1121015, 1112021, 1113000,
        // Damaged stream data (bad filter input).
        2452, 2453, 2454, 2455};
    return ids.count(id) > 0;
}

// Takes every failure; the glyphs a walk meets are marked changed, so that the write-back
// regenerates all of them.
class MarkingStrategy : public GOProcessingStrategyDefault {
public:
    void TranslateObject(GOResource* oldResource, GOResource* newResource, bool revisit) override {
        mReplacement = newResource;
        GOProcessingStrategyDefault::TranslateObject(oldResource, newResource, revisit);
    }
    GSharedObject<GOResource> mReplacement;
};

class MarkingVisitor : public GORecordingVisitor {
public:
    void EnterType3GlyphContent(GOType3GlyphContent* glyph) override { glyph->SetChanged(); }
    void HandleException() override {}
    GOProcessingStrategy& GetProcessingStrategy() override { return mMarkingStrategy; }
    MarkingStrategy mMarkingStrategy;
};

// Takes its entry off the context stack however the scope ends: a worker goes on to the next
// file with the stack as it found it.
class ContextScope {
public:
    explicit ContextScope(GOContextStack::Token token) : mToken(token) {}
    ~ContextScope() { GOContextStack::Pop(mToken); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    GOContextStack::Token mToken;
};

// Reads the glyphs and widths of the file's fonts and reports "bad ..." lines for what does
// not agree; then writes every font's glyphs back unchanged (the copy's procedures put into the
// font's own dictionary, so the pages show them) and saves to target: "saved".
std::string ReportOf(const std::string& file, const std::vector<Type3FontLine>& fonts,
                     const std::string& target) {
    alarm(kSecondsPerFile);
    std::string report;
    try {
        GODocument doc{GPathName(file.c_str())};
        GSharedObject<GOPage> page;
        if (doc.GetPageCount() > 0)
            page = doc.GetPage(0);
        int32_t written = 0;
        {
            const ContextScope docScope(GOContextStack::SetCurrentDocument(&doc));
            const ContextScope pageScope(GOContextStack::PushPage(page.Get()));
            for (const Type3FontLine& line : fonts) {
                const std::string where = "font " + std::to_string(line.object);
                GOType3FontResource* font = nullptr;
                try {
                    font = dynamic_cast<GOType3FontResource*>(
                        GOObjectFactory::Instance()->GetFontResource(
                            doc.GetPDFDoc().GetObject(line.object)));
                } catch (const GException& e) {
                    report +=
                        "bad " + where + " not built: " + std::to_string(e.GetErrorId()) + "\n";
                    continue;
                }
                if (!font) {
                    report += "bad " + where + " is no Type 3 font\n";
                    continue;
                }
                for (int32_t code = 0; code < 256; ++code) {
                    try {
                        GOType3GlyphContent* glyph = font->GetGlyphContentForCode(uint8_t(code));
                        if (glyph && !glyph->IsComplete())
                            report += "bad " + where + " code " + std::to_string(code) +
                                      " incomplete without failure\n";
                    } catch (const GException& e) {
                        if (!IsListedReadFailure(e.GetErrorId()))
                            report += "bad " + where + " code " + std::to_string(code) +
                                      " failure " + std::to_string(e.GetErrorId()) + "\n";
                    }
                }
                if (line.hasWidths && line.first >= 0 && line.last <= 255) {
                    for (size_t i = 0;
                         i < line.widths.size() && line.first + int64_t(i) <= line.last; ++i) {
                        const uint8_t code = uint8_t(line.first + int64_t(i));
                        const double expected =
                            line.widths[i] == "x" || std::stod(line.widths[i]) < 0
                                ? 0.0
                                : std::stod(line.widths[i]);
                        if (font->GetWidth(code) != expected)
                            report +=
                                "bad " + where + " width of code " + std::to_string(code) + "\n";
                    }
                }
                MarkingVisitor visitor;
                font->Process(visitor);
                const GSharedObject<GOResource> copy = visitor.mMarkingStrategy.mReplacement;
                if (copy.IsNull())
                    continue;
                const GADict own(font->GetPDFObject());
                const GADict copied(copy->GetPDFObject());
                own.Put("CharProcs", copied.Get("CharProcs"));
                if (copied.HasKey("Resources"))
                    own.Put("Resources", copied.Get("Resources"));
                ++written;
            }
        }
        page = GSharedObject<GOPage>();
        if (written > 0) {
            doc.SetSavePath(GPathName(target.c_str()));
            doc.Save(nullptr);
            report += "saved\n";
        }
    } catch (const GException& e) {
        report += "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
    return report;
}

// The number of pages pdfinfo reads in a file of the corpus, 0 when it reads none; the answer comes
// from the reference cache: the page geometry tests ask pdfinfo -box alike, which prints the same
// "Pages:" line.
int Type3PageCount(const std::string& file) {
    std::string info;
    referencecache::Run(pdfinfopages::PdfinfoBoxesCommand(file), {file}, "pdfinfo -v", &info);
    const size_t at = info.rfind("Pages:", 0) == 0 ? 0 : info.find("\nPages:");
    if (at == std::string::npos)
        return 0;
    return std::atoi(info.c_str() + at + (at == 0 ? 6 : 7));
}

TEST(GOType3FontCorpusTest, GlyphsWidthsAndWriteBack) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("/usr/bin/python3", "qpdf", "pdftoppm", "mutool", "pdfinfo");
    std::string output;
    ASSERT_EQ(
        shellcommand::RunCommand("find '" + testtools::CorpusDir() +
                                     "' -name '*.pdf' | sort | /usr/bin/python3 " QZV_SOURCE_DIR
                                     "/tests/model/resources/list_type3_fonts.py",
                                 &output),
        0);
    std::map<std::string, std::vector<Type3FontLine>> byFile;
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        const std::vector<std::string> f = Type3Split(text, '|');
        ASSERT_EQ(f.size(), 5u) << text;
        Type3FontLine line;
        line.object = uint32_t(std::stoul(f[1]));
        line.hasWidths = !f[2].empty();
        if (line.hasWidths) {
            line.first = std::stoll(f[2]);
            line.last = std::stoll(f[3]);
            if (!f[4].empty())
                line.widths = Type3Split(f[4], ',');
        }
        byFile[f[0]].push_back(line);
    }
    std::vector<std::string> files;
    for (const auto& entry : byFile)
        files.push_back(entry.first);
    scratch::ScratchFolder folder;
    ASSERT_TRUE(GOLibraryStartup());
    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        files.size(), 3,
        [&](size_t i) {
            return ReportOf(files[i], byFile[files[i]],
                            folder.Path("saved-" + std::to_string(i) + ".pdf"));
        },
        ends));
    GOLibraryShutdown();
    size_t fonts = 0;
    int saved = 0;
    int pages = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        fonts += byFile[files[i]].size();
        EXPECT_FALSE(ends[i].crashed);
        EXPECT_FALSE(ends[i].timedOut);
        EXPECT_EQ(ends[i].report.find("bad "), std::string::npos) << ends[i].report;
        if (ends[i].report.find("saved") == std::string::npos)
            continue;
        ++saved;
        const std::string target = folder.Path("saved-" + std::to_string(i) + ".pdf");
        std::string check;
        const int status = shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &check);
        EXPECT_TRUE(status == 0 || status == 3) << check;
        // The originals' renders come from the reference cache page by page, those of the saved
        // file from one run of the tool.
        std::vector<int> numbers;
        for (int page = 1; page <= std::min(Type3PageCount(files[i]), kPagesPerFile); ++page)
            numbers.push_back(page);
        referencerenders::OriginalAndWritten pictures = referencerenders::RenderOriginalAndWritten(
            PdftoppmRendersOtherwise(files[i]) ? "mutool" : "pdftoppm", files[i], target, numbers,
            kRenderDpi);
        for (const int page : numbers) {
            SCOPED_TRACE("page " + std::to_string(page));
            const auto before = pictures.original.find(page);
            if (before == pictures.original.end())
                continue; // the tool cannot render the original either
            EXPECT_EQ(pictures.written[page], before->second);
            ++pages;
        }
    }
    std::printf("[ corpus   ] %zu Type 3 fonts in %zu files, %d files written back, %d pages "
                "compared\n",
                fonts, files.size(), saved, pages);
    EXPECT_GT(fonts, 0u);
}

} // namespace gotype3fontcorpustest
