// The yardstick for Bramblet's start-up: a bare Qt program that shows one tray icon.
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QPixmap can(18, 18);
  can.fill(Qt::transparent);
  QPainter(&can).fillRect(4, 4, 10, 12, Qt::white);
  QSystemTrayIcon icon(QIcon{can});
  icon.show();
  return application.exec();
}
