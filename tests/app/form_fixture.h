// A started window of a known size (1920 x 1080 pixels) with a scripted platform.
#pragma once

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/form1.h"
#include "tests/support/fake_platform.h"
#include "view/canvas.h"

namespace weiqi::testing {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<Form1>(platform);
    // No engine tells dead stones unless a test asks for one.
    form->SetDeadStoneAdvisor(nullptr);
    form->resize(1920, 1080);
    form->show();
    // The layout follows the outer size, frame included: make that 1920 x 1080.
    const QSize frame = form->frameGeometry().size() - form->size();
    form->resize(QSize(1920, 1080) - frame);
    form->Activate();
    ASSERT_TRUE(form->started());
  }

  // Presses board point (col, row) with a mouse button, as a person would.
  void Press(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    Pic* pic = form->cell(col, row);
    ASSERT_NE(pic, nullptr);
    QTest::mouseClick(pic, button, Qt::NoModifier, pic->rect().center());
  }
  void Click(Button b) { QTest::mouseClick(form->command(b), Qt::LeftButton); }
  std::string Text(int label) const { return form->label(label)->text().toStdString(); }

  FakePlatform platform;
  std::unique_ptr<Form1> form;
};

}  // namespace weiqi::testing
