/*
 * Builds widget annotations and ties them to form fields, either by a lookup in the object factory
 * or by assignment. Both ways fill the same pointer and flag, so an assigned field keeps the
 * lookup from running.
 */
#include "model/elements/GOAnnotWidget.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOInteractiveFormField.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAObjectImp.h"

GOAnnotWidget::GOAnnotWidget(const GADict& dictionary) : GOAnnotation(dictionary) {}

GOAnnotWidget::GOAnnotWidget(const GADoc& document, const GRectBase<double>& rect)
    : GOAnnotation(GBuffer("Widget"), rect, document) {
    GetDict().Put("MK", GADict(document, GAObjectImp::kCreateDirect));
}

GOAnnotWidget::~GOAnnotWidget() {
    mFormField = nullptr;
}

GOInteractiveFormField* GOAnnotWidget::GetFormField() {
    // The separate flag tells "not looked up yet" from "looked up, no field"; the pointer alone
    // could not.
    if (!mFieldLookedUp) {
        mFormField = GOObjectFactory::Instance()->GetFormField(GetDict());
        mFieldLookedUp = true;
    }
    return mFormField.Get();
}

void GOAnnotWidget::SetFormField(GOInteractiveFormField* field, bool merge) {
    RequireAnnotationPermission();
    const GADict fieldDict = field != nullptr ? field->GetDict() : GADict();
    // A field that lost its dictionary in a save cannot take the widget.
    if (field != nullptr && !fieldDict.IsValid())
        throw GAExWrongObjectType();
    // Set after the validity check, so a refused field leaves the old link in place.
    mFormField = field;
    mFieldLookedUp = true;
    if (field == nullptr)
        return;
    const GADict widgetDict = GetDict();
    if (merge) {
        // Already merged: going on would put entries into the very dictionary being iterated.
        if (widgetDict == fieldDict)
            return;
        const GADoc fieldDoc = fieldDict.GetDoc();
        GADictIterator it(widgetDict);
        GName key;
        GAObject value;
        while (it.Next(key, value)) {
            // The value must belong to the field's document before it is stored there.
            value.MoveToDoc(fieldDoc, false);
            fieldDict.Put(key, value);
        }
        // Also drops the appearance objects that were read from the widget's former dictionary.
        ReplaceDict(fieldDict);
        return;
    }
    if (!fieldDict.HasKey("Kids"))
        fieldDict.Put("Kids", GAArray(fieldDict.GetDoc(), GAObjectImp::kCreateIndirect));
    fieldDict.GetArray("Kids").Append(widgetDict);
    widgetDict.Put("Parent", fieldDict);
}
