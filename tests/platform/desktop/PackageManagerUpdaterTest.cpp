#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "platform/desktop/PackageManagerUpdater.h"

namespace bramblet {
namespace {

TEST(PackageManagerUpdater, CheckShowsOneNoteAboutThePackageManagerWithoutBlocking) {
  PackageManagerUpdater updater;
  updater.startUpdater();
  EXPECT_EQ(updater.messageWindow(), nullptr);

  updater.checkForUpdates();  // returns at once: the note is not modal
  QMessageBox* note = updater.messageWindow();
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_FALSE(note->isModal());
  EXPECT_TRUE(note->text().contains(QStringLiteral("package manager")));

  updater.checkForUpdates();  // a second check brings the same note forward
  EXPECT_EQ(updater.messageWindow(), note);

  note->close();  // closed notes go away; the next check makes a new one
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(updater.messageWindow(), nullptr);
}

}  // namespace
}  // namespace bramblet
