/*
 * Fills the About box from the version constants and the program title, and finds and starts a
 * system-information program on request. The constructor sets up the fixed parts and the buttons,
 * then runs Form_Load for the texts, so the box is complete before it is first shown. StartSysInfo
 * asks the key store through GetKeyValue first and turns to the programs on the PATH only when
 * that yields no path. If nothing starts, the user gets one message.
 */
#include "frmAbout.h"

#include <cstdio>
#include <optional>

#include <QIcon>
#include <QPushButton>
#include <QStandardPaths>

#include "ErrorInfo.h"
#include "EventHandler.h"
#include "KeyStore.h"
#include "Launcher.h"
#include "Paths.h"
#include "SorvaneVersion.h"
#include "mdlLibraryUI.h"
#include "services/Messages.h"
#include "services/mdlError.h"
#include "ui_frmAbout.h"

namespace Sorvane {

namespace {

// The longest text the value buffer takes, its closing NUL aside.
constexpr std::size_t ValueBufferChars = 1024;

QString FromUtf8(const std::string &text) { return QString::fromUtf8(text); }

// The system-information programs of the Linux desktops, the one that shows
// most first.
constexpr const char *SysInfoPrograms[] = {"hardinfo", "kinfocenter", "gnome-system-monitor"};

// The first of them on the PATH, or nothing.
std::string DesktopSysInfoProgram() {
    // The array's order decides: with both hardinfo and kinfocenter installed, the path of
    // hardinfo is returned.
    for (const char *name : SysInfoPrograms) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found.toStdString();
    }
    return {};
}

} // namespace

frmAbout::frmAbout(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAbout>()) {
    ui->setupUi(this);
    ui->picIcon->setPixmap(QIcon(QStringLiteral(":/icons/aboutbanner.svg")).pixmap(QSize(196, 18)));
    ui->lblCompany->setText(FromUtf8(Version::CompanyName) + QLatin1Char('\n') +
                            FromUtf8(Version::WebAddress));
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { Handle([this] { cmdOK_Click(); }); });
    connect(ui->cmdSysInfo, &QPushButton::clicked, this,
            [this] { Handle([this] { cmdSysInfo_Click(); }); });
    Handle([this] { Form_Load(); });
}

// Defined here, where ui_frmAbout.h makes Ui::frmAbout complete; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
frmAbout::~frmAbout() = default;

void frmAbout::Form_Load() {
    const QString title = FromUtf8(ProgramErrors().Title);
    setWindowTitle(QStringLiteral("About ") + title);
    ui->lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                                .arg(Version::Major)
                                .arg(Version::Minor)
                                .arg(Version::Revision));
    ui->lblTitle->setText(title);
    ui->lblLegal->setText(FromUtf8(Version::LegalNotice));
}

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
    try {
        std::string program;
        std::string folder;
        // The first value is taken as the program's full path. The second names only a folder, so
        // the file name is joined on and the result is used only if that file exists.
        if (!GetKeyValue(Kelo::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                         "PATH", program)) {
            program.clear();
            if (GetKeyValue(Kelo::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location",
                            "MSINFO", folder) &&
                Kelo::FileExists(Kelo::JoinPath(folder, "MSINFO32.EXE")))
                program = Kelo::JoinPath(folder, "MSINFO32.EXE");
        }
        // Also reached when the first value was found but holds an empty text.
        if (program.empty())
            program = DesktopSysInfoProgram();
        // Only one candidate is ever started: if it fails, no other is tried and control falls
        // through to the message below.
        if (!program.empty() && GetLauncher().StartProgram(FromUtf8(program)))
            return;
    } catch (const Kelo::ErrorInfo &) {
        // A machine store that cannot be read: the user learns only that the
        // program is unavailable.
    }
    Tell("System Information Is Unavailable At This Time", 0);
}

bool frmAbout::GetKeyValue(std::uint32_t root, const std::string &keyPath,
                           const std::string &valueName, std::string &result) {
    const std::optional<Kelo::KeyValue> value =
        Kelo::KeyStore::QueryValue(root, keyPath, valueName);
    if (!value) {
        result.clear();
        return false;
    }
    switch (value->Type) {
    case Kelo::REG_SZ: {
        std::string text = value->Text;
        // One closing NUL stored with the text is dropped before the length is tested, so 1023
        // characters pass and 1024 are refused.
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        // A text that does not fit the buffer with its NUL cannot be read.
        if (text.size() >= ValueBufferChars) {
            result.clear();
            return false;
        }
        result = text;
        break;
    }
    case Kelo::REG_DWORD: {
        char digits[16];
        // The number becomes hexadecimal text with a prefix: 255 gives &hFF.
        std::snprintf(digits, sizeof digits, "%X", value->Number);
        result = std::string("&h") + digits;
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace Sorvane
