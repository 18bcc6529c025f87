// Every uncompressed object of the corpus files that qpdf reads, parsed at the offset qpdf lists,
// against qpdf's own reading of the object (signatures made by qpdf_object_signatures.py from
// qpdf's JSON, and here from our objects in the same form).
#include "pdf/native/GAParseContext.h"
#include "tests/FileBytes.h"

#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GAStringNativeImp.h"
#include "pdf/objects/GABoolImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumberImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStreamImp.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>

namespace {

std::string Name(const GBuffer& bytes) {
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes.Data()[i]);
        if (c < 0x21 || c > 0x7E || c == '#')
            return "/?";
    }
    return "/" + GBuffer::ToStdString(bytes);
}

// Identities "n g" of the objects the file's table has, null objects left out: qpdf reads a
// reference to any other object as null, and a dictionary entry whose value is null as absent.
using KnownSet = std::set<std::string>;

bool IsDangling(GAObjectImp* object, const KnownSet& known) {
    return object->GetType() == GAObjectImp::kReference &&
           !known.count(std::to_string(object->GetObjNum()) + " " +
                        std::to_string(object->GetGenNum()));
}

std::string Signature(GAObjectImp* object, const KnownSet& known) {
    char text[64];
    switch (object->GetType()) {
    case GAObjectImp::kNull:
        return "null";
    case GAObjectImp::kBool:
        return object->AsBool()->GetValue() ? "true" : "false";
    case GAObjectImp::kNumber:
        std::snprintf(text, sizeof text, "%.6g", object->AsNumber()->GetReal());
        return text;
    case GAObjectImp::kString:
        return "(s)";
    case GAObjectImp::kName:
        return Name(static_cast<GANameNativeImp*>(object->AsName())->GetBytes());
    case GAObjectImp::kReference:
        return std::to_string(object->GetObjNum()) + " " + std::to_string(object->GetGenNum()) +
               " R";
    case GAObjectImp::kArray: {
        auto* array = static_cast<GAArrayNativeImp*>(object->AsArray());
        std::string out = "[";
        for (int32_t i = 0; i < array->GetCount(); ++i)
            out += (i ? " " : "") + Signature(array->GetStored(i), known);
        return out + "]";
    }
    case GAObjectImp::kDict: {
        auto* dict = static_cast<GADictNativeImp*>(object->AsDict());
        std::vector<std::string> entries;
        for (int32_t slot = dict->NextSlot(0); slot >= 0; slot = dict->NextSlot(slot + 1)) {
            if (!IsDangling(dict->StoredAtSlot(slot), known))
                entries.push_back(Name(dict->KeyAtSlot(slot).Text()) + " " +
                                  Signature(dict->StoredAtSlot(slot), known));
        }
        std::sort(entries.begin(), entries.end());
        std::string out = "<<";
        for (const std::string& entry : entries)
            out += " " + entry;
        return out + " >>";
    }
    case GAObjectImp::kStream:
        return Signature(object->AsStream()->GetDict().GetImp(), known) + " stream";
    }
    return "?";
}

std::vector<std::string> AParseContextCorpusCorpusFiles() {
    std::vector<std::string> files;
    for (const char* sub : {"pdfjs", "qpdf"}) {
        const std::string folder = testtools::CorpusPath(sub);
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            continue;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.substr(name.size() - 4) == ".pdf")
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The object in full: every byte of its names and strings, numbers to the last digit, the
// identity of each part, keys in slot order.
std::string CorpusExactText(GAObjectImp* object) {
    std::string text;
    if (object->GetType() != GAObjectImp::kNull && object->GetType() != GAObjectImp::kReference)
        text = object->IsDirect() ? "d "
                                  : std::to_string(object->GetObjNum()) + "/" +
                                        std::to_string(object->GetGenNum()) + "i ";
    char number[64];
    switch (object->GetType()) {
    case GAObjectImp::kNull:
        return "null";
    case GAObjectImp::kBool:
        return text + (object->AsBool()->GetValue() ? "true" : "false");
    case GAObjectImp::kNumber:
        std::snprintf(number, sizeof number, "%.17g", object->AsNumber()->GetReal());
        return text + number;
    case GAObjectImp::kString: {
        auto* string = static_cast<GAStringNativeImp*>(object->AsString());
        return text + (string->IsWriteAsHex() ? "<" : "(") +
               GBuffer::ToStdString(string->GetStoredBytes()) + ")";
    }
    case GAObjectImp::kName:
        return text + "/" +
               GBuffer::ToStdString(static_cast<GANameNativeImp*>(object->AsName())->GetBytes());
    case GAObjectImp::kReference:
        return std::to_string(object->GetObjNum()) + " " + std::to_string(object->GetGenNum()) +
               " R";
    case GAObjectImp::kArray: {
        auto* array = static_cast<GAArrayNativeImp*>(object->AsArray());
        text += "[";
        for (int32_t i = 0; i < array->GetCount(); ++i)
            text += " " + CorpusExactText(array->GetStored(i));
        return text + " ]";
    }
    case GAObjectImp::kDict: {
        auto* dict = static_cast<GADictNativeImp*>(object->AsDict());
        text += "<<";
        for (int32_t slot = dict->NextSlot(0); slot >= 0; slot = dict->NextSlot(slot + 1))
            text += " /" + GBuffer::ToStdString(dict->KeyAtSlot(slot).Text()) + " " +
                    CorpusExactText(dict->StoredAtSlot(slot));
        return text + " >>";
    }
    case GAObjectImp::kStream:
        return text + CorpusExactText(object->AsStream()->GetDict().GetImp()) + " stream";
    }
    return "?";
}

// Where "N G obj" starts in the bytes, for every "obj" that follows two numbers.
std::vector<int64_t> CorpusHeaderOffsets(const std::string& bytes) {
    std::vector<int64_t> offsets;
    auto isDigit = [&](int64_t i) {
        return i >= 0 && bytes[size_t(i)] >= '0' && bytes[size_t(i)] <= '9';
    };
    auto isSpace = [&](int64_t i) {
        return i >= 0 && (bytes[size_t(i)] == ' ' || bytes[size_t(i)] == '\n' ||
                          bytes[size_t(i)] == '\r' || bytes[size_t(i)] == '\t');
    };
    // Steps i back over white space and the digits of a number before it; false where either
    // is missing.
    auto skipNumberBefore = [&](int64_t& i) {
        if (!isSpace(i))
            return false;
        while (isSpace(i))
            --i;
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            --i;
        return true;
    };
    for (size_t at = bytes.find("obj"); at != std::string::npos; at = bytes.find("obj", at + 3)) {
        int64_t i = int64_t(at) - 1;
        if (skipNumberBefore(i) && skipNumberBefore(i))
            offsets.push_back(i + 1);
    }
    return offsets;
}

// The object parsed at the offset, damage recovered, in full; "throws" and the error when it is
// no object.
std::string CorpusParsedAt(GInStream& whole, int64_t offset) {
    try {
        GPartialInStream input(whole, offset, -1);
        bool damaged = false;
        const GAObject object = ParsePDFObject(input, damaged);
        return CorpusExactText(object.GetImp()) + (damaged ? " damaged" : "");
    } catch (const GException& e) {
        return "throws " + std::to_string(e.GetErrorId());
    }
}
} // namespace

TEST(GAParseContextCorpusTest, ReadsObjectsAsQpdfDoes) {
    QZV_NEED_CORPUS();
    const std::vector<std::string> files = AParseContextCorpusCorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "the corpus at " << testtools::CorpusDir() << " has no PDF files";
    QZV_NEED_TOOLS("qpdf", "python3");
    const std::string script =
        std::string(QZV_SOURCE_DIR) + "/tests/pdf/native/qpdf_object_signatures.py";
    std::string command = "python3 '" + script + "'";
    for (const std::string& path : files)
        command += " '" + path + "'";
    // qpdf's reading of the corpus files is kept in the reference cache, keyed by the script and
    // every file of both folders (whose paths stay in the command line, and in the lines that
    // name the files).
    std::string lines;
    ASSERT_EQ(
        referencecache::Run(command + " 2>/dev/null",
                            {script, testtools::CorpusPath("pdfjs"), testtools::CorpusPath("qpdf")},
                            "qpdf --version", &lines),
        0);
    int64_t objects = 0;
    int64_t agreed = 0;
    int64_t misplaced = 0;
    int32_t filesRead = 0;
    std::vector<std::string> disagreements;
    std::string path;
    // Adopted, so that each object's window shares the bytes instead of copying them.
    std::unique_ptr<GMemoryInStream> whole;
    KnownSet known;
    std::istringstream list(lines);
    std::string line;
    while (std::getline(list, line)) {
        if (line.rfind("FILE ", 0) == 0) {
            path = line.substr(5);
            std::ifstream in(path, std::ios::binary);
            const std::string text = filebytes::ReadStream(in);
            whole.reset(new GMemoryInStream(new GBuffer(text.data(), int32_t(text.size()))));
            ++filesRead;
            continue;
        }
        std::istringstream fields(line);
        if (line.rfind("KNOWN ", 0) == 0) {
            known.clear();
            std::string word;
            fields >> word;
            std::string number;
            std::string generation;
            while (fields >> number >> generation)
                known.insert(number + " " + generation);
            continue;
        }
        int64_t offset = 0;
        int64_t number = 0;
        int64_t generation = 0;
        fields >> offset >> number >> generation;
        std::string expected;
        std::getline(fields, expected);
        expected.erase(0, expected.find_first_not_of(' '));
        std::string ours;
        try {
            GPartialInStream input(*whole, offset, -1);
            const GAObject object = ParsePDFObject(input);
            // A table whose offset names another object (qpdf finds the object otherwise) says
            // nothing about the parser.
            if (object.GetType() != GAObjectImp::kNull &&
                (object->IsDirect() || object.GetObjNum() != uint32_t(number))) {
                ++misplaced;
                continue;
            }
            ours = Signature(object.GetImp(), known);
        } catch (const GException& e) {
            ours = "throws " + std::to_string(e.GetErrorId());
        }
        ++objects;
        if (ours == expected)
            ++agreed;
        else if (disagreements.size() < 20)
            disagreements.push_back(path + " object " + std::to_string(number) + ": ours " +
                                    ours.substr(0, 300) + " / qpdf " + expected.substr(0, 300));
    }
    std::printf("objects of %d corpus files: %lld of %lld agree with qpdf (%lld at offsets of "
                "other objects skipped)\n",
                filesRead, static_cast<long long>(agreed), static_cast<long long>(objects),
                static_cast<long long>(misplaced));
    for (const std::string& d : disagreements)
        std::printf("  %s\n", d.c_str());
    EXPECT_GT(objects, 0);
    EXPECT_EQ(agreed, objects);
}

// Every object of every corpus file, found by its header, parsed on each of the parser's paths
// and on the path before it: the scanner's buffers of names and strings kept and given out again
// against buffers made afresh for each token, short reals divided against the general
// conversion. The same objects, to the last bit of every number, and the same failures.
TEST(GAParseContextCorpusTest, ParsesEveryObjectAsOnThePathsBefore) {
    QZV_NEED_CORPUS();
    const std::vector<std::string> files = AParseContextCorpusCorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "the corpus at " << testtools::CorpusDir() << " has no PDF files";
    const struct {
        const char* name;
        void (*set)(bool);
    } paths[] = {
        {"scanner bytes kept", GAParseContext::SetScannerBytesKept},
        {"short reals divided", GAParseContext::SetShortRealDivided},
    };
    int64_t objects = 0;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        std::ifstream in(path, std::ios::binary);
        const std::string text = filebytes::ReadStream(in);
        GMemoryInStream whole(new GBuffer(text.data(), int32_t(text.size())));
        const std::vector<int64_t> offsets = CorpusHeaderOffsets(text);
        objects += int64_t(offsets.size());
        for (const auto& p : paths) {
            SCOPED_TRACE(p.name);
            int32_t differing = 0;
            for (const int64_t offset : offsets) {
                p.set(false);
                const std::string before = CorpusParsedAt(whole, offset);
                p.set(true);
                const std::string now = CorpusParsedAt(whole, offset);
                if (now != before && ++differing <= 3)
                    ADD_FAILURE() << "offset " << offset << ": " << now.substr(0, 300)
                                  << " / before " << before.substr(0, 300);
            }
            EXPECT_EQ(differing, 0);
        }
    }
    std::printf("%lld objects of %zu corpus files parsed both ways\n",
                static_cast<long long>(objects), files.size());
    EXPECT_GT(objects, 0);
}
