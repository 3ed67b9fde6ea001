// A GUI test around the framework's test dialog, created modelessly before
// each test and destroyed after it.
#pragma once

#include <gtest/gtest.h>

#include "tests/framework/gui_support.h"
#include "tests/framework/test_dialog.h"

namespace ovalith_test {

/// GuiTest with `dlg`, the test dialog, alive for the length of each test.
class TestDialogTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterTestTemplate();
        ASSERT_TRUE(dlg.Create(IDD_TEST));
    }
    void TearDown() override {
        dlg.DestroyWindow();
        GuiTest::TearDown();
    }
    CTestDlg dlg;
};

}  // namespace ovalith_test
