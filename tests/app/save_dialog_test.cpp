// The real save dialog: a typed name is one name, quotes and all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/platform.h"

namespace weiqi::testing {
namespace {

// Types `name` into the dialog that opens next and presses Enter, as a user would.
void TypeIntoNextDialog(const QString& name) {
  QTimer::singleShot(0, [name] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) return dialog->reject();
    edit->setText(name);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    QTimer::singleShot(2000, dialog, &QDialog::reject);  // never left open
  });
}

TEST(SaveDialog, ATypedNameWithQuotesIsOneNameInTheFolderShown) {
  QTemporaryDir dir;
  QtPlatform platform;
  for (const QString& name :
       {QStringLiteral("my \"best\" game.qp"), QStringLiteral("a\"b"), QStringLiteral("plain")}) {
    SCOPED_TRACE(name.toStdString());
    FileDialogSetup setup;
    setup.filter = QStringLiteral("所有文件(*.*)|*.*|棋谱(*.qp)|*.qp");
    setup.selectedFilter = 2;
    setup.defaultExtension = QStringLiteral("qp");
    setup.initialFolder = dir.path();
    TypeIntoNextDialog(name);
    const std::optional<QString> path = platform.SaveFileDialog(setup);
    ASSERT_TRUE(path.has_value());
    const QString expected = name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".qp");
    EXPECT_EQ(*path, dir.filePath(expected));
  }
}

}  // namespace
}  // namespace weiqi::testing
