<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>WJAuthQt::AuthDialog</name>
    <message>
        <source>applications.logon.title.signin</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>applications.logon.message.signintowj</source>
        <translation>Quarrand Hub にサインイン</translation>
    </message>
    <message>
        <source>applications.logon.username</source>
        <translation>ユーザー名:</translation>
    </message>
    <message>
        <source>applications.logon.password</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <source>applications.button.FORGOT_PASSWORD</source>
        <translation>パスワードをお忘れですか?</translation>
    </message>
    <message>
        <source>applications.logon.button.signin</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>applications.logon.button.signinwithsso</source>
        <translation>%1 でサインイン</translation>
    </message>
    <message>
        <source>applications.logon.capslock</source>
        <translation>CapsLock がオンです</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingtoserver</source>
        <translation>%1 に接続しています...</translation>
    </message>
    <message>
        <source>applications.logon.info.basicauth</source>
        <translation>"%1" で有効なユーザー名とパスワードを入力してください。</translation>
    </message>
    <message>
        <source>applications.logon.info.ssoauth</source>
        <translation>ID プロバイダーで "%1" にサインインしてください。</translation>
    </message>
    <message>
        <source>applications.logon.info.basicorssoauth</source>
        <translation>ID プロバイダーでサインインするか、"%1" で有効なユーザー名とパスワードを入力してください。</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed</source>
        <translation>サーバーに接続できませんでした。</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingfailed</source>
        <translation>"%1" への接続中に問題が発生しました。Quarrand Hub が稼働しているか確認してください。</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed2</source>
        <translation>"%1" に接続できませんでした。</translation>
    </message>
    <message>
        <source>applications.logon.message.logonfailed</source>
        <translation>"%1" のログインに失敗しました。</translation>
    </message>
    <message>
        <source>applications.logon.info.logonfailed</source>
        <translation>入力したユーザー名またはパスワードが正しくありません。もう一度お試しください。</translation>
    </message>
    <message>
        <source>applications.logon.info.maxsessions</source>
        <translation>クライアント接続の最大数に達しました。Quarrand Hub のシステム管理者に連絡してください。</translation>
    </message>
    <message>
        <source>applications.logon.info.notrequiredmembership</source>
        <translation>必要なグループのメンバーではありません。該当する ID プロバイダーの管理者に確認してください。</translation>
    </message>
    <message>
        <source>applications.logon.info.fatalerror</source>
        <translation>システムはログオンできませんでした。Quarrand Hub が稼働しているか確認してください。</translation>
    </message>
    <message>
        <source>applications.logon.message.signinwithssofailed</source>
        <translation>SSO アカウントでサインインできませんでした。</translation>
    </message>
    <message>
        <source>applications.logon.info.signinwithssofailed</source>
        <translation>ファイアウォールが Quarrand Hub をブロックしている可能性があります。管理者に連絡してください。</translation>
    </message>
</context>
<context>
    <name>WJAuthQt::ForgotPasswordDialog</name>
    <message>
        <source>applications.title.RESET_PASSWORD</source>
        <translation>パスワードのリセット</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD</source>
        <translation>パスワードのリセット。</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD</source>
        <translation>Quarrand Hub へのサインインに使用する内部ユーザーのアカウント名または電子メール アドレスを入力してください。</translation>
    </message>
    <message>
        <source>applications.placeholder.NAME_OR_EMAIL</source>
        <translation>アカウント名または電子メール アドレス</translation>
    </message>
    <message>
        <source>applications.button.RESET_PASSWORD</source>
        <translation>パスワードをリセット</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>applications.caption.OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>applications.message.NAME_OR_EMAIL_REQUIRED</source>
        <translation>名前または電子メール アドレスを入力してください。</translation>
    </message>
    <message>
        <source>applications.info.NAME_OR_EMAIL_REQUIRED</source>
        <translation>名前または電子メール アドレスは必須です。</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD_MAIL_SENT</source>
        <translation>電子メールを送信しました。</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD_MAIL_SENT</source>
        <translation>パスワードをリセットする手順を記載した電子メールを送信しました。</translation>
    </message>
    <message>
        <source>applications.message.FAILED_TO_RESET_PASSWORD</source>
        <translation>パスワードをリセットできませんでした。</translation>
    </message>
    <message>
        <source>applications.info.FAILED_TO_RESET_PASSWORD</source>
        <translation>ユーザー名または電子メールを確認して、もう一度お試しください。パスワードをリセットできるのは、電子メール アドレスが設定されている内部ユーザーのみです。</translation>
    </message>
</context>
</TS>
