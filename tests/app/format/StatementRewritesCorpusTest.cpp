// The statement rewrites (declaration splitting, per-line fixes, single-line If
// expansion) over real projects. Each source file is formatted in memory, once
// with the default options and once with every rewrite on; the two results
// must hold the same program once the rewrites' own changes are undone in both.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corpus.h"
#include "ErrorInfo.h"
#include "Paths.h"
#include "Text.h"
#include "VbSource.h"
#include "VerifyFormat.h"
#include "format/FormatOptions.h"

using namespace Sorvane;
using TestSupport::FirstDifference;
using TestSupport::FormatWith;
using TestSupport::IsVbDigit;
using TestSupport::IsVbNameCharacter;
using TestSupport::IsVbTypeCharacter;
using TestSupport::OptionChanges;
namespace fs = std::filesystem;

namespace {

const OptionChanges AllRewrites = [](FormatOptions &o) {
    o.SplitDim(true);
    o.SplitConst(true);
    o.FixTypeDeclarations(true);
    o.RemoveNextVariable(true);
    o.FixDeclarationGlobal(true);
    o.SimpleIf(true);
};

bool Is(const std::string &word, const char *keyword) { return Kelo::EqualsNoCase(word, keyword); }

// A source file cut into statements of tokens by the tests' own reader, with
// the comments kept apart.
struct Listing {
    std::vector<std::vector<std::string>> Statements;
    std::vector<std::string> Comments;
    // The logical lines, for counting block If statements.
    std::vector<TestSupport::VbLine> Lines;
};

Listing Tokenize(const std::string &bytes) {
    Listing listing;
    listing.Lines = TestSupport::ReadVbLines(bytes);
    for (const TestSupport::VbLine &line : listing.Lines) {
        listing.Statements.insert(listing.Statements.end(), line.Statements.begin(),
                                  line.Statements.end());
        if (line.Comment)
            listing.Comments.push_back(*line.Comment);
    }
    return listing;
}

bool IsDeclarationKeyword(const std::string &word) {
    for (const char *keyword : {"Dim", "Static", "Public", "Private", "Global", "Const"})
        if (Is(word, keyword))
            return true;
    return false;
}

// The program of a listing with every change that a rewrite may make undone:
// type characters taken off names and the explicit types they stand for
// dropped, declaration keywords brought to one form, declaration lists cut
// into single declarations, the variable after Next and every End If dropped,
// and statement boundaries forgotten (an expanded If spreads over lines).
std::vector<std::string> Normalized(const Listing &listing) {
    std::vector<std::string> tokens;
    for (std::vector<std::string> statement : listing.Statements) {
        // A line number stands before the statement, not in it.
        if (statement.size() > 1 && std::all_of(statement[0].begin(), statement[0].end(),
                                                [](char c) { return IsVbDigit(c); })) {
            tokens.push_back(statement[0]);
            statement.erase(statement.begin());
        }
        for (std::string &token : statement) {
            if (token.size() > 1 && IsVbTypeCharacter(token.back()) &&
                IsVbNameCharacter(token[0]) && !IsVbDigit(token[0]))
                token.pop_back();
            if (Is(token, "Global") || Is(token, "Dim"))
                token = Is(token, "Global") ? "Public" : "Private";
        }
        // Types that a type character may have stood for.
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < statement.size(); ++i) {
            if (Is(statement[i], "As") && i + 1 < statement.size()) {
                const std::string &type = statement[i + 1];
                if (Is(type, "Integer") || Is(type, "String") || Is(type, "Long") ||
                    Is(type, "Currency") || Is(type, "Single") || Is(type, "Double")) {
                    ++i;
                    continue;
                }
            }
            kept.push_back(statement[i]);
        }
        statement = kept;
        if (statement.size() >= 2 && Is(statement[0], "Private") && Is(statement[1], "Const"))
            statement.erase(statement.begin());
        if (statement.size() == 2 && Is(statement[0], "Next"))
            statement.pop_back();
        if (statement.size() == 2 && Is(statement[0], "End") && Is(statement[1], "If"))
            continue;

        std::vector<std::string> keywords;
        if (!statement.empty() && IsDeclarationKeyword(statement[0])) {
            keywords.push_back(statement[0]);
            if (statement.size() > 1 && Is(statement[1], "Const"))
                keywords.push_back(statement[1]);
        }
        int depth = 0;
        for (std::size_t i = 0; i < statement.size(); ++i) {
            const std::string &token = statement[i];
            if (token == "(")
                ++depth;
            else if (token == ")")
                --depth;
            if (token == "," && depth == 0 && !keywords.empty())
                tokens.insert(tokens.end(), keywords.begin(), keywords.end());
            else
                tokens.push_back(token);
        }
    }
    return tokens;
}

std::string TypeOfSuffix(char c) {
    switch (c) {
    case '%':
        return "integer";
    case '$':
        return "string";
    case '&':
        return "long";
    case '@':
        return "currency";
    case '!':
        return "single";
    case '#':
        return "double";
    default:
        return {};
    }
}

// The name and type of one declared thing: the tokens of a declaration or a
// parameter, without their modifiers. The type comes from the name's type
// character or from the As clause at the piece's own depth.
std::string TypedName(const std::vector<std::string> &piece, std::size_t from, std::size_t to) {
    while (from < to &&
           (Is(piece[from], "WithEvents") || Is(piece[from], "ByVal") || Is(piece[from], "ByRef") ||
            Is(piece[from], "Optional") || Is(piece[from], "ParamArray")))
        ++from;
    if (from >= to)
        return {};
    std::string name = piece[from];
    std::string type = TypeOfSuffix(name.back());
    if (!type.empty() && name.size() > 1)
        name.pop_back();
    int depth = 0;
    for (std::size_t i = from + 1; i < to && type.empty(); ++i) {
        if (piece[i] == "(")
            ++depth;
        else if (piece[i] == ")")
            --depth;
        else if (depth == 0 && Is(piece[i], "As") && i + 1 < to)
            type = Is(piece[i + 1], "New") && i + 2 < to ? piece[i + 2] : piece[i + 1];
        else if (depth == 0 && piece[i] == "=")
            break;
    }
    return Kelo::ToLower(name + ":" + (type.empty() ? "variant" : type));
}

// Every name that a declaration or a procedure header declares, with its type,
// in order; the procedure's own name carries its return type.
std::vector<std::string> DeclaredTypes(const Listing &listing) {
    std::vector<std::string> declared;
    for (const std::vector<std::string> &statement : listing.Statements) {
        std::size_t i = 0;
        if (!statement.empty() && IsVbDigit(statement[0][0]))
            ++i;
        bool declaration = false;
        while (i < statement.size() &&
               (IsDeclarationKeyword(statement[i]) || Is(statement[i], "Friend"))) {
            declaration = true;
            ++i;
        }
        if (i >= statement.size())
            continue;
        bool procedure = Is(statement[i], "Sub") || Is(statement[i], "Function") ||
                         Is(statement[i], "Property") || Is(statement[i], "Declare") ||
                         Is(statement[i], "Event");
        if (procedure) {
            std::size_t open = i;
            while (open < statement.size() && statement[open] != "(")
                ++open;
            std::size_t nameAt = i + 1;
            while (nameAt < open && (Is(statement[nameAt], "Function") ||
                                     Is(statement[nameAt], "Sub") || Is(statement[nameAt], "Get") ||
                                     Is(statement[nameAt], "Let") || Is(statement[nameAt], "Set")))
                ++nameAt;
            int depth = 0;
            std::size_t start = open + 1;
            std::size_t close = open;
            for (std::size_t k = open; k < statement.size(); ++k) {
                if (statement[k] == "(" && ++depth == 1)
                    continue;
                if (statement[k] == ")" && --depth == 0) {
                    declared.push_back(TypedName(statement, start, k));
                    close = k;
                    break;
                }
                if (statement[k] == "," && depth == 1) {
                    declared.push_back(TypedName(statement, start, k));
                    start = k + 1;
                }
            }
            // The return type: the name's type character, or the As clause after
            // the parameters.
            std::vector<std::string> head;
            if (nameAt < statement.size())
                head.push_back(statement[nameAt]);
            if (close + 1 < statement.size())
                head.insert(head.end(), statement.begin() + static_cast<std::ptrdiff_t>(close + 1),
                            statement.end());
            declared.push_back("returns " + TypedName(head, 0, head.size()));
        } else if (declaration) {
            int depth = 0;
            std::size_t start = i;
            for (std::size_t k = i; k <= statement.size(); ++k) {
                if (k == statement.size() || (statement[k] == "," && depth == 0)) {
                    declared.push_back(TypedName(statement, start, k));
                    start = k + 1;
                } else if (statement[k] == "(") {
                    ++depth;
                } else if (statement[k] == ")") {
                    --depth;
                }
            }
        }
    }
    return declared;
}

struct IfCount {
    int Blocks = 0;
    int Ends = 0;
};

// Block If statements (an If that is the only statement of its line and ends
// in Then) and End If statements.
IfCount CountIfs(const Listing &listing) {
    IfCount count;
    for (const TestSupport::VbLine &line : listing.Lines) {
        for (const std::vector<std::string> &statement : line.Statements) {
            if (statement.size() == 2 && Is(statement[0], "End") && Is(statement[1], "If"))
                ++count.Ends;
        }
        if (line.Statements.size() == 1) {
            const std::vector<std::string> &statement = line.Statements.front();
            if (Is(statement.front(), "If") && Is(statement.back(), "Then"))
                ++count.Blocks;
        }
    }
    return count;
}

// Declarations made Private inside a procedure, which would not compile.
int PrivateInsideProcedures(const Listing &listing) {
    int found = 0;
    bool inProcedure = false;
    for (const std::vector<std::string> &statement : listing.Statements) {
        std::size_t i = 0;
        while (i < statement.size() && (Is(statement[i], "Public") || Is(statement[i], "Private") ||
                                        Is(statement[i], "Friend") || Is(statement[i], "Static")))
            ++i;
        bool header =
            i < statement.size() && (Is(statement[i], "Sub") || Is(statement[i], "Function") ||
                                     (Is(statement[i], "Property") && i + 1 < statement.size() &&
                                      (Is(statement[i + 1], "Get") || Is(statement[i + 1], "Let") ||
                                       Is(statement[i + 1], "Set"))));
        if (header) {
            inProcedure = true;
        } else if (statement.size() >= 2 && Is(statement[0], "End") &&
                   (Is(statement[1], "Sub") || Is(statement[1], "Function") ||
                    Is(statement[1], "Property"))) {
            inProcedure = false;
        } else if (inProcedure && Is(statement[0], "Private")) {
            ++found;
        }
    }
    return found;
}

} // namespace

TEST(StatementRewritesCorpus, RewritesChangeOnlyWhatTheyMeanTo) {
    SKIP_WITHOUT_CORPUS();
    const fs::path corpus = TestSupport::CorpusFolder();

    std::vector<fs::path> files = TestSupport::VbSourceFiles(corpus);
    ASSERT_FALSE(files.empty());

    int rewritten = 0;
    int expanded = 0;
    for (const fs::path &file : files) {
        SCOPED_TRACE(file.string());
        std::string source = Kelo::ReadFileBytes(file.string());
        std::string plain;
        std::string rewrites;
        try {
            plain = FormatWith(source, {});
            rewrites = FormatWith(source, {AllRewrites});
        } catch (const Kelo::ErrorInfo &error) {
            ADD_FAILURE() << "the run failed: " << error.Description;
            continue;
        }
        if (rewrites != plain)
            ++rewritten;
        EXPECT_EQ(rewrites, FormatWith(rewrites, {AllRewrites})) << "a second run changes it";

        Listing before = Tokenize(plain);
        Listing after = Tokenize(rewrites);
        EXPECT_EQ(before.Comments, after.Comments);
        EXPECT_EQ("", FirstDifference(Normalized(before), Normalized(after)));
        EXPECT_EQ("", FirstDifference(DeclaredTypes(before), DeclaredTypes(after)));
        EXPECT_EQ(0, PrivateInsideProcedures(after));

        IfCount ifsBefore = CountIfs(before);
        IfCount ifsAfter = CountIfs(after);
        // Each expansion adds one block If and its End If.
        EXPECT_EQ(ifsAfter.Blocks - ifsBefore.Blocks, ifsAfter.Ends - ifsBefore.Ends);
        if (ifsAfter.Ends > ifsBefore.Ends) {
            ++expanded;
            EXPECT_EQ(ifsAfter.Blocks, ifsAfter.Ends) << "block If and End If do not balance";
        }
    }
    // The corpus exercises the rewrites at all.
    EXPECT_GT(rewritten, 0);
    EXPECT_GT(expanded, 0);
}
