#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>

class GADeepCloneStrategy;
class GADocSaveParams;
class GOBookmark;
class GODocument;
class GOPage;
class GOPageLabel;
class GOSigningRequest;

// The PDF side of a document: the page-tree edits and the save to a path.
class GODocumentImp {
public:
    GODocumentImp() = default;
    GODocumentImp(const GODocumentImp&) = delete;
    GODocumentImp& operator=(const GODocumentImp&) = delete;
    virtual ~GODocumentImp() = default;

    // True when the page was in the tree.
    virtual bool RemovePage(GOPage& page) = 0;
    virtual void InsertPage(int32_t index, GOPage& page) = 0;
    virtual void InsertNewPage(int32_t index, const GRectBase<double>& mediaBox) = 0;
    // False when either index leads to no page; nothing changes then.
    virtual bool MovePage(int32_t destination, int32_t source) = 0;
    // Copies `count` pages of the source from `first` in at the file position, cut at the
    // source's end; with mergeForms the source's interactive form joins this one's. One
    // strategy serves the whole import, so every object is copied once.
    virtual void InsertPages(int32_t index, GODocument& source, int32_t first, int32_t count,
                             bool mergeForms, GADeepCloneStrategy& strategy) = 0;
    // The bookmark of the catalog's /Outlines, borrowed from the object factory; null when that
    // is no dictionary. With create a missing or other entry is replaced by an indirect empty
    // dictionary first.
    virtual GOBookmark* GetOutlineRoot(bool create) = 0;
    virtual void RemovePageLabels() = 0;
    // Makes the page carry the label; the pages after it keep theirs.
    virtual void SetPageLabel(int32_t pageIndex, const GOPageLabel& label) = 0;
    virtual void Save(const GADocSaveParams& params) = 0;
    // Saves once, signing the request's field when it can; failures go to the request's sink.
    virtual void SaveSigned(const GADocSaveParams& params, GOSigningRequest& request) = 0;
};
