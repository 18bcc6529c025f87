#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>

class GADocSaveParams;
class GOPage;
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
    virtual void Save(const GADocSaveParams& params) = 0;
    // Saves once, signing the request's field when it can; failures go to the request's sink.
    virtual void SaveSigned(const GADocSaveParams& params, GOSigningRequest& request) = 0;
};
