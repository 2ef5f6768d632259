#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string_view>

namespace RegisterKelo {

// The page the registration is sent to, as the path HTTP/1.0 asks for.
inline constexpr std::string_view RegistrationTarget = "/Register.html";

// Everything the wizard sends, as the user left it.
struct RegistrationDetails {
    QString Product;
    QString Version;
    QString Name;
    QString Company;
    QString Title;
    QString Address;
    QString City;
    QString State;
    QString Zip;
    QString Country;
    QString Phone;
    QString Fax;
    QString EMail;
    QString Hear;
    bool NoSend = false;
    bool KeloLetter = true;
};

// "RegKelo-" + name + ": " + value + CR LF. Control characters in the value
// become blanks, so no value can end its line early and add one of its own.
QByteArray HeaderLine(std::string_view name, QStringView value);

// The line of a text field, or nothing when the field is empty.
QByteArray HeaderFromEdit(std::string_view name, QStringView value);

// The line of a check box: "1" when ticked, else "0".
QByteArray HeaderFromCheck(std::string_view name, bool ticked);

// The local time as "dd/mm/yyyy hh:mm:ss", 24-hour; empty for an invalid time.
QString LocalDateText(const QDateTime &now);

// The header block: Product, Version and LocalDate, the text fields that are
// not empty, then NoSend and KeloLetter.
QByteArray BuildHeaders(const RegistrationDetails &details, const QDateTime &now);

} // namespace RegisterKelo
