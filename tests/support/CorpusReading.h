#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Paths.h"
#include "VbSource.h"

// What the corpus tests compare between a source file and its formatted
// text, and a way to spread their many runs over the machine's cores.
namespace TestSupport {

// What a source file says, as far as layout must not change it.
struct Reading {
    // The code, without blanks, line ends, continuations and statement
    // separators; literals joined by "&" count as one literal.
    std::vector<std::string> Tokens;
    // Every comment, from its apostrophe or Rem on; the parts of a continued
    // comment joined by a line feed.
    std::vector<std::string> Comments;
    // The string literals among the tokens.
    std::vector<std::string> Literals;
    int MostContinuations = 0;
};

inline bool IsLiteral(const std::string &token) { return !token.empty() && token[0] == '"'; }

inline std::string LiteralContent(const std::string &token) {
    bool closed = token.size() >= 2 && token.back() == '"';
    return token.substr(1, token.size() - (closed ? 2 : 1));
}

// Literals joined by "&" become one: a literal closed and reopened at a
// continuation reads as it was.
inline std::vector<std::string> JoinLiterals(const std::vector<std::string> &tokens) {
    std::vector<std::string> joined;
    for (const std::string &token : tokens) {
        std::size_t n = joined.size();
        if (IsLiteral(token) && n >= 2 && joined[n - 1] == "&" && IsLiteral(joined[n - 2])) {
            joined.pop_back();
            joined.back() = "\"" + LiteralContent(joined.back()) + LiteralContent(token) + "\"";
        } else {
            joined.push_back(token);
        }
    }
    return joined;
}

inline Reading Read(const std::string &bytes) {
    Reading reading;
    std::vector<std::string> tokens;
    for (const VbLine &line : ReadVbLines(bytes)) {
        for (const std::vector<std::string> &statement : line.Statements)
            tokens.insert(tokens.end(), statement.begin(), statement.end());
        if (line.Comment)
            reading.Comments.push_back(*line.Comment);
        reading.MostContinuations = std::max(reading.MostContinuations, line.Continuations);
    }
    reading.Tokens = JoinLiterals(tokens);
    for (const std::string &token : reading.Tokens)
        if (IsLiteral(token))
            reading.Literals.push_back(token);
    return reading;
}

// A comment's text without its blanks and line breaks: what stays when the
// comment is broken or re-joined at a continuation.
inline std::string NonBlanks(const std::string &comment) {
    std::string text;
    for (char c : comment)
        if (!IsVbBlank(c) && c != '\n')
            text += c;
    return text;
}

inline std::string ExpandTabs(const std::string &text, std::size_t width) {
    std::string expanded;
    for (char c : text)
        expanded += c == '\t' ? std::string(width, ' ') : std::string(1, c);
    return expanded;
}

// A continued comment as the reader gives it when it combines continued
// lines: each part joined to the one before by a single blank.
inline std::string CombinedComment(const std::string &comment) {
    std::string text;
    for (std::size_t at = 0; at < comment.size(); ++at) {
        if (comment[at] != '\n') {
            text += comment[at];
            continue;
        }
        text += ' ';
        while (at + 1 < comment.size() && IsVbBlank(comment[at + 1]))
            ++at;
    }
    return text;
}

// Calls work(0) to work(count - 1), each once, on several threads.
inline void RunInParallel(std::size_t count, const std::function<void(std::size_t)> &work) {
    std::atomic<std::size_t> next{0};
    auto take = [&] {
        for (std::size_t task; (task = next++) < count;)
            work(task);
    };
    std::vector<std::thread> workers;
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back(take);
    for (std::thread &worker : workers)
        worker.join();
}

// Checks every file under every option set, spread over the machine's cores;
// check(source, set) names the problems of one file. Under each set the first
// few files with problems show the fault and their count its reach.
template <class OptionSet, class Check>
void CheckEveryFileUnderEverySet(const std::vector<std::filesystem::path> &files,
                                 const std::vector<OptionSet> &sets, const Check &check) {
    std::vector<std::string> sources;
    for (const std::filesystem::path &file : files)
        sources.push_back(Kelo::ReadFileBytes(file.string()));
    std::vector<std::vector<std::string>> results(files.size() * sets.size());
    RunInParallel(results.size(), [&](std::size_t task) {
        results[task] = check(sources[task % files.size()], sets[task / files.size()]);
    });
    for (std::size_t s = 0; s < sets.size(); ++s) {
        SCOPED_TRACE(sets[s].Name);
        int failed = 0;
        for (std::size_t f = 0; f < files.size(); ++f) {
            const std::vector<std::string> &problems = results[s * files.size() + f];
            if (problems.empty() || ++failed > 3)
                continue;
            std::string text;
            for (const std::string &problem : problems)
                text += "\n" + problem;
            ADD_FAILURE() << files[f].string() << ":" << text;
        }
        EXPECT_EQ(failed, 0) << "files with faults of " << files.size();
    }
}

} // namespace TestSupport
