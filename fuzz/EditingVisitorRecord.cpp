// Reads the input as one PDF object and, when it is a dictionary, as the stored record of every
// object-editing visitor (the masks, the image and line-art crops, the line-art combination and
// the stroke conversion, the selection made a form, the spot and process colour conversions and
// the alternate colour-space remap, the fill and stroke edits, the varnish, the copied graphics,
// the traced paths, the simple objects with their placeholder texts in the current and the
// older stored form, and the page numbers with their legacy and dictionary-text positions
// among them), of the
// matrix change, the split in characters, the page scaling factor's change and removal, the page
// removal and the colour-plate count check: the version
// check, the identity header and the visitor's own settings. Reading may end only with the errors
// of malformed header data. What a visitor read is written into a new document and must read back
// to the same settings; the object order's processing order must follow the operation read, and
// the plate-count check's selection must be the one its settings give.
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GOProcessingStrategy.h"
#include "visitors/editing/GOVAddArbitraryObject.h"
#include "visitors/editing/GOVAddPageNumber.h"
#include "visitors/editing/GOVAddSimpleObject.h"
#include "visitors/editing/GOVAddTracePath.h"
#include "visitors/editing/GOVChangeClosePath.h"
#include "visitors/editing/GOVChangeCombineLineArt.h"
#include "visitors/editing/GOVChangeCombinePaths.h"
#include "visitors/editing/GOVChangeConvertStrokeToFill.h"
#include "visitors/editing/GOVChangeCreateVarnish.h"
#include "visitors/editing/GOVChangeCropImageToClip.h"
#include "visitors/editing/GOVChangeCropLineArtToClip.h"
#include "visitors/editing/GOVChangeExtGState.h"
#include "visitors/editing/GOVChangeFillStroke.h"
#include "visitors/editing/GOVChangeFillType.h"
#include "visitors/editing/GOVChangeLayering.h"
#include "visitors/editing/GOVChangeMakeClip.h"
#include "visitors/editing/GOVChangeOpenPath.h"
#include "visitors/editing/GOVChangeOpiInfo.h"
#include "visitors/editing/GOVChangeProcSet.h"
#include "visitors/editing/GOVChangeProcessToSpot.h"
#include "visitors/editing/GOVChangeReleaseClip.h"
#include "visitors/editing/GOVChangeRemapAltCS.h"
#include "visitors/editing/GOVChangeReversePath.h"
#include "visitors/editing/GOVChangeScalingFactor.h"
#include "visitors/editing/GOVChangeSelectionToForm.h"
#include "visitors/editing/GOVChangeSeparateStrokeAndFill.h"
#include "visitors/editing/GOVChangeSplitPath.h"
#include "visitors/editing/GOVChangeSpotColor.h"
#include "visitors/editing/GOVIndexImage.h"
#include "visitors/ink/GOVCheckNumberOfColorPlates.h"
#include "visitors/library/GOVChangeMatrix.h"
#include "visitors/library/GOVChangeSplitInCharacters.h"
#include "visitors/library/GOVDefaultRemovePages.h"
#include "visitors/output/GOVRemoveScalingFactor.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"

#include <cstddef>
#include <cstdint>

namespace {

// Offers one parsed dictionary to 34 visitors in turn, each through ReadAndRoundTripVisitor with
// the same two callbacks. SameSettings compares two visitors of one class by the settings that
// matter after storing, and JudgeRead checks that a visitor's derived state, such as its
// processing order or its selection, follows from its settings. Both callbacks pick the class by
// dynamic_cast and pass over what has no branch. The visitor library is started before the
// visitors are built, and these live for one input only.
constexpr size_t kMaxInput = 1 << 16;

// Both arguments must be of the same class: a is tested by dynamic_cast, b is cast unchecked. The
// first matching branch returns, so a class derived from one tested earlier would be compared by
// the members of its base alone and would need its own branch above it.
bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (const auto* order = dynamic_cast<const GOVChangeLayering*>(&a))
        return order->GetOperation() == static_cast<const GOVChangeLayering&>(b).GetOperation();
    // Besides the type, the two must agree on whether they are valid. The messages in whyA and
    // whyB are only there because Validate needs somewhere to write, and they are not compared.
    if (const auto* state = dynamic_cast<const GOVChangeExtGState*>(&a)) {
        GString whyA;
        GString whyB;
        const auto& other = static_cast<const GOVChangeExtGState&>(b);
        return state->GetType() == other.GetType() && state->Validate(whyA) == other.Validate(whyB);
    }
    // The matrix is compared with a tolerance, so a small deviation after storing is accepted; the
    // page-view flag and the mode must match exactly.
    if (const auto* matrix = dynamic_cast<const GOVChangeMatrix*>(&a)) {
        const auto& other = static_cast<const GOVChangeMatrix&>(b);
        return matrix->GetMatrix().IsNearlyEqual(other.GetMatrix()) &&
               matrix->IsPageView() == other.IsPageView() && matrix->GetMode() == other.GetMode();
    }
    if (const auto* factor = dynamic_cast<const GOVChangeScalingFactor*>(&a)) {
        const auto& other = static_cast<const GOVChangeScalingFactor&>(b);
        // A value that differs from itself is NaN, so the second half accepts NaN on both sides.
        // For 1.0 against NaN the == fails, 1.0 equals itself, and the result is false as it
        // should be.
        const bool sameSet = factor->GetSetFactor() == other.GetSetFactor() ||
                             (factor->GetSetFactor() != factor->GetSetFactor() &&
                              other.GetSetFactor() != other.GetSetFactor());
        // The multiplier gets the same NaN treatment as the factor, independently of it: one may
        // be NaN while the other is an ordinary number.
        const bool sameMultiplier = factor->GetMultiplier() == other.GetMultiplier() ||
                                    (factor->GetMultiplier() != factor->GetMultiplier() &&
                                     other.GetMultiplier() != other.GetMultiplier());
        return sameSet && sameMultiplier && factor->GetOption() == other.GetOption() &&
               factor->GetKeepEffectiveValues() == other.GetKeepEffectiveValues();
    }
    if (const auto* removal = dynamic_cast<const GOVRemoveScalingFactor*>(&a))
        return removal->GetScale() == static_cast<const GOVRemoveScalingFactor&>(b).GetScale();
    // The page box is compared even when mUsePageBox is off, so it has to survive storing
    // regardless of that flag.
    if (const auto* crop = dynamic_cast<const GOVChangeCropImageToClip*>(&a)) {
        const auto& other = static_cast<const GOVChangeCropImageToClip&>(b);
        return crop->mUseClip == other.mUseClip && crop->mUsePageBox == other.mUsePageBox &&
               crop->mPageBox == other.mPageBox && crop->mClipWhiteBorder == other.mClipWhiteBorder;
    }
    // As with the image crop, the page box must match whether or not it is in use.
    if (const auto* crop = dynamic_cast<const GOVChangeCropLineArtToClip*>(&a)) {
        const auto& other = static_cast<const GOVChangeCropLineArtToClip&>(b);
        return crop->mUseClip == other.mUseClip && crop->mUsePageBox == other.mUsePageBox &&
               crop->mPageBox == other.mPageBox && crop->mUseForms == other.mUseForms &&
               crop->mUseKnockoutGroup == other.mUseKnockoutGroup &&
               crop->mCreateCopy == other.mCreateCopy;
    }
    if (const auto* combineArt = dynamic_cast<const GOVChangeCombineLineArt*>(&a)) {
        const auto& other = static_cast<const GOVChangeCombineLineArt&>(b);
        return combineArt->mOperation == other.mOperation &&
               combineArt->mCreateCopy == other.mCreateCopy;
    }
    if (const auto* convert = dynamic_cast<const GOVChangeConvertStrokeToFill*>(&a)) {
        const auto& other = static_cast<const GOVChangeConvertStrokeToFill&>(b);
        return convert->mUseKnockoutGroup == other.mUseKnockoutGroup &&
               convert->mCreateCopy == other.mCreateCopy;
    }
    if (const auto* procSet = dynamic_cast<const GOVChangeProcSet*>(&a))
        return procSet->GetOption() == static_cast<const GOVChangeProcSet&>(b).GetOption();
    if (const auto* spot = dynamic_cast<const GOVChangeSpotColor*>(&a))
        return spot->GetIfAlternateIsCMYKOrGray() ==
               static_cast<const GOVChangeSpotColor&>(b).GetIfAlternateIsCMYKOrGray();
    if (const auto* process = dynamic_cast<const GOVChangeProcessToSpot*>(&a))
        return process->GetOption() == static_cast<const GOVChangeProcessToSpot&>(b).GetOption();
    // Fill and stroke are compared separately, so settings that changed places between the two are
    // noticed unless they are equal.
    if (const auto* fillStroke = dynamic_cast<const GOVChangeFillStroke*>(&a)) {
        const auto& other = static_cast<const GOVChangeFillStroke&>(b);
        return fillStroke->GetFillSetting() == other.GetFillSetting() &&
               fillStroke->GetStrokeSetting() == other.GetStrokeSetting();
    }
    if (const auto* fillType = dynamic_cast<const GOVChangeFillType*>(&a))
        return fillType->GetNewFillType() ==
               static_cast<const GOVChangeFillType&>(b).GetNewFillType();
    if (const auto* varnish = dynamic_cast<const GOVChangeCreateVarnish*>(&a)) {
        const auto& other = static_cast<const GOVChangeCreateVarnish&>(b);
        return varnish->GetVarnishName() == other.GetVarnishName() &&
               varnish->GetOverprint() == other.GetOverprint();
    }
    // The stored version is part of the comparison: a record read in the older form must be
    // written in that form again, and not silently raised to the current one.
    if (const auto* simple = dynamic_cast<const GOVAddSimpleObject*>(&a)) {
        const auto& other = static_cast<const GOVAddSimpleObject&>(b);
        return simple->mObject == other.mObject && simple->mCornerStyle == other.mCornerStyle &&
               simple->mUsePageRotation == other.mUsePageRotation &&
               simple->mUsePageScaling == other.mUsePageScaling &&
               simple->mUseBoxWidth == other.mUseBoxWidth &&
               simple->mUseBoxHeight == other.mUseBoxHeight && simple->mText == other.mText &&
               simple->StoredVersion() == other.StoredVersion();
    }
    if (const auto* copies = dynamic_cast<const GOVAddArbitraryObject*>(&a)) {
        const auto& other = static_cast<const GOVAddArbitraryObject&>(b);
        const GTable<int32_t> versionsA = copies->StoredVersions();
        const GTable<int32_t> versionsB = other.StoredVersions();
        // The counts are compared first and the loop condition tests the flag, so versionsB is
        // never indexed past its end. With 2 versions against 3 the loop body does not run at all;
        // otherwise the first difference stops it.
        bool sameVersions = versionsA.GetCount() == versionsB.GetCount();
        for (int32_t i = 0; sameVersions && i < versionsA.GetCount(); ++i)
            sameVersions = versionsA[i] == versionsB[i];
        // The source file is compared by its path string, so the file itself need not exist. Of
        // the two directions, the repeat type is compared for the horizontal and the fixed number
        // for the vertical.
        return sameVersions && copies->mGraphicsSource == other.mGraphicsSource &&
               copies->mPageBox == other.mPageBox &&
               copies->mHorizontal.repeatType == other.mHorizontal.repeatType &&
               copies->mVertical.fixedNumber == other.mVertical.fixedNumber &&
               copies->mSourceFilePath.GetPathString() == other.mSourceFilePath.GetPathString();
    }
    // The operands are compared by their number, not by their content.
    if (const auto* trace = dynamic_cast<const GOVAddTracePath*>(&a)) {
        const auto& other = static_cast<const GOVAddTracePath&>(b);
        return trace->mResolution == other.mResolution && trace->mInvert == other.mInvert &&
               trace->mInvertPageBox == other.mInvertPageBox &&
               trace->mUseColorantSelection == other.mUseColorantSelection &&
               trace->OperandCount() == other.OperandCount();
    }
    if (const auto* number = dynamic_cast<const GOVAddPageNumber*>(&a)) {
        // Without a settings file no grab is stored; offsets of the dictionary-text forms are
        // written to six decimals.
        const auto& other = static_cast<const GOVAddPageNumber&>(b);
        // The grabbed text is not compared but required to be null on both sides; a visitor that
        // holds one fails the comparison even against itself.
        return number->StoredVersion() == other.StoredVersion() &&
               number->mReferenceBox == other.mReferenceBox &&
               number->mReferenceBoxAnchor == other.mReferenceBoxAnchor &&
               number->mObjectsAnchor == other.mObjectsAnchor &&
               number->mPageNumberOffset == other.mPageNumberOffset &&
               number->mVariableNumberSequence == other.mVariableNumberSequence &&
               number->mGrabbedText.IsNull() && other.mGrabbedText.IsNull();
    }
    // GetOperator is the operator as set on this check; the comparison derived from it is judged
    // in JudgeRead.
    if (const auto* plates = dynamic_cast<const GOVCheckNumberOfColorPlates*>(&a)) {
        const auto& other = static_cast<const GOVCheckNumberOfColorPlates&>(b);
        return plates->GetOperator() == other.GetOperator() &&
               plates->GetRefNum() == other.GetRefNum() && plates->GetFill() == other.GetFill() &&
               plates->GetStroke() == other.GetStroke();
    }
    if (const auto* remap = dynamic_cast<const GOVChangeRemapAltCS*>(&a)) {
        // Line ends in names and numbers take their stored form on the first writing.
        GString tableA;
        GString tableB;
        // Both tables are written out and the texts compared, so that the changes made by the
        // first writing appear on both sides. Comparing the entries themselves would report those
        // changes as lost settings.
        remap->WriteTable(tableA);
        static_cast<const GOVChangeRemapAltCS&>(b).WriteTable(tableB);
        return tableA == tableB;
    }
    // Visitors without a branch end here, GOVChangeOpiInfo and GOVDefaultRemovePages among them.
    // For these the callback adds no comparison of settings, so a setting added to one of them
    // needs a branch above to be covered.
    return true;
}

// Describing and validating what was read must not fail; the object order meets objects in the
// order its operation needs.
void JudgeRead(const GOVisitorBase& read) {
    // The text is thrown away; the call has to get through with whatever values the record
    // supplied.
    GString description;
    read.GetDescription(description);
    GString why;
    // A refusal is a legitimate answer for odd settings, so the result is not checked.
    read.Validate(why);
    if (const auto* order = dynamic_cast<const GOVChangeLayering*>(&read)) {
        const int32_t operation = order->GetOperation();
        // Anything but the two forward operations counts as backward, including a value that is
        // none of the named constants. For example, kToFront expects kLastToFirst, and kBackward
        // expects kFirstToLast.
        const bool inFront =
            operation == GOVChangeLayering::kForward || operation == GOVChangeLayering::kToFront;
        // The callback receives a const visitor, while the strategy is asked for through a
        // non-const one. Should that call change the visitor, this is defined only as long as the
        // object itself was not declared const, so const prototypes must not be introduced.
        auto& visitor = const_cast<GOVChangeLayering&>(*order);
        Check(visitor.GetProcessingStrategy().GetContentOrder() ==
              (inFront ? GOProcessingStrategy::kLastToFirst : GOProcessingStrategy::kFirstToLast));
    }
    if (const auto* plates = dynamic_cast<const GOVCheckNumberOfColorPlates*>(&read)) {
        // dynamic_cast of a null pointer gives null, so a missing selection and one of the wrong
        // class are both caught by the same test below.
        const auto* select =
            dynamic_cast<const GOVSelectNumOfColorPlates*>(plates->GetSelectVisitor());
        // The null test must stay first, since the other operands dereference select. The
        // selection's operator is held against GetComparison and not GetOperator, because the
        // check's own operator and the one its selection works with are separate values; number,
        // fill and stroke are passed on as they are.
        Check(select != nullptr && select->GetOperator() == plates->GetComparison() &&
              select->GetReference() == plates->GetRefNum() &&
              select->GetFill() == plates->GetFill() && select->GetStroke() == plates->GetStroke());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Must precede the construction of the visitors below; despite being called for every input,
    // it does its work once.
    StartVisitorLibraryOnce();
    GAObject object;
    // Anything that does not yield a dictionary within the 65536 bytes of kMaxInput is dropped
    // before a visitor is built. Returning 0 leaves libFuzzer free to keep such input.
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;
    // The visitors are built anew for each input, so a finding can be reproduced from its input
    // alone, without the ones that ran before it.
    GOVChangeLayering order(GOVChangeLayering::kToFront);
    GOVChangeProcSet procSet(GADocParams::kProcSetAdd);
    GOVChangeOpenPath open;
    GOVChangeClosePath close;
    GOVChangeReversePath reverse;
    GOVChangeCombinePaths combine;
    GOVChangeSplitPath split;
    GOVIndexImage index;
    GOVChangeOpiInfo opi;
    GOVChangeExtGState state;
    GOVDefaultRemovePages removal;
    GOVChangeMatrix matrix;
    GOVChangeSplitInCharacters characters;
    GOVChangeScalingFactor factor(1.0, 2.0, GOVChangeScalingFactor::kSetFactor, false);
    GOVRemoveScalingFactor unscale(true);
    GOVChangeMakeClip makeClip;
    GOVChangeReleaseClip releaseClip;
    GOVChangeCropImageToClip cropImage;
    GOVChangeCropLineArtToClip cropLineArt;
    GOVChangeCombineLineArt combineLineArt(GOVChangeCombineLineArt::kUnite, false);
    GOVChangeConvertStrokeToFill strokeToFill;
    GOVChangeSelectionToForm toForm;
    GOVChangeSpotColor spotToCMYK;
    GOVChangeProcessToSpot processToSpot;
    GOVChangeRemapAltCS remapAlternates;
    GOVChangeFillStroke fillStroke;
    GOVChangeFillType fillType;
    GOVChangeSeparateStrokeAndFill separate;
    GOVChangeCreateVarnish varnish;
    GOVCheckNumberOfColorPlates plates(GOVCheckNumberOfColorPlates::kEqual, 2, true, true);
    GOVAddSimpleObject simple;
    GOVAddArbitraryObject copies;
    GOVAddTracePath trace;
    GOVAddPageNumber pageNumber;
    // Holds plain pointers to the locals above, which outlive the loop; nothing here is deleted. A
    // visitor declared above but left out of this list would never be read, and the compiler need
    // not warn about it.
    GOVisitorBase* const prototypes[] = {
        &order,           &procSet,        &open,         &close,     &reverse,     &combine,
        &split,           &index,          &opi,          &state,     &removal,     &matrix,
        &characters,      &factor,         &unscale,      &makeClip,  &releaseClip, &cropImage,
        &cropLineArt,     &combineLineArt, &strokeToFill, &toForm,    &spotToCMYK,  &processToSpot,
        &remapAlternates, &fillStroke,     &fillType,     &separate,  &varnish,     &plates,
        &simple,          &copies,         &trace,        &pageNumber};
    // Each visitor sees the same dictionary, whichever visitor the record was meant for, so
    // reading must also cope with records of a foreign kind. Nothing is caught here: an exception
    // that leaves the call ends the process as a finding.
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), SameSettings, JudgeRead);
    return 0;
}
