// The recent-projects list of the main window: its store, its menu and the
// shortened paths that menu and title show.
#include "frmMain.h"

#include <string>

#include "CommandBar.h"
#include "MainCommands.h"
#include "Paths.h"
#include "Registry.h"
#include "frmMRU.h"
#include "mdlLibraryUI.h"
#include "project/MRU.h"
#include "project/mdlMain.h"
#include "services/Messages.h"
#include "settings/SettingsRegistry.h"

namespace Sorvane {

namespace {

constexpr const char *MRUSection = "frmMain\\MRU";
constexpr int MenuEntries = 9;
constexpr qsizetype ShortenFrom = 76;
constexpr qsizetype ShortenedTail = 70;

std::string ValueName(int n) { return "F" + std::to_string(n); }

} // namespace

QString frmMain::ShortenPath(const QString &path) {
    // Counted in characters, so a character outside the first plane is never
    // cut in two.
    const QList<uint> characters = path.toUcs4();
    if (characters.size() < ShortenFrom)
        return path;
    const QList<uint> tail = characters.mid(characters.size() - ShortenedTail);
    return QStringLiteral("...") +
           QString::fromUcs4(reinterpret_cast<const char32_t *>(tail.constData()), tail.size());
}

void frmMain::LoadMRU() {
    const Kelo::Registry &settings = GetSettingsRegistry();
    MRU &mru = GetMRU();
    for (int n = 1; n <= MRU::MaxFiles; ++n) {
        const std::string path = settings.ReadString(MRUSection, ValueName(n), "");
        if (path.empty())
            break;
        mru.Add(path);
    }
    RefreshMRUMenu();
}

void frmMain::MRUChanged() {
    SaveMRU();
    RefreshMRUMenu();
}

void frmMain::SaveMRU() {
    Kelo::Registry &settings = GetSettingsRegistry();
    const MRU &mru = GetMRU();
    settings.DeleteSection(MRUSection);
    for (int n = 1; n <= mru.Count(); ++n)
        settings.WriteString(MRUSection, ValueName(n), mru.File(n));
}

bool frmMain::OnMnuProjectMRU(std::uint8_t index) {
    const std::string path = GetMRU().File(index);
    if (Kelo::FileExists(path)) {
        OpenProject(path);
        return true;
    }
    // A project deleted or moved since: say which, and let the user take it
    // off the list rather than meet it again.
    if (Ask("The project " + path +
                " was not found.\n\nDo you want to remove it from the list "
                "of recent projects?",
            vbYesNo | vbQuestion, vbYes) == vbYes) {
        GetMRU().Remove(index);
        MRUChanged();
    }
    return false;
}

// The chooser has acted by the time it closes, so its result is not needed.
void frmMain::OnMnuProjectRecent() {
    frmMRU form(*this);
    ShowModal(form, this);
}

void frmMain::RefreshMRUMenu() {
    const MRU &mru = GetMRU();
    mnu().ToolNamed(CommandName(Command::ProjectRecent)).Visible(mru.Count() > MenuEntries);
    for (int n = 1; n <= MenuEntries; ++n) {
        CommandBar::Tool &tool = mnu().ToolNamed(CommandName(ProjectMRU(n)));
        if (mru.Count() < n) {
            tool.Visible(false);
            continue;
        }
        tool.Visible(true);
        // The digit is the access key; an "&" in the path is shown as written.
        const QString path = ShortenPath(QString::fromUtf8(mru.File(n)));
        tool.Caption(QStringLiteral("&%1 ").arg(n) +
                     QString(path).replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

} // namespace Sorvane
