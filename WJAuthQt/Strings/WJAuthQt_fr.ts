<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>WJAuthQt::AuthDialog</name>
    <message>
        <source>applications.logon.title.signin</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>applications.logon.message.signintowj</source>
        <translation>Se connecter à Quarrand Hub</translation>
    </message>
    <message>
        <source>applications.logon.username</source>
        <translation>Nom d'utilisateur :</translation>
    </message>
    <message>
        <source>applications.logon.password</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>applications.button.FORGOT_PASSWORD</source>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message>
        <source>applications.logon.button.signin</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>applications.logon.button.signinwithsso</source>
        <translation>Se connecter avec %1</translation>
    </message>
    <message>
        <source>applications.logon.capslock</source>
        <translation>Verr. Maj est activé</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingtoserver</source>
        <translation>Connexion à %1...</translation>
    </message>
    <message>
        <source>applications.logon.info.basicauth</source>
        <translation>Saisissez un nom d'utilisateur et un mot de passe valides pour "%1".</translation>
    </message>
    <message>
        <source>applications.logon.info.ssoauth</source>
        <translation>Connectez-vous à "%1" avec votre fournisseur d'identité.</translation>
    </message>
    <message>
        <source>applications.logon.info.basicorssoauth</source>
        <translation>Connectez-vous avec votre fournisseur d'identité ou saisissez un nom d'utilisateur et un mot de passe valides pour "%1".</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed</source>
        <translation>Impossible de se connecter au serveur.</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingfailed</source>
        <translation>Un problème est survenu lors de la connexion à "%1". Vérifiez que Quarrand Hub est en cours d'exécution.</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed2</source>
        <translation>Impossible de se connecter à "%1".</translation>
    </message>
    <message>
        <source>applications.logon.message.logonfailed</source>
        <translation>Échec de la connexion pour "%1".</translation>
    </message>
    <message>
        <source>applications.logon.info.logonfailed</source>
        <translation>Le nom d'utilisateur ou le mot de passe saisi est incorrect. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>applications.logon.info.maxsessions</source>
        <translation>Le nombre maximal de connexions client est atteint. Contactez votre administrateur système Quarrand Hub.</translation>
    </message>
    <message>
        <source>applications.logon.info.notrequiredmembership</source>
        <translation>Vous n'êtes membre d'aucun des groupes requis. Adressez-vous à l'administrateur du fournisseur d'identité concerné.</translation>
    </message>
    <message>
        <source>applications.logon.info.fatalerror</source>
        <translation>Le système n'a pas pu vous connecter. Vérifiez que Quarrand Hub est en cours d'exécution.</translation>
    </message>
    <message>
        <source>applications.logon.message.signinwithssofailed</source>
        <translation>Impossible de se connecter avec le compte SSO.</translation>
    </message>
    <message>
        <source>applications.logon.info.signinwithssofailed</source>
        <translation>Un pare-feu bloque peut-être Quarrand Hub. Contactez votre administrateur.</translation>
    </message>
</context>
<context>
    <name>WJAuthQt::ForgotPasswordDialog</name>
    <message>
        <source>applications.title.RESET_PASSWORD</source>
        <translation>Réinitialiser le mot de passe</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD</source>
        <translation>Réinitialiser le mot de passe.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD</source>
        <translation>Saisissez le nom de compte ou l'adresse e-mail de l'utilisateur interne avec lequel vous vous connectez à Quarrand Hub.</translation>
    </message>
    <message>
        <source>applications.placeholder.NAME_OR_EMAIL</source>
        <translation>Nom de compte ou adresse e-mail</translation>
    </message>
    <message>
        <source>applications.button.RESET_PASSWORD</source>
        <translation>Réinitialiser le mot de passe</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>applications.caption.OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>applications.message.NAME_OR_EMAIL_REQUIRED</source>
        <translation>Complétez le nom ou l'adresse e-mail.</translation>
    </message>
    <message>
        <source>applications.info.NAME_OR_EMAIL_REQUIRED</source>
        <translation>Le nom ou l'adresse e-mail est obligatoire.</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD_MAIL_SENT</source>
        <translation>Un e-mail a été envoyé.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD_MAIL_SENT</source>
        <translation>Un e-mail contenant les instructions de réinitialisation de votre mot de passe a été envoyé.</translation>
    </message>
    <message>
        <source>applications.message.FAILED_TO_RESET_PASSWORD</source>
        <translation>Impossible de réinitialiser le mot de passe.</translation>
    </message>
    <message>
        <source>applications.info.FAILED_TO_RESET_PASSWORD</source>
        <translation>Vérifiez le nom d'utilisateur ou l'adresse e-mail et réessayez. Le mot de passe ne peut être réinitialisé que pour les utilisateurs internes dont l'adresse e-mail est configurée.</translation>
    </message>
</context>
</TS>
