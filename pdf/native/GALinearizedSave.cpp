#include "pdf/native/GALinearizedSave.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GDeleteFileGuard.h"
#include "core/files/GFileInStream.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GBufferedOutStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/filters/GFlateEncode.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GALinearizationSection.h"
#include "pdf/native/GALinearizer.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/native/GANativeXRefWriter.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Entry = GANativeXRefWriter::Entry;
using RenumberTable = GAObjectNativeImp::RenumberTable;

// Sections in the order they are numbered and written.
constexpr int32_t kBackSections[] = {GALinearizer::kOtherPagesSection, GALinearizer::kSharedSection,
                                     GALinearizer::kOtherObjectsSection};
constexpr int32_t kFrontSections[] = {GALinearizer::kDocumentSection,
                                      GALinearizer::kFirstPageSection};
// Index of the bound that ends the first-page section.
constexpr int32_t kFirstPageEndBound = GALinearizer::kOtherPagesSection - 4;
constexpr int32_t kWriteChunk = 65536;
constexpr int32_t kTempBufferSize = 1 << 20;
// Reserves only grow and each pass that repeats grows one; the lengths they chase are bounded,
// so this is never reached by a sound layout.
constexpr int32_t kMaxPasses = 200;

GBuffer Decimal(int64_t value) {
    return GBuffer(static_cast<long long>(value));
}

int32_t DecimalLength(int64_t value) {
    return Decimal(value).Length();
}

GAObjectNativeImp* NativeOf(const GAObject& object) {
    GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object.GetImp());
    if (!native)
        throw GSimpleException(GException::kGeneral);
    return native;
}

int64_t WriteFrameHead(GOutStream& out, uint32_t number) {
    GBuffer head("\r");
    head += Decimal(number);
    head += " 0 obj";
    return out.Write(head);
}

GANumber NumberObject(const GADoc& doc, int64_t value) {
    return GANumber(doc, static_cast<double>(value), GAObjectImp::kCreateDirect);
}

// Object numbers of one save. Sections 7 to 9 come first (with object streams: their directly
// stored objects and streams, the main cross-reference stream, their packed objects), then the
// linearization dictionary, sections 4 and 6 (directly stored objects and streams, with object
// streams then the first-page cross-reference stream and the hint stream, then the packed
// objects), without object streams the hint stream last.
struct Numbers {
    uint32_t mMainStream = 0;
    uint32_t mDictionary = 0;
    uint32_t mFirstPageStream = 0;
    uint32_t mHint = 0;
    uint32_t mSize = 0;
    // The first number that follows the document-level section's directly stored objects.
    uint32_t mAfterDocumentLevel = 0;
};

// Everything one save pass lays out before the objects.
struct Layout {
    int64_t mDictionaryReserve = 0; // w
    int64_t mXRefReserve = 0;       // X
    int64_t mXRefSlack = 0;         // s_x
    int64_t mHintLength = 0;        // Hl
    // s_h: stays 0, as each pass writes the very hint stream bytes it measured.
    int64_t mHintSlack = 0;
    // Bytes added to w after a final dictionary did not fit.
    int64_t mDictionaryGrowth = 0;

    int64_t XRefRegion() const { return mXRefReserve + mXRefSlack; }
    int64_t HintRegion() const { return mHintLength + mHintSlack; }
};

class LinearizedWriter {
public:
    LinearizedWriter(GALinearizer& linearizer, GOutStream& out, int64_t headerLength,
                     GASaveInfoTable& table)
        : mLinearizer(linearizer), mOut(out), mHeaderLength(headerLength), mTable(table),
          mDoc(linearizer.GetDoc()) {}

    void Run(int32_t firstPageIndex);

private:
    void NumberSections();
    void WriteTempFile(const GPathName& path);
    // One pass; false when a reserve was too small and has grown (offsets are then as before).
    // A pass that fits leaves every offset final and the three parts ready.
    bool Pass();
    void Shift(int64_t delta);
    int64_t MeasureHint(int64_t base, GBuffer& framed);
    void FillEntries(std::vector<Entry>& entries, bool front) const;
    int64_t WriteFirstPageSection(GOutStream& out, int64_t p);
    int64_t WriteTail(GOutStream& out, int64_t p, int64_t& t);
    GADict MakeDictionary() const;

    GALinearizer& mLinearizer;
    GOutStream& mOut;
    const int64_t mHeaderLength;
    GASaveInfoTable& mTable;
    GADoc mDoc;
    bool mStreams = false;
    Numbers mNumbers;
    RenumberTable mRenumber;
    GTable<GAObject> mMadeStreams;
    int64_t mBounds[GALinearizer::kBoundCount] = {};
    int64_t mObjectBytes = 0; // B
    Layout mLayout;
    GBuffer mDictionaryPart;
    GBuffer mFirstPagePart;
    GBuffer mTailPart;
};

void LinearizedWriter::NumberSections() {
    GALinearizationSection::Counts back;
    GALinearizationSection::Counts front;
    for (int32_t id : kBackSections)
        back = GALinearizationSection::AddCounts(back, mLinearizer.GetSection(id).SumCounts());
    for (int32_t id : kFrontSections)
        front = GALinearizationSection::AddCounts(front, mLinearizer.GetSection(id).SumCounts());
    mStreams = back.mCompressed > 0 || front.mCompressed > 0;

    GDict<GAObjectId, GAObjectId> idMap;
    const uint32_t backDirect = static_cast<uint32_t>(back.mPlain + back.mObjectStreams);
    uint32_t plain = 1;
    uint32_t compressed = mStreams ? backDirect + 2 : 0;
    for (int32_t id : kBackSections)
        mLinearizer.GetSection(id).NumberObjects(plain, compressed, mTable, idMap, mMadeStreams);
    if (plain != backDirect + 1)
        throw GSimpleException(GException::kGeneral);
    if (mStreams) {
        mNumbers.mMainStream = plain;
        mNumbers.mDictionary = compressed;
    } else {
        mNumbers.mDictionary = plain;
    }

    // With object streams the hint stream takes the number after the first-page stream, before
    // the compressed objects: readers take a directly stored object listed after a compressed
    // one in a cross-reference stream for a layout fault.
    const uint32_t frontDirect = static_cast<uint32_t>(front.mPlain + front.mObjectStreams);
    plain = mNumbers.mDictionary + 1;
    compressed = mStreams ? mNumbers.mDictionary + frontDirect + 3 : 0;
    const uint32_t firstFront = plain;
    mLinearizer.GetSection(GALinearizer::kDocumentSection)
        .NumberObjects(plain, compressed, mTable, idMap, mMadeStreams);
    mNumbers.mAfterDocumentLevel = plain;
    mLinearizer.GetSection(GALinearizer::kFirstPageSection)
        .NumberObjects(plain, compressed, mTable, idMap, mMadeStreams);
    if (plain != firstFront + frontDirect)
        throw GSimpleException(GException::kGeneral);
    if (mStreams) {
        mNumbers.mFirstPageStream = plain;
        mNumbers.mHint = plain + 1;
        mNumbers.mSize = compressed;
    } else {
        mNumbers.mHint = plain;
        mNumbers.mSize = plain + 1;
    }

    GALinearizer::RedirectMerged(mTable, idMap);
    for (GASaveInfoTable::Iteration it(mTable); it.Next();)
        mRenumber.Set(it.GetId(), it.GetInfo().mNewId);
}

void LinearizedWriter::WriteTempFile(const GPathName& path) {
    GFileOutStream file(path, 1);
    int64_t position = 0;
    {
        GBufferedOutStreamDecorator buffered(file, kTempBufferSize);
        int32_t bound = 0;
        for (int32_t id = GALinearizer::kFirstWrittenSection; id < GALinearizer::kSectionCount;
             ++id) {
            mBounds[bound++] = position;
            position = mLinearizer.GetSection(id).WriteSection(buffered, position, mTable);
        }
        mBounds[bound] = position;
        buffered.Flush();
    }
    file.Close();
    mObjectBytes = position;
}

void LinearizedWriter::Shift(int64_t delta) {
    GALinearizer::ShiftOffsets(mTable, delta);
    for (int32_t i = 0; i < GALinearizer::kBoundCount; ++i)
        mLinearizer.SetBound(i, mLinearizer.GetBound(i) + delta);
}

// The hint stream object as written, its tables built with every location counted from base.
int64_t LinearizedWriter::MeasureHint(int64_t base, GBuffer& framed) {
    GBuffer data;
    const GADict hintDict(mDoc, GAObjectImp::kCreateDirect);
    Shift(base);
    try {
        GADict dict = hintDict;
        mLinearizer.BuildHintStream(mTable, data, dict);
    } catch (...) {
        Shift(-base);
        throw;
    }
    Shift(-base);

    GBuffer encoded;
    {
        GMemoryInStream source(data);
        GFlateEncode deflated(source, GFlateEncode::kDefaultLevel);
        GBuffer piece;
        while (deflated.Read(piece, kWriteChunk) > 0)
            encoded += piece;
    }
    // Readers decrypt every stream of an encrypted file but the cross-reference streams, the hint
    // stream included; unencrypted hint data would read as noise there.
    GANativeObjectFactory* factory = mLinearizer.GetFactory();
    GAStandardSecurityHandler* handler = factory->GetSaveSecurityHandlerFor(nullptr);
    if (handler && factory->GetTrailer().HasKey("Encrypt")) {
        GBuffer sealed;
        {
            std::unique_ptr<GInStream> cipher(
                handler->EncryptStream(new GMemoryInStream(encoded), mNumbers.mHint, 0));
            GBuffer piece;
            while (cipher->Read(piece, kWriteChunk) > 0)
                sealed += piece;
        }
        encoded = sealed;
    }
    hintDict.Put("Filter", GAName(mDoc, GBuffer("FlateDecode"), GAObjectImp::kCreateDirect));
    hintDict.Put("Length", NumberObject(mDoc, encoded.Length()));

    framed.SetLength(0);
    GMemoryOutStream out(&framed);
    int64_t written = WriteFrameHead(out, mNumbers.mHint);
    written += NativeOf(hintDict)->WriteBody(out, nullptr);
    written += out.Write(GBuffer("\rstream\n"));
    written += out.Write(encoded);
    written += out.Write(GBuffer("\rendstream\rendobj"));
    return written;
}

// Cross-reference entries of the first-page section (front) or of the main section.
void LinearizedWriter::FillEntries(std::vector<Entry>& entries, bool front) const {
    const uint32_t end = front ? mNumbers.mSize : mNumbers.mDictionary;
    entries.assign(end, GANativeXRefWriter::kAbsent);
    if (!front)
        entries[0] = Entry{GANativeXRefWriter::kPresent, 65535, 0};
    for (GASaveInfoTable::Iteration it(mTable); it.Next();) {
        const GASaveInfo& info = it.GetInfo();
        if (info.mMerged)
            continue;
        const bool inFront = info.mSection == GALinearizer::kDocumentSection ||
                             info.mSection == GALinearizer::kFirstPageSection;
        if (inFront != front)
            continue;
        const uint32_t number = info.mNewId.GetNumber();
        if (number >= end || number == 0)
            throw GSimpleException(GException::kGeneral);
        if (info.mObjStmNumber != 0) {
            entries[number] = Entry{GANativeXRefWriter::kInUse | GANativeXRefWriter::kPresent |
                                        GANativeXRefWriter::kCompressed,
                                    static_cast<uint16_t>(info.mObjStmIndex),
                                    static_cast<int64_t>(info.mObjStmNumber)};
        } else {
            entries[number] =
                Entry{GANativeXRefWriter::kInUse | GANativeXRefWriter::kPresent, 0, info.mOffset};
        }
    }
    if (front) {
        const int64_t a = mHeaderLength;
        entries[mNumbers.mDictionary] =
            Entry{GANativeXRefWriter::kInUse | GANativeXRefWriter::kPresent, 0, a + 1};
        entries[mNumbers.mHint] =
            Entry{GANativeXRefWriter::kInUse | GANativeXRefWriter::kPresent, 0,
                  a + mLayout.mDictionaryReserve + mLayout.XRefRegion() + 1};
    }
}

// The first-page cross-reference section with the document's trailer; p is where the objects
// begin, so the main section lies at p + B + 1.
int64_t LinearizedWriter::WriteFirstPageSection(GOutStream& out, int64_t p) {
    const int64_t mainOffset = p + mObjectBytes + 1;
    std::vector<Entry> entries;
    FillEntries(entries, true);
    const GADict trailer = mLinearizer.GetFactory()->GetTrailer();
    auto* trailerImp = static_cast<GADictNativeImp*>(NativeOf(trailer));
    if (!mStreams) {
        int32_t count = 0;
        int64_t written = GANativeXRefWriter::WriteXRefTable(out, entries, count);
        GANativeXRefWriter::PrepareMainTrailer(trailer, mainOffset, mNumbers.mSize);
        return written + GANativeXRefWriter::WriteTrailer(out, *trailerImp, 0, &mRenumber);
    }
    GANativeXRefWriter::StreamSection section;
    section.mPosition = mHeaderLength + mLayout.mDictionaryReserve;
    section.mNumber = mNumbers.mFirstPageStream;
    section.mSize = mNumbers.mSize;
    section.mPrev = mainOffset;
    section.mStartXRef = 0;
    section.mFirstPage = false;
    return GANativeXRefWriter::WriteXRefStream(out, section, entries, trailerImp, &mRenumber);
}

// One space, then the main cross-reference section; t becomes the linearization dictionary's T.
int64_t LinearizedWriter::WriteTail(GOutStream& out, int64_t p, int64_t& t) {
    const int64_t start = p + mObjectBytes;
    const int64_t startXRef = mHeaderLength + mLayout.mDictionaryReserve;
    int64_t written = out.Write(GBuffer(" "));
    std::vector<Entry> entries;
    FillEntries(entries, false);
    if (!mStreams) {
        // The line end after the subsection header "0 t", one byte before the first entry.
        t = start + 1 + 5 + 2 + DecimalLength(mNumbers.mDictionary);
        int32_t count = 0;
        written += GANativeXRefWriter::WriteXRefTable(out, entries, count);
        return written + GANativeXRefWriter::WriteSizeOnlyTrailer(out, startXRef, count);
    }
    t = start;
    GANativeXRefWriter::StreamSection section;
    section.mPosition = start + 1;
    section.mNumber = mNumbers.mMainStream;
    section.mStartXRef = startXRef;
    section.mFirstPage = true;
    return written +
           GANativeXRefWriter::WriteXRefStream(out, section, entries, nullptr, &mRenumber);
}

GADict LinearizedWriter::MakeDictionary() const {
    const GADict dict(mDoc, GAObjectImp::kCreateDirect);
    dict.Put("Linearized", NumberObject(mDoc, 1));
    return dict;
}

bool LinearizedWriter::Pass() {
    const int64_t a = mHeaderLength;
    Layout& layout = mLayout;
    const GADict dict = MakeDictionary();
    layout.mDictionaryReserve = GALinearizedSave::MeasureObject(dict, mNumbers.mDictionary) +
                                GALinearizedSave::kDictionarySlack + layout.mDictionaryGrowth;
    const int64_t w = layout.mDictionaryReserve;

    if (!mStreams) {
        // Reserve for the table: the trailer as it would be with a one-digit Prev, 20 bytes per
        // entry of the front sections, and room for the rest.
        GBuffer scratch;
        GMemoryOutStream out(&scratch);
        const GADict trailer = mLinearizer.GetFactory()->GetTrailer();
        GANativeXRefWriter::PrepareMainTrailer(trailer, 1, mNumbers.mSize);
        const int64_t trailerLength = GANativeXRefWriter::WriteTrailer(
            out, *static_cast<GADictNativeImp*>(NativeOf(trailer)), 0, &mRenumber);
        int64_t frontCount = 0;
        for (int32_t id : kFrontSections)
            frontCount += mLinearizer.GetSection(id).GetCount();
        layout.mXRefReserve = trailerLength + GALinearizedSave::kXRefEntryBytes * frontCount +
                              GALinearizedSave::kXRefTableSlack;
    }

    GBuffer hint;
    layout.mHintLength = MeasureHint(a + w + layout.XRefRegion(), hint);
    const int64_t p = a + w + layout.XRefRegion() + layout.HintRegion();

    // The first-page section, with every offset final.
    Shift(p);
    bool fits = true;
    try {
        mFirstPagePart.SetLength(0);
        GMemoryOutStream out(&mFirstPagePart);
        const int64_t length = WriteFirstPageSection(out, p);
        if (length > layout.XRefRegion()) {
            layout.mXRefSlack = length - layout.mXRefReserve;
            fits = false;
        } else {
            GALinearizedSave::WriteSpaces(out, layout.XRefRegion() - length);
            out.Write(hint);
            GALinearizedSave::WriteSpaces(out, layout.HintRegion() - hint.Length());
        }
        if (fits) {
            mTailPart.SetLength(0);
            GMemoryOutStream tail(&mTailPart);
            int64_t t = 0;
            const int64_t tailLength = WriteTail(tail, p, t);
            const GALinearizationSection& firstPage =
                mLinearizer.GetSection(GALinearizer::kFirstPageSection);
            const int64_t firstPageObject =
                firstPage.GetCount() > 0 ? mTable.Find(firstPage.GetObjectAt(0))->mNewId.GetNumber()
                                         : mNumbers.mAfterDocumentLevel;
            const GAArray h(mDoc, GAObjectImp::kCreateDirect);
            h.Append(NumberObject(mDoc, a + w + layout.XRefRegion() + 1));
            h.Append(NumberObject(mDoc, layout.HintRegion()));
            dict.Put("L", NumberObject(mDoc, p + mObjectBytes + tailLength));
            dict.Put("H", h);
            dict.Put("O", NumberObject(mDoc, firstPageObject));
            dict.Put("E", NumberObject(mDoc, p + mBounds[kFirstPageEndBound]));
            dict.Put("N", NumberObject(mDoc, mLinearizer.GetPages().GetCount()));
            dict.Put("T", NumberObject(mDoc, t));
            mDictionaryPart.SetLength(0);
            GMemoryOutStream dictOut(&mDictionaryPart);
            const int64_t length =
                GALinearizedSave::WriteFramed(dictOut, dict, mNumbers.mDictionary);
            if (length > w) {
                // The final values need more room than reserved: never cut them, never move
                // what follows silently; grow the reserve and lay everything out again.
                layout.mDictionaryGrowth += length - w;
                fits = false;
            } else {
                GALinearizedSave::WriteSpaces(dictOut, w - length);
            }
        }
    } catch (...) {
        Shift(-p);
        throw;
    }
    if (!fits)
        Shift(-p);
    return fits;
}

void LinearizedWriter::Run(int32_t firstPageIndex) {
    mLinearizer.PlaceObjects(mTable, firstPageIndex);
    NumberSections();

    const GPathName path =
        GANativePDFTempFile::CreateUniqueFile(GString(GALinearizedSave::kTempPattern), nullptr);
    GDeleteFileGuard guard(path);
    WriteTempFile(path);
    for (int32_t i = 0; i < GALinearizer::kBoundCount; ++i)
        mLinearizer.SetBound(i, mBounds[i]);

    int32_t passes = 0;
    for (;;) {
        if (++passes > kMaxPasses)
            throw GSimpleException(GException::kGeneral);
        if (Pass())
            break;
    }

    mOut.Write(mDictionaryPart);
    mOut.Write(mFirstPagePart);
    {
        GFileInStream objects(path);
        objects.CopyTo(mOut);
    }
    mOut.Write(mTailPart);
}

} // namespace

void GALinearizedSave::SaveLinearized(GALinearizer& linearizer, GOutStream& out,
                                      int64_t headerLength, GASaveInfoTable& table,
                                      int32_t firstPageIndex) {
    LinearizedWriter writer(linearizer, out, headerLength, table);
    writer.Run(firstPageIndex);
}

int64_t GALinearizedSave::MeasureObject(const GAObject& object, uint32_t number) {
    GBuffer scratch;
    GMemoryOutStream out(&scratch);
    return WriteFramed(out, object, number);
}

int64_t GALinearizedSave::WriteFramed(GOutStream& out, const GAObject& object, uint32_t number) {
    int64_t written = WriteFrameHead(out, number);
    written += NativeOf(object)->WriteBody(out, nullptr);
    return written + out.Write(GBuffer("\rendobj"));
}

void GALinearizedSave::WriteSpaces(GOutStream& out, int64_t n) {
    if (n <= 0)
        return;
    GBuffer spaces;
    const int32_t piece = static_cast<int32_t>(std::min<int64_t>(n, kWriteChunk));
    spaces.SetLength(piece);
    char* bytes = spaces.WritableCStr();
    for (int32_t i = 0; i < piece; ++i)
        bytes[i] = ' ';
    while (n > 0) {
        const int32_t now = static_cast<int32_t>(std::min<int64_t>(n, piece));
        if (now != spaces.Length())
            spaces.SetLength(now);
        out.Write(spaces);
        n -= now;
    }
}
