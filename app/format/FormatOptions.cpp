#include "format/FormatOptions.h"

#include <filesystem>
#include <string>
#include <vector>

#include "ErrorInfo.h"
#include "OptionTable.h"
#include "Paths.h"
#include "services/Messages.h"
#include "services/mdlError.h"

namespace Sorvane {

namespace {
constexpr const char *InsertBlankLineKey = "Insert Blank Line ";
} // namespace

// The one list of the section's keys and the options they hold, in file
// order: saving and loading both walk it, so the two cannot drift apart. What
// is read is stored through the writers.
struct FormatOptionsKeys {
    using F = FormatOptions;
    using Table = Kelo::OptionTable<F, bool, std::int32_t, std::string>;

    static constexpr Table::Key Keys[] = {
        {"Fix Type Declarations", &F::mFixTypeDeclarations, &F::FixTypeDeclarations},
        {"Fix Declaration Global", &F::mFixDeclarationGlobal, &F::FixDeclarationGlobal},
        {"Remove Next Variable", &F::mRemoveNextVariable, &F::RemoveNextVariable},
        {"Split Dim", &F::mSplitDim, &F::SplitDim},
        {"Split Const", &F::mSplitConst, &F::SplitConst},
        {"Split Label", &F::mSplitLabel, &F::SplitLabel},
        {"Split Statement", &F::mSplitStatement, &F::SplitStatement},
        {"Split Simple If", &F::mSimpleIf, &F::SimpleIf},
        {"Continuation", &F::mContinuation, &F::Continuation},
        {"Continuation Size", &F::mContinuationSize, &F::ContinuationSize},
        {"Continuation Add", &F::mContinuationAdd, &F::ContinuationAdd},
        {"Comments Single", &F::mCommentsSingle, &F::CommentsSingle},
        {"Comments Single Column", &F::mCommentsSingleColumn, &F::CommentsSingleColumn,
         F::MaxCommentsColumn},
        {"Comments InLine", &F::mCommentsInline, &F::CommentsInline},
        {"Comments InLine Column", &F::mCommentsInlineColumn, &F::CommentsInlineColumn,
         F::MaxCommentsColumn},
        {"Blank Line Limit", &F::mBlankLineLimit, &F::BlankLineLimit},
        {"Blank Line Limit Count", &F::mBlankLineLimitCount, &F::BlankLineLimitCount,
         F::MaxBlankLineLimitCount},
        {"No Indent Dim", &F::mNoIndentDim, &F::NoIndentDim},
        {"No Indent Const", &F::mNoIndentConst, &F::NoIndentConst},
        {"No Indent On Error", &F::mNoIndentOnError, &F::NoIndentOnError},
        {"No Indent Pound If", &F::mNoIndentPoundIf, &F::NoIndentPoundIf},
        {"Indent Size", &F::mIndentSize, &F::IndentSize, F::MaxIndentSize},
        {"Indent", &F::mIndent, &F::Indent},
        {"Select Case Align", &F::mSelectCaseAlign, &F::SelectCaseAlign},
        {"Else Align", &F::mElseAlign, &F::ElseAlign},
        {"Backup", &F::mBackup, &F::Backup},
        {"Backup Prefix", &F::mBackupPrefix, &F::BackupPrefix},
        {"Backup Suffix", &F::mBackupSuffix, &F::BackupSuffix},
        {"Remove Line Numbers", &F::mRemoveLineNumbers, &F::RemoveLineNumbers},
        {"Add Option Explicit", &F::mAddOptionExplicit, &F::AddOptionExplicit},
    };

    static void Save(const FormatOptions &options, Kelo::INI &ini) {
        Table::Save(options, ini, FormatOptions::Section, Keys);
        for (int index = 0; index < FormatOptions::InsertBlankLineCount; ++index)
            ini.WriteBoolean(FormatOptions::Section, InsertBlankLineKey + std::to_string(index),
                             options.mInsertBlankLine[static_cast<std::size_t>(index)]);
    }

    static void Load(FormatOptions &options, const Kelo::INI &ini) {
        std::vector<Kelo::ErrorInfo> refused;
        Table::Load(options, ini, FormatOptions::Section, Keys,
                    [&refused](FormatOptions &owner, const auto &field, const auto &value) {
                        try {
                            field.Store(owner, value);
                        } catch (const Kelo::ErrorInfo &error) {
                            if (error.Number != errBackupNameFolder)
                                throw;
                            refused.push_back(error);
                        }
                    });
        for (int index = 0; index < FormatOptions::InsertBlankLineCount; ++index)
            options.InsertBlankLine(
                index,
                ini.ReadBoolean(FormatOptions::Section, InsertBlankLineKey + std::to_string(index),
                                options.mInsertBlankLine[static_cast<std::size_t>(index)]));
        for (const Kelo::ErrorInfo &error : refused)
            Tell(error.Description +
                     "\n\nThe other settings of the project document were "
                     "read.\n\nCode: " +
                     Kelo::ErrorCodeText(error.Number),
                 vbExclamation);
    }
};

void FormatOptions::Init(std::function<void()> onChanged) {
    mChanges.Listen(std::move(onChanged));
    Reset();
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

void FormatOptions::BackupPrefix(const std::string &value) {
    CheckBackupNamePart("prefix", value);
    Store(mBackupPrefix, value);
}

void FormatOptions::BackupSuffix(const std::string &value) {
    CheckBackupNamePart("suffix", value);
    Store(mBackupSuffix, value);
}

void FormatOptions::CheckBackupNamePart(const std::string &part, const std::string &value) {
    if (value.find_first_of("/\\") != std::string::npos)
        RaiseError(errBackupNameFolder, part, value);
}

bool FormatOptions::InsertBlankLine(std::int32_t index) const {
    if (index < 0 || index >= InsertBlankLineCount)
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    return mInsertBlankLine[static_cast<std::size_t>(index)];
}

void FormatOptions::InsertBlankLine(std::int32_t index, bool value) {
    if (index < 0 || index >= InsertBlankLineCount)
        Kelo::RaiseRuntimeError(Kelo::errSubscript);
    Store(mInsertBlankLine[static_cast<std::size_t>(index)], value);
}

std::string FormatOptions::MakeBackupName(const std::string &fileName) const {
    // A link is backed up beside the file it points at, where the run
    // replaces the file: one name for the run and for whoever asks first.
    std::error_code ec;
    const std::string file =
        std::filesystem::is_symlink(fileName, ec) ? Kelo::RealFilePath(fileName) : fileName;
    std::string name = file;
    if (!mBackupSuffix.empty()) {
        const std::string extension = Kelo::GetExtension(file);
        if (!extension.empty())
            name = file.substr(0, file.size() - extension.size()) + mBackupSuffix + extension;
    }
    // A prefix wins: the name then carries the prefix only.
    if (!mBackupPrefix.empty())
        name = Kelo::GetFolder(file) + mBackupPrefix + Kelo::GetFileName(file);
    // Another spelling of the source ("./", "../<its folder>/", a symbolic
    // link) is the source all the same: keeping it as the backup would keep
    // nothing. A second hard link under the backup name, as a stopped run
    // leaves it, is another name: the run then keeps the original bytes
    // under it as a file of its own.
    if (name == file || Kelo::CanonicalPath(name) == Kelo::CanonicalPath(file))
        RaiseError(errBackupSameName);
    // The setters keep every folder out of the prefix and the suffix, and the
    // replacement itself puts a backup nowhere but beside its file.
    return name;
}

void FormatOptions::Save(Kelo::INI &ini) const { FormatOptionsKeys::Save(*this, ini); }

void FormatOptions::Load(const Kelo::INI &ini) { FormatOptionsKeys::Load(*this, ini); }

} // namespace Sorvane
