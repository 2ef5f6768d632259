#include "WizardStrings.h"

#include "RegisterKeloSettings.h"

namespace RegisterKelo {

QString LoadWizardString(WizardStringId id) {
    const QString web = QString::fromUtf8(Settings::WebAddress);
    switch (id) {
    case IDS_SOCKETS_INIT_FAILED:
        return QStringLiteral("Windows sockets initialization failed.");
    case IDS_PAGE1_WELCOME:
        return QStringLiteral("Thank you for using %APPNAME%.  We'd like you to take a few moments "
                              "and register with us.");
    case IDS_PAGE1_WHY:
        return QStringLiteral("By registering you will allow us to provide you technical and "
                              "customer support as well as allow us to keep you informed on "
                              "product updates, upgrades, and new products.");
    case IDS_PAGE1_NOTHING_ELSE:
        return QStringLiteral("Once you fill out the applicable information, it will be uploaded "
                              "to our servers.  NO ADDITIONAL INFORMATION FROM YOUR COMPUTER WILL "
                              "BE SENT.");
    case IDS_PAGE1_LATER:
        return QStringLiteral("You don't have to register now.  You can press 'Later' and then "
                              "register at your leisure using the 'Register %APPNAME%' icon in the "
                              "%APPNAME% program group.");
    case IDS_PAGE1_CONTACT:
        return QStringLiteral("We hope you have a good experience using this product.  Please "
                              "contact us with any comments or questions at ") +
               web + u'.';
    case IDS_PAGE3_SUPPORT:
        return QStringLiteral("By providing your e-mail address you will automatically be "
                              "registered with our online support (at ") +
               web + QStringLiteral(").");
    case IDS_PAGE3_PASSWORD:
        return QStringLiteral(
            "Your password for online support will be e-mailed to the address you enter here.");
    case IDS_PAGE3_KELOLETTER:
        return QStringLiteral("The KeloLetter is our periodically published e-mail newsletter "
                              "with tips, tricks, news and other useful stuff.");
    case IDS_CONNECTION_FAILED:
        return QStringLiteral("The registration wizard could not contact ") +
               QString::fromUtf8(Settings::RegistrationHost) +
               QStringLiteral(".  There may be a network problem.  You can correct and try "
                              "again, or simply e-mail this information to ") +
               QString::fromUtf8(Settings::SupportEMail) + u'.';
    }
    return {};
}

QString ReplaceAppName(const QString &text, const QString &name) {
    static const QString marker = QStringLiteral("%APPNAME%");
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, from)) {
        result += QStringView(text).sliced(from, at - from);
        result += name;
        from = at + marker.size();
    }
    result += QStringView(text).sliced(from);
    return result;
}

} // namespace RegisterKelo
