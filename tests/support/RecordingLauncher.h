#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "Launcher.h"

namespace TestSupport {

// Stands in for the desktop while it lives: it records every page and
// program handed to it and answers with Succeeds, launching nothing.
class RecordingLauncher : public Sorvane::Launcher {
public:
    RecordingLauncher() { Sorvane::SetLauncher(this); }
    ~RecordingLauncher() override { Sorvane::SetLauncher(nullptr); }
    RecordingLauncher(const RecordingLauncher &) = delete;
    RecordingLauncher &operator=(const RecordingLauncher &) = delete;

    bool OpenUrl(const QUrl &url) override {
        Urls.append(url);
        return Succeeds;
    }
    bool StartProgram(const QString &path) override {
        Programs.append(path);
        return Succeeds;
    }

    QList<QUrl> Urls;
    QStringList Programs;
    bool Succeeds = true;
};

} // namespace TestSupport
