<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>WJAuthQt::AuthDialog</name>
    <message>
        <source>applications.logon.title.signin</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>applications.logon.message.signintowj</source>
        <translation>Accedi a Quarrand Hub</translation>
    </message>
    <message>
        <source>applications.logon.username</source>
        <translation>Nome utente:</translation>
    </message>
    <message>
        <source>applications.logon.password</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>applications.button.FORGOT_PASSWORD</source>
        <translation>Password dimenticata?</translation>
    </message>
    <message>
        <source>applications.logon.button.signin</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>applications.logon.button.signinwithsso</source>
        <translation>Accedi con %1</translation>
    </message>
    <message>
        <source>applications.logon.capslock</source>
        <translation>BlocMaiusc è attivo</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingtoserver</source>
        <translation>Connessione a %1...</translation>
    </message>
    <message>
        <source>applications.logon.info.basicauth</source>
        <translation>Immettere un nome utente e una password validi per "%1".</translation>
    </message>
    <message>
        <source>applications.logon.info.ssoauth</source>
        <translation>Accedere a "%1" con il proprio provider di identità.</translation>
    </message>
    <message>
        <source>applications.logon.info.basicorssoauth</source>
        <translation>Accedere con il proprio provider di identità oppure immettere un nome utente e una password validi per "%1".</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed</source>
        <translation>Impossibile connettersi al server.</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingfailed</source>
        <translation>Si è verificato un problema durante la connessione a "%1". Verificare che Quarrand Hub sia in esecuzione.</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed2</source>
        <translation>Impossibile connettersi a "%1".</translation>
    </message>
    <message>
        <source>applications.logon.message.logonfailed</source>
        <translation>Accesso non riuscito per "%1".</translation>
    </message>
    <message>
        <source>applications.logon.info.logonfailed</source>
        <translation>Il nome utente o la password immessi non sono corretti. Riprovare.</translation>
    </message>
    <message>
        <source>applications.logon.info.maxsessions</source>
        <translation>È stato raggiunto il numero massimo di connessioni client. Contattare l'amministratore di sistema di Quarrand Hub.</translation>
    </message>
    <message>
        <source>applications.logon.info.notrequiredmembership</source>
        <translation>Non si è membri di alcun gruppo richiesto. Rivolgersi all'amministratore del provider di identità interessato.</translation>
    </message>
    <message>
        <source>applications.logon.info.fatalerror</source>
        <translation>Il sistema non è riuscito a eseguire l'accesso. Verificare che Quarrand Hub sia in esecuzione.</translation>
    </message>
    <message>
        <source>applications.logon.message.signinwithssofailed</source>
        <translation>Impossibile accedere con l'account SSO.</translation>
    </message>
    <message>
        <source>applications.logon.info.signinwithssofailed</source>
        <translation>Un firewall potrebbe bloccare Quarrand Hub. Contattare l'amministratore.</translation>
    </message>
</context>
<context>
    <name>WJAuthQt::ForgotPasswordDialog</name>
    <message>
        <source>applications.title.RESET_PASSWORD</source>
        <translation>Reimposta password</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD</source>
        <translation>Reimposta password.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD</source>
        <translation>Immettere il nome dell'account o l'indirizzo e-mail dell'utente interno con cui si accede a Quarrand Hub.</translation>
    </message>
    <message>
        <source>applications.placeholder.NAME_OR_EMAIL</source>
        <translation>Nome account o indirizzo e-mail</translation>
    </message>
    <message>
        <source>applications.button.RESET_PASSWORD</source>
        <translation>Reimposta password</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>applications.caption.OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>applications.message.NAME_OR_EMAIL_REQUIRED</source>
        <translation>Completare il nome o l'indirizzo e-mail.</translation>
    </message>
    <message>
        <source>applications.info.NAME_OR_EMAIL_REQUIRED</source>
        <translation>Il nome o l'indirizzo e-mail è obbligatorio.</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD_MAIL_SENT</source>
        <translation>È stata inviata un'e-mail.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD_MAIL_SENT</source>
        <translation>È stata inviata un'e-mail con le istruzioni per reimpostare la password.</translation>
    </message>
    <message>
        <source>applications.message.FAILED_TO_RESET_PASSWORD</source>
        <translation>Impossibile reimpostare la password.</translation>
    </message>
    <message>
        <source>applications.info.FAILED_TO_RESET_PASSWORD</source>
        <translation>Controllare il nome utente o l'e-mail e riprovare. La password può essere reimpostata solo per gli utenti interni per i quali è configurato un indirizzo e-mail.</translation>
    </message>
</context>
</TS>
