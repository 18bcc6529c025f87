// Pages with text of the corpus, and of files made by cairo and by Ghostscript's ps2pdf, read,
// marked changed, written back and saved: qpdf checks the saved file; pdftoppm and mutool render
// each page written back and the original page alike (within the tolerance stated below), and
// pdftotext -bbox finds the same words at the same places (within 0.01 pt). The test prints per
// file what it met and the size of the written streams against the original's.
// Each file runs in a child process (a worker that takes one file after another), so that a crash
// or a hang is reported with the file's name.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GShortString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GADict.h"
#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/ReferenceRenders.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/content/RenderAgreement.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontenttextwritebackcorpustest {

constexpr unsigned kSecondsPerFile = 120;
constexpr size_t kParallelChildren = 3;
constexpr int32_t kPagesPerFile = 4;
constexpr int32_t kRenderDpi = 36;
constexpr double kWordTolerance = 0.01;

// Renders agree when every sample is within kSampleTolerance levels, but for at most one
// sample in kStraySamples: numbers are written with five decimals (matrices exactly), which
// may tip a boundary pixel of a 36 dpi render to the other side.
constexpr int kSampleTolerance = 2;
constexpr size_t kStraySamples = 500;

// Why a page written back is not compared; the child reports the first that applies. No reason
// is left: every text page written back is compared.
const char* ReasonOf(char) {
    return "";
}

// Files whose written-back text pages render otherwise, with the reason.
struct Known {
    const char* file;
    const char* reason;
    // The one renderer that draws the file otherwise; null for both.
    const char* tool = nullptr;
    // Whether pdftotext still finds the same words at the same places.
    bool words = true;
};
const Known kRenderedOtherwise[] = {
    // Lines start at 54 pt, exactly on a pixel edge of the 36 dpi render: the reader's sum of
    // the original's "Td" offsets and the "Tm" written from it differ in their last bits, which
    // tips the anti-aliased first column of every line (some 0.3 % of the samples).
    {"pdfjs/tracemonkey.pdf", "line starts on a pixel edge"},
    // The same paper.
    {"pdfjs/highlights.pdf", "line starts on a pixel edge"},
    {"pdfjs/issue19239.pdf", "line starts on a pixel edge"},
    {"pdfjs/tracemonkey_annotation_on_page_8.pdf", "line starts on a pixel edge"},
    {"pdfjs/tracemonkey_freetext.pdf", "line starts on a pixel edge"},
    {"pdfjs/tracemonkey_with_annotations.pdf", "line starts on a pixel edge"},
    // Its Type 3 glyphs are shapes ("d1") that set graphics-state dictionaries of their own;
    // pdftoppm paints them otherwise once their texts are rewritten, mutool draws both alike.
    {"pdfjs/issue19634.pdf", "d1 glyphs with their own graphics states", "pdftoppm"},
    // Text filled with a shading pattern under "0.24 0 0 0.24 0 0 cm" and "4.16667 0 0 4.16667
    // 0 0 cm", a scale of 1.0000008 that the written text drops: pdftoppm rasterises the black
    // glyphs at the other size, their anti-aliased edges differ (1 % of the samples).
    {"pdfjs/ShowText-ShadingPattern.pdf", "glyphs at a scale of 1.0000008 drawn at 1", "pdftoppm"},
    // One text object of T* lines written as texts of their own, at the same places (pdftotext
    // finds every glyph where it was, pdftoppm draws both alike); mutool's anti-aliasing of the
    // glyph edges differs in 0.3-0.5 % of the samples at 36 dpi.
    {"pdfjs/issue8424.pdf", "glyph edges anti-aliased otherwise", "mutool"},
    // Lines placed by chains of Td under "1 0 0 1 0 0 Tm": the written text matrices are the
    // sums the reader computed, exactly; pdftoppm's own sums differ in their last bits, which
    // tips the anti-aliased glyph edges on pixel boundaries (0.6 % of the samples at 36 dpi).
    {"pdfjs/bug1669099.pdf", "glyph edges on pixel boundaries", "pdftoppm"},
    {"pdfjs/pdfjs_wikipedia.pdf", "glyph edges anti-aliased otherwise", "mutool"},
    // The page has resources of its own without a font, its page-tree node has the font the
    // content names: both renderers find no font and draw no text; the reader finds it in the
    // node's resources, and the written page names it in its own, so its text appears.
    {"pdfjs/issue5954.pdf", "font of the parent node's resources made the page's own", nullptr,
     false},
    // A string split across two content streams ("(Pot" and "ato) Tj"), which the streams may
    // not do: the reader takes the second part as a text of its own, shown where the first one
    // started.
    {"qpdf/split-content-stream.pdf", "string split across content streams", nullptr, false},
};

const Known* KnownReason(const std::string& name) {
    for (const Known& known : kRenderedOtherwise) {
        const std::string file(known.file);
        if (name.size() >= file.size() &&
            name.compare(name.size() - file.size(), std::string::npos, file) == 0)
            return &known;
    }
    return nullptr;
}

// Whether the content holds text, and the reason its page is not compared ('-' for none).
bool InspectContent(GOContent& content, char& reason) {
    bool text = false;
    reason = '-';
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        GOContentObject* object = content.GetAt(i);
        if (dynamic_cast<GOText*>(object) != nullptr)
            text = true;
        if (auto* element = dynamic_cast<GOElement*>(object))
            if (GOClippingObject* clip = element->GetClipState())
                text = text || clip->ContainsText();
    }
    return text;
}

// Writes back every page with text whose content reads; the report is "saved <page><reason>
// ...", "none" when no page was written, or "refused".
std::string ReportOf(const std::string& file, const std::string& target) {
    alarm(kSecondsPerFile);
    std::string report;
    try {
        GODocument doc{GPathName(file.c_str())};
        const int32_t count = std::min(doc.GetPageCount(), kPagesPerFile);
        std::string pages;
        for (int32_t i = 0; i < count; ++i) {
            try {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                GOContent* content = page->GetContent();
                if (content == nullptr || !content->IsComplete() || content->GetCount() == 0)
                    continue;
                char reason = '-';
                if (!InspectContent(*content, reason))
                    continue;
                content->SetChanged();
                page->CommitContent(true);
                pages += " " + std::to_string(i + 1) + reason;
            } catch (const GException&) {
                // Not read yet, or damaged: the page keeps its streams.
            }
        }
        if (pages.empty()) {
            report = "none\n";
        } else {
            doc.SetSavePath(GPathName(target.c_str()));
            doc.Save(nullptr);
            report = "saved" + pages + "\n";
        }
    } catch (const GException& e) {
        report = "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
    return report;
}

struct Word {
    double box[4];
    std::string text;
};

// The number of pdftotext's attribute that starts at "at" (one or more of "-0123456789."), up to
// the closing quote; npos when there is none.
size_t NumberEnd(const std::string& html, size_t at) {
    size_t end = at;
    while (end < html.size() &&
           (html[end] == '-' || html[end] == '.' || (html[end] >= '0' && html[end] <= '9')))
        ++end;
    return end > at && end < html.size() && html[end] == '"' ? end : std::string::npos;
}

// The word element of pdftotext -bbox's answer that starts at "at": '<word xMin="<number>"
// yMin="<number>" xMax="<number>" yMax="<number>"><text without "<"></word>'; the end of the
// element, or npos when the text there is not one.
size_t ReadWord(const std::string& html, size_t at, Word& word) {
    static const char* const kAttributes[4] = {"<word xMin=\"", "\" yMin=\"", "\" xMax=\"",
                                               "\" yMax=\""};
    for (int k = 0; k < 4; ++k) {
        const size_t length = std::strlen(kAttributes[k]);
        if (html.compare(at, length, kAttributes[k]) != 0)
            return std::string::npos;
        at += length;
        const size_t end = NumberEnd(html, at);
        if (end == std::string::npos)
            return std::string::npos;
        word.box[k] = std::strtod(html.substr(at, end - at).c_str(), nullptr);
        at = end;
    }
    if (html.compare(at, 2, "\">") != 0)
        return std::string::npos;
    at += 2;
    const size_t close = html.find('<', at);
    if (close == std::string::npos || html.compare(close, 7, "</word>") != 0)
        return std::string::npos;
    word.text = html.substr(at, close - at);
    return close + 7;
}

// The words of pdftotext -bbox's answer, read without a regular expression: at -O0 under the
// sanitizers std::regex took seconds over the corpus's answers.
void ParseWords(const std::string& html, std::vector<Word>& words) {
    for (size_t at = html.find("<word "); at != std::string::npos;) {
        Word word;
        const size_t end = ReadWord(html, at, word);
        if (end == std::string::npos) {
            at = html.find("<word ", at + 1);
            continue;
        }
        words.push_back(word);
        at = html.find("<word ", end);
    }
}

// The words as the regular expression ParseWords stands for reads them, which the test
// compares ParseWords with.
void ParseWordsByRegex(const std::string& html, std::vector<Word>& words) {
    static const testregex::Regex kWord("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                                        "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
    for (const testregex::Match& matched : kWord.FindAll(html)) {
        Word word;
        for (int k = 0; k < 4; ++k)
            word.box[k] = std::strtod(matched[k + 1].c_str(), nullptr);
        word.text = matched[5];
        words.push_back(word);
    }
}

// The command asking pdftotext for the words of the pages first to last. For the first page
// alone of a corpus file it is the -bbox-layout form the text line test asks: pdftotext gives the
// same word elements, in the same order, inside its blocks and lines.
std::string WordsCommand(const std::string& file, int first, int last, bool original) {
    if (original && first == 1 && last == 1)
        return "timeout 30 prlimit --cpu=6 pdftotext -q -f 1 -l 1 -bbox-layout '" + file +
               "' - 2>/dev/null";
    return "pdftotext -q -bbox -f " + std::to_string(first) + " -l " + std::to_string(last) + " '" +
           file + "' - 2>/dev/null";
}

// The words pdftotext -bbox finds on the page; false when it fails. Its answer for a corpus file
// comes from the reference cache.
bool Words(const std::string& file, int page, bool original, std::vector<Word>& words) {
    const std::string command = WordsCommand(file, page, page, original);
    std::string html;
    if ((original ? referencecache::Run(command, {file}, "pdftotext -v", &html)
                  : shellcommand::RunCommand(command, &html)) != 0)
        return false;
    ParseWords(html, words);
    return true;
}

// The words of each of the pages of a file, as Words finds them, from one run of pdftotext -bbox
// over the pages from the first to the last (one "<page" element each); when that run fails, page
// by page. A page whose words pdftotext cannot give is left out. With original (a file of the
// corpus) the answers come from the reference cache.
std::map<int, std::vector<Word>> WordsOfPages(const std::string& file,
                                              const std::vector<int>& pages, bool original) {
    std::map<int, std::vector<Word>> words;
    if (pages.empty())
        return words;
    const int first = *std::min_element(pages.begin(), pages.end());
    const int last = *std::max_element(pages.begin(), pages.end());
    const std::string command = WordsCommand(file, first, last, original);
    std::string html;
    if ((original ? referencecache::Run(command, {file}, "pdftotext -v", &html)
                  : shellcommand::RunCommand(command, &html)) == 0) {
        std::vector<std::string> texts;
        for (size_t at = html.find("<page "); at != std::string::npos;) {
            const size_t next = html.find("<page ", at + 1);
            texts.push_back(html.substr(at, next == std::string::npos ? next : next - at));
            at = next;
        }
        if (texts.size() == size_t(last - first + 1)) {
            for (const int page : pages)
                ParseWords(texts[size_t(page - first)], words[page]);
            return words;
        }
    }
    for (const int page : pages) {
        std::vector<Word> found;
        if (Words(file, page, original, found))
            words[page] = std::move(found);
    }
    return words;
}

// Reads what the content-size script prints, "<page> <size>" or "<file> <page> <size>" per line.
void ReadContentSizes(const std::string& output, bool numbered, std::map<int, size_t>* sizes,
                      size_t files) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        size_t file = 0;
        int page = 0;
        size_t size = 0;
        if ((!numbered || words >> file) && words >> page >> size && file < files)
            sizes[file][page] = size;
    }
}

// The decoded bytes of the content streams of each of the pages (numbered from 1) of the
// originals (pages[i] those of files[i]; none asked when empty), as pikepdf reads them, in one
// reading of each file; 0 for a page it cannot read. The answers come from the reference cache,
// one per file; those not yet there from one run of the script over all of them
// (tests/forked_answers.py): a start of Python and pikepdf costs more than a shard's files take.
std::vector<std::map<int, size_t>>
OriginalContentSizes(const std::string& script, const std::vector<std::string>& files,
                     const std::vector<std::vector<int>>& pages) {
    const std::string forked = QZV_SOURCE_DIR "/tests/forked_answers.py";
    std::vector<std::map<int, size_t>> sizes(files.size());
    std::vector<size_t> asked;
    std::vector<referencecache::Request> requests;
    std::vector<std::vector<std::string>> arguments;
    for (size_t i = 0; i < files.size(); ++i) {
        if (pages[i].empty())
            continue;
        std::vector<std::string> words = {files[i]};
        std::string line = referencecache::ShellQuoted(files[i]);
        for (const int page : pages[i]) {
            words.push_back(std::to_string(page));
            line += " " + words.back();
        }
        asked.push_back(i);
        arguments.push_back(words);
        requests.push_back({"/usr/bin/python3 '" + script + "' " + line + " 2>/dev/null",
                            {script, files[i], forked}});
    }
    std::vector<std::string> outputs;
    const std::vector<int> statuses = referencecache::RunEach(
        requests, "/usr/bin/python3 -c 'import pikepdf; print(pikepdf.__version__)'",
        [&](const std::vector<size_t>& indices) {
            std::vector<std::vector<std::string>> lists;
            for (const size_t k : indices)
                lists.push_back(arguments[k]);
            return referencecache::ForkedAnswersCommand("/usr/bin/python3", forked, script, lists) +
                   " 2>/dev/null";
        },
        1, outputs);
    for (size_t k = 0; k < asked.size(); ++k)
        if (statuses[k] == 0)
            ReadContentSizes(outputs[k], false, &sizes[asked[k]], 1);
    return sizes;
}

// The same for the files written back, all in one run of pikepdf (a file it cannot open has no
// sizes): pages[i] are the pages of files[i]. The list reaches the script through a pipe, which
// lets the test process's resident interpreter answer instead of a start of Python of its own.
std::vector<std::map<int, size_t>> WrittenContentSizes(const std::string& script,
                                                       const std::vector<std::string>& files,
                                                       const std::vector<std::vector<int>>& pages,
                                                       const std::string& list) {
    std::vector<std::map<int, size_t>> sizes(files.size());
    {
        std::ofstream out(list);
        for (size_t i = 0; i < files.size(); ++i) {
            if (pages[i].empty())
                continue;
            out << i << "\t" << files[i] << "\t";
            for (const int page : pages[i])
                out << " " << page;
            out << "\n";
        }
    }
    std::string output;
    shellcommand::RunCommand(
        "cat '" + list + "' | /usr/bin/python3 '" + script + "' --list 2>/dev/null", &output);
    ReadContentSizes(output, true, sizes.data(), sizes.size());
    return sizes;
}

// Prints "<page> <size>" for the pages of the file its arguments name, or, with --list, "<file>
// <page> <size>" for the lines "<file>\t<path>\t<pages>" of its standard input.
std::string WriteContentSizeScript(const std::string& folder) {
    const std::string script = folder + "/content_size.py";
    std::ofstream out(script);
    out << "import pikepdf, sys\n"
           "def sizes(path, pages, tag):\n"
           "    pdf = pikepdf.open(path)\n"
           "    for p in pages:\n"
           "        try:\n"
           "            c = pdf.pages[int(p) - 1].obj.get('/Contents')\n"
           "            s = list(c) if isinstance(c, pikepdf.Array) else "
           "([c] if c is not None else [])\n"
           "            print(tag + p, sum(len(x.read_bytes()) for x in s))\n"
           "        except Exception:\n"
           "            pass\n"
           "if __name__ != '__main__':\n"
           "    pass\n"
           "elif sys.argv[1] != '--list':\n"
           "    sizes(sys.argv[1], sys.argv[2:], '')\n"
           "else:\n"
           "    for line in sys.stdin:\n"
           "        tag, path, pages = line.rstrip('\\n').split('\\t')\n"
           "        try:\n"
           "            sizes(path, pages.split(), tag + ' ')\n"
           "        except Exception:\n"
           "            pass\n"
           "        sys.stdout.flush()\n";
    return script;
}

// Files with text made by independent writers: cairo through python3-cairo, Ghostscript's ps2pdf.
std::vector<std::string> MadeFiles(const std::string& folder) {
    const std::string script = folder + "/make.py";
    {
        std::ofstream out(script);
        out << "import cairo, sys\n"
               "s = cairo.PDFSurface(sys.argv[1], 300, 200)\n"
               "c = cairo.Context(s)\n"
               "c.select_font_face('DejaVu Sans')\n"
               "c.set_font_size(14)\n"
               "c.move_to(20, 40); c.show_text('Cairo writes (text) \\\\ here')\n"
               "c.save(); c.translate(150, 120); c.rotate(0.5); c.set_source_rgb(1, 0, 0)\n"
               "c.move_to(0, 0); c.show_text('Rotated red')\n"
               "c.restore()\n"
               "c.move_to(20, 170); c.text_path('Outlined'); c.set_line_width(0.5); c.stroke()\n"
               "c.move_to(20, 100); c.text_path('Clip'); c.clip()\n"
               "c.rectangle(0, 60, 300, 60); c.fill()\n"
               "s.finish()\n";
    }
    std::vector<std::string> files;
    std::string output;
    const std::string cairoFile = folder + "/cairo-text.pdf";
    if (shellcommand::RunCommand("/usr/bin/python3 '" + script + "' '" + cairoFile + "' 2>&1",
                                 &output) == 0)
        files.push_back(cairoFile);
    else
        ADD_FAILURE() << "cairo: " << output;
    const std::string ps = folder + "/text.ps";
    {
        std::ofstream out(ps);
        out << "%!PS\n/Times-Roman findfont 18 scalefont setfont\n"
               "72 700 moveto (Ghostscript writes text) show\n"
               "1 0 0 setrgbcolor 72 650 moveto (with \\(parens\\) and kerning) show\n"
               "gsave 300 500 translate 30 rotate 0 0 moveto (rotated) show grestore\n"
               "/Helvetica-Bold findfont 40 scalefont setfont 72 400 moveto (CLIP) true "
               "charpath clip newpath 0 0 1 setrgbcolor 0 380 612 60 rectfill\n"
               "showpage\n";
    }
    const std::string gsFile = folder + "/ps2pdf-text.pdf";
    if (shellcommand::RunCommand("ps2pdf '" + ps + "' '" + gsFile + "' 2>&1", &output) == 0)
        files.push_back(gsFile);
    else
        ADD_FAILURE() << "ps2pdf: " << output;
    return files;
}

TEST(GOContentTextWriteBackCorpusTest, WordsReadAsTheExpressionReadsThem) {
    const char* const kAnswers[] = {
        // Two words of pdftotext's form, one with an entity.
        "<page width=\"612.000000\" height=\"792.000000\">\n"
        "    <word xMin=\"72.000000\" yMin=\"700.152000\" xMax=\"110.4\" yMax=\"718.1\">"
        "Ghostscript</word>\n"
        "    <word xMin=\"-3.5\" yMin=\"0\" xMax=\"1.\" yMax=\".25\">a&amp;b</word>\n</page>",
        // An empty word, words side by side.
        "<word xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\"></word><word xMin=\"5\" "
        "yMin=\"6\" xMax=\"7\" yMax=\"8\">x</word>",
        // Not words: a "<" in the text, a number of another form, a blank missing, an attribute
        // missing, no closing tag, cut short; a good word after each.
        "<word xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\">a<b</word>"
        "<word xMin=\"1e3\" yMin=\"2\" xMax=\"3\" yMax=\"4\">c</word>"
        "<word xMin=\"1\"yMin=\"2\" xMax=\"3\" yMax=\"4\">d</word>"
        "<word xMin=\"1\" xMax=\"3\" yMax=\"4\">e</word>"
        "<word xMin=\"\" yMin=\"2\" xMax=\"3\" yMax=\"4\">f</word>"
        "<word xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\">g</wor>"
        "<word <word xMin=\"9\" yMin=\"8\" xMax=\"7\" yMax=\"6\">h</word>"
        "<word xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\">i",
        "",
        "<word xMin=\"",
    };
    for (const char* answer : kAnswers) {
        SCOPED_TRACE(answer);
        std::vector<Word> read, expected;
        ParseWords(answer, read);
        ParseWordsByRegex(answer, expected);
        ASSERT_EQ(read.size(), expected.size());
        for (size_t w = 0; w < read.size(); ++w) {
            EXPECT_EQ(read[w].text, expected[w].text) << "word " << w;
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(read[w].box[k], expected[w].box[k]) << "word " << w;
        }
    }
    std::vector<Word> words;
    ParseWords(kAnswers[0], words);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].text, "a&amp;b");
    EXPECT_EQ(words[1].box[0], -3.5);
}

TEST(GOContentTextWriteBackCorpusTest, WrittenBackTextPagesRenderAndReadAsTheOriginals) {
    QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", "pdftotext", "ps2pdf", "zlib-flate");
    scratch::ScratchFolder folder;
    // The files made here belong to the first corpus shard.
    std::vector<std::string> files;
    if (corpusshard::Current().index == 0)
        files = MadeFiles(folder.Path(""));
    const std::string sizeScript = WriteContentSizeScript(folder.Path(""));
    const size_t made = files.size();
    const std::string corpus = testtools::CorpusDir();
    std::vector<std::string> corpusFiles = corpusfiles::CorpusPdfFiles(corpus, true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(corpusFiles, only);
    files.insert(files.end(), corpusFiles.begin(), corpusFiles.end());
    std::vector<std::string> targets;
    for (size_t i = 0; i < files.size(); ++i)
        targets.push_back(folder.Path("saved-" + std::to_string(i) + ".pdf"));
    ASSERT_TRUE(GOLibraryStartup());
    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        files.size(), kParallelChildren, [&](size_t i) { return ReportOf(files[i], targets[i]); },
        ends));
    GOLibraryShutdown();

    // The pages each saved file wrote back, and pikepdf's sizes of their contents in one run.
    std::vector<std::vector<int>> writtenPages(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        std::istringstream report(ends[i].report);
        std::string status;
        if (!(report >> status) || status != "saved")
            continue;
        for (std::string entry; report >> entry;)
            writtenPages[i].push_back(std::atoi(entry.c_str()));
    }
    const std::vector<std::map<int, size_t>> writtenSizes =
        WrittenContentSizes(sizeScript, targets, writtenPages, folder.Path("written.txt"));
    const std::vector<std::map<int, size_t>> originalSizes =
        OriginalContentSizes(sizeScript, files, writtenPages);

    int savedFiles = 0;
    int comparedPages = 0;
    int skippedPages = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_FALSE(ends[i].crashed);
        EXPECT_FALSE(ends[i].timedOut);
        std::istringstream report(ends[i].report);
        std::string status;
        report >> status;
        if (i < made) {
            EXPECT_EQ(status, "saved") << ends[i].report;
        }
        if (status != "saved")
            continue;
        ++savedFiles;
        std::string output;
        const int check =
            shellcommand::RunCommand("qpdf --check '" + targets[i] + "' 2>&1", &output);
        // 3: warnings only. A file whose original qpdf finds broken (a loop in its page tree)
        // is saved with that structure as it was; the original is checked only when the saved
        // file does not pass.
        if (check != 0 && check != 3) {
            std::string original;
            const int checkOriginal = referencecache::Run("qpdf --check '" + files[i] + "' 2>&1",
                                                          {files[i]}, "qpdf --version", &original);
            if (checkOriginal == 0 || checkOriginal == 3)
                ADD_FAILURE() << "qpdf --check of the saved file ends with " << check << ": "
                              << output;
        }
        std::string line = files[i].substr(files[i].rfind('/') + 1) + ":";
        const std::vector<std::string> entries{std::istream_iterator<std::string>(report),
                                               std::istream_iterator<std::string>()};
        const std::map<int, size_t>& sizesBefore = originalSizes[i];
        const std::map<int, size_t>& sizesAfter = writtenSizes[i];
        // The originals' renders come from the reference cache page by page, their words from
        // the cached answer of one run of pdftotext over the pages; those of the file written back
        // from one run of each tool over its pages.
        const Known* known = KnownReason(files[i]);
        std::vector<int> pagesToCompare;
        for (const std::string& entry : entries)
            if (entry.back() == '-')
                pagesToCompare.push_back(std::atoi(entry.c_str()));
        std::map<std::string, referencerenders::OriginalAndWritten> renders;
        for (const char* tool : {"pdftoppm", "mutool"}) {
            if (known != nullptr && (known->tool == nullptr || std::string(known->tool) == tool))
                continue;
            renders[tool] = referencerenders::RenderOriginalAndWritten(tool, files[i], targets[i],
                                                                       pagesToCompare, kRenderDpi);
        }
        std::map<int, std::vector<Word>> originalWords;
        std::vector<int> wordPages;
        if (known == nullptr || known->words) {
            originalWords = WordsOfPages(files[i], pagesToCompare, true);
            for (const auto& page : originalWords)
                wordPages.push_back(page.first);
        }
        std::map<int, std::vector<Word>> writtenWords = WordsOfPages(targets[i], wordPages, false);
        for (const std::string& entry : entries) {
            const int page = std::atoi(entry.c_str());
            const char reason = entry.back();
            SCOPED_TRACE("page " + std::to_string(page));
            const auto foundBefore = sizesBefore.find(page);
            const auto foundAfter = sizesAfter.find(page);
            const size_t before = foundBefore == sizesBefore.end() ? 0 : foundBefore->second;
            const size_t after = foundAfter == sizesAfter.end() ? 0 : foundAfter->second;
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.2f",
                          before > 0 ? double(after) / double(before) : 0.0);
            line += " p" + std::to_string(page) + " size " + ratio;
            if (reason != '-') {
                line += std::string(" (") + ReasonOf(reason) + ")";
                ++skippedPages;
                continue;
            }
            for (const char* tool : {"pdftoppm", "mutool"}) {
                if (known != nullptr &&
                    (known->tool == nullptr || std::string(known->tool) == tool)) {
                    line += std::string(" (") + tool + " renders otherwise: " + known->reason + ")";
                    continue;
                }
                referencerenders::OriginalAndWritten& pictures = renders[tool];
                const auto a = pictures.original.find(page);
                if (a == pictures.original.end())
                    continue;
                const std::string& b = pictures.written[page];
                std::string why;
                EXPECT_TRUE(renderagreement::RendersAgree(a->second, b, kSampleTolerance,
                                                          kStraySamples, why))
                    << tool << " renders otherwise: " << why;
            }
            if (std::find(wordPages.begin(), wordPages.end(), page) != wordPages.end()) {
                std::vector<Word>& wordsBefore = originalWords[page];
                const auto written = writtenWords.find(page);
                EXPECT_TRUE(written != writtenWords.end());
                std::vector<Word> wordsAfter;
                if (written != writtenWords.end())
                    wordsAfter = written->second;
                EXPECT_EQ(wordsBefore.size(), wordsAfter.size());
                // The same words at the same places: pdftotext's reading order may follow the
                // order of the text objects, which writing may change.
                const auto order = [](const Word& a, const Word& b) {
                    if (a.text != b.text)
                        return a.text < b.text;
                    if (std::fabs(a.box[1] - b.box[1]) > kWordTolerance)
                        return a.box[1] < b.box[1];
                    return a.box[0] < b.box[0] - kWordTolerance;
                };
                std::stable_sort(wordsBefore.begin(), wordsBefore.end(), order);
                std::stable_sort(wordsAfter.begin(), wordsAfter.end(), order);
                for (size_t w = 0; w < std::min(wordsBefore.size(), wordsAfter.size()); ++w) {
                    EXPECT_EQ(wordsBefore[w].text, wordsAfter[w].text) << "word " << w;
                    for (int k = 0; k < 4; ++k)
                        EXPECT_NEAR(wordsBefore[w].box[k], wordsAfter[w].box[k], kWordTolerance)
                            << "word " << w << " " << wordsBefore[w].text;
                }
                line += " " + std::to_string(wordsBefore.size()) + " words";
            }
            ++comparedPages;
        }
        std::printf("[ text     ] %s\n", line.c_str());
    }
    std::printf("[ text     ] %d files written back, %d pages compared, %d left with a reason\n",
                savedFiles, comparedPages, skippedPages);
    if (corpusshard::Current().count > 1 &&
        corpusshard::SumOverShards(savedFiles, comparedPages, skippedPages))
        std::printf("[ text     ] %d files written back, %d pages compared, %d left with a "
                    "reason\n",
                    savedFiles, comparedPages, skippedPages);
}

} // namespace gocontenttextwritebackcorpustest
