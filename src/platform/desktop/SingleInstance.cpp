#include "platform/desktop/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <thread>

namespace bramblet {

namespace {

constexpr char request[] = "open-panel\n";
constexpr char reply[] = "ok\n";

}  // namespace

SingleInstance::SingleInstance(std::filesystem::path runtimeFolder)
    : folder_(std::move(runtimeFolder)) {}

SingleInstance::~SingleInstance() {
  server_.reset();
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::filesystem::path SingleInstance::defaultRuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    return runtime;
  }
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
}

bool SingleInstance::acquire(std::string* failure) {
  if (lockFd_ >= 0) return true;
  const int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (failure) *failure = "couldn't open " + lockPath().string() + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (failure && errno != EWOULDBLOCK) {
      *failure = "couldn't lock " + lockPath().string() + ": " + std::strerror(errno);
    }
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  // Whatever socket is left there belongs to a process that no longer holds the lock.
  const QString name = QString::fromStdString(socketPath().string());
  QLocalServer::removeServer(name);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_.get(), &QLocalServer::newConnection, this, [this] { answer(); });
  if (!server_->listen(name) && failure) {
    *failure =
        "couldn't listen on " + name.toStdString() + ": " + server_->errorString().toStdString();
  }
  return true;
}

void SingleInstance::answer() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) return;
      const QByteArray line = socket->readLine(64);
      if (line == request) {
        socket->write(reply);
        socket->flush();
        if (onOpenPanelRequest) onOpenPanelRequest();
      }
      socket->disconnectFromServer();
    });
  }
}

bool SingleInstance::askToOpenPanel(int timeoutMilliseconds) const {
  const QDeadlineTimer deadline(timeoutMilliseconds);
  const QString name = QString::fromStdString(socketPath().string());
  // The running copy may hold the lock a moment before it listens.
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(int(deadline.remainingTime()))) {
      socket.write(request);
      if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) return false;
      while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
      }
      return socket.readLine(64) == reply;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace bramblet
