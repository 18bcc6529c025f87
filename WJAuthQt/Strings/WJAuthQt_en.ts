<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>WJAuthQt::AuthDialog</name>
    <message>
        <source>applications.logon.title.signin</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>applications.logon.message.signintowj</source>
        <translation>Sign In to Quarrand Hub</translation>
    </message>
    <message>
        <source>applications.logon.username</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>applications.logon.password</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>applications.button.FORGOT_PASSWORD</source>
        <translation>Forgot Password?</translation>
    </message>
    <message>
        <source>applications.logon.button.signin</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>applications.logon.button.signinwithsso</source>
        <translation>Sign In with %1</translation>
    </message>
    <message>
        <source>applications.logon.capslock</source>
        <translation>CapsLock is ON</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingtoserver</source>
        <translation>Connecting to %1...</translation>
    </message>
    <message>
        <source>applications.logon.info.basicauth</source>
        <translation>Enter a user name and password that is valid for "%1".</translation>
    </message>
    <message>
        <source>applications.logon.info.ssoauth</source>
        <translation>Sign in to "%1" with your identity provider.</translation>
    </message>
    <message>
        <source>applications.logon.info.basicorssoauth</source>
        <translation>Sign in with your identity provider or enter a user name and password that is valid for "%1".</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed</source>
        <translation>Failed to connect to server.</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingfailed</source>
        <translation>There was a problem connecting to "%1". Please verify whether Quarrand Hub is up and running.</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed2</source>
        <translation>Failed to connect to "%1".</translation>
    </message>
    <message>
        <source>applications.logon.message.logonfailed</source>
        <translation>Login failed for "%1".</translation>
    </message>
    <message>
        <source>applications.logon.info.logonfailed</source>
        <translation>The user name or password you entered is incorrect. Please try again.</translation>
    </message>
    <message>
        <source>applications.logon.info.maxsessions</source>
        <translation>The maximum number of client connections has been reached. Please contact your Quarrand Hub system administrator.</translation>
    </message>
    <message>
        <source>applications.logon.info.notrequiredmembership</source>
        <translation>You are not a member of any required group. Please check with the administrator of the involved identity provider.</translation>
    </message>
    <message>
        <source>applications.logon.info.fatalerror</source>
        <translation>The system could not log you on. Please verify whether Quarrand Hub is up and running.</translation>
    </message>
    <message>
        <source>applications.logon.message.signinwithssofailed</source>
        <translation>Failed to Sign In with SSO account.</translation>
    </message>
    <message>
        <source>applications.logon.info.signinwithssofailed</source>
        <translation>A firewall may be blocking Quarrand Hub. Please contact your administrator.</translation>
    </message>
</context>
<context>
    <name>WJAuthQt::ForgotPasswordDialog</name>
    <message>
        <source>applications.title.RESET_PASSWORD</source>
        <translation>Reset Password</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD</source>
        <translation>Reset Password.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD</source>
        <translation>Please enter the account name or e-mail address of the internal user you use to sign in to Quarrand Hub.</translation>
    </message>
    <message>
        <source>applications.placeholder.NAME_OR_EMAIL</source>
        <translation>Account name or e-mail address</translation>
    </message>
    <message>
        <source>applications.button.RESET_PASSWORD</source>
        <translation>Reset Password</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>applications.caption.OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>applications.message.NAME_OR_EMAIL_REQUIRED</source>
        <translation>Complete the name or e-mail address.</translation>
    </message>
    <message>
        <source>applications.info.NAME_OR_EMAIL_REQUIRED</source>
        <translation>The name or e-mail address is required.</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD_MAIL_SENT</source>
        <translation>An e-mail has been sent.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD_MAIL_SENT</source>
        <translation>An e-mail with instructions on how to reset your password has been sent.</translation>
    </message>
    <message>
        <source>applications.message.FAILED_TO_RESET_PASSWORD</source>
        <translation>Failed to reset password.</translation>
    </message>
    <message>
        <source>applications.info.FAILED_TO_RESET_PASSWORD</source>
        <translation>Check the user name or e-mail and try again. Please note that the password can only be reset for internal users for which an e-mail address is configured.</translation>
    </message>
</context>
</TS>
