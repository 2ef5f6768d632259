#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "services/ChangeListener.h"

namespace Kelo {
class INI;
}

namespace Sorvane {

// Placement of lines that hold only a comment (option CommentsSingle).
enum CommentsSingleMode : std::int32_t {
    csStartAtColumn = 0,
    csAlignWithFollowing = 1,
    csAlignWithPrior = 2,
    csIgnore = 3,
    csDelete = 4,
};

// Placement of comments that follow code (option CommentsInline). The first
// three start the comment at CommentsInlineColumn and say where it goes when
// that column is taken.
enum CommentsInlineMode : std::int32_t {
    ciMoveToNextLine = 0,
    ciMoveToPriorLine = 1,
    ciEndOfLine = 2,
    ciIgnore = 3,
    ciDelete = 4,
};

// Handling of continued lines (option Continuation).
enum ContinuationMode : std::int32_t {
    cmIgnore = 0,
    cmCombine = 1,
};

// Else lines against their If (option ElseAlign).
enum ElseAlignMode : std::int32_t {
    eaAlignWithIf = 0,
    eaIndent = 1,
    eaIndentHalf = 2,
};

// Case lines against their Select (option SelectCaseAlign).
enum CaseAlignMode : std::int32_t {
    caAlignWithSelect = 0,
    caIndent = 1,
    caIndentHalf = 2,
};

// The settings by which the reformatter rewrites a source file, for one
// project. Every writer that stores a different value reports a change to the
// project's listener; writing the stored value again does nothing. The writers accept any
// value of their type.
//
// A new object holds False, 0 and empty texts until Init (or Reset) gives it
// the defaults.
class FormatOptions {
public:
    // The section of the project document that holds these options.
    static constexpr const char *Section = "Format";
    static constexpr int InsertBlankLineCount = 30;

    // The most that the options which build text may ask for, so that no
    // document can make a run produce unbounded output. Reading a project
    // document stores a larger value as the limit; the dialog refuses it.
    // Negative values are kept as read. ContinuationSize has no limit: -1
    // means "no continuation".
    static constexpr std::int32_t MaxIndentSize = 32;
    static constexpr std::int32_t MaxCommentsColumn = 255;
    static constexpr std::int32_t MaxBlankLineLimitCount = 99;

    // Reports every change to onChanged from now on, then Reset.
    void Init(std::function<void()> onChanged);
    // Every option to its default, through the writers.
    void Reset();

    bool AddOptionExplicit() const { return mAddOptionExplicit; }
    void AddOptionExplicit(bool value) { Store(mAddOptionExplicit, value); }
    bool Backup() const { return mBackup; }
    void Backup(bool value) { Store(mBackup, value); }
    // A file's backup is kept in the file's own folder: a prefix or suffix
    // that holds "/" or "\" raises errBackupNameFolder and nothing is stored.
    const std::string &BackupPrefix() const { return mBackupPrefix; }
    void BackupPrefix(const std::string &value);
    const std::string &BackupSuffix() const { return mBackupSuffix; }
    void BackupSuffix(const std::string &value);
    // Raises errBackupNameFolder when value, the backup "prefix" or "suffix"
    // (part), holds a folder separator; the dialog asks before it writes.
    static void CheckBackupNamePart(const std::string &part, const std::string &value);
    bool BlankLineLimit() const { return mBlankLineLimit; }
    void BlankLineLimit(bool value) { Store(mBlankLineLimit, value); }
    std::int32_t BlankLineLimitCount() const { return mBlankLineLimitCount; }
    void BlankLineLimitCount(std::int32_t value) { Store(mBlankLineLimitCount, value); }
    std::int32_t CommentsInline() const { return mCommentsInline; }
    void CommentsInline(std::int32_t value) { Store(mCommentsInline, value); }
    std::int32_t CommentsInlineColumn() const { return mCommentsInlineColumn; }
    void CommentsInlineColumn(std::int32_t value) { Store(mCommentsInlineColumn, value); }
    std::int32_t CommentsSingle() const { return mCommentsSingle; }
    void CommentsSingle(std::int32_t value) { Store(mCommentsSingle, value); }
    std::int32_t CommentsSingleColumn() const { return mCommentsSingleColumn; }
    void CommentsSingleColumn(std::int32_t value) { Store(mCommentsSingleColumn, value); }
    std::int32_t Continuation() const { return mContinuation; }
    void Continuation(std::int32_t value) { Store(mContinuation, value); }
    bool ContinuationAdd() const { return mContinuationAdd; }
    void ContinuationAdd(bool value) { Store(mContinuationAdd, value); }
    // -1 when the dialog's "Add if longer than" box is clear.
    std::int32_t ContinuationSize() const { return mContinuationSize; }
    void ContinuationSize(std::int32_t value) { Store(mContinuationSize, value); }
    std::int32_t ElseAlign() const { return mElseAlign; }
    void ElseAlign(std::int32_t value) { Store(mElseAlign, value); }
    bool FixDeclarationGlobal() const { return mFixDeclarationGlobal; }
    void FixDeclarationGlobal(bool value) { Store(mFixDeclarationGlobal, value); }
    bool FixTypeDeclarations() const { return mFixTypeDeclarations; }
    void FixTypeDeclarations(bool value) { Store(mFixTypeDeclarations, value); }
    bool Indent() const { return mIndent; }
    void Indent(bool value) { Store(mIndent, value); }
    std::int32_t IndentSize() const { return mIndentSize; }
    void IndentSize(std::int32_t value) { Store(mIndentSize, value); }
    // One entry of the blank-line table: index 2k asks for a blank line before
    // construct k, 2k + 1 for one after it. An index outside 0 to 29 raises
    // run-time error 9.
    bool InsertBlankLine(std::int32_t index) const;
    void InsertBlankLine(std::int32_t index, bool value);
    bool NoIndentConst() const { return mNoIndentConst; }
    void NoIndentConst(bool value) { Store(mNoIndentConst, value); }
    bool NoIndentDim() const { return mNoIndentDim; }
    void NoIndentDim(bool value) { Store(mNoIndentDim, value); }
    bool NoIndentOnError() const { return mNoIndentOnError; }
    void NoIndentOnError(bool value) { Store(mNoIndentOnError, value); }
    bool NoIndentPoundIf() const { return mNoIndentPoundIf; }
    void NoIndentPoundIf(bool value) { Store(mNoIndentPoundIf, value); }
    bool RemoveLineNumbers() const { return mRemoveLineNumbers; }
    void RemoveLineNumbers(bool value) { Store(mRemoveLineNumbers, value); }
    bool RemoveNextVariable() const { return mRemoveNextVariable; }
    void RemoveNextVariable(bool value) { Store(mRemoveNextVariable, value); }
    std::int32_t SelectCaseAlign() const { return mSelectCaseAlign; }
    void SelectCaseAlign(std::int32_t value) { Store(mSelectCaseAlign, value); }
    bool SimpleIf() const { return mSimpleIf; }
    void SimpleIf(bool value) { Store(mSimpleIf, value); }
    bool SplitConst() const { return mSplitConst; }
    void SplitConst(bool value) { Store(mSplitConst, value); }
    bool SplitDim() const { return mSplitDim; }
    void SplitDim(bool value) { Store(mSplitDim, value); }
    bool SplitLabel() const { return mSplitLabel; }
    void SplitLabel(bool value) { Store(mSplitLabel, value); }
    bool SplitStatement() const { return mSplitStatement; }
    void SplitStatement(bool value) { Store(mSplitStatement, value); }

    // The name under which FileName is backed up before it is rewritten in
    // place: the prefix before the file name when a prefix is set, else the
    // suffix before the extension. Raises errBackupSameName when that name
    // would be the file's own.
    std::string MakeBackupName(const std::string &fileName) const;

    // Section "Format" of the project document. Load reads every key with the
    // current value as its default and stores it through the writers. A value
    // a writer refuses (a backup prefix or suffix with a folder in it; the
    // document may come from anyone) is not taken: the option keeps its value,
    // the rest of the section is read, and the user is told what was refused.
    void Save(Kelo::INI &ini) const;
    void Load(const Kelo::INI &ini);

private:
    template <class T> void Store(T &field, const T &value) {
        if (field == value)
            return;
        field = value;
        mChanges.Changed();
    }

    ChangeListener mChanges;
    bool mFixTypeDeclarations = false;
    bool mFixDeclarationGlobal = false;
    bool mRemoveNextVariable = false;
    bool mSplitDim = false;
    bool mSplitConst = false;
    bool mSplitLabel = false;
    bool mSplitStatement = false;
    bool mRemoveLineNumbers = false;
    bool mSimpleIf = false;
    bool mAddOptionExplicit = false;
    std::int32_t mContinuation = 0;
    std::int32_t mContinuationSize = 0;
    bool mContinuationAdd = false;
    bool mBlankLineLimit = false;
    std::int32_t mBlankLineLimitCount = 0;
    std::array<bool, InsertBlankLineCount> mInsertBlankLine{};
    std::int32_t mCommentsSingle = 0;
    std::int32_t mCommentsSingleColumn = 0;
    std::int32_t mCommentsInline = 0;
    std::int32_t mCommentsInlineColumn = 0;
    bool mNoIndentDim = false;
    bool mNoIndentConst = false;
    bool mNoIndentOnError = false;
    bool mNoIndentPoundIf = false;
    std::int32_t mIndentSize = 0;
    bool mIndent = false;
    std::int32_t mSelectCaseAlign = 0;
    std::int32_t mElseAlign = 0;
    bool mBackup = false;
    std::string mBackupPrefix;
    std::string mBackupSuffix;

    friend struct FormatOptionsKeys;
};

} // namespace Sorvane
