#pragma once

class GAObject;
class GADict;
class GName;
class GOAnnotation;
class GODocument;
class GOPage;

// Receiver of the JavaScript found in a document: the select action that reports it and the fix
// that removes it implement it.
class GOJavascriptProcessor {
public:
    // A JavaScript action sits under the key in the container.
    virtual void FoundAction(const GADict& container, const GName& key, const GADict& action) = 0;
    // The document has a document-level JavaScript name tree under the key of its Names
    // dictionary.
    virtual void FoundNameTree(const GADict& names, const GName& key, const GADict& tree) = 0;
    virtual ~GOJavascriptProcessor() = default;
};

// A dictionary whose "S" is /JavaScript, or whose "Next" (an action or an array of actions)
// holds one, however deep. A "Next" chain that leads back to an action already on the way ends
// there.
bool IsJavaScriptAction(const GAObject& object);

// The entries of an additional-actions dictionary that are JavaScript actions, in the
// dictionary's order. Anything else is skipped.
void ProcessAdditionalActions(const GAObject& additionalActions, GOJavascriptProcessor& receiver);

// The annotation's additional actions first, then its "A" action.
void ProcessAnnotationJavaScript(const GOAnnotation& annotation, GOJavascriptProcessor& receiver);

// The page's additional actions.
void ProcessPageJavaScript(const GOPage& page, GOJavascriptProcessor& receiver);

// From the catalog: the JavaScript name tree, the catalog's additional actions, the outline and
// the open action, in this order.
void ProcessDocumentJavaScript(const GODocument& document, GOJavascriptProcessor& receiver);

// The "A" actions of an outline item, its children and its following siblings: each item's
// children before its own action. An item met a second time is not walked again, so outlines
// that loop end; the walk keeps its own stack, so a deep outline cannot exhaust the call stack.
void ProcessOutlineJavaScript(const GAObject& item, GOJavascriptProcessor& receiver);
