// A small driver for the end-to-end tests: formats every file named on its
// command line through DoFormat::Process, with the formatting options of a
// project document or the defaults.
//
//   format_driver [--svk PROJECT.svk] [--out FOLDER] FILE...
//
// Without --out the files are formatted in place in one run; with it, each
// result goes to FOLDER under the file's own name. Every failure, and every
// file the run left alone, is reported on stderr as "FILE: text (number)"; the
// exit code is 1 when any file failed or was left alone.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ErrorInfo.h"
#include "INI.h"
#include "Paths.h"
#include "format/DoFormat.h"
#include "format/FormatOptions.h"
#include "project/FormatRun.h"
#include "project/Project.h"
#include "services/Progress.h"

int main(int argc, char **argv) {
    std::string svk;
    std::string outFolder;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--svk" || arg == "--out") && i + 1 < argc)
            (arg == "--svk" ? svk : outFolder) = argv[++i];
        else
            files.push_back(arg);
    }
    if (files.empty()) {
        std::cerr << "usage: format_driver [--svk PROJECT.svk] [--out FOLDER] FILE...\n";
        return 2;
    }

    auto project = std::make_shared<Sorvane::Project>();
    Sorvane::DoFormat engine;
    try {
        project->Init();
        if (!svk.empty()) {
            Kelo::INI document;
            document.OpenFile(svk);
            project->FormatOptions().Load(document);
        }
    } catch (const std::exception &) {
        Kelo::ErrorInfo error = Kelo::CurrentError();
        std::cerr << svk << ": " << error.Description << " (" << error.Number << ")\n";
        return 2;
    }

    const auto report = [](const std::string &file, const Kelo::ErrorInfo &error) {
        std::cerr << file << ": " << error.Description << " (" << error.Number << ")\n";
    };
    if (outFolder.empty()) {
        // In place, as one run of the project: a file the run leaves alone
        // (read-only, no module text, its backup name another source) is
        // named as a failure, the others are formatted.
        try {
            Sorvane::Progress progress;
            const Sorvane::FormatRunResult result = Sorvane::FormatFiles(*project, files, progress);
            for (const Sorvane::LeftAloneFile &file : result.LeftAlone)
                report(file.Path, Kelo::ErrorInfo(file.Number, {}, file.Description));
            return result.LeftAlone.empty() ? 0 : 1;
        } catch (const std::exception &) {
            // The error names its file, and tells what the run did before.
            const Kelo::ErrorInfo error = Kelo::CurrentError();
            std::cerr << error.Description << " (" << error.Number << ")\n";
            return 1;
        }
    }
    int failures = 0;
    for (const std::string &file : files) {
        try {
            engine.Process(file, Kelo::JoinPath(outFolder, Kelo::GetFileName(file)),
                           project->FormatOptions());
        } catch (const std::exception &) {
            report(file, Kelo::CurrentError());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
