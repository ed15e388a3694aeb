#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "platform/observe/Subscription.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Scene.h"

class QAccessibleInterface;

namespace bramblet::ui {

// Shows a view in a Qt widget: lays it out again on a later event-loop turn after each
// change, draws frames only while something animates or a timeline asks (and not while
// hidden), routes mouse, wheel and keys to it and exposes its elements to screen readers.
class Host : public QWidget {
 public:
  enum class Chrome {
    panel,  // frameless and translucent with 12-point continuous corners; the window's
            // owner gives it its shape and the compositor its shadow
    titled  // a normal window with the desktop's title bar
  };

  Host(std::function<View()> body, Environment env, QSizeF size, Chrome chrome,
       QWidget* parent = nullptr);
  ~Host() override;

  // Something the view reads has changed: rebuild on a later turn (coalesced), or at once
  // when the change is done if it happens inside a transaction (withAnimation).
  void setNeedsRebuild();
  // A new environment (the desktop turned dark, say): rebuilds and redraws at once; the
  // window's visibility stays the host's to say.
  void setEnvironment(Environment env);
  // Keeps a subscription for as long as the host lives, typically one that calls
  // setNeedsRebuild on every change of an observed object:
  //   host.keep(model.objectWillChange().subscribe([&host](auto&&) { host.setNeedsRebuild(); }));
  void keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
  void withAnimation(const Animation& animation, const std::function<void()>& change);
  void withoutAnimation(const std::function<void()>& change);

  Scene& scene() { return *scene_; }
  // Fills the window with `fill` beneath the view (no translucent pixels, corners left to
  // the window's shape), for windows shown where nothing composites translucency; absent:
  // translucent again.
  void setOpaqueFill(std::optional<Color> fill);
  const std::optional<Color>& opaqueFill() const { return opaqueFill_; }
  const std::vector<AccessibleElement>& accessibleElements() const { return elements_; }
  QAccessibleInterface* accessibleElement(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void postRebuild();
  void rebuildNow(const Transaction* transaction = nullptr);
  // After every rebuild of the scene: screen readers, the picture and the next frame.
  void rebuilt();
  void handled(bool changed);
  void scheduleFrame();
  void roundCorners(QPainter& painter, double scale);
  void refreshAccessibility();

  Chrome chrome_;
  QElapsedTimer clock_;
  std::unique_ptr<Scene> scene_;
  QTimer frameTimer_;
  bool rebuildPosted_ = false;
  std::optional<Color> opaqueFill_;
  QImage cornerMask_;
  std::vector<AccessibleElement> elements_;
  std::map<Identity, unsigned> accessibleIds_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace bramblet::ui
