/*
 * Reads and writes a graphics state parameter dictionary and carries its entries over to a
 * GOGraphicsState. Setters put new direct values into mDict, while objects that come from
 * elsewhere pass through Adopted first. ApplyTo deals with the soft mask and leaves the other
 * entries to ApplyEntries, which walks the dictionary and records in the flags which parameters it
 * set. Writing and applying share conventions that have to change together: the codes 0, 1 and 2
 * for stroke adjustment and black point compensation, and the rule that BG2, UCR2 and TR2 win over
 * BG, UCR and TR.
 */
#include "model/resources/GOExtGStateResource.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

namespace {

using ExtGStateBits = GOGraphicsStateParameters;

// The keys of a parameter dictionary, interned once.
struct ExtGStateKeys {
    // Case matters: mca and mop are the fill entries, mCA and mOP the stroke entries.
    GName mAIS{"AIS"}, mBG{"BG"}, mBG2{"BG2"}, mBM{"BM"}, mCA{"CA"}, mD{"D"}, mFL{"FL"},
        mFont{"Font"}, mHT{"HT"}, mHTO{"HTO"}, mHTP{"HTP"}, mLC{"LC"}, mLJ{"LJ"}, mLW{"LW"},
        mML{"ML"}, mOP{"OP"}, mOPM{"OPM"}, mRI{"RI"}, mSA{"SA"}, mSM{"SM"}, mSMask{"SMask"},
        mTK{"TK"}, mTR{"TR"}, mTR2{"TR2"}, mUCR{"UCR"}, mUCR2{"UCR2"},
        mUseBlackPtComp{"UseBlackPtComp"}, mca{"ca"}, mop{"op"};
};

const ExtGStateKeys& Keys() {
    // Built on the first call, so the names do not depend on the order in which static objects of
    // different source files are initialised.
    static const ExtGStateKeys keys;
    return keys;
}

GOObjectFactory& ExtGStateFactory() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Having no factory ends in the same error code as a dictionary entry that cannot be read.
    if (factory == nullptr)
        throw GOSimpleException(GOExtGStateResource::kCannotApply);
    return *factory;
}

// The value when it is present and not null (an entry whose reference leads nowhere is no
// entry), else false.
bool PresentValue(const GADict& dict, const GName& key, GAObject& value) {
    // The output is overwritten even when the answer is false, so callers must not expect their
    // old value to survive.
    value = dict.Get(key);
    return !value.IsNull();
}

// An array element read as a number; a missing element gives 0.
double ElementOrZero(const GAArray& array, int32_t index) {
    const GAObject element = array.Get(index);
    return element.IsNull() ? 0.0 : GANumber(element).GetReal();
}

// The integer counterpart of ElementOrZero, used for the halftone phase.
int32_t IntElementOrZero(const GAArray& array, int32_t index) {
    const GAObject element = array.Get(index);
    return element.IsNull() ? 0 : GANumber(element).GetInt();
}

// The returned holder is a temporary that lives to the end of the full expression, so the function
// stays alive while a setter is called with the raw pointer from Get().
GSharedObject<GOFunction> FunctionOf(const GAObject& object) {
    return GSharedObject<GOFunction>(ExtGStateFactory().GetFunction(object));
}

} // namespace

GOExtGStateResource::GOExtGStateResource(const GADict& dict) : mDict(dict) {}

GOExtGStateResource::GOExtGStateResource(const GOExtGStateResource& source,
                                         GOCloneStrategy& strategy)
    : GOResource(source), mDict(source.mDict) {
    // Without a low-level strategy mDict stays as it was copied from the source; with one it is
    // cloned for the strategy's target document.
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        mDict.Clone(*lowLevel, strategy.GetTargetDoc());
}

GOExtGStateResource::~GOExtGStateResource() = default;

const GOObjectKindSet& GOExtGStateResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOExtGStateResource::CloneResource(GOCloneStrategy& strategy) const {
    auto* copy = new GOExtGStateResource(*this, strategy);
    // The factory's entry is the copy's first holder; should entering it fail, the copy has no
    // other and must not be left behind.
    GSharedObject<GOResource> held(copy);
    GOObjectFactory::Instance()->RegisterResource(copy);
    return copy;
}

void GOExtGStateResource::Process(GOVisitor& visitor) {
    // A failure in one visit goes to the visitor's own handler, which decides whether the walk
    // goes on. HandleException takes no argument, so it is called inside the catch block, where
    // the exception is still the current one.
    try {
        visitor.VisitExtGStateResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

GOResource* GOExtGStateResource::CreateFromObject(const GAObject& object) {
    // Goes through the factory instead of constructing directly, so that the factory controls
    // which resource object stands for the dictionary.
    return GOObjectFactory::Instance()->GetExtGStateResource(GADict(object));
}

void GOExtGStateResource::SetPDFObject(const GAObject& object) {
    // Later reads and writes go to the new dictionary; nothing is carried over from the old one.
    mDict = GADict(object);
}

// ---- Presence tests

bool GOExtGStateResource::HasAlphaIsShape() const {
    return mDict.HasKey(Keys().mAIS);
}

bool GOExtGStateResource::HasBlackGeneration() const {
    // Either key of the pair counts, matching ApplyEntries, which takes the function from BG2 when
    // both are there.
    return mDict.HasKey(Keys().mBG) || mDict.HasKey(Keys().mBG2);
}

bool GOExtGStateResource::HasBlendMode() const {
    return mDict.HasKey(Keys().mBM);
}

bool GOExtGStateResource::HasFillAlpha() const {
    return mDict.HasKey(Keys().mca);
}

bool GOExtGStateResource::HasFillOverprint() const {
    // OP counts as well because it also governs filling when op is absent. The stroke test below
    // looks at OP alone, since op says nothing about stroking.
    return mDict.HasKey(Keys().mop) || mDict.HasKey(Keys().mOP);
}

bool GOExtGStateResource::HasHalftone() const {
    return mDict.HasKey(Keys().mHT);
}

bool GOExtGStateResource::HasHalftoneOrigin() const {
    return mDict.HasKey(Keys().mHTO);
}

bool GOExtGStateResource::HasHalftonePhase() const {
    return mDict.HasKey(Keys().mHTP);
}

bool GOExtGStateResource::HasOverprintMode() const {
    return mDict.HasKey(Keys().mOPM);
}

bool GOExtGStateResource::HasSmoothness() const {
    return mDict.HasKey(Keys().mSM);
}

bool GOExtGStateResource::HasSoftMask() const {
    return mDict.HasKey(Keys().mSMask);
}

bool GOExtGStateResource::HasStrokeAdjustment() const {
    return mDict.HasKey(Keys().mSA);
}

bool GOExtGStateResource::HasStrokeAlpha() const {
    return mDict.HasKey(Keys().mCA);
}

bool GOExtGStateResource::HasStrokeOverprint() const {
    return mDict.HasKey(Keys().mOP);
}

bool GOExtGStateResource::HasTextKnockout() const {
    return mDict.HasKey(Keys().mTK);
}

bool GOExtGStateResource::HasTransfer() const {
    // TR and TR2 describe the same parameter, so one of them is enough.
    return mDict.HasKey(Keys().mTR) || mDict.HasKey(Keys().mTR2);
}

bool GOExtGStateResource::HasUndercolorRemoval() const {
    return mDict.HasKey(Keys().mUCR) || mDict.HasKey(Keys().mUCR2);
}

bool GOExtGStateResource::HasBlackPointCompensation() const {
    return mDict.HasKey(Keys().mUseBlackPtComp);
}

// ---- Getters

double GOExtGStateResource::NumberOr(const GName& key, double fallback) const {
    // A missing entry, an entry of another type and a GAException while reading all give the
    // fallback, so the getters built on this do not report a damaged entry. ApplyTo is stricter
    // and turns a GAException into kCannotApply.
    try {
        const GAObject value = mDict.Get(key);
        if (value.GetType() == GAObjectImp::kNumber)
            return GANumber(value).GetReal();
    } catch (const GAException&) {
    }
    return fallback;
}

double GOExtGStateResource::GetFillAlpha() const {
    // The fallback 1.0 means fully opaque, the state in which no alpha has been set.
    return NumberOr(Keys().mca, 1.0);
}

double GOExtGStateResource::GetStrokeAlpha() const {
    return NumberOr(Keys().mCA, 1.0);
}

double GOExtGStateResource::GetSmoothness() const {
    return NumberOr(Keys().mSM, 0.0);
}

bool GOExtGStateResource::GetStrokeOverprint() const {
    bool on = false;
    // An entry that cannot be read as a boolean counts as off.
    return mDict.TryGetBool(Keys().mOP, on) && on;
}

bool GOExtGStateResource::GetFillOverprint() const {
    bool on = false;
    // op decides when it is readable, even if it is false; OP is the fallback. With OP true and no
    // op the answer is true, with OP true and op false it is false.
    if (mDict.TryGetBool(Keys().mop, on))
        return on;
    return mDict.TryGetBool(Keys().mOP, on) && on;
}

// ---- Setters

GAObject GOExtGStateResource::NameObject(const char* name) const {
    // The object is made for the dictionary's own document and as a direct object, so it is stored
    // within the entry and not behind a reference. NumberObject and BoolObject do the same.
    return GAName(mDict.GetDoc(), GBuffer(name), GAObjectImp::kCreateDirect);
}

GAObject GOExtGStateResource::NumberObject(double value) const {
    return GANumber(mDict.GetDoc(), value, GAObjectImp::kCreateDirect);
}

GAObject GOExtGStateResource::BoolObject(bool value) const {
    return GABool(mDict.GetDoc(), value, GAObjectImp::kCreateDirect);
}

// Halftones, functions and soft masks handed in by a caller may belong to another document, so
// they are moved to this dictionary's document before they are stored. The dictionary's inline
// state goes along with the move. The work is done on a local handle because the argument is
// const.
GAObject GOExtGStateResource::Adopted(const GAObject& object) const {
    GAObject moved = object;
    moved.MoveToDoc(mDict.GetDoc(), mDict->IsInline());
    return moved;
}

void GOExtGStateResource::SetAlphaIsShape(bool shape) {
    mDict.Put(Keys().mAIS, BoolObject(shape));
}

void GOExtGStateResource::SetTextKnockout(bool knockout) {
    mDict.Put(Keys().mTK, BoolObject(knockout));
}

void GOExtGStateResource::SetFillAlpha(double alpha) {
    mDict.Put(Keys().mca, NumberObject(alpha));
}

void GOExtGStateResource::SetStrokeAlpha(double alpha) {
    mDict.Put(Keys().mCA, NumberObject(alpha));
}

void GOExtGStateResource::SetSmoothness(double smoothness) {
    mDict.Put(Keys().mSM, NumberObject(smoothness));
}

void GOExtGStateResource::SetFillOverprint(bool on) {
    // Leaves OP alone, so the stroke setting does not change. Once op is present, OP no longer
    // decides filling.
    mDict.Put(Keys().mop, BoolObject(on));
}

void GOExtGStateResource::SetOverprint(bool stroke, bool fill) {
    // Both keys are written even when the values are equal, so filling does not rest on the
    // fallback from op to OP.
    mDict.Put(Keys().mOP, BoolObject(stroke));
    mDict.Put(Keys().mop, BoolObject(fill));
}

void GOExtGStateResource::SetOverprintMode(int32_t mode) {
    mDict.Put(Keys().mOPM, NumberObject(mode));
}

void GOExtGStateResource::SetHalftoneOrigin(double x, double y) {
    // Written as [x y] exactly as given. ApplyEntries puts the point through the state's matrix,
    // so the caller supplies it in the coordinates that apply before that matrix.
    const GAArray origin(mDict.GetDoc(), GAObjectImp::kCreateDirect);
    origin.Append(NumberObject(x));
    origin.Append(NumberObject(y));
    mDict.Put(Keys().mHTO, origin);
}

void GOExtGStateResource::SetHalftonePhase(int16_t a, int16_t b) {
    const GAArray phase(mDict.GetDoc(), GAObjectImp::kCreateDirect);
    phase.Append(NumberObject(a));
    phase.Append(NumberObject(b));
    mDict.Put(Keys().mHTP, phase);
}

void GOExtGStateResource::SetHalftone(const GAObject& halftone) {
    // Null stands for the default halftone and is written as a name, which differs from removing
    // the entry: the dictionary then resets the parameter instead of leaving it unmentioned.
    if (halftone.IsNull())
        mDict.Put(Keys().mHT, NameObject("Default"));
    else
        mDict.Put(Keys().mHT, Adopted(halftone));
}

// Keeps the two keys of a pair exclusive. A function goes under the plain key and null becomes the
// name Default under the second key, with the other key removed each time. The removal matters
// because ApplyEntries prefers the second key: a TR2 left behind would hide a newly written TR.
void GOExtGStateResource::SetFunctionPair(const char* plainKey, const char* defaultKey,
                                          GOFunction* function) {
    const GName plain(plainKey);
    const GName second(defaultKey);
    if (function == nullptr) {
        mDict.Put(second, NameObject("Default"));
        mDict.Remove(plain);
    } else {
        // The new value is stored before the other key goes, so if moving the function raises an
        // exception, the old pair is still complete.
        mDict.Put(plain, Adopted(function->GetPDFObject()));
        mDict.Remove(second);
    }
}

void GOExtGStateResource::SetBlackGeneration(GOFunction* function) {
    SetFunctionPair("BG", "BG2", function);
}

void GOExtGStateResource::SetUndercolorRemoval(GOFunction* function) {
    SetFunctionPair("UCR", "UCR2", function);
}

void GOExtGStateResource::SetTransferFunction(GOFunction* function) {
    SetFunctionPair("TR", "TR2", function);
}

// Accepts no function (the default), one function for all components, or exactly four. Any other
// count, such as 3, leaves the dictionary as it was.
void GOExtGStateResource::SetTransferFunctions(const GTable<GSharedObject<GOFunction>>& functions) {
    const int32_t count = functions.GetCount();
    if (count == 0) {
        SetTransferFunction(nullptr);
        return;
    }
    if (count == 1) {
        SetTransferFunction(functions[0].Get());
        return;
    }
    if (count != 4)
        return;
    for (int32_t i = 0; i < count; ++i) {
        // One null among the four turns the whole set into the default, and this is checked before
        // the array is begun, so no partly filled array is made.
        if (functions[i].IsNull()) {
            SetTransferFunction(nullptr);
            return;
        }
    }
    const GAArray array(mDict.GetDoc(), GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < count; ++i)
        array.Append(Adopted(functions[i]->GetPDFObject()));
    // TR2 has to go for the same reason as in SetFunctionPair: it would take precedence over the
    // array.
    mDict.Put(Keys().mTR, array);
    mDict.Remove(Keys().mTR2);
}

namespace {

// "Compatible" is an older spelling of "Normal".
GBuffer WrittenBlendMode(const GBuffer& name) {
    // Replacing the name before names are compared lets SetBlendModes see the two spellings as
    // duplicates.
    return name == GBuffer("Compatible") ? GBuffer("Normal") : name;
}

} // namespace

void GOExtGStateResource::SetBlendMode(const GBuffer& name) {
    mDict.Put(Keys().mBM,
              GAName(mDict.GetDoc(), WrittenBlendMode(name), GAObjectImp::kCreateDirect));
}

void GOExtGStateResource::SetBlendModes(const GTable<GBuffer>& names) {
    // An empty list removes the entry, so the dictionary no longer says anything about the blend
    // mode.
    if (names.GetCount() == 0) {
        mDict.Remove(Keys().mBM);
        return;
    }
    if (names.GetCount() == 1) {
        SetBlendMode(names[0]);
        return;
    }
    // The list is an order of preference, so the first occurrence of each name keeps its place.
    // Compatible, Normal, Multiply becomes [Normal Multiply].
    GTable<GBuffer> distinct;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GBuffer name = WrittenBlendMode(names[i]);
        bool seen = false;
        for (int32_t j = 0; j < distinct.GetCount() && !seen; ++j)
            seen = distinct[j] == name;
        if (!seen)
            distinct.Append(name);
    }
    // Duplicates may leave a single name, which is written as a plain name and not as an array of
    // one: Compatible, Normal ends as Normal.
    if (distinct.GetCount() == 1) {
        SetBlendMode(distinct[0]);
        return;
    }
    const GAArray array(mDict.GetDoc(), GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < distinct.GetCount(); ++i)
        array.Append(GAName(mDict.GetDoc(), distinct[i], GAObjectImp::kCreateDirect));
    mDict.Put(Keys().mBM, array);
}

void GOExtGStateResource::SetSoftMask(GOSoftMaskDict* mask) {
    // The name None switches masking off explicitly. ApplyTo reads it back as a null mask.
    if (mask == nullptr)
        mDict.Put(Keys().mSMask, NameObject("None"));
    else
        mDict.Put(Keys().mSMask, Adopted(mask->GetPDFObject()));
}

void GOExtGStateResource::SetStrokeAdjustment(int32_t adjustment) {
    // 0 is off, 2 is on, and 1 means not specified, which is expressed by having no entry. Other
    // numbers change nothing. ApplyEntries produces only 0 and 2, because without the entry it
    // leaves the state alone.
    switch (adjustment) {
    case 0:
        mDict.Put(Keys().mSA, BoolObject(false));
        break;
    case 1:
        mDict.Remove(Keys().mSA);
        break;
    case 2:
        mDict.Put(Keys().mSA, BoolObject(true));
        break;
    default:
        break;
    }
}

void GOExtGStateResource::SetBlackPointCompensation(int32_t value) {
    // The position in the table is the code: 0 OFF, 1 Default, 2 ON. ApplyEntries maps the names
    // back the same way, so the order must not change. Codes outside 0 to 2 are ignored.
    static const char* const kNames[] = {"OFF", "Default", "ON"};
    if (value >= 0 && value <= 2)
        mDict.Put(Keys().mUseBlackPtComp, NameObject(kNames[value]));
}

// ---- Applying

void GOExtGStateResource::ApplyTo(GOGraphicsState& state, uint32_t& flags) const {
    // Not a transaction: when an entry fails, the parameters applied before it stay in the state
    // and their bits stay in the flags. Bits are only added here, so the caller must clear the
    // flags beforehand if it wants those of this dictionary alone.
    try {
        GAObject mask;
        if (PresentValue(mDict, Keys().mSMask, mask)) {
            // Any name, not just None, means no mask; other values are read as a soft mask
            // dictionary.
            if (mask.GetType() == GAObjectImp::kName)
                state.SetSoftMask(nullptr);
            else
                state.SetSoftMask(ExtGStateFactory().GetSoftMaskDict(GADict(mask)));
            flags |= ExtGStateBits::SoftMask;
        }
        // ApplyEntries has no branch for SMask, so the mask is not handled a second time.
        ApplyEntries(state, flags);
    } catch (const GAException&) {
        throw GOSimpleException(kCannotApply);
    }
}

// Entries arrive in the dictionary's own order, so where two keys concern one parameter the branch
// looks up the other key itself and does not rely on which comes first. Unknown keys are skipped.
// The entries LW, LC, LJ, ML, FL, D and RI change the state without setting a flag.
void GOExtGStateResource::ApplyEntries(GOGraphicsState& state, uint32_t& flags) const {
    const ExtGStateKeys& k = Keys();
    GAObject sibling;
    GADictIterator it(mDict);
    GName key;
    GAObject value;
    while (it.Next(key, value)) {
        // A null value counts as no entry, the same rule PresentValue applies to the sibling keys.
        if (value.IsNull())
            continue;
        if (key == k.mop) {
            state.SetFillOverprint(GABool(value).GetValue());
            flags |= ExtGStateBits::FillOverprint;
        } else if (key == k.mOP) {
            const bool on = GABool(value).GetValue();
            state.SetStrokeOverprint(on);
            flags |= ExtGStateBits::StrokeOverprint;
            // OP also sets filling, but only while op is absent or null. Without this test, an OP
            // visited after op would overwrite the fill value: with op false and OP true, filling
            // would end up on.
            if (!PresentValue(mDict, k.mop, sibling)) {
                state.SetFillOverprint(on);
                flags |= ExtGStateBits::FillOverprint;
            }
        } else if (key == k.mOPM) {
            state.SetOverprintMode(GANumber(value).GetInt());
            flags |= ExtGStateBits::OverprintMode;
        } else if (key == k.mLW) {
            state.SetLineWidth(GANumber(value).GetReal());
        } else if (key == k.mLC || key == k.mLJ) {
            const int32_t style = GANumber(value).GetInt();
            // Cap and join styles run from 0 to 2; an entry outside that range is ignored and the
            // state keeps its previous style.
            if (style >= 0 && style <= 2) {
                if (key == k.mLC)
                    state.SetLineCap(style);
                else
                    state.SetLineJoin(style);
            }
        } else if (key == k.mML) {
            state.SetMiterLimit(GANumber(value).GetReal());
        } else if (key == k.mFL) {
            state.SetFlatness(GANumber(value).GetReal());
        } else if (key == k.mD) {
            // The entry holds the dash array followed by the phase: [[3 2] 1] gives dashes 3 and 2
            // starting at phase 1.
            const GAArray pattern(value);
            GTable<double> dashes;
            GOFunction::ReadNumbers(pattern.Get(0), dashes);
            state.SetDashPattern(dashes, GANumber(pattern.Get(1)).GetReal());
        } else if (key == k.mRI) {
            state.SetRenderingIntent(GAName(value).GetValue());
        } else if (key == k.mSA) {
            // True becomes 2 and not 1, because 1 is the code for not specified in
            // SetStrokeAdjustment.
            state.SetStrokeAdjustment(GABool(value).GetValue() ? 2 : 0);
            flags |= ExtGStateBits::StrokeAdjustment;
        } else if (key == k.mSM) {
            state.SetSmoothness(GANumber(value).GetReal());
            flags |= ExtGStateBits::Smoothness;
        } else if (key == k.mBG || key == k.mBG2) {
            // BG2 wins whichever is visited first: BG steps aside when BG2 has a value. UCR and TR
            // below follow the same rule.
            if (key == k.mBG && PresentValue(mDict, k.mBG2, sibling))
                continue;
            state.SetBlackGeneration(FunctionOf(value).Get());
            flags |= ExtGStateBits::BlackGeneration;
        } else if (key == k.mUCR || key == k.mUCR2) {
            if (key == k.mUCR && PresentValue(mDict, k.mUCR2, sibling))
                continue;
            state.SetUndercolorRemoval(FunctionOf(value).Get());
            flags |= ExtGStateBits::UndercolorRemoval;
        } else if (key == k.mTR || key == k.mTR2) {
            if (key == k.mTR && PresentValue(mDict, k.mTR2, sibling))
                continue;
            // An array supplies a separate function for each of four components; any other value
            // is a single function for all of them.
            if (value.GetType() == GAObjectImp::kArray) {
                const GAArray array(value);
                GTable<GSharedObject<GOFunction>> functions;
                for (int32_t i = 0; i < 4; ++i)
                    functions.Append(FunctionOf(array.Get(i)));
                state.SetTransferFunctions(functions);
            } else {
                state.SetTransferFunction(FunctionOf(value).Get());
            }
            flags |= ExtGStateBits::Transfer;
        } else if (key == k.mHT) {
            // The halftone is handed over as the raw object, without being interpreted here.
            state.SetHalftone(value);
            flags |= ExtGStateBits::Halftone;
        } else if (key == k.mHTP) {
            const GAArray phase(value);
            // Just the low 16 bits are kept, so a stored phase of -1 is cast to 65535. Missing
            // elements count as 0.
            state.SetHalftonePhase(static_cast<uint16_t>(IntElementOrZero(phase, 0) & 0xFFFF),
                                   static_cast<uint16_t>(IntElementOrZero(phase, 1) & 0xFFFF));
            flags |= ExtGStateBits::HalftonePhase;
        } else if (key == k.mca) {
            state.SetFillAlpha(GANumber(value).GetReal());
            flags |= ExtGStateBits::FillAlpha;
        } else if (key == k.mCA) {
            state.SetStrokeAlpha(GANumber(value).GetReal());
            flags |= ExtGStateBits::StrokeAlpha;
        } else if (key == k.mBM) {
            if (value.GetType() == GAObjectImp::kArray) {
                const GAArray array(value);
                GTable<GBuffer> names;
                // The names keep their order, since the first one has the highest preference.
                for (int32_t i = 0; i < array.GetCount(); ++i)
                    names.Append(array.GetName(i).GetValue());
                state.SetBlendModes(names);
            } else {
                state.SetBlendMode(GAName(value).GetValue());
            }
            flags |= ExtGStateBits::BlendMode;
        } else if (key == k.mAIS) {
            state.SetAlphaIsShape(GABool(value).GetValue());
            flags |= ExtGStateBits::AlphaIsShape;
        } else if (key == k.mTK) {
            state.SetTextKnockout(GABool(value).GetValue());
            flags |= ExtGStateBits::TextKnockout;
        } else if (key == k.mHTO) {
            const GAArray origin(value);
            const double x = ElementOrZero(origin, 0);
            const double y = ElementOrZero(origin, 1);
            const GMatrix& m = state.GetMatrix();
            // The origin is a point, so the translation part of the matrix applies too. With a
            // scale of 2 and a translation of (10, 20), the entry [2 3] gives (14, 26). The result
            // depends on the matrix at the moment of applying; changing the matrix later does not
            // recompute it here.
            state.SetHalftoneOrigin(m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF);
            flags |= ExtGStateBits::HalftoneOrigin;
        } else if (key == k.mUseBlackPtComp) {
            const GAName name(value);
            // Any name other than ON and OFF, including Default, gives 1.
            state.SetBlackPointCompensation(name.EqualsChars("ON")    ? 2
                                            : name.EqualsChars("OFF") ? 0
                                                                      : 1);
            flags |= ExtGStateBits::BlackPointCompensation;
        } else if (key == k.mFont) {
            const GAArray font(value);
            // The factory's result must be a GOFontResource; with anything else, null included,
            // the whole application fails and does not go on with the old font.
            auto* resource = dynamic_cast<GOFontResource*>(
                ExtGStateFactory().GetFontResource(GADict(font.Get(0))));
            if (resource == nullptr)
                throw GOSimpleException(kCannotApply);
            // The size is read before the state is touched, so an unreadable size does not leave
            // the new font combined with the old size.
            const double size = GANumber(font.Get(1)).GetReal();
            state.SetTextFont(resource);
            state.SetFontSize(size);
            flags |= ExtGStateBits::Font | ExtGStateBits::FontSize;
        }
    }
}
