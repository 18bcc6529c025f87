/*
 * Loads or takes over a CFF font set, marks what the shown text needs and cuts the set down in
 * place before writing it as a new CFF program. Construction checks the top DICT and starts
 * mTracker; AddGlyphs then adds marks, and CreateSubset prunes and rebuilds the tables from them.
 * The marks number items as they stood before pruning, so the order of the steps matters and a
 * subset is written at most once. Glyphs are renumbered without gaps unless mKeepGlyphIds is set.
 */
#include "fonts/formats/GFSubsetterCFF.h"

#include "core/streams/GInStream.h"
#include "core/streams/GMD4.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fonts/formats/GFCFFCharStringToType2.h"
#include "fonts/formats/GFCFFCharStringTracker.h"
#include "fonts/formats/GFCFFCharsetMap.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFEncodingMap.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFCFFStringUsage.h"
#include "fonts/formats/GFCFFToCFF.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFreeTypeStream.h"
#include "fonts/formats/GFFreeTypeStreamAdapter.h"
#include "fonts/formats/GFReportCFF.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFGlyphIdIterator.h"
#include "fonts/management/GFKinds.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <string>

namespace {

enum : int32_t {
    kTextNotSplit = 700207,
    kNoFace = 700213,
    kCFFNotLoaded = 700214,
    kNoStream = 700215,
    kGFSubsetterCFFCorruptIndex = 700306,
    kNoCFFTable = 700307,
    kGFSubsetterCFFCorruptData = 700313,
    kNotdefNoTopDict = 700320,
    kGFSubsetterCFFCharStringsNotFound = 700321,
    kGFSubsetterCFFCorruptDictIndex = 700323,
    kNameCount = 700331,
    kGFSubsetterCFFTopDictCount = 700332,
    kCIDKeyRemoved = 700333,
    kROSMoved = 700334,
    kNoFDArray = 700335,
    kNoFDSelect = 700336,
};

enum : uint16_t {
    kOpPostScript = 3072 + 21,
};

// The first string id after the standard strings.
constexpr int32_t kFirstCustomSid = 391;
// Subroutine counts at which the Type 2 bias steps up (107, 1131, 32768): a pruned INDEX keeps
// at least this many items so that every call in the kept charstrings still reaches its target.
constexpr int32_t kBiasStep1 = 1240;
constexpr int32_t kBiasStep2 = 33900;
constexpr uint8_t kGFSubsetterCFFEndChar = 14;

// The keys only a CID-keyed font may carry, in the order they are looked for.
constexpr uint16_t kCIDOnlyKeys[] = {3072 + 31, 3072 + 32, 3072 + 33, 3072 + 34,
                                     3072 + 35, 3072 + 36, 3072 + 37, 3072 + 38};

GSmartPtr<GFCFFObject> NewData(const GBuffer& bytes) {
    return GSmartPtr<GFCFFObject>(new GFCFFData(new GBuffer(bytes)));
}

GBuffer EndCharBytes() {
    return GBuffer(&kGFSubsetterCFFEndChar, 1);
}

} // namespace

// Without a font set, or when PrepareTopDict refuses it, mTracker stays null; AddGlyphs and
// IsGlyphIncluded then answer false and CreateSubset returns an empty handle.
GFSubsetterCFF::GFSubsetterCFF(const GFFont& font, std::unique_ptr<GFCFFFontSet> fontSet,
                               GFReport* report)
    : GFSubsetterBase(font), mFontSet(std::move(fontSet)), mIsCID(false), mKeepGlyphIds(false),
      mFromSfnt(false), mNotdefReplaced(false), mSubsetCreated(false) {
    GFReport scratch;
    GFReport& sink = report ? *report : scratch;
    if (mFontSet && PrepareTopDict(sink))
        StartTracking(sink);
}

GFSubsetterCFF::GFSubsetterCFF(const GFFont& font, GFReport* report)
    : GFSubsetterBase(font), mIsCID(false), mKeepGlyphIds(false), mFromSfnt(false),
      mNotdefReplaced(false), mSubsetCreated(false) {
    GFReport scratch;
    GFReport& sink = report ? *report : scratch;
    LoadCFFData(sink);
    if (!mFontSet)
        return;
    if (PrepareTopDict(sink))
        StartTracking(sink);
    AddFSType();
}

GFSubsetterCFF::~GFSubsetterCFF() = default;

GFCFFDict* GFSubsetterCFF::TopDict() const {
    if (!mFontSet || mFontSet->topDicts.GetCount() < 1)
        return nullptr;
    return mFontSet->topDicts.GetDict(0);
}

GFCFFIndex* GFSubsetterCFF::CharStrings() const {
    GFCFFDict* top = TopDict();
    GFCFFObject* value = top ? top->FindValue(kCFFOpCharStrings) : nullptr;
    if (!value || value->GetKind() != CFFObjectKind::Index)
        return nullptr;
    return static_cast<GFCFFIndex*>(value);
}

void GFSubsetterCFF::LoadCFFData(GFReport& report) {
    if (report.HasErrors())
        return;
    GFFontImp* imp = mFont.GetImp();
    FT_Face face = imp ? imp->GetFace() : nullptr;
    if (!face) {
        report.ReportCode(kNoFace);
        return;
    }
    if (!face->stream || face->stream->size == 0) {
        report.ReportCode(kNoStream);
        return;
    }
    GBuffer bytes;
    int32_t selected = 0;
    if (FT_IS_SFNT(face)) {
        // A collection member answers with its own table, whatever the other members hold.
        FT_ULong length = 0;
        // A length beyond the file is a bad table record, not something to allocate for.
        if (FT_Load_Sfnt_Table(face, TTAG_CFF, 0, nullptr, &length) != 0 || length == 0 ||
            length > face->stream->size) {
            report.ReportCode(kNoCFFTable);
            return;
        }
        if (length > FT_ULong(kMaxFontProgramBytes)) {
            report.ReportCode(kCFFNotLoaded);
            return;
        }
        // The call above, with a length of 0 and no buffer, only asked FreeType for the table's
        // size; the next one copies the bytes.
        bytes.SetLength(int32_t(length));
        if (FT_Load_Sfnt_Table(face, TTAG_CFF, 0, reinterpret_cast<FT_Byte*>(bytes.WritableCStr()),
                               &length) != 0) {
            report.ReportCode(kCFFNotLoaded);
            return;
        }
        mFromSfnt = true;
    } else {
        if (face->stream->size > FT_ULong(kMaxFontProgramBytes)) {
            report.ReportCode(kCFFNotLoaded);
            return;
        }
        GFFreeTypeStreamAdapter stream(face->stream, nullptr);
        GBuffer chunk;
        while (stream.Read(chunk, GInStream::kCopyChunkSize) > 0)
            bytes += chunk;
        if (int64_t(bytes.Length()) != int64_t(face->stream->size)) {
            report.ReportCode(kCFFNotLoaded);
            return;
        }
        // A bare CFF may hold several fonts; the face is one of them.
        selected = int32_t(face->face_index & 0xFFFF);
    }
    const uint8_t* start = reinterpret_cast<const uint8_t*>(bytes.Data());
    // selected is the low 16 bits of face_index, as FreeType keeps a named instance in the bits
    // above: 0x10002 gives 2. For an sfnt table it stays 0.
    GFCFFObjectReader reader(start, start + bytes.Length(), true, selected);
    reader.ReadFontSet(mFontSet, &report);
}

// Checks what the later steps take for granted: one name, one top DICT, a CharStrings INDEX and,
// for a CID-keyed font, FDArray and FDSelect values of the right kind. False keeps tracking from
// starting.
bool GFSubsetterCFF::PrepareTopDict(GFReport& report) {
    GFReportCFF cff(&report, mFontSet.get());
    if (mFontSet->names.GetCount() != 1) {
        report.ReportCode(kNameCount);
        return false;
    }
    if (mFontSet->topDicts.GetCount() != 1) {
        report.ReportCode(kGFSubsetterCFFTopDictCount);
        return false;
    }
    GFCFFDict* top = mFontSet->topDicts.GetDict(0);
    const int32_t charStrings = top->FindOperator(kCFFOpCharStrings);
    if (charStrings < 0) {
        report.ReportCode(kGFSubsetterCFFCharStringsNotFound);
        return false;
    }
    GFCFFObject* charStringsValue = top->GetValue(charStrings);
    if (!charStringsValue || charStringsValue->GetKind() != CFFObjectKind::Index) {
        cff.ReportError(charStringsValue, kGFSubsetterCFFCorruptIndex);
        return false;
    }
    mCharsetMap = std::make_unique<GFCFFCharsetMap>(*mFontSet, 0, &report);

    const int32_t ros = top->FindOperator(kCFFOpROS);
    if (ros >= 0) {
        mIsCID = true;
        // ROS has to come first in the top DICT of a CID-keyed font. A misplaced one is moved
        // there with a warning, before FDArray and FDSelect are looked up, because the move shifts
        // entry positions.
        if (ros != 0) {
            cff.ReportWarning(top, kROSMoved);
            top->MoveEntry(ros, 0);
        }
        const int32_t fdArray = top->FindOperator(kCFFOpFDArray);
        if (fdArray < 0) {
            report.ReportCode(kNoFDArray);
            return false;
        }
        GFCFFObject* fdArrayValue = top->GetValue(fdArray);
        if (!fdArrayValue || fdArrayValue->GetKind() != CFFObjectKind::DictIndex) {
            cff.ReportError(fdArrayValue, kGFSubsetterCFFCorruptDictIndex);
            return false;
        }
        const int32_t fdSelect = top->FindOperator(kCFFOpFDSelect);
        if (fdSelect < 0) {
            report.ReportCode(kNoFDSelect);
            return false;
        }
        GFCFFObject* fdSelectValue = top->GetValue(fdSelect);
        if (!fdSelectValue || fdSelectValue->GetKind() != CFFObjectKind::Data) {
            cff.ReportError(fdSelectValue, kGFSubsetterCFFCorruptData);
            return false;
        }
        return true;
    }
    // Without ROS the font is not CID-keyed and these keys do not belong in it. Each position is
    // looked up afresh, since RemoveAt shifts the entries behind it.
    for (const uint16_t key : kCIDOnlyKeys) {
        const int32_t at = top->FindOperator(key);
        if (at < 0)
            continue;
        cff.ReportWarning(top->GetValue(at), kCIDKeyRemoved);
        top->RemoveAt(at);
    }
    return true;
}

// Glyph 0 is tracked before any text arrives, because a CFF font needs a .notdef there. A failure
// reaches the caller through the report, not through a return value.
void GFSubsetterCFF::StartTracking(GFReport& report) {
    mTracker = std::make_unique<GFCFFCharStringTracker>(mFontSet.get());
    TrackNotdef(report);
}

bool GFSubsetterCFF::TrackNotdef(GFReport& report) {
    // What goes wrong with a .notdef is of no interest: it is replaced.
    GFReport own;
    if (mTracker->TrackGlyph(0, &own))
        return true;
    GFReportCFF cff(&report, mFontSet.get());
    if (mFontSet->topDicts.GetCount() != 1) {
        report.ReportCode(kNotdefNoTopDict);
        return false;
    }
    GFCFFDict* top = mFontSet->topDicts.GetDict(0);
    const int32_t at = top->FindOperator(kCFFOpCharStrings);
    if (at < 0) {
        report.ReportCode(kGFSubsetterCFFCharStringsNotFound);
        return false;
    }
    GFCFFObject* value = top->GetValue(at);
    if (!value || value->GetKind() != CFFObjectKind::Index) {
        cff.ReportError(value, kGFSubsetterCFFCorruptIndex);
        return false;
    }
    GFCFFIndex* charStrings = static_cast<GFCFFIndex*>(value);
    const GBuffer endChar = EndCharBytes();
    if (charStrings->GetCount() == 0) {
        GTable<GBuffer> items;
        items.Append(endChar);
        charStrings->SetItems(items);
    } else {
        charStrings->ReplaceItem(0, endChar);
    }
    // Marked by hand because TrackGlyph did not succeed for this glyph; PruneIndex keeps only
    // marked charstrings.
    mTracker->MarkUsed(charStrings, 0);
    mNotdefReplaced = true;
    return true;
}

// Stores the embedding permission bits as PostScript text in the top DICT: bits of 4 give "/FSType
// 4 def" and a newline. Nothing changes when GetFSType answers false.
void GFSubsetterCFF::AddFSType() {
    int32_t bits = 0;
    GFCFFDict* top = TopDict();
    if (!top || !mFont.GetFSType(bits))
        return;
    const std::string text = "/FSType " + std::to_string(bits) + " def\n";
    const GBuffer textBytes(text.data(), int32_t(text.size()));
    GFCFFIndex& strings = mFontSet->strings;
    const int32_t at = top->FindOperator(kOpPostScript);
    if (at >= 0) {
        const GFCFFObject* value = top->GetValue(at);
        int32_t sid = 0;
        // A standard string or one past the String INDEX has nothing to replace: the entry is
        // then treated as absent and pointed at a new string.
        if (value && value->GetKind() == CFFObjectKind::Data &&
            ReadCFFInteger(static_cast<const GFCFFData*>(value)->GetBuffer(), sid) &&
            sid >= kFirstCustomSid && sid - kFirstCustomSid < strings.GetCount()) {
            // Custom ids start at 391, so id 393 is item 2 here. Replacing in place leaves the
            // operand and the other ids valid.
            strings.ReplaceItem(sid - kFirstCustomSid, textBytes);
            return;
        }
    }
    GTable<GBuffer> items;
    strings.GetItems(items);
    // Appending moves no existing id: with 10 strings the new one becomes item 10, id 401.
    const int32_t sid = items.GetCount() + kFirstCustomSid;
    items.Append(textBytes);
    // The DICT is changed only once the strings have taken the new item, so it does not point at
    // an id that was never added.
    if (!strings.SetItems(items))
        return;
    GBuffer operand;
    AppendCFFInteger(operand, sid);
    top->SetOperator(kOpPostScript, NewData(operand), CFFEntryKind::Operands);
}

// Marks the glyphs of one text run. Text that cannot be split marks nothing, but a glyph that
// fails midway leaves the earlier ones of its run marked. Once mSubsetCreated is set, further text
// is refused.
bool GFSubsetterCFF::AddGlyphs(const GBuffer& codes, GFEncoding& encoding, GFReport* report) {
    GFReport scratch;
    GFReport& sink = report ? *report : scratch;
    if (!mTracker || mSubsetCreated)
        return false;
    if (encoding.HasName(GBuffer("GFEncodingSimple"))) {
        const GFEncodingSimple& simple = static_cast<const GFEncodingSimple&>(encoding);
        const GBuffer builtIn("BuiltInEncoding");
        if (simple.GetName() == builtIn || simple.GetBaseEncodingName() == builtIn) {
            // Built once, for the first text in the built-in encoding. Its errors stay in
            // mInternalReport and are merged into the caller's report on that call only; later
            // calls fail on the stored errors. RebuildEncoding also depends on this map.
            if (!mEncodingMap) {
                mEncodingMap = std::make_unique<GFCFFEncodingMap>(*mFontSet, 0, &mInternalReport);
                sink.Merge(mInternalReport);
            }
            if (mInternalReport.HasErrors())
                return false;
        }
    } else if (encoding.HasName(GBuffer("GFEncodingComposite")) && !mIsCID) {
        // Here the text addresses glyphs by number in a font without CIDs, so renumbering would
        // break it. One such run settles the matter for the whole subset, as nothing resets the
        // flag.
        mKeepGlyphIds = true;
    }

    GTable<GShortString> split;
    GFGlyphIdIterator it(split, codes, encoding);
    // Nothing of a text that cannot be read completely is taken.
    if (it.HasFailed()) {
        sink.ReportCode(kTextNotSplit);
        return false;
    }
    while (it.Next()) {
        int32_t glyph = it.GetGlyphIndex();
        // In a bare CID-keyed CFF the iterator's number is taken as a CID and looked up in the
        // charset, so CID 500 may turn out to be glyph 12. A CID the charset lacks is skipped
        // without failing the run. In an sfnt the number is used as the glyph index directly.
        if (mIsCID && !mFromSfnt) {
            glyph = mCharsetMap->FindGlyph(glyph);
            if (glyph < 0)
                continue;
        }
        // A replaced .notdef is in the subset already; its failed interpretation would only
        // fail the text again.
        if (glyph == 0 && mNotdefReplaced)
            continue;
        if (!mTracker->TrackGlyph(glyph, &sink))
            return false;
    }
    return true;
}

bool GFSubsetterCFF::IsGlyphIncluded(int32_t glyph) {
    if (!mTracker)
        return false;
    return mTracker->GlyphHasNoErrors(glyph) || (glyph == 0 && mNotdefReplaced);
}

// Feeds a fixed prefix and the marked glyph numbers, so neither the font's name nor the order of
// the text runs enters the tag. Without a tracker or CharStrings the prefix stands alone.
void GFSubsetterCFF::AddToDigest(GMD4& digest) {
    digest.Update("GID", 3);
    const GFCFFIndex* charStrings = CharStrings();
    if (!mTracker || !charStrings)
        return;
    GTable<int32_t> used;
    mTracker->GetUsedIndexes(charStrings, used);
    for (int32_t k = 0; k < used.GetCount(); ++k) {
        const uint32_t glyph = uint32_t(used[k]);
        // Shifts put the low byte first whatever the machine's byte order: glyph 258 gives 2, 1,
        // 0, 0.
        const unsigned char bytes[4] = {uint8_t(glyph), uint8_t(glyph >> 8), uint8_t(glyph >> 16),
                                        uint8_t(glyph >> 24)};
        digest.Update(bytes, 4);
    }
}

// Empties out first and fills it only when the writer succeeds, so an empty handle means failure;
// typeTag is set either way. An error already in the caller's report also stops the work.
std::unique_ptr<GInStream>& GFSubsetterCFF::CreateSubset(std::unique_ptr<GInStream>& out,
                                                         const GBuffer& fontName, GName& typeTag,
                                                         GFReport* report) {
    GFReport scratch;
    GFReport& sink = report ? *report : scratch;
    typeTag = GFKinds::FontCFF();
    out.reset();
    if (!mFontSet)
        return out;
    if (mFontSet->names.GetCount() > 0)
        mFontSet->names.ReplaceItem(0, fontName);
    GFCFFIndex* charStrings = CharStrings();
    if (sink.HasErrors() || !mTracker || !charStrings || mSubsetCreated)
        return out;
    // Set before the first table is changed, so that a failed conversion also bars a second run
    // over a pruned set.
    mSubsetCreated = true;
    // Collected before any pruning: the rebuild steps need the original glyph numbers, and
    // PruneSubroutines, which may renumber the charstrings, has to follow them.
    GTable<int32_t> used;
    mTracker->GetUsedIndexes(charStrings, used);
    PruneStrings(sink);
    RebuildEncoding(used);
    RebuildCharset(used);
    if (mIsCID)
        RebuildFDSelect(used);
    PruneSubroutines();
    if (!ConvertToType2(sink))
        return out;
    GFCFFToCFF writer(*mFontSet);
    std::unique_ptr<GInStream> written;
    if (writer.Convert(written, &sink))
        out = std::move(written);
    return out;
}

// A string's id is its position plus 391, so an unused string in the middle is emptied and only an
// unused tail is cut off. With five strings, of which 0 and 2 are used, keep becomes 3, item 1
// turns empty and items 3 and 4 go.
void GFSubsetterCFF::PruneStrings(GFReport& report) {
    GFCFFStringUsage usage(*mFontSet, *mTracker, mCharsetMap.get(), &report);
    GFCFFIndex& strings = mFontSet->strings;
    GTable<GBuffer> items;
    strings.GetItems(items);
    int32_t keep = items.GetCount();
    while (keep > 0 && !usage.IsUsed(keep - 1))
        --keep;
    bool changed = keep != items.GetCount();
    GTable<GBuffer> kept;
    for (int32_t k = 0; k < keep; ++k) {
        if (usage.IsUsed(k) || items[k].Length() == 0) {
            kept.Append(items[k]);
        } else {
            kept.Append(GBuffer());
            changed = true;
        }
    }
    if (changed)
        strings.SetItems(kept);
}

// Writes an Encoding only if some text used the built-in one and its map has no errors; otherwise
// the operator goes, as its table would still follow the old glyph numbers. TopDict() is not null
// here, since CreateSubset found the CharStrings through it.
void GFSubsetterCFF::RebuildEncoding(const GTable<int32_t>& used) {
    GFCFFDict* top = TopDict();
    if (!mEncodingMap || mInternalReport.HasErrors()) {
        top->RemoveOperator(kCFFOpEncoding);
        return;
    }
    GDict<int32_t, CFFEncodingEntry> glyphs;
    for (int32_t k = 0; k < used.GetCount(); ++k) {
        uint8_t code = 0;
        if (!mEncodingMap->GetCode(used[k], code))
            continue;
        CFFEncodingEntry entry;
        entry.code = code;
        entry.sid = mCharsetMap->GetSid(used[k]);
        // Keyed by the glyph's number in the subset: with glyphs 0, 5 and 9 used, glyph 9 is
        // entered under 2, or under 9 when numbers are kept.
        glyphs.Set(mKeepGlyphIds ? used[k] : k, entry);
    }
    GBuffer bytes;
    WriteCFFEncoding(glyphs, bytes);
    top->SetOperator(kCFFOpEncoding, NewData(bytes),
                     bytes.Length() == 1 ? CFFEntryKind::Operands : CFFEntryKind::Offset);
}

// Lists one id per subset glyph in the new order. Kept glyph numbers leave gaps, which get id 0:
// used glyphs 0 and 3 give four entries, the middle two 0.
void GFSubsetterCFF::RebuildCharset(const GTable<int32_t>& used) {
    GTable<int32_t> sids;
    if (mKeepGlyphIds) {
        if (used.GetCount() == 0) {
            sids.Append(0);
        } else {
            // used is ascending: a walk through it marks the used glyphs below the last one.
            const int32_t n = used[used.GetCount() - 1] + 1;
            int32_t next = 0;
            for (int32_t glyph = 0; glyph < n; ++glyph) {
                // next stays inside used because the loop ends at the last used glyph, the one
                // that brings next to the count.
                if (used[next] == glyph) {
                    sids.Append(mCharsetMap->GetSid(glyph));
                    ++next;
                } else {
                    sids.Append(0);
                }
            }
        }
    } else {
        // For a CID-keyed sfnt AddGlyphs took the text's numbers as glyph indexes, so the old
        // index becomes the CID: with glyphs 0, 5 and 9 used, new glyph 2 gets CID 9. Other fonts
        // carry over the id from their charset.
        for (int32_t k = 0; k < used.GetCount(); ++k)
            sids.Append(mIsCID && mFromSfnt ? used[k] : mCharsetMap->GetSid(used[k]));
    }
    for (int32_t k = 0; k < sids.GetCount(); ++k)
        sids[k] = std::max(sids[k], 0);
    const GBuffer bytes = WriteCFFCharset(sids);
    TopDict()->SetOperator(kCFFOpCharset, NewData(bytes),
                           bytes.Length() == 1 ? CFFEntryKind::Operands : CFFEntryKind::Offset);
}

// Runs for CID-keyed fonts, where mKeepGlyphIds is never set, so position k is the new glyph
// number. Pruning does not reorder the FDArray, which keeps the old font DICT numbers valid.
void GFSubsetterCFF::RebuildFDSelect(const GTable<int32_t>& used) {
    GTable<uint8_t> fontDicts;
    for (int32_t k = 0; k < used.GetCount(); ++k) {
        int32_t fontDict = 0;
        if (!mTracker->GetFontDictIndex(used[k], fontDict) || fontDict < 0 || fontDict > 255)
            fontDict = 0;
        fontDicts.Append(uint8_t(fontDict));
    }
    GBuffer bytes;
    GFCFFCharStringProcessor::EncodeFDSelectFormat0(fontDicts, bytes);
    TopDict()->SetOperator(kCFFOpFDSelect, NewData(bytes), CFFEntryKind::Offset);
}

// Global subroutines belong to the font set and not to a DICT, so the walk from the top DICT does
// not reach them and they are pruned separately.
void GFSubsetterCFF::PruneSubroutines() {
    mPruned.clear();
    PruneDict(*TopDict());
    PruneIndex(mFontSet->globalSubrs, false);
}

// Walks from the top DICT into Private and the FDArray's font DICTs, pruning CharStrings and Subrs
// on the way. mPruned stops a shared object from being processed twice.
void GFSubsetterCFF::PruneDict(GFCFFDict& dict) {
    if (!mPruned.insert(&dict).second)
        return;
    // i advances only at the bottom: after a removal the next entry already sits in slot i.
    for (int32_t i = 0; i < dict.GetCount();) {
        const uint16_t op = dict.GetOperator(i);
        GFCFFObject* value = dict.GetValue(i);
        const CFFObjectKind kind = value ? value->GetKind() : CFFObjectKind::Data;
        if ((op == kCFFOpCharStrings || op == kCFFOpSubrs) && value &&
            kind == CFFObjectKind::Index) {
            GFCFFIndex& index = *static_cast<GFCFFIndex*>(value);
            if (mPruned.insert(&index).second)
                PruneIndex(index, op == kCFFOpCharStrings);
            // Tested outside the insert check, so that a second DICT sharing an emptied INDEX
            // drops its entry too.
            if (index.GetCount() == 0) {
                dict.RemoveAt(i);
                continue;
            }
        } else if (op == kCFFOpPrivate && value && kind == CFFObjectKind::Dict) {
            PruneDict(*static_cast<GFCFFDict*>(value));
        } else if (op == kCFFOpFDArray && value && kind == CFFObjectKind::DictIndex) {
            const GFCFFDictIndex& fdArray = *static_cast<GFCFFDictIndex*>(value);
            for (int32_t k = 0; k < fdArray.GetCount(); ++k) {
                if (GFCFFDict* fontDict = fdArray.GetDict(k))
                    PruneDict(*fontDict);
            }
        }
        ++i;
    }
}

// Closes up charstrings when glyph numbers may change: used glyphs 0, 5 and 9 become items 0, 1
// and 2. Otherwise calls or text refer to items by number, so unused ones are blanked in place and
// only the tail is cut.
int32_t GFSubsetterCFF::PruneIndex(GFCFFIndex& index, bool charStrings) {
    GTable<int32_t> used;
    mTracker->GetUsedIndexes(&index, used);
    const int32_t count = index.GetCount();
    if (charStrings && !mKeepGlyphIds) {
        if (used.GetCount() != count)
            index.KeepItems(used);
        return index.GetCount();
    }
    int32_t cut = used.GetCount() == 0 ? 0 : used[used.GetCount() - 1] + 1;
    // A call stores the subroutine's number less a bias chosen by the count. With 2000 items and 5
    // the last one used, cut rises from 6 to 1240 and the bias stays 1131; with 6 items it would
    // be 107 and calls would miss their targets.
    if (!charStrings && cut >= 1) {
        if (count >= kBiasStep2)
            cut = std::max(cut, kBiasStep2);
        else if (count >= kBiasStep1)
            cut = std::max(cut, kBiasStep1);
    }
    GTable<GBuffer> items;
    index.GetItems(items);
    bool changed = cut != count;
    // An unused glyph still needs a charstring that ends properly, hence the lone endchar; an
    // unused subroutine is not called and can be empty.
    const GBuffer filler = charStrings ? EndCharBytes() : GBuffer();
    GTable<GBuffer> kept;
    int32_t next = 0;
    for (int32_t i = 0; i < cut; ++i) {
        if (next < used.GetCount() && used[next] == i) {
            kept.Append(items[i]);
            ++next;
        } else {
            if (!(items[i] == filler))
                changed = true;
            kept.Append(filler);
        }
    }
    if (changed)
        index.SetItems(kept);
    return index.GetCount();
}

// A false result makes CreateSubset return an empty handle, though the font set has been pruned by
// then.
bool GFSubsetterCFF::ConvertToType2(GFReport& report) {
    // Fonts with Type 2 charstrings pass through unchanged.
    GFCFFCharStringToType2 converter(mFontSet.get());
    return converter.ConvertFont(&report, mCheckType2);
}
