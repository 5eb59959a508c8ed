// A started window of a known size (1920 x 1080 pixels) with a scripted platform.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "app/form1.h"
#include "tests/support/fake_platform.h"
#include "view/canvas.h"

namespace weiqi::testing {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(QSize(1920, 1080)); }

  // A window of `outer` pixels, frame included, started up.
  void Start(QSize outer) {
    form = std::make_unique<Form1>(platform);
    // No engine tells dead stones unless a test asks for one.
    form->controller().SetDeadStoneAdvisor(nullptr);
    form->resize(outer);
    form->show();
    // The layout follows the outer size, frame included.
    const QSize frame = form->frameGeometry().size() - form->size();
    form->resize(outer - frame);
    form->Activate();
    ASSERT_TRUE(form->started());
  }

  // Presses board point (col, row) with a mouse button, as a person would.
  void Press(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_NE(form->cell(col, row), nullptr);
    QTest::mouseClick(form->board(), button, Qt::NoModifier,
                      form->board()->CellCentre(CellIndex(form->state().Size, col, row)).toPoint());
  }
  void Click(Button b) { QTest::mouseClick(form->command(b), Qt::LeftButton); }
  // A label's text; below the game's state, all it says (the label shows what fits).
  std::string Text(int label) const {
    return (label == 10 ? form->stateText() : form->label(label)->text()).toStdString();
  }

  FakePlatform platform;
  std::unique_ptr<Form1> form;
};

// The window with "zoom=1": cells of 510 window units, as first designed.
class ClassicFormTest : public FormTest {
 protected:
  void SetUp() override {
    platform.view.zoom = false;
    FormTest::SetUp();
  }
};

}  // namespace weiqi::testing
