/*
 * Tests a PDF file's bytes and cross-reference data against rules picked by mVersionCode, and
 * reports each kind of fault under its own record configuration. CheckDocument collects the
 * original cross-reference structures of the revisions, runs CheckCrossReferences over them all
 * and then, unless the code is an exchange one, CheckObjects over the last. CheckContent works
 * apart from that and turns the issues noted on a content into reports. ConfigurationCreated makes
 * the configurations, so it has to run before either of them.
 */
#include "visitors/conformance/GOVCheckPDFAFileStructure.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectFactory.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPDFFile.h"
#include "pdf/objects/GAPDFObjectChecker.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkpdfafilestructure {

const int32_t kVersion = 2;
const int32_t kNameMessage = 473546;
const uint32_t kWorkflowFlags = 0;
const int32_t kDocumentKind = 2;
const int32_t kEveryContentKind = 83;
const int32_t kXRefEOLMessage = 4310635;
const int32_t kSpacingMessage = 4310636;
const int32_t kTrailerIDsMessage = 4310637;
const int32_t kObjectCountMessage = 4310638;
const int32_t kObjectFormatMessage = 4310639;
// By content problem code.
const int32_t kContentProblemMessages[] = {4310662, 4310660, 4310661, 4310664, 4310665, 4310663,
                                           4310666, 4310667, 4310668, 4310669, 4310670};
// The conformance values of older records: 0 and 1 the first part, 2 to 4 the second.
const int32_t kFirstPartValue = 1;
// Lies inside the range 2 to 4 that ReadSettings takes as the second part, so a written value
// reads back as the same part.
const int32_t kSecondPartValue = 3;
const GBuffer kVersionKey("Version");
const GName kObjectFormatMessageKey("ObjectFormatMessage");
const GName kObjectLocationKey("ObjectLocation");
const int64_t kPDFA1StringLimit = 65535;
const int64_t kPDFA2StringLimit = 32767;

// Element index of an identifier array as bytes; false when it is missing or no string.
bool IDElement(const GAArray& ids, int32_t index, GBuffer& out) {
    // Tests only the upper bound; the callers pass 0 and 1.
    if (index >= ids.GetCount())
        return false;
    const GAObject element = ids.Get(index);
    if (!element.IsValid() || element.GetType() != GAObjectImp::kString)
        return false;
    GAString(element).GetBytes(out);
    return true;
}

// True only when ID is an array whose first two elements are strings; further elements are
// ignored. On false the outputs may be partly filled, since a good first element is stored before
// the second is tried, so they must not be used then.
bool TrailerIDs(const GADict& trailer, GBuffer& first, GBuffer& second) {
    const GAObject ids = trailer.Get(GName("ID"));
    if (!ids.IsValid() || ids.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray array(ids);
    return IDElement(array, 0, first) && IDElement(array, 1, second);
}

} // namespace checkpdfafilestructure
} // namespace

GOVCheckPDFAFileStructure::GOVCheckPDFAFileStructure(int32_t versionCode)
    : mVersionCode(versionCode), mXRefEOL(nullptr), mSpacing(nullptr), mTrailerIDs(nullptr),
      mObjectCount(nullptr), mObjectFormat(nullptr), mContentProblems() {
    using namespace checkpdfafilestructure;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind) |
                                  GOObjectKindSet(kEveryContentKind));
    SetID(kVisitorID);
    // Declares the Version setting from mVersionCode, which the initializer list has already set.
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

// Copies the rules but not the configurations: the copy starts with null pointers, the whole
// mContentProblems array included, until its own ConfigurationCreated runs.
GOVCheckPDFAFileStructure::GOVCheckPDFAFileStructure(const GOVCheckPDFAFileStructure& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mVersionCode(other.mVersionCode), mXRefEOL(nullptr), mSpacing(nullptr), mTrailerIDs(nullptr),
      mObjectCount(nullptr), mObjectFormat(nullptr), mContentProblems() {}

GOVCheckPDFAFileStructure::~GOVCheckPDFAFileStructure() = default;

GOVisitorBase* GOVCheckPDFAFileStructure::Clone() const {
    return new GOVCheckPDFAFileStructure(*this);
}

int32_t GOVCheckPDFAFileStructure::GetVersion() const {
    return checkpdfafilestructure::kVersion;
}

void GOVCheckPDFAFileStructure::GetName(GString& out) const {
    LookupLocalizedString(checkpdfafilestructure::kNameMessage, out);
}

void GOVCheckPDFAFileStructure::WriteSettings(const GOTaggedRecord& record) const {
    using namespace checkpdfafilestructure;
    // Code 7 is stored as 3 with version 1, code 8 as 8 with version 2. The version tells the
    // reader which meaning the number has, so the two must be written together. A code outside 6
    // to 9 leaves no value behind and reads back as kPDFA1.
    int32_t version = 1;
    if (IsExchangeVersion()) {
        record.WriteLong(kVersionTag, mVersionCode);
        version = 2;
    } else if (mVersionCode == kPDFA1) {
        record.WriteLong(kVersionTag, kFirstPartValue);
    } else if (mVersionCode == kPDFA2) {
        record.WriteLong(kVersionTag, kSecondPartValue);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVCheckPDFAFileStructure::ReadSettings(const GOTaggedRecord& record) {
    // Set first, so that a record without the tag, or with a version other than 1 and 2, ends up
    // as kPDFA1 and does not keep the earlier code.
    mVersionCode = kPDFA1;
    const int32_t version = ReadVersions(record);
    int32_t stored = 0;
    if (record.Has(kVersionTag) && record.ReadLong(kVersionTag, stored)) {
        // In version 1, a stored 3 gives kPDFA2, while 1, 5 or a negative number gives kPDFA1. In
        // version 2 the number is the code itself and is taken without a range test.
        if (version == 1)
            mVersionCode = stored >= 2 && stored <= 4 ? kPDFA2 : kPDFA1;
        else if (version == 2)
            mVersionCode = stored;
    }
    // Keeps the setting equal to the member, so that a later LoadSettings does not bring back the
    // old code.
    PublishValues();
    return true;
}

void GOVCheckPDFAFileStructure::PublishDefaults() {
    DeclareSetting(checkpdfafilestructure::kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersionCode)));
}

void GOVCheckPDFAFileStructure::PublishValues() {
    SetSetting(checkpdfafilestructure::kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersionCode)));
}

void GOVCheckPDFAFileStructure::LoadSettings() {
    const int32_t* code =
        GetValueAs<int32_t>(GetSetting(checkpdfafilestructure::kVersionKey).Get());
    // A setting that is absent or of another type resets the code to kPDFA1; the present member is
    // not kept.
    mVersionCode = code ? *code : kPDFA1;
}

GrRecordConfiguration*
GOVCheckPDFAFileStructure::GetContentProblemConfiguration(int32_t code) const {
    // The bound is inclusive: 10 gives the last entry, 11 and -1 give null.
    return code >= 0 && code <= kLastContentProblem ? mContentProblems[code] : nullptr;
}

// Compares the whole string, so a space before the line end, two line feeds, LF followed by CR, or
// no bytes at all give false.
bool GOVCheckPDFAFileStructure::IsSingleEOL(const GBuffer& bytes) {
    const GBuffer cr("\r");
    const GBuffer lf("\n");
    const GBuffer crlf("\r\n");
    return bytes == cr || bytes == lf || bytes == crlf;
}

bool GOVCheckPDFAFileStructure::HaveSameIDs(const GADict& first, const GADict& second) {
    using namespace checkpdfafilestructure;
    // Covers the key lookups as well as the string loading, so a GException from either becomes a
    // plain false.
    try {
        GBuffer first0;
        GBuffer first1;
        GBuffer second0;
        GBuffer second1;
        // The second trailer read is a linearized file's last one: without ID of its own it
        // leaves the first-page trailer's in force, which it cannot differ from.
        if (first.HasKey(GName("ID")) && !second.HasKey(GName("ID")))
            return true;
        // Has to come after the test above, because TrailerIDs also fails for a missing ID. What
        // is left here is false if the first trailer has no usable pair, even when the second has
        // none either.
        if (!TrailerIDs(first, first0, first1) || !TrailerIDs(second, second0, second1))
            return false;
        // Both identifiers have to match byte for byte; an equal first one with a changed second
        // one counts as different.
        return first0 == second0 && first1 == second1;
    } catch (const GException&) {
        // An identifier that does not load counts as a different one.
        return false;
    }
}

void GOVCheckPDFAFileStructure::Report(GrRecordConfiguration* configuration) {
    AddInstance(configuration);
    SetViolated();
}

// Gathers the results in flags before reporting, so each rule is reported at most once for a
// document, however many revisions break it.
void GOVCheckPDFAFileStructure::CheckCrossReferences(const GTable<GAXRefOriginal*>& structures) {
    bool eolOk = true;
    bool spacingOk = true;
    for (int32_t i = 0; i < structures.GetCount(); ++i) {
        GAXRefOriginal* structure = structures[i];
        // The white space and the subsection headers belong to a classic table, so a structure
        // without one has nothing to test here.
        if (!structure->HasClassicTable())
            continue;
        if (!IsSingleEOL(structure->GetWhitespace()))
            eolOk = false;
        if (!structure->IsSingleSpaceSubsections())
            spacingOk = false;
    }
    bool idsOk = true;
    // The trailers are compared only when there is exactly one structure. With several, or when
    // either trailer is not valid, idsOk stays true and nothing is reported.
    if (structures.GetCount() == 1) {
        const GADict& first = structures[0]->GetTrailer();
        const GADict& second = structures[0]->GetSecondTrailer();
        if (first.IsValid() && second.IsValid())
            idsOk = HaveSameIDs(first, second);
    }
    // The three rules differ in reach: the line end counts for every code, the spacing only for
    // kPDFA1, and the identifiers for every code but 8 and 9.
    if (!eolOk)
        Report(mXRefEOL);
    if (mVersionCode == kPDFA1 && !spacingOk)
        Report(mSpacing);
    if (!IsExchangeVersion() && !idsOk)
        Report(mTrailerIDs);
}

void GOVCheckPDFAFileStructure::CheckObjects(GODocument& document, GAXRefOriginal& structure) {
    using namespace checkpdfafilestructure;
    GTable<GAObjectId> entries;
    structure.GetInUseReferences(entries);
    // The limit itself is allowed: 8388607 entries pass and 8388608 are reported. The count
    // includes objects inside object streams, which the loop below skips, and it is made even when
    // there is no file to read.
    if (entries.GetCount() > kMaxIndirectObjects)
        Report(mObjectCount);
    const GADoc& doc = document.GetPDFDoc();
    GAPDFFile* file = doc.GetPDFFile();
    if (!file)
        return;
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        const GAObjectId& id = entries[i];
        // An object inside an object stream has no syntax of its own to check.
        if (structure.IsCompressed(id))
            continue;
        // A new checker for each object starts at that object's own offset, so findings do not
        // carry over. The string limit has to be set before the check runs.
        GAPDFObjectChecker checker(*file, structure.GetObjectOffset(id));
        // The string limits of the parts' implementation limits: 65,535 bytes for PDF/A-1,
        // 32,767 for PDF/A-2 (content streams are measured by the content reader).
        if (mVersionCode == kPDFA1)
            checker.SetMaxStringBytes(kPDFA1StringLimit);
        else if (mVersionCode == kPDFA2)
            checker.SetMaxStringBytes(kPDFA2StringLimit);
        // The loaded object only decides which check to run and supplies the Length of a stream;
        // the checker is given the file and the offset to work on.
        const GAObject object = doc.GetObject(id.GetNumber());
        if (object.IsValid() && object.GetType() == GAObjectImp::kStream) {
            const GAObject length = GAStream(object).GetDict().Get(GName("Length"));
            // A Length that is no number ends the walk (GAExWrongObjectType).
            checker.CheckStreamObject(GANumber(length).GetLong());
        } else {
            checker.CheckObject();
        }
        // The table belongs to the checker, so it has to be used up before this pass of the loop
        // ends.
        const GTable<GAPDFObjectFinding>& findings = checker.GetFindings();
        for (int32_t f = 0; f < findings.GetCount(); ++f) {
            const GAPDFObjectFinding& finding = findings[f];
            // Message and location are logged as a pair for each finding, so an object with three
            // findings gives three pairs under the same configuration.
            LogStringID(mObjectFormat, kObjectFormatMessageKey, finding.GetMessageID());
            LogString(mObjectFormat, kObjectLocationKey,
                      GString(finding.GetLocation(), GAsciiEncodingGet(), true));
            SetViolated();
            UseUniqueObjectID();
        }
    }
}

void GOVCheckPDFAFileStructure::CheckDocument(GODocument* document) {
    if (!document)
        return;
    GAObjectFactory* factory = document->GetPDFDoc().GetObjectFactory();
    if (!factory)
        return;
    GTable<GAXRef*> revisions;
    // A revision may be null or have no original structure; the loop below drops both kinds, so
    // CheckCrossReferences can use its entries without a null test.
    factory->GetRevisionXRefs(revisions);
    GTable<GAXRefOriginal*> structures;
    for (int32_t i = 0; i < revisions.GetCount(); ++i)
        if (revisions[i] && revisions[i]->GetOriginal())
            structures.Append(revisions[i]->GetOriginal());
    // Also protects the index below: with an empty table, count minus one would be -1.
    if (structures.GetCount() == 0)
        return;
    CheckCrossReferences(structures);
    // For codes 8 and 9 the work ends with the cross-reference rules. For the others only the last
    // structure's objects are walked, not those of each revision.
    if (!IsExchangeVersion())
        CheckObjects(*document, *structures[structures.GetCount() - 1]);
}

void GOVCheckPDFAFileStructure::CheckContent(GOContent* content) {
    // The exchange codes skip the content problems, just as they skip the object walk.
    if (!content || IsExchangeVersion())
        return;
    // Each code is asked once, so one content adds at most one instance per code and eleven in
    // all, however often a problem occurs in it.
    for (int32_t code = 0; code <= kLastContentProblem; ++code) {
        if (!content->HasIssue(code))
            continue;
        AddInstance(mContentProblems[code]);
        SetViolated();
    }
}

void GOVCheckPDFAFileStructure::ConfigurationCreated() {
    using namespace checkpdfafilestructure;
    // Returns null when no configuration could be made and sets the message only on a real one, so
    // the members may still be null afterwards.
    const auto make = [this](int32_t message) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(GetSeverity());
        if (configuration)
            SetRecordMessage(configuration, message);
        return configuration;
    };
    mXRefEOL = make(kXRefEOLMessage);
    mSpacing = make(kSpacingMessage);
    mTrailerIDs = make(kTrailerIDsMessage);
    mObjectCount = make(kObjectCountMessage);
    mObjectFormat = make(kObjectFormatMessage);
    // The message table is indexed by problem code and must hold kLastContentProblem + 1 entries,
    // now eleven. Its order is not numeric: code 0 has 4310662 and code 5 has 4310663. Raising the
    // last code needs a new table entry too.
    for (int32_t code = 0; code <= kLastContentProblem; ++code)
        mContentProblems[code] = make(kContentProblemMessages[code]);
}

void CreateCheckPDFAFileStructure(GOVisitorRegistration&) {
    // One prototype serves all the codes; the others arrive through a stored record or the Version
    // setting.
    Register(new GOVCheckPDFAFileStructure(GOVCheckPDFAFileStructure::kPDFA1));
}
