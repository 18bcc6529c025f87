// Hands the input bytes as the entries of a file specification dictionary, once under /F of a
// stream and once as a dictionary of its own, in a file whose folder holds data.bin and a link
// to a file beside the folder, to the file-specification walkers: the counts by kind, the key
// lists and their removal, the associated-file count and removal, the external-stream count and
// the embedding of external data. Whatever the names say, only files inside the document's
// folder may be read: every embedded stream holds the bytes of data.bin or of the document
// itself, never those of the file outside.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"
#include "visitors/document/GAVReplaceObjects.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/structure/GAVChangeExternalStreams.h"
#include "visitors/structure/GAVCheckAssociatedFiles.h"
#include "visitors/structure/GAVCheckExternalStreams.h"
#include "visitors/structure/GAVCheckFileSpecKeys.h"
#include "visitors/structure/GAVCheckFileSpecs.h"
#include "visitors/structure/GAVRemoveAssociatedFiles.h"
#include "visitors/structure/GAVRemoveFilespecKeys.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

const char kInsideBytes[] = "inside data";
const char kOutsideBytes[] = "outside secret";

struct ExternalFileSetup {
    GPathName document;
    std::string documentNative;
};

void WriteNative(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    Check(bool(out));
}

// <scratch>/doc/fuzz.pdf beside data.bin and link.bin, the link leading to <scratch>/outside.bin.
ExternalFileSetup StartExternalFileFuzzing() {
    GPathName scratch = StartDocumentFuzzing("fuzz-externalfilespecs");
    GString native;
    ToLongNativeString(scratch.GetParent(), native);
    const std::string base = GString::ToStdString(native, GUtf8EncodingGet());
    const std::string folder = base + "/doc";
    std::filesystem::create_directories(folder);
    WriteNative(folder + "/data.bin", kInsideBytes);
    WriteNative(base + "/outside.bin", kOutsideBytes);
    std::error_code ignored;
    std::filesystem::create_symlink("../outside.bin", folder + "/link.bin", ignored);
    ExternalFileSetup setup;
    setup.documentNative = folder + "/fuzz.pdf";
    setup.document.SetNativePath(GString::FromStdString(setup.documentNative, GUtf8EncodingGet()));
    return setup;
}

// A file with a catalog whose /Extras holds a stream with the entries under /F and a dictionary
// of the entries, with a cross-reference table that gives the objects' offsets.
std::string FileAround(const std::string& entries) {
    std::string out = "%PDF-1.7\n";
    size_t offsets[6] = {};
    auto object = [&](int number, const std::string& body) {
        offsets[number] = out.size();
        out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    object(1, "<< /Type /Catalog /Pages 2 0 R /Extras [4 0 R 5 0 R] >>");
    object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>");
    object(4, "<< /Length 0 /F << " + entries + " >> >>\nstream\n\nendstream");
    object(5, "<< " + entries + " >>");
    const size_t xref = out.size();
    out += "xref\n0 6\n0000000000 65535 f \n";
    for (int i = 1; i < 6; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[i]);
        out += line;
    }
    out += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

void WalkFileSpecs(const GADoc& doc, const std::string& fileBytes) {
    const GADict root = doc.GetRoot();
    for (int32_t url = 0; url < 3; ++url) {
        for (int32_t embedding = 0; embedding < 4; ++embedding) {
            GAVCheckFileSpecs count(url, embedding);
            RunDeepWalk(count, root);
            // Entries may nest further specifications, and a damaged file may be read with more
            // objects than written.
            Check(count.GetCount() >= 0);
        }
    }
    for (int32_t mode = 0; mode < 3; ++mode) {
        GTable<GString> keys;
        GAVCheckFileSpecKeys check(mode, keys);
        RunDeepWalk(check, root);
        Check(keys.GetCount() <= 3);
    }
    GAVCheckAssociatedFiles associated;
    RunDeepWalk(associated, root);
    Check(associated.GetCount() >= 0);
    GAVCheckExternalStreams external;
    RunDeepWalk(external, root);
    Check(external.GetCount() >= 0);

    GAVChangeExternalStreams change;
    RunDeepWalk(change, root);
    const GAVReplacementMap& pairs = change.GetReplacements();
    Check(pairs.GetCount() <= external.GetCount());
    for (int32_t i = 0; i < pairs.GetCount(); ++i) {
        std::unique_ptr<GInStream> raw(GAStream(pairs.GetNew(i)).OpenData(false));
        GBuffer bytes;
        GBuffer chunk;
        while (raw->Read(chunk, 65536) > 0)
            bytes += chunk;
        const std::string held = GBuffer::ToStdString(bytes);
        Check(held == kInsideBytes || held == fileBytes);
        Check(!GAStream(pairs.GetNew(i)).GetDict().HasKey("F"));
    }
    if (!pairs.IsEmpty()) {
        GAVReplaceObjects replace(pairs);
        RunDeepWalk(replace, root);
    }

    GTable<GString> removed;
    GAVRemoveFilespecKeys remove(removed);
    RunDeepWalk(remove, root);
    GTable<GString> left;
    GAVCheckFileSpecKeys after(1, left);
    RunDeepWalk(after, root);
    Check(left.GetCount() == 0);
    GAVRemoveAssociatedFiles removeAssociated;
    RunDeepWalk(removeAssociated, root);
    GAVCheckAssociatedFiles none;
    RunDeepWalk(none, root);
    Check(none.GetCount() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ExternalFileSetup setup = StartExternalFileFuzzing();
    const std::string fileBytes =
        FileAround(std::string(reinterpret_cast<const char*>(data), size));
    WriteFuzzFile(setup.document, GBuffer(fileBytes.data(), int32_t(fileBytes.size())));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(setup.document, GBuffer(), false);
        try {
            WalkFileSpecs(doc, fileBytes);
        } catch (const GException&) {
            // A refusal of the object layer is a fine answer.
        }
        doc.Close();
    });
    return 0;
}
