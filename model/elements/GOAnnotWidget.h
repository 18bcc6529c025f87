#pragma once

#include "core/memory/GSharedObject.h"
#include "model/elements/GOAnnotation.h"

class GOInteractiveFormField;

// A widget annotation: the part of a form field that is seen on a page. It finds its field
// once, through the object factory, unless one is given.
class GOAnnotWidget : public GOAnnotation {
public:
    explicit GOAnnotWidget(const GADict& dictionary);
    // A new widget dictionary in the document, with an empty /MK.
    GOAnnotWidget(const GADoc& document, const GRectBase<double>& rect);
    ~GOAnnotWidget() override;

    // The field of the widget's dictionary, looked up on the first call and kept (null too);
    // a given field is answered from then on.
    GOInteractiveFormField* GetFormField();
    // Ties the widget to the field: merged, every entry of the widget's dictionary is copied
    // into the field's, which becomes the widget's dictionary; otherwise the widget's dictionary
    // joins the field's /Kids (made when missing) with /Parent naming the field. Needs the
    // permission to change annotations and form fields.
    void SetFormField(GOInteractiveFormField* field, bool merge);

private:
    GSharedObject<GOInteractiveFormField> mFormField;
    bool mFieldLookedUp = false;
};
