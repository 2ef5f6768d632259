#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputKelo/ListLevel.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class FontFormat;

// The number of one level of a list. Lists are written after the body, so
// every change reaches the file until the document is finished; from then
// on, or once the document is gone, a change is refused.
class ListLevel final : public Content<OutputKelo::ListLevel> {
public:
    ObjectKind Kind() const override { return ObjectKind::ListLevel; }

    // Creates the number's character format and gives the level its defaults.
    void Attach(std::uint8_t level);

    void Align(okListNumberAlign value) override {
        SetEnum(mAlign, value, okLNACenter, "ListLevel.Align");
    }
    okListNumberAlign Align() const override { return mAlign; }
    void Follow(okListNumberFollow value) override {
        SetEnum(mFollow, value, okLNFTab, "ListLevel.Follow");
    }
    okListNumberFollow Follow() const override { return mFollow; }
    std::shared_ptr<OutputKelo::FontFormat> FontFormat() const override;
    void Format(const std::string &value) override { Set(mFormat, value); }
    std::string Format() const override { return mFormat; }
    void Legal(bool value) override { Set(mLegal, value); }
    bool Legal() const override { return mLegal; }
    void NoLevelRestart(bool value) override { Set(mNoLevelRestart, value); }
    bool NoLevelRestart() const override { return mNoLevelRestart; }
    void StartAt(std::int32_t value) override;
    std::int32_t StartAt() const override { return mStartAt; }
    void Style(okListNumberStyle value) override {
        SetEnum(mStyle, value, okLNSBullet, "ListLevel.Style");
    }
    okListNumberStyle Style() const override { return mStyle; }
    void TabPosition(double value) override { SetLength(mTabPosition, value); }
    double TabPosition() const override { return GetLength(mTabPosition); }

    // The level's number, 1 to 9.
    std::uint8_t Level() const { return mLevel; }
    const Impl::FontFormat &FontFormatPart() const { return *mFontFormat; }

private:
    void CheckNotEmitted() const override { CheckDocumentNotFinished(); }

    std::uint8_t mLevel = 1;
    okListNumberStyle mStyle = okLNSDecimal;
    okListNumberAlign mAlign = okLNALeft;
    std::string mFormat;
    okListNumberFollow mFollow = okLNFTab;
    bool mLegal = false;
    bool mNoLevelRestart = false;
    std::int16_t mTabPosition = 360;
    std::int16_t mStartAt = 1;
    std::shared_ptr<Impl::FontFormat> mFontFormat;
};

} // namespace OutputKelo::Impl
