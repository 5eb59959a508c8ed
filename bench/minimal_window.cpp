// The yardstick of the program's start-up on a real display: a bare Qt window with the same
// controls (the labels, the two drop-downs, the sixteen buttons) and the board as one picture,
// the texture scaled to a cell and laid 19 by 19 at the given place, shown as the program
// shows its window.
//   minimal_window X Y CELL   (the board's top-left corner and its cells, in pixels)
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int x = argc > 3 ? std::atoi(argv[1]) : 53, y = argc > 3 ? std::atoi(argv[2]) : 53;
  const int cell = argc > 3 ? std::atoi(argv[3]) : 49;
  QWidget window;
  window.setWindowTitle(QStringLiteral("围棋"));
  const QImage tile = QImage(QCoreApplication::applicationDirPath() + QStringLiteral("/qp.bmp"))
                          .scaled(cell, cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPixmap board(19 * cell, 19 * cell);
  {
    QPainter p(&board);
    for (int col = 0; col < 19; ++col)
      for (int row = 0; row < 19; ++row) p.drawImage(col * cell, row * cell, tile);
  }
  auto* picture = new QLabel(&window);
  picture->setPixmap(board);
  picture->setGeometry(x, y, board.width(), board.height());
  // The window's own captions, so that the same glyphs are drawn.
  const char* const labels[] = {"黑棋：", "提子：", "白棋：", "提子：",     "手数：",
                                "0",      "0",      "0",      "轮到：黑棋", ""};
  const char* const buttons[] = {
      "开始",     "停止",     "装入",     "分析",     "悔棋",     "保存", "下一步", "上一步",
      "回归棋谱", "重新开始", "打印棋谱", "显示步数", "数子数目", "官网", "停一手", "认输"};
  int top = 40;
  for (const char* text : labels)
    (new QLabel(QString::fromUtf8(text), &window))->setGeometry(1540, top += 30, 80, 20);
  for (int i = 0; i < 2; ++i) {
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("人"), QStringLiteral("计算机")});
    combo->setGeometry(1620, top += 30, 130, 24);
  }
  for (const char* text : buttons)
    (new QPushButton(QString::fromUtf8(text), &window))->setGeometry(1620, top += 30, 130, 24);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  return app.exec();
}
