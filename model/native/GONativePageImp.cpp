/*
 * Edits the page dictionary directly for boxes, rotation and annotations. Numbers and box arrays
 * are written as direct objects, while a new annotation array is indirect.
 */
#include "model/native/GONativePageImp.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

void GONativePageImp::SetBox(int32_t boxCode, const GRectBase<double>& box) {
    const GADict& dict = mPage->GetPageDict();
    const GADoc doc = dict.GetDoc();
    GAArray array(doc, GAObjectImp::kCreateDirect);
    for (double value : {box.mX0, box.mY0, box.mX1, box.mY1})
        array.Append(GANumber(doc, value, GAObjectImp::kCreateDirect));
    dict.Put(GOPage::GetBoxKey(boxCode), array);
}

void GONativePageImp::RemoveBox(int32_t boxCode) {
    const GADict& dict = mPage->GetPageDict();
    switch (boxCode) {
    case GOPage::kArtBox:
    case GOPage::kTrimBox:
    case GOPage::kBleedBox:
        dict.Remove(GOPage::GetBoxKey(boxCode));
        break;
    case GOPage::kCropBox:
        if (!mPage->HasBox(GOPage::kCropBox))
            break;
        // An inherited crop box sits on an ancestor, where removing the page's own key would have
        // no effect. Once inherited values are made explicit, the removal below takes it from this
        // page alone.
        if (mPage->GetDocument() != nullptr)
            mPage->GetDocument()->PushDownInheritedAttributes();
        dict.Remove("CropBox");
        break;
    default:
        break;
    }
}

void GONativePageImp::SetRotate(int32_t degrees) {
    // The remainder keeps the sign of the dividend, so negative angles need the correction: -90
    // stays -90 and becomes 270, while 450 gives 90.
    int32_t angle = degrees % 360;
    if (angle < 0)
        angle += 360;
    if (angle == mPage->GetRotate())
        return;
    const GADict& dict = mPage->GetPageDict();
    dict.Put("Rotate", GANumber(dict.GetDoc(), angle, GAObjectImp::kCreateDirect));
}

void GONativePageImp::AddAnnotation(GOAnnotation& annotation) {
    const GADict& dict = mPage->GetPageDict();
    GAObject annots = dict.Get("Annots");
    if (annots.GetType() != GAObjectImp::kArray) {
        annots = GAArray(dict.GetDoc(), GAObjectImp::kCreateIndirect);
        // The new array is attached to the page before the annotation is appended to it.
        dict.Put("Annots", annots);
    }
    GAArray(annots).Append(annotation.GetDict());
}

bool GONativePageImp::RemoveAnnotation(GOAnnotation& annotation) {
    const GADict& dict = mPage->GetPageDict();
    const GAObject annots = dict.Get("Annots");
    if (annots.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray array(annots);
    const int32_t before = array.GetCount();
    array.Remove(annotation.GetDict());
    const int32_t after = array.GetCount();
    // An array that was empty from the start is removed too, yet the result is false because the
    // count did not fall.
    if (after == 0)
        dict.Remove("Annots");
    return after < before;
}
