// Every content of the corpus (page contents, forms, tiling patterns and Type 3 glyphs), decoded
// by our object layer, tokenized by our lexer and by qpdf's QPDFTokenizer over the same bytes.
// Kinds are mapped (operators and unknown tokens to qpdf's words, reals and integers to its
// numbers) and names, strings and numbers compared by value. Where the two disagree, the test
// names the rule of our lexer that explains it and prints each such class with its count; a
// disagreement no rule explains fails. Each file runs in a child process (a worker that takes
// one file after another), so that a crash or a hang is reported with the file's name.

#include "model/content/GOSimpleContentLexer.h"

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosimplecontentlexercorpustest {

namespace {

// Handed to alarm in ReportOf, which counts it anew for each file a worker takes.
constexpr unsigned kSecondsPerFile = 300;
constexpr size_t kParallelChildren = 3;
// Resource dictionaries nest through forms, patterns and Type 3 fonts; deeper is a loop.
constexpr int32_t kMaxDepth = 32;
// Disagreements shown per file; all of them are counted.
constexpr int32_t kShownPerFile = 5;

// One token in the common vocabulary of the two tokenizers.
struct Token {
    // N name, S string, [ ] { } brackets, < > dictionary brackets, R real, I integer, W word,
    // B boolean, U null, X a token qpdf calls bad, D the data of an inline image.
    char kind = 0;
    // Names with their slash, string bytes, the spelling of a word ("" for our unknown token),
    // true or false, qpdf's raw text of a bad token.
    std::string text;
    // The value of a number, or the byte length of an inline image's data.
    double number = 0;
    // qpdf's offset of the token, where known.
    long long offset = -1;
};

// The spelling of each operator code of our lexer; code 43 is both f and F.
const char* OperatorSpelling(int32_t code) {
    // Indexed by code - 8: code 8 is Q, 43 is f and 68 is ID. The order is the lexer's numbering,
    // so an entry added or moved here shifts every spelling after it.
    static const char* const kSpellings[] = {
        "Q",  "q",  "cm", "gs", "i",  "J",  "d",  "j",  "w",   "M",   "k",  "K",  "sc",
        "SC", "cs", "CS", "g",  "G",  "rg", "RG", "ri", "scn", "SCN", "c",  "v",  "y",
        "h",  "l",  "m",  "re", "s",  "b*", "b",  "n",  "f*",  "f",   "S",  "B*", "B",
        "W*", "W",  "BT", "ET", "T*", "Tc", "Td", "TD", "Tf",  "Tj",  "TJ", "TL", "Tm",
        "Tr", "Ts", "Tw", "Tz", "'",  "\"", "Do", "BI", "ID",  "EI",  "PS"};
    static const char* const kMarked[] = {"MP", "DP", "BMC", "BDC", "EMC",
                                          "BX", "EX", "sh",  "d0",  "d1"};
    if (code >= 8 && code <= 70)
        return kSpellings[code - 8];
    if (code >= 74 && code <= 83)
        return kMarked[code - 74];
    // Codes 71 to 73 and those outside both tables have no spelling. OurTokens turns this null
    // into a word with empty text.
    return nullptr;
}

// Asks for F separately, because the table lists only f for the code the two share.
bool IsOperatorSpelling(const std::string& text) {
    if (text == "F")
        return true;
    for (int32_t code = 8; code <= 83; ++code) {
        const char* spelling = OperatorSpelling(code);
        if (spelling && text == spelling)
            return true;
    }
    return false;
}

// Reads numbers without regard to the locale. from_chars takes a minus sign but no plus, so "+5"
// loses its first character before parsing.
double ParseNumber(const std::string& text) {
    std::string digits = text;
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Text that is no number becomes NaN, which SameNumber finds equal to nothing, so it surfaces
    // as a disagreement instead of passing for 0.
    if (result.ec != std::errc())
        return std::nan("");
    return value;
}

// Copies by length, so zero bytes inside names and strings survive into the comparison.
std::string Bytes(const GBuffer& buffer) {
    return std::string(buffer.Data(), size_t(buffer.Length()));
}

// Our tokens of a content; the data of the k-th inline image is skipped by the length qpdf found
// for its k-th inline image, so that both go on from the same byte.
std::vector<Token> OurTokens(const GTable<GAObject>& streams,
                             const std::vector<long long>& inlineLengths, size_t byteCount) {
    std::vector<Token> tokens;
    // The lexer gets the streams as separate objects, while qpdf reads them joined into one
    // string, so the comparison also covers how our lexer passes from one stream to the next.
    GOSimpleContentLexer lexer(streams);
    size_t images = 0;
    // Every token but the last consumes a byte.
    for (size_t guard = 0; guard <= byteCount + 2; ++guard) {
        const int32_t code = lexer.NextToken();
        if (code == GOSimpleContentLexer::kEnd)
            return tokens;
        Token token;
        switch (code) {
        case GOSimpleContentLexer::kName:
            token.kind = 'N';
            // Our lexer gives the name without its slash, qpdf's value has it, so it is put back
            // here to let the texts be compared directly.
            token.text = "/" + Bytes(lexer.GetName());
            break;
        case GOSimpleContentLexer::kString:
            token.kind = 'S';
            token.text = Bytes(lexer.GetString());
            break;
        case GOSimpleContentLexer::kArrayBegin:
            token.kind = '[';
            break;
        case GOSimpleContentLexer::kArrayEnd:
            token.kind = ']';
            break;
        case GOSimpleContentLexer::kDictBegin:
            token.kind = '<';
            break;
        case GOSimpleContentLexer::kDictEnd:
            token.kind = '>';
            break;
        case GOSimpleContentLexer::kReal:
            token.kind = 'R';
            token.number = lexer.GetReal();
            break;
        case GOSimpleContentLexer::kInteger:
            token.kind = 'I';
            token.number = lexer.GetInteger();
            break;
        case GOSimpleContentLexer::kTrue:
        case GOSimpleContentLexer::kFalse:
            token.kind = 'B';
            token.text = code == GOSimpleContentLexer::kTrue ? "true" : "false";
            break;
        case GOSimpleContentLexer::kNull:
            token.kind = 'U';
            break;
        default: {
            token.kind = 'W';
            // An unknown token has no spelling and keeps empty text. Same then accepts it against
            // any word of qpdf's that is not an operator.
            const char* spelling = OperatorSpelling(code);
            token.text = spelling ? spelling : "";
        }
        }
        tokens.push_back(token);
        // 68 is the code of ID, after which raw image bytes follow that must not be read as
        // tokens.
        if (code == 68) {
            if (images < inlineLengths.size() && inlineLengths[images] >= 0) {
                // The one byte after ID belongs to the operator and is not counted in the length,
                // so it is skipped first. QpdfTokens reads that byte separately too.
                lexer.ReadByte();
                for (long long i = 0; i < inlineLengths[images]; ++i)
                    lexer.ReadByte();
                // Stands for the skipped bytes, so that this list keeps the same number of entries
                // as qpdf's. The bytes themselves are not compared.
                Token data;
                data.kind = 'D';
                data.number = double(inlineLengths[images]);
                tokens.push_back(data);
            }
            // Counted even when qpdf found no length, so that the k-th ID keeps matching the k-th
            // entry of inlineLengths.
            ++images;
        }
    }
    // Reached only when there were more tokens than the bytes could give, which means that the
    // lexer no longer moves forward.
    ADD_FAILURE() << "our lexer did not end";
    return tokens;
}

// qpdf's tokens of the same bytes, with the length of each inline image's data (-1 where qpdf
// found none).
std::vector<Token> QpdfTokens(const std::string& bytes, std::vector<long long>& inlineLengths) {
    std::vector<Token> tokens;
    // The Buffer only points at the bytes, so the string must outlive the tokenizer. The final
    // true lets the input source delete the Buffer object itself.
    auto input = std::make_shared<BufferInputSource>(
        "content",
        new Buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())), bytes.size()),
        true);
    QPDFTokenizer tokenizer;
    // Makes the end of the data a token of its own, which ends the loop below, instead of an
    // error.
    tokenizer.allowEOF();
    for (size_t guard = 0; guard <= bytes.size() + 2; ++guard) {
        // The last argument allows bad tokens: they come back as tt_bad and join the list, where
        // without it the tokenizer would throw.
        const QPDFTokenizer::Token t = tokenizer.readToken(input, "content", true);
        Token token;
        token.offset = input->getLastOffset();
        switch (t.getType()) {
        case QPDFTokenizer::tt_eof:
            return tokens;
        case QPDFTokenizer::tt_bad:
            token.kind = 'X';
            token.text = t.getRawValue();
            break;
        case QPDFTokenizer::tt_array_open:
            token.kind = '[';
            break;
        case QPDFTokenizer::tt_array_close:
            token.kind = ']';
            break;
        case QPDFTokenizer::tt_brace_open:
            token.kind = '{';
            break;
        case QPDFTokenizer::tt_brace_close:
            token.kind = '}';
            break;
        case QPDFTokenizer::tt_dict_open:
            token.kind = '<';
            break;
        case QPDFTokenizer::tt_dict_close:
            token.kind = '>';
            break;
        case QPDFTokenizer::tt_integer:
            token.kind = 'I';
            // The spelling is kept for the report only. Numbers are compared by value, and our
            // lexer's tokens have no text for them.
            token.text = t.getRawValue();
            token.number = ParseNumber(t.getRawValue());
            break;
        case QPDFTokenizer::tt_real:
            token.kind = 'R';
            token.text = t.getRawValue();
            token.number = ParseNumber(t.getRawValue());
            break;
        case QPDFTokenizer::tt_name:
            token.kind = 'N';
            token.text = t.getValue();
            break;
        case QPDFTokenizer::tt_string:
            token.kind = 'S';
            token.text = t.getValue();
            break;
        case QPDFTokenizer::tt_null:
            token.kind = 'U';
            break;
        case QPDFTokenizer::tt_bool:
            token.kind = 'B';
            token.text = t.getValue();
            break;
        case QPDFTokenizer::tt_word:
            token.kind = 'W';
            token.text = t.getValue();
            break;
        default:
            token.kind = 'X';
            token.text = t.getRawValue();
        }
        tokens.push_back(token);
        if (token.kind == 'W' && token.text == "ID") {
            // The byte after ID belongs to the operator; the data follows it.
            char after = 0;
            if (input->read(&after, 1) != 1) {
                // Every ID adds exactly one length, found or not, because OurTokens looks lengths
                // up by the position of the ID.
                inlineLengths.push_back(-1);
                continue;
            }
            // Lets the tokenizer search ahead for the EI that ends the image. It has to be called
            // with the input at the first data byte, thus after the read above.
            tokenizer.expectInlineImage(input);
            const QPDFTokenizer::Token data = tokenizer.readToken(input, "content", true);
            if (data.getType() != QPDFTokenizer::tt_inline_image) {
                inlineLengths.push_back(-1);
                Token bad;
                bad.kind = 'X';
                // A text made up here, not taken from the data. Explain looks for exactly these
                // words, so the two places must change together.
                bad.text = "(inline image without EI)";
                bad.offset = input->getLastOffset();
                tokens.push_back(bad);
                continue;
            }
            inlineLengths.push_back((long long)data.getRawValue().size());
            Token image;
            image.kind = 'D';
            image.number = double(data.getRawValue().size());
            tokens.push_back(image);
        }
    }
    ADD_FAILURE() << "qpdf's tokenizer did not end";
    return tokens;
}

// The tolerance is relative for large numbers and absolute below 1: for 1000000 it is 0.001, for
// 0.5 it is 1e-9. NaN on either side gives false.
bool SameNumber(double ours, double theirs) {
    if (ours == theirs)
        return true;
    return std::fabs(ours - theirs) <= 1e-9 * std::fmax(1.0, std::fabs(theirs));
}

// Not symmetric: our token comes first, and only our side can hold the empty text of an unknown
// word or the f that answers for F. A real and an integer differ even when their values agree.
bool Same(const Token& ours, const Token& theirs) {
    if (ours.kind != theirs.kind)
        return false;
    switch (ours.kind) {
    case 'R':
    case 'I':
    case 'D':
        return SameNumber(ours.number, theirs.number);
    case 'W':
        // Our lexer does not keep the spelling of a token it does not know, so all that can be
        // checked is that qpdf's word is no operator we should have known.
        if (ours.text.empty())
            return !IsOperatorSpelling(theirs.text);
        return ours.text == theirs.text || (ours.text == "f" && theirs.text == "F");
    default:
        return ours.text == theirs.text;
    }
}

std::string Show(const Token& token) {
    std::string text;
    // Cut to 40 bytes before escaping, so binary strings cannot fill the report, and line ends are
    // escaped, so a token cannot break the report's one-line entries.
    for (char c : token.text.substr(0, 40)) {
        if (c < 32 || c > 126) {
            char hex[8];
            // Goes through uint8_t because char may be signed: the byte E9 would otherwise print
            // as FFFFFFE9.
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(uint8_t(c)));
            text += hex;
        } else {
            text += c;
        }
    }
    if (token.text.size() > 40)
        text += "...";
    char number[64];
    // 17 digits are enough to tell any two doubles apart, so two numbers that compare as different
    // also look different in the report.
    std::snprintf(number, sizeof number, "%.17g", token.number);
    switch (token.kind) {
    case 'R':
    case 'I':
    case 'D':
        return std::string(1, token.kind) + number + (text.empty() ? "" : "'" + text + "'");
    case 'W':
        return text.empty() ? "W?" : "W'" + text + "'";
    default:
        return std::string(1, token.kind) + "'" + text + "'";
    }
}

// Covers the tokens from "from" up to but not including "to", cut at the end of the list. One side
// of a disagreement can be empty, which is shown as "(nothing)".
std::string ShowSpan(const std::vector<Token>& tokens, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < tokens.size(); ++i)
        out += (out.empty() ? "" : " ") + Show(tokens[i]);
    return out.empty() ? "(nothing)" : out;
}

// The rules of our lexer that explain a disagreement, by the tokens each side made of the same
// bytes; atEnd when the spans run to the end of both lists. Empty when no rule explains it.
std::string Explain(const std::vector<Token>& ours, const std::vector<Token>& theirs, bool atEnd,
                    const std::string& bytes) {
    // qpdf calls a comment that the data end inside a bad token.
    const size_t comment = bytes.find_last_of('%');
    // Our side must have no token at all for the span, and no line end may follow the last percent
    // sign, or the comment would have ended before the data did.
    if (ours.empty() && theirs.size() == 1 && theirs[0].kind == 'X' && theirs[0].text.empty() &&
        atEnd && comment != std::string::npos &&
        bytes.find_first_of("\r\n", comment) == std::string::npos)
        return "a comment that runs to the end of the data ends the tokens (qpdf: a bad token)";
    if (ours.size() == 1 && theirs.size() == 1 && ours[0].kind == 'I' && ours[0].number == 0 &&
        theirs[0].kind == 'W' && (theirs[0].text == "-" || theirs[0].text == "+"))
        return "a sign without digits is the integer 0 (qpdf: a word)";
    if (ours.size() == 1 && theirs.size() == 1 && ours[0].kind == 'N' && theirs[0].kind == 'N') {
        // qpdf writes a zero byte for a # that starts no escape of two hex digits; we keep it.
        std::string kept = ours[0].text;
        // Applies qpdf's replacement to our name and compares again, so a name that also differs
        // elsewhere stays unexplained. For /A#G both sides become /A, a zero byte and G.
        for (char& c : kept)
            c = c == '#' ? '\0' : c;
        if (ours[0].text.find('#') != std::string::npos && kept == theirs[0].text)
            return "a # in a name that starts no two-digit escape is kept as a byte (qpdf: a "
                   "zero byte)";
    }
    // QpdfTokens recorded the length -1 for such an image, so OurTokens read on through its data.
    // What our side holds is therefore arbitrary and is not looked at.
    if (atEnd && !theirs.empty() && theirs[0].kind == 'X' &&
        theirs[0].text == "(inline image without EI)")
        return "the data of an inline image without EI is read on as tokens (qpdf: a bad "
               "token); the inline-image reader, not the lexer, reads image data";
    // An empty rule makes ReportOf write a "U" line, and one such line is enough to fail the test.
    return std::string();
}

struct Disagreement {
    std::string rule;
    std::string detail;
};

// Walks both token lists in step; where they part, the shortest pair of spans after which three
// tokens (or the ends) agree again is one disagreement.
std::vector<Disagreement> Compare(const std::vector<Token>& ours, const std::vector<Token>& theirs,
                                  const std::string& bytes) {
    // For a lone minus sign ours has the integer 0 and qpdf the word "-". Dropping one token from
    // a single side does not line the lists up again, dropping one from each does, so both spans
    // hold one token and Explain can name the rule.
    std::vector<Disagreement> found;
    // One equal token could be chance, as brackets and small numbers repeat often. Three in a row
    // make a false meeting point unlikely.
    constexpr size_t kAgreeAfter = 3;
    // The most tokens dropped from one side. It bounds the search, which is quadratic in this
    // number.
    constexpr size_t kMaxSkew = 12;
    // Running out counts as agreement only when both lists end at the same step. If one ends
    // earlier, the other still has tokens to account for.
    auto agreeFrom = [&](size_t i, size_t j) {
        for (size_t k = 0; k < kAgreeAfter; ++k) {
            const bool oursEnd = i + k >= ours.size();
            const bool theirsEnd = j + k >= theirs.size();
            if (oursEnd || theirsEnd)
                return oursEnd && theirsEnd;
            if (!Same(ours[i + k], theirs[j + k]))
                return false;
        }
        return true;
    };
    size_t i = 0;
    size_t j = 0;
    while (i < ours.size() || j < theirs.size()) {
        if (i < ours.size() && j < theirs.size() && Same(ours[i], theirs[j])) {
            ++i;
            ++j;
            continue;
        }
        // Starts from everything that is left on both sides. If no meeting point is found, the
        // rest becomes one last disagreement and the walk ends.
        size_t di = ours.size() - i;
        size_t dj = theirs.size() - j;
        bool resynced = false;
        // Tries the smallest total of dropped tokens first, and for equal totals the split that
        // drops fewest of ours. Starting at 1 means that something is always dropped, so the outer
        // loop moves on.
        for (size_t skew = 1; skew <= 2 * kMaxSkew && !resynced; ++skew) {
            for (size_t a = 0; a <= skew && !resynced; ++a) {
                const size_t b = skew - a;
                // A span may reach exactly to the end of its list, hence > and not >=.
                if (a > kMaxSkew || b > kMaxSkew || i + a > ours.size() || j + b > theirs.size())
                    continue;
                if (agreeFrom(i + a, j + b)) {
                    di = a;
                    dj = b;
                    resynced = true;
                }
            }
        }
        const std::vector<Token> oursSpan(ours.begin() + long(i), ours.begin() + long(i + di));
        const std::vector<Token> theirsSpan(theirs.begin() + long(j),
                                            theirs.begin() + long(j + dj));
        Disagreement d;
        // The flag is true only when both spans run to the ends of their lists. Two of the rules
        // hold nowhere else.
        d.rule =
            Explain(oursSpan, theirsSpan, i + di >= ours.size() && j + dj >= theirs.size(), bytes);
        char offset[32];
        // The position comes from qpdf's token, since ours carry none. It shows -1 when qpdf's
        // list is already used up.
        std::snprintf(offset, sizeof offset, "@%lld", j < theirs.size() ? theirs[j].offset : -1LL);
        d.detail = std::string(offset) + " ours: " + ShowSpan(ours, i, i + di) +
                   " | qpdf: " + ShowSpan(theirs, j, j + dj);
        found.push_back(d);
        i += di;
        j += dj;
    }
    return found;
}

// The contents of one document, found from its pages through their resources.
class ContentFinder {
public:
    // A page may have several streams that form one content. Forms, patterns and glyphs have one
    // each.
    struct Content {
        std::string label;
        std::vector<GAObject> streams;
    };

    // Does the whole walk, so mContents is complete once the object exists. A document whose Pages
    // entry is no dictionary gives an empty list.
    explicit ContentFinder(const GADoc& doc) {
        const GAObject pages = doc.GetRoot().Get("Pages");
        if (pages.GetType() == GAObjectImp::kDict)
            Node(GADict(pages), GAObject(), 0);
    }

    std::vector<Content> mContents;

private:
    // True only the first time an object is met, judged by identity and not by value. This ends
    // loops in damaged files and makes a form shared by many pages count once.
    bool FirstTime(const GAObject& object) {
        if (!mSeen.insert(object.GetImp()).second)
            return false;
        // Keeps a handle next to the raw pointer in the set, so that an address already seen
        // cannot come to mean another object during the walk.
        mHeld.push_back(object);
        return true;
    }

    // The type is tested before the name is read, because files may hold anything under a key.
    static bool HasName(const GADict& dict, const char* key, const char* value) {
        const GAObject name = dict.Get(key);
        return name.GetType() == GAObjectImp::kName && GAName(name).GetValue() == GBuffer(value);
    }

    // The resources come in by value: each child gets its parent's, and a dictionary of its own
    // replaces them whole, without merging. In a tree whose root alone has Resources, every page
    // below is walked with the root's.
    void Node(const GADict& node, GAObject resources, int32_t depth) {
        if (depth > kMaxDepth || !FirstTime(node))
            return;
        const GAObject own = node.Get("Resources");
        if (own.GetType() == GAObjectImp::kDict)
            resources = own;
        const GAObject kids = node.Get("Kids");
        // Having a Kids array is what marks an inner node. The Type entry is not consulted, so a
        // node that lacks it or has it wrong is still walked.
        if (kids.GetType() == GAObjectImp::kArray) {
            const GAArray array(kids);
            for (int32_t i = 0; i < array.GetCount(); ++i) {
                const GAObject kid = array.Get(i);
                if (kid.GetType() == GAObjectImp::kDict)
                    Node(GADict(kid), resources, depth + 1);
            }
            return;
        }
        Content page;
        // Pages are numbered in the order they are met, and a page without contents uses up its
        // number too.
        page.label = "page " + std::to_string(++mPages);
        const GAObject contents = node.Get("Contents");
        if (contents.GetType() == GAObjectImp::kStream) {
            page.streams.push_back(contents);
        } else if (contents.GetType() == GAObjectImp::kArray) {
            const GAArray array(contents);
            for (int32_t i = 0; i < array.GetCount(); ++i) {
                const GAObject stream = array.Get(i);
                if (stream.GetType() == GAObjectImp::kStream)
                    page.streams.push_back(stream);
            }
        }
        // A page without streams gives no entry, but its resources are still walked, since they
        // may lead to forms and patterns.
        if (!page.streams.empty())
            mContents.push_back(page);
        if (resources.GetType() == GAObjectImp::kDict)
            Resources(GADict(resources), depth + 1);
    }

    // Goes down through forms, patterns and fonts, each of which can bring resources of its own.
    // The depth grows with every step and stops the recursion at kMaxDepth.
    void Resources(const GADict& resources, int32_t depth) {
        if (depth > kMaxDepth || !FirstTime(resources))
            return;
        // Image XObjects are streams too, but their data are samples and not content, so only the
        // subtype Form is taken.
        ForEachValue(resources.Get("XObject"), [&](const GAObject& value) {
            if (value.GetType() == GAObjectImp::kStream &&
                HasName(GAStream(value).GetDict(), "Subtype", "Form"))
                Stream("form", GAStream(value), depth);
        });
        // A shading pattern is a plain dictionary, so being a stream is enough to tell a tiling
        // pattern.
        ForEachValue(resources.Get("Pattern"), [&](const GAObject& value) {
            if (value.GetType() == GAObjectImp::kStream)
                Stream("tiling pattern", GAStream(value), depth);
        });
        ForEachValue(resources.Get("Font"), [&](const GAObject& value) {
            if (value.GetType() != GAObjectImp::kDict || !FirstTime(value))
                return;
            const GADict font(value);
            if (!HasName(font, "Subtype", "Type3"))
                return;
            // Glyphs are added here and not through Stream, because the resources a glyph's
            // operators name are the font's, which are walked once below.
            ForEachValue(font.Get("CharProcs"), [&](const GAObject& glyph) {
                if (glyph.GetType() == GAObjectImp::kStream && FirstTime(glyph))
                    mContents.push_back(
                        {"Type 3 glyph " + std::to_string(glyph.GetObjNum()), {glyph}});
            });
            const GAObject own = font.Get("Resources");
            if (own.GetType() == GAObjectImp::kDict)
                Resources(GADict(own), depth + 1);
        });
    }

    // Used for forms and tiling patterns. One without resources of its own adds nothing more to
    // walk.
    void Stream(const char* kind, const GAStream& stream, int32_t depth) {
        if (!FirstTime(stream))
            return;
        mContents.push_back(
            {std::string(kind) + " " + std::to_string(stream.GetObjNum()), {stream}});
        const GAObject own = stream.GetDict().Get("Resources");
        if (own.GetType() == GAObjectImp::kDict)
            Resources(GADict(own), depth + 1);
    }

    template <class Visit>
    static void ForEachValue(const GAObject& dict, Visit visit) {
        // A missing or mistyped entry gives no visits, which lets the callers pass the result of
        // Get unchecked.
        if (dict.GetType() != GAObjectImp::kDict)
            return;
        // The braces are needed: with parentheses the line would declare a function named entries.
        GADictIterator entries{GADict(dict)};
        GAObject value;
        while (entries.NextValue(value))
            visit(value);
    }

    // Raw pointers serve only to compare identity and are never followed.
    std::set<GAObjectImp*> mSeen;
    std::vector<GAObject> mHeld;
    int32_t mPages = 0;
};

// One file compared; the report has a line "C <contents> <tokens>", one "R <rule>" per explained
// disagreement and one "U <detail>" per unexplained one (the first few per file), or "refused".
std::string ReportOf(const std::string& file) {
    // Each call replaces the alarm before it, so the time runs per file although one worker
    // handles many. The signal's default action ends the process, which also stops a loop that
    // never returns.
    alarm(kSecondsPerFile);
    std::ostringstream report;
    try {
        GADoc doc =
            GADocFactory::GetDefault()->OpenDocument(GPathName(file.c_str()), GBuffer(), false);
        const ContentFinder finder(doc);
        // Holds the streams made from the decoded bytes below, so our lexer reads the very bytes
        // that qpdf's tokenizer is given.
        GADoc scratch = GADocFactory::GetDefault()->NewDocument();
        size_t contents = 0;
        size_t tokens = 0;
        int32_t shown = 0;
        for (const ContentFinder::Content& content : finder.mContents) {
            std::string bytes;
            GTable<GAObject> streams;
            bool read = true;
            for (size_t k = 0; k < content.streams.size() && read; ++k) {
                GBuffer data;
                try {
                    GAStream(content.streams[k]).GetData(data);
                } catch (const GAException&) {
                    read = false;
                }
                // A blank between the streams keeps the last token of one from running into the
                // first of the next for qpdf: "1 0" and "0 rg" become "1 0 0 rg".
                if (k > 0)
                    bytes += ' ';
                bytes += Bytes(data);
                streams.Append(CreateStreamFromBuffer(scratch, data));
            }
            // One stream that cannot be decoded leaves out the whole content, because the tokens
            // on either side of the gap would mean little. The "L" line lets the test count it.
            if (!read) {
                report << "L\n";
                continue;
            }
            ++contents;
            std::vector<long long> inlineLengths;
            std::vector<Token> theirs;
            try {
                // qpdf has to go first: our side needs the lengths of the inline images that this
                // call fills in.
                theirs = QpdfTokens(bytes, inlineLengths);
            } catch (const std::exception& e) {
                // Written as an explained case, so it is counted and printed without failing the
                // test. There is nothing to compare with, and the content is skipped.
                report << "R qpdf's tokenizer gives up on the content (" << e.what() << ")\n";
                continue;
            }
            std::vector<Token> ours;
            try {
                ours = OurTokens(streams, inlineLengths, bytes.size());
            } catch (const GException& e) {
                // An exception from our own lexer is a "U" line and fails the test, in contrast to
                // one from qpdf's tokenizer above.
                report << "U " << content.label << " our lexer threw " << e.GetErrorId() << "\n";
                continue;
            }
            tokens += ours.size();
            for (const Disagreement& d : Compare(ours, theirs, bytes)) {
                if (!d.rule.empty()) {
                    report << "R " << d.rule << "\n";
                } else {
                    report << "U " << content.label << " " << d.detail << "\n";
                    ++shown;
                }
                if (shown > kShownPerFile)
                    break;
            }
        }
        // Written once, after the last content. A file that is refused on the way has no such line
        // and adds nothing to the totals.
        report << "C " << contents << " " << tokens << "\n";
    } catch (const GException& e) {
        // A file that cannot be opened or walked is counted as refused and does not fail the test,
        // which is about the lexer and not about the object layer.
        report << "refused " << e.GetErrorId() << "\n";
    } catch (const std::exception& e) {
        report << "refused " << e.what() << "\n";
    }
    const std::string text = report.str();
    return text;
}

} // namespace

TEST(GOSimpleContentLexerCorpusTest, TokensAgreeWithQpdfsTokenizer) {
    QZV_NEED_CORPUS();
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), true);
    // Narrows the run to files whose name matches, for working on a single one. If none match, the
    // assertion below fails instead of letting an empty run pass.
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    ASSERT_FALSE(files.empty());
    std::vector<corpuschildren::ChildEnd> ends;
    // ReportOf runs in a child process, so nothing but its text comes back. That is why the
    // results travel as lines with a leading letter. The ends are matched to the files by index.
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        files.size(), kParallelChildren, [&](size_t index) { return ReportOf(files[index]); },
        ends));
    // Keyed by the text of the rule, so each class of disagreement adds up over all files and is
    // printed in alphabetical order.
    std::map<std::string, size_t> explained;
    size_t contents = 0;
    size_t tokens = 0;
    size_t refused = 0;
    size_t leftOut = 0;
    size_t unexplained = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        const corpuschildren::ChildEnd& end = ends[f];
        // Checked for each file before its report is read, so a hang or a crash fails the test
        // under the file's name, and the loop goes on to the next file.
        EXPECT_FALSE(end.timedOut) << files[f] << " took too long";
        EXPECT_FALSE(end.crashed) << files[f] << " crashed";
        std::istringstream lines(end.report);
        std::string line;
        while (std::getline(lines, line)) {
            // rfind with position 0 can match only at the start of the line, so it tests for a
            // prefix.
            if (line.rfind("R ", 0) == 0) {
                ++explained[line.substr(2)];
            } else if (line.rfind("U ", 0) == 0) {
                ++unexplained;
                // Each unexplained line fails on its own with the file and the spans. The check at
                // the end then adds the total.
                ADD_FAILURE() << files[f] << ": " << line.substr(2);
            } else if (line.rfind("C ", 0) == 0) {
                size_t c = 0;
                size_t t = 0;
                std::sscanf(line.c_str(), "C %zu %zu", &c, &t);
                contents += c;
                tokens += t;
            } else if (line == "L") {
                ++leftOut;
            } else if (line.rfind("refused", 0) == 0) {
                ++refused;
            }
        }
    }
    std::printf("%zu files (%zu refused by the object layer), %zu contents compared (%zu left out: "
                "a stream the object layer cannot decode), %zu tokens\n",
                files.size(), refused, contents, leftOut, tokens);
    for (const auto& [rule, count] : explained)
        std::printf("%6zu  %s\n", count, rule.c_str());
    // Rules found by Explain may occur any number of times. Only disagreements without one count
    // against the lexer.
    EXPECT_EQ(unexplained, 0u);
    // Over the whole corpus (summed over the corpus shards).
    if (corpusshard::SumOverShards(tokens)) {
        // A lower bound on what was compared: with files refused or contents left out in large
        // numbers, the test would otherwise pass having checked very little.
        EXPECT_GT(tokens, 1000000u);
    }
}

} // namespace gosimplecontentlexercorpustest
