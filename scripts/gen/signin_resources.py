#!/usr/bin/env python3
"""Makes the sign-in library's resources: the busy animation and the logo in WJAuthQt/Resources,
and the translation sources of its nine catalogues in WJAuthQt/Strings (lrelease compiles them
at build time). Every message comes from MESSAGES below, the English texts being the dialogs'
own; the eight other languages are our translations. The pictures are drawn here (Pillow, of
Debian's python3-pil).

    scripts/gen/signin_resources.py            writes the files
    scripts/gen/signin_resources.py --check    compares, writes nothing
"""
import io
import math
import sys
from pathlib import Path
from xml.sax.saxutils import escape

from PIL import Image, ImageDraw

ROOT = Path(__file__).resolve().parent.parent.parent
RESOURCES = ROOT / "WJAuthQt" / "Resources"
STRINGS = ROOT / "WJAuthQt" / "Strings"
LANGUAGES = ("de", "en", "es", "fr", "it", "ja", "ko", "zh_CN", "zh_TW")
AUTH = "WJAuthQt::AuthDialog"
FORGOT = "WJAuthQt::ForgotPasswordDialog"

# (context, key, {language: text}); English first.
MESSAGES = [
    (AUTH, "applications.logon.title.signin", {
        "en": "Sign In", "de": "Anmelden", "es": "Iniciar sesión", "fr": "Se connecter",
        "it": "Accedi", "ja": "サインイン", "ko": "로그인", "zh_CN": "登录", "zh_TW": "登入"}),
    (AUTH, "applications.logon.message.signintowj", {
        "en": "Sign In to Quarrand Hub", "de": "Bei Quarrand Hub anmelden",
        "es": "Iniciar sesión en Quarrand Hub", "fr": "Se connecter à Quarrand Hub",
        "it": "Accedi a Quarrand Hub", "ja": "Quarrand Hub にサインイン",
        "ko": "Quarrand Hub에 로그인", "zh_CN": "登录 Quarrand Hub", "zh_TW": "登入 Quarrand Hub"}),
    (AUTH, "applications.logon.username", {
        "en": "User Name:", "de": "Benutzername:", "es": "Nombre de usuario:",
        "fr": "Nom d'utilisateur :", "it": "Nome utente:", "ja": "ユーザー名:", "ko": "사용자 이름:",
        "zh_CN": "用户名：", "zh_TW": "使用者名稱："}),
    (AUTH, "applications.logon.password", {
        "en": "Password:", "de": "Passwort:", "es": "Contraseña:", "fr": "Mot de passe :",
        "it": "Password:", "ja": "パスワード:", "ko": "비밀번호:", "zh_CN": "密码：",
        "zh_TW": "密碼："}),
    (AUTH, "applications.button.FORGOT_PASSWORD", {
        "en": "Forgot Password?", "de": "Passwort vergessen?",
        "es": "¿Ha olvidado la contraseña?", "fr": "Mot de passe oublié ?",
        "it": "Password dimenticata?", "ja": "パスワードをお忘れですか?",
        "ko": "비밀번호를 잊으셨습니까?", "zh_CN": "忘记密码？", "zh_TW": "忘記密碼？"}),
    (AUTH, "applications.logon.button.signin", {
        "en": "Sign In", "de": "Anmelden", "es": "Iniciar sesión", "fr": "Se connecter",
        "it": "Accedi", "ja": "サインイン", "ko": "로그인", "zh_CN": "登录", "zh_TW": "登入"}),
    (AUTH, "applications.caption.CANCEL", {
        "en": "Cancel", "de": "Abbrechen", "es": "Cancelar", "fr": "Annuler", "it": "Annulla",
        "ja": "キャンセル", "ko": "취소", "zh_CN": "取消", "zh_TW": "取消"}),
    (AUTH, "applications.logon.button.signinwithsso", {
        "en": "Sign In with %1", "de": "Mit %1 anmelden", "es": "Iniciar sesión con %1",
        "fr": "Se connecter avec %1", "it": "Accedi con %1", "ja": "%1 でサインイン",
        "ko": "%1(으)로 로그인", "zh_CN": "使用 %1 登录", "zh_TW": "使用 %1 登入"}),
    (AUTH, "applications.logon.capslock", {
        "en": "CapsLock is ON", "de": "Feststelltaste ist aktiviert",
        "es": "Bloq Mayús está activado", "fr": "Verr. Maj est activé", "it": "BlocMaiusc è attivo",
        "ja": "CapsLock がオンです", "ko": "CapsLock이 켜져 있습니다", "zh_CN": "大写锁定已打开",
        "zh_TW": "大寫鎖定已開啟"}),
    (AUTH, "applications.logon.info.connectingtoserver", {
        "en": "Connecting to %1...", "de": "Verbindung mit %1 wird hergestellt...",
        "es": "Conectando con %1...", "fr": "Connexion à %1...", "it": "Connessione a %1...",
        "ja": "%1 に接続しています...", "ko": "%1에 연결하는 중...", "zh_CN": "正在连接到 %1...",
        "zh_TW": "正在連線到 %1..."}),
    (AUTH, "applications.logon.info.basicauth", {
        "en": "Enter a user name and password that is valid for \"%1\".",
        "de": "Geben Sie einen Benutzernamen und ein Passwort ein, die für \"%1\" gültig sind.",
        "es": "Introduzca un nombre de usuario y una contraseña válidos para \"%1\".",
        "fr": "Saisissez un nom d'utilisateur et un mot de passe valides pour \"%1\".",
        "it": "Immettere un nome utente e una password validi per \"%1\".",
        "ja": "\"%1\" で有効なユーザー名とパスワードを入力してください。",
        "ko": "\"%1\"에 유효한 사용자 이름과 비밀번호를 입력하십시오.",
        "zh_CN": "请输入对“%1”有效的用户名和密码。",
        "zh_TW": "請輸入對「%1」有效的使用者名稱和密碼。"}),
    (AUTH, "applications.logon.info.ssoauth", {
        "en": "Sign in to \"%1\" with your identity provider.",
        "de": "Melden Sie sich mit Ihrem Identitätsanbieter bei \"%1\" an.",
        "es": "Inicie sesión en \"%1\" con su proveedor de identidad.",
        "fr": "Connectez-vous à \"%1\" avec votre fournisseur d'identité.",
        "it": "Accedere a \"%1\" con il proprio provider di identità.",
        "ja": "ID プロバイダーで \"%1\" にサインインしてください。",
        "ko": "ID 공급자를 사용하여 \"%1\"에 로그인하십시오.",
        "zh_CN": "请使用您的身份提供程序登录“%1”。",
        "zh_TW": "請使用您的身分識別提供者登入「%1」。"}),
    (AUTH, "applications.logon.info.basicorssoauth", {
        "en": "Sign in with your identity provider or enter a user name and password that is "
              "valid for \"%1\".",
        "de": "Melden Sie sich mit Ihrem Identitätsanbieter an oder geben Sie einen Benutzernamen "
              "und ein Passwort ein, die für \"%1\" gültig sind.",
        "es": "Inicie sesión con su proveedor de identidad o introduzca un nombre de usuario y "
              "una contraseña válidos para \"%1\".",
        "fr": "Connectez-vous avec votre fournisseur d'identité ou saisissez un nom d'utilisateur "
              "et un mot de passe valides pour \"%1\".",
        "it": "Accedere con il proprio provider di identità oppure immettere un nome utente e una "
              "password validi per \"%1\".",
        "ja": "ID プロバイダーでサインインするか、\"%1\" で有効なユーザー名とパスワードを入力してください。",
        "ko": "ID 공급자로 로그인하거나 \"%1\"에 유효한 사용자 이름과 비밀번호를 입력하십시오.",
        "zh_CN": "请使用您的身份提供程序登录，或输入对“%1”有效的用户名和密码。",
        "zh_TW": "請使用您的身分識別提供者登入，或輸入對「%1」有效的使用者名稱和密碼。"}),
    (AUTH, "applications.logon.message.connectingfailed", {
        "en": "Failed to connect to server.",
        "de": "Die Verbindung zum Server ist fehlgeschlagen.",
        "es": "No se ha podido conectar con el servidor.",
        "fr": "Impossible de se connecter au serveur.",
        "it": "Impossibile connettersi al server.", "ja": "サーバーに接続できませんでした。",
        "ko": "서버에 연결하지 못했습니다.", "zh_CN": "无法连接到服务器。",
        "zh_TW": "無法連線到伺服器。"}),
    (AUTH, "applications.logon.info.connectingfailed", {
        "en": "There was a problem connecting to \"%1\". Please verify whether Quarrand Hub is up "
              "and running.",
        "de": "Beim Verbinden mit \"%1\" ist ein Problem aufgetreten. Bitte prüfen Sie, ob "
              "Quarrand Hub läuft.",
        "es": "Se ha producido un problema al conectar con \"%1\". Compruebe si Quarrand Hub está "
              "en funcionamiento.",
        "fr": "Un problème est survenu lors de la connexion à \"%1\". Vérifiez que Quarrand Hub "
              "est en cours d'exécution.",
        "it": "Si è verificato un problema durante la connessione a \"%1\". Verificare che "
              "Quarrand Hub sia in esecuzione.",
        "ja": "\"%1\" への接続中に問題が発生しました。Quarrand Hub が稼働しているか確認してください。",
        "ko": "\"%1\"에 연결하는 중 문제가 발생했습니다. Quarrand Hub가 실행 중인지 확인하십시오.",
        "zh_CN": "连接到“%1”时出现问题。请确认 Quarrand Hub 是否正在运行。",
        "zh_TW": "連線到「%1」時發生問題。請確認 Quarrand Hub 是否正在執行。"}),
    (AUTH, "applications.logon.message.connectingfailed2", {
        "en": "Failed to connect to \"%1\".",
        "de": "Die Verbindung mit \"%1\" ist fehlgeschlagen.",
        "es": "No se ha podido conectar con \"%1\".", "fr": "Impossible de se connecter à \"%1\".",
        "it": "Impossibile connettersi a \"%1\".", "ja": "\"%1\" に接続できませんでした。",
        "ko": "\"%1\"에 연결하지 못했습니다.", "zh_CN": "无法连接到“%1”。",
        "zh_TW": "無法連線到「%1」。"}),
    (AUTH, "applications.logon.message.logonfailed", {
        "en": "Login failed for \"%1\".", "de": "Die Anmeldung für \"%1\" ist fehlgeschlagen.",
        "es": "Error al iniciar sesión para \"%1\".", "fr": "Échec de la connexion pour \"%1\".",
        "it": "Accesso non riuscito per \"%1\".", "ja": "\"%1\" のログインに失敗しました。",
        "ko": "\"%1\"의 로그인에 실패했습니다.", "zh_CN": "“%1”登录失败。",
        "zh_TW": "「%1」登入失敗。"}),
    (AUTH, "applications.logon.info.logonfailed", {
        "en": "The user name or password you entered is incorrect. Please try again.",
        "de": "Der eingegebene Benutzername oder das Passwort ist falsch. Bitte versuchen Sie es "
              "erneut.",
        "es": "El nombre de usuario o la contraseña introducidos no son correctos. Inténtelo de "
              "nuevo.",
        "fr": "Le nom d'utilisateur ou le mot de passe saisi est incorrect. Veuillez réessayer.",
        "it": "Il nome utente o la password immessi non sono corretti. Riprovare.",
        "ja": "入力したユーザー名またはパスワードが正しくありません。もう一度お試しください。",
        "ko": "입력한 사용자 이름 또는 비밀번호가 올바르지 않습니다. 다시 시도하십시오.",
        "zh_CN": "您输入的用户名或密码不正确。请重试。",
        "zh_TW": "您輸入的使用者名稱或密碼不正確。請再試一次。"}),
    (AUTH, "applications.logon.info.maxsessions", {
        "en": "The maximum number of client connections has been reached. Please contact your "
              "Quarrand Hub system administrator.",
        "de": "Die maximale Anzahl an Client-Verbindungen ist erreicht. Bitte wenden Sie sich an "
              "Ihren Quarrand Hub-Systemadministrator.",
        "es": "Se ha alcanzado el número máximo de conexiones de cliente. Póngase en contacto con "
              "el administrador del sistema de Quarrand Hub.",
        "fr": "Le nombre maximal de connexions client est atteint. Contactez votre administrateur "
              "système Quarrand Hub.",
        "it": "È stato raggiunto il numero massimo di connessioni client. Contattare "
              "l'amministratore di sistema di Quarrand Hub.",
        "ja": "クライアント接続の最大数に達しました。Quarrand Hub のシステム管理者に連絡してください。",
        "ko": "최대 클라이언트 연결 수에 도달했습니다. Quarrand Hub 시스템 관리자에게 문의하십시오.",
        "zh_CN": "已达到客户端连接的最大数量。请联系您的 Quarrand Hub 系统管理员。",
        "zh_TW": "已達到用戶端連線的最大數量。請聯絡您的 Quarrand Hub 系統管理員。"}),
    (AUTH, "applications.logon.info.notrequiredmembership", {
        "en": "You are not a member of any required group. Please check with the administrator "
              "of the involved identity provider.",
        "de": "Sie sind in keiner der erforderlichen Gruppen Mitglied. Bitte wenden Sie sich an "
              "den Administrator des betreffenden Identitätsanbieters.",
        "es": "No es miembro de ninguno de los grupos necesarios. Consulte al administrador del "
              "proveedor de identidad correspondiente.",
        "fr": "Vous n'êtes membre d'aucun des groupes requis. Adressez-vous à l'administrateur "
              "du fournisseur d'identité concerné.",
        "it": "Non si è membri di alcun gruppo richiesto. Rivolgersi all'amministratore del "
              "provider di identità interessato.",
        "ja": "必要なグループのメンバーではありません。該当する ID プロバイダーの管理者に確認してください。",
        "ko": "필요한 그룹의 구성원이 아닙니다. 해당 ID 공급자의 관리자에게 확인하십시오.",
        "zh_CN": "您不是任何所需组的成员。请咨询相关身份提供程序的管理员。",
        "zh_TW": "您不是任何必要群組的成員。請洽詢相關身分識別提供者的管理員。"}),
    (AUTH, "applications.logon.info.fatalerror", {
        "en": "The system could not log you on. Please verify whether Quarrand Hub is up and "
              "running.",
        "de": "Das System konnte Sie nicht anmelden. Bitte prüfen Sie, ob Quarrand Hub läuft.",
        "es": "El sistema no ha podido iniciar su sesión. Compruebe si Quarrand Hub está en "
              "funcionamiento.",
        "fr": "Le système n'a pas pu vous connecter. Vérifiez que Quarrand Hub est en cours "
              "d'exécution.",
        "it": "Il sistema non è riuscito a eseguire l'accesso. Verificare che Quarrand Hub sia in "
              "esecuzione.",
        "ja": "システムはログオンできませんでした。Quarrand Hub が稼働しているか確認してください。",
        "ko": "시스템에서 로그온할 수 없습니다. Quarrand Hub가 실행 중인지 확인하십시오.",
        "zh_CN": "系统无法让您登录。请确认 Quarrand Hub 是否正在运行。",
        "zh_TW": "系統無法讓您登入。請確認 Quarrand Hub 是否正在執行。"}),
    (AUTH, "applications.logon.message.signinwithssofailed", {
        "en": "Failed to Sign In with SSO account.",
        "de": "Die Anmeldung mit dem SSO-Konto ist fehlgeschlagen.",
        "es": "No se ha podido iniciar sesión con la cuenta SSO.",
        "fr": "Impossible de se connecter avec le compte SSO.",
        "it": "Impossibile accedere con l'account SSO.",
        "ja": "SSO アカウントでサインインできませんでした。",
        "ko": "SSO 계정으로 로그인하지 못했습니다.", "zh_CN": "无法使用 SSO 帐户登录。",
        "zh_TW": "無法使用 SSO 帳戶登入。"}),
    (AUTH, "applications.logon.info.signinwithssofailed", {
        "en": "A firewall may be blocking Quarrand Hub. Please contact your administrator.",
        "de": "Möglicherweise blockiert eine Firewall Quarrand Hub. Bitte wenden Sie sich an Ihren "
              "Administrator.",
        "es": "Es posible que un cortafuegos esté bloqueando Quarrand Hub. Póngase en contacto "
              "con el administrador.",
        "fr": "Un pare-feu bloque peut-être Quarrand Hub. Contactez votre administrateur.",
        "it": "Un firewall potrebbe bloccare Quarrand Hub. Contattare l'amministratore.",
        "ja": "ファイアウォールが Quarrand Hub をブロックしている可能性があります。管理者に連絡してください。",
        "ko": "방화벽이 Quarrand Hub를 차단하고 있을 수 있습니다. 관리자에게 문의하십시오.",
        "zh_CN": "防火墙可能阻止了 Quarrand Hub。请联系您的管理员。",
        "zh_TW": "防火牆可能封鎖了 Quarrand Hub。請聯絡您的管理員。"}),
    (FORGOT, "applications.title.RESET_PASSWORD", {
        "en": "Reset Password", "de": "Passwort zurücksetzen", "es": "Restablecer contraseña",
        "fr": "Réinitialiser le mot de passe", "it": "Reimposta password",
        "ja": "パスワードのリセット", "ko": "비밀번호 재설정", "zh_CN": "重置密码",
        "zh_TW": "重設密碼"}),
    (FORGOT, "applications.message.RESET_PASSWORD", {
        "en": "Reset Password.", "de": "Passwort zurücksetzen.", "es": "Restablecer contraseña.",
        "fr": "Réinitialiser le mot de passe.", "it": "Reimposta password.",
        "ja": "パスワードのリセット。", "ko": "비밀번호 재설정.", "zh_CN": "重置密码。",
        "zh_TW": "重設密碼。"}),
    (FORGOT, "applications.info.RESET_PASSWORD", {
        "en": "Please enter the account name or e-mail address of the internal user you use to "
              "sign in to Quarrand Hub.",
        "de": "Bitte geben Sie den Kontonamen oder die E-Mail-Adresse des internen Benutzers ein, "
              "mit dem Sie sich bei Quarrand Hub anmelden.",
        "es": "Introduzca el nombre de cuenta o la dirección de correo electrónico del usuario "
              "interno con el que inicia sesión en Quarrand Hub.",
        "fr": "Saisissez le nom de compte ou l'adresse e-mail de l'utilisateur interne avec "
              "lequel vous vous connectez à Quarrand Hub.",
        "it": "Immettere il nome dell'account o l'indirizzo e-mail dell'utente interno con cui si "
              "accede a Quarrand Hub.",
        "ja": "Quarrand Hub へのサインインに使用する内部ユーザーのアカウント名または電子メール アドレスを入力してください。",
        "ko": "Quarrand Hub 로그인에 사용하는 내부 사용자의 계정 이름 또는 전자 메일 주소를 입력하십시오.",
        "zh_CN": "请输入您用于登录 Quarrand Hub 的内部用户的帐户名或电子邮件地址。",
        "zh_TW": "請輸入您用於登入 Quarrand Hub 的內部使用者的帳戶名稱或電子郵件地址。"}),
    (FORGOT, "applications.placeholder.NAME_OR_EMAIL", {
        "en": "Account name or e-mail address", "de": "Kontoname oder E-Mail-Adresse",
        "es": "Nombre de cuenta o dirección de correo electrónico",
        "fr": "Nom de compte ou adresse e-mail", "it": "Nome account o indirizzo e-mail",
        "ja": "アカウント名または電子メール アドレス", "ko": "계정 이름 또는 전자 메일 주소",
        "zh_CN": "帐户名或电子邮件地址", "zh_TW": "帳戶名稱或電子郵件地址"}),
    (FORGOT, "applications.button.RESET_PASSWORD", {
        "en": "Reset Password", "de": "Passwort zurücksetzen", "es": "Restablecer contraseña",
        "fr": "Réinitialiser le mot de passe", "it": "Reimposta password",
        "ja": "パスワードをリセット", "ko": "비밀번호 재설정", "zh_CN": "重置密码",
        "zh_TW": "重設密碼"}),
    (FORGOT, "applications.caption.CANCEL", {
        "en": "Cancel", "de": "Abbrechen", "es": "Cancelar", "fr": "Annuler", "it": "Annulla",
        "ja": "キャンセル", "ko": "취소", "zh_CN": "取消", "zh_TW": "取消"}),
    (FORGOT, "applications.caption.OK", {
        "en": "OK", "de": "OK", "es": "Aceptar", "fr": "OK", "it": "OK", "ja": "OK", "ko": "확인",
        "zh_CN": "确定", "zh_TW": "確定"}),
    (FORGOT, "applications.message.NAME_OR_EMAIL_REQUIRED", {
        "en": "Complete the name or e-mail address.",
        "de": "Geben Sie den Namen oder die E-Mail-Adresse ein.",
        "es": "Complete el nombre o la dirección de correo electrónico.",
        "fr": "Complétez le nom ou l'adresse e-mail.",
        "it": "Completare il nome o l'indirizzo e-mail.",
        "ja": "名前または電子メール アドレスを入力してください。",
        "ko": "이름 또는 전자 메일 주소를 입력하십시오.", "zh_CN": "请填写名称或电子邮件地址。",
        "zh_TW": "請填寫名稱或電子郵件地址。"}),
    (FORGOT, "applications.info.NAME_OR_EMAIL_REQUIRED", {
        "en": "The name or e-mail address is required.",
        "de": "Der Name oder die E-Mail-Adresse ist erforderlich.",
        "es": "El nombre o la dirección de correo electrónico son obligatorios.",
        "fr": "Le nom ou l'adresse e-mail est obligatoire.",
        "it": "Il nome o l'indirizzo e-mail è obbligatorio.",
        "ja": "名前または電子メール アドレスは必須です。", "ko": "이름 또는 전자 메일 주소가 필요합니다.",
        "zh_CN": "名称或电子邮件地址为必填项。", "zh_TW": "名稱或電子郵件地址為必填項目。"}),
    (FORGOT, "applications.message.RESET_PASSWORD_MAIL_SENT", {
        "en": "An e-mail has been sent.", "de": "Eine E-Mail wurde gesendet.",
        "es": "Se ha enviado un correo electrónico.", "fr": "Un e-mail a été envoyé.",
        "it": "È stata inviata un'e-mail.", "ja": "電子メールを送信しました。",
        "ko": "전자 메일을 보냈습니다.", "zh_CN": "已发送电子邮件。", "zh_TW": "已傳送電子郵件。"}),
    (FORGOT, "applications.info.RESET_PASSWORD_MAIL_SENT", {
        "en": "An e-mail with instructions on how to reset your password has been sent.",
        "de": "Eine E-Mail mit Anweisungen zum Zurücksetzen Ihres Passworts wurde gesendet.",
        "es": "Se ha enviado un correo electrónico con instrucciones para restablecer la "
              "contraseña.",
        "fr": "Un e-mail contenant les instructions de réinitialisation de votre mot de passe a "
              "été envoyé.",
        "it": "È stata inviata un'e-mail con le istruzioni per reimpostare la password.",
        "ja": "パスワードをリセットする手順を記載した電子メールを送信しました。",
        "ko": "비밀번호 재설정 방법이 담긴 전자 메일을 보냈습니다.",
        "zh_CN": "已发送一封包含密码重置说明的电子邮件。",
        "zh_TW": "已傳送一封包含密碼重設說明的電子郵件。"}),
    (FORGOT, "applications.message.FAILED_TO_RESET_PASSWORD", {
        "en": "Failed to reset password.", "de": "Das Passwort konnte nicht zurückgesetzt werden.",
        "es": "No se ha podido restablecer la contraseña.",
        "fr": "Impossible de réinitialiser le mot de passe.",
        "it": "Impossibile reimpostare la password.", "ja": "パスワードをリセットできませんでした。",
        "ko": "비밀번호를 재설정하지 못했습니다.", "zh_CN": "无法重置密码。",
        "zh_TW": "無法重設密碼。"}),
    (FORGOT, "applications.info.FAILED_TO_RESET_PASSWORD", {
        "en": "Check the user name or e-mail and try again. Please note that the password can "
              "only be reset for internal users for which an e-mail address is configured.",
        "de": "Prüfen Sie den Benutzernamen oder die E-Mail-Adresse und versuchen Sie es erneut. "
              "Das Passwort kann nur für interne Benutzer zurückgesetzt werden, für die eine "
              "E-Mail-Adresse hinterlegt ist.",
        "es": "Compruebe el nombre de usuario o el correo electrónico e inténtelo de nuevo. La "
              "contraseña solo se puede restablecer para usuarios internos que tengan configurada "
              "una dirección de correo electrónico.",
        "fr": "Vérifiez le nom d'utilisateur ou l'adresse e-mail et réessayez. Le mot de passe ne "
              "peut être réinitialisé que pour les utilisateurs internes dont l'adresse e-mail "
              "est configurée.",
        "it": "Controllare il nome utente o l'e-mail e riprovare. La password può essere "
              "reimpostata solo per gli utenti interni per i quali è configurato un indirizzo "
              "e-mail.",
        "ja": "ユーザー名または電子メールを確認して、もう一度お試しください。パスワードをリセットできるのは、電子メール アドレスが設定されている内部ユーザーのみです。",
        "ko": "사용자 이름 또는 전자 메일을 확인하고 다시 시도하십시오. 비밀번호는 전자 메일 주소가 구성된 내부 사용자만 재설정할 수 있습니다.",
        "zh_CN": "请检查用户名或电子邮件，然后重试。请注意，只能为已配置电子邮件地址的内部用户重置密码。",
        "zh_TW": "請檢查使用者名稱或電子郵件，然後再試一次。請注意，只能為已設定電子郵件地址的內部使用者重設密碼。"}),
]

TS_LANGUAGE = {"de": "de_DE", "en": "en_US", "es": "es_ES", "fr": "fr_FR", "it": "it_IT",
               "ja": "ja_JP", "ko": "ko_KR", "zh_CN": "zh_CN", "zh_TW": "zh_TW"}


def catalogue(language):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{TS_LANGUAGE[language]}">']
    for context in (AUTH, FORGOT):
        lines += ["<context>", f"    <name>{context}</name>"]
        for owner, key, texts in MESSAGES:
            if owner != context:
                continue
            lines += ["    <message>", f"        <source>{escape(key)}</source>",
                      f"        <translation>{escape(texts[language])}</translation>",
                      "    </message>"]
        lines.append("</context>")
    lines.append("</TS>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def png(image):
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True)
    return out.getvalue()


def logo(size):
    """A rounded blue square holding a white hub: a ring with four spokes."""
    scale = 4
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    margin = big // 16
    draw.rounded_rectangle((margin, margin, big - margin, big - margin), radius=big // 6,
                           fill=(28, 94, 168, 255))
    centre = big / 2
    ring = big * 0.28
    width = max(scale, big // 14)
    draw.ellipse((centre - ring, centre - ring, centre + ring, centre + ring),
                 outline=(255, 255, 255, 255), width=width)
    for angle in (45, 135, 225, 315):
        x = centre + math.cos(math.radians(angle)) * ring
        y = centre + math.sin(math.radians(angle)) * ring
        outer = big * 0.40
        ox = centre + math.cos(math.radians(angle)) * outer
        oy = centre + math.sin(math.radians(angle)) * outer
        draw.line((x, y, ox, oy), fill=(255, 255, 255, 255), width=width)
    hub = big * 0.09
    draw.ellipse((centre - hub, centre - hub, centre + hub, centre + hub),
                 fill=(255, 255, 255, 255))
    return png(image.resize((size, size), Image.LANCZOS))


def busy():
    """Eight dots on a circle, the bright one turning: 8 frames of 16 by 16, looping."""
    frames = []
    for step in range(8):
        image = Image.new("P", (16, 16), 0)
        # index 0: the transparent background; 1 to 8: greys from light to dark
        image.putpalette([255, 255, 255] + sum(([255 - 28 * k] * 3 for k in range(8)), []))
        draw = ImageDraw.Draw(image)
        for dot in range(8):
            angle = math.radians(dot * 45 - 90)
            x = 8 + math.cos(angle) * 5.5
            y = 8 + math.sin(angle) * 5.5
            shade = (dot - step) % 8  # 0: the brightest (darkest grey)
            draw.ellipse((x - 1.5, y - 1.5, x + 1.5, y + 1.5), fill=8 - shade)
        frames.append(image)
    out = io.BytesIO()
    frames[0].save(out, format="GIF", save_all=True, append_images=frames[1:], duration=100,
                   loop=0, transparency=0, disposal=2)
    return out.getvalue()


def outputs():
    files = {RESOURCES / "busy.gif": busy(), RESOURCES / "QuarrandHub_48.png": logo(48),
             RESOURCES / "QuarrandHub_48@2x.png": logo(96)}
    for language in LANGUAGES:
        files[STRINGS / f"WJAuthQt_{language}.ts"] = catalogue(language)
    return files


def same_picture(a, b):
    first, second = Image.open(io.BytesIO(a)), Image.open(io.BytesIO(b))
    return first.size == second.size and first.convert("RGBA").tobytes() == \
        second.convert("RGBA").tobytes()


def main():
    check = "--check" in sys.argv[1:]
    for language in LANGUAGES:
        for _, key, texts in MESSAGES:
            assert language in texts, (language, key)
            assert texts["en"].count("%1") == texts[language].count("%1"), (language, key)
    failed = False
    for path, data in outputs().items():
        if check:
            old = path.read_bytes() if path.exists() else b""
            equal = old == data if path.suffix == ".ts" else (old and same_picture(old, data))
            if not equal:
                print(f"differs: {path.relative_to(ROOT)}")
                failed = True
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
