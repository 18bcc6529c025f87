#pragma once

#include "model/native/GOPageImp.h"

class GOPage;

// Writes a page's boxes and rotation into its page dictionary.
class GONativePageImp : public GOPageImp {
public:
    explicit GONativePageImp(GOPage* page) : mPage(page) {}

    // A new direct array of the four numbers, in the rectangle's order as given.
    void SetBox(int32_t boxCode, const GRectBase<double>& box) override;
    // The media box is never removed; the crop box only when the page has one, after the
    // document made inherited attributes explicit, so that other pages keep theirs.
    void RemoveBox(int32_t boxCode) override;
    // Appends the annotation's dictionary to /Annots, made a new indirect array when it is no
    // array; no test for a duplicate.
    void AddAnnotation(GOAnnotation& annotation) override;
    // Removes the dictionary from /Annots and an /Annots left empty; true when the array lost
    // an element.
    bool RemoveAnnotation(GOAnnotation& annotation) override;
    // Reduced to 0..359; written only when it differs from the rotation in effect.
    void SetRotate(int32_t degrees) override;

private:
    GOPage* mPage;
};
