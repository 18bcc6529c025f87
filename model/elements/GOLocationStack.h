#pragma once

#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "model/GOContextStack.h"

#include <vector>

class GOObject;

// The processing contexts a walk would have entered before reaching one object (document, page,
// annotation, form, content, the object itself), entered from the outside in for code that
// starts from that object outside a walk. Releasing the last handle leaves them again, the
// innermost first. Built and released on the thread that owns the document model.
class GOLocationStack : public GRefCount {
public:
    GOLocationStack() = default;
    GOLocationStack(const GOLocationStack&) = delete;
    GOLocationStack& operator=(const GOLocationStack&) = delete;
    ~GOLocationStack() override;

    // The contexts entered, outermost first.
    const std::vector<GOContextStack::Token>& GetEntries() const { return mEntries; }
    void Append(GOContextStack::Token token) { mEntries.push_back(token); }

private:
    std::vector<GOContextStack::Token> mEntries;
};

// Enters the contexts that are missing around the object: nothing for what the context stacks
// already hold innermost, so that a call inside a walk standing in the right place enters
// nothing. Null gives an empty stack. A content whose owner is neither a form, a page nor an
// annotation's appearance, and an object of any other kind, raise GOSimpleException 1122500;
// the contexts entered before are left again as the exception unwinds.
GSharedObject<GOLocationStack> CreateLocationStack(GOObject* object);
