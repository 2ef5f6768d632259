/*
 * Checks the formatting options: their defaults, the changes they report, the backup names built
 * from them and their way through an INI document. Tests that count changes connect the options to
 * a project with Init; the others mostly start from Reset and need no project. Saved text serves
 * as the measure of equality, so a round trip is proved by saving, loading into fresh defaults and
 * saving again. A refused backup name throws when set directly, but during a load it becomes a
 * message and reading goes on.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "INI.h"
#include "ProjectTestSupport.h"
#include "format/FormatOptions.h"
#include "services/mdlError.h"

using Sorvane::FormatOptions;
using TestSupport::ErrorNumberOf;

namespace {

// Reset is needed because a newly constructed object does not hold the defaults yet; its Indent
// and IndentSize, for example, differ from them.
FormatOptions Defaults() {
    FormatOptions options;
    options.Reset();
    return options;
}

std::string SavedText(const FormatOptions &options) {
    Kelo::INI ini;
    // The document is created empty first, so the text holds nothing but what Save writes.
    ini.CreateNew();
    options.Save(ini);
    return ini.SaveText();
}

} // namespace

TEST(FormatOptions, InitSetsDefaultsAndReportsOnlyValuesThatMoved) {
    auto project = std::make_shared<Sorvane::Project>();
    // The counter is attached before Init runs, or the changes that Init reports would be missed.
    TestSupport::ChangeCounter changes(*project);
    FormatOptions options;
    options.Init(project->ChangeListener());

    // Backup, BackupSuffix, BlankLineLimitCount, CommentsInline,
    // CommentsInlineColumn, CommentsSingle, CommentsSingleColumn,
    // ContinuationSize, Indent and IndentSize differ from a new object's values.
    EXPECT_EQ(changes.Count(), 10);
    EXPECT_TRUE(options.Backup());
    EXPECT_EQ(options.BackupPrefix(), "");
    EXPECT_EQ(options.BackupSuffix(), "bak");
    EXPECT_EQ(options.BlankLineLimitCount(), 1);
    EXPECT_EQ(options.CommentsInline(), Sorvane::ciIgnore);
    EXPECT_EQ(options.CommentsSingle(), Sorvane::csIgnore);
    EXPECT_EQ(options.ContinuationSize(), 80);
    EXPECT_TRUE(options.Indent());
    EXPECT_EQ(options.IndentSize(), 4);
    // With an index alone the call reads the entry; a second argument writes it.
    EXPECT_FALSE(options.InsertBlankLine(0));

    // Writing a stored value again is no change; letters in another case are.
    changes.Clear();
    options.IndentSize(4);
    options.BackupSuffix("bak");
    EXPECT_EQ(changes.Count(), 0);
    options.BackupSuffix("BAK");
    options.CommentsSingle(9); // out of the dialog's range, kept as given
    // The two are the suffix in capitals and the 9; the two writes before them added nothing.
    EXPECT_EQ(changes.Count(), 2);
    EXPECT_EQ(options.CommentsSingle(), 9);
    EXPECT_TRUE(project->Dirty());
}

TEST(FormatOptions, InsertBlankLineIndexOutsideTableIsError9) {
    FormatOptions options = Defaults();
    // The table runs from 0 to 29, so these are the nearest indexes outside it. Reading and
    // writing must both refuse them.
    for (int index : {-1, 30}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ErrorNumberOf([&] { options.InsertBlankLine(index); }), 9);
        EXPECT_EQ(ErrorNumberOf([&] { options.InsertBlankLine(index, true); }), 9);
    }
    options.InsertBlankLine(29, true);
    EXPECT_TRUE(options.InsertBlankLine(29));
}

TEST(FormatOptions, MakeBackupName) {
    struct Case {
        const char *FileName;
        const char *Prefix;
        const char *Suffix;
        const char *Expected; // nullptr: the backup would be the file itself
    };
    // A prefix that is not empty wins and the suffix is then ignored: "x" with "bak" gives
    // xModule1.bas. Otherwise the suffix goes in before the last dot, so a.b.cls with "~" becomes
    // a.b~.cls. A name without an extension gives a suffix no place to go, which leaves the name
    // unchanged and raises the error. Both kinds of slash end the folder part.
    const Case cases[] = {
        {"/src/Module1.bas", "", "bak", "/src/Module1bak.bas"},
        {"/src/Module1.bas", "x", "bak", "/src/xModule1.bas"},
        {"/src/Module1.bas", "x", "", "/src/xModule1.bas"},
        {"C:\\Src\\Form1.frm", "", "bak", "C:\\Src\\Form1bak.frm"},
        {"Form1.frm", "old_", "bak", "old_Form1.frm"},
        {"/src/a.b.cls", "", "~", "/src/a.b~.cls"},
        {"/src/Module1.bas", "", "", nullptr},
        {"/src/Module1", "", "bak", nullptr},
        // The dot of a folder is no extension of the file.
        {"/src.d/Module1", "", "bak", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.FileName + std::string(" prefix ") + c.Prefix + " suffix " + c.Suffix);
        // Fresh options for each row keep one row's prefix from deciding the next.
        FormatOptions options = Defaults();
        options.BackupPrefix(c.Prefix);
        options.BackupSuffix(c.Suffix);
        if (c.Expected) {
            EXPECT_EQ(options.MakeBackupName(c.FileName), c.Expected);
        } else {
            Kelo::ErrorInfo error =
                TestSupport::ErrorOf([&] { options.MakeBackupName(c.FileName); });
            EXPECT_EQ(error.Number, Sorvane::errBackupSameName);
            EXPECT_EQ(error.Description, "Backup file names cannot be the same as the name of "
                                         "the file being backed up.");
        }
    }
}

TEST(FormatOptions, EveryKeySurvivesSaveAndLoad) {
    using Change = std::function<void(FormatOptions &)>;
    // Each row pairs a key as it is spelled in the document with a change of the option behind it.
    // The value must differ from the default, so Indent and Backup are switched off and most other
    // switches on. A new option needs a row here, since nothing else in the test would notice that
    // it is missing. For the blank line table, both ends and one index between them stand for the
    // rest.
    const std::pair<const char *, Change> changes[] = {
        {"Fix Type Declarations", [](FormatOptions &o) { o.FixTypeDeclarations(true); }},
        {"Fix Declaration Global", [](FormatOptions &o) { o.FixDeclarationGlobal(true); }},
        {"Remove Next Variable", [](FormatOptions &o) { o.RemoveNextVariable(true); }},
        {"Split Dim", [](FormatOptions &o) { o.SplitDim(true); }},
        {"Split Const", [](FormatOptions &o) { o.SplitConst(true); }},
        {"Split Label", [](FormatOptions &o) { o.SplitLabel(true); }},
        {"Split Statement", [](FormatOptions &o) { o.SplitStatement(true); }},
        {"Split Simple If", [](FormatOptions &o) { o.SimpleIf(true); }},
        {"Continuation", [](FormatOptions &o) { o.Continuation(Sorvane::cmCombine); }},
        {"Continuation Size", [](FormatOptions &o) { o.ContinuationSize(-1); }},
        {"Continuation Add", [](FormatOptions &o) { o.ContinuationAdd(true); }},
        {"Comments Single", [](FormatOptions &o) { o.CommentsSingle(Sorvane::csDelete); }},
        {"Comments Single Column", [](FormatOptions &o) { o.CommentsSingleColumn(41); }},
        {"Comments InLine", [](FormatOptions &o) { o.CommentsInline(Sorvane::ciEndOfLine); }},
        {"Comments InLine Column", [](FormatOptions &o) { o.CommentsInlineColumn(60); }},
        {"Blank Line Limit", [](FormatOptions &o) { o.BlankLineLimit(true); }},
        {"Blank Line Limit Count", [](FormatOptions &o) { o.BlankLineLimitCount(2); }},
        {"No Indent Dim", [](FormatOptions &o) { o.NoIndentDim(true); }},
        {"No Indent Const", [](FormatOptions &o) { o.NoIndentConst(true); }},
        {"No Indent On Error", [](FormatOptions &o) { o.NoIndentOnError(true); }},
        {"No Indent Pound If", [](FormatOptions &o) { o.NoIndentPoundIf(true); }},
        {"Indent Size", [](FormatOptions &o) { o.IndentSize(2); }},
        {"Indent", [](FormatOptions &o) { o.Indent(false); }},
        {"Select Case Align", [](FormatOptions &o) { o.SelectCaseAlign(Sorvane::caIndentHalf); }},
        {"Else Align", [](FormatOptions &o) { o.ElseAlign(Sorvane::eaIndent); }},
        {"Backup", [](FormatOptions &o) { o.Backup(false); }},
        {"Backup Prefix", [](FormatOptions &o) { o.BackupPrefix("old_"); }},
        {"Backup Suffix", [](FormatOptions &o) { o.BackupSuffix(""); }},
        {"Remove Line Numbers", [](FormatOptions &o) { o.RemoveLineNumbers(true); }},
        {"Add Option Explicit", [](FormatOptions &o) { o.AddOptionExplicit(true); }},
        {"Insert Blank Line 0", [](FormatOptions &o) { o.InsertBlankLine(0, true); }},
        {"Insert Blank Line 17", [](FormatOptions &o) { o.InsertBlankLine(17, true); }},
        {"Insert Blank Line 29", [](FormatOptions &o) { o.InsertBlankLine(29, true); }},
    };
    // Saved once as the baseline that shows whether a row's change reached the document.
    const std::string defaultText = SavedText(Defaults());
    for (const auto &[key, change] : changes) {
        SCOPED_TRACE(key);
        FormatOptions changed = Defaults();
        change(changed);
        const std::string text = SavedText(changed);
        // The change must show in the document, under its own key.
        ASSERT_NE(text, defaultText) << "initial value already the same";
        // The "=" keeps a longer key from passing for a shorter one: "Continuation Size=" does not
        // contain "Continuation=".
        EXPECT_NE(text.find(std::string(key) + "="), std::string::npos);

        Kelo::INI ini;
        ini.OpenText(text);
        // Loading starts from the defaults, so a key that Load passes over keeps its default value
        // and the two texts differ.
        FormatOptions loaded = Defaults();
        loaded.Load(ini);
        EXPECT_EQ(SavedText(loaded), text);
    }
}

TEST(FormatOptions, InlineCommentKeysReadInEitherSpelling) {
    for (const char *spelling : {"Comments Inline", "Comments InLine", "COMMENTS INLINE"}) {
        SCOPED_TRACE(spelling);
        Kelo::INI ini;
        // The section name is in small letters as well, so both section and key must be found
        // whatever their case. The spelling under test is used for both keys.
        ini.OpenText(std::string("[format]\r\n") + spelling + "=1\r\n" + spelling +
                     " Column=33\r\n");
        FormatOptions options = Defaults();
        options.Load(ini);
        EXPECT_EQ(options.CommentsInline(), 1);
        EXPECT_EQ(options.CommentsInlineColumn(), 33);
    }
    // Written with the capital L.
    const std::string text = SavedText(Defaults());
    // The leading line break ties the first key to the start of a line, and the single string also
    // fixes that the column follows directly after it.
    EXPECT_NE(text.find("\r\nComments InLine=3\r\nComments InLine Column=1\r\n"),
              std::string::npos);
}

TEST(FormatOptions, MalformedValuesReadAsTheDocumentRulesSay) {
    Kelo::INI ini;
    // Numbers and switches fall back differently. "wide" leaves the size at its default of 4, but
    // a switch is on only for a number above 0: 2 turns Split Dim on, while "True", "yes" and -1
    // read as off. Indent and Backup are on by default, so their rows show that a bad or negative
    // value really switches them off and does not just keep the default.
    ini.OpenText("[Format]\r\nIndent Size=wide\r\nSplit Dim=2\r\nIndent=True\r\n"
                 "Backup=-1\r\nBlank Line Limit=yes\r\n");
    FormatOptions options = Defaults();
    options.Load(ini);
    EXPECT_EQ(options.IndentSize(), 4); // not a number: the default
    EXPECT_TRUE(options.SplitDim());    // a number above 0
    EXPECT_FALSE(options.Indent());     // present but not a number
    EXPECT_FALSE(options.Backup());
    EXPECT_FALSE(options.BlankLineLimit());
}

// A backup is kept beside its file: a prefix or suffix that names a folder is
// refused by the writers, and nothing changes.
TEST(FormatOptions, ABackupPrefixOrSuffixWithAFolderIsRefused) {
    using Writer = void (FormatOptions::*)(const std::string &);
    // The option names are overloaded for reading and writing; the Writer type in the pair picks
    // the overload that takes a string.
    const std::pair<const char *, Writer> parts[] = {{"prefix", &FormatOptions::BackupPrefix},
                                                     {"suffix", &FormatOptions::BackupSuffix}};
    auto project = std::make_shared<Sorvane::Project>();
    TestSupport::ChangeCounter changes(*project);
    FormatOptions options;
    options.Init(project->ChangeListener());
    // Init has already reported its own changes, which must not count below.
    changes.Clear();
    for (const auto &[part, writer] : parts) {
        // Either slash is enough for a refusal, wherever it stands, even alone or at the end. The
        // loop variable is a std::string so that each literal can be joined into the expected
        // message.
        for (const std::string value : {"../other/", "/tmp/", "..\\x\\", "old/", "\\"}) {
            SCOPED_TRACE(std::string(part) + " " + value);
            const Kelo::ErrorInfo error = TestSupport::ErrorOf([&] { (options.*writer)(value); });
            EXPECT_EQ(error.Number, Sorvane::errBackupNameFolder);
            EXPECT_EQ(error.Description, "The backup " + std::string(part) + " \"" + value +
                                             "\" was refused: a backup " + part +
                                             " cannot hold \"/\" or \"\\\", since a file's "
                                             "backup is kept in the file's own folder.");
        }
    }
    EXPECT_EQ(options.BackupPrefix(), "");
    EXPECT_EQ(options.BackupSuffix(), "bak");
    // Still zero after ten refused writes: the name is checked before it is stored or reported.
    EXPECT_EQ(changes.Count(), 0);
    // Names without a folder are taken as they stand.
    options.BackupPrefix("..old ");
    options.BackupSuffix(".~");
    // Dots and the trailing blank are kept as given, since only a slash makes a folder. The prefix
    // is set, so the suffix ".~" does not show in the name.
    EXPECT_EQ(options.MakeBackupName("/src/M.bas"), "/src/..old M.bas");
}

// A project document is a file users pass around: a backup prefix or suffix
// with a folder in it is not taken, the user is told, and the rest of the
// section is read.
TEST(FormatOptions, ADocumentsBackupNameWithAFolderIsNotTaken) {
    // Must exist before Load is called, because it records the messages shown during the load.
    TestSupport::RecordingHooks hooks;
    Kelo::INI ini;
    // The two refused values stand between two good ones, so the checks below show that reading
    // goes on past a refusal.
    ini.OpenText("[Format]\r\nIndent Size=2\r\nBackup Prefix=../other/\r\n"
                 "Backup Suffix=..\\x\\\r\nAdd Option Explicit=1\r\n");
    FormatOptions options = Defaults();
    options.Load(ini);
    // Both keep the values they had before the load; a refused name does not empty the option.
    EXPECT_EQ(options.BackupPrefix(), "");
    EXPECT_EQ(options.BackupSuffix(), "bak");
    EXPECT_EQ(options.IndentSize(), 2);
    EXPECT_TRUE(options.AddOptionExplicit());
    // ASSERT, not EXPECT, because the lines below index into the recorded messages. There is one
    // for each refused value, the prefix first.
    ASSERT_EQ(hooks.Texts.size(), 2u);
    // rfind from position 0 can match only at the very start, so this asks whether the message
    // begins with the text.
    EXPECT_EQ(hooks.Texts[0].rfind("The backup prefix \"../other/\" was refused", 0), 0u)
        << hooks.Texts[0];
    EXPECT_EQ(hooks.Texts[1].rfind("The backup suffix \"..\\x\\\" was refused", 0), 0u)
        << hooks.Texts[1];
    EXPECT_NE(hooks.Texts[1].find("Code: X112"), std::string::npos);
    EXPECT_EQ(hooks.Flags[0], Sorvane::vbExclamation);
    EXPECT_EQ(hooks.Titles[0], "Sorvane");
}
