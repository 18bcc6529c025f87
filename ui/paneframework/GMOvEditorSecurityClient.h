#pragma once

class GBuffer;

// Who can unlock one editor window: asks the user for the document's password.
class GMOvEditorSecurityClient {
public:
    virtual ~GMOvEditorSecurityClient();

    // The typed password as a new buffer the caller owns, or null when the user cancels or the
    // password is wrong.
    virtual GBuffer* RequestUnlockToken() = 0;
};
