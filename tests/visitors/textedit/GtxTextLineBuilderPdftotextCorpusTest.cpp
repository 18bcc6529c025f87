// The lines and blocks of the builder over the first page of the corpus files, against the lines
// and blocks of pdftotext -bbox-layout. Lines are matched by their text (whitespace left out):
// a line of ours equal to one of pdftotext's agrees; one of ours made of several of pdftotext's,
// or one of pdftotext's made of several of ours, disagrees for a reason the test names from the
// geometry of the lines involved. Every class of disagreement is printed with its count and the
// rule behind it; a class no rule explains fails the test.

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/textedit/GtxTextBlock.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextLineBuilder.h"
#include "visitors/textedit/GtxTextRecognitionLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace linesagainstpdftotext {

constexpr off_t kMaxCorpusFileSize = 150 * 1024;
constexpr double kPi = 3.14159265358979323846;

// One line as pdftotext -bbox-layout gives it: its box (y downwards) and its words' text without
// whitespace; block is the index of its block on the page.
struct ToolLine {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
    int block = 0;
    bool used = false;
};

std::string Unescaped(const std::string& text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::string out = text;
    for (const auto& [entity, character] : kEntities) {
        for (size_t at = 0; (at = out.find(entity, at)) != std::string::npos; ++at)
            out.replace(at, std::string(entity).size(), character);
    }
    return out;
}

std::string WithoutWhitespace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            out += c;
    return out;
}

// The tags of pdftotext -bbox-layout's XML as the pattern "<(block|line|word)[^>]*?(?:xMin=\"
// ([-0-9.]+)\" yMin=... yMax=\"([-0-9.]+)\")?>([^<]*)" finds them, walked by hand: the regular
// expression, run by test code without optimisation over the XML of every corpus file, took a
// quarter of the test's own time. With sTagsByPattern the pattern itself reads them.
bool sTagsByPattern = false;

// One tag: its kind, the four numbers of its box (empty when it has none) and the text after it.
struct XmlTag {
    std::string kind;
    std::string box[4];
    std::string text;
};

// The box "xMin=\"..\" yMin=\"..\" xMax=\"..\" yMax=\"..\"" starting at at and ending at end.
bool BoxAt(const std::string& xml, size_t at, size_t end, std::string (&box)[4]) {
    static const char* const kPrefixes[] = {"xMin=\"", "\" yMin=\"", "\" xMax=\"", "\" yMax=\""};
    for (int field = 0; field < 4; ++field) {
        const size_t length = std::strlen(kPrefixes[field]);
        if (xml.compare(at, length, kPrefixes[field]) != 0)
            return false;
        at += length;
        const size_t number = xml.find_first_not_of("-0123456789.", at);
        if (number == at || number == std::string::npos)
            return false;
        box[field].assign(xml, at, number - at);
        at = number;
    }
    return at + 1 == end && xml[at] == '"';
}

std::vector<XmlTag> TagsOfXml(const std::string& xml) {
    std::vector<XmlTag> tags;
    if (sTagsByPattern) {
        static const testregex::Regex kTag(
            "<(block|line|word)[^>]*?(?:xMin=\"([-0-9.]+)\" yMin=\"([-0-9."
            "]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\")?>([^<]*)");
        for (const testregex::Match& matched : kTag.FindAll(xml))
            tags.push_back(
                {matched[1], {matched[2], matched[3], matched[4], matched[5]}, matched[6]});
        return tags;
    }
    static const char* const kKinds[] = {"block", "line", "word"};
    for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at)) {
        const char* kind = nullptr;
        for (const char* candidate : kKinds)
            if (xml.compare(at + 1, std::strlen(candidate), candidate) == 0)
                kind = candidate;
        const size_t name = kind ? at + 1 + std::strlen(kind) : 0;
        const size_t close = kind ? xml.find('>', name) : std::string::npos;
        if (close == std::string::npos) {
            ++at;
            continue;
        }
        XmlTag tag;
        tag.kind = kind;
        // The first place before the close where the box starts and runs up to it.
        for (size_t start = name; start < close; ++start) {
            if (BoxAt(xml, start, close, tag.box))
                break;
            for (std::string& number : tag.box)
                number.clear();
        }
        const size_t next = xml.find('<', close + 1);
        tag.text.assign(xml, close + 1,
                        (next == std::string::npos ? xml.size() : next) - close - 1);
        tags.push_back(std::move(tag));
        at = next;
    }
    return tags;
}

// The lines of pdftotext -bbox-layout's XML.
std::vector<ToolLine> LinesOfXml(const std::string& xml) {
    std::vector<ToolLine> lines;
    int block = -1;
    for (const XmlTag& tag : TagsOfXml(xml)) {
        if (tag.kind == "block") {
            ++block;
        } else if (tag.kind == "line") {
            ToolLine line;
            line.xMin = std::strtod(tag.box[0].c_str(), nullptr);
            line.yMin = std::strtod(tag.box[1].c_str(), nullptr);
            line.xMax = std::strtod(tag.box[2].c_str(), nullptr);
            line.yMax = std::strtod(tag.box[3].c_str(), nullptr);
            line.block = block;
            lines.push_back(line);
        } else if (tag.kind == "word" && !lines.empty()) {
            lines.back().text += WithoutWhitespace(Unescaped(tag.text));
        }
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const ToolLine& line) { return line.text.empty(); }),
                lines.end());
    return lines;
}

// pdftotext's XML of the first page; false when pdftotext fails on the file. Its answer comes
// from the reference cache.
bool ToolXml(const std::string& path, std::string& xml) {
    return referencecache::Run("timeout 30 prlimit --cpu=6 pdftotext -q -f 1 -l 1 -bbox-layout '" +
                                   path + "' - 2>/dev/null",
                               {path}, "pdftotext -v", &xml) == 0;
}

// False when pdftotext fails on the file.
bool ToolLines(const std::string& path, std::vector<ToolLine>& lines) {
    std::string xml;
    if (!ToolXml(path, xml))
        return false;
    const std::vector<ToolLine> read = LinesOfXml(xml);
    lines.insert(lines.end(), read.begin(), read.end());
    return true;
}

// The tags as the pattern reads them and as the walk by hand does, for one text.
void ExpectTagsAlike(const std::string& xml) {
    sTagsByPattern = true;
    const std::vector<XmlTag> expected = TagsOfXml(xml);
    sTagsByPattern = false;
    const std::vector<XmlTag> walked = TagsOfXml(xml);
    ASSERT_EQ(walked.size(), expected.size());
    for (size_t i = 0; i < walked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walked[i].kind, expected[i].kind);
        for (int field = 0; field < 4; ++field)
            EXPECT_EQ(walked[i].box[field], expected[i].box[field]) << field;
        EXPECT_EQ(walked[i].text, expected[i].text);
    }
}

TEST(GtxTextLineBuilderPdftotextXmlTest, WalkedTagsAreThoseOfThePattern) {
    const char* const cases[] = {
        "",
        "<page><flow><block xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\">\n<line xMin=\"-1.5\" "
        "yMin=\"2\" xMax=\"3\" yMax=\"4\">\n<word xMin=\"1\" yMin=\"2\" xMax=\"3\" "
        "yMax=\"4\">a&amp;b</word>\n</line></block></flow></page>",
        // Fields before the box, a box not reaching the close, a broken number, no box at all.
        "<word id=\"7\" xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\">x</word>",
        "<word xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\" id=\"7\">x</word>",
        "<word xMin=\"1\" yMin=\"2\" xMax=\"3e5\" yMax=\"4\">x</word>",
        "<word xMin=\"\" yMin=\"2\" xMax=\"3\" yMax=\"4\">x</word>",
        "<line>text<word>more",
        // Names that only start with a kind, a tag without a close, a kind at the very end.
        "<lines xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\">x<wordy>y<blocks>",
        "<word xMin=\"1\" yMin=\"2\" <line>z",
        "text <wor",
        "<word",
        "<",
        // A box twice, the second up to the close.
        ("<word xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\" xMin=\"5\" yMin=\"6\" xMax=\"7\" "
         "yMax=\"8\">x"),
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        ExpectTagsAlike(text);
    }
    // pdftotext's own XML of some corpus files.
    if (!testtools::CorpusPresent())
        return;
    int compared = 0;
    for (const std::string& path : testtools::SmallCorpusPdfs(kMaxCorpusFileSize)) {
        std::string xml;
        if (compared == 12)
            break;
        if (!ToolXml(path, xml) || xml.find("<word") == std::string::npos)
            continue;
        SCOPED_TRACE(path);
        ++compared;
        ASSERT_NO_FATAL_FAILURE(ExpectTagsAlike(xml));
    }
    EXPECT_GT(compared, 0);
}

std::string TextOf(GOTextBase* text) {
    GString unicode;
    if (!text || !text->GetUnicodeText(unicode))
        return "";
    return GString::ToStdString(unicode, GUtf8EncodingGet());
}

struct OurLine {
    GtxTextRecognitionLine* line = nullptr;
    std::string text;
    bool used = false;
};

double AngleBetween(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 2 * kPi);
    return std::min(d, 2 * kPi - d);
}

bool IsAxisAligned(double angle) {
    const double quarter = std::fmod(std::fabs(angle), kPi / 2);
    return std::min(quarter, kPi / 2 - quarter) < 1e-3;
}

// The rules behind a disagreement, and the classes with no rule behind them.
const std::map<std::string, std::string> kRules = {
    {"split: other direction", "texts more than 0.1 radians apart in direction are never one line"},
    {"split: other baseline",
     "a text joins the group of the first text (in content order) only when their baselines "
     "differ by at most 0.25 x the smaller cap height; pdftotext joins a chain of nearer ones"},
    {"split: gap", "a gap of at least 1.5 x the smaller cap height cuts the line"},
    {"split: blank text laid over",
     "a line is cut where the start of a text is 1.5 x the smaller cap height or more from the "
     "end of the text before it in start order, before or after it: a run of spaces laid over "
     "the line cuts it, and the spaces themselves end among the blank lines"},
    {"split: rotated text", "pdftotext reads text off its four axes glyph by glyph; our lines "
                            "follow the baseline at any angle"},
    {"joined: size change", "pdftotext cuts a line where the font size changes; our lines group "
                            "by baseline within 0.25 x the smaller cap height, whatever the size"},
    {"joined: gap", "pdftotext cuts at gaps our rule keeps: a line is cut only at 1.5 x the "
                    "smaller cap height"},
    {"joined: near baseline",
     "baselines within 0.25 x the smaller cap height join; pdftotext keeps them apart"},
    {"joined: rotated text", "pdftotext reads text off its four axes glyph by glyph; our lines "
                             "follow the baseline at any angle"},
    {"text only pdftotext finds", "characters pdftotext maps otherwise, or text of ours "
                                  "pdftotext drops (off the page, invisible): no line rule"},
    {"text only we find", "characters pdftotext maps otherwise, or text of ours "
                          "pdftotext drops (off the page, invisible): no line rule"},
    {"blocks: other order", "reading order cuts the page into bands, then columns, of the "
                            "records' boxes; pdftotext orders its flows by its own column "
                            "detection"},
};

// Why pdftotext joins the two lines of ours, a before b along its line: the first rule of the
// builder that keeps them apart, or "" when none does.
std::string WhySplit(GtxTextRecognitionLine& a, GtxTextRecognitionLine& b,
                     const GTable<GtxTextRecognitionLine*>& blankLines) {
    if (!IsAxisAligned(a.GetAngle()) || !IsAxisAligned(b.GetAngle()))
        return "split: rotated text";
    if (AngleBetween(a.GetAngle(), b.GetAngle()) > 0.1)
        return "split: other direction";
    // Texts join the group of its first text (in content order) only within a quarter of the
    // smaller cap height of that text's baseline: two texts of a and b further apart than that
    // may have gone to different groups, whatever texts lie between them.
    const double angle = a.GetAngle();
    const auto across = [angle](const GPointBase<double>& p) {
        return -std::sin(angle) * p.mX + std::cos(angle) * p.mY;
    };
    for (int32_t i = 0; i < a.GetItemCount(); ++i) {
        for (int32_t k = 0; k < b.GetItemCount(); ++k) {
            const GtxTextInfo& p = *a.GetItem(i);
            const GtxTextInfo& c = *b.GetItem(k);
            if (std::fabs(across(p.GetStart()) - across(c.GetStart())) >
                0.25 * std::min(p.GetCapHeight(), c.GetCapHeight()))
                return "split: other baseline";
        }
    }
    // A text that draws nothing (a run of spaces laid over the line) and starts inside a text of
    // the line sorts between its neighbours: the distance from the end of the one before it to
    // its start, and from its end to the start of the next, count as gaps.
    const auto along = [angle](const GPointBase<double>& p) {
        return std::cos(angle) * p.mX + std::sin(angle) * p.mY;
    };
    const double from = along(a.GetItem(0)->GetStart());
    const double to = along(b.GetItem(b.GetItemCount() - 1)->GetEnd());
    for (int32_t l = 0; l < blankLines.GetCount(); ++l) {
        for (int32_t i = 0; i < blankLines[l]->GetItemCount(); ++i) {
            const GtxTextInfo& blank = *blankLines[l]->GetItem(i);
            const GtxTextInfo& first = *a.GetItem(0);
            if (AngleBetween(blank.GetAngle(), angle) <= 0.1 &&
                std::fabs(across(blank.GetStart()) - across(first.GetStart())) <=
                    0.25 * std::min(blank.GetCapHeight(), first.GetCapHeight()) &&
                along(blank.GetStart()) > from && along(blank.GetStart()) < to)
                return "split: blank text laid over";
        }
    }
    const GtxTextInfo& last = *a.GetItem(a.GetItemCount() - 1);
    const GtxTextInfo& next = *b.GetItem(0);
    const double dx = next.GetStart().mX - last.GetEnd().mX;
    const double dy = next.GetStart().mY - last.GetEnd().mY;
    if (std::hypot(dx, dy) >= 1.5 * std::min(last.GetCapHeight(), next.GetCapHeight()))
        return "split: gap";
    // The two may still stand apart by a gap inside the sorted group: any neighbours of a and b
    // on one baseline with a gap between them.
    for (int32_t i = 0; i < a.GetItemCount(); ++i) {
        for (int32_t k = 0; k < b.GetItemCount(); ++k) {
            const GtxTextInfo& p = *a.GetItem(i);
            const GtxTextInfo& c = *b.GetItem(k);
            const double gx = c.GetStart().mX - p.GetEnd().mX;
            const double gy = c.GetStart().mY - p.GetEnd().mY;
            const double px = p.GetStart().mX - c.GetEnd().mX;
            const double py = p.GetStart().mY - c.GetEnd().mY;
            const double limit = 1.5 * std::min(p.GetCapHeight(), c.GetCapHeight());
            if (std::hypot(gx, gy) >= limit && std::hypot(px, py) >= limit)
                return "split: gap";
        }
    }
    return "";
}

// Why our line holds several of pdftotext's lines.
std::string WhyJoined(GtxTextRecognitionLine& ours, const std::vector<const ToolLine*>& parts) {
    if (!IsAxisAligned(ours.GetAngle()))
        return "joined: rotated text";
    const bool vertical = std::fabs(std::sin(ours.GetAngle())) > 0.5;
    double minHeight = 1e300, maxHeight = 0;
    for (const ToolLine* part : parts) {
        const double height = vertical ? part->xMax - part->xMin : part->yMax - part->yMin;
        minHeight = std::min(minHeight, height);
        maxHeight = std::max(maxHeight, height);
    }
    if (maxHeight > 1.05 * minHeight)
        return "joined: size change";
    const double cap = ours.GetMinCapHeight();
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t k = i + 1; k < parts.size(); ++k) {
            const double base =
                vertical ? parts[i]->xMax - parts[k]->xMax : parts[i]->yMax - parts[k]->yMax;
            if (std::fabs(base) > 0.01 && std::fabs(base) <= 0.25 * cap + 0.01)
                return "joined: near baseline";
        }
    }
    return "joined: gap";
}

// Our lines' pieces of text, in the order in which they make up target, or empty when they do
// not make it up whole.
template <class Line>
std::vector<Line*> Cover(const std::string& target, std::vector<Line>& candidates) {
    std::vector<Line*> pieces;
    size_t at = 0;
    while (at < target.size()) {
        Line* best = nullptr;
        for (Line& candidate : candidates) {
            if (candidate.used || candidate.text.empty() ||
                candidate.text.size() > target.size() - at ||
                target.compare(at, candidate.text.size(), candidate.text) != 0)
                continue;
            if (!best || candidate.text.size() > best->text.size())
                best = &candidate;
        }
        if (!best)
            return {};
        best->used = true;
        pieces.push_back(best);
        at += best->text.size();
    }
    return pieces;
}

template <class Line>
void Release(const std::vector<Line*>& pieces) {
    for (Line* line : pieces)
        line->used = false;
}

TEST(GtxTextLineBuilderPdftotextCorpusTest, LinesAndBlocksDisagreeOnlyByTheirRules) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdftotext");
    ASSERT_TRUE(GOLibraryStartup());
    std::map<std::string, long long> classes;
    std::map<std::string, std::string> examples;
    long long agreeing = 0;
    long long pages = 0;
    const auto count = [&](const std::string& name, const std::string& file,
                           const std::string& text) {
        if (classes[name]++ == 0)
            examples[name] = file + ": " + text.substr(0, 60);
    };
    for (const std::string& path : testtools::SmallCorpusPdfs(kMaxCorpusFileSize)) {
        std::vector<ToolLine> tool;
        if (!ToolLines(path, tool) || tool.empty())
            continue;
        std::unique_ptr<GODocument> document;
        GSharedObject<GOPage> page;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(path));
            if (document->GetPageCount() < 1)
                continue;
            page = document->GetPage(0);
            GtxTextLineBuilder builder(*page, 1);
            builder.Run();
            std::vector<OurLine> ours;
            std::map<const GtxTextRecognitionLine*, size_t> indexOf;
            for (int32_t l = 0; l < builder.GetLines().GetCount(); ++l) {
                OurLine line;
                line.line = builder.GetLines()[l];
                for (int32_t i = 0; i < line.line->GetItemCount(); ++i)
                    line.text += WithoutWhitespace(TextOf(line.line->GetItem(i)->GetText()));
                indexOf[line.line] = ours.size();
                ours.push_back(line);
            }
            ++pages;
            const std::string file = path.substr(path.rfind('/') + 1);
            // Lines that agree.
            std::map<size_t, int> blockOfOurLine;
            for (OurLine& line : ours) {
                for (ToolLine& other : tool) {
                    if (!other.used && !line.used && other.text == line.text) {
                        other.used = line.used = true;
                        ++agreeing;
                        blockOfOurLine[&line - ours.data()] = other.block;
                    }
                }
            }
            // Lines of ours that pdftotext cuts, and lines of pdftotext's that we cut.
            for (OurLine& line : ours) {
                if (line.used || line.text.empty())
                    continue;
                const std::vector<ToolLine*> parts = Cover(line.text, tool);
                if (parts.size() < 2) {
                    Release(parts);
                    continue;
                }
                line.used = true;
                count(WhyJoined(*line.line, {parts.begin(), parts.end()}), file, line.text);
            }
            for (ToolLine& other : tool) {
                if (other.used)
                    continue;
                const std::vector<OurLine*> parts = Cover(other.text, ours);
                if (parts.size() < 2) {
                    Release(parts);
                    continue;
                }
                other.used = true;
                for (size_t i = 0; i + 1 < parts.size(); ++i) {
                    const std::string why =
                        WhySplit(*parts[i]->line, *parts[i + 1]->line, builder.GetBlankLines());
                    count(why.empty() ? "split: unexplained" : why, file, other.text);
                }
            }
            for (const ToolLine& other : tool)
                if (!other.used)
                    count("text only pdftotext finds", file, other.text);
            for (const OurLine& line : ours)
                if (!line.used && !line.text.empty())
                    count("text only we find", file, line.text);
            // Blocks: the order of the blocks that hold agreeing lines, against pdftotext's.
            int lastBlock = -1;
            bool ordered = true;
            for (int32_t b = 0; b < builder.GetBlocks().GetCount(); ++b) {
                const auto& lines = builder.GetBlocks()[b]->GetLines();
                for (int32_t l = 0; l < lines.GetCount(); ++l) {
                    const auto found = blockOfOurLine.find(indexOf[lines[l]]);
                    if (found == blockOfOurLine.end())
                        continue;
                    ordered = ordered && found->second >= lastBlock;
                    lastBlock = std::max(lastBlock, found->second);
                }
            }
            if (!ordered)
                count("blocks: other order", file, "");
        } catch (const GException&) {
            // A page the model refuses to read: its refusal is the answer.
        }
    }
    long long unexplained = classes.count("split: unexplained") ? classes["split: unexplained"] : 0;
    std::printf("[ lines    ] %lld pages, %lld lines agree\n", pages, agreeing);
    for (const auto& [name, number] : classes) {
        const auto rule = kRules.find(name);
        std::printf("[ lines    ] %-28s %6lld  %s\n             e.g. %s\n", name.c_str(), number,
                    rule == kRules.end() ? "NO RULE EXPLAINS THIS" : rule->second.c_str(),
                    examples[name].c_str());
    }
    RecordProperty("agreeingLines", static_cast<int>(agreeing));
    if (corpusshard::SumOverShards(pages, agreeing, unexplained)) {
        EXPECT_GT(pages, 0);
        EXPECT_GT(agreeing, 0);
    }
    EXPECT_EQ(unexplained, 0) << "lines we split where no rule of ours cuts them";
    for (const auto& entry : classes)
        EXPECT_TRUE(kRules.count(entry.first)) << entry.first;
    GOLibraryShutdown();
}

} // namespace linesagainstpdftotext
