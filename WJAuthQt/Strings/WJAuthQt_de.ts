<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WJAuthQt::AuthDialog</name>
    <message>
        <source>applications.logon.title.signin</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>applications.logon.message.signintowj</source>
        <translation>Bei Quarrand Hub anmelden</translation>
    </message>
    <message>
        <source>applications.logon.username</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>applications.logon.password</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>applications.button.FORGOT_PASSWORD</source>
        <translation>Passwort vergessen?</translation>
    </message>
    <message>
        <source>applications.logon.button.signin</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>applications.logon.button.signinwithsso</source>
        <translation>Mit %1 anmelden</translation>
    </message>
    <message>
        <source>applications.logon.capslock</source>
        <translation>Feststelltaste ist aktiviert</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingtoserver</source>
        <translation>Verbindung mit %1 wird hergestellt...</translation>
    </message>
    <message>
        <source>applications.logon.info.basicauth</source>
        <translation>Geben Sie einen Benutzernamen und ein Passwort ein, die für "%1" gültig sind.</translation>
    </message>
    <message>
        <source>applications.logon.info.ssoauth</source>
        <translation>Melden Sie sich mit Ihrem Identitätsanbieter bei "%1" an.</translation>
    </message>
    <message>
        <source>applications.logon.info.basicorssoauth</source>
        <translation>Melden Sie sich mit Ihrem Identitätsanbieter an oder geben Sie einen Benutzernamen und ein Passwort ein, die für "%1" gültig sind.</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed</source>
        <translation>Die Verbindung zum Server ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingfailed</source>
        <translation>Beim Verbinden mit "%1" ist ein Problem aufgetreten. Bitte prüfen Sie, ob Quarrand Hub läuft.</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed2</source>
        <translation>Die Verbindung mit "%1" ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>applications.logon.message.logonfailed</source>
        <translation>Die Anmeldung für "%1" ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>applications.logon.info.logonfailed</source>
        <translation>Der eingegebene Benutzername oder das Passwort ist falsch. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>applications.logon.info.maxsessions</source>
        <translation>Die maximale Anzahl an Client-Verbindungen ist erreicht. Bitte wenden Sie sich an Ihren Quarrand Hub-Systemadministrator.</translation>
    </message>
    <message>
        <source>applications.logon.info.notrequiredmembership</source>
        <translation>Sie sind in keiner der erforderlichen Gruppen Mitglied. Bitte wenden Sie sich an den Administrator des betreffenden Identitätsanbieters.</translation>
    </message>
    <message>
        <source>applications.logon.info.fatalerror</source>
        <translation>Das System konnte Sie nicht anmelden. Bitte prüfen Sie, ob Quarrand Hub läuft.</translation>
    </message>
    <message>
        <source>applications.logon.message.signinwithssofailed</source>
        <translation>Die Anmeldung mit dem SSO-Konto ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>applications.logon.info.signinwithssofailed</source>
        <translation>Möglicherweise blockiert eine Firewall Quarrand Hub. Bitte wenden Sie sich an Ihren Administrator.</translation>
    </message>
</context>
<context>
    <name>WJAuthQt::ForgotPasswordDialog</name>
    <message>
        <source>applications.title.RESET_PASSWORD</source>
        <translation>Passwort zurücksetzen</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD</source>
        <translation>Passwort zurücksetzen.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD</source>
        <translation>Bitte geben Sie den Kontonamen oder die E-Mail-Adresse des internen Benutzers ein, mit dem Sie sich bei Quarrand Hub anmelden.</translation>
    </message>
    <message>
        <source>applications.placeholder.NAME_OR_EMAIL</source>
        <translation>Kontoname oder E-Mail-Adresse</translation>
    </message>
    <message>
        <source>applications.button.RESET_PASSWORD</source>
        <translation>Passwort zurücksetzen</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>applications.caption.OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>applications.message.NAME_OR_EMAIL_REQUIRED</source>
        <translation>Geben Sie den Namen oder die E-Mail-Adresse ein.</translation>
    </message>
    <message>
        <source>applications.info.NAME_OR_EMAIL_REQUIRED</source>
        <translation>Der Name oder die E-Mail-Adresse ist erforderlich.</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD_MAIL_SENT</source>
        <translation>Eine E-Mail wurde gesendet.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD_MAIL_SENT</source>
        <translation>Eine E-Mail mit Anweisungen zum Zurücksetzen Ihres Passworts wurde gesendet.</translation>
    </message>
    <message>
        <source>applications.message.FAILED_TO_RESET_PASSWORD</source>
        <translation>Das Passwort konnte nicht zurückgesetzt werden.</translation>
    </message>
    <message>
        <source>applications.info.FAILED_TO_RESET_PASSWORD</source>
        <translation>Prüfen Sie den Benutzernamen oder die E-Mail-Adresse und versuchen Sie es erneut. Das Passwort kann nur für interne Benutzer zurückgesetzt werden, für die eine E-Mail-Adresse hinterlegt ist.</translation>
    </message>
</context>
</TS>
