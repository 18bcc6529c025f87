#pragma once

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"

// A fresh in-memory document for one test, closed at the end so that the objects only its
// factory still holds are released.
struct GATestDocument {
    GATestDocument() : mDoc(GAMakeInMemoryDocument()) {}
    ~GATestDocument() { mDoc.Close(); }
    GATestDocument(const GATestDocument&) = delete;
    GATestDocument& operator=(const GATestDocument&) = delete;

    GADoc mDoc;
};
