/*
 * Holds two independent groups of values in memory, one for the notice and one for the patch note.
 * Each setter changes a single field, so a caller switching to another notice sets number, title
 * and contents itself.
 */
#pragma once

#include <string>

#include "framework/GSingleton.h"

namespace krov {

// The current notice and patch note: their numbers and texts.
class StorageNotice : public GSingleton<StorageNotice> {
public:
    int currNoticeNo() const { return _currNoticeNo; }
    void SetCurrNoticeNo(int no) { _currNoticeNo = no; }
    // The text getters return references into the singleton: a later set shows through a held
    // reference, so copy the string to keep it.
    const std::string& noticeTitle() const { return _noticeTitle; }
    void SetNoticeTitle(std::string text) { _noticeTitle = std::move(text); }
    const std::string& noticeContents() const { return _noticeContents; }
    void SetNoticeContents(std::string text) { _noticeContents = std::move(text); }
    int currPatchNoteNo() const { return _currPatchNo; }
    void SetCurrPatchNoteNo(int no) { _currPatchNo = no; }
    const std::string& patchTitle() const { return _patchTitle; }
    void SetPatchTitle(std::string text) { _patchTitle = std::move(text); }
    const std::string& patchContents() const { return _patchContents; }
    void SetPatchContents(std::string text) { _patchContents = std::move(text); }

private:
    int _currNoticeNo = 0;
    std::string _noticeTitle;
    std::string _noticeContents;
    int _currPatchNo = 0;
    std::string _patchTitle;
    std::string _patchContents;
};

}  // namespace krov
