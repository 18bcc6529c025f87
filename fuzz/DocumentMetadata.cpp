// Builds a small document from the input: the bytes before the line "%%XMP" are the /Info
// dictionary (any object text), the bytes after it the catalog's XMP packet; the first byte
// holds the options. Every key is read through the model, with Trapped and the metadata
// priority; the document is synchronised tolerantly (which must not fail), perhaps strictly and
// perhaps erased, then saved, and the saved file is read again. Hostile dictionaries and packets
// (references that loop, strings of any encoding, dates that do not parse, arrays where texts
// belong) may only end in the object layer's or the model's exceptions: never a crash, a hang or
// unbounded memory.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOInfoKeys.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Option bits of the first byte.
constexpr uint8_t kKeepAuthorList = 1;
constexpr uint8_t kErase = 2;
constexpr uint8_t kStrictSync = 4;
constexpr uint8_t kNoPacket = 8;
constexpr uint8_t kSetValues = 16;

const std::string kPacketLine = "\n%%XMP\n";

// Catalog, empty page tree, /Info and the packet, with a cross-reference table.
std::string MetadataFuzzFile(const std::string& info, const std::string& packet, bool withPacket) {
    std::vector<std::string> objects = {
        std::string("<< /Type /Catalog /Pages 2 0 R") + (withPacket ? " /Metadata 4 0 R" : "") +
            " >>",
        "<< /Type /Pages /Kids [] /Count 0 >>",
        info,
        "<< /Type /Metadata /Subtype /XML /Length " + std::to_string(packet.size()) +
            " >>\nstream\n" + packet + "\nendstream",
    };
    std::string file = "%PDF-1.7\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        std::string number = std::to_string(offset);
        file += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
            " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

void ReadEveryKey(GODocument& doc) {
    for (const GOInfoKeyRow& row : GetInfoKeyTable()) {
        doc.GetDocumentInfo(row.mKey);
        doc.GetInfoValues(row.mKey);
        doc.GetXMPValues(row.mKey);
        GTable<GString> list;
        doc.GetXMPValueList(row.mKey, list);
    }
    doc.GetTrapped();
    doc.GetInfoTrapped();
    doc.GetXMPTrapped();
    const int32_t priority = doc.GetMetadataPriority();
    Check(priority >= 0 && priority <= 2);
}

template <class Step>
void TryMetadataStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-documentmetadata");
    static const GPathName saved = StartDocumentFuzzing("fuzz-documentmetadata-saved");
    static const bool started = GOLibraryStartup();
    Check(started);
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t cut = rest.find(kPacketLine);
    const std::string info = cut == std::string::npos ? rest : rest.substr(0, cut);
    const std::string packet =
        cut == std::string::npos ? std::string() : rest.substr(cut + kPacketLine.size());
    const std::string file = MetadataFuzzFile(info, packet, (options & kNoPacket) == 0);
    WriteFuzzFile(path, GBuffer(file.data(), int32_t(file.size())));

    bool wasSaved = false;
    // Model documents opened from their paths end their use of the file when they go, which drops
    // the object factory's XMP metadata of the file as well.
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument doc{path};
        ReadEveryKey(doc);
        // Tolerant synchronisation goes on past every value it cannot write.
        doc.SyncInfoAndXMP(true, (options & kKeepAuthorList) != 0);
        ReadEveryKey(doc);
        if ((options & kStrictSync) != 0)
            TryMetadataStep([&] { doc.SynchronizeMetadata((options & kKeepAuthorList) != 0); });
        if ((options & kSetValues) != 0) {
            TryMetadataStep([&] { doc.SetDocumentInfo("Author", doc.GetDocumentInfo("Author")); });
            TryMetadataStep([&] { doc.SetTrapped(doc.GetTrapped()); });
            TryMetadataStep([&] { doc.RemoveXMPValue("Keywords"); });
        }
        if ((options & kErase) != 0) {
            TryMetadataStep([&] { doc.EraseXMPMetadata(); });
            Check(GOObjectFactory::Instance()->GetXMPMetadata(doc.GetPDFDoc(), false, false) ==
                  nullptr);
        }
        doc.SetSavePath(saved);
        doc.Save(nullptr);
        wasSaved = true;
    });
    if (wasSaved) {
        RunOnDocuments([&](GADocNativeFactory&) {
            GODocument again{saved};
            ReadEveryKey(again);
        });
    }
    return 0;
}
