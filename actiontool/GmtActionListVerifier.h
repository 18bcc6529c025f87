#pragma once

class GString;
class GmActionList;

// A check an editor's owner makes before the edited list is accepted.
class GmtActionListVerifier {
public:
    virtual ~GmtActionListVerifier() = default;
    // True when the list is refused, with the message to show.
    virtual bool Verify(GmActionList& list, GString& message) = 0;
};
