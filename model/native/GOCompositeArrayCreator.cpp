/*
 * Turns the glyph metrics of a CID-keyed font into W and W2 entries. The constructor takes the
 * defaults from glyph 0; each array is then built by walking the encoding's CIDs through one state
 * machine, ArrayCreator, whose Kind parameter decides what is read from a glyph and what counts as
 * default. The machine keeps one run open and writes it when the next CID cannot join it. Flush
 * has to follow the walk, because the last run is still open then.
 */
#include "model/native/GOCompositeArrayCreator.h"

#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
double RoundHalfAway(double value) {
    return value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
}

// The numbers of one CID as they go into an array: w0 for W; w1y, vx, vy for W2.
template <int N>
struct Item {
    std::array<double, N> mValues{};
    // Exact: the arrays carry the program's metrics as they are.
    bool Equals(const Item& other) const { return mValues == other.mValues; }
};

struct WKind {
    using ItemType = Item<1>;
    // True means the CID is at the default and is left out. The comparison is exact: if glyph 0 is
    // 500.4 wide the default is 500, so CIDs of width 500.4 are still written.
    static bool Read(const GFGlyph& glyph, double dw, double, double, ItemType& item) {
        item.mValues[0] = glyph.GetWidth();
        return item.mValues[0] == dw;
    }
};

struct W2Kind {
    using ItemType = Item<3>;
    // The values must all be at their defaults. That of vx is half of the glyph's own width, so a
    // glyph 600 wide is left out only with a vx of 300.
    static bool Read(const GFGlyph& glyph, double, double w1y, double vy, ItemType& item) {
        item.mValues[0] = glyph.GetVerticalAdvance();
        item.mValues[1] = glyph.GetVerticalOriginX();
        item.mValues[2] = glyph.GetVerticalOriginY();
        return item.mValues[0] == w1y && item.mValues[1] == glyph.GetWidth() * 0.5 &&
               item.mValues[2] == vy;
    }
};

template <typename Kind>
class ArrayCreator : public GFEncodingComposite::CIDGIDProcessor {
public:
    using ItemType = typename Kind::ItemType;

    ArrayCreator(const GFFont& font, const GADoc& doc, double dw, double w1y, double vy)
        : mFont(font), mDoc(doc), mOut(doc, GAObjectImp::kCreateDirect), mDW(dw), mW1y(w1y),
          mVy(vy) {}

    // Adds one CID to the open run or closes the run. CIDs 10 to 14 with the widths 500, 600, 700,
    // 700, 700 give 10 [500 600] 12 14 700: 11 turns the single into a list, and 14, the third
    // 700, ends the list and opens a range at 12.
    void Process(int32_t cid, int32_t glyphIndex) override {
        GFGlyph glyph;
        mFont.GetGlyph(glyph, glyphIndex);
        if (Kind::Read(glyph, mDW, mW1y, mVy, mCurrent)) {
            // A CID left out makes a gap, and neither a range nor a list can span one.
            Flush();
            return;
        }
        const bool equal = mCurrent.Equals(mStored);
        switch (mState) {
        case kIdle:
            Start(cid);
            break;
        case kSingle:
            if (cid == mFirst + 1 && equal) {
                mLast = cid;
                mState = kRange;
            } else if (cid == mFirst + 1) {
                // The first value is settled and goes into the list; the new one is held back,
                // since it may yet begin a range.
                mList.push_back(mStored);
                mStored = mCurrent;
                mPendingStart = cid;
                mPendingCount = 1;
                mState = kList;
            } else {
                WriteRange(mFirst, mFirst, mStored);
                Start(cid);
            }
            break;
        case kRange:
            if (cid == mLast + 1 && equal) {
                mLast = cid;
            } else {
                WriteRange(mFirst, mLast, mStored);
                Start(cid);
            }
            break;
        case kList:
            if (cid == mPendingStart + mPendingCount) {
                // Two equal neighbours stay in the list; only a third is worth a range.
                if (equal && mPendingCount + 1 < 3) {
                    ++mPendingCount;
                } else if (equal) {
                    // The pending items are not appended here: the range starts at mPendingStart
                    // and covers them, so they would be written twice.
                    WriteList();
                    mFirst = mPendingStart;
                    mLast = cid;
                    mState = kRange;
                } else {
                    AppendPending();
                    mStored = mCurrent;
                    mPendingStart = cid;
                    mPendingCount = 1;
                }
            } else {
                AppendPending();
                WriteList();
                Start(cid);
            }
            break;
        }
    }

    // Writes the open run, if there is one. A second call adds nothing, as the state is back at
    // kIdle.
    void Flush() {
        switch (mState) {
        case kSingle:
            WriteRange(mFirst, mFirst, mStored);
            break;
        case kRange:
            WriteRange(mFirst, mLast, mStored);
            break;
        case kList:
            AppendPending();
            WriteList();
            break;
        default:
            break;
        }
        mState = kIdle;
    }

    const GAArray& GetArray() const { return mOut; }

private:
    enum State { kIdle = 0, kSingle = 1, kRange = 2, kList = 3 };

    void Start(int32_t cid) {
        mFirst = cid;
        mStored = mCurrent;
        mState = kSingle;
    }
    void AppendNumbers(const GAArray& array, const ItemType& item) {
        for (double value : item.mValues)
            array.Append(GANumber(mDoc, value, GAObjectImp::kCreateDirect));
    }
    // A single CID takes this form too: CID 7 of width 500 becomes 7 7 500.
    void WriteRange(int32_t a, int32_t b, const ItemType& item) {
        mOut.Append(GANumber(mDoc, a, GAObjectImp::kCreateDirect));
        mOut.Append(GANumber(mDoc, b, GAObjectImp::kCreateDirect));
        AppendNumbers(mOut, item);
    }
    void AppendPending() {
        for (int32_t i = 0; i < mPendingCount; ++i)
            mList.push_back(mStored);
    }
    // Only the first CID is written; the others follow from their place in the list, so mList must
    // hold one item for each CID from mFirst on.
    void WriteList() {
        const GAArray list(mDoc, GAObjectImp::kCreateDirect);
        for (const ItemType& item : mList)
            AppendNumbers(list, item);
        mOut.Append(GANumber(mDoc, mFirst, GAObjectImp::kCreateDirect));
        mOut.Append(list);
        mList.clear();
    }

    GFFont mFont;
    GADoc mDoc;
    GAArray mOut;
    double mDW;
    double mW1y;
    double mVy;
    State mState = kIdle;
    int32_t mFirst = 0;
    int32_t mLast = 0;
    // The one or two equal items at the end of a list that are not in mList yet; mStored holds
    // their value.
    int32_t mPendingStart = 0;
    int32_t mPendingCount = 0;
    ItemType mStored;
    ItemType mCurrent;
    std::vector<ItemType> mList;
};

const GFFont& ProgramOf(const GFEncodingComposite& encoding) {
    if (!encoding.HasFont())
        throw GFException(GFException::kFontNotFound);
    return encoding.GetFont();
}

template <typename Kind>
GAArray Create(GFEncodingComposite& encoding, const GADoc& doc, double dw, double w1y, double vy) {
    ArrayCreator<Kind> creator(ProgramOf(encoding), doc, dw, w1y, vy);
    encoding.WalkCIDToGID(creator);
    creator.Flush();
    return creator.GetArray();
}

} // namespace

// The encoding is kept by reference and must outlive this object.
GOCompositeArrayCreator::GOCompositeArrayCreator(GFEncodingComposite& encoding, const GADoc& doc)
    : mEncoding(encoding), mDefaultWidth(0), mDefaultW1y(0), mDefaultVy(0), mDoc(doc) {
    GFGlyph glyph;
    ProgramOf(encoding).GetGlyph(glyph, 0);
    // Only the width is rounded; the vertical defaults stay as the program gives them.
    mDefaultWidth = RoundHalfAway(glyph.GetWidth());
    mDefaultW1y = glyph.GetVerticalAdvance();
    mDefaultVy = glyph.GetVerticalOriginY();
}

GOCompositeArrayCreator::~GOCompositeArrayCreator() = default;

GAArray GOCompositeArrayCreator::CreateWArray() {
    return Create<WKind>(mEncoding, mDoc, mDefaultWidth, mDefaultW1y, mDefaultVy);
}

GAArray GOCompositeArrayCreator::CreateW2Array() {
    return Create<W2Kind>(mEncoding, mDoc, mDefaultWidth, mDefaultW1y, mDefaultVy);
}
