#pragma once

#include <cstdint>

class GADocImp;

// The counted start and end of the PDF layer. Only the first start does the work: it starts
// the core (platform, encodings and message tables), registers the layer's message texts, installs
// the shared null object, sets the candidate encodings of text strings and opens the scratch
// document. Only the end that balances the first start undoes it, in reverse. Called on the main
// thread.
//
// The file-backed storage, when it starts, installs its document maker here; until then new
// documents (GADoc::CreateNew, the scratch document) are in-memory documents. Its own start
// steps (object parser context, object-cache registry, merge rules) belong beside the shared
// null object's installation.
bool GAInitializePDFLayer();
void GATerminatePDFLayer();
int32_t GAGetPDFLayerInitCount();

// Makes a new document, opened once, not yet counted by any handle.
using GANewDocumentMaker = GADocImp* (*)();
// Null restores the in-memory documents.
void GASetNewDocumentMaker(GANewDocumentMaker maker);
GADocImp* GAMakeNewDocument();
// An in-memory document whatever maker is installed, opened once, not yet counted by any handle:
// for callers that need objects without a file behind them.
GADocImp* GAMakeInMemoryDocument();
