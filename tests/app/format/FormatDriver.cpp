// A small driver for the end-to-end tests: formats every file named on its
// command line through DoFormat::Process, with the formatting options of a
// project document or the defaults.
//
//   format_driver [--svk PROJECT.svk] [--out FOLDER] FILE...
//
// Without --out each file is formatted in place; with it, each result goes to
// FOLDER under the file's own name. Every failure is reported on stderr as
// "FILE: text (number)"; the exit code is 1 when any file failed.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ErrorInfo.h"
#include "INI.h"
#include "Paths.h"
#include "format/DoFormat.h"
#include "format/FormatOptions.h"
#include "project/Project.h"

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

    int failures = 0;
    for (const std::string &file : files) {
        try {
            std::string outName = outFolder.empty()
                                      ? std::string()
                                      : Kelo::JoinPath(outFolder, Kelo::GetFileName(file));
            engine.Process(file, outName, project->FormatOptions());
        } catch (const std::exception &) {
            Kelo::ErrorInfo error = Kelo::CurrentError();
            std::cerr << file << ": " << error.Description << " (" << error.Number << ")\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
