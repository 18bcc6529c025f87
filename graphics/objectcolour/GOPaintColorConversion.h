#pragma once

#include <cstdint>
#include <memory>

class GOColorSpaceResource;
class GOPath;
class GOText;

// The fill (or stroke) colour of one path or text element converted into the target space with
// the element's own rendering intent, black-point compensation, transfer, black-generation and
// undercolour-removal functions, under the colour-management settings in force for objects.
// The converted colour replaces the element's, which then has no transfer functions. False,
// the element unchanged, when it does not paint that side or its colour does not convert (a
// coloured pattern, for one).
bool ConvertPaintColor(GOPath& path, GOColorSpaceResource& target, bool fill);
bool ConvertPaintColor(GOText& text, GOColorSpaceResource& target, bool fill);

// Paint colours converted as ConvertPaintColor converts them, those that take one link many in
// one call of it. Convert answers at once what ConvertPaintColor answers, and an element whose
// colour goes another way changes at once; a colour that goes through a link is written into its
// element, with the very numbers ConvertPaintColor gives it, when the batch is flushed, the
// elements in the order they came. So the elements must stay alive, and nothing may read their
// colours, until the batch is flushed: a walk flushes as it enters or leaves a content.
class GOPaintColorBatch {
public:
    GOPaintColorBatch();
    // Drops what is still pending.
    ~GOPaintColorBatch();
    GOPaintColorBatch(const GOPaintColorBatch&) = delete;
    GOPaintColorBatch& operator=(const GOPaintColorBatch&) = delete;

    bool Convert(GOPath& path, GOColorSpaceResource& target, bool fill);
    bool Convert(GOText& text, GOColorSpaceResource& target, bool fill);
    // The pending colours into their elements; the batch is empty afterwards, even when a
    // conversion raises.
    void Flush();
    // Drops the pending colours, their elements unchanged: for a walk that broke off, whose
    // elements may be gone.
    void Discard();
    bool IsEmpty() const;

    struct Pending;

private:
    std::unique_ptr<Pending> mPending;
};
