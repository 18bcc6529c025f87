/*
 * Turns a walk over the model into a list of strings that can be compared with an expected
 * sequence. The visit, enter and leave overrides append their own name to one shared vector and
 * ignore the object passed in, while the exception side keeps a separate counter. The visitor is
 * also its own exception handler, so an exception met during the walk comes back to the same
 * object, where a flag decides whether it is swallowed or thrown on. This state sits in public
 * fields, so a test can set and read it directly.
 */
#pragma once

#include "core/streams/GExceptionHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVisitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Forward declarations are enough because the overrides take bare pointers and never dereference
// them. For the same reason a null pointer is recorded like any other argument.
class GOAnnotation;
class GOClipPath;
class GOClipText;
class GOClippingGroup;
class GOColorSpaceResource;
class GOContent;
class GODocument;
class GOExtGStateResource;
class GOFontResource;
class GOForm;
class GOFormContent;
class GOFormResource;
class GOImage;
class GOImageResource;
class GOInlineImage;
class GOInlinePS;
class GOMMFontResource;
class GOMark;
class GOOCGroup;
class GOObject;
class GOPSXObject;
class GOPage;
class GOPageContent;
class GOPath;
class GOPropertiesResource;
class GOResource;
class GOShading;
class GOShadingResource;
class GOSubPath;
class GOText;
class GOTextClippingGroup;
class GOTilingPatternContent;
class GOTrueTypeFontResource;
class GOType0FontResource;
class GOType1FontResource;
class GOType3FontResource;
class GOType3GlyphContent;
class GOUnknownObject;
class GOXObject;
class GOXObjectResource;

// A visitor that writes down which of its operations the model called, in order. Exceptions
// handed to it are recorded and absorbed, unless it is told to let them go on.
class GORecordingVisitor : public GOVisitor, public GExceptionHandler {
public:
    // No override forwards to a more general one, so one call leaves exactly one entry:
    // VisitImageResource adds its own name and nothing for VisitXObjectResource or VisitResource.
    // If several of these names appear, the caller made several calls.
    void VisitUnknownObject(GOUnknownObject*) override { mCalls.push_back("VisitUnknownObject"); }
    void VisitOCGroup(GOOCGroup*) override { mCalls.push_back("VisitOCGroup"); }
    void VisitAnnotation(GOAnnotation*) override { mCalls.push_back("VisitAnnotation"); }
    // The recorded name is a plain literal that the compiler does not tie to the method. A rename
    // has to change both, or the list goes on showing the old name.
    void EnterTilingPatternContent(GOTilingPatternContent*) override {
        mCalls.push_back("EnterTilingPatternContent");
    }
    void VisitImageResource(GOImageResource*) override { mCalls.push_back("VisitImageResource"); }
    void VisitFormResource(GOFormResource*) override { mCalls.push_back("VisitFormResource"); }
    void VisitXObjectResource(GOXObjectResource*) override {
        mCalls.push_back("VisitXObjectResource");
    }
    void VisitShadingResource(GOShadingResource*) override {
        mCalls.push_back("VisitShadingResource");
    }
    void VisitPropertiesResource(GOPropertiesResource*) override {
        mCalls.push_back("VisitPropertiesResource");
    }
    void EnterType3FontResource(GOType3FontResource*) override {
        mCalls.push_back("EnterType3FontResource");
    }
    void VisitType1FontResource(GOType1FontResource*) override {
        mCalls.push_back("VisitType1FontResource");
    }
    void VisitType0FontResource(GOType0FontResource*) override {
        mCalls.push_back("VisitType0FontResource");
    }
    void VisitTrueTypeFontResource(GOTrueTypeFontResource*) override {
        mCalls.push_back("VisitTrueTypeFontResource");
    }
    void VisitMMFontResource(GOMMFontResource*) override {
        mCalls.push_back("VisitMMFontResource");
    }
    void VisitFontResource(GOFontResource*) override { mCalls.push_back("VisitFontResource"); }
    void VisitExtGStateResource(GOExtGStateResource*) override {
        mCalls.push_back("VisitExtGStateResource");
    }
    void VisitColorSpaceResource(GOColorSpaceResource*) override {
        mCalls.push_back("VisitColorSpaceResource");
    }
    void VisitResource(GOResource*) override { mCalls.push_back("VisitResource"); }
    void EnterType3GlyphContent(GOType3GlyphContent*) override {
        mCalls.push_back("EnterType3GlyphContent");
    }
    void VisitShading(GOShading*) override { mCalls.push_back("VisitShading"); }
    void VisitMark(GOMark*) override { mCalls.push_back("VisitMark"); }
    void VisitInlinePS(GOInlinePS*) override { mCalls.push_back("VisitInlinePS"); }
    void VisitInlineImage(GOInlineImage*) override { mCalls.push_back("VisitInlineImage"); }
    void VisitImage(GOImage*) override { mCalls.push_back("VisitImage"); }
    void VisitText(GOText*) override { mCalls.push_back("VisitText"); }
    void VisitSubPath(GOSubPath*) override { mCalls.push_back("VisitSubPath"); }
    void VisitPSXObject(GOPSXObject*) override { mCalls.push_back("VisitPSXObject"); }
    void VisitPath(GOPath*) override { mCalls.push_back("VisitPath"); }
    void EnterPageContent(GOPageContent*) override { mCalls.push_back("EnterPageContent"); }
    // Pages and documents open with a Visit entry but close with a Leave entry, whereas forms,
    // contents and clipping groups open with Enter. An expected list for a page thus starts at
    // "VisitPage" and ends at "LeavePage".
    void VisitPage(GOPage*) override { mCalls.push_back("VisitPage"); }
    void VisitDocument(GODocument*) override { mCalls.push_back("VisitDocument"); }
    void VisitObject(GOObject*) override { mCalls.push_back("VisitObject"); }
    void EnterFormContent(GOFormContent*) override { mCalls.push_back("EnterFormContent"); }
    void EnterForm(GOForm*) override { mCalls.push_back("EnterForm"); }
    void VisitXObject(GOXObject*) override { mCalls.push_back("VisitXObject"); }
    void EnterContent(GOContent*) override { mCalls.push_back("EnterContent"); }
    void VisitClipText(GOClipText*) override { mCalls.push_back("VisitClipText"); }
    void VisitClipPath(GOClipPath*) override { mCalls.push_back("VisitClipPath"); }
    void EnterTextClippingGroup(GOTextClippingGroup*) override {
        mCalls.push_back("EnterTextClippingGroup");
    }
    void EnterClippingGroup(GOClippingGroup*) override { mCalls.push_back("EnterClippingGroup"); }
    // Nesting is not tracked or checked here. A missing or misplaced Leave shows up only as a
    // difference in the order of mCalls.
    void LeaveTilingPatternContent(GOTilingPatternContent*) override {
        mCalls.push_back("LeaveTilingPatternContent");
    }
    void LeaveType3FontResource(GOType3FontResource*) override {
        mCalls.push_back("LeaveType3FontResource");
    }
    void LeaveType3GlyphContent(GOType3GlyphContent*) override {
        mCalls.push_back("LeaveType3GlyphContent");
    }
    void LeavePageContent(GOPageContent*) override { mCalls.push_back("LeavePageContent"); }
    void LeavePage(GOPage*) override { mCalls.push_back("LeavePage"); }
    void LeaveDocument(GODocument*) override { mCalls.push_back("LeaveDocument"); }
    void LeaveFormContent(GOFormContent*) override { mCalls.push_back("LeaveFormContent"); }
    void LeaveForm(GOForm*) override { mCalls.push_back("LeaveForm"); }
    void LeaveContent(GOContent*) override { mCalls.push_back("LeaveContent"); }
    void LeaveTextClippingGroup(GOTextClippingGroup*) override {
        mCalls.push_back("LeaveTextClippingGroup");
    }
    void LeaveClippingGroup(GOClippingGroup*) override { mCalls.push_back("LeaveClippingGroup"); }

    // Hands out the same member on every call, so settings made on mStrategy before a walk are the
    // ones in force during it. The reference is valid only as long as the visitor lives.
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return *this; }

    // ADD_FAILURE marks the running test as failed but does not stop it, so these handlers return
    // normally and the walk goes on after an unexpected call.
    void OnSimpleException(const GSimpleException&) override { ADD_FAILURE(); }
    void OnMemoryException(const GMemoryException&) override { ADD_FAILURE(); }
    void OnException(const GException&) override { ADD_FAILURE(); }
    void HandleGeneric(const GException&) override { ADD_FAILURE(); }
    // Returns to the caller like its neighbours; mRethrow has no influence here.
    void ReportAndRethrow(const GException&) override { ADD_FAILURE(); }
    void Report(const GException&) override { ADD_FAILURE(); }
    // The one entry the model calls, from inside its catch block.
    void HandleException() override { Handled(); }

    GOProcessingStrategyDefault mStrategy;
    // Grows across walks, as nothing here clears it. To judge a second walk alone with the same
    // visitor, empty it first.
    std::vector<std::string> mCalls;
    // Counts HandleException calls. They leave no entry in mCalls, so the list does not show where
    // in the walk an exception arrived.
    int mHandled = 0;
    bool mRethrow = false;

private:
    // The count goes up before the rethrow, so an exception that is passed on is counted too. The
    // bare throw sends on the exception being handled at that moment; with mRethrow set and no
    // exception active it would end the program through std::terminate.
    void Handled() {
        ++mHandled;
        if (mRethrow)
            throw;
    }
};
