#include "format/FormatOptions.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <variant>

#include "ErrorInfo.h"
#include "INI.h"
#include "mdlError.h"
#include "mdlLibrary.h"
#include "project/Project.h"
#include "project/ProjectReaders.h"

namespace Sorvane {

namespace {
constexpr const char *FormatSection = "Format";
constexpr const char *InsertBlankLineKey = "Insert Blank Line ";
} // namespace

namespace {
using OptionField = std::variant<bool FormatOptions::*, std::int32_t FormatOptions::*,
                                 std::string FormatOptions::*>;
struct OptionKey {
    const char *Key;
    OptionField Field;
    // Older documents were read under this spelling; keys match without
    // regard to case, so it names the same entry.
    const char *ReadKey = nullptr;
    // A larger number read from a document is stored as this.
    std::int32_t Limit = std::numeric_limits<std::int32_t>::max();
};
} // namespace

// The one list of the section's keys and the options they hold, in file
// order: saving and loading both walk it, so the two cannot drift apart.
struct FormatOptionsKeys {
    using Entry = OptionKey;

    static constexpr Entry Table[] = {
        {"Fix Type Declarations", &FormatOptions::mFixTypeDeclarations},
        {"Fix Declaration Global", &FormatOptions::mFixDeclarationGlobal},
        {"Remove Next Variable", &FormatOptions::mRemoveNextVariable},
        {"Split Dim", &FormatOptions::mSplitDim},
        {"Split Const", &FormatOptions::mSplitConst},
        {"Split Label", &FormatOptions::mSplitLabel},
        {"Split Statement", &FormatOptions::mSplitStatement},
        {"Split Simple If", &FormatOptions::mSimpleIf},
        {"Continuation", &FormatOptions::mContinuation},
        {"Continuation Size", &FormatOptions::mContinuationSize},
        {"Continuation Add", &FormatOptions::mContinuationAdd},
        {"Comments Single", &FormatOptions::mCommentsSingle},
        {"Comments Single Column", &FormatOptions::mCommentsSingleColumn, nullptr,
         FormatOptions::MaxCommentsColumn},
        {"Comments InLine", &FormatOptions::mCommentsInline, "Comments Inline"},
        {"Comments InLine Column", &FormatOptions::mCommentsInlineColumn, "Comments Inline Column",
         FormatOptions::MaxCommentsColumn},
        {"Blank Line Limit", &FormatOptions::mBlankLineLimit},
        {"Blank Line Limit Count", &FormatOptions::mBlankLineLimitCount, nullptr,
         FormatOptions::MaxBlankLineLimitCount},
        {"No Indent Dim", &FormatOptions::mNoIndentDim},
        {"No Indent Const", &FormatOptions::mNoIndentConst},
        {"No Indent On Error", &FormatOptions::mNoIndentOnError},
        {"No Indent Pound If", &FormatOptions::mNoIndentPoundIf},
        {"Indent Size", &FormatOptions::mIndentSize, nullptr, FormatOptions::MaxIndentSize},
        {"Indent", &FormatOptions::mIndent},
        {"Select Case Align", &FormatOptions::mSelectCaseAlign},
        {"Else Align", &FormatOptions::mElseAlign},
        {"Backup", &FormatOptions::mBackup},
        {"Backup Prefix", &FormatOptions::mBackupPrefix},
        {"Backup Suffix", &FormatOptions::mBackupSuffix},
        {"Remove Line Numbers", &FormatOptions::mRemoveLineNumbers},
        {"Add Option Explicit", &FormatOptions::mAddOptionExplicit},
    };

    static void Save(const FormatOptions &options, Kelo::INI &ini) {
        for (const Entry &entry : Table) {
            std::visit([&](auto field) { ini.Write(FormatSection, entry.Key, options.*field); },
                       entry.Field);
        }
        for (int index = 0; index < FormatOptions::InsertBlankLineCount; ++index)
            ini.WriteBoolean(FormatSection, InsertBlankLineKey + std::to_string(index),
                             options.mInsertBlankLine[index]);
    }

    static void Load(FormatOptions &options, const Kelo::INI &ini) {
        for (const Entry &entry : Table) {
            const char *key = entry.ReadKey ? entry.ReadKey : entry.Key;
            std::visit(
                [&](auto field) {
                    auto &stored = options.*field;
                    using T = std::decay_t<decltype(stored)>;
                    if constexpr (std::is_same_v<T, bool>)
                        options.Store(stored, ini.ReadBoolean(FormatSection, key, stored));
                    else if constexpr (std::is_same_v<T, std::int32_t>)
                        options.Store(stored, std::min(ini.ReadLong(FormatSection, key, stored),
                                                       entry.Limit));
                    else
                        options.Store(stored, ini.ReadString(FormatSection, key, stored));
                },
                entry.Field);
        }
        for (int index = 0; index < FormatOptions::InsertBlankLineCount; ++index)
            options.InsertBlankLine(
                index, ini.ReadBoolean(FormatSection, InsertBlankLineKey + std::to_string(index),
                                       options.mInsertBlankLine[index]));
    }
};

void FormatOptions::Init(const std::shared_ptr<Sorvane::Project> &project) {
    mProject.Object(project);
    Reset();
}

std::shared_ptr<Sorvane::Project> FormatOptions::Project() const { return mProject.Object(); }

void FormatOptions::NotifyChanged() {
    // Without an owning project (a working copy) there is nobody to tell.
    if (auto project = mProject.Object())
        project->Changed();
}

void FormatOptions::Reset() {
    AddOptionExplicit(false);
    Backup(true);
    BackupPrefix("");
    BackupSuffix("bak");
    BlankLineLimit(false);
    BlankLineLimitCount(1);
    CommentsInline(ciIgnore);
    CommentsInlineColumn(1);
    CommentsSingle(csIgnore);
    CommentsSingleColumn(1);
    Continuation(cmIgnore);
    ContinuationAdd(false);
    ContinuationSize(80);
    ElseAlign(eaAlignWithIf);
    FixDeclarationGlobal(false);
    FixTypeDeclarations(false);
    Indent(true);
    IndentSize(4);
    for (int index = 0; index < InsertBlankLineCount; ++index)
        InsertBlankLine(index, false);
    NoIndentConst(false);
    NoIndentDim(false);
    NoIndentOnError(false);
    NoIndentPoundIf(false);
    RemoveLineNumbers(false);
    RemoveNextVariable(false);
    SelectCaseAlign(caAlignWithSelect);
    SimpleIf(false);
    SplitConst(false);
    SplitDim(false);
    SplitLabel(false);
    SplitStatement(false);
}

bool FormatOptions::InsertBlankLine(std::int32_t index) const {
    if (index < 0 || index >= InsertBlankLineCount)
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    return mInsertBlankLine[index];
}

void FormatOptions::InsertBlankLine(std::int32_t index, bool value) {
    if (index < 0 || index >= InsertBlankLineCount)
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    Store(mInsertBlankLine[index], value);
}

std::string FormatOptions::MakeBackupName(const std::string &fileName) const {
    std::string name = fileName;
    if (!mBackupSuffix.empty()) {
        const std::string extension = Kelo::GetExtension(fileName);
        if (!extension.empty())
            name =
                fileName.substr(0, fileName.size() - extension.size()) + mBackupSuffix + extension;
    }
    // A prefix wins: the name then carries the prefix only.
    if (!mBackupPrefix.empty())
        name = Kelo::GetFolder(fileName) + mBackupPrefix + Kelo::GetFileName(fileName);
    // Another spelling of the source ("./", "../<its folder>/", a symbolic
    // link) is the source all the same: keeping it as the backup would keep
    // nothing. A second hard link under the backup name, as a stopped run
    // leaves it, is another name: the run then keeps the original bytes
    // under it as a file of its own.
    if (name == fileName || CanonicalPath(name) == CanonicalPath(fileName))
        RaiseError(errBackupSameName);
    return name;
}

void FormatOptions::Save(Kelo::INI &ini) const { FormatOptionsKeys::Save(*this, ini); }

void FormatOptions::Load(const Kelo::INI &ini) { FormatOptionsKeys::Load(*this, ini); }

} // namespace Sorvane
