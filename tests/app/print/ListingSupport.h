#pragma once

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "OutputKelo/Document.h"
#include "ProjectTestSupport.h"
#include "TempDir.h"
#include "print/CreateDocument.h"
#include "print/DoPrint.h"
#include "print/FontOptions.h"
#include "project/Project.h"
#include "services/Progress.h"
#include "services/UiHooks.h"

namespace ListingSupport {

using TestSupport::NewProject;

// UI hooks that run a callback at every pump of a progress run, and the
// window's default space width of 1/12 in for the 10 pt default.
class PumpHooks : public Sorvane::UiHooks {
public:
    PumpHooks() { Sorvane::SetUiHooks(this); }
    ~PumpHooks() override { Sorvane::SetUiHooks(nullptr); }
    PumpHooks(const PumpHooks &) = delete;
    PumpHooks &operator=(const PumpHooks &) = delete;
    void PumpMessages() override {
        if (OnPump)
            OnPump();
    }
    std::function<void()> OnPump;
};

// 4 March 1999, 19:12:27.
inline Kelo::Date FixedClock() {
    return Kelo::Date{36223.0 + (19 * 3600 + 12 * 60 + 27) / 86400.0};
}

// An RTF file's text as it compares from day to day: the document's dates
// set aside, and the writer's line breaks (which no reader sees) moved to
// after each paragraph, where the differences are easy to read.
inline std::string Comparable(const std::string &rtf) {
    std::string joined = std::regex_replace(rtf, std::regex("\r\n"), "");
    joined = std::regex_replace(joined, std::regex(R"(\{\\(creatim|revtim)[^}]*\})"), "{\\$1}");
    return std::regex_replace(joined, std::regex(R"(\\par(?![a-z]))"), "\\par\r\n");
}

// The listing of one source file, as a finished RTF file's text.
inline std::string ListingOf(const std::string &source, const std::string &shownName,
                             const std::function<void(Sorvane::Project &)> &setup = {}) {
    TestSupport::TempDir dir;
    TestSupport::WriteAll(dir.Path() / "source.bas", source);
    auto project = NewProject();
    if (setup)
        setup(*project);
    Sorvane::DoPrint engine;
    engine.Clock(FixedClock);
    std::shared_ptr<OutputKelo::Document> document = Sorvane::CreateDocument();
    document->TempPath(dir.Path().string());
    document->Filename(dir / "out.rtf");
    Sorvane::AddListingStyleSheet(*document, project->PrintOptions());
    Sorvane::Progress progress;
    engine.Process(dir / "source.bas", shownName, document, project->PrintOptions(), progress);
    document->Finish();
    document.reset();
    return TestSupport::ReadAll(dir.Path() / "out.rtf");
}

} // namespace ListingSupport
