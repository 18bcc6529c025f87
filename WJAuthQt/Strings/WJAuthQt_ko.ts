<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>WJAuthQt::AuthDialog</name>
    <message>
        <source>applications.logon.title.signin</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>applications.logon.message.signintowj</source>
        <translation>Quarrand Hub에 로그인</translation>
    </message>
    <message>
        <source>applications.logon.username</source>
        <translation>사용자 이름:</translation>
    </message>
    <message>
        <source>applications.logon.password</source>
        <translation>비밀번호:</translation>
    </message>
    <message>
        <source>applications.button.FORGOT_PASSWORD</source>
        <translation>비밀번호를 잊으셨습니까?</translation>
    </message>
    <message>
        <source>applications.logon.button.signin</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>applications.logon.button.signinwithsso</source>
        <translation>%1(으)로 로그인</translation>
    </message>
    <message>
        <source>applications.logon.capslock</source>
        <translation>CapsLock이 켜져 있습니다</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingtoserver</source>
        <translation>%1에 연결하는 중...</translation>
    </message>
    <message>
        <source>applications.logon.info.basicauth</source>
        <translation>"%1"에 유효한 사용자 이름과 비밀번호를 입력하십시오.</translation>
    </message>
    <message>
        <source>applications.logon.info.ssoauth</source>
        <translation>ID 공급자를 사용하여 "%1"에 로그인하십시오.</translation>
    </message>
    <message>
        <source>applications.logon.info.basicorssoauth</source>
        <translation>ID 공급자로 로그인하거나 "%1"에 유효한 사용자 이름과 비밀번호를 입력하십시오.</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed</source>
        <translation>서버에 연결하지 못했습니다.</translation>
    </message>
    <message>
        <source>applications.logon.info.connectingfailed</source>
        <translation>"%1"에 연결하는 중 문제가 발생했습니다. Quarrand Hub가 실행 중인지 확인하십시오.</translation>
    </message>
    <message>
        <source>applications.logon.message.connectingfailed2</source>
        <translation>"%1"에 연결하지 못했습니다.</translation>
    </message>
    <message>
        <source>applications.logon.message.logonfailed</source>
        <translation>"%1"의 로그인에 실패했습니다.</translation>
    </message>
    <message>
        <source>applications.logon.info.logonfailed</source>
        <translation>입력한 사용자 이름 또는 비밀번호가 올바르지 않습니다. 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>applications.logon.info.maxsessions</source>
        <translation>최대 클라이언트 연결 수에 도달했습니다. Quarrand Hub 시스템 관리자에게 문의하십시오.</translation>
    </message>
    <message>
        <source>applications.logon.info.notrequiredmembership</source>
        <translation>필요한 그룹의 구성원이 아닙니다. 해당 ID 공급자의 관리자에게 확인하십시오.</translation>
    </message>
    <message>
        <source>applications.logon.info.fatalerror</source>
        <translation>시스템에서 로그온할 수 없습니다. Quarrand Hub가 실행 중인지 확인하십시오.</translation>
    </message>
    <message>
        <source>applications.logon.message.signinwithssofailed</source>
        <translation>SSO 계정으로 로그인하지 못했습니다.</translation>
    </message>
    <message>
        <source>applications.logon.info.signinwithssofailed</source>
        <translation>방화벽이 Quarrand Hub를 차단하고 있을 수 있습니다. 관리자에게 문의하십시오.</translation>
    </message>
</context>
<context>
    <name>WJAuthQt::ForgotPasswordDialog</name>
    <message>
        <source>applications.title.RESET_PASSWORD</source>
        <translation>비밀번호 재설정</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD</source>
        <translation>비밀번호 재설정.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD</source>
        <translation>Quarrand Hub 로그인에 사용하는 내부 사용자의 계정 이름 또는 전자 메일 주소를 입력하십시오.</translation>
    </message>
    <message>
        <source>applications.placeholder.NAME_OR_EMAIL</source>
        <translation>계정 이름 또는 전자 메일 주소</translation>
    </message>
    <message>
        <source>applications.button.RESET_PASSWORD</source>
        <translation>비밀번호 재설정</translation>
    </message>
    <message>
        <source>applications.caption.CANCEL</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>applications.caption.OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>applications.message.NAME_OR_EMAIL_REQUIRED</source>
        <translation>이름 또는 전자 메일 주소를 입력하십시오.</translation>
    </message>
    <message>
        <source>applications.info.NAME_OR_EMAIL_REQUIRED</source>
        <translation>이름 또는 전자 메일 주소가 필요합니다.</translation>
    </message>
    <message>
        <source>applications.message.RESET_PASSWORD_MAIL_SENT</source>
        <translation>전자 메일을 보냈습니다.</translation>
    </message>
    <message>
        <source>applications.info.RESET_PASSWORD_MAIL_SENT</source>
        <translation>비밀번호 재설정 방법이 담긴 전자 메일을 보냈습니다.</translation>
    </message>
    <message>
        <source>applications.message.FAILED_TO_RESET_PASSWORD</source>
        <translation>비밀번호를 재설정하지 못했습니다.</translation>
    </message>
    <message>
        <source>applications.info.FAILED_TO_RESET_PASSWORD</source>
        <translation>사용자 이름 또는 전자 메일을 확인하고 다시 시도하십시오. 비밀번호는 전자 메일 주소가 구성된 내부 사용자만 재설정할 수 있습니다.</translation>
    </message>
</context>
</TS>
