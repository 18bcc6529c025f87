<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>WJAuthQt::AuthDialog</name>
    <message>
        <source>applications.logon.title.signin</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>applications.logon.message.signintowj</source>
        <translation>Iniciar sesión en Quarrand Hub</translation>
    </message>
    <message>
        <source>applications.logon.username</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>applications.logon.password</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>applications.button.FORGOT_PASSWORD</source>
        <translation>¿Ha olvidado la contraseña?</translation>
    </message>
    <message>
        <source>applications.logon.button.signin</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>applications.logon.button.signinwithsso</source>
        <translation>Iniciar sesión con %1</translation>
    </message>
    <message>
        <source>applications.logon.capslock</source>
        <translation>Bloq Mayús está activado</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingtoserver</source>
        <translation>Conectando con %1...</translation>
    </message>
    <message>
        <source>applications.logon.info.basicauth</source>
        <translation>Introduzca un nombre de usuario y una contraseña válidos para "%1".</translation>
    </message>
    <message>
        <source>applications.logon.info.ssoauth</source>
        <translation>Inicie sesión en "%1" con su proveedor de identidad.</translation>
    </message>
    <message>
        <source>applications.logon.info.basicorssoauth</source>
        <translation>Inicie sesión con su proveedor de identidad o introduzca un nombre de usuario y una contraseña válidos para "%1".</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed</source>
        <translation>No se ha podido conectar con el servidor.</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingfailed</source>
        <translation>Se ha producido un problema al conectar con "%1". Compruebe si Quarrand Hub está en funcionamiento.</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed2</source>
        <translation>No se ha podido conectar con "%1".</translation>
    </message>
    <message>
        <source>applications.logon.message.logonfailed</source>
        <translation>Error al iniciar sesión para "%1".</translation>
    </message>
    <message>
        <source>applications.logon.info.logonfailed</source>
        <translation>El nombre de usuario o la contraseña introducidos no son correctos. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>applications.logon.info.maxsessions</source>
        <translation>Se ha alcanzado el número máximo de conexiones de cliente. Póngase en contacto con el administrador del sistema de Quarrand Hub.</translation>
    </message>
    <message>
        <source>applications.logon.info.notrequiredmembership</source>
        <translation>No es miembro de ninguno de los grupos necesarios. Consulte al administrador del proveedor de identidad correspondiente.</translation>
    </message>
    <message>
        <source>applications.logon.info.fatalerror</source>
        <translation>El sistema no ha podido iniciar su sesión. Compruebe si Quarrand Hub está en funcionamiento.</translation>
    </message>
    <message>
        <source>applications.logon.message.signinwithssofailed</source>
        <translation>No se ha podido iniciar sesión con la cuenta SSO.</translation>
    </message>
    <message>
        <source>applications.logon.info.signinwithssofailed</source>
        <translation>Es posible que un cortafuegos esté bloqueando Quarrand Hub. Póngase en contacto con el administrador.</translation>
    </message>
</context>
<context>
    <name>WJAuthQt::ForgotPasswordDialog</name>
    <message>
        <source>applications.title.RESET_PASSWORD</source>
        <translation>Restablecer contraseña</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD</source>
        <translation>Restablecer contraseña.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD</source>
        <translation>Introduzca el nombre de cuenta o la dirección de correo electrónico del usuario interno con el que inicia sesión en Quarrand Hub.</translation>
    </message>
    <message>
        <source>applications.placeholder.NAME_OR_EMAIL</source>
        <translation>Nombre de cuenta o dirección de correo electrónico</translation>
    </message>
    <message>
        <source>applications.button.RESET_PASSWORD</source>
        <translation>Restablecer contraseña</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>applications.caption.OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>applications.message.NAME_OR_EMAIL_REQUIRED</source>
        <translation>Complete el nombre o la dirección de correo electrónico.</translation>
    </message>
    <message>
        <source>applications.info.NAME_OR_EMAIL_REQUIRED</source>
        <translation>El nombre o la dirección de correo electrónico son obligatorios.</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD_MAIL_SENT</source>
        <translation>Se ha enviado un correo electrónico.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD_MAIL_SENT</source>
        <translation>Se ha enviado un correo electrónico con instrucciones para restablecer la contraseña.</translation>
    </message>
    <message>
        <source>applications.message.FAILED_TO_RESET_PASSWORD</source>
        <translation>No se ha podido restablecer la contraseña.</translation>
    </message>
    <message>
        <source>applications.info.FAILED_TO_RESET_PASSWORD</source>
        <translation>Compruebe el nombre de usuario o el correo electrónico e inténtelo de nuevo. La contraseña solo se puede restablecer para usuarios internos que tengan configurada una dirección de correo electrónico.</translation>
    </message>
</context>
</TS>
