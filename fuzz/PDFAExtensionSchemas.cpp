// Hands the input bytes to the PDF/A extension schema descriptions as an XMP packet, and also as
// the description file: reads the descriptions into records, checks every schema for PDF/A-1
// and PDF/A-2, checks the path of every property against the declared value types (copying
// descriptions from the file into the metadata on the way), and runs every XMP value-type kind
// over every property. Hostile packets may only end in the toolkit's errors or answers of false:
// never a crash, a hang or unbounded memory.
#include "visitors/services/PDFAExtensionSchemas.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "model/resources/GOXMPToolkit.h"
#include "visitors/framework/GotXMPTypeCheck_Alt.h"
#include "visitors/framework/GotXMPTypeCheck_Bag.h"
#include "visitors/framework/GotXMPTypeCheck_Boolean.h"
#include "visitors/framework/GotXMPTypeCheck_Date.h"
#include "visitors/framework/GotXMPTypeCheck_Integer.h"
#include "visitors/framework/GotXMPTypeCheck_LangAlt.h"
#include "visitors/framework/GotXMPTypeCheck_Real.h"
#include "visitors/framework/GotXMPTypeCheck_Seq.h"
#include "visitors/framework/GotXMPTypeCheck_Struct.h"
#include "visitors/framework/GotXMPTypeCheck_Text.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Paths checked per input: the description look-ups walk the whole description file each.
constexpr int32_t kMaxCheckedPaths = 256;

using Check_ = GSharedObject<GotXMPTypeCheck>;

std::vector<Check_> MakeKinds() {
    const Check_ text(new GotXMPTypeCheck_Text);
    const Check_ integer(new GotXMPTypeCheck_Integer);
    GotXMPFieldChecks fields;
    fields[GotXMPFieldKey{GBuffer("http://ns.adobe.com/xap/1.0/sType/Dimensions#"), GBuffer("w")}] =
        Check_(new GotXMPTypeCheck_Real);
    fields[GotXMPFieldKey{GBuffer("http://ns.adobe.com/xap/1.0/sType/ResourceEvent#"),
                          GBuffer("when")}] = Check_(new GotXMPTypeCheck_Date);
    const Check_ structure(new GotXMPTypeCheck_Struct(fields));
    return {text,
            Check_(new GotXMPTypeCheck_Boolean),
            Check_(new GotXMPTypeCheck_Date),
            integer,
            Check_(new GotXMPTypeCheck_Real),
            Check_(new GotXMPTypeCheck_Seq(text)),
            Check_(new GotXMPTypeCheck_Bag(integer)),
            Check_(new GotXMPTypeCheck_Alt(Check_())),
            Check_(new GotXMPTypeCheck_LangAlt),
            structure,
            Check_(new GotXMPTypeCheck_Seq(structure))};
}

GPathName StartExtensionSchemaFuzzing() {
    const GPathName scratch = StartDocumentFuzzing("fuzz-pdfaextensionschemas");
    Check(GOLibraryStartup());
    // The description file is the input itself, written into a folder of the process's own.
    GPathName xml(-2);
    xml.AppendText("xml");
    std::filesystem::create_directories(GString::ToStdString(xml.GetString(), GUtf8EncodingGet()));
    RegisterSpecialFolder(52, xml);
    PDFAExtensionSchemas::StartExtensionSchemas();
    xml.AppendText(PDFAExtensionSchemas::kDescriptionFileName);
    return xml;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName descriptionFile = StartExtensionSchemaFuzzing();
    static const std::vector<Check_> kinds = MakeKinds();
    const GBuffer packet(data, int32_t(size));
    WriteFuzzFile(descriptionFile, packet);
    PDFAExtensionSchemas::LoadSchemaDescriptionFile();

    int32_t errors = 0;
    PDFAExtSchemaTable* table = nullptr;
    try {
        table = PDFAExtensionSchemas::ReadExtensionSchemas(packet, errors);
    } catch (const GException&) {
        // A walk the toolkit refuses.
    }
    PDFAExtensionSchemas::CheckAllSchemas(table, errors, 6);
    PDFAExtensionSchemas::CheckAllSchemas(table, errors, 7);

    GOXMPMetadata metadata(packet);
    PDFAExtSchemaTable described;
    int32_t checked = 0;
    try {
        for (GOXMPPropertyIterator it = metadata.BeginAll(false);
             it != GOXMPPropertyIterator::End() && checked < kMaxCheckedPaths; it.Next()) {
            ++checked;
            const GBuffer path = it.GetPath();
            const GBuffer ns = it.GetNamespace();
            PDFAExtensionSchemas::CheckPropertyPath(table, path, metadata, 6);
            PDFAExtensionSchemas::CheckPropertyPath(table, path, metadata, 7);
            for (const Check_& kind : kinds) {
                try {
                    const int32_t answer = kind->Check(metadata, ns, path);
                    Check(answer >= 0 && answer <= 2);
                } catch (const GOXMPError&) {
                }
            }
        }
    } catch (const GException&) {
    }
    // The copies change the metadata: its paths are gathered first.
    std::vector<std::pair<GBuffer, GBuffer>> paths;
    try {
        for (GOXMPPropertyIterator it = metadata.BeginAll(false);
             it != GOXMPPropertyIterator::End() && int32_t(paths.size()) < kMaxCheckedPaths;
             it.Next())
            paths.emplace_back(it.GetPath(), it.GetValue());
    } catch (const GException&) {
    }
    for (const auto& [path, value] : paths) {
        try {
            PDFAExtensionSchemas::DescribeAndCheckPropertyPath(described, path, value, metadata, 7);
        } catch (const GOXMPError&) {
        } catch (const GException&) {
        }
    }
    try {
        GBuffer written;
        metadata.Serialize(written);
    } catch (const GException&) {
    }
    PDFAExtensionSchemas::DeleteExtensionSchemas(table);
    return 0;
}
