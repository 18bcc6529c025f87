#include "pdf/native/GANativeRepairScanner.h"

#include "core/localization/GLocalizedMessage.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/streams/GInStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GString.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GANativeXRefParser.h"
#include "pdf/native/GAObjectChecker.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/native/GARepairBytes.h"
#include "pdf/native/GARepairScanner.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPDFFile.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAXRefOriginal.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kInvalidObjectContext = 1000300;
constexpr int32_t kInvalidTrailerContext = 1000301;
// Trailers made here are direct parts of no real object: they take the largest number.
constexpr uint32_t kTrailerContainer = GAObjectId::kNumberMask;
// The most bytes of an object stream's header (its number pairs) that are read, of one stream
// and of all streams of a file together.
constexpr int64_t kMaxObjectStreamHeader = 16 * 1048576;
constexpr int64_t kObjectStreamHeaderBudget = 64 * 1048576;
// How often, on average, the checker may look at a byte again. An object without endobj is
// looked into again for the headers inside it; strings nested in strings would otherwise make
// that quadratic.
constexpr int64_t kRecheckFactor = 16;

GAObjectId GANativeRepairScannerMakeId(uint32_t number, uint16_t generation) {
    GAObjectId id;
    id.mRefWord = number & GAObjectId::kNumberMask;
    id.mGeneration = generation;
    return id;
}

void AppendOnce(GTable<int64_t>& list, int64_t value) {
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        if (list[i] == value)
            return;
    }
    list.Append(value);
}

// Working tables of one scan.
struct ScanState {
    GTable<int64_t> mXRefPositions;
    GTable<int64_t> mXRefStreams;
    GTable<int64_t> mDeclaredStreams;
    GDict<int64_t, int64_t> mTrailerOf;
    GDict<int64_t, int64_t> mXRefStmOf;
    int64_t mCurrentTable = -1;
    int64_t mLastTrailer = -1;
    bool mLinearized = false;
};

const GAObjectCheckResult::Value* Captured(const GAObjectCheckResult& result, const char* key) {
    return result.mCaptured.Find(GName(key));
}

bool CapturedInteger(const GAObjectCheckResult& result, const char* key, int64_t& value) {
    const GAObjectCheckResult::Value* captured = Captured(result, key);
    if (!captured || captured->mCode != GAObjectChecker::kInteger)
        return false;
    value = captured->mInteger;
    return true;
}

bool HasType(const GAObjectCheckResult& result, const char* type) {
    const GAObjectCheckResult::Value* captured = Captured(result, "Type");
    return captured && captured->mCode == GAObjectChecker::kName && captured->mName == GName(type);
}

// Reads an unsigned decimal from bytes at pos, skipping white space before it.
bool ReadHeaderNumber(const GBuffer& bytes, int32_t& pos, int64_t& value) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.Data());
    while (pos < bytes.Length() && IsRepairSpace(data[pos]))
        ++pos;
    value = 0;
    int digits = 0;
    while (pos < bytes.Length() && IsRepairDigit(data[pos])) {
        if (++digits > 18)
            return false;
        value = value * 10 + (data[pos++] - '0');
    }
    return digits > 0;
}

} // namespace

GANativeRepairScanner::GANativeRepairScanner(GADocNativeImp* document, GAPDFFile* file)
    : mDocument(document), mFile(file) {
    Scan();
}

GANativeRepairScanner::~GANativeRepairScanner() = default;

void GANativeRepairScanner::Scan() {
    const int64_t headerOffset = mFile->GetHeaderOffset();
    GARepairScanner scanner(mFile);
    GAObjectChecker checker(mFile);
    for (const char* key : {"Length", "Linearized", "Type", "Prev", "XRefStm"})
        checker.AddCapturedKey(GName(key));
    ScanState state;
    int64_t recheckBudget = kRecheckFactor * (mFile->GetSize() + 1048576);

    for (;;) {
        GARepairScanner::Match match;
        const int32_t code = scanner.NextToken(match);
        if (code == GARepairScanner::kEndOfFile)
            break;
        const int64_t position = match.mOffset - headerOffset;
        if (code == GARepairScanner::kXRef) {
            state.mXRefPositions.Append(position);
            state.mCurrentTable = position;
            continue;
        }
        if (code != GARepairScanner::kTrailer && code != GARepairScanner::kObjectHeader)
            continue;
        // Numbers no cross-reference could hold mark no object; the scan passes over them.
        if (code == GARepairScanner::kObjectHeader &&
            (match.mNumber > int64_t(GAObjectId::kNumberMask) || match.mGeneration > 0xFFFF))
            continue;

        const int64_t valueStart = scanner.GetPosition();
        const char* cursor = scanner.GetCursorData();
        const GAObjectCheckResult& result =
            checker.CheckObject(cursor, cursor + scanner.GetCursorBytes(), valueStart);
        const bool isDict = result.mFirstToken == GAObjectChecker::kDictOpen ||
                            result.mFirstToken == GAObjectChecker::kStream;

        if (code == GARepairScanner::kTrailer) {
            // A damaged trailer is reported and kept only as a last choice: another one, or
            // the catalog, may still open the file, and what the parser recovers of it may
            // name the catalog.
            if (result.mFlags & GAObjectCheckResult::kMalformed) {
                GLocalizedMessage note(kInvalidTrailerContext);
                note.AddArgument(GString(static_cast<long long>(match.mOffset)));
                NoteSkipped(note);
                mTrailerCandidates.Append(valueStart - headerOffset);
                continue;
            }
            if (!isDict)
                continue;
            state.mLastTrailer = valueStart - headerOffset;
            mTrailerCandidates.Append(valueStart - headerOffset);
            mTrailerEnds.Set(valueStart - headerOffset, result.mValueEnd - headerOffset);
            if (state.mCurrentTable < 0)
                continue;
            state.mTrailerOf.Set(state.mCurrentTable, valueStart - headerOffset);
            int64_t xrefStm = 0;
            if (CapturedInteger(result, "XRefStm", xrefStm)) {
                state.mXRefStmOf.Set(state.mCurrentTable, xrefStm);
                AppendOnce(state.mDeclaredStreams, xrefStm);
            }
            continue;
        }

        const uint32_t number = static_cast<uint32_t>(match.mNumber);
        const uint16_t generation = static_cast<uint16_t>(match.mGeneration);
        // Only a clean object is skipped, and only forward: the scan always makes progress.
        if (result.mFlags == 0 && result.mObjectEnd > valueStart) {
            scanner.Seek(result.mObjectEnd);
        } else {
            recheckBudget -= checker.GetPosition() - valueStart;
            if (recheckBudget < 0)
                throw GASimpleException(GAException::kParserError);
        }
        const GAObjectId id = GANativeRepairScannerMakeId(number, generation);
        if (result.mFlags & GAObjectCheckResult::kMalformed) {
            // One damaged object does not end the scan. It is reported, and its place is kept
            // only when the file has no other copy of it (the loader then recovers what it
            // can); a copy found earlier is not given up for a damaged one, which may be no
            // more than a header inside some stream's data.
            GLocalizedMessage note(kInvalidObjectContext);
            note.AddArgument(GString(static_cast<long long>(match.mNumber)));
            note.AddArgument(GString(static_cast<long long>(match.mGeneration)));
            note.AddArgument(GString(static_cast<long long>(match.mOffset)));
            NoteSkipped(note);
            if (!mObjects.Find(id))
                mObjects.Set(id, position);
            if (isDict && HasType(result, "Catalog"))
                mCatalogs.Append(id);
            continue;
        }
        mObjects.Set(id, position);
        if (!isDict)
            continue;
        if (HasType(result, "Catalog"))
            mCatalogs.Append(id);
        if (HasType(result, "ObjStm")) {
            const GAObjectCheckResult::Value* length = Captured(result, "Length");
            const bool indirect = length && length->mCode == GAObjectChecker::kReference;
            int64_t stated = -1;
            if (!CapturedInteger(result, "Length", stated) || stated < 0)
                stated = -1;
            mObjectStreams.Append({id, indirect ? result.mObjectEnd : -1, stated});
        }
        if (HasType(result, "XRef")) {
            state.mXRefStreams.Append(position);
            mXRefStreamIds.Append(id);
            state.mTrailerOf.Set(position, position);
            int64_t prev = 0;
            if (CapturedInteger(result, "Prev", prev))
                AppendOnce(state.mDeclaredStreams, prev);
        }
        if (Captured(result, "Linearized"))
            state.mLinearized = true;
    }

    mSections.RemoveAll();
    mStreamPositions.RemoveAll();
    mXRefStreams = state.mXRefStreams;
    if (state.mXRefPositions.GetCount() > 0) {
        GTable<int64_t>& tables = state.mXRefPositions;
        bool usable = !state.mLinearized || tables.GetCount() >= 2;
        if (usable && state.mLinearized) {
            // The first-page section is read before the main one.
            std::swap(tables[0], tables[1]);
        }
        if (state.mXRefStreams.GetCount() != state.mDeclaredStreams.GetCount())
            usable = false;
        if (usable) {
            std::vector<int64_t> declared;
            for (int32_t i = 0; i < state.mDeclaredStreams.GetCount(); ++i)
                declared.push_back(state.mDeclaredStreams[i]);
            std::sort(declared.begin(), declared.end());
            for (size_t k = 0; k < declared.size(); ++k)
                mStreamPositions.Set(declared[k], state.mXRefStreams[static_cast<int32_t>(k)]);
            for (int32_t i = tables.GetCount() - 1; i >= 0; --i) {
                mSections.Append(tables[i]);
                const int64_t* xrefStm = state.mXRefStmOf.Find(tables[i]);
                const int64_t* found = xrefStm ? mStreamPositions.Find(*xrefStm) : nullptr;
                if (found)
                    mSections.Append(*found);
            }
        }
    } else if (state.mXRefStreams.GetCount() > 0) {
        GTable<int64_t>& streams = state.mXRefStreams;
        const bool usable = !state.mLinearized || streams.GetCount() >= 2;
        if (usable) {
            if (state.mLinearized)
                std::swap(streams[0], streams[1]);
            for (int32_t i = streams.GetCount() - 1; i >= 0; --i)
                mSections.Append(streams[i]);
        }
    }

    int64_t preferred = -1;
    if (mSections.GetCount() > 0) {
        const int64_t* trailer = state.mTrailerOf.Find(mSections[0]);
        if (trailer)
            preferred = *trailer;
    } else {
        // Without sections the newest trailer still names the catalog, the document
        // information and, above all, the encryption: dropping it would hand out ciphertext.
        preferred = state.mLastTrailer;
    }
    ChooseTrailer(preferred);
}

void GANativeRepairScanner::NoteSkipped(const GLocalizedMessage& note) {
    ++mSkippedCount;
    if (mDocument)
        mDocument->NoteDamage(note);
}

GANativeRepairScanner::RootState GANativeRepairScanner::GetRootState(const GADict& trailer) const {
    // The value as stored: no table exists yet that a reference could be resolved through.
    auto* dict = dynamic_cast<GADictNativeImp*>(trailer.GetImp());
    if (!dict)
        return kRootNotFound;
    const GName rootKey("Root");
    for (int32_t slot = dict->NextSlot(0); slot >= 0; slot = dict->NextSlot(slot + 1)) {
        if (!(dict->KeyAtSlot(slot) == rootKey))
            continue;
        const GAObjectImp* root = dict->StoredAtSlot(slot);
        if (!root || root->GetType() != GAObjectImp::kReference)
            return kRootNotFound;
        const bool found = mObjects.Find(GANativeRepairScannerMakeId(root->GetObjNum(),
                                                                     root->GetGenNum())) != nullptr;
        return found ? kRootFound : kRootNotFound;
    }
    return kNoRoot;
}

void GANativeRepairScanner::ChooseTrailer(int64_t preferred) {
    // The trailer of the newest section comes first, unless it does not read or its Root names
    // no object the scan found: then the newest trailer of the file whose Root does is taken.
    // (Without any Root the document looks for the catalog itself.) A cross-reference stream's
    // position is no trailer: its dictionary is read with the sections.
    if (preferred >= 0 && ReadTrailerAt(preferred) && GetRootState(mTrailer) != kRootNotFound)
        return;
    if (preferred >= 0 && !mTrailerEnds.Find(preferred))
        return;
    for (int32_t i = mTrailerCandidates.GetCount() - 1; i >= 0; --i) {
        const int64_t candidate = mTrailerCandidates[i];
        if (candidate == preferred)
            continue;
        const GADict kept = mTrailer;
        if (ReadTrailerAt(candidate) && GetRootState(mTrailer) == kRootFound)
            return;
        mTrailer = kept;
    }
}

std::unique_ptr<GAXRefOriginal> GANativeRepairScanner::BuildXRef() {
    if (mSections.GetCount() > 0) {
        try {
            auto table = std::make_unique<GAXRefOriginal>(mFile, -1);
            // A trailer the scan did not find is left to the sections: a cross-reference
            // stream's dictionary is the trailer of its file.
            if (mTrailer.IsValid())
                table->SetTrailer(mTrailer);
            GANativeXRefParser parser(mDocument, *table);
            for (int32_t i = 0; i < mSections.GetCount(); ++i)
                parser.ReadSectionAt(mSections[i]);
            table->RebuildFreeList();
            table->CorrectOffsets(mObjects);
            if (!table->GetTrailer().IsValid())
                table->SetTrailer(GetTrailer());
            return table;
        } catch (const GException&) {
            // Rebuilt from the scanned objects alone below.
        }
    }
    auto table = std::make_unique<GAXRefOriginal>(mFile, -1);
    // A file whose sections are all streams has its trailer in the newest stream's dictionary:
    // without it the Root, the document information and the encryption would be lost.
    GADict streamTrailer = mTrailer.IsValid() ? GADict() : ReadNewestXRefStreamDict();
    const GADict trailer = streamTrailer.IsValid() ? streamTrailer : GetTrailer();
    table->SetTrailer(trailer);
    // Encrypted object streams cannot be read before the security handler exists. The entry is
    // looked at, not resolved: there is no document to resolve it in yet.
    const bool encrypted = trailer.HasKey(GName("Encrypt"));
    AddScannedObjects(*table, !encrypted);
    mEncryptedStreamsTable = encrypted ? table.get() : nullptr;
    // The old cross-reference streams are known as such: their data is never decrypted.
    for (int32_t i = 0; i < mXRefStreamIds.GetCount(); ++i)
        table->AddXRefStream(mXRefStreamIds[i]);
    table->SetHasClassicTable(true);
    table->RebuildFreeList();
    return table;
}

void GANativeRepairScanner::ReadObjectStreamHeaders(GANativeObjectFactory* factory,
                                                    GDict<uint32_t, CompressedObject>& out) {
    int64_t budget = kObjectStreamHeaderBudget;
    // Streams whose headers sit inside other streams' data may overlap: all of them together
    // are read no more often than the checker looks at a byte again.
    int64_t dataBudget = kRecheckFactor * (mFile->GetSize() + 1048576);
    for (int32_t i = 0; i < mObjectStreams.GetCount() && budget > 0; ++i)
        ReadObjectStreamHeader(mObjectStreams[i], factory, out, budget, dataBudget);
}

void GANativeRepairScanner::EnterEncryptedObjectStreams(GANativeObjectFactory& factory,
                                                        GAXRefOriginal& table) {
    if (&table != mEncryptedStreamsTable)
        return;
    mEncryptedStreamsTable = nullptr;
    GDict<uint32_t, CompressedObject> compressed;
    ReadObjectStreamHeaders(&factory, compressed);
    std::vector<std::pair<uint32_t, CompressedObject>> packedObjects;
    for (int32_t i = compressed.Next(0); i >= 0; i = compressed.Next(i + 1))
        packedObjects.emplace_back(compressed.KeyAt(i), compressed.ValueAt(i));
    std::sort(packedObjects.begin(), packedObjects.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, packed] : packedObjects) {
        const GAObjectId id = GANativeRepairScannerMakeId(number, 0);
        const int64_t* plain = mObjects.Find(id);
        if (plain && *plain > packed.mStreamPosition)
            continue;
        // What was read already (the Encrypt dictionary, the object streams, their Lengths)
        // stays what it was read as.
        if (factory.IsLoaded(id) ||
            !mObjects.Find(GANativeRepairScannerMakeId(packed.mStreamNumber, 0)))
            continue;
        table.SetCompressedEntry(number, packed.mStreamNumber);
    }
}

void GANativeRepairScanner::AddScannedObjects(GAXRefOriginal& table, bool withObjectStreams) {
    // Objects stored in object streams are found by reading each stream's header; a plain
    // object of the same number later in the file is the newer one and wins.
    GDict<uint32_t, CompressedObject> compressed;
    if (withObjectStreams)
        ReadObjectStreamHeaders(nullptr, compressed);

    // Entries go in by object number: added in the slot order of another hash table they
    // would crowd the table's probe runs.
    std::vector<std::pair<GAObjectId, int64_t>> objects;
    objects.reserve(static_cast<size_t>(mObjects.Count()));
    for (int32_t i = mObjects.Next(0); i >= 0; i = mObjects.Next(i + 1))
        objects.emplace_back(mObjects.KeyAt(i), mObjects.ValueAt(i));
    std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        return a.first.GetNumber() != b.first.GetNumber()
                   ? a.first.GetNumber() < b.first.GetNumber()
                   : a.first.mGeneration < b.first.mGeneration;
    });
    for (const auto& [id, position] : objects) {
        const CompressedObject* packed = compressed.Find(id.GetNumber());
        if (packed && id.mGeneration == 0 && packed->mStreamPosition > position)
            continue;
        table.AddEntry(id.GetNumber(), id.mGeneration, position, true, false, false);
    }
    std::vector<std::pair<uint32_t, CompressedObject>> packedObjects;
    for (int32_t i = compressed.Next(0); i >= 0; i = compressed.Next(i + 1))
        packedObjects.emplace_back(compressed.KeyAt(i), compressed.ValueAt(i));
    std::sort(packedObjects.begin(), packedObjects.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, packed] : packedObjects) {
        const int64_t* plain = mObjects.Find(GANativeRepairScannerMakeId(number, 0));
        if (plain && *plain > packed.mStreamPosition)
            continue;
        // Compressed entries hold their stream's number, generation 0.
        if (mObjects.Find(GANativeRepairScannerMakeId(packed.mStreamNumber, 0)))
            table.AddEntry(number, 0, packed.mStreamNumber, true, true, false);
    }
}

void GANativeRepairScanner::ReadObjectStreamHeader(const ObjectStreamFound& found,
                                                   GANativeObjectFactory* factory,
                                                   GDict<uint32_t, CompressedObject>& out,
                                                   int64_t& budget, int64_t& dataBudget) {
    const GAObjectId& streamId = found.mId;
    const int64_t* position = mObjects.Find(streamId);
    // Compressed entries name their stream by number, generation 0; number 0 is no object.
    if (!position || streamId.mGeneration != 0 || streamId.GetNumber() == 0)
        return;
    if (factory) {
        // The data reaches the file's end at most, and never beyond what its Length states.
        const int64_t left =
            std::max<int64_t>(0, mFile->GetSize() - mFile->GetHeaderOffset() - *position);
        dataBudget -= found.mLength >= 0 ? std::min(found.mLength, left) : left;
        if (dataBudget < 0)
            return;
    }
    try {
        GAObject object;
        if (factory) {
            object = factory->GetObject(streamId.GetNumber(), 0);
        } else {
            std::unique_ptr<GInStream> input(GetStreamAtObject(streamId.GetNumber(), 0));
            object = ParsePDFObject(*input);
        }
        if (object.GetType() != GAObjectImp::kStream)
            return;
        const GAStream stream(object);
        const GADict dict = stream.GetDict();
        const int64_t count = dict.GetNumber(GName("N")).GetLong();
        const int64_t first = dict.GetNumber(GName("First")).GetLong();
        if (count <= 0 || first <= 0 || first > kMaxObjectStreamHeader)
            return;
        budget -= first;
        if (budget < 0)
            return;
        std::unique_ptr<GInStream> data;
        if (found.mDataStart >= 0 && !factory) {
            // Without a table the Length object cannot be loaded yet; the header is the start
            // of the decoded data, so the data is read on to the file's end instead. Through
            // the factory the Length loads like any object.
            GADocFactory& factory = *GADocFactory::GetDefault();
            GTable<GAFilter> filters;
            factory.GetFilters(dict, filters);
            data.reset(ApplyFilterChain(factory, mFile->NewStreamAt(found.mDataStart), filters));
        } else {
            data.reset(stream.OpenData(true));
        }
        GBuffer header;
        while (header.Length() < first) {
            GBuffer chunk;
            const int32_t got = data->Read(
                chunk, static_cast<int32_t>(std::min<int64_t>(first - header.Length(), 65536)));
            if (got <= 0)
                break;
            header += chunk;
        }
        int32_t pos = 0;
        for (int64_t k = 0; k < count; ++k) {
            int64_t number = 0;
            int64_t offset = 0;
            if (!ReadHeaderNumber(header, pos, number) || !ReadHeaderNumber(header, pos, offset))
                break;
            // An object stream never holds itself or a number no table can hold.
            if (number <= 0 || number > int64_t(GAObjectId::kNumberMask) ||
                uint32_t(number) == streamId.GetNumber())
                continue;
            // The newest stream holding a number wins.
            const CompressedObject* known = out.Find(static_cast<uint32_t>(number));
            if (!known || known->mStreamPosition < *position)
                out.Set(static_cast<uint32_t>(number), {streamId.GetNumber(), *position});
        }
    } catch (const GException&) {
        // An object stream that cannot be read adds nothing.
    }
}

GADict GANativeRepairScanner::ReadNewestXRefStreamDict() {
    const int32_t count = mXRefStreams.GetCount();
    if (count == 0)
        return GADict();
    try {
        const int64_t headerOffset = mFile->GetHeaderOffset();
        std::unique_ptr<GInStream> input(
            mFile->NewStreamAt(headerOffset + mXRefStreams[count - 1]));
        const GAObject object = ParsePDFObject(*input);
        if (object.GetType() != GAObjectImp::kStream)
            return GADict();
        GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object.GetImp());
        if (native)
            native->SetDoc(mDocument);
        return GAStream(object).GetDict();
    } catch (const GException&) {
        return GADict();
    }
}

std::unique_ptr<GInStream> GANativeRepairScanner::GetStreamAtObject(uint32_t number,
                                                                    uint16_t generation) {
    const int64_t position = GetObjectPosition(number, generation);
    const int64_t headerOffset = mFile->GetHeaderOffset();
    return std::unique_ptr<GInStream>(
        mFile->NewStreamAt(headerOffset + (position < 0 ? 0 : position)));
}

GADict GANativeRepairScanner::GetTrailer() {
    if (mTrailer.IsValid())
        return mTrailer;
    auto* empty = new GADictNativeImp(GAObjectId::kDirectBit | kTrailerContainer, 0);
    const GAObject object = GAObject::Attach(empty);
    empty->SetDoc(mDocument);
    return GADict(object);
}

bool GANativeRepairScanner::ReadTrailerAt(int64_t position) {
    try {
        const int64_t headerOffset = mFile->GetHeaderOffset();
        std::unique_ptr<GInStream> input(mFile->NewStreamAt(headerOffset + position));
        // What follows a trailer ("startxref", junk) is no part of it and is not read.
        const int64_t* end = mTrailerEnds.Find(position);
        if (end && *end > position)
            input.reset(new GPartialInStream(input.release(), 0, *end - position));
        const GAObject object = ParsePDFObject(*input);
        if (object.GetType() != GAObjectImp::kDict)
            return false;
        GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object.GetImp());
        if (native) {
            native->SetDoc(mDocument);
            native->SetContainerNumber(GAObjectId::kDirectBit | kTrailerContainer, 0);
        }
        mTrailer = GADict(object);
        return true;
    } catch (const GException&) {
        return false;
    }
}

bool GANativeRepairScanner::GetLastCatalog(GAObjectId& reference) const {
    const int32_t count = mCatalogs.GetCount();
    if (count == 0)
        return false;
    reference = mCatalogs[count - 1];
    return true;
}

int64_t GANativeRepairScanner::GetObjectPosition(uint32_t number, uint16_t generation) const {
    const int64_t* position = mObjects.Find(GANativeRepairScannerMakeId(number, generation));
    return position ? *position : -1;
}
