/*
 * Gives texts a copy of their font with an embedded program, either complete or cut down to the
 * glyphs in use. ChangeTextBase is the entry and picks the way from the visitor id and the font
 * type: EmbedCompleteFont finishes at once, while PrepareSubset swaps in a copy and has
 * GatherGlyphs add the text's glyphs to a job for the program. LeaveDocument builds the subsets,
 * so it must run after the last text. Tables keyed by address link the calls until FinishRun
 * empties them. Answers are 0 for nothing done, kChangedMask for success and 1 for a failure to
 * report.
 */
#include "visitors/fontsimages/GOVChangeEmbedFont.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyphIdIterator.h"
#include "fonts/management/GFReport.h"
#include "fonts/management/GFSubsetJob.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeembedfont {

const int32_t kEmbedContentKinds = 83;
const int32_t kEmbedClipTextKind = 26;
const uint32_t kEmbedWorkflowFlags = 0x2000;
const int32_t kEmbedNameMessage = 400125;
const int32_t kFailureCategory = 15;
const int32_t kType3 = 2;
const int32_t kType0 = 3;
const int32_t kNotFoundReason = 4310088;
const int32_t kLicenseReason = 4310089;
const int32_t kCMapReason = 4310090;
const int32_t kUnembedReason = 4310091;
// The font report's code for codes that cannot be read.
const int32_t kCodesNotSplit = 700207;
// The texts of the font type codes 1-5.
const int32_t kTypeTexts[] = {4303008, 4303009, 4303010, 4303011, 4303012};

// By embed type 0-4: the id, and the records for an embedded font, a failure and a failure
// with a reason.
struct EmbedTypeRow {
    int32_t id;
    int32_t embedded;
    int32_t failed;
    int32_t failedWithReason;
};
const EmbedTypeRow kEmbedTypeRows[] = {
    {1034, GOVChangeEmbedFont::kEmbedded1034, GOVChangeEmbedFont::kFailed1034,
     GOVChangeEmbedFont::kFailedReason1034},
    {1036, GOVChangeEmbedFont::kEmbedded1036, GOVChangeEmbedFont::kFailed1036,
     GOVChangeEmbedFont::kFailedReason1036},
    {1039, GOVChangeEmbedFont::kEmbedded1039, GOVChangeEmbedFont::kFailed1034,
     GOVChangeEmbedFont::kFailedReason1034},
    {1038, GOVChangeEmbedFont::kSubsetEmbedded1038, GOVChangeEmbedFont::kFailed1038,
     GOVChangeEmbedFont::kFailedReason1038},
    {3196, GOVChangeEmbedFont::kSubsetEmbedded3196, GOVChangeEmbedFont::kFailed3196,
     GOVChangeEmbedFont::kFailedReason3196},
};

// The records in the order they are made: whether made as failures, and the message.
const std::pair<bool, int32_t> kRecordRows[] = {
    {false, 4301065}, {false, 4301056}, {true, 4301057}, {false, 4301064}, {false, 4301065},
    {false, 4301170}, {true, 4310081},  {true, 4310082}, {true, 4310080},  {true, 4310083},
    {true, 4310086},  {true, 4310087},  {true, 4310085}, {true, 4310084},  {true, 4309569},
};

// Null when no row has the id; ChangeTextBase then leaves the text alone.
const EmbedTypeRow* RowOfId(int32_t id) {
    for (const EmbedTypeRow& row : kEmbedTypeRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

GString NotFoundReason(int32_t fontType) {
    GString reason;
    LookupLocalizedString(kNotFoundReason, reason);
    GString type;
    // Type 1 takes the first entry of the table; a type outside 1 to 5 leaves the inserted text
    // empty.
    if (fontType >= 1 && fontType <= 5)
        LookupLocalizedString(kTypeTexts[fontType - 1], type);
    reason.ReplaceArgs(type);
    return reason;
}

GString ReasonText(int32_t message) {
    GString text;
    LookupLocalizedString(message, text);
    return text;
}

// Two GFFont objects with the same implementation object count as one program. The address
// identifies a program only while that program is alive.
const void* ProgramKey(const GFFont& program) {
    return program.GetImp();
}

// Whether the codes of an embedded subset are bound to its own program.
bool HasProgramBoundEncoding(GOFontResource& font) {
    // Adobe-Identity names no real character collection, so such codes lead to glyphs only by way
    // of the font's own program. The built-in encoding tested for simple fonts below is likewise
    // the program's own.
    if (auto* composite = dynamic_cast<GOType0FontResource*>(&font)) {
        GBuffer registry;
        GBuffer ordering;
        composite->GetCompositeEncoding().GetRegistry(registry);
        composite->GetCompositeEncoding().GetOrdering(ordering);
        return registry == GBuffer("Adobe") && ordering == GBuffer("Identity");
    }
    const GFEncoding* encoding = font.GetEncoding();
    return encoding && encoding->GetName() == GBuffer("BuiltInEncoding");
}

// Holds null when the clone is not a font resource, so callers have to test IsNull before using
// it.
GSharedObject<GOFontResource> CopyOfFont(GOFontResource& font) {
    GOCloneStrategyDeepRes strategy(font.GetPDFObject().GetDoc(), true);
    return GSharedObject<GOFontResource>(
        dynamic_cast<GOFontResource*>(strategy.CloneResource(&font)));
}

} // namespace changeembedfont
} // namespace

GOVChangeEmbedFont::GOVChangeEmbedFont(int32_t embedType, bool reportFailures,
                                       int32_t glyphSetHandling)
    : mReportFailures(reportFailures), mGlyphSetHandling(glyphSetHandling), mRecords() {
    using namespace changeembedfont;
    mStrategy.AddKinds(GOObjectKindSet(kEmbedClipTextKind) | GOObjectKindSet(kEmbedContentKinds));
    // An embed type outside 0 to 4 gives 0 and sets no id here. ChangeTextBase does nothing for an
    // id that matches no row.
    if (const int32_t id = IdOfEmbedType(embedType))
        SetID(id);
    SetFlags(kEmbedWorkflowFlags);
}

// The record pointers of a copy stay null until its own ConfigurationCreated runs, and Report does
// nothing for a null record.
GOVChangeEmbedFont::GOVChangeEmbedFont(const GOVChangeEmbedFont& other)
    : GOVDefaultChange(other), mReportFailures(other.mReportFailures),
      mGlyphSetHandling(other.mGlyphSetHandling), mRecords() {}

GOVChangeEmbedFont::~GOVChangeEmbedFont() = default;

GOVisitorBase* GOVChangeEmbedFont::Clone() const {
    return new GOVChangeEmbedFont(*this);
}

int32_t GOVChangeEmbedFont::IdOfEmbedType(int32_t embedType) {
    return embedType >= 0 && embedType <= 4 ? changeembedfont::kEmbedTypeRows[embedType].id : 0;
}

void GOVChangeEmbedFont::FinishRun() {
    // The tables are keyed by addresses, and the references that keep those addresses in use are
    // released here too. An entry left behind could match an unrelated font in a later run.
    mCompleteReplacements.clear();
    mFailureReasons.clear();
    mEmbeddedPrograms.clear();
    mPendingSubsets.clear();
    mJobs.clear();
    mBuiltSubsets.clear();
    mCompositeSubsets.clear();
    mHeldFonts.clear();
    mSubsetTags.clear();
    GOVDefaultChange::FinishRun();
}

void GOVChangeEmbedFont::GetName(GString& out) const {
    LookupLocalizedString(changeembedfont::kEmbedNameMessage, out);
}

void GOVChangeEmbedFont::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeEmbedFont::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GrRecordConfiguration* GOVChangeEmbedFont::GetConfiguration(int32_t record) const {
    return record >= 0 && record < kRecordCount ? mRecords[record] : nullptr;
}

void GOVChangeEmbedFont::VisitDocument(GODocument* document) {
    GOVDefaultChange::VisitDocument(document);
}

int32_t GOVChangeEmbedFont::EmbedCompleteFont(GOTextBase& textBase, GOFontResource& font,
                                              GString& reason) {
    using namespace changeembedfont;
    if (font.GetFontType() == kType3 || (font.IsEmbedded() && !font.IsSubset()))
        return 0;
    // Several texts can share one font. A copy recorded earlier is reused, and a recorded failure
    // is answered again with its stored reason, without a new attempt.
    const auto known = mCompleteReplacements.find(&font);
    if (known != mCompleteReplacements.end()) {
        if (!known->second.second.IsNull()) {
            textBase.SetFontResource(known->second.second.Get());
            return kChangedMask;
        }
        const auto recorded = mFailureReasons.find(&font);
        if (recorded != mFailureReasons.end())
            reason = recorded->second;
        return FailureAnswer();
    }
    // Keeps the document's font alive while its address is a key; were it freed, a new font at
    // that address would inherit the entry.
    const GSharedObject<GOFontResource> held(&font);
    const auto fail = [&](const GString& why) {
        mCompleteReplacements[&font] = std::make_pair(held, GSharedObject<GOFontResource>());
        if (!why.IsEmpty())
            mFailureReasons[&font] = why;
        reason = why;
        return FailureAnswer();
    };
    int32_t code = 0;
    if (!font.CanEmbed(code))
        return fail(code == 2   ? ReasonText(kLicenseReason)
                    : code == 3 ? ReasonText(kCMapReason)
                                : NotFoundReason(font.GetFontType()));
    // Without the old subset, such codes could lead to other glyphs in the installed program.
    if (font.IsEmbedded() && font.IsSubset() && HasProgramBoundEncoding(font))
        return fail(ReasonText(kUnembedReason));
    GSharedObject<GOFontResource> clone = CopyOfFont(font);
    if (clone.IsNull())
        return fail(GString());
    // Done before the status and the program are read below, so that both describe the copy
    // without its old subset.
    if (clone->IsSubset())
        clone->RemoveEmbeddedFont();
    // An installed font of another family would stand in for the font, not be it.
    if (clone->GetFontStatus() == 4)
        return fail(NotFoundReason(font.GetFontType()));
    // One font file per program: the fonts of one installed program share the stream written
    // for the first of them.
    GFFont program;
    // Without a program there is no key, and the copy then writes a font file of its own that is
    // not shared.
    const void* key =
        clone->GetFontProgram(program) && !program.IsEmpty() ? ProgramKey(program) : nullptr;
    const auto written = key ? mEmbeddedPrograms.find(key) : mEmbeddedPrograms.end();
    if (written != mEmbeddedPrograms.end()) {
        // An invalid stream marks an earlier failed attempt with this program, stored further
        // down; the attempt is not repeated.
        if (!written->second.second.IsValid())
            return fail(GString());
        clone->EmbedFontFile(written->second.second);
        textBase.SetFontResource(clone.Get());
        return kChangedMask;
    }
    GAStream fontFile;
    const bool embedded = clone->EmbedInstalledFont() && clone->GetFontFile(fontFile);
    if (key)
        mEmbeddedPrograms[key] = std::make_pair(program, embedded ? fontFile : GAStream());
    if (!embedded)
        return fail(GString());
    mCompleteReplacements[&font] = std::make_pair(held, clone);
    textBase.SetFontResource(clone.Get());
    return kChangedMask;
}

int32_t GOVChangeEmbedFont::GatherGlyphs(GOTextBase& textBase, GFSubsetJob& job,
                                         GOFontResource& clone, GString& reason) {
    try {
        GFEncoding* encoding = clone.GetEncoding();
        if (!encoding)
            return FailureAnswer();
        GFReport report;
        // The glyphs are gathered even when the codes could not all be rewritten.
        const bool normalized = NormalizeCharCodes(textBase, report);
        if (!normalized) {
            // The last error becomes the reason. The report is then cleared so that errors from
            // AddText do not mix with these.
            const GTable<GLocalizedMessage>& errors = report.GetErrors();
            if (errors.GetCount() > 0)
                reason = errors[errors.GetCount() - 1].GetText();
            report.Clear();
        }
        // Read after the normalising, so that the job collects the codes the text holds now.
        GBuffer codes;
        textBase.GetAllCodes(codes);
        if (!job.AddText(codes, *encoding, &report)) {
            const GTable<GLocalizedMessage>& errors = report.GetErrors();
            if (errors.GetCount() > 0)
                reason = errors[errors.GetCount() - 1].GetText();
            return FailureAnswer();
        }
        // After incomplete normalising the job has the glyphs, but the answer is still a failure,
        // and PrepareSubset leaves the text on its old font.
        return normalized ? kChangedMask : FailureAnswer();
    } catch (const GException& e) {
        reason = e.GetMessageText();
        return FailureAnswer();
    }
}

bool GOVChangeEmbedFont::NormalizeCharCodes(GOTextBase& textBase, GFReport& report) {
    GOFontResource* font = textBase.GetFontResource();
    GFFont program;
    if (!font || !font->GetFontProgram(program) || program.IsEmpty() || !program.IsType1())
        return true;
    GFEncoding* encoding = font->GetEncoding();
    if (!encoding)
        return true;
    GTable<GShortString> split;
    GTable<GShortString> same;
    for (int32_t segment = 0; segment < textBase.GetSegmentCount(); ++segment) {
        GBuffer codes;
        textBase.CopySegmentCodes(segment, codes);
        GBuffer rewritten;
        bool changed = false;
        GFGlyphIdIterator it(split, codes, *encoding);
        if (it.HasFailed()) {
            report.ReportCode(changeembedfont::kCodesNotSplit);
            return false;
        }
        while (it.Next()) {
            const GShortString& code = it.GetCode();
            const GShortString* smallest = &code;
            same.RemoveAll();
            const int32_t glyph = it.GetGlyphIndex();
            // Glyph 0 is the missing-glyph shape, and codes that share it need not mean the same
            // character, so they are left alone. If codes 0x41 and 0x61 both give glyph 5, 0x61
            // becomes 0x41, while 0x41 finds nothing smaller and stays.
            if (glyph > 0 && encoding->GlyphIndexToCodes(glyph, same))
                for (int32_t k = 0; k < same.GetCount(); ++k)
                    if (same[k] < *smallest)
                        smallest = &same[k];
            // Compares addresses: the pointer still refers to the iterator's own code unless a
            // smaller one was found.
            changed = changed || smallest != &code;
            // Has to happen before the next turn empties the table that the pointer may point
            // into.
            rewritten.Append(smallest->Data(), smallest->Length());
        }
        if (changed)
            textBase.SetSegmentCodes(segment, rewritten);
    }
    return true;
}

int32_t GOVChangeEmbedFont::PrepareSubset(GOTextBase& textBase, GOFontResource& font,
                                          GString& reason) {
    using namespace changeembedfont;
    // The pending mark keeps a copy made here from being copied again.
    if (font.GetFontType() == kType3 || font.IsSubset() || font.IsPendingSubset())
        return 0;
    for (const PendingSubset& pending : mPendingSubsets)
        if (pending.initial.Get() == &font) {
            // The job is present, because an entry joins the pending list only after its job was
            // made.
            const int32_t answer =
                GatherGlyphs(textBase, *mJobs[pending.program], *pending.clone, reason);
            // On a failure the text keeps its old font. Codes already rewritten still show the
            // same glyphs there, since the rewriting used that font's encoding.
            if (answer == kChangedMask)
                textBase.SetFontResource(pending.clone.Get());
            return answer;
        }
    GFFont program;
    if (!font.GetFontProgram(program) || program.IsEmpty() || font.GetFontStatus() == 4) {
        if (reason.IsEmpty())
            reason = NotFoundReason(font.GetFontType());
        return FailureAnswer();
    }
    const void* key = ProgramKey(program);
    // There is one job per program, not per font: two fonts with the same program pool their
    // glyphs and end with one subset. The reference stays valid because std::map does not move its
    // elements.
    std::unique_ptr<GFSubsetJob>& job = mJobs[key];
    if (!job) {
        GBuffer name;
        font.GetFontNameBytes(name, true);
        job = std::make_unique<GFSubsetJob>(program, name, false, &mSubsetTags);
    }
    // Under these ids ChangeTextBase sends only composite fonts here. The mark makes it report
    // kCompositeSubset, and the held reference keeps the address in the set from being reused.
    if (GetID() == 1034 || GetID() == 1036 || GetID() == 1039) {
        mCompositeSubsets.insert(&font);
        mHeldFonts.emplace_back(&font);
    }
    GSharedObject<GOFontResource> clone = CopyOfFont(font);
    if (clone.IsNull())
        return FailureAnswer();
    clone->SetPendingSubset(true);
    if (!font.IsEmbedded())
        clone->EmbedFontProgram(program);
    const int32_t answer = GatherGlyphs(textBase, *job, *clone, reason);
    // Only a success puts the copy on the pending list. Otherwise the copy is dropped, and the
    // next text with this font starts with a new one but the same job.
    if (answer != kChangedMask)
        return answer;
    mPendingSubsets.push_back(PendingSubset{GSharedObject<GOFontResource>(&font), clone, key});
    textBase.SetFontResource(clone.Get());
    return kChangedMask;
}

void GOVChangeEmbedFont::UpdateGlyphSet(GODocument& document, GFSubsetJob& job,
                                        GOFontResource& font) {
    int32_t major = 1;
    int32_t minor = 0;
    document.GetPDFVersion(major, minor);
    // 0 always writes the glyph set, 2 always removes it; otherwise PDF 1.x documents keep one.
    const bool write = mGlyphSetHandling == 0 || (mGlyphSetHandling != 2 && major == 1);
    // With handling 1, the registered value, a 1.7 document has the glyph set written, while a 2.0
    // document has an existing CharSet or CIDSet removed.
    if (write) {
        font.UpdateSubsetInfo(job);
        return;
    }
    if (auto* type1 = dynamic_cast<GOType1FontResource*>(&font)) {
        if (type1->HasCharSet())
            type1->RemoveCharSet();
    } else if (auto* composite = dynamic_cast<GOType0FontResource*>(&font)) {
        if (composite->HasCIDSet())
            composite->RemoveCIDSet();
    }
}

void GOVChangeEmbedFont::LeaveDocument(GODocument* document) {
    for (const PendingSubset& pending : mPendingSubsets) {
        GOFontResource& clone = *pending.clone;
        bool built = false;
        try {
            GFSubsetJob* job = mJobs[pending.program].get();
            if (job) {
                const auto existing = mBuiltSubsets.find(pending.program);
                if (existing == mBuiltSubsets.end()) {
                    // The entry is created before the building, with its built flag false. If
                    // EmbedSubset throws, the other copies of this program find the entry, take
                    // neither branch and count as failed without a second attempt.
                    BuiltSubset& entry = mBuiltSubsets[pending.program];
                    built = clone.EmbedSubset(*job);
                    // Read after the building, so that name and stream are those of the finished
                    // subset, which the other copies are then given.
                    clone.GetFontName(entry.name, false);
                    GAStream stream;
                    if (clone.GetFontFile(stream))
                        entry.fontFile = stream;
                    entry.built = built;
                    if (document)
                        UpdateGlyphSet(*document, *job, clone);
                } else if (existing->second.built && existing->second.fontFile.IsValid()) {
                    built =
                        clone.EmbedSubset(*job, existing->second.name, existing->second.fontFile);
                    if (document)
                        UpdateGlyphSet(*document, *job, clone);
                }
            }
        } catch (const GException&) {
            GetExceptionHandler().HandleException();
            built = false;
        }
        // Runs for failed copies too, so that no copy keeps the pending mark once the document is
        // left.
        clone.SetPendingSubset(false);
        clone.ReleaseCaches();
        if (!built && (GetSeverity() != kDoNotLog))
            Report(kSubsetFailed, *pending.initial);
    }
    // The base class comes last, when the pending copies have been dealt with.
    GOVDefaultChange::LeaveDocument(document);
}

void GOVChangeEmbedFont::Report(int32_t record, GOFontResource& font, const GString& reason) {
    GrRecordConfiguration* configuration = GetConfiguration(record);
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    // The instance has to come before its values, because AddValue is given only the configuration
    // and no instance.
    AddInstance(configuration);
    const GName key("FontName");
    if (IsKeyEnabled(configuration, key)) {
        GString name;
        font.GetFontName(name, true);
        AddValue(configuration, key, GrValueRef(new GrValueString(name)));
    }
    // A failure's reason, with the same instance.
    const GName reasonKey("Reason");
    if (!reason.IsEmpty() && IsKeyEnabled(configuration, reasonKey))
        AddValue(configuration, reasonKey, GrValueRef(new GrValueString(reason)));
}

int32_t GOVChangeEmbedFont::ChangeTextBase(GOTextBase* textBase) {
    using namespace changeembedfont;
    GOFontResource* current = textBase ? textBase->GetFontResource() : nullptr;
    const EmbedTypeRow* row = RowOfId(GetID());
    if (!current || !row)
        return 0;
    // Held because SetFontResource may release the text's reference, and the old font is still
    // needed for the records.
    const GSharedObject<GOFontResource> initial(current);
    const bool completeWay = row->id == 1034 || row->id == 1036 || row->id == 1039;
    GString reason;
    const int32_t result = completeWay && initial->GetFontType() != kType0
                               ? EmbedCompleteFont(*textBase, *initial, reason)
                               : PrepareSubset(*textBase, *initial, reason);
    if (result == kChangedMask) {
        const int32_t record = completeWay && mCompositeSubsets.count(initial.Get())
                                   ? kCompositeSubset
                                   : row->embedded;
        // A success names the font the text has now, a failure the font it had before. An answer
        // of 0 reports nothing.
        Report(record, *textBase->GetFontResource());
    } else if (result == 1) {
        if (reason.IsEmpty()) {
            Report(row->failed, *initial);
        } else {
            Report(row->failedWithReason, *initial, reason);
        }
    }
    return result;
}

void GOVChangeEmbedFont::ConfigurationCreated() {
    using namespace changeembedfont;
    // The index into kRecordRows is the Record value, so the rows must keep the enum's order and
    // number.
    for (int32_t i = 0; i < kRecordCount; ++i) {
        mRecords[i] = kRecordRows[i].first
                          ? CreateRecordConfiguration(GetReportMode(), kFailureCategory)
                          : CreateDefaultRecordConfiguration(GetSeverity());
        if (mRecords[i])
            SetRecordMessage(mRecords[i], kRecordRows[i].second);
    }
}

void CreateChangeEmbedFont(GOVisitorRegistration&) {
    // Each embed type becomes a visitor of its own. The arguments turn failure reports on, so that
    // FailureAnswer gives 1, and let the PDF version decide about the glyph set.
    for (int32_t type = 0; type <= 4; ++type)
        Register(new GOVChangeEmbedFont(type, true, 1));
}
