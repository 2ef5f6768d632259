#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Assembly.h"
#include "Conversions.h"
#include "Document.h"
#include "ErrorInfo.h"
#include "OutputKelo/OutputKelo.h"
#include "RtfCheck.h"
#include "RtfWriter.h"
#include "content/Background.h"
#include "content/Font.h"
#include "content/FontFormat.h"
#include "content/PageBorder.h"
#include "content/PageBorders.h"
#include "content/Paragraph.h"
#include "content/ParagraphBorders.h"
#include "content/Section.h"
#include "content/TabStops.h"
#include "content/TextBorder.h"

namespace DocLibTest {

using namespace OutputKelo;

// The creation time every test document reports: 1 May 2024, 13:05:09.
inline Kelo::Date FixedClock() {
    Kelo::Date date;
    Kelo::ParseDate("2024-05-01 13:05:09", date);
    return date;
}

inline std::string WithoutLineEnds(const std::string &text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        result += text[i];
    }
    return result;
}

// A document whose body goes into a string, for exact fragments. When it goes,
// the body is closed as Finish closes it and put behind the head Finish
// writes, and the whole file must pass the RTF checker.
class CapturedDocument {
public:
    CapturedDocument() : mDoc(Impl::Document::Create(FixedClock())) { mDoc->CaptureOutput(mSink); }
    ~CapturedDocument() { CheckWholeFile(); }
    CapturedDocument(const CapturedDocument &) = delete;
    CapturedDocument &operator=(const CapturedDocument &) = delete;

    Impl::Document &Doc() { return *mDoc; }
    Impl::Document *operator->() { return mDoc.get(); }

    // What the calls in action add to the body, the line breaks of the wrap left
    // out.
    std::string Written(const std::function<void()> &action) {
        mDoc->Writer().FlushOutput();
        std::size_t before = mSink.Text().size();
        action();
        mDoc->Writer().FlushOutput();
        return WithoutLineEnds(mSink.Text().substr(before));
    }

    // What the calls in action write, sent aside rather than into the body
    // (for the header tables, written before any body exists), the line
    // breaks of the wrap left out.
    std::string WrittenAside(const std::function<void()> &action) {
        Impl::RtfWriter &w = mDoc->Writer();
        w.FlushOutput();
        Impl::OutputSink *body = w.Sink();
        Impl::StringSink aside;
        w.Sink(&aside);
        try {
            action();
        } catch (...) {
            w.Reset();
            w.Sink(body);
            throw;
        }
        w.FlushOutput();
        w.Sink(body);
        return WithoutLineEnds(aside.Text());
    }

    // Everything the body has received, with the lines as written.
    std::string Body() {
        mDoc->Writer().FlushOutput();
        return mSink.Text();
    }

private:
    void CheckWholeFile() {
        if (!mDoc->Emitted())
            return;
        try {
            if (auto *section = static_cast<Impl::Section *>(mDoc->CurrentSection().get()))
                section->Finish();
            Impl::RtfWriter &w = mDoc->Writer();
            w.CloseGroup();
            w.FlushOutput();
            Impl::StringSink head;
            w.Sink(&head);
            Impl::EmitFileHead(*mDoc);
            w.FlushOutput();
            w.Sink(nullptr);
            std::string problems;
            for (const std::string &problem : TestSupport::RtfProblems(head.Text() + mSink.Text()))
                problems += problem + "\n";
            EXPECT_EQ(problems, "") << head.Text() << mSink.Text();
        } catch (const Kelo::ErrorInfo &error) {
            ADD_FAILURE() << "closing the captured document: " << error.Description;
        }
    }

    Impl::StringSink mSink;
    std::shared_ptr<Impl::Document> mDoc;
};

// Finishes a paragraph as its container does when it adds its next child.
inline void FinishParagraph(const std::shared_ptr<Paragraph> &paragraph) {
    static_cast<Impl::Paragraph *>(paragraph.get())->Finish();
}

// The library error a call raises; a call that raises nothing fails the test.
template <class F> Kelo::ErrorInfo ErrorOf(F &&call) {
    try {
        call();
    } catch (const Kelo::ErrorInfo &error) {
        return error;
    }
    ADD_FAILURE() << "no error was raised";
    return {};
}

inline std::string Emitted(const std::string &kind) {
    return "Invalid operation.  Target already emitted " + kind + ".";
}

inline std::string OutOfRange(const std::string &name) {
    return "Property " + name + " set to out of range value.";
}

} // namespace DocLibTest

// The error a statement raises has this number and description.
#define EXPECT_RAISES(statement, number, description)                                              \
    do {                                                                                           \
        Kelo::ErrorInfo raised_ = DocLibTest::ErrorOf([&] { statement; });                         \
        EXPECT_EQ(raised_.Number, static_cast<std::int32_t>(number)) << raised_.Description;       \
        EXPECT_EQ(raised_.Description, description);                                               \
    } while (false)
