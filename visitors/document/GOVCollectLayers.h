#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

class GExceptionHandler;
class GODocument;
class GOOCGroupBase;
class GOVisitor;
template <typename T>
class GTable;

// Collects the distinct layer memberships (layers or membership dictionaries) that the
// annotations and content objects it is walked over use: an annotation's own /OC, and every
// membership governing a content object where the walk is. A layer is used when one of the
// collected memberships refers to it.
class GOVCollectLayers : public GOVDefault {
public:
    // The table and the handler are the caller's and outlive the visitor.
    GOVCollectLayers(GTable<GOOCGroupBase*>& out, GExceptionHandler& handler);
    ~GOVCollectLayers() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitAnnotation(GOAnnotation* annotation) override;
    void VisitContentObject(GOContentObject* contentObject) override;

private:
    void Append(GOOCGroupBase* membership);

    GOProcessingStrategyDefault mStrategy;
    GExceptionHandler& mHandler;
    GTable<GOOCGroupBase*>& mOut;
};

// Walks the visitor over every page of the document in page order, each a progress section of
// weight 0; a position the page-order map hides is skipped.
void RunOnAllPages(GOVisitor& visitor, GODocument& document);
