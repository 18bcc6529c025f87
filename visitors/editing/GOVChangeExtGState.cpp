/*
 * Compares one rendering parameter of an element with a grabbed value and sets it where the two
 * differ. The type number picks the branch in ChangeElement and also indexes the message tables
 * and the grabbed flags, so their orders must agree. Fields, named settings and the tagged record
 * carry the same state: publishing copies fields to settings, loading copies them back, and
 * reading a record ends by publishing. Functions and halftone travel on a sample path stored in
 * the repository, under a key kept in the record. ChangeElement doesn't test the grabbed flags, so
 * Validate has to pass first.
 */
#include "visitors/editing/GOVChangeExtGState.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOObjectRepository.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionValues.h"
#include "pdf/objects/GAObjectValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <vector>

namespace changeextgstate {

const int32_t kNameMessage = 400440;
const int32_t kDescriptionMessage = 400441;
// Indexed by mType, as are kParameterWords and kCurveTypeMessages, so the order must stay black
// generation, halftone, transfer, undercolour removal. Type 2 picks 471852 here and 308132 from
// kParameterWords.
const int32_t kDescriptionWords[] = {471850, 471851, 471852, 471853};
const int32_t kNotGrabbedMessage = 471860;
const int32_t kParameterWords[] = {308130, 308131, 308132, 308133};
const int32_t kRecordMessage = 4308129;
const int32_t kCurveTypeMessages[] = {4308130, 4308131, 4308132, 4308133};
const uint32_t kWorkflowFlags = 126976;
const char* const kCurveTypeKey = "CurveType";
const int32_t kSampleTag = GOVisitorIdentity::kMaxID;
const GRectBase<double> kSampleSquare(0, 0, 100, 100);

// Guards the uses of mType as an array index, because the number comes from settings or a record
// and may be out of range. It relies on kBlackGeneration being the lowest enumerator and
// kUndercolorRemoval the highest: 3 passes, 4 and -1 don't.
bool IsKnownType(int32_t type) {
    return type >= GOVChangeExtGState::kBlackGeneration &&
           type <= GOVChangeExtGState::kUndercolorRemoval;
}

// T fixes the type under which the value is stored. LoadSettings asks GetValueAs for that same
// type, so callers name T instead of letting it be deduced.
template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Different unless the same object, or both present and of equivalent PDF objects.
bool FunctionsDiffer(GOFunction* a, GOFunction* b) {
    if (a == b)
        return false;
    // The null tests come first so that GetPDFObject is reached only when both functions exist. A
    // function against none counts as different.
    return !a || !b || !a->GetPDFObject().IsEquivalent(b->GetPDFObject());
}

} // namespace changeextgstate

GOVChangeExtGState::GOVChangeExtGState()
    : mType(kBlackGeneration), mHasBG(false), mHasHT(false), mHasTR(false), mHasUCR(false) {
    // The fields are already initialised here, which PublishDefaults needs because it declares the
    // settings from them.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changeextgstate::kWorkflowFlags);
}

GOVChangeExtGState::~GOVChangeExtGState() = default;

GOVisitorBase* GOVChangeExtGState::Clone() const {
    return new GOVChangeExtGState(*this);
}

void GOVChangeExtGState::GetName(GString& out) const {
    LookupLocalizedString(changeextgstate::kNameMessage, out);
}

void GOVChangeExtGState::GetDescription(GString& out) const {
    LookupLocalizedString(changeextgstate::kDescriptionMessage, out);
    GString word;
    if (changeextgstate::IsKnownType(mType))
        LookupLocalizedString(changeextgstate::kDescriptionWords[mType], word);
    out.ReplaceArgs(word);
}

bool GOVChangeExtGState::Validate(GString& why) const {
    // Listed in the order of the type numbers, so grabbed[mType] is the flag of the chosen
    // parameter. With type 1 and only mHasBG set, it reads mHasHT and validation fails.
    const bool grabbed[] = {mHasBG, mHasHT, mHasTR, mHasUCR};
    if (changeextgstate::IsKnownType(mType) && grabbed[mType])
        return true;
    LookupLocalizedString(changeextgstate::kNotGrabbedMessage, why);
    GString word;
    if (changeextgstate::IsKnownType(mType))
        LookupLocalizedString(changeextgstate::kParameterWords[mType], word);
    // %1 stays for the caller.
    why.ReplaceArgs(GString("%1"), word);
    return false;
}

// One list serves both declaring and setting, which keeps names and value types identical in the
// two cases. A setting added here also needs its counterpart in LoadSettings.
void GOVChangeExtGState::Publish(bool declare) {
    using changeextgstate::Value;
    const std::pair<const char*, GSharedObject<GValueImp>> settings[] = {
        {"Type", Value<int32_t>(mType)},
        {"HasBG", Value<bool>(mHasBG)},
        {"HasHT", Value<bool>(mHasHT)},
        {"HasTR", Value<bool>(mHasTR)},
        {"HasUCR", Value<bool>(mHasUCR)},
        {"ObjBG", Value<GSharedObject<GOFunction>>(mBlackGeneration)},
        {"ObjUCR", Value<GSharedObject<GOFunction>>(mUndercolorRemoval)},
        {"ObjHT", Value<GAObject>(mHalftone)},
        {"ObjTR", Value<GTable<GSharedObject<GOFunction>>>(mTransfers)},
    };
    for (const auto& setting : settings) {
        if (declare)
            DeclareSetting(GBuffer(setting.first), setting.second);
        else
            SetSetting(GBuffer(setting.first), setting.second);
    }
}

void GOVChangeExtGState::PublishDefaults() {
    Publish(true);
}

void GOVChangeExtGState::PublishValues() {
    Publish(false);
}

// A field is replaced only when GetValueAs yields a pointer for its setting; otherwise it keeps
// the value it had.
void GOVChangeExtGState::LoadSettings() {
    if (const auto* type = GetValueAs<int32_t>(GetSetting(GBuffer("Type")).Get()))
        mType = *type;
    const std::pair<const char*, bool*> flags[] = {
        {"HasBG", &mHasBG}, {"HasHT", &mHasHT}, {"HasTR", &mHasTR}, {"HasUCR", &mHasUCR}};
    for (const auto& flag : flags)
        if (const auto* value = GetValueAs<bool>(GetSetting(GBuffer(flag.first)).Get()))
            *flag.second = *value;
    if (const auto* bg =
            GetValueAs<GSharedObject<GOFunction>>(GetSetting(GBuffer("ObjBG")).Get()))
        mBlackGeneration = *bg;
    if (const auto* ucr =
            GetValueAs<GSharedObject<GOFunction>>(GetSetting(GBuffer("ObjUCR")).Get()))
        mUndercolorRemoval = *ucr;
    if (const auto* ht = GetValueAs<GAObject>(GetSetting(GBuffer("ObjHT")).Get()))
        mHalftone = *ht;
    // The local reference keeps the value alive while tr points into it. The address test avoids
    // assigning the table to itself.
    const GSharedObject<GValueImp> transfers = GetSetting(GBuffer("ObjTR"));
    if (const auto* tr = GetValueAs<GTable<GSharedObject<GOFunction>>>(transfers.Get()))
        if (tr != &mTransfers)
            mTransfers = *tr;
}

void GOVChangeExtGState::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypeTag, mType);
    record.WriteBool(kHasBGTag, mHasBG);
    record.WriteBool(kHasHTTag, mHasHT);
    record.WriteBool(kHasTRTag, mHasTR);
    record.WriteBool(kHasUCRTag, mHasUCR);
    // Type and flags are written before this point, so a record with no repository still receives
    // them, but not the functions or the halftone.
    GOObjectRepository* repository = record.GetRepository();
    if (!repository)
        return;
    GBuffer key;
    // A key already in the record is used again, so repeated saving stores under the same name. A
    // missing, unreadable or zero-length key is replaced by a new unique one, written back so that
    // ReadSettings can find the sample.
    if (!record.Has(changeextgstate::kSampleTag) ||
        !record.ReadString(changeextgstate::kSampleTag, key) || key.Length() == 0) {
        key = GBuffer(int(kVisitorID));
        repository->MakeUniqueName(key);
        record.WriteString(changeextgstate::kSampleTag, key, true);
    }
    // The sample: a stroked square whose state carries what was grabbed.
    GOPath sample;
    auto square = std::make_unique<GOSubPath>();
    square->SetRect(changeextgstate::kSampleSquare);
    // release gives up the pointer, so that square doesn't delete the subpath now held by the
    // sample.
    sample.AddSubPath(square.release());
    sample.SetPaintFill(0);
    sample.SetPaintStroke(true);
    // The flags decide what the sample carries. A parameter that isn't flagged is passed as null,
    // a default object or an empty table, so a value still lying in its field isn't stored.
    sample.SetBlackGeneration(mHasBG ? mBlackGeneration.Get() : nullptr);
    sample.SetUndercolorRemoval(mHasUCR ? mUndercolorRemoval.Get() : nullptr);
    sample.SetHalftone(mHasHT ? mHalftone : GAObject());
    sample.SetTransferFunctions(mHasTR ? mTransfers : GTable<GSharedObject<GOFunction>>());
    repository->StoreObject(key, sample);
}

bool GOVChangeExtGState::ReadSettings(const GOTaggedRecord& record) {
    // Absent tags read as 0 and false.
    mType = 0;
    mHasBG = mHasHT = mHasTR = mHasUCR = false;
    record.ReadLong(kTypeTag, mType);
    record.ReadBool(kHasBGTag, mHasBG);
    record.ReadBool(kHasHTTag, mHasHT);
    record.ReadBool(kHasTRTag, mHasTR);
    record.ReadBool(kHasUCRTag, mHasUCR);
    GOObjectRepository* repository = record.GetRepository();
    GBuffer key;
    if (repository && record.Has(changeextgstate::kSampleTag) &&
        record.ReadString(changeextgstate::kSampleTag, key)) {
        std::vector<std::unique_ptr<GOContentObject>> objects;
        repository->LoadObjects(key, objects);
        // sample only borrows from objects, so its values must be taken before that vector goes
        // out of scope. No objects, or a first one that isn't an element, gives null and leaves
        // the value fields untouched.
        const auto* sample =
            objects.empty() ? nullptr : dynamic_cast<const GOElement*>(objects.front().get());
        if (sample) {
            // The flags read from the record select what is taken from the sample, so they have to
            // be read before this step.
            if (mHasBG)
                mBlackGeneration = GSharedObject<GOFunction>(sample->GetBlackGeneration());
            if (mHasUCR)
                mUndercolorRemoval = GSharedObject<GOFunction>(sample->GetUndercolorRemoval());
            if (mHasHT)
                mHalftone = sample->GetHalftone();
            if (mHasTR)
                sample->GetTransferFunctions(mTransfers);
        }
    }
    // Brings the named settings into line with the fields just read; otherwise a later
    // LoadSettings could put older values back.
    PublishValues();
    return true;
}

// The message is set even without a record configuration; the curve type is logged only when there
// is one and the type is in range. Type 2 logs message 4308132 under "CurveType".
void GOVChangeExtGState::ConfigurationCreated() {
    SetMessage(changeextgstate::kRecordMessage);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (configuration && changeextgstate::IsKnownType(mType))
        LogStringIDInRecord(configuration, GName(changeextgstate::kCurveTypeKey),
                            changeextgstate::kCurveTypeMessages[mType]);
}

// Only the parameter chosen by mType is compared and set. An equal value or an unknown type
// returns 0 before AddOwnInstance, so untouched elements aren't counted. A null grabbed function
// is a value too: an element that has a function is then set to null.
int32_t GOVChangeExtGState::ChangeElement(GOElement* element) {
    bool changed = false;
    switch (mType) {
    case kBlackGeneration:
        if (changeextgstate::FunctionsDiffer(element->GetBlackGeneration(),
                                             mBlackGeneration.Get())) {
            element->SetBlackGeneration(mBlackGeneration.Get());
            changed = true;
        }
        break;
    case kHalftone:
        if (!element->GetHalftone().IsEquivalent(mHalftone)) {
            element->SetHalftone(mHalftone);
            changed = true;
        }
        break;
    case kTransfer: {
        GTable<GSharedObject<GOFunction>> current;
        element->GetTransferFunctions(current);
        // Comparing the counts first keeps mTransfers[i] in range, as the loop runs only when both
        // tables have the same length. One function against four differs at once; with four
        // against four and a mismatch at index 2, the loop stops there.
        bool differ = current.GetCount() != mTransfers.GetCount();
        for (int32_t i = 0; !differ && i < current.GetCount(); ++i)
            differ = changeextgstate::FunctionsDiffer(current[i].Get(), mTransfers[i].Get());
        if (differ) {
            element->SetTransferFunctions(mTransfers);
            changed = true;
        }
        break;
    }
    case kUndercolorRemoval:
        if (changeextgstate::FunctionsDiffer(element->GetUndercolorRemoval(),
                                             mUndercolorRemoval.Get())) {
            element->SetUndercolorRemoval(mUndercolorRemoval.Get());
            changed = true;
        }
        break;
    default:
        break;
    }
    if (!changed)
        return 0;
    AddOwnInstance();
    return 3;
}

// The prototype has type 0 and no flag set, so its Validate returns false until settings or a
// record supply a grabbed black generation or another type with its flag.
void CreateChangeExtGState(GOVisitorRegistration&) {
    Register(new GOVChangeExtGState());
}
