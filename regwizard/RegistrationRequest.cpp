#include "RegistrationRequest.h"

#include "AnsiText.h"

namespace RegisterKelo {

QByteArray HeaderLine(std::string_view name, QStringView value) {
    QString clean = value.toString();
    for (QChar &c : clean) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            c = u' ';
    }
    QByteArray line = "RegKelo-";
    line.append(name.data(), static_cast<qsizetype>(name.size()));
    line += ": " + ToAnsi(clean) + "\r\n";
    return line;
}

QByteArray HeaderFromEdit(std::string_view name, QStringView value) {
    return value.isEmpty() ? QByteArray() : HeaderLine(name, value);
}

QByteArray HeaderFromCheck(std::string_view name, bool ticked) {
    return HeaderLine(name, ticked ? u"1" : u"0");
}

QString LocalDateText(const QDateTime &now) {
    if (!now.isValid())
        return {};
    return now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QByteArray BuildHeaders(const RegistrationDetails &details, const QDateTime &now) {
    QByteArray block = HeaderLine("Product", details.Product);
    block += HeaderLine("Version", details.Version);
    block += HeaderLine("LocalDate", LocalDateText(now));
    block += HeaderFromEdit("Name", details.Name);
    block += HeaderFromEdit("Company", details.Company);
    block += HeaderFromEdit("Title", details.Title);
    block += HeaderFromEdit("Address", details.Address);
    block += HeaderFromEdit("City", details.City);
    block += HeaderFromEdit("State", details.State);
    block += HeaderFromEdit("Zip", details.Zip);
    block += HeaderFromEdit("Country", details.Country);
    block += HeaderFromEdit("Phone", details.Phone);
    block += HeaderFromEdit("Fax", details.Fax);
    block += HeaderFromEdit("EMail", details.EMail);
    block += HeaderFromEdit("Hear", details.Hear);
    block += HeaderFromCheck("NoSend", details.NoSend);
    block += HeaderFromCheck("KeloLetter", details.KeloLetter);
    return block;
}

} // namespace RegisterKelo
