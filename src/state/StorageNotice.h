#pragma once

#include <string>

#include "framework/GSingleton.h"

namespace krov {

// The current notice and patch note: their numbers and texts.
class StorageNotice : public GSingleton<StorageNotice> {
public:
    int currNoticeNo() const { return currNoticeNo_; }
    void SetCurrNoticeNo(int no) { currNoticeNo_ = no; }
    const std::string& noticeTitle() const { return noticeTitle_; }
    void SetNoticeTitle(std::string text) { noticeTitle_ = std::move(text); }
    const std::string& noticeContents() const { return noticeContents_; }
    void SetNoticeContents(std::string text) { noticeContents_ = std::move(text); }
    int currPatchNoteNo() const { return currPatchNo_; }
    void SetCurrPatchNoteNo(int no) { currPatchNo_ = no; }
    const std::string& patchTitle() const { return patchTitle_; }
    void SetPatchTitle(std::string text) { patchTitle_ = std::move(text); }
    const std::string& patchContents() const { return patchContents_; }
    void SetPatchContents(std::string text) { patchContents_ = std::move(text); }

private:
    int currNoticeNo_ = 0;
    std::string noticeTitle_;
    std::string noticeContents_;
    int currPatchNo_ = 0;
    std::string patchTitle_;
    std::string patchContents_;
};

}  // namespace krov
