#pragma once

#include <QString>

namespace RegisterKelo {

// The wizard's string table, by the numbers its texts have always had.
enum WizardStringId {
    IDS_SOCKETS_INIT_FAILED = 103, // kept in the table; nothing on Linux needs it
    IDS_PAGE1_WELCOME = 104,
    IDS_PAGE1_WHY = 105,
    IDS_PAGE1_NOTHING_ELSE = 106,
    IDS_PAGE1_LATER = 107,
    IDS_PAGE1_CONTACT = 108,
    IDS_PAGE3_SUPPORT = 109,
    IDS_PAGE3_PASSWORD = 110,
    IDS_PAGE3_KELOLETTER = 111,
    IDS_CONNECTION_FAILED = 112,
};

QString LoadWizardString(WizardStringId id);

// Puts the product's name where a text says "%APPNAME%", in one pass, so a
// name that itself holds "%APPNAME%" is not expanded again.
QString ReplaceAppName(const QString &text, const QString &name);

} // namespace RegisterKelo
