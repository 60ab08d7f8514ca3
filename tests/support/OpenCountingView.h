#pragma once

#include "framework/ContentsUIBase.h"

namespace testsupport {

// A view of an area the test leaves out: counts its openings.
class OpenCountingView : public krov::ContentsUIBase {
public:
    void OpenView() override {
        ++opens;
        ContentsUIBase::OpenView();
    }
    int opens = 0;

protected:
    void OnInitialize() override {}
};

}  // namespace testsupport
