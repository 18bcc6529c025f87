// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// key-phrase selection: the version check, the identity header and the two settings. Reading may
// end only with the errors of malformed header data. What the select read is written into a new
// document and must read back to the same record; its name and description are built.
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/textedit/GtxModule.h"
#include "visitors/textedit/GtxSelectFindText.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kKeyPhraseRecordMaxInput = 1 << 16;

bool KeyPhraseSameRecord(const GOVisitorBase& a, const GOVisitorBase& b) {
    return WritesSameTags(a, b, 3);
}

void KeyPhraseJudge(const GOVisitorBase& read) {
    GString text;
    read.GetName(text);
    read.GetDescription(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    static const bool started = GOLibraryStartup() && GtxModuleStart();
    Check(started);
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kKeyPhraseRecordMaxInput, object))
        return 0;
    GtxSelectFindText select;
    ReadAndRoundTripVisitor(select, GADict(object), KeyPhraseSameRecord, KeyPhraseJudge);
    return 0;
}
