#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/desktop/ScreenGeometry.h"
#include "platform/desktop/StatusItem.h"
#include "support/VirtualDesktop.h"

namespace bramblet::testing {

// The running test program's virtual desktop (DesktopTestMain).
extern VirtualDesktop* virtualDesktop;

// Runs the event loop until `done` holds or five seconds pass.
inline bool processEventsUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(5000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Lets the other processes of the desktop (tray, compositor) catch up before a screenshot.
inline void settle(int milliseconds = 250) {
  QDeadlineTimer deadline(milliseconds);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The tray icon's frame once the tray host has stopped moving it: a host lays its icons out
// again after embedding one, so a click at the first frame reported can miss under load.
// Absent when the icon never shows.
inline std::optional<ScreenRect> restingButtonFrame(const StatusItem& item) {
  if (!processEventsUntil([&] { return item.buttonFrame().has_value(); })) return std::nullopt;
  std::optional<ScreenRect> resting = item.buttonFrame();
  for (int i = 0; i < 20; ++i) {
    settle(100);
    const std::optional<ScreenRect> now = item.buttonFrame();
    if (now == resting) break;
    resting = now;
  }
  return resting;
}

// Where screenshots are kept for people to look at: <build>/screenshots.
inline std::filesystem::path screenshotPath(const std::string& name) {
  const char* home = std::getenv("BRAMBLET_TEST_HOME");
  const auto folder = std::filesystem::path(home ? home : ".") / ".." / "screenshots";
  std::filesystem::create_directories(folder);
  return std::filesystem::weakly_canonical(folder / (name + ".png"));
}

// A simple can shape, drawn opaque on transparent: a template image.
inline QImage canTemplate(int size = 18) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::black);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(size * 0.2, size * 0.3, size * 0.6, size * 0.65), 2, 2);
  painter.drawRect(QRectF(size * 0.12, size * 0.15, size * 0.76, size * 0.12));
  return image;
}

// How often `part` stands in `text`, such as a line in captured stderr.
inline int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

}  // namespace bramblet::testing
